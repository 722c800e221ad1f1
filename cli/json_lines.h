// JSON out of velmora-cli, written directly into a byte buffer (building QJsonObjects took longer than the fit
// itself), the one output style every command shares (compact, one line; laid out over lines with --pretty), and
// the answering of one JSON object per input line that --jsonl asks for.
#pragma once

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// The shortest text that reads back as the same double; null for a value that is no finite number.
void AppendNumber(std::string& out, double value);
void AppendString(std::string& out, const QString& text);
// GeneralNumber's text as a JSON string, written without a QString.
void AppendNumberText(std::string& out, double value);
// "key": (the keys are plain ASCII identifiers).
void AppendKey(std::string& out, const char* key);
// {"error": message, "line": N}, N the input line counted from 1.
void AppendError(std::string& out, const QString& message, qint64 line);
void WriteOut(const std::string& bytes);

// --pretty, which every command that writes JSON takes.
QCommandLineOption PrettyOption();
// Compact JSON laid out over lines, four blanks an indent, the texts and numbers unchanged.
std::string PrettyJson(std::string_view compact);
// Writes one compact answer and a line end on standard output, laid out over lines when `pretty`. Returns 0, or
// status 2 after saying so when standard output did not take it all (a full disk, a closed pipe).
int WriteAnswer(const std::string& answer, bool pretty);
// The same for an answer built as an object (its members in the order of their names).
int WriteAnswer(const QJsonObject& answer, bool pretty);

// Why one input could not be answered: its exit status and message.
struct LineFailure {
    int status = 0;
    QString message;
};

// The input as a JSON object, or the failure (status 2) that says why it is none.
std::variant<QJsonObject, LineFailure> ParseJsonObject(const QByteArray& input);

// Appends the answer to one input line (no line end) to `out`, or appends nothing and gives the failure.
using LineAnswer = std::function<std::optional<LineFailure>(const QByteArray& line, std::string& out)>;

// The same for a request already read as a JSON object.
using ObjectAnswer = std::function<std::optional<LineFailure>(const QJsonObject& request, std::string& out)>;
// Reads each line as a JSON object (a failure of status 2 when it is none) and hands it to `answer`.
LineAnswer AnswerObjects(ObjectAnswer answer);

// Answers every line of standard input, one output line each in input order, and goes on past failures: a line that
// cannot be answered, a blank one too, gets {"error": message, "line": N}. Lines are answered on several threads
// at once: `answerLine` must only read what it shares. The status is the worst of the lines' (WorseStatus).
int AnswerJsonLines(const LineAnswer& answerLine);

// A text field as typed; a JSON number stands for its general number text. Nothing when absent or of another type.
std::optional<QString> JsonText(const QJsonObject& object, const char* name);
std::optional<QString> JsonText(const QJsonValue& value);

// The members of `object` named in `names`, each at the same place in `values`, read in one pass over the object
// (a member it lacks is undefined): a lookup by name searches the keys anew each time with a slow ordering
// comparison, where the pass compares each key with the names, most of them told apart by their length alone. Names
// given in alphabetical order are found fastest.
void ReadJsonMembers(const QJsonObject& object, std::span<const QLatin1StringView> names, std::span<QJsonValue> values);

// A subcommand that answers one JSON object on standard input (or, with --jsonl, one per line): parses
// `arguments`, shows --help with `usage` and `description`, refuses arguments it does not take, and gives the exit
// status.
int RunJsonCommand(const QStringList& arguments, const QString& usage, const QString& description,
                   const LineAnswer& answer);

// The same for a command with options of its own: once the arguments are parsed, `prepare` reads them and gives
// the answer, or nothing after it wrote why and set `status`. An answer that wrote its output itself (a picture on
// standard output) leaves `out` empty, and nothing more is written.
using PrepareAnswer = std::function<std::optional<LineAnswer>(const QCommandLineParser& parser, int& status)>;
int RunJsonCommand(const QStringList& arguments, const QString& usage, const QString& description,
                   const QList<QCommandLineOption>& options, const PrepareAnswer& prepare);
