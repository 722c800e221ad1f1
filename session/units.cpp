// Unit list factors and their display formats.
#include "session/units.h"

double UnitFactor(int itemData) {
    return itemData * 0.1;
}

double UnitFactorAt(int position) {
    if (position < 0 || position >= static_cast<int>(kUnitRows.size())) {
        return UnitFactor(kUnitRows[0].itemData);
    }
    return UnitFactor(kUnitRows[position].itemData);
}

QString UnitFormat(double factor) {
    if (factor == 1) {
        return QStringLiteral("0.0");
    }
    if (factor == 10) {
        return QStringLiteral("0.00");
    }
    return QStringLiteral("0.000");
}
