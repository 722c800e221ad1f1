// The fit formulas: a side-view model of the rider on the bicycle, each quantity a function of the session that
// evaluates its formula anew at every call. Only the three back angles (and BackFlexAngle) are stored results.
//
// Lengths are millimetres (the Lumbrod readings centimetres), angles radians unless the name or comment says
// degrees. Horizontal distances run from the bottom bracket (BB) centre, heights from the ground. The formulas do
// not guard their inputs: a rider whose legs cannot close the model's triangles gives NaN here. CheckFitModel and
// CalculateFit (fit/calculate_fit.h) find such riders first and say which measurements do not fit.
#pragma once

#include <array>

struct Session;

// ---- Selection values: the item data of the chosen list positions (NaN when a position names no item) ----

double SelectedCrankLength(const Session& s);      // mm
double CrankRpmFactor(const Session& s);           // percent of the crank length
double FitSeatTubeAngle(const Session& s);         // degrees
double FitSeatTubeAngleR(const Session& s);        // radians
double SelectedGroundClearance(const Session& s);  // mm
double SelectedStackHeight(const Session& s);      // mm
double SelectedStemLength(const Session& s);       // mm
double SelectedStemRise(const Session& s);         // mm
// Back flexibility in degrees; also stores BackFlexAngle = Radians(that value), as selecting the list does.
double BackFlexDegrees(Session& s);

// ---- Crank length range (mm) ----

double SuggestedCrankLengthMin(const Session& s);
double SuggestedCrankLengthMax(const Session& s);

// ---- Seat tube angle suggestion: crank horizontal and forward, foot on the pedal at BB height ----

double BBToKneeRun(const Session& s);              // mm forward from the BB to the knee
double BBToKnee(const Session& s);                 // mm
double FrontKneeAngle(const Session& s);           // knee angle of the triangle BB-knee-hip
double SeatTubeKneeAngle(const Session& s);        // angle at the BB between knee and hip
double BBKneeElevation(const Session& s);          // BB-to-knee line above the forward horizontal
double SuggestedSeatTubeAngleR(const Session& s);  // BB-to-hip line from the rear horizontal

// ---- Frame ----

double FitBottomBracketHeight(const Session& s);
double FitTopTubeHeight(const Session& s);
double FitSeatTubeLength(const Session& s);
double FitSeatTubeOffset(const Session& s);
double FitTopTubeLength(const Session& s);

// ---- Saddle ----

double FitSaddleHeight(const Session& s);
double FitSaddleOffset(const Session& s);
double FitVerticalSaddleHeight(const Session& s);
double FitSaddleSetback(const Session& s);
double FitSaddleToTopTube(const Session& s);

// ---- Stem and handlebar ----

double FitNL(const Session& s);
double FitEffectiveStemLength(const Session& s);
double HandlebarHeight(const Session& s);

// ---- Body position: leg at the top of the pedal stroke, three trunk segments, arm, hand ----

double FitHipOS(const Session& s);
double FitHipHeight(const Session& s);
double TopKneeFlexAngle(const Session& s);
double TopHipAngle(const Session& s);
double ThighDropAngle(const Session& s);
double HipOpenAngle(const Session& s);  // reads the stored BackFlexAngle
double LowerTrunkLength(const Session& s);
double TrunkSegmentLength(const Session& s);
double LowerBackRise(const Session& s);
double LowerBackRun(const Session& s);
double MidBackRise(const Session& s);
double MidBackRun(const Session& s);
double UpperBackRise(const Session& s);
double UpperBackRun(const Session& s);
double ShoulderAngle(const Session& s);  // degrees
double ArmAngle(const Session& s);
double ArmDrop(const Session& s);
double ArmRun(const Session& s);
double HandHeight(const Session& s);
double FitFrontReach(const Session& s);
double FitSaddleHandlebarDelta(const Session& s);

// ---- Lumbrod measuring-stick readings ----

double LumbrodSaddleHeight(const Session& s);     // cm
double LumbrodSaddleSetback(const Session& s);    // cm
double SaddleToHandlebarDrop(const Session& s);   // mm, saddle top to handlebar top
double LumbrodHandlebarReach(const Session& s);   // cm
double LumbrodHandlebarAngleR(const Session& s);  // radians
// The same two from the drop and FitFrontReach worked out beforehand: the front reach stands on the whole trunk and
// arm, so a caller that wants several of these works it out once.
double LumbrodHandlebarReachFrom(double drop, double frontReach);   // cm
double LumbrodHandlebarAngleRFrom(double drop, double frontReach);  // radians

// ---- Operations that change the back angles (CalculateFit runs them in order) ----

void SetLowerBackAngle(Session& s);
void SetMidBackAngle(Session& s);
void SetUpperBackAngle(Session& s);
void BendForwardStep(Session& s);
inline constexpr double kMidBackStepDegrees = 0.06;     // what one BendForwardStep lowers the middle segment by
inline constexpr double kUpperBackStepDegrees = 0.085;  // and the upper segment by

// ---- The arguments of the arc functions above, for the model checks: each must lie strictly inside (-1, 1) ----

double FrontKneeAngleCosine(const Session& s);
double SeatTubeKneeAngleSine(const Session& s);
double BBKneeElevationSine(const Session& s);
double TopKneeFlexAngleCosine(const Session& s);
double TopHipAngleSine(const Session& s);
double LumbrodHandlebarAngleSine(const Session& s);
double LumbrodHandlebarAngleSineFrom(double drop, double frontReach);

// ---- Every function above that returns a number, by name, as velmora-cli reports them ----

struct FitValue {
    const char* name;
    double value;
};
inline constexpr int kFitValueCount = 55;
// BackFlexDegrees is given without storing BackFlexAngle, so the session is left as it is.
std::array<FitValue, kFitValueCount> FitValues(const Session& s);
