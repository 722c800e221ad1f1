// Unit list factors and their display formats.
#include "session/units.h"

#include <algorithm>

double UnitFactor(int itemData) {
    return itemData * 0.1;
}

// Past the end of the list this falls back to millimetres, where UnitRowAt clamps to inches:
// position 3 gives factor 1 here.
double UnitFactorAt(int position) {
    if (position < 0 || position >= static_cast<int>(kUnitRows.size())) {
        return UnitFactor(kUnitRows[0].itemData);
    }
    return UnitFactor(kUnitRows[position].itemData);
}

const UnitRow& UnitRowAt(int position) {
    return kUnitRows[static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(kUnitRows.size()) - 1))];
}

const UnitRow& UnitRowByFactor(double factor) {
    // Exact comparison works because 10 x 0.1 and 100 x 0.1 come out as exactly 1 and 10 in double
    // precision.
    if (factor == 1) {
        return kUnitRows[0];
    }
    return factor == 10 ? kUnitRows[1] : kUnitRows[2];
}

QString UnitFormat(double factor) {
    if (factor == 1) {
        return QStringLiteral("0.0");
    }
    if (factor == 10) {
        return QStringLiteral("0.00");
    }
    // A factor still at 0 also ends here, as in UnitRowByFactor.
    return QStringLiteral("0.000");
}
