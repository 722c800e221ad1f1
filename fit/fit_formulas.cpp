// The fit formulas. Each function evaluates its formula from the session at every call; nothing is cached.
#include "fit/fit_formulas.h"
#include "fit/preference_lists.h"
#include "session/angles.h"
#include "session/session.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kTubeRadiusMm = 12.7;          // half an inch: top tube and handlebar radius
constexpr double kSteeringAxisDegrees = 73;     // the stem's rise sets the bar back along this axis
constexpr double kMidBackBendR = 0.104719755;   // 6 degrees, written as a truncated decimal
constexpr double kUpperBackBendR = 0.08726646;  // 5 degrees, written as a truncated decimal

constexpr double kNoItem = std::numeric_limits<double>::quiet_NaN();

// The item data at a stored position, NaN when it names no item. The formulas call these many times per fit, so
// they stay here where they can be inlined.
double ItemValue(const PreferenceList& list, std::int16_t position) {
    return position >= 0 && static_cast<std::size_t>(position) < list.items.size()
               ? static_cast<double>(list.items[static_cast<std::size_t>(position)].itemData)
               : kNoItem;
}

// The two positions held in floating point must also be whole numbers.
double ItemValue(const PreferenceList& list, double position) {
    return position >= 0 && position < static_cast<double>(list.items.size()) && position == std::floor(position)
               ? static_cast<double>(list.items[static_cast<std::size_t>(position)].itemData)
               : kNoItem;
}

// The back flexibility in degrees without storing BackFlexAngle (ShoulderAngle and the value list use it).
double BackFlexItemDegrees(const Session& s) {
    return ItemValue(kBackFlexList, s.BackFlexIndex);
}

// The hip joint lies on the seat tube line, one crank length less than the hip height from the BB.
double HipToBB(const Session& s) {
    return s.HipHt - SelectedCrankLength(s);
}

// The leg less one crank length: the BB-to-hip side of both leg triangles.
double LegLessCrank(const Session& s) {
    return s.KneeHt + s.Thigh - SelectedCrankLength(s);
}

}  // namespace

// ---- Selection values ----

double SelectedCrankLength(const Session& s) {
    return ItemValue(kCrankLengthList, s.CrankLengthIndex) / 10;
}

double CrankRpmFactor(const Session& s) {
    return ItemValue(kCrankRpmList, s.CrankRpmIndex);
}

double FitSeatTubeAngle(const Session& s) {
    return ItemValue(kSeatTubeAngleList, s.SeatTubeAngleIndex) * 0.1;
}

double FitSeatTubeAngleR(const Session& s) {
    return Radians(FitSeatTubeAngle(s));
}

double SelectedGroundClearance(const Session& s) {
    return ItemValue(kGroundClearanceList, s.GroundClearanceIndex);
}

double SelectedStackHeight(const Session& s) {
    return ItemValue(kStackHeightList, s.StackHeightIndex);
}

double SelectedStemLength(const Session& s) {
    return ItemValue(kStemLengthList, s.StemLengthIndex);
}

double SelectedStemRise(const Session& s) {
    return ItemValue(kStemRiseList, s.StemRiseIndex);
}

double BackFlexDegrees(Session& s) {
    const double degrees = BackFlexItemDegrees(s);
    s.BackFlexAngle = Radians(degrees);
    return degrees;
}

// ---- Crank length range: a fixed share of the thigh ----

double SuggestedCrankLengthMin(const Session& s) {
    return s.Thigh * 0.3937;
}

double SuggestedCrankLengthMax(const Session& s) {
    return s.Thigh * 0.41;
}

// ---- Seat tube angle suggestion ----

// The knee stands CrankRpmFactor percent of the crank length behind the forward pedal spindle.
double BBToKneeRun(const Session& s) {
    return SelectedCrankLength(s) - CrankRpmFactor(s) * 0.01 * SelectedCrankLength(s);
}

// The knee is KneeHt above the pedal, which stands at BB height.
double BBToKnee(const Session& s) {
    return std::sqrt(BBToKneeRun(s) * BBToKneeRun(s) + s.KneeHt * s.KneeHt);
}

// Law of cosines in the triangle BB-knee-hip, the side opposite the knee being the leg less one crank length.
double FrontKneeAngleCosine(const Session& s) {
    const double bbToKnee = BBToKnee(s);
    const double legLessCrank = LegLessCrank(s);
    return (bbToKnee * bbToKnee + s.Thigh * s.Thigh - legLessCrank * legLessCrank) / (2 * bbToKnee * s.Thigh);
}

double FrontKneeAngle(const Session& s) {
    return ArcCos(FrontKneeAngleCosine(s));
}

// Law of sines: the angle at the BB faces the thigh.
double SeatTubeKneeAngleSine(const Session& s) {
    return s.Thigh * std::sin(FrontKneeAngle(s)) / (s.Thigh + s.KneeHt - SelectedCrankLength(s));
}

double SeatTubeKneeAngle(const Session& s) {
    return ArcSin(SeatTubeKneeAngleSine(s));
}

double BBKneeElevationSine(const Session& s) {
    return s.KneeHt / BBToKnee(s);
}

double BBKneeElevation(const Session& s) {
    return ArcSin(BBKneeElevationSine(s));
}

// From the rear horizontal: half a turn less the knee line's elevation less the angle between knee and hip lines.
double SuggestedSeatTubeAngleR(const Session& s) {
    return Pi() - BBKneeElevation(s) - SeatTubeKneeAngle(s);
}

// ---- Frame ----

// The crank must clear the ground by the chosen clearance at the bottom of the stroke.
double FitBottomBracketHeight(const Session& s) {
    return SelectedGroundClearance(s) + SelectedCrankLength(s);
}

// 20 mm of standover clearance below the crotch.
double FitTopTubeHeight(const Session& s) {
    return s.CrotchHt - 20;
}

// Along the seat tube from the BB to the top tube's centre line.
double FitSeatTubeLength(const Session& s) {
    return (FitTopTubeHeight(s) - FitBottomBracketHeight(s) - kTubeRadiusMm) / std::sin(FitSeatTubeAngleR(s));
}

double FitSeatTubeOffset(const Session& s) {
    return FitSeatTubeLength(s) * std::cos(FitSeatTubeAngleR(s));
}

// The head tube's centre lies where the handlebar centre, under the hand, less the stem's reach falls.
double FitTopTubeLength(const Session& s) {
    return UpperBackRun(s) + MidBackRun(s) + LowerBackRun(s) + ArmRun(s) - FitEffectiveStemLength(s) - FitHipOS(s) +
           FitSeatTubeOffset(s);
}

// ---- Saddle ----

// 106 % of the crotch height from pedal to saddle top, less the crank, plus what the shoe and pedal add.
double FitSaddleHeight(const Session& s) {
    return s.CrotchHt * 1.06 - SelectedCrankLength(s) + SelectedStackHeight(s);
}

double FitSaddleOffset(const Session& s) {
    return FitSaddleHeight(s) * std::cos(FitSeatTubeAngleR(s));
}

double FitVerticalSaddleHeight(const Session& s) {
    return FitSaddleHeight(s) * std::sin(FitSeatTubeAngleR(s));
}

// The rear of the saddle lies 101.6 mm (four inches) behind its top's reference point.
double FitSaddleSetback(const Session& s) {
    return FitSaddleOffset(s) + 101.6;
}

double FitSaddleToTopTube(const Session& s) {
    return (FitSaddleHeight(s) - FitSeatTubeLength(s)) * std::sin(FitSeatTubeAngleR(s)) - kTubeRadiusMm;
}

// ---- Stem and handlebar ----

// The stem's rise up a 73 degree steering axis moves the bar back by this much.
double FitNL(const Session& s) {
    return (SelectedStemRise(s) + kTubeRadiusMm) * Cot(Radians(kSteeringAxisDegrees));
}

double FitEffectiveStemLength(const Session& s) {
    return SelectedStemLength(s) - FitNL(s);
}

double HandlebarHeight(const Session& s) {
    return FitTopTubeHeight(s) + SelectedStemRise(s) - kTubeRadiusMm;
}

// ---- Body position ----

double FitHipOS(const Session& s) {
    return HipToBB(s) * std::cos(FitSeatTubeAngleR(s));
}

double FitHipHeight(const Session& s) {
    return HipToBB(s) * std::sin(FitSeatTubeAngleR(s)) + FitBottomBracketHeight(s);
}

// At the top of the stroke the lower leg and the crank lie in one line, so knee to BB is KneeHt + crank length.
double TopKneeFlexAngleCosine(const Session& s) {
    const double kneeToBB = s.KneeHt + SelectedCrankLength(s);
    const double legLessCrank = s.Thigh + s.KneeHt - SelectedCrankLength(s);
    return (s.Thigh * s.Thigh + kneeToBB * kneeToBB - legLessCrank * legLessCrank) / (2 * kneeToBB * s.Thigh);
}

double TopKneeFlexAngle(const Session& s) {
    return Pi() - ArcCos(TopKneeFlexAngleCosine(s));
}

// Law of sines: the angle at the hip faces the knee-to-BB side.
double TopHipAngleSine(const Session& s) {
    return (s.KneeHt + SelectedCrankLength(s)) * std::sin(TopKneeFlexAngle(s)) /
           (s.Thigh + s.KneeHt - SelectedCrankLength(s));
}

double TopHipAngle(const Session& s) {
    return ArcSin(TopHipAngleSine(s));
}

double ThighDropAngle(const Session& s) {
    return FitSeatTubeAngleR(s) - TopHipAngle(s);
}

double HipOpenAngle(const Session& s) {
    return Pi() / 2 + s.BackFlexAngle;
}

// The trunk splits 20 / 40 / 40 % into lower, middle and upper segments.
double LowerTrunkLength(const Session& s) {
    return s.Trunk * 0.2;
}

double TrunkSegmentLength(const Session& s) {
    return s.Trunk * 0.4;
}

double LowerBackRise(const Session& s) {
    return LowerTrunkLength(s) * std::sin(s.LowerBackAngle);
}

double LowerBackRun(const Session& s) {
    return LowerTrunkLength(s) * std::cos(s.LowerBackAngle);
}

double MidBackRise(const Session& s) {
    return TrunkSegmentLength(s) * std::sin(s.MidBackAngle);
}

double MidBackRun(const Session& s) {
    return TrunkSegmentLength(s) * std::cos(s.MidBackAngle);
}

double UpperBackRise(const Session& s) {
    return TrunkSegmentLength(s) * std::sin(s.UpperBackAngle);
}

double UpperBackRun(const Session& s) {
    return TrunkSegmentLength(s) * std::cos(s.UpperBackAngle);
}

// A more flexible back reaches with a more open shoulder: 75 (very stiff) to 85 degrees (very flexible).
double ShoulderAngle(const Session& s) {
    return 78 - BackFlexItemDegrees(s);
}

double ArmAngle(const Session& s) {
    return Pi() - s.UpperBackAngle - Radians(ShoulderAngle(s));
}

double ArmDrop(const Session& s) {
    return s.Arm * std::sin(ArmAngle(s));
}

double ArmRun(const Session& s) {
    return s.Arm * std::cos(ArmAngle(s));
}

double HandHeight(const Session& s) {
    return FitHipHeight(s) + LowerBackRise(s) + MidBackRise(s) + UpperBackRise(s) - ArmDrop(s);
}

double FitFrontReach(const Session& s) {
    return FitTopTubeLength(s) - FitSeatTubeOffset(s) + FitEffectiveStemLength(s);
}

double FitSaddleHandlebarDelta(const Session& s) {
    return FitVerticalSaddleHeight(s) - (FitTopTubeHeight(s) - FitBottomBracketHeight(s) + SelectedStemRise(s));
}

// ---- Lumbrod readings ----

// The stick's yellow scale starts 19.8 cm below the BB-referenced saddle height.
double LumbrodSaddleHeight(const Session& s) {
    return FitSaddleHeight(s) * std::sin(FitSeatTubeAngleR(s)) / 10 + 19.8;
}

double LumbrodSaddleSetback(const Session& s) {
    return (FitSaddleOffset(s) + 101.6) / 10;
}

// Saddle top to handlebar top: 8 mm for the stick's bar clamp.
double SaddleToHandlebarDrop(const Session& s) {
    return FitSaddleToTopTube(s) - SelectedStemRise(s) - 8;
}

// Saddle top to handlebar: the drop and the front reach.
double LumbrodHandlebarReachFrom(double drop, double frontReach) {
    return std::sqrt(drop * drop + frontReach * frontReach) / 10;
}

double LumbrodHandlebarReach(const Session& s) {
    return LumbrodHandlebarReachFrom(SaddleToHandlebarDrop(s), FitFrontReach(s));
}

double LumbrodHandlebarAngleSineFrom(double drop, double frontReach) {
    return drop / (LumbrodHandlebarReachFrom(drop, frontReach) * 10);
}

double LumbrodHandlebarAngleSine(const Session& s) {
    return LumbrodHandlebarAngleSineFrom(SaddleToHandlebarDrop(s), FitFrontReach(s));
}

double LumbrodHandlebarAngleRFrom(double drop, double frontReach) {
    return -ArcSin(LumbrodHandlebarAngleSineFrom(drop, frontReach));
}

double LumbrodHandlebarAngleR(const Session& s) {
    return LumbrodHandlebarAngleRFrom(SaddleToHandlebarDrop(s), FitFrontReach(s));
}

// ---- Operations ----

// The lower back stands at the hip's opening angle up from the thigh, which itself drops below the horizontal.
void SetLowerBackAngle(Session& s) {
    s.LowerBackAngle = HipOpenAngle(s) - ThighDropAngle(s);
}

void SetMidBackAngle(Session& s) {
    s.MidBackAngle = s.LowerBackAngle - kMidBackBendR;
}

void SetUpperBackAngle(Session& s) {
    s.UpperBackAngle = s.MidBackAngle - kUpperBackBendR;
}

// The lower segment stays; the arm keeps its angle to the upper segment, so the hand comes down and forward.
void BendForwardStep(Session& s) {
    s.MidBackAngle = s.MidBackAngle - Radians(kMidBackStepDegrees);
    s.UpperBackAngle = s.UpperBackAngle - Radians(kUpperBackStepDegrees);
}

// ---- All values by name ----

std::array<FitValue, kFitValueCount> FitValues(const Session& s) {
    const double frontReach = FitFrontReach(s);
    const double drop = SaddleToHandlebarDrop(s);
    return {{
        {"SelectedCrankLength", SelectedCrankLength(s)},
        {"CrankRpmFactor", CrankRpmFactor(s)},
        {"FitSeatTubeAngle", FitSeatTubeAngle(s)},
        {"FitSeatTubeAngleR", FitSeatTubeAngleR(s)},
        {"SelectedGroundClearance", SelectedGroundClearance(s)},
        {"SelectedStackHeight", SelectedStackHeight(s)},
        {"SelectedStemLength", SelectedStemLength(s)},
        {"SelectedStemRise", SelectedStemRise(s)},
        {"BackFlexDegrees", BackFlexItemDegrees(s)},
        {"SuggestedCrankLengthMin", SuggestedCrankLengthMin(s)},
        {"SuggestedCrankLengthMax", SuggestedCrankLengthMax(s)},
        {"BBToKneeRun", BBToKneeRun(s)},
        {"BBToKnee", BBToKnee(s)},
        {"FrontKneeAngle", FrontKneeAngle(s)},
        {"SeatTubeKneeAngle", SeatTubeKneeAngle(s)},
        {"BBKneeElevation", BBKneeElevation(s)},
        {"SuggestedSeatTubeAngleR", SuggestedSeatTubeAngleR(s)},
        {"FitBottomBracketHeight", FitBottomBracketHeight(s)},
        {"FitTopTubeHeight", FitTopTubeHeight(s)},
        {"FitSeatTubeLength", FitSeatTubeLength(s)},
        {"FitSeatTubeOffset", FitSeatTubeOffset(s)},
        {"FitTopTubeLength", FitTopTubeLength(s)},
        {"FitSaddleHeight", FitSaddleHeight(s)},
        {"FitSaddleOffset", FitSaddleOffset(s)},
        {"FitVerticalSaddleHeight", FitVerticalSaddleHeight(s)},
        {"FitSaddleSetback", FitSaddleSetback(s)},
        {"FitSaddleToTopTube", FitSaddleToTopTube(s)},
        {"FitNL", FitNL(s)},
        {"FitEffectiveStemLength", FitEffectiveStemLength(s)},
        {"HandlebarHeight", HandlebarHeight(s)},
        {"FitHipOS", FitHipOS(s)},
        {"FitHipHeight", FitHipHeight(s)},
        {"TopKneeFlexAngle", TopKneeFlexAngle(s)},
        {"TopHipAngle", TopHipAngle(s)},
        {"ThighDropAngle", ThighDropAngle(s)},
        {"HipOpenAngle", HipOpenAngle(s)},
        {"LowerTrunkLength", LowerTrunkLength(s)},
        {"TrunkSegmentLength", TrunkSegmentLength(s)},
        {"LowerBackRise", LowerBackRise(s)},
        {"LowerBackRun", LowerBackRun(s)},
        {"MidBackRise", MidBackRise(s)},
        {"MidBackRun", MidBackRun(s)},
        {"UpperBackRise", UpperBackRise(s)},
        {"UpperBackRun", UpperBackRun(s)},
        {"ShoulderAngle", ShoulderAngle(s)},
        {"ArmAngle", ArmAngle(s)},
        {"ArmDrop", ArmDrop(s)},
        {"ArmRun", ArmRun(s)},
        {"HandHeight", HandHeight(s)},
        {"FitFrontReach", frontReach},
        {"FitSaddleHandlebarDelta", FitSaddleHandlebarDelta(s)},
        {"LumbrodSaddleHeight", LumbrodSaddleHeight(s)},
        {"LumbrodSaddleSetback", LumbrodSaddleSetback(s)},
        {"LumbrodHandlebarReach", LumbrodHandlebarReachFrom(drop, frontReach)},
        {"LumbrodHandlebarAngleR", LumbrodHandlebarAngleRFrom(drop, frontReach)},
    }};
}
