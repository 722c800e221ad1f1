// The conversion procedures of the five measuring methods: instrument readings in the method's unit to the standard
// measurements in millimetres. Each evaluates its formula anew from the readings (a procedure that builds on others
// calls them again), in the operation order the fitter's records were always computed with.
#pragma once

#include <cstdint>

// Velmora caliper readings, millimetres.
struct CaliperReadings {
    double H = 0;  // height
    double C = 0;  // crotch height (caliper bar top)
    double N = 0;  // sternal notch height
    double P = 0;  // hand height
    double E = 0;  // elbow height
    double K = 0;  // top of knee height (caliper bar top)
    double F = 0;  // foot length
};

double VmcCROTCHHT(const CaliperReadings& r);
double VmcArmLength(const CaliperReadings& r);
double VmcKNEEHT(const CaliperReadings& r);
double VmcHIPHT(const CaliperReadings& r);
double VmcTHIGH(const CaliperReadings& r);
double VmcTrunkLength(const CaliperReadings& r);
double VmcForeArm(const CaliperReadings& r);
double VmcHeight(const CaliperReadings& r);
double VmcFootLength(const CaliperReadings& r);

// Lumbrod measuring stick readings, centimetres.
struct LumbrodReadings {
    double H = 0;  // height
    double C = 0;  // crotch height
    double T = 0;  // torso length
    double A = 0;  // arm length
    double R = 0;  // forearm length
    double K = 0;  // top of knee height
    double F = 0;  // foot length
};

double LumbrodCROTCHHT(const LumbrodReadings& r);
double LumbrodArmLength(const LumbrodReadings& r);
double LumbrodHIPHT(const LumbrodReadings& r);
double LumbrodTrunkLength(const LumbrodReadings& r);
double LumbrodKNEEHT(const LumbrodReadings& r);
double LumbrodTHIGH(const LumbrodReadings& r);
double LumbrodForeArm(const LumbrodReadings& r);
double LumbrodHeight(const LumbrodReadings& r);
double LumbrodFootLength(const LumbrodReadings& r);

// Orvex readings in the Orvex input unit; hand and elbow are read in caliper mode, arm and forearm (to the dowel)
// in manual mode.
struct OrvexReadings {
    double H = 0;  // height
    double N = 0;  // sternal notch height
    double P = 0;  // hand height
    double E = 0;  // elbow height
    double A = 0;  // arm length
    double R = 0;  // forearm length
    double Q = 0;  // seated height
    double T = 0;  // top of thigh when seated
    double K = 0;  // knee centre height
    double F = 0;  // foot length
};

struct OrvexInputs {
    OrvexReadings readings;
    double OrvexInputUnits = 1;         // mm per input unit: 1, 10 or 25.4
    std::int16_t OrvexCaliperMode = 0;  // 1 caliper mode, 0 manual (dowel) mode
    double FitSeatHeight = 0;           // measuring seat height, in the input unit
};

double OrvexHeight(const OrvexInputs& in);
double OrvexSternalNotchHeight(const OrvexInputs& in);
double OrvexSeatedHeight(const OrvexInputs& in);
double OrvexSternalNotchtoHead(const OrvexInputs& in);
double OrvexSternalNotchtoSeat(const OrvexInputs& in);
double OrvexCROTCHHT(const OrvexInputs& in);
double OrvexTopOfThigh(const OrvexInputs& in);
double OrvexHipToHead(const OrvexInputs& in);
double OrvexHIPHT(const OrvexInputs& in);
double OrvexKNEEHT(const OrvexInputs& in);
double OrvexTHIGH(const OrvexInputs& in);
double OrvexTrunkLength(const OrvexInputs& in);
double OrvexArmLength(const OrvexInputs& in);
double OrvexForeArm(const OrvexInputs& in);
double OrvexFootLength(const OrvexInputs& in);

// Tape-and-dowel and manual-method readings, in the method's input unit.
struct TapeReadings {
    double H = 0;  // height
    double C = 0;  // crotch height
    double N = 0;  // sternal notch height
    double A = 0;  // arm length
    double R = 0;  // forearm length
    double K = 0;  // top of knee height
    double F = 0;  // foot length
};

// u is DaTInputUnits, mm per tape-and-dowel input unit.
double DaTCROTCHHT(const TapeReadings& r, double DaTInputUnits);
double DaTArmLength(const TapeReadings& r, double DaTInputUnits);
double DaTKNEEHT(const TapeReadings& r, double DaTInputUnits);
double DaTHIPHT(const TapeReadings& r, double DaTInputUnits);
double DaTTHIGH(const TapeReadings& r, double DaTInputUnits);
double DaTTrunkLength(const TapeReadings& r, double DaTInputUnits);
double DaTForeArm(const TapeReadings& r, double DaTInputUnits);
double DaTHeight(const TapeReadings& r, double DaTInputUnits);
double DaTFootLength(const TapeReadings& r, double DaTInputUnits);

// u is MBMInputUnits, mm per manual-method input unit.
double MBMCROTCHHT(const TapeReadings& r, double MBMInputUnits);
double MBMArmLength(const TapeReadings& r, double MBMInputUnits);
double MBMKNEEHT(const TapeReadings& r, double MBMInputUnits);
double MBMHIPHT(const TapeReadings& r, double MBMInputUnits);
double MBMTHIGH(const TapeReadings& r, double MBMInputUnits);
double MBMTrunkLength(const TapeReadings& r, double MBMInputUnits);
double MBMForeArm(const TapeReadings& r, double MBMInputUnits);
double MBMHeight(const TapeReadings& r, double MBMInputUnits);
double MBMFootLength(const TapeReadings& r, double MBMInputUnits);
