// velmora-cli bikesetup and stacalc: the bike setup window's comparison with the rider's own bike, and its seat
// tube angle calculator, with the same code and texts as the windows.
#include "bikesetup/bike_setup_texts.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/json_lines.h"
#include "cli/rider_input.h"
#include "session/numbers.h"
#include "session/session.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <variant>

namespace {

QJsonObject FieldsObject(const auto& fields) {
    QJsonObject object;
    for (const FieldText& field : fields) {
        object.insert(field.field, field.text);
    }
    return object;
}

// One rider and bike: the answer as a compact JSON object appended to `out`, or why there is none.
std::optional<LineFailure> CompareBike(const QByteArray& input, std::string& out) {
    auto parsed = ParseJsonObject(input);
    if (auto* failure = std::get_if<LineFailure>(&parsed)) {
        return *failure;
    }
    auto fitted = FitRiderWithOwnBike(std::get<QJsonObject>(parsed), true);
    if (const auto* failure = std::get_if<LineFailure>(&fitted)) {
        return *failure;
    }
    const Session& s = std::get<FittedRiderWithBike>(fitted).session;
    const ExistingBikeTexts& texts = *std::get<FittedRiderWithBike>(fitted).existing;
    if (const auto failure = ValidateBikeSetup2(texts)) {
        return LineFailure{kExitNoFit, failure->message};
    }
    const ExistingBike bike = ReadExistingBike(texts);
    QJsonObject answer;
    answer.insert(QStringLiteral("targets"), FieldsObject(BikeSetupTargets(s)));
    answer.insert(QStringLiteral("fields"), FieldsObject(BikeSetupResults(s, bike)));
    answer.insert(QStringLiteral("calculator"), CalculatorDistanceText(texts));
    for (const BikeSetupValue& value : AllBikeSetupValues(s, bike).values) {
        answer.insert(QLatin1String(value.name), value.value);
    }
    answer.insert(QStringLiteral("SeatMoveDirection"), SeatMoveDirection(s, bike));
    out += QJsonDocument(answer).toJson(QJsonDocument::Compact);
    return std::nullopt;
}

// The calculator: the angle text and the unit word, or why there is none.
std::optional<LineFailure> CalculateAngle(const QByteArray& input, std::string& out) {
    auto parsed = ParseJsonObject(input);
    if (auto* failure = std::get_if<LineFailure>(&parsed)) {
        return *failure;
    }
    const QJsonObject& request = std::get<QJsonObject>(parsed);
    const std::optional<QString> distance = JsonText(request, "Distance");
    const std::optional<QString> offset = JsonText(request, "Offset");
    if (!distance || !offset) {
        return LineFailure{kExitInput, QStringLiteral("missing field \"%1\" (a text)")
                                           .arg(distance ? QStringLiteral("Offset") : QStringLiteral("Distance"))};
    }
    const std::variant<int, QString> units = ReadPosition(request, "BikeSetupUnitsIndex", 2, 0);
    if (const auto* message = std::get_if<QString>(&units)) {
        return LineFailure{kExitInput, *message};
    }
    if (const auto failure = ValidateSeatTubeAngle(*distance, *offset)) {
        return LineFailure{kExitNoFit, failure->message};
    }
    Session s;
    s.BikeSetupUnitFactor = BikeSetupUnitFactorAt(std::get<int>(units));
    const QJsonObject answer{
        {"SeatTubeAngle", SeatTubeAngleText(ParseNumber(*distance).value_or(0), ParseNumber(*offset).value_or(0))},
        {"Unit", SeatTubeAngleUnitName(s)}};
    out += QJsonDocument(answer).toJson(QJsonDocument::Compact);
    return std::nullopt;
}

}  // namespace

int RunBikeSetup(const QStringList& arguments) {
    return RunJsonCommand(
        arguments, QStringLiteral("velmora-cli bikesetup [--jsonl] < rider-and-bike.json"),
        QStringLiteral(
            "Reads the input of velmora-cli fit plus \"BikeSetupUnitsIndex\" (0 mm, 1 cm, 2 inches; default 0) "
            "and \"existing\": {\"TopTubeHeight\", \"BottomBracketHeight\", \"TopTubeLength\", "
            "\"SeatTubeAngle\"} (texts as typed, the lengths in the chosen unit, the angle in degrees), and "
            "writes what the bike setup window shows: \"targets\" (Text21..Text25), \"fields\" (every field "
            "\"Calculate Bike Setup\" writes), \"calculator\" (the seat tube angle calculator's distance) and "
            "every comparison value by name.\n\n"
            "Exit status: 0 done; 2 bad JSON or a missing or out-of-range field; 3 the rider cannot be fitted "
            "or an entry fails its check (the window's message on standard error). With --jsonl every line is "
            "answered, as velmora-cli fit does."),
        CompareBike);
}

int RunSeatTubeAngle(const QStringList& arguments) {
    return RunJsonCommand(
        arguments, QStringLiteral("velmora-cli stacalc [--jsonl] < legs.json"),
        QStringLiteral("Reads {\"Distance\": text, \"Offset\": text, \"BikeSetupUnitsIndex\": n} (the bottom "
                       "bracket to top tube distance and the seat tube offset, in one unit) and writes "
                       "{\"SeatTubeAngle\": the calculator's angle text, \"Unit\": the unit word it shows}.\n\n"
                       "Exit status: 0 done; 2 bad JSON or a missing field; 3 a check fails (its message on "
                       "standard error)."),
        CalculateAngle);
}
