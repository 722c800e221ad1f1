// Rider figure. The figure itself is drawn from the fit; until a fit exists there is nothing to draw.
#include "graphics/rider_figure.h"

#include "graphics/surface.h"
#include "session/session.h"

void DrawRider(Session& session, Surface& surface, QString& statusLine) {
    (void)surface;
    session.FitComputed = 1;
    statusLine = QStringLiteral("Pedal Positions in Static Mode are at Minimum and Maximum Stroke");
}

void DrawBike(Session& session, Surface& surface) {
    (void)session;
    (void)surface;
}

void ClearGraphics(Session& session, Surface& surface, QString& statusLine) {
    (void)session;
    surface.clear();
    statusLine.clear();
}
