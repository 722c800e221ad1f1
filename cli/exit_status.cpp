// Failure and help output shared by the velmora-cli subcommands.
#include "cli/exit_status.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QTextStream>

namespace {

QString& CommandPrefix() {
    static QString prefix = QStringLiteral("velmora-cli: ");
    return prefix;
}

int Rank(int status) {
    switch (status) {
        case 0:
            return 0;
        case kExitNoFit:
            return 1;
        case kExitDatabase:
            return 2;
        default:
            return 3;
    }
}

}  // namespace

void SetCommandName(const QString& command) {
    CommandPrefix() = QStringLiteral("velmora-cli %1: ").arg(command);
}

namespace {

// Each line of the message after the prefix: a script reading standard error line by line finds it on every one.
void WriteError(const QString& message) {
    QTextStream error(stderr);
    for (const QStringView line : QStringView(message).split(QLatin1Char('\n'))) {
        error << CommandPrefix() << line << '\n';
    }
}

}  // namespace

int Fail(int status, const QString& message) {
    WriteError(message);
    return status;
}

void PrefixQtMessages() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) { WriteError(message); });
}

int WorseStatus(int a, int b) {
    return Rank(a) >= Rank(b) ? a : b;
}

void ShowSubcommandHelp(const QCommandLineParser& parser, const QString& usage) {
    QString text = parser.helpText();
    text.replace(QRegularExpression(QStringLiteral("^Usage: [^\n]*")), QStringLiteral("Usage: ") + usage);
    QTextStream(stdout) << text;
}
