// velmora-cli bikesetup and stacalc: the bike setup window's comparison with the rider's own bike, and its seat
// tube angle calculator, with the same code and texts as the windows.
#include "bikesetup/bike_setup_texts.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/json_lines.h"
#include "cli/rider_input.h"
#include "session/numbers.h"
#include "session/session.h"

#include <QJsonObject>

#include <iterator>
#include <variant>

namespace {

// {field: text, …} in the order the window fills the fields; the numbers written straight from their values.
void AppendFields(std::string& out, const auto& fields) {
    // Fetched once, so every number in the object is written with the same symbols.
    const NumberSymbols& symbols = LocaleNumberSymbols();
    out += '{';
    for (const FieldContent& field : fields) {
        // The first element is recognised by its address, which puts commas only between entries.
        // This needs a container that yields references to stored elements; one that returned
        // temporaries would break the test.
        if (&field != &*std::begin(fields)) {
            out += ',';
        }
        AppendString(out, field.field);
        out += ':';
        // kText in decimals marks a field that carries text; any other value means a number to be
        // formatted.
        if (field.decimals == FieldContent::kText) {
            AppendString(out, field.text);
            continue;
        }
        // The quotes are written by hand because the number is appended directly, so text and
        // number fields both reach the reader as JSON strings.
        out += '"';
        AppendShownNumber(out, field, symbols);
        out += '"';
    }
    out += '}';
}

// One rider and bike: the answer as a compact JSON object appended to `out`, or why there is none.
std::optional<LineFailure> CompareBike(const QJsonObject& request, std::string& out) {
    auto fitted = FitRiderWithOwnBike(request, true);
    if (const auto* failure = std::get_if<LineFailure>(&fitted)) {
        return *failure;
    }
    // Both references point into fitted, which therefore has to stay alive and unchanged until the
    // answer is written.
    const Session& s = std::get<FittedRiderWithBike>(fitted).session;
    const ExistingBikeTexts& texts = *std::get<FittedRiderWithBike>(fitted).existing;
    // Runs before the texts are turned into numbers and before anything is appended, so a refused
    // entry leaves out untouched.
    if (const auto failure = ValidateBikeSetup2(texts)) {
        return LineFailure{kExitInput, failure->message};
    }
    const ExistingBike bike = ReadExistingBike(texts);
    out += '{';
    AppendKey(out, "targets");
    AppendFields(out, BikeSetupTargetContents(s));
    out += ',';
    AppendKey(out, "fields");
    // Kept in a variable because it is used twice: written whole here, and read again for the seat
    // move direction at the end.
    const std::vector<FieldContent> results = BikeSetupResultContents(s, bike);
    AppendFields(out, results);  // the working values in full
    out += ',';
    AppendKey(out, "calculator");
    AppendString(out, CalculatorDistanceText(bike));
    // These become top-level keys beside targets and fields, as bare JSON numbers instead of shown
    // texts. The loop binds to a member of the temporary result, which keeps that result alive
    // until the loop ends.
    for (const BikeSetupValue& value : AllBikeSetupValues(s, bike).values) {
        out += ',';
        AppendKey(out, value.name);
        AppendNumber(out, value.value);
    }
    out += ',';
    AppendKey(out, "SeatMoveDirection");
    // Depends on the direction being the first result field; a change in that order would silently
    // put another field's text under this key.
    AppendString(out, results.front().text);  // Text51, the seat move direction
    out += '}';
    return std::nullopt;
}

// The calculator: the angle text and the unit word, or why there is none.
std::optional<LineFailure> CalculateAngle(const QJsonObject& request, std::string& out) {
    const std::optional<QString> distance = JsonText(request, "Distance");
    const std::optional<QString> offset = JsonText(request, "Offset");
    if (!distance || !offset) {
        // Names one field at a time: with both missing the message says Distance, and Offset is
        // reported only once Distance is there.
        return LineFailure{kExitInput, QStringLiteral("missing field \"%1\" (a text)")
                                           .arg(distance ? QStringLiteral("Offset") : QStringLiteral("Distance"))};
    }
    // Accepts positions 0 to 2 and takes 0 when the field is absent; a bad value comes back as the
    // message to report.
    const std::variant<int, QString> units = ReadPosition(request, "BikeSetupUnitsIndex", 2, 0);
    if (const auto* message = std::get_if<QString>(&units)) {
        return LineFailure{kExitInput, *message};
    }
    if (const auto failure = ValidateSeatTubeAngle(*distance, *offset)) {
        return LineFailure{kExitInput, failure->message};
    }
    // A fresh session holding just the unit factor is enough, since only the unit word is looked
    // up through it. The angle is worked out from the two lengths alone, so index 0 or 2 changes
    // Unit but not SeatTubeAngle.
    Session s;
    s.BikeSetupUnitFactor = BikeSetupUnitFactorAt(std::get<int>(units));
    out += '{';
    AppendKey(out, "SeatTubeAngle");
    // The texts have already passed the check; the fallback of 0 only keeps an unparsed text from
    // being dereferenced.
    AppendString(out, SeatTubeAngleText(ParseNumber(*distance).value_or(0), ParseNumber(*offset).value_or(0)));
    out += ',';
    AppendKey(out, "Unit");
    AppendString(out, SeatTubeAngleUnitName(s));
    out += '}';
    return std::nullopt;
}

}  // namespace

// CompareBike handles one object at a time and AnswerObjects adapts it to the shared runner. A
// failure from the fit is passed on with its own status, while a refused entry gets kExitInput.
int RunBikeSetup(const QStringList& arguments) {
    return RunJsonCommand(
        arguments, QStringLiteral("velmora-cli bikesetup [--jsonl] [--pretty] < rider-and-bike.json"),
        QStringLiteral(
            "Reads the input of velmora-cli fit plus \"BikeSetupUnitsIndex\" (0 mm, 1 cm, 2 inches; default 0) "
            "and \"existing\": {\"TopTubeHeight\", \"BottomBracketHeight\", \"TopTubeLength\", "
            "\"SeatTubeAngle\"} (texts as typed, the lengths in the chosen unit, the angle in degrees), and "
            "writes what the bike setup window shows: \"targets\" (Text21..Text25), \"fields\" (every field "
            "\"Calculate Bike Setup\" writes), \"calculator\" (the seat tube angle calculator's distance) and "
            "every comparison value by name.\n\n"
            "Exit status: 0 done; 2 bad JSON, a missing or out-of-range field, or an entry the window's check "
            "refuses (its message on standard error); 3 the rider cannot be fitted. With --jsonl every line is "
            "answered, as velmora-cli fit does."),
        AnswerObjects(CompareBike));
}

// Shares the runner with RunBikeSetup, but no rider is fitted here: every failure CalculateAngle
// returns carries kExitInput, which is why the help text lists no status 3.
int RunSeatTubeAngle(const QStringList& arguments) {
    return RunJsonCommand(
        arguments, QStringLiteral("velmora-cli stacalc [--jsonl] [--pretty] < legs.json"),
        QStringLiteral("Reads {\"Distance\": text, \"Offset\": text, \"BikeSetupUnitsIndex\": n} (the bottom "
                       "bracket to top tube distance and the seat tube offset, in one unit) and writes "
                       "{\"SeatTubeAngle\": the calculator's angle text, \"Unit\": the unit word it shows}.\n\n"
                       "Exit status: 0 done; 2 bad JSON, a missing field, or a text the calculator's check "
                       "refuses (its message on standard error). With --jsonl every line is answered, as "
                       "velmora-cli fit does."),
        AnswerObjects(CalculateAngle));
}
