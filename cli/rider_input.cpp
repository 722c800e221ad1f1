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
    // Used twice: ReadRiderMembers looks the measurement up in the JSON by it, and the error
    // messages quote it.
    const char* name;
    // Where the value goes: ReadRiderFrom stores through this pointer, so a new measurement needs
    // a new entry in the table and no new code in the loop.
    double Session::*member;
};
// An entry's place here is also its slot in RiderMembers and its turn in the checks. When several
// measurements are wrong, the earliest one in this table is the one reported.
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
    // QJsonObject::value gives an undefined value for an absent name, which the overload below
    // takes as the sign to use the fallback.
    return ReadPosition(object.value(QLatin1String(name)), name, last, fallback);
}

std::variant<int, QString> ReadPosition(const QJsonValue& value, const char* name, int last,
                                        std::optional<int> fallback) {
    // Only an absent member gets the fallback. An explicit null is not undefined, so it goes on to
    // the number check and is refused there.
    if (value.isUndefined()) {
        if (fallback) {
            return *fallback;
        }
        return QStringLiteral("missing %1").arg(FieldName(name));
    }
    const auto wanted = [&] {
        return QStringLiteral("%1 must be a whole number from 0 to %2").arg(FieldName(name)).arg(last);
    };
    // A number written as text, such as "3", is refused and not converted.
    if (!value.isDouble()) {
        return wanted();
    }
    const double number = value.toDouble();
    // With last = 4, the values 2.5, -1 and 5 are all refused. A `last` of -1, from an empty list,
    // refuses every number. The range has to be checked before the cast below, because converting
    // a double that does not fit an int is undefined.
    if (number != std::floor(number) || number < 0 || number > last) {
        return wanted() + QStringLiteral(", not %1").arg(number);
    }
    return static_cast<int>(number);
}

namespace {

// The request's members the rider is read from, in the order they are checked, and then the own bike's: all are
// read in one pass over the request.
constexpr std::size_t kFirstListMember = kMeasurementFields.size();
// The slots run on from the measurements: with eight lists after the six measurements this is 14,
// the next two are 15 and 16, and the array holds 17 values.
constexpr std::size_t kOutputUnitsMember = kFirstListMember + kPreferenceLists.size();
constexpr std::size_t kBikeSetupUnitsMember = kOutputUnitsMember + 1;
constexpr std::size_t kExistingMember = kBikeSetupUnitsMember + 1;
using RiderMembers = std::array<QJsonValue, kExistingMember + 1>;

// Slot i of the result holds the member called names[i], so the name table must be filled with the
// same offsets that the readers use.
RiderMembers ReadRiderMembers(const QJsonObject& object) {
    // Built on the first call and kept. The views do not copy the characters, so the names they
    // point to must live as long as the program.
    static const auto names = [] {
        std::array<QLatin1StringView, std::tuple_size_v<RiderMembers>> names;
        for (std::size_t i = 0; i < kMeasurementFields.size(); ++i) {
            names[i] = QLatin1StringView(kMeasurementFields[i].name);
        }
        for (std::size_t i = 0; i < kPreferenceLists.size(); ++i) {
            names[kFirstListMember + i] = QLatin1StringView(kPreferenceLists[i]->sessionName);
        }
        names[kOutputUnitsMember] = QLatin1StringView("OutputUnitsIndex");
        names[kBikeSetupUnitsMember] = QLatin1StringView("BikeSetupUnitsIndex");
        names[kExistingMember] = QLatin1StringView("existing");
        return names;
    }();
    RiderMembers members;
    // ReadRiderFrom recognises an absent member by isUndefined(), whereas a default-constructed
    // QJsonValue is null. The checks therefore rely on this call marking absent names as
    // undefined.
    ReadJsonMembers(object, names, members);
    return members;
}

// Stops at the first member that is wrong and returns its message. The two slots of the own bike
// are left to FitRiderWithOwnBike.
ReadResult ReadRiderFrom(const RiderMembers& members) {
    Session s;
    for (std::size_t i = 0; i < kMeasurementFields.size(); ++i) {
        const MeasurementField& field = kMeasurementFields[i];
        const QJsonValue& value = members[i];
        if (value.isUndefined()) {
            return QStringLiteral("missing %1").arg(FieldName(field.name));
        }
        // Zero passes here; whether such a rider can be fitted is for CalculateFit to decide.
        if (!value.isDouble() || value.toDouble() < 0) {
            return QStringLiteral("%1 must be a length in mm of 0 or more").arg(FieldName(field.name));
        }
        s.*field.member = value.toDouble();
    }
    for (std::size_t i = 0; i < kPreferenceLists.size(); ++i) {
        const PreferenceList* list = kPreferenceLists[i];
        // The last position is the list's size less one, and the missing fallback makes every
        // preference required. The size is cast before the subtraction, so an empty list gives -1
        // and not a huge unsigned number.
        const auto position = ReadPosition(members[kFirstListMember + i], list->sessionName,
                                           static_cast<int>(list->items.size()) - 1, std::nullopt);
        if (const auto* message = std::get_if<QString>(&position)) {
            return *message;
        }
        list->setPosition(s, std::get<int>(position));
    }
    // The returned degrees are dropped: the call is made for the angle it sets in the session, so
    // it must follow the loop that stores the list positions.
    BackFlexDegrees(s);  // as selecting the back flexibility list does
    const auto units =
        ReadPosition(members[kOutputUnitsMember], "OutputUnitsIndex", static_cast<int>(kUnitRows.size()) - 1, 0);
    if (const auto* message = std::get_if<QString>(&units)) {
        return *message;
    }
    s.OutputUnitsIndex = static_cast<std::int16_t>(std::get<int>(units));
    return s;
}

}  // namespace

// The own bike's members play no part here: a malformed "existing" or "BikeSetupUnitsIndex" does
// not make this fail.
ReadResult ReadRider(const QJsonObject& object) {
    return ReadRiderFrom(ReadRiderMembers(object));
}

namespace {

// The four entries of "existing" as typed.
std::variant<ExistingBikeTexts, QString> ReadExistingTexts(const QJsonValue& existing) {
    // An undefined value is not an object either, so an absent "existing" and one of the wrong
    // type get the same message.
    if (!existing.isObject()) {
        return QStringLiteral(
            "missing object \"existing\" with TopTubeHeight, BottomBracketHeight, TopTubeLength "
            "and SeatTubeAngle");
    }
    ExistingBikeTexts texts;
    static const std::array<QLatin1StringView, 4> names{
        QLatin1StringView("TopTubeHeight"), QLatin1StringView("BottomBracketHeight"),
        QLatin1StringView("TopTubeLength"), QLatin1StringView("SeatTubeAngle")};
    // Runs parallel to `names`: entry i of one belongs to entry i of the other, so both must be
    // reordered together.
    constexpr std::array<QString ExistingBikeTexts::*, 4> members{
        &ExistingBikeTexts::TopTubeHeight, &ExistingBikeTexts::BottomBracketHeight, &ExistingBikeTexts::TopTubeLength,
        &ExistingBikeTexts::SeatTubeAngle};
    std::array<QJsonValue, 4> values;
    ReadJsonMembers(existing.toObject(), names, values);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::optional<QString> text = JsonText(values[i]);
        if (!text) {
            return QStringLiteral("missing field \"existing\".\"%1\" (a text)").arg(names[i]);
        }
        texts.*members[i] = *text;
    }
    return texts;
}

}  // namespace

// The whole input is checked before the fit is calculated, so a request with both a bad field and
// an impossible rider is reported as bad input.
std::variant<FittedRiderWithBike, LineFailure> FitRiderWithOwnBike(const QJsonObject& request, bool existingRequired) {
    const RiderMembers members = ReadRiderMembers(request);
    ReadResult rider = ReadRiderFrom(members);
    if (const auto* message = std::get_if<QString>(&rider)) {
        return LineFailure{kExitInput, *message};
    }
    // The session is moved out of `rider`, which must not be read after this.
    FittedRiderWithBike fitted{std::move(std::get<Session>(rider)), std::nullopt};
    Session& s = fitted.session;
    // Checked here with the other input, but stored only after the fit has succeeded.
    const std::variant<int, QString> units = ReadPosition(members[kBikeSetupUnitsMember], "BikeSetupUnitsIndex", 2, 0);
    if (const auto* message = std::get_if<QString>(&units)) {
        return LineFailure{kExitInput, *message};
    }
    const QJsonValue& existing = members[kExistingMember];
    // "existing": null counts as present and is refused by ReadExistingTexts, even when the bike
    // is optional.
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
