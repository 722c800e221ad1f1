// The hardware selection's groups (one catalogue table each, the wheel table twice) and the confirmation that
// copies the picked rows into the hardware session variables.
#pragma once

#include <QString>
#include <QVariantMap>

#include <array>
#include <optional>

struct Session;

struct HardwareGroup {
    const char* objectName;  // the group's navigator
    const char* heading;
    const char* caption;  // on the navigator's bar
    const char* table;
    std::array<const char*, 3> shown;   // descriptive fields under the bar (null past the last)
    std::array<const char*, 4> hidden;  // numeric fields, bound but not shown (null past the last)
};

inline constexpr int kFrontWheelGroup = 4;
inline constexpr int kRearWheelGroup = 5;
inline constexpr std::array<HardwareGroup, 10> kHardwareGroups{{
    {"datLugs", "Lugs", "Head Lugs", "Head Lugs", {"Brand", "Model"}, {"Top Head Lug", "Bottom Head Lug"}},
    {"datForkCrown", "Fork Crown", "Fork Crown", "Fork Crown", {"Brand", "Model"}, {"Crown Height"}},
    {"datHeadset", "Headset", "Head Set", "Head Set", {"Brand", "Model"}, {"Lower Stack Height", "Upper Stack Height"}},
    {"datBrakes", "Brakes", "Brakes", "Brakes", {"Brand", "Model", "Type"}, {"Average Reach"}},
    {"datFrontWheel", "Front", "Front Wheel", "wheel data", {"Wheel Size"}, {"Rim Radius", "Wheel Radius"}},
    {"datRearWheel", "Rear", "Rear Wheel", "wheel data", {"Wheel Size"}, {"Rim Radius", "Wheel Radius"}},
    {"datFrontHub", "Front", "Front Hub", "Front Hub Width", {"Hub Width Label"}, {"Hub Width"}},
    {"datRearHub", "Rear", "Rear Hub", "Rear Hub Width", {"Hub Width Label"}, {"Hub Width"}},
    {"datBottomBracket",
     "Bottom Bracket",
     "Bottom Bracket",
     "BottomBracket",
     {"Brand", "Model", "CsSocketSpacing"},
     {}},
    {"datTubing",
     "Tubing",
     "Tubing",
     "Tubing",
     {"Brand", "Style"},
     {"HeadTubeDiameter", "TopTubeDiameter", "DownTubeDiameter", "SeatTubeDiameter"}},
}};

// The picked row of each group by field name; an empty map for a group whose table has no row.
using PickedHardware = std::array<QVariantMap, kHardwareGroups.size()>;

// "Design Parameters": copies every picked value into its session variable, texts as text and dimensions as
// numbers. When a table has no row or a picked dimension is empty or no number, nothing is copied and the
// message names the table and the field.
std::optional<QString> ConfirmHardware(Session& s, const PickedHardware& picked);

// True once a confirmation has given the frame any dimension (every hardware number is 0 before).
bool HardwareSelected(const Session& s);
