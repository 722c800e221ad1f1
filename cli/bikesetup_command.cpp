// velmora-cli bikesetup and stacalc: the bike setup window's comparison with the rider's own bike, and its seat
// tube angle calculator, with the same code and texts as the windows.
#include "bikesetup/bike_setup_texts.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/json_lines.h"
#include "cli/rider_input.h"
#include "fit/calculate_fit.h"
#include "session/numbers.h"
#include "session/session.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <variant>

namespace {

std::variant<ExistingBikeTexts, LineFailure> ReadExisting(const QJsonObject& request) {
    const QJsonValue existing = request.value(QStringLiteral("existing"));
    if (!existing.isObject()) {
        return LineFailure{kExitInput, QStringLiteral("missing object \"existing\" with TopTubeHeight, "
                                                      "BottomBracketHeight, TopTubeLength and SeatTubeAngle")};
    }
    ExistingBikeTexts texts;
    const std::pair<const char*, QString ExistingBikeTexts::*> fields[] = {
        {"TopTubeHeight", &ExistingBikeTexts::TopTubeHeight},
        {"BottomBracketHeight", &ExistingBikeTexts::BottomBracketHeight},
        {"TopTubeLength", &ExistingBikeTexts::TopTubeLength},
        {"SeatTubeAngle", &ExistingBikeTexts::SeatTubeAngle}};
    for (const auto& [name, member] : fields) {
        const std::optional<QString> text = JsonText(existing.toObject(), name);
        if (!text) {
            return LineFailure{kExitInput,
                               QStringLiteral("missing field \"existing\".\"%1\" (a text)").arg(QLatin1String(name))};
        }
        texts.*member = *text;
    }
    return texts;
}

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
    const QJsonObject& request = std::get<QJsonObject>(parsed);
    ReadResult rider = ReadRider(request);
    if (const auto* message = std::get_if<QString>(&rider)) {
        return LineFailure{kExitInput, *message};
    }
    const std::variant<int, QString> units = ReadPosition(request, "BikeSetupUnitsIndex", 2, 0);
    if (const auto* message = std::get_if<QString>(&units)) {
        return LineFailure{kExitInput, *message};
    }
    auto existing = ReadExisting(request);
    if (auto* failure = std::get_if<LineFailure>(&existing)) {
        return *failure;
    }
    Session& s = std::get<Session>(rider);
    const FitOutcome fit = CalculateFit(s);
    if (!fit) {
        return LineFailure{kExitNoFit, fit.error->text};
    }
    s.BikeSetupUnitsIndex = static_cast<std::int16_t>(std::get<int>(units));
    s.BikeSetupUnitFactor = BikeSetupUnitFactorAt(s.BikeSetupUnitsIndex);
    const ExistingBikeTexts& texts = std::get<ExistingBikeTexts>(existing);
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
