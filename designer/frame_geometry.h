// The frame designer's geometry: every dimension of a diamond frame in side view, from the design entries, the
// chosen hardware and the handling choice (session variables). Each function evaluates anew at every call and
// keeps nothing; the entries come to it as numbers, read from their texts once by DesignNumbers.
//
// x runs forward towards the front wheel, y up from the ground line; lengths are millimetres, angles radians from
// the horizontal, except DesignSeatTubeAngle and DesignTopTubeSlope, degrees as entered. Frame dimensions are taken
// from the bottom bracket centre (BB). A value that cannot be computed (an entry that is no number, a seat tube
// angle of 0, hardware never chosen) comes out as NaN or infinity; FrameValues lets callers find such values.
#pragma once

#include <QString>

#include <vector>

struct Session;

// The design parameters screen's six entries as typed, and its unit and slope lists' positions.
struct DesignEntries {
    QString TopTubeHeight;        // Text1, design units
    QString BottomBracketHeight;  // Text2, design units
    QString SeatTubeAngle;        // Text3, degrees
    QString TopTubeLength;        // Text4, design units
    QString RearWheelClearance;   // Text6, design units
    QString CrankLength;          // Text7, always mm
};

// The six entries as numbers in the units they were typed in, NaN for an entry that holds none. Reading a text is
// dearer than most dimensions built on it, and a dimension reads its entries through a chain of others, so the
// texts are read once here; a caller that asks for many dimensions builds this once and passes it to each.
// Passing the entries themselves converts them on the spot, for a caller that asks for one value.
struct DesignNumbers {
    DesignNumbers(const DesignEntries& d);  // not explicit: the texts stand for their numbers
    double TopTubeHeight;
    double BottomBracketHeight;
    double SeatTubeAngle;
    double TopTubeLength;
    double RearWheelClearance;
    double CrankLength;
};

// ---- Design inputs ----

double DesignUnitFactor(const Session& s);  // mm per design unit: 1, 10 or 25.4
double DesignTopTubeHeight(const Session& s, const DesignNumbers& d);
double DesignBottomBracketHeight(const Session& s, const DesignNumbers& d);
double DesignSeatTubeAngle(const Session& s, const DesignNumbers& d);  // degrees
double DesignSeatTubeAngleR(const Session& s, const DesignNumbers& d);
double DesignTopTubeLength(const Session& s, const DesignNumbers& d);
double DesignRearWheelClearance(const Session& s, const DesignNumbers& d);
double DesignCrankLength(const Session& s, const DesignNumbers& d);
double DesignTopTubeSlope(const Session& s);  // whole degrees, positive with the front end higher

// ---- Front end ----

double Trail(const Session& s);
double ForkRake(const Session& s);
double ForkLength(const Session& s);

// ---- Seat tube and drops ----

double TopTubeAboveBottomBracket(const Session& s, const DesignNumbers& d);
double SeatTubeLength(const Session& s, const DesignNumbers& d);
double SeatTubeOffset(const Session& s, const DesignNumbers& d);
double FrontDrop(const Session& s, const DesignNumbers& d);
double RearDrop(const Session& s, const DesignNumbers& d);

// ---- Rear triangle ----

double RearCenter(const Session& s, const DesignNumbers& d);
double RearCenterHorizontal(const Session& s, const DesignNumbers& d);
double SeatStayProjectedLength(const Session& s, const DesignNumbers& d);
double SeatStayLength(const Session& s, const DesignNumbers& d);
double ChainStayLength(const Session& s, const DesignNumbers& d);
double ChainStayAngle(const Session& s, const DesignNumbers& d);
double BrakeBridgeHeight(const Session& s);

// ---- Front centre, head tube, down tube ----

double FrontCenterHorizontal(const Session& s, const DesignNumbers& d);
double FrontCenter(const Session& s, const DesignNumbers& d);
double WheelBase(const Session& s, const DesignNumbers& d);
double HeadTubeLength(const Session& s, const DesignNumbers& d);
double DownTubeLength(const Session& s, const DesignNumbers& d);
double BottomHeadMiter(const Session& s, const DesignNumbers& d);
double BottomBracketAngle(const Session& s, const DesignNumbers& d);

// ---- Sloped top tube ----

double TopTubeHeadMiter(const Session& s);
double SeatMiterAngle(const Session& s, const DesignNumbers& d);
double TopTubeFrontPart(const Session& s, const DesignNumbers& d);
double TopTubeRearPart(const Session& s, const DesignNumbers& d);
double HeadTubeSlopeRise(const Session& s, const DesignNumbers& d);
double SeatTubeSlopeDrop(const Session& s, const DesignNumbers& d);
double ActualHeadTubeLength(const Session& s, const DesignNumbers& d);
double ActualSeatTubeLength(const Session& s, const DesignNumbers& d);
double ActualSeatTubeOffset(const Session& s, const DesignNumbers& d);
double TopHeadLugHeight(const Session& s, const DesignNumbers& d);
double SeatLugHeight(const Session& s, const DesignNumbers& d);

// ---- Stack and reach ----

// The head tube top above (stack) and ahead of (reach) the bottom bracket centre, where the designed bicycle's
// figure puts it: up the seat tube to its top, then forward along the top tube at its slope.
double DesignStack(const Session& s, const DesignNumbers& d);
double DesignReach(const Session& s, const DesignNumbers& d);

// ---- Toe clip ----

inline constexpr double ToeClipAllowanceA = 30;   // mm
inline constexpr double ToeClipAllowanceB = 65;   // mm
inline constexpr double ToeClipChordHeight = 90;  // mm
double ToeClipChord(const Session& s);
double ToeClipClearance(const Session& s, const DesignNumbers& d);

// Every function above by name, as velmora-cli reports them and callers check for undefined values.
struct FrameValue {
    const char* name;
    double value;
};
std::vector<FrameValue> FrameValues(const Session& s, const DesignNumbers& d);
