// Where every joint and tube end of the rider figure stands on the drawing, in twips (Y down, facing left).
// A point f mm in front of and h mm above a reference point (X, Y) stands at (X - s f, Y - s h), s being the
// session's RiderScale in twips per millimetre; every point is evaluated anew from the fit at each call.
#pragma once

struct Session;

double RiderSeatTubeRise(const Session& s);  // mm: the top tube centre line above the bottom bracket

double RiderBottomBracketX(const Session& s);
double RiderBottomBracketY(const Session& s);
double RiderSeatTubeTopX(const Session& s);
double RiderSeatTubeTopY(const Session& s);
double RiderTopTubeFrontX(const Session& s);
double RiderTopTubeFrontY(const Session& s);
double RiderSteererTopX(const Session& s);
double RiderSteererTopY(const Session& s);
double RiderHandlebarX(const Session& s);
double RiderHandlebarY(const Session& s);
double RiderBarBendX(const Session& s);
double RiderBarBendY(const Session& s);
double RiderBarDropX(const Session& s);
double RiderBarDropY(const Session& s);
double RiderHipX(const Session& s);
double RiderHipY(const Session& s);
double RiderLowerBackX(const Session& s);
double RiderLowerBackY(const Session& s);
double RiderUpperBackX(const Session& s);
double RiderUpperBackY(const Session& s);
double RiderShoulderX(const Session& s);
double RiderShoulderY(const Session& s);
double RiderHandX(const Session& s);
double RiderHandY(const Session& s);
double RiderMaxStrokeFootX(const Session& s);
double RiderMaxStrokeFootY(const Session& s);
double RiderKneeX(const Session& s);
double RiderKneeY(const Session& s);
double RiderMinStrokeFootX(const Session& s);
double RiderMinStrokeFootY(const Session& s);

// Every point by its function name, in the order above, for the command line and tests.
struct NamedPoint {
    const char* name;
    double (*function)(const Session&);
};
extern const NamedPoint kRiderPointFunctions[30];
