// JSON out of velmora-cli: numbers, strings and keys appended to a byte buffer, and the answering of JSON lines.
#include "cli/json_lines.h"

#include "cli/exit_status.h"
#include "session/numbers.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <charconv>
#include <cstdio>

// The answer is written directly rather than through QJsonObject, whose building and serialising took longer
// than the fit itself. Numbers are the shortest text that reads back as the same double (full precision); the
// fit's values are finite once CalculateFit has passed, so no NaN or infinity can reach the output.
void AppendNumber(QByteArray& out, double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
}

void AppendString(QByteArray& out, const QString& text) {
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

void AppendKey(QByteArray& out, const char* key) {
    out += '"';
    out += key;  // the names are plain ASCII identifiers
    out += "\":";
}

void AppendError(QByteArray& out, const QString& message) {
    out += '{';
    AppendKey(out, "error");
    AppendString(out, message);
    out += '}';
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

void WriteOut(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

// Standard input is read in large blocks and split here: a line-by-line QFile read costs a system call per line.
int AnswerJsonLines(const LineAnswer& answerLine) {
    int status = 0;
    QByteArray pending;
    pending.reserve(1 << 17);
    const auto answer = [&](QByteArrayView line) {
        if (line.trimmed().isEmpty()) {
            return;
        }
        if (const auto failure = answerLine(line.toByteArray(), pending)) {
            AppendError(pending, failure->message);
            // Bad input outranks a rider that cannot be fitted.
            status = (status == kExitInput || failure->status == kExitInput) ? kExitInput : kExitNoFit;
        }
        pending += '\n';
        if (pending.size() > (1 << 16)) {
            WriteOut(pending);
            pending.truncate(0);
        }
    };

    QByteArray buffer;
    char block[1 << 16];
    std::size_t read = 0;
    while ((read = std::fread(block, 1, sizeof block, stdin)) > 0) {
        buffer.append(block, static_cast<qsizetype>(read));
        qsizetype start = 0;
        for (qsizetype end = buffer.indexOf('\n'); end >= 0; end = buffer.indexOf('\n', start)) {
            answer(QByteArrayView(buffer).sliced(start, end - start));
            start = end + 1;
        }
        buffer.remove(0, start);
    }
    answer(buffer);  // a last line without a line end
    WriteOut(pending);
    std::fflush(stdout);
    return status;
}

std::optional<QString> JsonText(const QJsonObject& object, const char* name) {
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.isString()) {
        return value.toString();
    }
    if (value.isDouble()) {
        return GeneralNumber(value.toDouble());
    }
    return std::nullopt;
}

int RunJsonCommand(const QStringList& arguments, const QString& usage, const QString& description,
                   const LineAnswer& answer) {
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    const QCommandLineOption jsonl(QStringLiteral("jsonl"),
                                   QStringLiteral("Read one JSON object per line and answer one line each."));
    parser.addOption(jsonl);
    if (!parser.parse(arguments)) {
        return Fail(kExitInput, parser.errorText());
    }
    if (parser.isSet(QStringLiteral("help"))) {
        ShowSubcommandHelp(parser, usage);
        return 0;
    }
    if (parser.isSet(jsonl)) {
        return AnswerJsonLines(answer);
    }
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        return Fail(kExitInput, QStringLiteral("standard input cannot be read"));
    }
    QByteArray out;
    if (const auto failure = answer(in.readAll(), out)) {
        return Fail(failure->status, failure->message);
    }
    out += '\n';
    WriteOut(out);
    return 0;
}
