// velmora-cli: Personal Velmora's calculations on the command line, with no window and no display.
#include "app/version.h"
#include "cli/commands.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <functional>
#include <map>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-cli"));
    QCoreApplication::setApplicationVersion(VersionNumber());
    const std::map<QString, std::function<int(const QStringList&)>> commands{
        {QStringLiteral("convert"), RunConvert},
        {QStringLiteral("fit"), RunFit},
        {QStringLiteral("draw"), RunDraw},
        {QStringLiteral("bikesetup"), RunBikeSetup},
        {QStringLiteral("stacalc"), RunSeatTubeAngle},
        {QStringLiteral("frame"), RunFrame},
        {QStringLiteral("history"), RunHistory},
        {QStringLiteral("export"), RunExport},
        {QStringLiteral("import"), RunImport}};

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
    parser.setApplicationDescription(QStringLiteral(
        "Personal Velmora's calculations without a window. Each command reads JSON on standard "
        "input and writes JSON on standard output; history, export and import work on the rider database.\n\n"
        "Commands:\n"
        "  convert  readings of a measuring method to the nine stored measurements, or back\n"
        "  fit      a fit from six body measurements and eight preference positions\n"
        "  draw     the rider figure's points, optionally as a PNG or SVG picture\n"
        "  bikesetup  the rider's own bike set up as the fit: saddle move, saddle offset, stem\n"
        "  stacalc  a seat tube angle from the tube's two legs\n"
        "  frame    a frame design's dimensions, handling and frame data report\n"
        "  history  a rider's stored fits, read from the rider database\n"
        "  export   every rider as CSV on standard output\n"
        "  import   riders from a CSV file into the rider database\n\n"
        "velmora-cli COMMAND --help describes a command."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("command"),
        QStringLiteral("convert, fit, draw, bikesetup, stacalc, frame, history, export or import"));
    parser.process(app);
    if (parser.positionalArguments().isEmpty()) {
        parser.showHelp(0);
    }
    QTextStream(stderr) << "velmora-cli: unknown command \"" << parser.positionalArguments().first()
                        << "\"; see velmora-cli --help\n";
    return 2;
}
