// The rider a fit command reads: six body measurements in mm and eight preference positions by their session
// names, as velmora-cli fit and velmora-cli draw take them.
#pragma once

#include "session/session.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <variant>

using ReadResult = std::variant<Session, QString>;  // the rider's session, or what is wrong with the input

// A list position: a whole number from 0 to last (`fallback` when the field is absent, else an error).
std::variant<int, QString> ReadPosition(const QJsonObject& object, const char* name, int last,
                                        std::optional<int> fallback);

// The rider's session, with BackFlexAngle set as selecting the back flexibility list sets it.
ReadResult ReadRider(const QJsonObject& object);
