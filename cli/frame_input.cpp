// Reading a frame design from JSON.
#include "cli/frame_input.h"

#include "cli/exit_status.h"
#include "cli/rider_input.h"
#include "designer/frame_data.h"
#include "designer/handling.h"
#include "designer/hardware_variables.h"

#include <cmath>

namespace {

// Each JSON name with the entry it fills. ReadFrame goes through them in this order, so the first
// one missing here is the one reported.
constexpr std::pair<const char*, QString DesignEntries::*> kEntryFields[] = {
    {"TopTubeHeight", &DesignEntries::TopTubeHeight},
    {"BottomBracketHeight", &DesignEntries::BottomBracketHeight},
    {"SeatTubeAngle", &DesignEntries::SeatTubeAngle},
    {"TopTubeLength", &DesignEntries::TopTubeLength},
    {"RearWheelClearance", &DesignEntries::RearWheelClearance},
    {"CrankLength", &DesignEntries::CrankLength}};

// A list position into the session, or the failure naming the field.
std::optional<LineFailure> ReadIndex(const QJsonObject& request, const char* name, int last,
                                     std::optional<int> fallback, int& position) {
    // `last` is itself a valid position, which is why callers pass a list's size less one. On
    // failure `position` keeps the value it had.
    const std::variant<int, QString> read = ReadPosition(request, name, last, fallback);
    if (const auto* message = std::get_if<QString>(&read)) {
        return LineFailure{kExitInput, *message};
    }
    position = std::get<int>(read);
    return std::nullopt;
}

// The numbers are all required and the texts optional. Values go into the session as they are
// read, so a failure can leave it partly filled; ReadFrame then returns the failure and drops that
// session.
std::optional<LineFailure> ReadHardware(const QJsonObject& request, Session& s) {
    const QJsonValue value = request.value(QStringLiteral("hardware"));
    if (!value.isObject()) {
        return LineFailure{kExitInput, QStringLiteral("missing object \"hardware\" with the hardware in mm")};
    }
    const QJsonObject hardware = value.toObject();
    for (const HardwareNumber& number : kHardwareNumbers) {
        // An absent name gives an undefined value, which is not a number either, so a missing
        // field and one of the wrong type, such as "22" in quotes, get the same message.
        const QJsonValue field = hardware.value(QLatin1String(number.name));
        if (!field.isDouble()) {
            return LineFailure{
                kExitInput,
                QStringLiteral("missing field \"hardware\".\"%1\" (a number in mm)").arg(QLatin1String(number.name))};
        }
        s.*number.member = field.toDouble();
    }
    for (const HardwareText& text : kHardwareTexts) {
        const QJsonValue field = hardware.value(QLatin1String(text.name));
        // Undefined means the name is absent, and toString then gives an empty text. A JSON null
        // is neither undefined nor a string, so it is refused.
        if (!field.isUndefined() && !field.isString()) {
            return LineFailure{kExitInput,
                               QStringLiteral("\"hardware\".\"%1\" must be a text").arg(QLatin1String(text.name))};
        }
        s.*text.member = field.toString();
    }
    return std::nullopt;
}

}  // namespace

std::variant<FrameRequest, LineFailure> ReadFrame(const QJsonObject& request) {
    FrameRequest frame;
    for (const auto& [name, member] : kEntryFields) {
        // A JSON number is accepted as well as a string: JsonText turns it into text, so the
        // entries are handled as typed in both cases.
        const std::optional<QString> text = JsonText(request, name);
        if (!text) {
            return LineFailure{kExitInput,
                               QStringLiteral("missing field \"%1\" (a text as typed)").arg(QLatin1String(name))};
        }
        frame.entries.*member = *text;
    }
    Session& s = frame.session;
    int units = 0;
    int slope = 0;
    int stability = 0;
    int maneuverability = 0;
    // The braced list is built in full, from left to right, before the loop starts. All five reads
    // therefore run even if the first fails, and the earliest failure is returned: with a bad
    // DesignUnitsIndex and no hardware, the message names DesignUnitsIndex.
    for (const auto& failure :
         {ReadIndex(request, "DesignUnitsIndex", 2, std::nullopt, units),
          ReadIndex(request, "DesignSlopeIndex", 50, std::nullopt, slope),
          ReadIndex(request, "StabilityIndex", static_cast<int>(kStabilityItems.size()) - 1, kDefaultStabilityPosition,
                    stability),
          ReadIndex(request, "ManeuverabilityIndex", static_cast<int>(kManeuverabilityItems.size()) - 1,
                    kDefaultManeuverabilityPosition, maneuverability),
          ReadHardware(request, s)}) {
        if (failure) {
            return *failure;
        }
    }
    s.DesignUnitsIndex = static_cast<std::int16_t>(units);
    s.DesignSlopeIndex = slope;
    SelectStability(s, stability);
    SelectManeuverability(s, maneuverability);
    return frame;
}

// Computes the values itself; a caller that already has them uses the other overload and saves the
// second computation.
std::optional<LineFailure> UndefinedFrame(const FrameRequest& frame) {
    return UndefinedFrame(frame, FrameValues(frame.session, frame.entries));
}

// Collects every value that is NaN or infinite rather than stopping at the first, so one message
// names them all. AppendNumber would write such values as null.
std::optional<LineFailure> UndefinedFrame(const FrameRequest& frame, const std::vector<FrameValue>& values) {
    QStringList undefined;
    for (const FrameValue& value : values) {
        if (!std::isfinite(value.value)) {
            undefined << QString::fromLatin1(value.name);
        }
    }
    if (undefined.isEmpty()) {
        return std::nullopt;
    }
    // The reasons are worked out only once something is undefined. Both texts go into a single arg
    // call, so a "%" sequence inside the names is not taken for a placeholder.
    return LineFailure{kExitNoFit,
                       QStringLiteral("cannot be computed: %1 (%2)")
                           .arg(undefined.join(QStringLiteral(", ")),
                                UndefinedFrameDataReasons(frame.session, frame.entries).join(QStringLiteral("; ")))};
}
