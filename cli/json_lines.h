// JSON out of velmora-cli, written directly into a byte buffer (building QJsonObjects took longer than the fit
// itself), and the answering of one JSON object per input line that --jsonl asks for.
#pragma once

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <variant>

// The shortest text that reads back as the same double; callers pass finite values only.
void AppendNumber(std::string& out, double value);
void AppendString(std::string& out, const QString& text);
// "key": (the keys are plain ASCII identifiers).
void AppendKey(std::string& out, const char* key);
// {"error": message}
void AppendError(std::string& out, const QString& message);
void WriteOut(const std::string& bytes);

// Why one input could not be answered: its exit status and message.
struct LineFailure {
    int status = 0;
    QString message;
};

// The input as a JSON object, or the failure (status 2) that says why it is none.
std::variant<QJsonObject, LineFailure> ParseJsonObject(const QByteArray& input);

// Appends the answer to one input line (no line end) to `out`, or appends nothing and gives the failure.
using LineAnswer = std::function<std::optional<LineFailure>(const QByteArray& line, std::string& out)>;

// Answers every non-blank line of standard input, one output line each in input order (an {"error": message} line
// for a failure) and goes on past failures. Lines are answered on several threads at once: `answerLine` must only
// read what it shares. The status: 2 if any line had bad input, else 3 if any could not be computed, else 0.
int AnswerJsonLines(const LineAnswer& answerLine);

// A text field as typed; a JSON number stands for its general number text. Nothing when absent or of another type.
std::optional<QString> JsonText(const QJsonObject& object, const char* name);

// A subcommand that answers one JSON object on standard input (or, with --jsonl, one per line): parses
// `arguments`, shows --help with `usage` and `description`, and gives the exit status.
int RunJsonCommand(const QStringList& arguments, const QString& usage, const QString& description,
                   const LineAnswer& answer);

// The same for a command with options of its own: once the arguments are parsed, `prepare` reads them and gives
// the answer, or nothing after it wrote why and set `status`.
using PrepareAnswer = std::function<std::optional<LineAnswer>(const QCommandLineParser& parser, int& status)>;
int RunJsonCommand(const QStringList& arguments, const QString& usage, const QString& description,
                   const QList<QCommandLineOption>& options, const PrepareAnswer& prepare);
