// Reading a rider, and the rider's own bike, from the JSON of the fit commands.
#include "cli/rider_input.h"

#include "cli/exit_status.h"
#include "cli/json_lines.h"
#include "fit/calculate_fit.h"
#include "fit/fit_formulas.h"
#include "fit/preference_lists.h"
#include "fit/size_data.h"
#include "session/measurement_fields.h"

#include <QJsonValue>

#include <array>
#include <cmath>
#include <utility>

namespace {

// The six measurements the fit reads, in mm, by their session names.
struct MeasurementField {
    const char* name;
    double Session::*member;
};
constexpr std::array<MeasurementField, 6> kMeasurementFields{
    {{MeasurementFieldName(Measurement::CrotchHt), &Session::CrotchHt},
     {MeasurementFieldName(Measurement::KneeHt), &Session::KneeHt},
     {MeasurementFieldName(Measurement::Thigh), &Session::Thigh},
     {MeasurementFieldName(Measurement::HipHt), &Session::HipHt},
     {MeasurementFieldName(Measurement::Trunk), &Session::Trunk},
     {MeasurementFieldName(Measurement::Arm), &Session::Arm}}};

QString FieldName(const char* name) {
    return QStringLiteral("field \"%1\"").arg(QLatin1String(name));
}

}  // namespace

// A list position: a whole number from 0 to last.
std::variant<int, QString> ReadPosition(const QJsonObject& object, const char* name, int last,
                                        std::optional<int> fallback) {
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.isUndefined()) {
        if (fallback) {
            return *fallback;
        }
        return QStringLiteral("missing %1").arg(FieldName(name));
    }
    const auto wanted = [&] {
        return QStringLiteral("%1 must be a whole number from 0 to %2").arg(FieldName(name)).arg(last);
    };
    if (!value.isDouble()) {
        return wanted();
    }
    const double number = value.toDouble();
    if (number != std::floor(number) || number < 0 || number > last) {
        return wanted() + QStringLiteral(", not %1").arg(number);
    }
    return static_cast<int>(number);
}

ReadResult ReadRider(const QJsonObject& object) {
    Session s;
    for (const MeasurementField& field : kMeasurementFields) {
        const QJsonValue value = object.value(QLatin1String(field.name));
        if (value.isUndefined()) {
            return QStringLiteral("missing %1").arg(FieldName(field.name));
        }
        if (!value.isDouble() || value.toDouble() < 0) {
            return QStringLiteral("%1 must be a length in mm of 0 or more").arg(FieldName(field.name));
        }
        s.*field.member = value.toDouble();
    }
    for (const PreferenceList* list : kPreferenceLists) {
        const auto position =
            ReadPosition(object, list->sessionName, static_cast<int>(list->items.size()) - 1, std::nullopt);
        if (const auto* message = std::get_if<QString>(&position)) {
            return *message;
        }
        list->setPosition(s, std::get<int>(position));
    }
    BackFlexDegrees(s);  // as selecting the back flexibility list does
    const auto units = ReadPosition(object, "OutputUnitsIndex", static_cast<int>(kUnitRows.size()) - 1, 0);
    if (const auto* message = std::get_if<QString>(&units)) {
        return *message;
    }
    s.OutputUnitsIndex = static_cast<std::int16_t>(std::get<int>(units));
    return s;
}

namespace {

// The four entries of "existing" as typed.
std::variant<ExistingBikeTexts, QString> ReadExistingTexts(const QJsonValue& existing) {
    if (!existing.isObject()) {
        return QStringLiteral(
            "missing object \"existing\" with TopTubeHeight, BottomBracketHeight, TopTubeLength "
            "and SeatTubeAngle");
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
            return QStringLiteral("missing field \"existing\".\"%1\" (a text)").arg(QLatin1String(name));
        }
        texts.*member = *text;
    }
    return texts;
}

}  // namespace

std::variant<FittedRiderWithBike, LineFailure> FitRiderWithOwnBike(const QJsonObject& request, bool existingRequired) {
    ReadResult rider = ReadRider(request);
    if (const auto* message = std::get_if<QString>(&rider)) {
        return LineFailure{kExitInput, *message};
    }
    FittedRiderWithBike fitted{std::move(std::get<Session>(rider)), std::nullopt};
    Session& s = fitted.session;
    const std::variant<int, QString> units = ReadPosition(request, "BikeSetupUnitsIndex", 2, 0);
    if (const auto* message = std::get_if<QString>(&units)) {
        return LineFailure{kExitInput, *message};
    }
    const QJsonValue existing = request.value(QStringLiteral("existing"));
    if (!existing.isUndefined() || existingRequired) {
        auto texts = ReadExistingTexts(existing);
        if (const auto* message = std::get_if<QString>(&texts)) {
            return LineFailure{kExitInput, *message};
        }
        fitted.existing = std::get<ExistingBikeTexts>(texts);
    }
    const FitOutcome fit = CalculateFit(s);
    if (!fit) {
        return LineFailure{kExitNoFit, fit.error->text};
    }
    s.BikeSetupUnitsIndex = static_cast<std::int16_t>(std::get<int>(units));
    s.BikeSetupUnitFactor = BikeSetupUnitFactorAt(s.BikeSetupUnitsIndex);
    return fitted;
}
