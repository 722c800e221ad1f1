// The rider figure on a canvas: drawing (also erasing, when the canvas colour is the background), the drop
// handlebar, and clearing both figures off the main window's picture.
#pragma once

#include <QString>

class Canvas;
struct Session;

inline const QString kRiderStatusLine =
    QStringLiteral("Pedal Positions in Static Mode are at Minimum and Maximum Stroke");

// Stores the rider drawing's anchors: ground line at Y 6080 from X 50 to 10420, bottom bracket at X 5275.
void SetRiderAnchors(Session& session);

// Draws the fitted rider at the session's RiderScale in the canvas's drawing colour. Sets FitComputed and the
// anchors, and writes the status line.
void DrawRider(Session& session, Canvas& canvas, QString& statusLine);

// The forward half of a drop bar seen from the side, around the handlebar centre.
void DrawHandlebar(const Session& session, Canvas& canvas);

struct DrawnBike;

// Erases the figures that are present (by drawing them in the background colour) and empties the status line:
// the designed bicycle while a design is computed, as `bike` was drawn (nothing when it never was), and the rider.
void ClearGraphics(Session& session, Canvas& canvas, QString& statusLine, const DrawnBike* bike);
