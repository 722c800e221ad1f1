// The length unit lists: "Millimeters", "Centimeters", "Inches" with item data 10, 100, 254.
// The factor, item data x 0.1, is the number of millimetres per unit.
#pragma once

#include <QString>

#include <array>

struct UnitRow {
    const char* text;          // the unit's name as the measurement lists and messages write it
    const char* reportText;    // the report, bike setup and frame designer lists' item: "Millimeters " has kept its
                               // trailing blank there
    const char* abbreviation;  // after a number on paper
    int itemData;
};

// The one unit list; every window's list and every unit text comes from it.
inline constexpr std::array<UnitRow, 3> kUnitRows{{{"Millimeters", "Millimeters ", "mm", 10},
                                                   {"Centimeters", "Centimeters", "cm", 100},
                                                   {"Inches", "Inches", "in", 254}}};

// The row at a list position; a position outside the list gives millimetres' row when below it, inches' above.
const UnitRow& UnitRowAt(int position);

// The row a unit factor stands for, chosen as the unit texts have always chosen: exactly 1 millimetres, exactly
// 10 centimetres, anything else inches.
const UnitRow& UnitRowByFactor(double factor);

// Millimetres per unit for a row's item data: 1, 10 or 25.4 (computed as 254 x 0.1 in double precision).
double UnitFactor(int itemData);

// Millimetres per unit for a list position 0, 1, 2.
double UnitFactorAt(int position);

// The format of a length shown in a unit: exactly 1 gives "0.0", exactly 10 "0.00", anything else "0.000".
QString UnitFormat(double factor);
