// The hardware session variables by name: what a hardware selection copies into the session and what
// velmora-cli frame reads, numbers in mm and texts as the catalogue holds them.
#pragma once

#include "session/session.h"

#include <QString>

#include <array>

// Pairs names with pointers to Session members, so that code can walk the hardware variables in a
// loop instead of naming each one. An entry is applied to a session as s.*member, which is how
// HardwareSelected looks for a dimension other than 0. Numbers and texts have a table each,
// because their member pointers differ in type.
struct HardwareNumber {
    const char* name;
    double Session::*member;
};

struct HardwareText {
    const char* name;
    QString Session::*member;
};

// The count must match the entries: with fewer than 17 the last ones would have null member
// pointers, which a loop over the table would then dereference. A new dimension also needs its
// line in kCopies to be filled by a selection.
inline constexpr std::array<HardwareNumber, 17> kHardwareNumbers{{
    {"TopHeadLug", &Session::TopHeadLug},
    {"BottomHeadLug", &Session::BottomHeadLug},
    {"ForkCrownHeight", &Session::ForkCrownHeight},
    {"HeadSetLowerStack", &Session::HeadSetLowerStack},
    {"HeadSetUpperStack", &Session::HeadSetUpperStack},
    {"BrakeAverageReach", &Session::BrakeAverageReach},
    {"FrontRimRadius", &Session::FrontRimRadius},
    {"FrontWheelRadius", &Session::FrontWheelRadius},
    {"RearRimRadius", &Session::RearRimRadius},
    {"RearWheelRadius", &Session::RearWheelRadius},
    {"FrontHubWidth", &Session::FrontHubWidth},
    {"RearHubWidth", &Session::RearHubWidth},
    {"ChainStaySocketSpacing", &Session::ChainStaySocketSpacing},
    {"TopTubeDiameter", &Session::TopTubeDiameter},
    {"SeatTubeDiameter", &Session::SeatTubeDiameter},
    {"DownTubeDiameter", &Session::DownTubeDiameter},
    {"HeadTubeDiameter", &Session::HeadTubeDiameter},
}};

inline const std::array<HardwareText, 15> kHardwareTexts{{
    {"HeadLugBrand", &Session::HeadLugBrand},
    {"HeadLugModel", &Session::HeadLugModel},
    {"ForkCrownBrand", &Session::ForkCrownBrand},
    {"ForkCrownModel", &Session::ForkCrownModel},
    {"HeadSetBrand", &Session::HeadSetBrand},
    {"HeadSetModel", &Session::HeadSetModel},
    {"BrakeBrand", &Session::BrakeBrand},
    {"BrakeModel", &Session::BrakeModel},
    {"BrakeType", &Session::BrakeType},
    {"FrontWheelSize", &Session::FrontWheelSize},
    {"RearWheelSize", &Session::RearWheelSize},
    {"FrontHubWidthLabel", &Session::FrontHubWidthLabel},
    {"RearHubWidthLabel", &Session::RearHubWidthLabel},
    {"BottomBracketBrand", &Session::BottomBracketBrand},
    {"BottomBracketModel", &Session::BottomBracketModel},
}};
