// Rider figure: ground, crank circle, frame and stem, trunk, arm, both legs and the handlebar.
#include "graphics/rider_figure.h"

#include "fit/fit_formulas.h"
#include "graphics/bike_figure.h"
#include "graphics/bike_points.h"
#include "graphics/canvas.h"
#include "graphics/rider_points.h"
#include "session/session.h"

#include <cmath>

namespace {

constexpr double kGroundY = 6080;        // twips
constexpr double kGroundLeftX = 50;      // twips
constexpr double kGroundRightX = 10420;  // twips
constexpr double kOriginX = 5275;        // twips: the bottom bracket
constexpr double kJointRadiusMm = 5;
constexpr double kHandRadiusMm = 12;

void Line(Canvas& c, double x1, double y1, double x2, double y2) {
    c.line(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2));
}

void Circle(Canvas& c, double x, double y, double radius) {
    c.circle(static_cast<float>(x), static_cast<float>(y), static_cast<float>(radius));
}

void Joint(Canvas& c, const Session& s, double x, double y) {
    Circle(c, x, y, s.RiderScale * kJointRadiusMm);
}

}  // namespace

void SetRiderAnchors(Session& s) {
    s.RiderGroundY = kGroundY;
    s.RiderGroundLeftX = kGroundLeftX;
    s.RiderGroundRightX = kGroundRightX;
    s.RiderOriginX = kOriginX;
}

void DrawRider(Session& s, Canvas& c, QString& statusLine) {
    s.FitComputed = 1;
    SetRiderAnchors(s);
    statusLine = kRiderStatusLine;
    const double scale = s.RiderScale;
    for (const NamedPoint& point : kRiderPointFunctions) {
        if (!std::isfinite(point.function(s))) {
            return;  // no fit the model can place: nothing to draw (the fit's checks keep such riders out)
        }
    }

    c.setDashed(false);
    Line(c, kGroundLeftX, kGroundY, kGroundRightX, kGroundY);

    const double bbX = RiderBottomBracketX(s);
    const double bbY = RiderBottomBracketY(s);
    c.setDashed(true);
    Circle(c, bbX, bbY, scale * SelectedCrankLength(s));
    Circle(c, bbX, bbY, scale * kJointRadiusMm);

    c.setDashed(false);
    const double seatTopX = RiderSeatTubeTopX(s);
    const double seatTopY = RiderSeatTubeTopY(s);
    const double topTubeFrontX = RiderTopTubeFrontX(s);
    const double topTubeFrontY = RiderTopTubeFrontY(s);
    const double steererX = RiderSteererTopX(s);
    const double steererY = RiderSteererTopY(s);
    Line(c, bbX, bbY, seatTopX, seatTopY);
    if (s.DesignComputed == 0) {
        // With a designed frame on the picture its sloped top tube stands in for the level one.
        Line(c, seatTopX, seatTopY, topTubeFrontX, topTubeFrontY);
    }
    Line(c, topTubeFrontX, topTubeFrontY, steererX, steererY);
    Line(c, steererX, steererY, RiderHandlebarX(s), RiderHandlebarY(s));

    const double hipX = RiderHipX(s);
    const double hipY = RiderHipY(s);
    const double lowerX = RiderLowerBackX(s);
    const double lowerY = RiderLowerBackY(s);
    const double upperX = RiderUpperBackX(s);
    const double upperY = RiderUpperBackY(s);
    const double shoulderX = RiderShoulderX(s);
    const double shoulderY = RiderShoulderY(s);
    const double handX = RiderHandX(s);
    const double handY = RiderHandY(s);
    Line(c, hipX, hipY, lowerX, lowerY);
    Joint(c, s, hipX, hipY);
    Line(c, lowerX, lowerY, upperX, upperY);
    Joint(c, s, lowerX, lowerY);
    Line(c, upperX, upperY, shoulderX, shoulderY);
    Joint(c, s, upperX, upperY);
    Line(c, shoulderX, shoulderY, handX, handY);
    Circle(c, handX, handY, scale * kHandRadiusMm);
    Joint(c, s, shoulderX, shoulderY);

    const double maxFootX = RiderMaxStrokeFootX(s);
    const double maxFootY = RiderMaxStrokeFootY(s);
    Line(c, hipX, hipY, maxFootX, maxFootY);
    Joint(c, s, maxFootX, maxFootY);

    const double kneeX = RiderKneeX(s);
    const double kneeY = RiderKneeY(s);
    const double minFootX = RiderMinStrokeFootX(s);
    const double minFootY = RiderMinStrokeFootY(s);
    Line(c, hipX, hipY, kneeX, kneeY);
    Line(c, kneeX, kneeY, minFootX, minFootY);
    Joint(c, s, minFootX, minFootY);
    Joint(c, s, kneeX, kneeY);

    DrawHandlebar(s, c);
}

void DrawHandlebar(const Session& s, Canvas& c) {
    const double scale = s.RiderScale;
    const double hx = RiderHandlebarX(s);
    const double hy = RiderHandlebarY(s);
    // Top section forward to where the bend begins.
    Line(c, hx, hy, hx - 50.0812 * scale, hy + 8.9891 * scale);
    // The 50.8 mm bend, from 100 to 250 degrees (single-precision radians), counter-clockwise on the screen.
    c.arc(static_cast<float>(hx - 41.2064 * scale), static_cast<float>(hy + 58.8493 * scale),
          static_cast<float>(50.8 * scale), 1.7453f, 4.3633f);
    // The drop, running back towards the rider.
    Line(c, hx - 58.5826 * scale, hy + 106.586 * scale, hx - 10.8458 * scale, hy + 123.9596 * scale);
    Joint(c, s, RiderBarBendX(s), RiderBarBendY(s));
    Joint(c, s, RiderBarDropX(s), RiderBarDropY(s));
}

void ClearGraphics(Session& s, Canvas& c, QString& statusLine, const DrawnBike* bike) {
    if (s.DesignComputed == 1) {
        c.setForeColor(c.backColor());
        // Erased with what it was drawn from, so no line of it stays when the design has changed since.
        Session drawn = bike != nullptr ? bike->session : s;
        DrawBike(drawn, bike != nullptr ? bike->entries : DesignEntries{}, c);
        SetBikeAnchors(s);
    }
    if (s.FitComputed == 1) {
        c.setForeColor(c.backColor());
        QString ignored;
        DrawRider(s, c, ignored);
    }
    statusLine.clear();
}
