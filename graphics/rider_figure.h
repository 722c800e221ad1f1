// The rider figure on the main window's drawing surface: drawing, erasing and the status line.
#pragma once

#include <QString>

class Surface;
struct Session;

// Draws the fitted rider at the session's RiderScale in the surface's drawing colour; sets the status line.
void DrawRider(Session& session, Surface& surface, QString& statusLine);

// Draws the designed bicycle at the session's BikeScale.
void DrawBike(Session& session, Surface& surface);

// Erases every figure and empties the status line.
void ClearGraphics(Session& session, Surface& surface, QString& statusLine);
