// The design parameters screen's two lists: the design units and the top tube slope.
#pragma once

#include "designer/frame_data.h"

#include <QString>

// 51 slopes from 25 degrees (position 0) down to -25; position 25 is a level top tube.
inline constexpr int kSlopeItemCount = 51;
inline constexpr int kLevelSlopePosition = 25;
inline constexpr int SlopeItemData(int position) {
    return kLevelSlopePosition - position;
}
// The item's text: the number itself, or with a word of "Front Higher Than Rear" / "Front Lower Than Rear".
QString SlopeItemText(int position);
