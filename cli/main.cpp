// velmora-cli: Personal Velmora's calculations on the command line, with no window and no display.
#include "app/version.h"
#include "cli/commands.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <functional>
#include <map>
#include <memory>

int main(int argc, char* argv[]) {
    // The fit sheet's text is laid out with fonts, which only a GUI application has; it shows no window, so the
    // offscreen platform serves where no display is set. Every other command stays a QCoreApplication.
    const bool paints = argc > 1 && qstrcmp(argv[1], "sheet") == 0;
    if (paints && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const std::unique_ptr<QCoreApplication> app =
        paints ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-cli"));
    QCoreApplication::setApplicationVersion(VersionNumber());
    const std::map<QString, std::function<int(const QStringList&)>> commands{
        {QStringLiteral("convert"), RunConvert},
        {QStringLiteral("fit"), RunFit},
        {QStringLiteral("draw"), RunDraw},
        {QStringLiteral("bikesetup"), RunBikeSetup},
        {QStringLiteral("sheet"), RunSheet},
        {QStringLiteral("stacalc"), RunSeatTubeAngle},
        {QStringLiteral("frame"), RunFrame},
        {QStringLiteral("history"), RunHistory},
        {QStringLiteral("delete"), RunDelete},
        {QStringLiteral("export"), RunExport},
        {QStringLiteral("import"), RunImport},
        {QStringLiteral("match"), RunMatch},
        {QStringLiteral("import-geometry"), RunImportGeometry}};

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1) {
        const auto command = commands.find(arguments[1]);
        if (command != commands.end()) {
            QStringList rest = arguments;
            rest.removeAt(1);
            rest[0] = arguments[0] + QLatin1Char(' ') + arguments[1];
            return command->second(rest);
        }
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Personal Velmora's calculations without a window. Each command reads JSON on standard "
                       "input and writes JSON on standard output (sheet writes a PDF file); history, delete, export "
                       "and import work on "
                       "the rider database, match and import-geometry on the hardware catalogue.\n\n"
                       "Commands:\n"
                       "  convert  readings of a measuring method to the nine stored measurements, or back\n"
                       "  fit      a fit from six body measurements and eight preference positions\n"
                       "  draw     the rider figure's points, optionally as a PNG or SVG picture\n"
                       "  bikesetup  the rider's own bike set up as the fit: saddle move, saddle offset, stem\n"
                       "  sheet    the rider's fit sheet as a PDF file (--pdf FILE)\n"
                       "  stacalc  a seat tube angle from the tube's two legs\n"
                       "  frame    a frame design's dimensions, handling and frame data report\n"
                       "  history  a rider's stored fits, read from the rider database\n"
                       "  delete   a person: the rider's measurement records, fits, frame designs and contact\n"
                       "  export   every rider as CSV on standard output\n"
                       "  import   riders from a CSV file into the rider database\n"
                       "  match    the production frames a rider's fit can be set up on, with spacers and stem\n"
                       "  import-geometry  production frames from a CSV file into the hardware catalogue\n\n"
                       "velmora-cli COMMAND --help describes a command."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("command"),
        QStringLiteral(
            "convert, fit, draw, bikesetup, sheet, stacalc, frame, history, delete, export, import, match or "
            "import-geometry"));
    parser.process(*app);
    if (parser.positionalArguments().isEmpty()) {
        parser.showHelp(0);
    }
    QTextStream(stderr) << "velmora-cli: unknown command \"" << parser.positionalArguments().first()
                        << "\"; see velmora-cli --help\n";
    return 2;
}
