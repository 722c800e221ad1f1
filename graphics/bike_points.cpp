// The designed bicycle's points.
#include "graphics/bike_points.h"

#include "session/angles.h"
#include "session/session.h"

#include <cmath>

namespace {

// Computes where each joint of the designed bicycle lies on the canvas, in twips. SetBikeAnchors
// must run first, because the points start from the ground height and origin it stores in the
// session. Each point then builds on another: the bottom bracket leads to the axles and the seat
// tube top, that to the head tube top, and that to the head tube bottom and the fork bend. A
// change to an early point therefore moves those after it.
constexpr double kGroundY = 6080;        // twips
constexpr double kGroundLeftX = 50;      // twips
constexpr double kOriginX = 5275;        // twips: the bottom bracket, as in the rider figure
constexpr double kForkBendShare = 0.85;  // of the head tube top's height above the front axle, less half the tube

// The sloped top tube's whole length, front and rear parts.
double TopTube(const Session& s, const DesignNumbers& d) {
    return TopTubeFrontPart(s, d) + TopTubeRearPart(s, d);
}

// The head tube between its lugs.
double HeadTubeBetweenLugs(const Session& s, const DesignNumbers& d) {
    return ActualHeadTubeLength(s, d) - s.TopHeadLug - s.BottomHeadLug;
}

// How far the fork bend lies below the head tube top, vertically.
double ForkBendDrop(const Session& s, const DesignNumbers& d) {
    // With a lug height of 560, a front drop of 60 and a tube diameter of 30, the drop is 0.85 *
    // (560 - 60 - 15) = 412.25.
    return kForkBendShare * (TopHeadLugHeight(s, d) - FrontDrop(s, d) - s.TopTubeDiameter / 2);
}

}  // namespace

void SetBikeAnchors(Session& s) {
    s.BikeGroundY = kGroundY;
    s.BikeGroundLeftX = kGroundLeftX;
    s.BikeOriginX = kOriginX;
}

double BikeBottomBracketX(const Session& s, const DesignNumbers&) {
    return s.BikeOriginX;
}
double BikeBottomBracketY(const Session& s, const DesignNumbers& d) {
    // Canvas y grows downward, so heights are subtracted: at scale 10 a height of 270 gives 6080 -
    // 2700 = 3380.
    return s.BikeGroundY - s.BikeScale * DesignBottomBracketHeight(s, d);
}
double BikeSeatTubeTopX(const Session& s, const DesignNumbers& d) {
    return BikeBottomBracketX(s, d) + s.BikeScale * ActualSeatTubeOffset(s, d);
}
double BikeSeatTubeTopY(const Session& s, const DesignNumbers& d) {
    return BikeBottomBracketY(s, d) -
           s.BikeScale * ActualSeatTubeLength(s, d) * std::sin(Radians(DesignSeatTubeAngle(s, d)));
}
double BikeRearAxleX(const Session& s, const DesignNumbers& d) {
    return BikeBottomBracketX(s, d) + s.BikeScale * RearCenterHorizontal(s, d);
}
double BikeRearAxleY(const Session& s, const DesignNumbers& d) {
    return BikeBottomBracketY(s, d) - s.BikeScale * RearDrop(s, d);
}
double BikeFrontAxleX(const Session& s, const DesignNumbers& d) {
    // The front lies to the left: distances forward are subtracted from x, while the rear axle's
    // is added.
    return BikeBottomBracketX(s, d) - s.BikeScale * FrontCenterHorizontal(s, d);
}
double BikeFrontAxleY(const Session& s, const DesignNumbers& d) {
    return BikeBottomBracketY(s, d) - s.BikeScale * FrontDrop(s, d);
}
double BikeHeadTubeTopX(const Session& s, const DesignNumbers& d) {
    return BikeSeatTubeTopX(s, d) - s.BikeScale * TopTube(s, d) * std::cos(Radians(DesignTopTubeSlope(s)));
}
double BikeHeadTubeTopY(const Session& s, const DesignNumbers& d) {
    // A positive slope puts the head tube end higher than the seat tube end.
    return BikeSeatTubeTopY(s, d) - s.BikeScale * TopTube(s, d) * std::sin(Radians(DesignTopTubeSlope(s)));
}
double BikeHeadTubeBottomX(const Session& s, const DesignNumbers& d) {
    return BikeHeadTubeTopX(s, d) - s.BikeScale * HeadTubeBetweenLugs(s, d) * std::cos(s.HeadTubeAngleR);
}
double BikeHeadTubeBottomY(const Session& s, const DesignNumbers& d) {
    return BikeHeadTubeTopY(s, d) + s.BikeScale * HeadTubeBetweenLugs(s, d) * std::sin(s.HeadTubeAngleR);
}
double BikeForkBendX(const Session& s, const DesignNumbers& d) {
    // The drop is vertical, not a length along the tube, so the sideways shift needs the tangent:
    // at a head angle of 72 degrees, a drop of 412.25 moves the bend about 134 forward, before
    // scaling.
    return BikeHeadTubeTopX(s, d) - s.BikeScale * ForkBendDrop(s, d) * std::tan(Pi() / 2 - s.HeadTubeAngleR);
}
double BikeForkBendY(const Session& s, const DesignNumbers& d) {
    return BikeHeadTubeTopY(s, d) + s.BikeScale * ForkBendDrop(s, d);
}

// DrawBike runs through this table and draws no frame if any value is not finite. A point left out
// here would be drawn unchecked.
const NamedBikePoint kBikePointFunctions[14] = {
    {"BikeBottomBracketX", BikeBottomBracketX},
    {"BikeBottomBracketY", BikeBottomBracketY},
    {"BikeSeatTubeTopX", BikeSeatTubeTopX},
    {"BikeSeatTubeTopY", BikeSeatTubeTopY},
    {"BikeRearAxleX", BikeRearAxleX},
    {"BikeRearAxleY", BikeRearAxleY},
    {"BikeFrontAxleX", BikeFrontAxleX},
    {"BikeFrontAxleY", BikeFrontAxleY},
    {"BikeHeadTubeTopX", BikeHeadTubeTopX},
    {"BikeHeadTubeTopY", BikeHeadTubeTopY},
    {"BikeHeadTubeBottomX", BikeHeadTubeBottomX},
    {"BikeHeadTubeBottomY", BikeHeadTubeBottomY},
    {"BikeForkBendX", BikeForkBendX},
    {"BikeForkBendY", BikeForkBendY},
};
