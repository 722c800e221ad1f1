// Designed bicycle figure: ground, seat tube, stays, wheels, sloped top tube, head tube, steering axis and fork.
#include "graphics/bike_figure.h"

#include "graphics/bike_points.h"
#include "graphics/canvas.h"

#include <cmath>

namespace {

constexpr float kGroundRightX = 10420;  // twips, as the rider figure's

struct Point {
    float x;
    float y;
};

}  // namespace

void DrawBike(Session& s, const DesignEntries& entries, Canvas& c) {
    SetBikeAnchors(s);
    const DesignNumbers d(entries);  // read once for every point below
    c.setDashed(false);
    c.line(static_cast<float>(s.BikeGroundLeftX), static_cast<float>(s.BikeGroundY), kGroundRightX,
           static_cast<float>(s.BikeGroundY), kBikeGroundColor);
    for (const NamedBikePoint& point : kBikePointFunctions) {
        if (!std::isfinite(point.function(s, d))) {
            return;  // a frame that cannot be computed has no figure
        }
    }
    const auto at = [&s, &d](auto x, auto y) {
        return Point{static_cast<float>(x(s, d)), static_cast<float>(y(s, d))};
    };
    const Point bottomBracket = at(BikeBottomBracketX, BikeBottomBracketY);
    const Point seatTubeTop = at(BikeSeatTubeTopX, BikeSeatTubeTopY);
    const Point rearAxle = at(BikeRearAxleX, BikeRearAxleY);
    const Point frontAxle = at(BikeFrontAxleX, BikeFrontAxleY);
    const Point headTubeTop = at(BikeHeadTubeTopX, BikeHeadTubeTopY);
    const Point headTubeBottom = at(BikeHeadTubeBottomX, BikeHeadTubeBottomY);
    const Point forkBend = at(BikeForkBendX, BikeForkBendY);
    const auto line = [&c](Point a, Point b) { c.line(a.x, a.y, b.x, b.y); };

    line(bottomBracket, seatTubeTop);  // seat tube
    line(bottomBracket, rearAxle);     // chain stay
    line(rearAxle, seatTubeTop);       // seat stay
    c.circle(rearAxle.x, rearAxle.y, static_cast<float>(s.BikeScale * s.RearWheelRadius));
    line(seatTubeTop, headTubeTop);       // top tube
    line(headTubeTop, headTubeBottom);    // head tube
    line(headTubeTop, forkBend);          // steering axis
    line(headTubeBottom, bottomBracket);  // down tube
    c.circle(frontAxle.x, frontAxle.y, static_cast<float>(s.BikeScale * s.FrontWheelRadius));
    line(forkBend, frontAxle);  // fork blade
}
