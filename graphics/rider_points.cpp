// Rider figure points from the fit: frame from the bottom bracket up, trunk from the hip, legs from the hip.
#include "graphics/rider_points.h"

#include "fit/fit_formulas.h"
#include "session/session.h"

#include <cmath>

namespace {
// The drop bar seen from the side, from its clamp centre: where the top section meets the bend, and a point
// close to the bend's lower end (mm forward, mm down).
constexpr double kBarBendForwardMm = 50.0812;
constexpr double kBarBendDownMm = 8.9891;
constexpr double kBarDropForwardMm = 89.7357;
constexpr double kBarDropDownMm = 76.5124;
constexpr double kTubeRadiusMm = 12.7;  // half an inch: the top tube centre lies this far below its top
}  // namespace

double RiderSeatTubeRise(const Session& s) {
    return FitTopTubeHeight(s) - kTubeRadiusMm - FitBottomBracketHeight(s);
}

double RiderBottomBracketX(const Session& s) {
    return s.RiderOriginX;
}
double RiderBottomBracketY(const Session& s) {
    return s.RiderGroundY - s.RiderScale * FitBottomBracketHeight(s);
}

double RiderSeatTubeTopX(const Session& s) {
    return RiderBottomBracketX(s) + s.RiderScale * FitSeatTubeOffset(s);
}
double RiderSeatTubeTopY(const Session& s) {
    return RiderBottomBracketY(s) - s.RiderScale * RiderSeatTubeRise(s);
}

double RiderTopTubeFrontX(const Session& s) {
    return RiderSeatTubeTopX(s) - s.RiderScale * FitTopTubeLength(s);
}
double RiderTopTubeFrontY(const Session& s) {
    return RiderSeatTubeTopY(s);
}

// The steerer top stands the stem's rise above the top tube, set back along the steering axis.
double RiderSteererTopX(const Session& s) {
    return RiderTopTubeFrontX(s) + s.RiderScale * FitNL(s);
}
double RiderSteererTopY(const Session& s) {
    return RiderTopTubeFrontY(s) - s.RiderScale * SelectedStemRise(s);
}

double RiderHandlebarX(const Session& s) {
    return RiderSteererTopX(s) - s.RiderScale * SelectedStemLength(s);
}
double RiderHandlebarY(const Session& s) {
    return RiderSteererTopY(s);
}

double RiderBarBendX(const Session& s) {
    return RiderHandlebarX(s) - s.RiderScale * kBarBendForwardMm;
}
double RiderBarBendY(const Session& s) {
    return RiderHandlebarY(s) + s.RiderScale * kBarBendDownMm;
}
double RiderBarDropX(const Session& s) {
    return RiderHandlebarX(s) - s.RiderScale * kBarDropForwardMm;
}
double RiderBarDropY(const Session& s) {
    return RiderHandlebarY(s) + s.RiderScale * kBarDropDownMm;
}

// The hip joint sits on the seat tube axis.
double RiderHipX(const Session& s) {
    return RiderBottomBracketX(s) + s.RiderScale * FitHipOS(s);
}
double RiderHipY(const Session& s) {
    return RiderBottomBracketY(s) - s.RiderScale * (FitHipHeight(s) - FitBottomBracketHeight(s));
}

double RiderLowerBackX(const Session& s) {
    return RiderHipX(s) - s.RiderScale * LowerBackRun(s);
}
double RiderLowerBackY(const Session& s) {
    return RiderHipY(s) - s.RiderScale * LowerBackRise(s);
}
double RiderUpperBackX(const Session& s) {
    return RiderLowerBackX(s) - s.RiderScale * MidBackRun(s);
}
double RiderUpperBackY(const Session& s) {
    return RiderLowerBackY(s) - s.RiderScale * MidBackRise(s);
}
double RiderShoulderX(const Session& s) {
    return RiderUpperBackX(s) - s.RiderScale * UpperBackRun(s);
}
double RiderShoulderY(const Session& s) {
    return RiderUpperBackY(s) - s.RiderScale * UpperBackRise(s);
}
double RiderHandX(const Session& s) {
    return RiderShoulderX(s) - s.RiderScale * ArmRun(s);
}
double RiderHandY(const Session& s) {
    return RiderShoulderY(s) + s.RiderScale * ArmDrop(s);
}

// The straight leg, the full hip height long down the seat tube axis, ends on the crank circle.
double RiderMaxStrokeFootX(const Session& s) {
    return RiderHipX(s) - s.RiderScale * std::cos(FitSeatTubeAngleR(s)) * s.HipHt;
}
double RiderMaxStrokeFootY(const Session& s) {
    return RiderHipY(s) + s.RiderScale * std::sin(FitSeatTubeAngleR(s)) * s.HipHt;
}

double RiderKneeX(const Session& s) {
    return RiderHipX(s) - s.RiderScale * std::cos(ThighDropAngle(s)) * s.Thigh;
}
double RiderKneeY(const Session& s) {
    return RiderHipY(s) + s.RiderScale * std::sin(ThighDropAngle(s)) * s.Thigh;
}

// The bent leg's shin leans back from the vertical by half the angle between the lines to knee and hip.
double RiderMinStrokeFootX(const Session& s) {
    return RiderKneeX(s) + s.RiderScale * std::sin(SeatTubeKneeAngle(s) / 2) * s.KneeHt;
}
double RiderMinStrokeFootY(const Session& s) {
    return RiderKneeY(s) + s.RiderScale * std::cos(SeatTubeKneeAngle(s) / 2) * s.KneeHt;
}

const NamedPoint kRiderPointFunctions[30] = {
    {"RiderBottomBracketX", RiderBottomBracketX},
    {"RiderBottomBracketY", RiderBottomBracketY},
    {"RiderSeatTubeTopX", RiderSeatTubeTopX},
    {"RiderSeatTubeTopY", RiderSeatTubeTopY},
    {"RiderTopTubeFrontX", RiderTopTubeFrontX},
    {"RiderTopTubeFrontY", RiderTopTubeFrontY},
    {"RiderSteererTopX", RiderSteererTopX},
    {"RiderSteererTopY", RiderSteererTopY},
    {"RiderHandlebarX", RiderHandlebarX},
    {"RiderHandlebarY", RiderHandlebarY},
    {"RiderBarBendX", RiderBarBendX},
    {"RiderBarBendY", RiderBarBendY},
    {"RiderBarDropX", RiderBarDropX},
    {"RiderBarDropY", RiderBarDropY},
    {"RiderHipX", RiderHipX},
    {"RiderHipY", RiderHipY},
    {"RiderLowerBackX", RiderLowerBackX},
    {"RiderLowerBackY", RiderLowerBackY},
    {"RiderUpperBackX", RiderUpperBackX},
    {"RiderUpperBackY", RiderUpperBackY},
    {"RiderShoulderX", RiderShoulderX},
    {"RiderShoulderY", RiderShoulderY},
    {"RiderHandX", RiderHandX},
    {"RiderHandY", RiderHandY},
    {"RiderMaxStrokeFootX", RiderMaxStrokeFootX},
    {"RiderMaxStrokeFootY", RiderMaxStrokeFootY},
    {"RiderKneeX", RiderKneeX},
    {"RiderKneeY", RiderKneeY},
    {"RiderMinStrokeFootX", RiderMinStrokeFootX},
    {"RiderMinStrokeFootY", RiderMinStrokeFootY},
};
