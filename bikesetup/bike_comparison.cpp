// The bike comparison operations: the fit's saddle and handlebar carried over to the existing frame.
#include "bikesetup/bike_comparison.h"

#include "fit/fit_formulas.h"
#include "fit/preference_lists.h"
#include "session/angles.h"
#include "session/session.h"

namespace {

constexpr double kSaddleHeightFactor = 1.06;  // saddle height per mm of crotch height
constexpr double kHalfInchMm = 12.7;          // bar radius over the stem's rise, as in the fitted handlebar
constexpr double kRailsBehindPostMm = 25.4;   // the saddle rail centre one inch behind the seat post
constexpr double kSteererAngleDegrees = 73;   // the existing steerer is taken at this angle

// The fitted seat tube angle as the list holds it, in degrees: the item's tenths of a degree, without the noise
// of a round trip through radians (Degrees(Radians(75)) is 75.00000000000001), so equal angles compare equal.
double FittedSeatTubeDegrees(const Session& s) {
    const std::optional<int> tenths = ItemDataAt(kSeatTubeAngleList, s.SeatTubeAngleIndex);
    return tenths ? *tenths / 10.0 : Degrees(FitSeatTubeAngleR(s));
}

}  // namespace

double YourTopTubeHeight(const Session& s, const ExistingBike& bike) {
    return bike.TopTubeHeight * s.BikeSetupUnitFactor;
}

double YourBottomBracketHeight(const Session& s, const ExistingBike& bike) {
    return bike.BottomBracketHeight * s.BikeSetupUnitFactor;
}

double YourTopTubeLength(const Session& s, const ExistingBike& bike) {
    return bike.TopTubeLength * s.BikeSetupUnitFactor;
}

// The angle is typed in degrees whatever the unit list says.
double YourSeatTubeAngle(const Session&, const ExistingBike& bike) {
    return bike.SeatTubeAngle;
}

// The hip, hip height less the crank up the line of the existing seat tube, projected onto the horizontal.
double YourHipOS(const Session& s, const ExistingBike& bike) {
    return (s.HipHt - SelectedCrankLength(s)) * std::cos(Radians(YourSeatTubeAngle(s, bike)));
}

// The same saddle height as the fit: only the seat tube's angle differs between the bikes.
double YourSaddleHeight(const Session& s, const ExistingBike&) {
    return s.CrotchHt * kSaddleHeightFactor - SelectedCrankLength(s) + SelectedStackHeight(s);
}

double YourSaddleOffset(const Session& s, const ExistingBike& bike) {
    return std::cos(Radians(YourSeatTubeAngle(s, bike))) * YourSaddleHeight(s, bike);
}

// A steeper existing seat tube puts the saddle further forward, so it must move rearward, and the other way round.
QString SeatMoveDirection(const Session& s, const ExistingBike& bike) {
    const double fitted = FittedSeatTubeDegrees(s);
    const double yours = YourSeatTubeAngle(s, bike);
    if (fitted < yours) {
        return QStringLiteral("rearward");
    }
    if (fitted > yours) {
        return QStringLiteral("forward");
    }
    return QStringLiteral("nowhere");
}

// How far to move the saddle in the direction SeatMoveDirection names: a magnitude.
double YourSaddlePlacement(const Session& s, const ExistingBike& bike) {
    const double fitted = FittedSeatTubeDegrees(s);
    const double yours = YourSeatTubeAngle(s, bike);
    if (fitted < yours) {
        return FitSaddleOffset(s) - YourSaddleOffset(s, bike);
    }
    if (fitted > yours) {
        return YourSaddleOffset(s, bike) - FitSaddleOffset(s);
    }
    return 0;
}

// Where the rail centre sits behind the seat post centre line once the saddle has moved; negative: in front.
double RelativeSaddlePlacement(const Session& s, const ExistingBike& bike) {
    return FitSaddleOffset(s) - YourSaddleOffset(s, bike) + kRailsBehindPostMm;
}

// The horizontal run of the existing seat tube from the BB up to the top tube.
double YourSeatTubeOffset(const Session& s, const ExistingBike& bike) {
    return (YourTopTubeHeight(s, bike) - YourBottomBracketHeight(s, bike)) * Cot(Radians(YourSeatTubeAngle(s, bike)));
}

// The part of the existing top tube in front of the BB.
double YourFrontTopTubeLength(const Session& s, const ExistingBike& bike) {
    return YourTopTubeLength(s, bike) - YourSeatTubeOffset(s, bike);
}

// The fitted handlebar centre in front of the BB.
double FrontReach(const Session& s) {
    return FitFrontReach(s);
}

// What the stem must bridge horizontally from the steerer to the bar centre.
double YourEffectiveStemLengthFrom(const Session& s, const ExistingBike& bike, double frontReach) {
    return frontReach - YourFrontTopTubeLength(s, bike);
}

double YourEffectiveStemLength(const Session& s, const ExistingBike& bike) {
    return YourEffectiveStemLengthFrom(s, bike, FrontReach(s));
}

// The fitted bar centre above the BB, less the existing top tube's height above the BB, plus the bar's radius.
double YourStemRise(const Session& s, const ExistingBike& bike) {
    return HandlebarHeight(s) - FitBottomBracketHeight(s) -
           (YourTopTubeHeight(s, bike) - YourBottomBracketHeight(s, bike)) + kHalfInchMm;
}

// A stem raised up the steerer sits this much further back (the rise alone, unlike the fitted FitNL).
double YourNL(const Session& s, const ExistingBike& bike) {
    return YourStemRise(s, bike) * Cot(Radians(kSteererAngleDegrees));
}

double YourStemLengthFrom(const Session& s, const ExistingBike& bike, double frontReach) {
    return YourNL(s, bike) + YourEffectiveStemLengthFrom(s, bike, frontReach);
}

double YourStemLength(const Session& s, const ExistingBike& bike) {
    return YourStemLengthFrom(s, bike, FrontReach(s));
}

BikeSetupValues AllBikeSetupValues(const Session& s, const ExistingBike& bike) {
    const double frontReach = FrontReach(s);
    return {{
        {"YourTopTubeHeight", YourTopTubeHeight(s, bike)},
        {"YourBottomBracketHeight", YourBottomBracketHeight(s, bike)},
        {"YourTopTubeLength", YourTopTubeLength(s, bike)},
        {"YourSeatTubeAngle", YourSeatTubeAngle(s, bike)},
        {"YourHipOS", YourHipOS(s, bike)},
        {"YourSaddleHeight", YourSaddleHeight(s, bike)},
        {"YourSaddleOffset", YourSaddleOffset(s, bike)},
        {"YourSaddlePlacement", YourSaddlePlacement(s, bike)},
        {"RelativeSaddlePlacement", RelativeSaddlePlacement(s, bike)},
        {"YourSeatTubeOffset", YourSeatTubeOffset(s, bike)},
        {"YourFrontTopTubeLength", YourFrontTopTubeLength(s, bike)},
        {"FrontReach", frontReach},
        {"YourEffectiveStemLength", YourEffectiveStemLengthFrom(s, bike, frontReach)},
        {"YourStemRise", YourStemRise(s, bike)},
        {"YourNL", YourNL(s, bike)},
        {"YourStemLength", YourStemLengthFrom(s, bike, frontReach)},
        {"BikeSetupUnitFactor", s.BikeSetupUnitFactor},
    }};
}
