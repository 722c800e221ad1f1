// velmora-cli convert: a measuring method's readings to the nine stored measurements, or a stored record back to
// the readings its tab shows, with the measurement window's own conversion code and number text.
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/json_lines.h"

#include "measurement/calculation.h"
#include "measurement/display.h"
#include "measurement/readings.h"
#include "session/numbers.h"

#include <QJsonObject>
#include <QJsonValue>

#include <map>
#include <optional>
#include <variant>

namespace {

// Turns one JSON request into one JSON answer, in one of two directions picked by AnswerRequest:
// Populate goes from stored fields to a tab position and letters, Convert from letters to stored
// fields. Both append their JSON piece by piece to `out`, so commas and braces are kept right by
// hand. A returned LineFailure carries the exit status and message; std::nullopt means the answer
// is in `out`. The refusals come before the first append, so a refused request adds nothing to
// `out`.
const std::map<QString, MeasuringMethod> kMethods{{QStringLiteral("caliper"), MeasuringMethod::Caliper},
                                                  {QStringLiteral("lumbrod"), MeasuringMethod::Lumbrod},
                                                  {QStringLiteral("orvex"), MeasuringMethod::Orvex},
                                                  {QStringLiteral("tapedowel"), MeasuringMethod::TapeDowel},
                                                  {QStringLiteral("manual"), MeasuringMethod::Manual}};

// The method names, index ranges and exit statuses are repeated here by hand. A change to
// kMethods, to the checks in Convert or to the statuses it returns needs the same change in this
// text.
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
    "Numbers are read and written with a \".\" whatever the locale, as every velmora-cli command does.\n"
    "Exit status: 0 done; 2 the input is not JSON of this shape, or a reading is not a number or is below 0\n"
    "(the window's message on standard error); 3 the readings give a measurement that is no length of 0 or more\n"
    "(for instance a reading of 1e308, or a hand height above the sternal notch); nothing to store. With --jsonl\n"
    "every line is answered (an {\"error\": message, \"line\": N} line for one that cannot be) and the status\n"
    "is the worst line's.";

// A reading or field given as a JSON string is taken as typed; a JSON number as the number it is.
QString TextOf(const QJsonValue& value) {
    if (value.isDouble()) {
        return GeneralNumber(value.toDouble());
    }
    // A value that is neither number nor string, such as a missing key, null or true, comes out as
    // an empty text here instead of being refused.
    return value.toString();
}

// Both bounds are inclusive. With 0 and 2, the number 2 passes, while 1.5, 3, the string "1" and a
// missing key give no value, and the caller words the refusal.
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

std::optional<LineFailure> Refuse(int status, const QString& message) {
    return LineFailure{status, message};
}

// {"tab": position or null, "readings": {letter: text, …}}
std::optional<LineFailure> Populate(const QJsonObject& populate, std::string& out) {
    const auto textOf = [&](const QString& field) { return TextOf(populate.value(field)); };
    // The stored fields are looked up by name through `textOf`, so an absent field reaches the
    // conversion as an empty text. A code without a display is still answered as a success, with
    // {"tab":null,"readings":{}}.
    const std::optional<MethodDisplay> display =
        DisplayForCode(textOf(QStringLiteral("DataSource")), ReadStoredMeasurements(textOf));
    out += '{';
    AppendKey(out, "tab");
    if (display) {
        out += std::to_string(TabPosition(display->code.method));
    } else {
        out += "null";
    }
    out += ',';
    AppendKey(out, "readings");
    out += '{';
    if (display) {
        for (const ReadingText& reading : display->readings) {
            // The first entry is recognised by its address, which works because the loop variable
            // is a reference; a copy would have another address and put a comma before the first
            // entry. With no readings the body never runs, so front() is not called on an empty
            // list.
            if (&reading != &display->readings.front()) {
                out += ',';
            }
            // The reading holds a bare character, so a terminator is added to make it a C string
            // for the key.
            const char letter[] = {reading.letter, '\0'};
            AppendKey(out, letter);
            AppendString(out, reading.text);
        }
    }
    out += "}}";
    return std::nullopt;
}

std::optional<LineFailure> Convert(const QJsonObject& request, std::string& out) {
    // A missing or non-string "method" reads as an empty text, which is no key of the map, so it
    // is refused like an unknown name. The match is exact: "Caliper" is refused.
    const auto method = kMethods.find(request.value(QLatin1String("method")).toString());
    if (method == kMethods.end()) {
        return Refuse(kExitInput,
                      QStringLiteral("\"method\" must be one of caliper, lumbrod, orvex, tapedowel, manual"));
    }
    ReadingsInput input;
    input.method = method->second;
    // These three methods must state their unit, as there is no default. For caliper and lumbrod a
    // "unitIndex" in the request is not looked at.
    if (input.method == MeasuringMethod::Orvex || input.method == MeasuringMethod::TapeDowel ||
        input.method == MeasuringMethod::Manual) {
        const std::optional<int> unit = IntegerIn(request, "unitIndex", 0, 2);
        if (!unit) {
            return Refuse(kExitInput, QStringLiteral("\"unitIndex\" must be 0 (millimetres), 1 (centimetres) or 2 "
                                                     "(inches) for this method"));
        }
        input.unitPosition = *unit;
    }
    if (input.method == MeasuringMethod::Orvex) {
        const std::optional<int> mode = IntegerIn(request, "caliperMode", 0, 1);
        if (!mode) {
            return Refuse(kExitInput, QStringLiteral("\"caliperMode\" must be 0 (dowel) or 1 (Velmora caliper) for "
                                                     "the orvex method"));
        }
        input.caliperMode = static_cast<std::int16_t>(*mode);
    }
    const QJsonValue readingsValue = request.value(QLatin1String("readings"));
    if (!readingsValue.isObject()) {
        return Refuse(kExitInput, QStringLiteral("\"readings\" must be an object of texts by letter, or give "
                                                 "\"populate\" instead"));
    }
    const QJsonObject readings = readingsValue.toObject();
    const QJsonValue seatHeight = request.value(QLatin1String("seatHeight"));
    // The letter S stands for the seat height, which sits beside "readings" in the request, so an
    // "S" inside "readings" is not used. The function refers to locals of Convert, so `input` must
    // not be used after Convert returns.
    input.text = [&](char letter) {
        if (letter == 'S') {
            return TextOf(seatHeight);
        }
        return TextOf(readings.value(QLatin1String(&letter, 1)));  // no text made for the key
    };
    const ConversionOutcome outcome = ConvertReadings(input);
    // Refused measurements are tested first and give status 3. Past this test, a missing
    // calculation means that an entry check failed and gives status 2; `failed` must then be set,
    // because it is dereferenced without a test.
    if (!outcome.refused.isEmpty()) {
        return Refuse(kExitNoFit, outcome.refused);
    }
    if (!outcome.calculation) {
        return Refuse(kExitInput, CheckMessageFor(outcome.failed->checkKey).text);
    }
    out += '{';
    for (const StoredFieldText& field : outcome.calculation->fields) {
        AppendString(out, field.field);
        out += ':';
        AppendString(out, field.text);
        // The comma can follow each field unconditionally because "DataSource" comes after the
        // loop; moving that key ahead of the loop would leave a trailing comma.
        out += ',';
    }
    AppendKey(out, "DataSource");
    AppendString(out, outcome.calculation->DataSource);
    out += ',';
    AppendKey(out, "SessionCrotchHt");
    AppendNumberText(out, outcome.calculation->SessionCrotchHt);
    out += '}';
    return std::nullopt;
}

// One request: a conversion or a populate.
std::optional<LineFailure> AnswerRequest(const QJsonObject& request, std::string& out) {
    const QJsonValue populate = request.value(QLatin1String("populate"));
    if (populate.isObject()) {
        return Populate(populate.toObject(), out);
    }
    // Only an absent "populate" leads to a conversion. A null or a text there is refused, and an
    // object there wins even when "method" is given too.
    if (!populate.isUndefined()) {
        return Refuse(kExitInput, QStringLiteral("\"populate\" must be an object of stored fields by name"));
    }
    return Convert(request, out);
}

}  // namespace

int RunConvert(const QStringList& arguments) {
    // The help text is read as Latin-1, one character per byte, so a UTF-8 character outside ASCII
    // in kHelp would be shown as several wrong ones.
    return RunJsonCommand(arguments, QStringLiteral("velmora-cli convert [--jsonl] [--pretty] < request.json"),
                          QString::fromLatin1(kHelp), AnswerObjects(AnswerRequest));
}
