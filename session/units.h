// The length unit lists: "Millimeters", "Centimeters", "Inches" with item data 10, 100, 254.
// The factor, item data x 0.1, is the number of millimetres per unit.
#pragma once

#include <QString>

#include <array>

struct UnitRow {
    const char* text;
    int itemData;
};

// Some lists write "Millimeters " with a trailing blank; each window says which.
inline constexpr std::array<UnitRow, 3> kUnitRows{{{"Millimeters", 10}, {"Centimeters", 100}, {"Inches", 254}}};

// Millimetres per unit for a row's item data: 1, 10 or 25.4 (computed as 254 x 0.1 in double precision).
double UnitFactor(int itemData);

// Millimetres per unit for a list position 0, 1, 2.
double UnitFactorAt(int position);

// The format of a length shown in a unit: exactly 1 gives "0.0", exactly 10 "0.00", anything else "0.000".
QString UnitFormat(double factor);
