// The frame geometry functions: each recomputes its chain of dependencies from the entries and the session.
#include "designer/frame_geometry.h"

#include "designer/design_lists.h"
#include "session/angles.h"
#include "session/numbers.h"
#include "session/session.h"
#include "session/units.h"

#include <cmath>
#include <limits>

namespace {

// An entry as a number; an entry that is none makes every value built on it undefined.
double Entry(const QString& text) {
    return ParseNumber(text).value_or(std::numeric_limits<double>::quiet_NaN());
}

double Sq(double x) {
    return x * x;
}

// The rear axle's perpendicular distance from the seat tube axis: the wheel clears the tube by the clearance.
double RearAxleFromSeatTube(const Session& s, const DesignNumbers& d) {
    return DesignRearWheelClearance(s, d) + s.RearWheelRadius + s.SeatTubeDiameter / 2;
}

// The reference top tube's underside above the ground, where it meets the steering axis.
double TopTubeUndersideHeight(const Session& s, const DesignNumbers& d) {
    return DesignTopTubeHeight(s, d) - s.TopTubeDiameter / 2;
}

// The down tube's two legs: from the BB to the point of the steering axis the bottom head lug's length below the
// head tube's top lug, with half the top tube diameter.
struct DownTubeLegs {
    double h;
    double v;
};
DownTubeLegs DownTube(const Session& s, const DesignNumbers& d) {
    const double below = HeadTubeLength(s, d) - s.TopHeadLug - s.BottomHeadLug;
    const double H = s.HeadTubeAngleR;
    return {below * std::cos(H) + DesignTopTubeLength(s, d) - SeatTubeOffset(s, d),
            DesignTopTubeHeight(s, d) - below * std::sin(H) - DesignBottomBracketHeight(s, d) - s.TopTubeDiameter / 2};
}

double Slope(const Session& s) {
    return Radians(DesignTopTubeSlope(s));
}

}  // namespace

DesignNumbers::DesignNumbers(const DesignEntries& d)
    : TopTubeHeight(Entry(d.TopTubeHeight)),
      BottomBracketHeight(Entry(d.BottomBracketHeight)),
      SeatTubeAngle(Entry(d.SeatTubeAngle)),
      TopTubeLength(Entry(d.TopTubeLength)),
      RearWheelClearance(Entry(d.RearWheelClearance)),
      CrankLength(Entry(d.CrankLength)) {}

// ---- Design inputs ----

double DesignUnitFactor(const Session& s) {
    return UnitFactorAt(s.DesignUnitsIndex);
}

double DesignTopTubeHeight(const Session& s, const DesignNumbers& d) {
    return d.TopTubeHeight * DesignUnitFactor(s);
}

double DesignBottomBracketHeight(const Session& s, const DesignNumbers& d) {
    return d.BottomBracketHeight * DesignUnitFactor(s);
}

double DesignSeatTubeAngle(const Session&, const DesignNumbers& d) {
    return d.SeatTubeAngle;
}

double DesignSeatTubeAngleR(const Session& s, const DesignNumbers& d) {
    return Radians(DesignSeatTubeAngle(s, d));
}

double DesignTopTubeLength(const Session& s, const DesignNumbers& d) {
    return d.TopTubeLength * DesignUnitFactor(s);
}

double DesignRearWheelClearance(const Session& s, const DesignNumbers& d) {
    return d.RearWheelClearance * DesignUnitFactor(s);
}

// Cranks are always sold in millimetres.
double DesignCrankLength(const Session&, const DesignNumbers& d) {
    return d.CrankLength;
}

double DesignTopTubeSlope(const Session& s) {
    return kLevelSlopePosition - s.DesignSlopeIndex;
}

// ---- Front end ----

// The steering axis meets the ground this far ahead of the front axle's contact point.
double Trail(const Session& s) {
    return s.FrontWheelRadius * std::tan(Pi() / 2 - s.CasterAngleR);
}

// The front axle's perpendicular offset from the steering axis.
double ForkRake(const Session& s) {
    const double H = s.HeadTubeAngleR;
    return (s.FrontWheelRadius - std::tan(H) * Trail(s)) * std::sin(Pi() / 2 - H);
}

// From the front axle to the brake mounting.
double ForkLength(const Session& s) {
    return s.BrakeAverageReach + s.FrontRimRadius;
}

// ---- Seat tube and drops ----

double TopTubeAboveBottomBracket(const Session& s, const DesignNumbers& d) {
    return DesignTopTubeHeight(s, d) - DesignBottomBracketHeight(s, d) - s.TopTubeDiameter / 2;
}

// Along the seat tube axis from the BB up to the reference top tube's underside.
double SeatTubeLength(const Session& s, const DesignNumbers& d) {
    return TopTubeAboveBottomBracket(s, d) / std::sin(DesignSeatTubeAngleR(s, d));
}

double SeatTubeOffset(const Session& s, const DesignNumbers& d) {
    return SeatTubeLength(s, d) * std::cos(DesignSeatTubeAngleR(s, d));
}

// Positive when the axle stands above the BB.
double FrontDrop(const Session& s, const DesignNumbers& d) {
    return s.FrontWheelRadius - DesignBottomBracketHeight(s, d);
}

double RearDrop(const Session& s, const DesignNumbers& d) {
    return s.RearWheelRadius - DesignBottomBracketHeight(s, d);
}

// ---- Rear triangle ----

// The BB to the rear axle in side view, the axle placed its clearance distance behind the seat tube axis.
double RearCenter(const Session& s, const DesignNumbers& d) {
    const double S = DesignSeatTubeAngleR(s, d);
    const double x = RearAxleFromSeatTube(s, d) / std::sin(S) + RearDrop(s, d) / std::tan(S);
    return std::sqrt(Sq(RearDrop(s, d)) + Sq(x));
}

double RearCenterHorizontal(const Session& s, const DesignNumbers& d) {
    return std::sqrt(Sq(RearCenter(s, d)) - Sq(RearDrop(s, d)));
}

// From the rear axle to the seat tube's top (Ps) in side view.
double SeatStayProjectedLength(const Session& s, const DesignNumbers& d) {
    const double D = RearAxleFromSeatTube(s, d);
    return std::sqrt(Sq(SeatTubeLength(s, d) - std::sqrt(Sq(RearCenter(s, d)) - Sq(D))) + Sq(D));
}

// The stays reach out to the hub's ends.
double SeatStayLength(const Session& s, const DesignNumbers& d) {
    return std::sqrt(Sq(s.RearHubWidth / 2) + Sq(SeatStayProjectedLength(s, d)));
}

double ChainStayLength(const Session& s, const DesignNumbers& d) {
    return std::sqrt(Sq(RearCenter(s, d)) + Sq((s.RearHubWidth - s.ChainStaySocketSpacing) / 2));
}

// The stay's spread out of the frame's plane; 0 when the hub is as wide as the sockets' spacing.
double ChainStayAngle(const Session& s, const DesignNumbers& d) {
    return Pi() / 2 - ArcSin(RearCenter(s, d) / ChainStayLength(s, d));
}

double BrakeBridgeHeight(const Session& s) {
    return s.BrakeAverageReach + s.RearRimRadius;
}

// ---- Front centre, head tube, down tube ----

// Ph ahead of the BB, plus the steering axis's run down to the ground, less the trail.
double FrontCenterHorizontal(const Session& s, const DesignNumbers& d) {
    return DesignTopTubeLength(s, d) - SeatTubeOffset(s, d) +
           TopTubeUndersideHeight(s, d) / std::tan(s.HeadTubeAngleR) - s.FrontWheelRadius / std::tan(s.CasterAngleR);
}

double FrontCenter(const Session& s, const DesignNumbers& d) {
    return std::sqrt(Sq(FrontDrop(s, d)) + Sq(FrontCenterHorizontal(s, d)));
}

// The sum of the two horizontal centres, not of the straight distances.
double WheelBase(const Session& s, const DesignNumbers& d) {
    return FrontCenterHorizontal(s, d) + RearCenterHorizontal(s, d);
}

// Along the steering axis: ground to Ph, less ground to the foot of the front axle's perpendicular, less the fork
// and its crown and the lower headset stack, plus the top lug. The second term, ForkRake / tan(C - H), is written
// in its equal form Rf cos(C - H) / sin C, which stays defined when the caster and head tube angles are equal.
double HeadTubeLength(const Session& s, const DesignNumbers& d) {
    const double C = s.CasterAngleR;
    const double H = s.HeadTubeAngleR;
    const double axleFoot = s.FrontWheelRadius * std::cos(C - H) / std::sin(C);
    return TopTubeUndersideHeight(s, d) / std::sin(H) - axleFoot - ForkLength(s) - s.ForkCrownHeight -
           s.HeadSetLowerStack + s.TopHeadLug;
}

double DownTubeLength(const Session& s, const DesignNumbers& d) {
    const DownTubeLegs legs = DownTube(s, d);
    return std::sqrt(Sq(legs.h) + Sq(legs.v));
}

// Between the down tube and the head tube (the report's down tube angle).
double BottomHeadMiter(const Session& s, const DesignNumbers& d) {
    const DownTubeLegs legs = DownTube(s, d);
    return Pi() - (std::atan(legs.v / legs.h) + s.HeadTubeAngleR);
}

// Between the down tube and the seat tube.
double BottomBracketAngle(const Session& s, const DesignNumbers& d) {
    const DownTubeLegs legs = DownTube(s, d);
    return std::atan(legs.h / legs.v) + Pi() / 2 - DesignSeatTubeAngleR(s, d);
}

// ---- Sloped top tube: it pivots about the middle of the reference top tube ----

double TopTubeHeadMiter(const Session& s) {
    return s.HeadTubeAngleR + Slope(s);
}

double SeatMiterAngle(const Session& s, const DesignNumbers& d) {
    return DesignSeatTubeAngleR(s, d) + Slope(s);
}

double TopTubeFrontPart(const Session& s, const DesignNumbers& d) {
    const double half = DesignTopTubeLength(s, d) / 2;
    if (DesignTopTubeSlope(s) == 0) {
        return half;
    }
    const double H = s.HeadTubeAngleR;
    return half * std::sin(H) / std::sin(H + Slope(s));
}

double TopTubeRearPart(const Session& s, const DesignNumbers& d) {
    const double half = DesignTopTubeLength(s, d) / 2;
    if (DesignTopTubeSlope(s) == 0) {
        return half;
    }
    const double S = DesignSeatTubeAngleR(s, d);
    return half * std::sin(S) / std::sin(S + Slope(s));
}

// Up the steering axis from Ph to the sloped junction; negative when the junction is lower.
double HeadTubeSlopeRise(const Session& s, const DesignNumbers& d) {
    if (DesignTopTubeSlope(s) == 0) {
        return 0;
    }
    const double sigma = Slope(s);
    return DesignTopTubeLength(s, d) / 2 * std::sin(sigma) / std::sin(s.HeadTubeAngleR + sigma);
}

// Down the seat tube axis from Ps to the sloped junction; negative when the junction is higher.
double SeatTubeSlopeDrop(const Session& s, const DesignNumbers& d) {
    if (DesignTopTubeSlope(s) == 0) {
        return 0;
    }
    const double sigma = Slope(s);
    return DesignTopTubeLength(s, d) / 2 * std::sin(sigma) / std::sin(DesignSeatTubeAngleR(s, d) + sigma);
}

double ActualHeadTubeLength(const Session& s, const DesignNumbers& d) {
    return HeadTubeLength(s, d) + HeadTubeSlopeRise(s, d);
}

double ActualSeatTubeLength(const Session& s, const DesignNumbers& d) {
    return SeatTubeLength(s, d) - SeatTubeSlopeDrop(s, d);
}

double ActualSeatTubeOffset(const Session& s, const DesignNumbers& d) {
    return ActualSeatTubeLength(s, d) * std::cos(DesignSeatTubeAngleR(s, d));
}

double TopHeadLugHeight(const Session& s, const DesignNumbers& d) {
    return TopTubeAboveBottomBracket(s, d) + std::sin(s.HeadTubeAngleR) * HeadTubeSlopeRise(s, d);
}

double SeatLugHeight(const Session& s, const DesignNumbers& d) {
    return TopTubeAboveBottomBracket(s, d) - std::sin(DesignSeatTubeAngleR(s, d)) * SeatTubeSlopeDrop(s, d);
}

// ---- Toe clip: the foot's reach forward against the front wheel's arc at the toe's height ----

double ToeClipChord(const Session& s) {
    return std::sqrt(Sq(s.FrontWheelRadius) - Sq(ToeClipChordHeight));
}

double ToeClipClearance(const Session& s, const DesignNumbers& d) {
    return FrontCenter(s, d) - DesignCrankLength(s, d) - ToeClipAllowanceA - ToeClipAllowanceB - ToeClipChord(s);
}

double DesignStack(const Session& s, const DesignNumbers& d) {
    const double topTube = TopTubeFrontPart(s, d) + TopTubeRearPart(s, d);
    return ActualSeatTubeLength(s, d) * std::sin(DesignSeatTubeAngleR(s, d)) + topTube * std::sin(Slope(s));
}

double DesignReach(const Session& s, const DesignNumbers& d) {
    const double topTube = TopTubeFrontPart(s, d) + TopTubeRearPart(s, d);
    return topTube * std::cos(Slope(s)) - ActualSeatTubeOffset(s, d);
}

std::vector<FrameValue> FrameValues(const Session& s, const DesignNumbers& d) {
    return {
        {"DesignUnitFactor", DesignUnitFactor(s)},
        {"DesignTopTubeHeight", DesignTopTubeHeight(s, d)},
        {"DesignBottomBracketHeight", DesignBottomBracketHeight(s, d)},
        {"DesignSeatTubeAngle", DesignSeatTubeAngle(s, d)},
        {"DesignSeatTubeAngleR", DesignSeatTubeAngleR(s, d)},
        {"DesignTopTubeLength", DesignTopTubeLength(s, d)},
        {"DesignRearWheelClearance", DesignRearWheelClearance(s, d)},
        {"DesignCrankLength", DesignCrankLength(s, d)},
        {"DesignTopTubeSlope", DesignTopTubeSlope(s)},
        {"Trail", Trail(s)},
        {"ForkRake", ForkRake(s)},
        {"ForkLength", ForkLength(s)},
        {"TopTubeAboveBottomBracket", TopTubeAboveBottomBracket(s, d)},
        {"SeatTubeLength", SeatTubeLength(s, d)},
        {"SeatTubeOffset", SeatTubeOffset(s, d)},
        {"FrontDrop", FrontDrop(s, d)},
        {"RearDrop", RearDrop(s, d)},
        {"RearCenter", RearCenter(s, d)},
        {"RearCenterHorizontal", RearCenterHorizontal(s, d)},
        {"SeatStayProjectedLength", SeatStayProjectedLength(s, d)},
        {"SeatStayLength", SeatStayLength(s, d)},
        {"ChainStayLength", ChainStayLength(s, d)},
        {"ChainStayAngle", ChainStayAngle(s, d)},
        {"BrakeBridgeHeight", BrakeBridgeHeight(s)},
        {"FrontCenterHorizontal", FrontCenterHorizontal(s, d)},
        {"FrontCenter", FrontCenter(s, d)},
        {"WheelBase", WheelBase(s, d)},
        {"HeadTubeLength", HeadTubeLength(s, d)},
        {"DownTubeLength", DownTubeLength(s, d)},
        {"BottomHeadMiter", BottomHeadMiter(s, d)},
        {"BottomBracketAngle", BottomBracketAngle(s, d)},
        {"TopTubeHeadMiter", TopTubeHeadMiter(s)},
        {"SeatMiterAngle", SeatMiterAngle(s, d)},
        {"TopTubeFrontPart", TopTubeFrontPart(s, d)},
        {"TopTubeRearPart", TopTubeRearPart(s, d)},
        {"HeadTubeSlopeRise", HeadTubeSlopeRise(s, d)},
        {"SeatTubeSlopeDrop", SeatTubeSlopeDrop(s, d)},
        {"ActualHeadTubeLength", ActualHeadTubeLength(s, d)},
        {"ActualSeatTubeLength", ActualSeatTubeLength(s, d)},
        {"ActualSeatTubeOffset", ActualSeatTubeOffset(s, d)},
        {"Stack", DesignStack(s, d)},
        {"Reach", DesignReach(s, d)},
        {"TopHeadLugHeight", TopHeadLugHeight(s, d)},
        {"SeatLugHeight", SeatLugHeight(s, d)},
        {"ToeClipAllowanceA", ToeClipAllowanceA},
        {"ToeClipAllowanceB", ToeClipAllowanceB},
        {"ToeClipChordHeight", ToeClipChordHeight},
        {"ToeClipChord", ToeClipChord(s)},
        {"ToeClipClearance", ToeClipClearance(s, d)},
    };
}
