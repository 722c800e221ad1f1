// velmora-cli: Personal Velmora's calculations on the command line, with no window and no display.
#include "app/version.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "session/current_date.h"
#include "session/numbers.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>

#include <functional>
#include <map>
#include <memory>

// Picks a subcommand by the first argument and returns its exit status; without a known one, a
// parser of its own answers --help and --version or reports what is wrong. The setup before that
// choice has a fixed order: the command name and the message prefix come first, then the
// application object, then the locale in which numbers are read and written. A command therefore
// starts with all of it in place and gets an argument list in which its own name is already part
// of the program name.
int main(int argc, char* argv[]) {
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
        {QStringLiteral("import-geometry"), RunImportGeometry},
        {QStringLiteral("copy"), RunCopy}};
    // Named before the application is made, whose own warnings carry the command's name too.
    if (argc > 1 && commands.contains(QString::fromLocal8Bit(argv[1]))) {
        // Set only for a name the map holds, so a mistyped command or a leading option such as
        // --help is not taken for the command's name.
        SetCommandName(QString::fromLocal8Bit(argv[1]));
    }
    PrefixQtMessages();

    // The fit sheet's text is laid out with fonts, which only a GUI application has; it shows no window, so the
    // offscreen platform serves where no display is set. Every other command stays a QCoreApplication.
    const bool paints = argc > 1 && qstrcmp(argv[1], "sheet") == 0;
    // A platform the user chose in the environment is kept. The variable has to be set before the
    // QGuiApplication is built, because the constructor picks the platform plugin from it.
    if (paints && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Held by the base type so that the rest of main need not know which kind it is. The object
    // lives until main returns, which covers the whole run of the command.
    const std::unique_ptr<QCoreApplication> app =
        paints ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-cli"));
    QCoreApplication::setApplicationVersion(VersionNumber());

    // Scripts read and write numbers with a "." whatever language the shop's desktop speaks, and a "," is never
    // taken for a thousands separator: the commands' number texts follow this default, not the user's locale.
    KeepDatesInLocale(QLocale());
    // The dates call just above has to stay ahead of setDefault: QLocale() there is still the
    // user's locale, and after the change it would be the C locale.
    QLocale numbers = QLocale::c();
    // 1234.5 is written as 1234.5 and not as 1,234.5, and the text 1,234 fails to read as a number
    // instead of giving 1234.
    numbers.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    QLocale::setDefault(numbers);
    UserLocaleChanged();

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1) {
        const auto command = commands.find(arguments[1]);
        if (command != commands.end()) {
            // The command's own parser skips element 0 as the program name, so the two words are
            // joined there: velmora-cli, fit, --pretty becomes "velmora-cli fit", --pretty. Left
            // in place, "fit" would count as a positional argument.
            QStringList rest = arguments;
            rest.removeAt(1);
            rest[0] = arguments[0] + QLatin1Char(' ') + arguments[1];
            return command->second(rest);
        }
    }

    // Reached only when the first argument names no command: there is none, it is an option, or
    // the word is unknown.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Personal Velmora's calculations without a window. Each command reads JSON on standard "
                       "input and writes JSON on standard output (sheet writes a PDF file); history, delete, export "
                       "and import work on "
                       "the rider database, match and import-geometry on the hardware catalogue, copy on both.\n\n"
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
                       "  import-geometry  production frames from a CSV file into the hardware catalogue\n"
                       "  copy     everything of one rider database and hardware catalogue into another\n\n"
                       "velmora-cli COMMAND --help describes a command.\n\n"
                       "Exit status, the same for every command: 0 done; 2 a usage error (an unknown command or "
                       "option, a missing or unexpected argument), input a check refuses, or a file that cannot be "
                       "read or written; 3 the answer cannot be computed, or the database holds no such rider; 4 the "
                       "database cannot be opened, read or written. Errors go to standard error as \"velmora-cli "
                       "COMMAND: message\"; JSON answers are one compact line (--pretty lays one out), numbers with "
                       "a \".\" whatever the locale."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("command"),
        QStringLiteral("convert, fit, draw, bikesetup, sheet, stacalc, frame, history, delete, export, import, match, "
                       "import-geometry or copy"));
    // parse() and not process(), which would print the error and end the program with its own
    // status 1; this way the message and the status go through Fail like those of the commands.
    if (!parser.parse(arguments)) {
        return Fail(kExitInput, parser.errorText() + QStringLiteral(" See velmora-cli --help."));
    }
    // showHelp and showVersion end the process and do not come back, so no return follows them.
    // With both options given, help wins.
    if (parser.isSet(QStringLiteral("help"))) {
        parser.showHelp(0);
    }
    if (parser.isSet(QStringLiteral("version"))) {
        parser.showVersion();
    }
    if (parser.positionalArguments().isEmpty()) {
        return Fail(kExitInput, QStringLiteral("give a command; see velmora-cli --help"));
    }
    return Fail(
        kExitInput,
        QStringLiteral("unknown command \"%1\"; see velmora-cli --help").arg(parser.positionalArguments().first()));
}
