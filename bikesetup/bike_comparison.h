// The comparison of the rider's existing bicycle with the fit: which way and how far to move the saddle, where it
// sits on the seat post, and which stem puts the handlebar where the fit puts it. Each operation reads the
// session (the fit and BikeSetupUnitFactor) and the four entries anew at every call and keeps nothing.
//
// Lengths are millimetres, angles degrees at the interface. Offsets lie behind the bottom bracket centre (BB),
// reaches and front top tube lengths in front of it, heights and rises upward.
#pragma once

#include <QString>

struct Session;

// The four entries of the existing bicycle as typed: the three lengths in the bike setup's entry unit, the seat
// tube angle in degrees.
struct ExistingBike {
    double TopTubeHeight = 0;        // "Top Tube Height" (Text45)
    double BottomBracketHeight = 0;  // "Bottom Bracket Height" (Text46)
    double TopTubeLength = 0;        // "Top Tube Length" (Text48)
    double SeatTubeAngle = 0;        // "Seat Tube Angle" (Text47), degrees
};

double YourTopTubeHeight(const Session& s, const ExistingBike& bike);
double YourBottomBracketHeight(const Session& s, const ExistingBike& bike);
double YourTopTubeLength(const Session& s, const ExistingBike& bike);
double YourSeatTubeAngle(const Session& s, const ExistingBike& bike);

double YourHipOS(const Session& s, const ExistingBike& bike);
double YourSaddleHeight(const Session& s, const ExistingBike& bike);
double YourSaddleOffset(const Session& s, const ExistingBike& bike);
// "rearward", "forward" or "nowhere".
QString SeatMoveDirection(const Session& s, const ExistingBike& bike);
double YourSaddlePlacement(const Session& s, const ExistingBike& bike);
double RelativeSaddlePlacement(const Session& s, const ExistingBike& bike);

double YourSeatTubeOffset(const Session& s, const ExistingBike& bike);
double YourFrontTopTubeLength(const Session& s, const ExistingBike& bike);
double FrontReach(const Session& s);
double YourEffectiveStemLength(const Session& s, const ExistingBike& bike);
double YourStemRise(const Session& s, const ExistingBike& bike);
double YourNL(const Session& s, const ExistingBike& bike);
double YourStemLength(const Session& s, const ExistingBike& bike);
// The same two from FrontReach worked out beforehand: it stands on the fit's whole trunk and arm, so a caller that
// wants several of these values works it out once.
double YourEffectiveStemLengthFrom(const Session& s, const ExistingBike& bike, double frontReach);
double YourStemLengthFrom(const Session& s, const ExistingBike& bike, double frontReach);

// Every operation above that gives a number, by name, as velmora-cli reports them.
struct BikeSetupValue {
    const char* name;
    double value;
};
inline constexpr int kBikeSetupValueCount = 17;
struct BikeSetupValues {
    BikeSetupValue values[kBikeSetupValueCount];
};
BikeSetupValues AllBikeSetupValues(const Session& s, const ExistingBike& bike);
