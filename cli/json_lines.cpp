// JSON out of velmora-cli: numbers, strings and keys appended to a byte buffer, and the answering of JSON lines.
#include "cli/json_lines.h"

#include "cli/exit_status.h"
#include "session/numbers.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

void AppendEscaped(std::string& out, const QString& text) {
    out += '"';
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

// The answer is written directly rather than through QJsonObject, whose building and serialising took longer
// than the fit itself. Numbers are the shortest text that reads back as the same double (full precision), always
// with a "." whatever the locale.
void AppendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";  // as QJsonValue writes it: JSON has no NaN or infinity
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

namespace {

// The ASCII characters a JSON string must escape: the control characters, the quote and the backslash.
constexpr std::array<bool, 0x80> kEscaped = [] {
    std::array<bool, 0x80> escaped{};
    for (std::size_t c = 0; c < 0x20; ++c) {
        escaped[c] = true;
    }
    escaped['"'] = true;
    escaped['\\'] = true;
    return escaped;
}();

}  // namespace

void AppendString(std::string& out, const QString& text) {
    // Most texts are plain ASCII with nothing to escape: their bytes are written in place, into room made once. A
    // text with anything else is written again from its UTF-8, escaped.
    const std::size_t start = out.size();
    const auto size = static_cast<std::size_t>(text.size());
    out.resize(start + size + 2);
    char* const quoted = out.data() + start;
    quoted[0] = '"';
    const char16_t* const units = QStringView(text).utf16();
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        if (unit >= kEscaped.size() || kEscaped[unit]) {
            out.resize(start);
            AppendEscaped(out, text);
            return;
        }
        quoted[i + 1] = static_cast<char>(unit);
    }
    quoted[size + 1] = '"';
}

void AppendNumberText(std::string& out, double value) {
    out += '"';
    AppendGeneralNumber(out, value, LocaleNumberSymbols());
    out += '"';
}

void AppendKey(std::string& out, const char* key) {
    out += '"';
    out += key;  // the names are plain ASCII identifiers
    out += "\":";
}

void AppendError(std::string& out, const QString& message, qint64 line) {
    out += '{';
    AppendKey(out, "error");
    AppendString(out, message);
    out += ',';
    AppendKey(out, "line");
    out += std::to_string(line);
    out += '}';
}

QCommandLineOption PrettyOption() {
    return {QStringLiteral("pretty"), QStringLiteral("Lay the JSON answer out over indented lines, for reading.")};
}

std::string PrettyJson(std::string_view compact) {
    std::string out;
    out.reserve(compact.size() * 2);
    int depth = 0;
    const auto newLine = [&] {
        out += '\n';
        out.append(static_cast<std::size_t>(depth) * 4, ' ');
    };
    bool inText = false;
    for (std::size_t i = 0; i < compact.size(); ++i) {
        const char c = compact[i];
        if (inText) {
            out += c;
            if (c == '\\' && i + 1 < compact.size()) {
                out += compact[++i];
            } else if (c == '"') {
                inText = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inText = true;
                out += c;
                break;
            case '{':
            case '[':
                out += c;
                if (i + 1 < compact.size() && (compact[i + 1] == '}' || compact[i + 1] == ']')) {
                    out += compact[++i];  // an empty object or list stays on its line
                } else {
                    ++depth;
                    newLine();
                }
                break;
            case '}':
            case ']':
                --depth;
                newLine();
                out += c;
                break;
            case ',':
                out += c;
                newLine();
                break;
            case ':':
                out += ": ";
                break;
            case ' ':
            case '\n':
                break;
            default:
                out += c;
        }
    }
    return out;
}

int WriteAnswer(const std::string& answer, bool pretty) {
    std::string text = pretty ? PrettyJson(answer) : answer;
    text += '\n';
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    return written ? 0 : Fail(kExitInput, QStringLiteral("the answer could not be written to standard output"));
}

int WriteAnswer(const QJsonObject& answer, bool pretty) {
    return WriteAnswer(QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString(), pretty);
}

std::variant<QJsonObject, LineFailure> ParseJsonObject(const QByteArray& input) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(input, &error);
    if (error.error != QJsonParseError::NoError) {
        return LineFailure{kExitInput, QStringLiteral("the input is not valid JSON: %1 at character %2")
                                           .arg(error.errorString())
                                           .arg(error.offset)};
    }
    if (!document.isObject()) {
        return LineFailure{kExitInput, QStringLiteral("the input must be a JSON object")};
    }
    return document.object();
}

LineAnswer AnswerObjects(ObjectAnswer answer) {
    return [answer = std::move(answer)](const QByteArray& line, std::string& out) -> std::optional<LineFailure> {
        auto parsed = ParseJsonObject(line);
        if (auto* failure = std::get_if<LineFailure>(&parsed)) {
            return *failure;
        }
        return answer(std::get<QJsonObject>(parsed), out);
    };
}

void WriteOut(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

namespace {

// The answers to a run of lines, in order, and the worst status among them.
struct Answers {
    std::string text;
    int status = 0;
};

// A batch of input lines and the number of its first line in the whole input, counted from 1.
struct Batch {
    std::vector<QByteArray> lines;
    qint64 firstLine = 1;
};

// A blank line is answered too, so that answer N is always the answer to line N.
std::optional<LineFailure> AnswerLine(const LineAnswer& answerLine, const QByteArray& line, std::string& out) {
    if (line.trimmed().isEmpty()) {
        return LineFailure{kExitInput, QStringLiteral("the line is blank: give one JSON object per line")};
    }
    return answerLine(line, out);
}

void AnswerRun(const LineAnswer& answerLine, const Batch& batch, std::size_t from, std::size_t to, Answers& answers) {
    for (std::size_t i = from; i < to; ++i) {
        if (const auto failure = AnswerLine(answerLine, batch.lines[i], answers.text)) {
            AppendError(answers.text, failure->message, batch.firstLine + static_cast<qint64>(i));
            answers.status = WorseStatus(answers.status, failure->status);
        }
        answers.text += '\n';
    }
}

// Every line is answered on its own, so a batch is split into one run per core and the runs' answers are written
// in input order: the same output as one line after another, in a fraction of the time.
// `answers` holds one buffer per run, kept from batch to batch so that their memory is reused.
int AnswerBatch(const LineAnswer& answerLine, const Batch& batch, std::vector<Answers>& answers) {
    const std::vector<QByteArray>& lines = batch.lines;
    const std::size_t runs = answers.size();
    const std::size_t perRun = (lines.size() + runs - 1) / runs;
    for (Answers& run : answers) {
        run.text.clear();
        run.status = 0;
    }
    std::vector<std::thread> helpers;
    for (std::size_t run = 1; run < runs && run * perRun < lines.size(); ++run) {
        helpers.emplace_back(AnswerRun, std::cref(answerLine), std::cref(batch), run * perRun,
                             std::min(lines.size(), (run + 1) * perRun), std::ref(answers[run]));
    }
    AnswerRun(answerLine, batch, 0, std::min(lines.size(), perRun), answers[0]);
    int status = 0;
    for (std::thread& helper : helpers) {
        helper.join();
    }
    for (const Answers& run : answers) {
        WriteOut(run.text);
        status = WorseStatus(status, run.status);
    }
    return status;
}

}  // namespace

// Standard input is read in large blocks and split here: a line-by-line QFile read costs a system call per line.
int AnswerJsonLines(const LineAnswer& answerLine) {
    constexpr std::size_t kBatchLines = 2048;
    int status = 0;
    Batch batch;
    std::vector<Answers> answers(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16));
    const auto take = [&](QByteArrayView line) {
        batch.lines.push_back(line.toByteArray());
        if (batch.lines.size() == kBatchLines) {
            status = WorseStatus(status, AnswerBatch(answerLine, batch, answers));
            batch.firstLine += static_cast<qint64>(batch.lines.size());
            batch.lines.clear();
        }
    };

    QByteArray buffer;
    char block[1 << 16];
    std::size_t read = 0;
    while ((read = std::fread(block, 1, sizeof block, stdin)) > 0) {
        buffer.append(block, static_cast<qsizetype>(read));
        qsizetype start = 0;
        for (qsizetype end = buffer.indexOf('\n'); end >= 0; end = buffer.indexOf('\n', start)) {
            take(QByteArrayView(buffer).sliced(start, end - start));
            start = end + 1;
        }
        buffer.remove(0, start);
    }
    if (!buffer.isEmpty()) {
        take(buffer);  // a last line without a line end
    }
    status = WorseStatus(status, AnswerBatch(answerLine, batch, answers));
    std::fflush(stdout);
    return status;
}

std::optional<QString> JsonText(const QJsonObject& object, const char* name) {
    return JsonText(object.value(QLatin1String(name)));
}

std::optional<QString> JsonText(const QJsonValue& value) {
    if (value.isString()) {
        return value.toString();
    }
    if (value.isDouble()) {
        return GeneralNumber(value.toDouble());
    }
    return std::nullopt;
}

void ReadJsonMembers(const QJsonObject& object, std::span<const QLatin1StringView> names,
                     std::span<QJsonValue> values) {
    std::fill(values.begin(), values.end(), QJsonValue(QJsonValue::Undefined));
    if (names.empty()) {
        return;
    }
    // The object keeps its keys in order, so with the names in order too the next key is mostly the next name: the
    // search for each key starts after the name last found.
    std::size_t next = 0;
    for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
        const QString key = member.key();
        for (std::size_t tried = 0; tried < names.size(); ++tried) {
            const std::size_t i = (next + tried) % names.size();
            if (key == names[i]) {
                values[i] = member.value();
                next = i + 1;
                break;
            }
        }
    }
}

int RunJsonCommand(const QStringList& arguments, const QString& usage, const QString& description,
                   const LineAnswer& answer) {
    return RunJsonCommand(arguments, usage, description, {},
                          [&answer](const QCommandLineParser&, int&) { return std::optional<LineAnswer>(answer); });
}

int RunJsonCommand(const QStringList& arguments, const QString& usage, const QString& description,
                   const QList<QCommandLineOption>& options, const PrepareAnswer& prepare) {
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    const QCommandLineOption jsonl(QStringLiteral("jsonl"),
                                   QStringLiteral("Read one JSON object per line and answer one line each."));
    const QCommandLineOption pretty = PrettyOption();
    parser.addOptions({jsonl, pretty});
    parser.addOptions(options);
    if (!parser.parse(arguments)) {
        return Fail(kExitInput, parser.errorText());
    }
    if (parser.isSet(QStringLiteral("help"))) {
        ShowSubcommandHelp(parser, usage);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Fail(kExitInput, QStringLiteral("unexpected argument \"%1\": the input comes on standard input")
                                    .arg(parser.positionalArguments().first()));
    }
    if (parser.isSet(jsonl) && parser.isSet(pretty)) {
        return Fail(kExitInput, QStringLiteral("--pretty lays one answer out over lines; with --jsonl each answer "
                                               "must stay on its line"));
    }
    int status = 0;
    const std::optional<LineAnswer> prepared = prepare(parser, status);
    if (!prepared) {
        return status;
    }
    const LineAnswer& answer = *prepared;
    if (parser.isSet(jsonl)) {
        return AnswerJsonLines(answer);
    }
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        return Fail(kExitInput, QStringLiteral("standard input cannot be read"));
    }
    std::string out;
    if (const auto failure = answer(in.readAll(), out)) {
        return Fail(failure->status, failure->message);
    }
    return out.empty() ? 0 : WriteAnswer(out, parser.isSet(pretty));
}
