// The size data report's values as text: the output unit, its number format and the sixteen fields in the order
// the report fills them, with their labels and tool tips. The report window shows what these functions give.
#pragma once

#include "session/numbers.h"
#include "session/units.h"

#include <QString>

#include <array>

struct Session;

inline constexpr const char* kSizeDataCaption = "Velmora Size Data";
inline constexpr const char* kOutputUnitsLabel = "Output Units";
inline constexpr const char* kLumbrodHeading = "Lumbrod Setup";  // bold, above fields 13 to 16

// How a field shows its value.
enum class ShownAs {
    Unit,      // mm divided by OutputUnitFactor, formatted with SizeDataFormat
    Plain,     // the general number-to-text conversion
    AsIs,      // the cadence list's item text
    Rounded1,  // rounded half to even to 1 decimal, then plain
    Rounded2,  // rounded half to even to 2 decimals, then plain
};

struct SizeDataRow {
    const char* field;    // objectName on the report: "Text1" .. "Text16"
    const char* label;    // a two-line label has its lines separated by '\n'
    const char* toolTip;  // null: none
    ShownAs shownAs;
};

inline constexpr int kSizeDataFieldCount = 16;
inline constexpr int kFirstLumbrodField = 12;  // Text13: fields 13 to 16 form the Lumbrod block

inline constexpr std::array<SizeDataRow, kSizeDataFieldCount> kSizeDataRows{{
    {"Text1", "Top Tube Height", "Vertical Distance from ground to top of top tube.", ShownAs::Unit},
    {"Text2", "Bottom Bracket Height", "Vertical distance from ground to center of bottom bracket.", ShownAs::Unit},
    {"Text3", "Seat Tube Length", "Distance from center of bottom bracket to the center of the top tube intersection.",
     ShownAs::Unit},
    {"Text4", "Seat Tube Angle", nullptr, ShownAs::Plain},
    {"Text5", "Seat Tube Offset",
     "Horizontal distance from the center of the bottom bracket to the center of the seat tube at the top tube "
     "intersection.",
     ShownAs::Unit},
    {"Text6", "Top Tube Length",
     "Horizontal distance from the center of the head tube to the center of the seat tube along the center of the "
     "top tube.",
     ShownAs::Unit},
    {"Text7", "Stem Length in mm's",
     "Horizontal length of the stem for a \"7\" style stem. Clamp style stems installed to provide a rise will be "
     "less than their actual length.",
     ShownAs::Plain},
    {"Text8", "Stem Rise", "Vertical distance from the top of the top tube to the top of the handle bars.",
     ShownAs::Unit},
    {"Text9", "Crank Length in mm's", nullptr, ShownAs::Plain},
    {"Text10", "Crank RPM's", nullptr, ShownAs::AsIs},
    {"Text11", "Btm. Bracket to Saddle",
     "Distance from center of bottom bracket to the top of the saddle parallel to the seat tube", ShownAs::Unit},
    {"Text12", "Saddle To Top Tube", "Vertical distance from the top tube to the top of the saddle.", ShownAs::Unit},
    {"Text13", "Setback", "Setback Scale reading to the rear of the saddle.", ShownAs::Rounded2},
    {"Text14", "Saddle\nHeight",
     "Height corresponds to the yellow \"Position\" scale with Crank Length set to \"190\" and Insole Height set to "
     "\"0\"",
     ShownAs::Rounded2},
    {"Text15", "Handlebar\nReach", "Set after setting the saddle height using the Yellow Lumbrod Position scale.",
     ShownAs::Rounded2},
    {"Text16", "Angle", "Set after setting the saddle height using the Yellow Lumbrod Position scale.  ",
     ShownAs::Rounded1},
}};

// Millimetres per output unit: the item data at OutputUnitsIndex x 0.1 (1, 10 or 25.4). A position outside the
// list counts as millimetres.
double OutputUnitFactor(const Session& session);
double OutputUnitFactorAt(int unitsIndex);

// "0.0" for a factor of exactly 1, "0.00" for exactly 10, "0.000" otherwise.
QString SizeDataFormat(const Session& session);

// The sixteen field values, Text1 first, in mm for the Unit fields, as the fitter reads them otherwise, and the
// cadence item's text. They are those of the fit formulas with the session's current back angles; take them after
// a successful CalculateFit. Every output unit's texts come from one set of values.
struct SizeDataValues {
    std::array<double, kSizeDataFieldCount> values{};  // Text10 (the cadence) holds no number
    QString cadence;
};
SizeDataValues SizeDataValuesOf(const Session& session);

// The sixteen field texts, Text1 first, with the locale's symbols, for the output unit at `unitsIndex`.
std::array<QString, kSizeDataFieldCount> SizeDataTexts(const SizeDataValues& values, int unitsIndex,
                                                       const NumberSymbols& symbols);
// Rewrites only the fields shown in the output unit, for the unit at `unitsIndex`: the others read the same in
// every unit, so texts for several units need them once.
void SetSizeDataUnitTexts(std::array<QString, kSizeDataFieldCount>& texts, const SizeDataValues& values, int unitsIndex,
                          const NumberSymbols& symbols);
// The same in the user's locale, from the session.
std::array<QString, kSizeDataFieldCount> SizeDataTexts(const Session& session, int unitsIndex);
// The same at the session's OutputUnitsIndex.
std::array<QString, kSizeDataFieldCount> SizeDataTexts(const Session& session);
