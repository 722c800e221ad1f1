// The fit preference lists: every item's text and item data, the default position and the tool tip of each list.
// The fit window fills its drop-down lists from these tables and the fit formulas read the item data back from them.
#pragma once

#include "session/session.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

struct PreferenceItem {
    const char* text;  // what the list shows
    int itemData;      // what the formulas use (scaled as each list says)
};

struct PreferenceList {
    const char* objectName;             // the drop-down list on the fit window
    const char* sessionName;            // the Session member that holds the chosen position
    const char* name;                   // the choice in a sentence ("crank length")
    std::array<const char*, 2> labels;  // the window's texts for the list, in reading order; the second may be null
    std::span<const PreferenceItem> items;
    std::optional<int> defaultPosition;  // selected when the fit window is created; none: the fitter must choose
    const char* toolTip;
    // Reads the chosen position from the session.
    double (*position)(const Session&);
    // Stores a position in the session; selecting the back flexibility list also calls BackFlexDegrees.
    void (*setPosition)(Session&, int);
};

// Crank length in tenths of a millimetre (SelectedCrankLength = item data / 10).
inline constexpr std::array<PreferenceItem, 17> kCrankLengthItems{{
    {"140", 1400},
    {"142.5", 1425},
    {"145", 1450},
    {"147.5", 1475},
    {"150", 1500},
    {"152.5", 1525},
    {"155", 1550},
    {"157.5", 1575},
    {"160", 1600},
    {"162.5", 1625},
    {"165", 1650},
    {"167.5", 1675},
    {"170", 1700},
    {"172.5", 1725},
    {"175", 1750},
    {"177.5", 1775},
    {"180", 1800},
}};

// Cadence: how far the knee stands behind the forward pedal spindle, in percent of the crank length. The step from
// 40 to 50 rpm is 4 (28 to 24), every later one 2.
inline constexpr std::array<PreferenceItem, 12> kCrankRpmItems{{
    {"40", 28},
    {"50", 24},
    {"60", 22},
    {"70", 20},
    {"80", 18},
    {"90", 16},
    {"100", 14},
    {"110", 12},
    {"120", 10},
    {"130", 8},
    {"140", 6},
    {"150", 4},
}};

// Seat tube angle in tenths of a degree (FitSeatTubeAngle = item data x 0.1).
inline constexpr std::array<PreferenceItem, 13> kSeatTubeAngleItems{{
    {"70", 700},
    {"70.5", 705},
    {"71", 710},
    {"71.5", 715},
    {"72", 720},
    {"72.5", 725},
    {"73", 730},
    {"73.5", 735},
    {"74", 740},
    {"74.5", 745},
    {"75", 750},
    {"75.5", 755},
    {"76", 760},
}};

// Ground clearance in mm below the lowest pedal spindle; the crank length on top gives the bottom bracket height.
inline constexpr std::array<PreferenceItem, 7> kGroundClearanceItems{{
    {"Ultra High", 120},
    {"Very High", 115},
    {"High Criterium Race", 110},
    {"Moderate Road Race", 105},
    {"Moderate Fast Touring", 100},
    {"Low Heavy Touring", 95},
    {"Very Low", 90},
}};

// Back flexibility in degrees added to the right angle between thigh and lower back ("Less  Flexibility" has two
// blanks, as the list has always shown it).
inline constexpr std::array<PreferenceItem, 6> kBackFlexItems{{
    {"Very Flexible", -7},
    {"Moderately Flexible", -5},
    {"Average Flexible", -3},
    {"Less  Flexibility", -1},
    {"Slightly Flexible", 1},
    {"Very Stiff", 3},
}};

// Stem length in mm, horizontal, of a quill stem.
inline constexpr std::array<PreferenceItem, 15> kStemLengthItems{{
    {"60", 60},
    {"65", 65},
    {"70", 70},
    {"75", 75},
    {"80", 80},
    {"85", 85},
    {"90", 90},
    {"95", 95},
    {"100", 100},
    {"105", 105},
    {"110", 110},
    {"115", 115},
    {"120", 120},
    {"125", 125},
    {"130", 130},
}};

// Stem rise in mm from the top of the top tube to the top of the handlebar.
inline constexpr std::array<PreferenceItem, 40> kStemRiseItems{{
    {"5", 5},     {"10", 10},   {"15", 15},   {"20", 20},   {"25", 25},   {"30", 30},   {"35", 35},   {"40", 40},
    {"45", 45},   {"50", 50},   {"55", 55},   {"60", 60},   {"65", 65},   {"70", 70},   {"75", 75},   {"80", 80},
    {"85", 85},   {"90", 90},   {"95", 95},   {"100", 100}, {"105", 105}, {"110", 110}, {"115", 115}, {"120", 120},
    {"125", 125}, {"130", 130}, {"135", 135}, {"140", 140}, {"145", 145}, {"150", 150}, {"155", 155}, {"160", 160},
    {"165", 165}, {"170", 170}, {"175", 175}, {"180", 180}, {"185", 185}, {"190", 190}, {"195", 195}, {"200", 200},
}};

// Pedal, cleat and shoe stack height in mm above the pedal spindle.
inline constexpr std::array<PreferenceItem, 14> kStackHeightItems{{
    {"0", 0},
    {"5", 5},
    {"10", 10},
    {"15", 15},
    {"20", 20},
    {"25", 25},
    {"30", 30},
    {"35", 35},
    {"40", 40},
    {"45", 45},
    {"50", 50},
    {"55", 55},
    {"60", 60},
    {"65", 65},
}};

inline constexpr PreferenceList kCrankLengthList{
    "CrankLengthCB",
    "CrankLengthIndex",
    "crank length",
    {"Crank Length to be Used in mm.", nullptr},
    kCrankLengthItems,
    std::nullopt,
    "Select a crank length that is close to the middle of the range above if possible. A 2.5 mm deviation will not "
    "significantly impact your setup",
    [](const Session& s) { return static_cast<double>(s.CrankLengthIndex); },
    [](Session& s, int p) { s.CrankLengthIndex = static_cast<std::int16_t>(p); }};

inline constexpr PreferenceList kCrankRpmList{
    "Combo2",
    "CrankRpmIndex",
    "crank RPM",
    {"Desired Crank RPM", nullptr},
    kCrankRpmItems,
    5,
    "Select the crank RPM that you are most comfortable with or desire",
    [](const Session& s) { return static_cast<double>(s.CrankRpmIndex); },
    [](Session& s, int p) { s.CrankRpmIndex = static_cast<std::int16_t>(p); }};

inline constexpr PreferenceList kSeatTubeAngleList{
    "Combo3",
    "SeatTubeAngleIndex",
    "seat tube angle",
    {"Seat Tube Angle", "Select"},
    kSeatTubeAngleItems,
    std::nullopt,
    "Select the seat tube angle closest to that suggested above",
    [](const Session& s) { return static_cast<double>(s.SeatTubeAngleIndex); },
    [](Session& s, int p) { s.SeatTubeAngleIndex = static_cast<std::int16_t>(p); }};

inline constexpr PreferenceList kGroundClearanceList{
    "GroundClearanceCB",
    "GroundClearanceIndex",
    "ground clearance",
    {"Ground Clearance", nullptr},
    kGroundClearanceItems,
    std::nullopt,
    "Select the ground clearance appropriate for the type of riding that you do",
    [](const Session& s) { return static_cast<double>(s.GroundClearanceIndex); },
    [](Session& s, int p) { s.GroundClearanceIndex = static_cast<double>(p); }};

inline constexpr PreferenceList kBackFlexList{
    "BackFlexabilityCB",
    "BackFlexIndex",
    "back flexibility",
    {"Back Flexibility", nullptr},
    kBackFlexItems,
    2,
    "Select the Back Flexability that best describes your age and phisical condition",
    [](const Session& s) { return static_cast<double>(s.BackFlexIndex); },
    [](Session& s, int p) { s.BackFlexIndex = static_cast<double>(p); }};

inline constexpr PreferenceList kStemLengthList{
    "StemLength",
    "StemLengthIndex",
    "stem length",
    {"Handlebar Stem", "Length(mm)"},
    kStemLengthItems,
    6,
    "Select Actual Stem length for Quill style or \"7\" stems. Clamp style stems set to provide rise will be shorter "
    "than their actual length.",
    [](const Session& s) { return static_cast<double>(s.StemLengthIndex); },
    [](Session& s, int p) { s.StemLengthIndex = static_cast<std::int16_t>(p); }};

inline constexpr PreferenceList kStemRiseList{
    "StemRise",
    "StemRiseIndex",
    "stem rise",
    {"Rise(mm)", nullptr},
    kStemRiseItems,
    20,
    "Cinelli Quill type Stems have a Range of 90 mm to 125 mm above the Top Tube.",
    [](const Session& s) { return static_cast<double>(s.StemRiseIndex); },
    [](Session& s, int p) { s.StemRiseIndex = static_cast<std::int16_t>(p); }};

inline constexpr PreferenceList kStackHeightList{
    "Combo1",
    "StackHeightIndex",
    "pedal/shoe stack height",
    {"Pedal / Shoe Stack Height", "(mm)"},
    kStackHeightItems,
    7,
    "Height of foot above the center of the pedal spindle in milimeters.",
    [](const Session& s) { return static_cast<double>(s.StackHeightIndex); },
    [](Session& s, int p) { s.StackHeightIndex = static_cast<std::int16_t>(p); }};

// The eight lists in the order the fit window's checks walk them; stack height, which has no check, comes last.
inline constexpr std::array<const PreferenceList*, 8> kPreferenceLists{
    &kCrankLengthList, &kCrankRpmList,   &kSeatTubeAngleList, &kGroundClearanceList,
    &kBackFlexList,    &kStemLengthList, &kStemRiseList,      &kStackHeightList};

// True when `position` is a whole number naming one of the list's items.
bool IsListPosition(const PreferenceList& list, double position);

// The item data at `position`, or nothing when the position names no item.
std::optional<int> ItemDataAt(const PreferenceList& list, double position);
