// Conversion formulas. The instrument offsets are where each instrument's reference point sits relative to the
// landmark; the knee and hip factors turn a surface reading into a joint height.
#include "measurement/conversions.h"

namespace {

constexpr double kHalfInchMm = 12.7;     // caliper bar and dowel offsets: half an inch
constexpr double kKneeFactor = 0.91;     // knee joint height per top-of-knee height
constexpr double kHipFactor = 1.11;      // hip joint height per crotch height
constexpr double kCmToMm = 10;           // Lumbrod readings are centimetres
constexpr double kLumbrodTorsoCm = 6.1;  // Lumbrod torso slide offset, cm
constexpr double kLumbrodKneeCm = 2.54;  // Lumbrod knee slide offset, cm (one inch)
constexpr double kLumbrodForearmCm = 1.07;
constexpr double kLumbrodFootCm = 0.5;
constexpr double kSeatedHipShare = 0.5;  // the seated hip joint lies half-way between seat and top of thigh

}  // namespace

// Velmora caliper, millimetres.

double VmcCROTCHHT(const CaliperReadings& r) {
    return r.C + kHalfInchMm;
}
double VmcArmLength(const CaliperReadings& r) {
    return r.N - r.P;
}
double VmcKNEEHT(const CaliperReadings& r) {
    return (r.K - kHalfInchMm) * kKneeFactor;
}
double VmcHIPHT(const CaliperReadings& r) {
    return VmcCROTCHHT(r) * kHipFactor;
}
double VmcTHIGH(const CaliperReadings& r) {
    return VmcHIPHT(r) - VmcKNEEHT(r);
}
double VmcTrunkLength(const CaliperReadings& r) {
    return r.N - VmcKNEEHT(r) - VmcTHIGH(r);
}
double VmcForeArm(const CaliperReadings& r) {
    return r.N - r.E;
}
double VmcHeight(const CaliperReadings& r) {
    return r.H;
}
double VmcFootLength(const CaliperReadings& r) {
    return r.F;
}

// Lumbrod stick, centimetres in, millimetres out.

double LumbrodCROTCHHT(const LumbrodReadings& r) {
    return r.C * kCmToMm;
}
double LumbrodArmLength(const LumbrodReadings& r) {
    return r.A * kCmToMm;
}
double LumbrodHIPHT(const LumbrodReadings& r) {
    return LumbrodCROTCHHT(r) * kHipFactor;
}
double LumbrodTrunkLength(const LumbrodReadings& r) {
    // The torso reading runs down to the crotch; the trunk ends at the hip joint above it.
    return (r.T - kLumbrodTorsoCm) * kCmToMm - (LumbrodHIPHT(r) - LumbrodCROTCHHT(r));
}
double LumbrodKNEEHT(const LumbrodReadings& r) {
    return (r.K - kLumbrodKneeCm) * kKneeFactor * kCmToMm;
}
double LumbrodTHIGH(const LumbrodReadings& r) {
    return LumbrodHIPHT(r) - LumbrodKNEEHT(r);
}
double LumbrodForeArm(const LumbrodReadings& r) {
    return (r.R + kLumbrodForearmCm) * kCmToMm;
}
double LumbrodHeight(const LumbrodReadings& r) {
    return r.H * kCmToMm;
}
double LumbrodFootLength(const LumbrodReadings& r) {
    return (r.F - kLumbrodFootCm) * kCmToMm;
}

// Orvex, in the Orvex input unit u. The rider sits on a measuring seat of height S; the crotch height is the
// sternal notch height less the sternal notch's height above the seat.

double OrvexHeight(const OrvexInputs& in) {
    return in.readings.H * in.OrvexInputUnits;
}
double OrvexSternalNotchHeight(const OrvexInputs& in) {
    return in.readings.N * in.OrvexInputUnits;
}
double OrvexSeatedHeight(const OrvexInputs& in) {
    // The caliper's bar offset is taken off before the unit factor.
    if (in.OrvexCaliperMode == 1) {
        return in.OrvexInputUnits * (in.readings.Q - kHalfInchMm);
    }
    return in.OrvexInputUnits * in.readings.Q;
}
double OrvexSternalNotchtoHead(const OrvexInputs& in) {
    return OrvexHeight(in) - OrvexSternalNotchHeight(in);
}
double OrvexSternalNotchtoSeat(const OrvexInputs& in) {
    return OrvexSeatedHeight(in) - OrvexSternalNotchtoHead(in) - in.FitSeatHeight * in.OrvexInputUnits;
}
double OrvexCROTCHHT(const OrvexInputs& in) {
    return OrvexSternalNotchHeight(in) - OrvexSternalNotchtoSeat(in);
}
double OrvexTopOfThigh(const OrvexInputs& in) {
    // Here the caliper's bar offset is taken off after the unit factor.
    if (in.OrvexCaliperMode == 1) {
        return in.readings.T * in.OrvexInputUnits - kHalfInchMm;
    }
    return in.readings.T * in.OrvexInputUnits;
}
double OrvexHipToHead(const OrvexInputs& in) {
    const double seat = in.FitSeatHeight * in.OrvexInputUnits;
    return OrvexSeatedHeight(in) - ((OrvexTopOfThigh(in) - seat) * kSeatedHipShare + seat);
}
double OrvexHIPHT(const OrvexInputs& in) {
    return OrvexHeight(in) - OrvexHipToHead(in);
}
double OrvexKNEEHT(const OrvexInputs& in) {
    return in.readings.K * in.OrvexInputUnits;
}
double OrvexTHIGH(const OrvexInputs& in) {
    return OrvexHIPHT(in) - OrvexKNEEHT(in);
}
double OrvexTrunkLength(const OrvexInputs& in) {
    return OrvexSternalNotchHeight(in) - OrvexKNEEHT(in) - OrvexTHIGH(in);
}
double OrvexArmLength(const OrvexInputs& in) {
    if (in.OrvexCaliperMode == 1) {
        return OrvexSternalNotchHeight(in) - in.readings.P * in.OrvexInputUnits;
    }
    return in.readings.A * in.OrvexInputUnits + kHalfInchMm;  // to the dowel's far edge
}
double OrvexForeArm(const OrvexInputs& in) {
    if (in.OrvexCaliperMode == 1) {
        return OrvexSternalNotchHeight(in) - in.readings.E * in.OrvexInputUnits;
    }
    return in.readings.R * in.OrvexInputUnits + kHalfInchMm;
}
double OrvexFootLength(const OrvexInputs& in) {
    return in.readings.F * in.OrvexInputUnits;
}

// Tape and dowel: no instrument offsets.

double DaTCROTCHHT(const TapeReadings& r, double DaTInputUnits) {
    return r.C * DaTInputUnits;
}
double DaTArmLength(const TapeReadings& r, double DaTInputUnits) {
    return r.A * DaTInputUnits;
}
double DaTKNEEHT(const TapeReadings& r, double DaTInputUnits) {
    return r.K * kKneeFactor * DaTInputUnits;
}
double DaTHIPHT(const TapeReadings& r, double DaTInputUnits) {
    return DaTCROTCHHT(r, DaTInputUnits) * kHipFactor;
}
double DaTTHIGH(const TapeReadings& r, double DaTInputUnits) {
    return DaTHIPHT(r, DaTInputUnits) - DaTKNEEHT(r, DaTInputUnits);
}
double DaTTrunkLength(const TapeReadings& r, double DaTInputUnits) {
    return r.N * DaTInputUnits - DaTKNEEHT(r, DaTInputUnits) - DaTTHIGH(r, DaTInputUnits);
}
double DaTForeArm(const TapeReadings& r, double DaTInputUnits) {
    return r.R * DaTInputUnits;
}
double DaTHeight(const TapeReadings& r, double DaTInputUnits) {
    return r.H * DaTInputUnits;
}
double DaTFootLength(const TapeReadings& r, double DaTInputUnits) {
    return r.F * DaTInputUnits;
}

// Manual method: the arm is read to the near edge of a dowel held in the fist, the forearm to its far edge.

double MBMCROTCHHT(const TapeReadings& r, double MBMInputUnits) {
    return r.C * MBMInputUnits;
}
double MBMArmLength(const TapeReadings& r, double MBMInputUnits) {
    return r.A * MBMInputUnits + kHalfInchMm;
}
double MBMKNEEHT(const TapeReadings& r, double MBMInputUnits) {
    return r.K * kKneeFactor * MBMInputUnits;
}
double MBMHIPHT(const TapeReadings& r, double MBMInputUnits) {
    return MBMCROTCHHT(r, MBMInputUnits) * kHipFactor;
}
double MBMTHIGH(const TapeReadings& r, double MBMInputUnits) {
    return MBMHIPHT(r, MBMInputUnits) - MBMKNEEHT(r, MBMInputUnits);
}
double MBMTrunkLength(const TapeReadings& r, double MBMInputUnits) {
    return r.N * MBMInputUnits - MBMKNEEHT(r, MBMInputUnits) - MBMTHIGH(r, MBMInputUnits);
}
double MBMForeArm(const TapeReadings& r, double MBMInputUnits) {
    return r.R * MBMInputUnits - kHalfInchMm;
}
double MBMHeight(const TapeReadings& r, double MBMInputUnits) {
    return r.H * MBMInputUnits;
}
double MBMFootLength(const TapeReadings& r, double MBMInputUnits) {
    return r.F * MBMInputUnits;
}
