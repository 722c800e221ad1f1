// The slope list's item texts.
#include "designer/design_lists.h"

// Turns a position in the slope list into its text by way of SlopeItemData, which is 25 less the
// position: position 20 is slope 5 and reads "5   Front", while position 24 is slope 1 and, having
// no word, reads just "1".
QString SlopeItemText(int position) {
    switch (SlopeItemData(position)) {
        case 5:
            return QStringLiteral("5   Front");
        case 4:
            return QStringLiteral("4   Higher");
        case 3:
            return QStringLiteral("3   Than");
        case 2:
            return QStringLiteral("2   Rear");
        case 0:
            return QStringLiteral("0   Horizontal");
        case -2:
            return QStringLiteral("-2  Front");
        case -3:
            return QStringLiteral("-3  Lower");
        case -4:
            return QStringLiteral("-4  Than");
        case -5:
            return QStringLiteral("-5  Rear");
        default:
            return QString::number(SlopeItemData(position));
    }
}
