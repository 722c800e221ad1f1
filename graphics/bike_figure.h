// The designed bicycle on a canvas: drawing it (also erasing, when the canvas colour is the background; its green
// ground line stays), and the bicycle as it was drawn, so that it can be erased exactly.
#pragma once

#include "designer/frame_geometry.h"
#include "session/session.h"

#include <QColor>

class Canvas;

inline const QColor kBikeGroundColor{0, 192, 0};

// Draws the designed frame and wheels at the session's BikeScale in the canvas's drawing colour; stores the
// anchors first. The ground line is always green.
void DrawBike(Session& s, const DesignEntries& d, Canvas& c);

// What a designed bicycle was drawn from: the session (scale, hardware, handling) and the design's entries.
struct DrawnBike {
    Session session;
    DesignEntries entries;
};
