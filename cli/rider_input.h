// The rider a fit command reads: six body measurements in mm and eight preference positions by their session
// names, as velmora-cli fit and velmora-cli draw take them; and the rider's own bike, as velmora-cli bikesetup and
// velmora-cli sheet take it.
#pragma once

#include "bikesetup/bike_setup_texts.h"
#include "cli/json_lines.h"
#include "session/session.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <variant>

using ReadResult = std::variant<Session, QString>;  // the rider's session, or what is wrong with the input

// A list position: a whole number from 0 to last (`fallback` when the field is absent, else an error).
std::variant<int, QString> ReadPosition(const QJsonObject& object, const char* name, int last,
                                        std::optional<int> fallback);
// The same for the member `value` named `name`, read beforehand (ReadJsonMembers).
std::variant<int, QString> ReadPosition(const QJsonValue& value, const char* name, int last,
                                        std::optional<int> fallback);

// The rider's session, with BackFlexAngle set as selecting the back flexibility list sets it.
ReadResult ReadRider(const QJsonObject& object);

// The rider fitted, with the unit of the own bike's lengths ("BikeSetupUnitsIndex", 0 mm, 1 cm, 2 inches; default
// 0) in the session, and the own bike's four entries of "existing" as typed (nothing when the object is absent and
// `existingRequired` is false); or why not: bad input (status 2), a rider who cannot be fitted (status 3).
struct FittedRiderWithBike {
    Session session;
    std::optional<ExistingBikeTexts> existing;
};
std::variant<FittedRiderWithBike, LineFailure> FitRiderWithOwnBike(const QJsonObject& request, bool existingRequired);
