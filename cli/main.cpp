// velmora-cli: Personal Velmora's calculations on the command line, with no window and no display.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                                .arg(VELMORA_VERSION_MAJOR)
                                                .arg(VELMORA_VERSION_MINOR)
                                                .arg(VELMORA_VERSION_REVISION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Personal Velmora's calculations without a window."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("The calculation to run."));
    parser.process(app);
    if (parser.positionalArguments().isEmpty()) {
        parser.showHelp(0);
    }
    QTextStream(stderr) << "velmora-cli: unknown command \"" << parser.positionalArguments().first() << "\"\n";
    return 2;
}
