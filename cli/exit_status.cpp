// Failure and help output shared by the velmora-cli subcommands.
#include "cli/exit_status.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QTextStream>

int Fail(int status, const QString& message) {
    QTextStream(stderr) << message << '\n';
    return status;
}

void ShowSubcommandHelp(const QCommandLineParser& parser, const QString& usage) {
    QString text = parser.helpText();
    text.replace(QRegularExpression(QStringLiteral("^Usage: [^\n]*")), QStringLiteral("Usage: ") + usage);
    QTextStream(stdout) << text;
}
