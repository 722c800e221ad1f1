// velmora-cli convert: a measuring method's readings to the nine stored measurements, or a stored record back to
// the readings its tab shows, with the measurement window's own conversion code and number text.
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/json_lines.h"

#include "measurement/calculation.h"
#include "measurement/display.h"
#include "measurement/readings.h"
#include "session/numbers.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QTextStream>

#include <map>
#include <optional>
#include <variant>

namespace {

const std::map<QString, MeasuringMethod> kMethods{{QStringLiteral("caliper"), MeasuringMethod::Caliper},
                                                  {QStringLiteral("lumbrod"), MeasuringMethod::Lumbrod},
                                                  {QStringLiteral("orvex"), MeasuringMethod::Orvex},
                                                  {QStringLiteral("tapedowel"), MeasuringMethod::TapeDowel},
                                                  {QStringLiteral("manual"), MeasuringMethod::Manual}};

const char* const kHelp =
    "Reads JSON on standard input and writes JSON on standard output; with --jsonl, one request per line.\n"
    "\n"
    "Readings to the stored record:\n"
    "  {\"method\": \"caliper\"|\"lumbrod\"|\"orvex\"|\"tapedowel\"|\"manual\",\n"
    "   \"unitIndex\": 0|1|2,       (orvex, tapedowel, manual: millimetres, centimetres, inches)\n"
    "   \"caliperMode\": 0|1,       (orvex: 1 with the Velmora caliper, 0 with the dowel)\n"
    "   \"seatHeight\": \"45\",       (orvex: the measuring seat height, in the same unit)\n"
    "   \"readings\": {\"H\": \"1750\", \"C\": \"850\", ...}}\n"
    "  writes the nine measurements by field name as the texts the record receives, \"DataSource\" and\n"
    "  \"SessionCrotchHt\" (the crotch height handed to the fit).\n"
    "  Letters: caliper H C N P E K F; lumbrod H C T A R K F; orvex H N P E (caliper mode) or A R (dowel), Q T K F;\n"
    "  tapedowel and manual H C N A R K F.\n"
    "\n"
    "A stored record back to its readings:\n"
    "  {\"populate\": {\"Height\": \"1750\", \"CrotchHt\": \"862.7\", ..., \"VMHT\": \"45\", \"DataSource\": \"1\"}}\n"
    "  writes {\"tab\": position or null, \"readings\": {letter: text}}.\n"
    "\n"
    "Numbers are read and written in the user's locale (LC_NUMERIC/LANG), as the window does.\n"
    "Exit status: 0 done; 2 the input is not JSON of this shape, or a reading is not a number or is below 0\n"
    "(the window's message on standard error); 3 the readings give a measurement that is no length of 0 or more\n"
    "(for instance a reading of 1e308, or a hand height above the sternal notch); nothing to store.";

// A reading or field given as a JSON string is taken as typed; a JSON number as the number it is.
QString TextOf(const QJsonValue& value) {
    if (value.isDouble()) {
        return GeneralNumber(value.toDouble());
    }
    return value.toString();
}

std::optional<int> IntegerIn(const QJsonObject& request, const char* key, int low, int high) {
    const QJsonValue value = request.value(QLatin1String(key));
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double number = value.toDouble();
    if (number != static_cast<int>(number) || number < low || number > high) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

using Answer = std::variant<QJsonObject, LineFailure>;

Answer Refuse(int status, const QString& message) {
    return LineFailure{status, message};
}

Answer Populate(const QJsonObject& populate) {
    const auto textOf = [&](const QString& field) { return TextOf(populate.value(field)); };
    const std::optional<MethodDisplay> display =
        DisplayForCode(textOf(QStringLiteral("DataSource")), ReadStoredMeasurements(textOf));
    QJsonObject readings;
    QJsonObject result;
    if (display) {
        for (const ReadingText& reading : display->readings) {
            readings.insert(QString(QLatin1Char(reading.letter)), reading.text);
        }
        result.insert(QStringLiteral("tab"), TabPosition(display->code.method));
    } else {
        result.insert(QStringLiteral("tab"), QJsonValue::Null);
    }
    result.insert(QStringLiteral("readings"), readings);
    return result;
}

Answer Convert(const QJsonObject& request) {
    const auto method = kMethods.find(request.value(QStringLiteral("method")).toString());
    if (method == kMethods.end()) {
        return Refuse(kExitInput, QStringLiteral("velmora-cli convert: \"method\" must be one of caliper, lumbrod, "
                                                 "orvex, tapedowel, manual"));
    }
    ReadingsInput input;
    input.method = method->second;
    if (input.method == MeasuringMethod::Orvex || input.method == MeasuringMethod::TapeDowel ||
        input.method == MeasuringMethod::Manual) {
        const std::optional<int> unit = IntegerIn(request, "unitIndex", 0, 2);
        if (!unit) {
            return Refuse(kExitInput, QStringLiteral("velmora-cli convert: \"unitIndex\" must be 0 (millimetres), "
                                                     "1 (centimetres) or 2 (inches) for this method"));
        }
        input.unitPosition = *unit;
    }
    if (input.method == MeasuringMethod::Orvex) {
        const std::optional<int> mode = IntegerIn(request, "caliperMode", 0, 1);
        if (!mode) {
            return Refuse(kExitInput, QStringLiteral("velmora-cli convert: \"caliperMode\" must be 0 (dowel) or 1 "
                                                     "(Velmora caliper) for the orvex method"));
        }
        input.caliperMode = static_cast<std::int16_t>(*mode);
    }
    const QJsonValue readingsValue = request.value(QStringLiteral("readings"));
    if (!readingsValue.isObject()) {
        return Refuse(kExitInput, QStringLiteral("velmora-cli convert: \"readings\" must be an object of texts by "
                                                 "letter, or give \"populate\" instead"));
    }
    const QJsonObject readings = readingsValue.toObject();
    const QJsonValue seatHeight = request.value(QStringLiteral("seatHeight"));
    input.text = [&](char letter) {
        if (letter == 'S') {
            return TextOf(seatHeight);
        }
        return TextOf(readings.value(QString(QLatin1Char(letter))));
    };
    const ConversionOutcome outcome = ConvertReadings(input);
    if (!outcome.refused.isEmpty()) {
        return Refuse(kExitNoFit, outcome.refused);
    }
    if (!outcome.calculation) {
        return Refuse(kExitInput, CheckMessageFor(outcome.failed->checkKey).text);
    }
    QJsonObject result;
    for (const StoredFieldText& field : outcome.calculation->fields) {
        result.insert(field.field, field.text);
    }
    result.insert(QStringLiteral("DataSource"), outcome.calculation->DataSource);
    result.insert(QStringLiteral("SessionCrotchHt"), GeneralNumber(outcome.calculation->SessionCrotchHt));
    return result;
}

// One request: a conversion or a populate.
Answer AnswerRequest(const QJsonObject& request) {
    const QJsonValue populate = request.value(QStringLiteral("populate"));
    if (populate.isObject()) {
        return Populate(populate.toObject());
    }
    if (!populate.isUndefined()) {
        return Refuse(kExitInput, QStringLiteral("velmora-cli convert: \"populate\" must be an object of stored "
                                                 "fields by name"));
    }
    return Convert(request);
}

std::variant<QJsonObject, LineFailure> ParseRequest(const QByteArray& input) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(input, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return LineFailure{
            kExitInput,
            QStringLiteral("velmora-cli convert: the input is not a JSON object (%1)")
                .arg(error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not an object"))};
    }
    return document.object();
}

}  // namespace

int RunConvert(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kHelp));
    parser.addHelpOption();
    const QCommandLineOption jsonl(QStringLiteral("jsonl"),
                                   QStringLiteral("Read one request per line and answer one compact line each, as "
                                                  "velmora-cli fit does."));
    parser.addOption(jsonl);
    if (!parser.parse(arguments)) {
        return Fail(kExitInput, QStringLiteral("velmora-cli convert: ") + parser.errorText());
    }
    if (parser.isSet(QStringLiteral("help"))) {
        ShowSubcommandHelp(parser, QStringLiteral("velmora-cli convert [--jsonl] < request.json"));
        return 0;
    }
    if (parser.isSet(jsonl)) {
        return AnswerJsonLines([](const QByteArray& line, std::string& out) -> std::optional<LineFailure> {
            auto request = ParseRequest(line);
            if (auto* failure = std::get_if<LineFailure>(&request)) {
                return *failure;
            }
            Answer answer = AnswerRequest(std::get<QJsonObject>(request));
            if (auto* failure = std::get_if<LineFailure>(&answer)) {
                return *failure;
            }
            out += QJsonDocument(std::get<QJsonObject>(answer)).toJson(QJsonDocument::Compact);
            return std::nullopt;
        });
    }

    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        return Fail(kExitInput, QStringLiteral("velmora-cli convert: standard input cannot be read"));
    }
    auto request = ParseRequest(in.readAll());
    if (auto* failure = std::get_if<LineFailure>(&request)) {
        return Fail(failure->status, failure->message);
    }
    Answer answer = AnswerRequest(std::get<QJsonObject>(request));
    if (auto* failure = std::get_if<LineFailure>(&answer)) {
        return Fail(failure->status, failure->message);
    }
    QTextStream(stdout) << QJsonDocument(std::get<QJsonObject>(answer)).toJson(QJsonDocument::Indented);
    return 0;
}
