// The handling choice of the frame designer: the stability and maneuverability lists, the session variables a
// choice sets, and what "Calculate Front End Geometry" shows and "Return To Design Parameters" hands back.
#pragma once

#include <QString>

#include <array>

struct Session;

struct HandlingItem {
    const char* text;  // as the list shows it, tabs and blanks included
    int itemData;
};

// Stability: the caster angle's offset from 80 degrees in tenths of a degree (5 x the index shown).
extern const std::array<HandlingItem, 11> kStabilityItems;
inline constexpr int kDefaultStabilityPosition = 4;  // index 2, "Optimal"
// Maneuverability: the head tube angle in tenths of a degree, 78.0 down to 68.0.
extern const std::array<HandlingItem, 21> kManeuverabilityItems;
inline constexpr int kDefaultManeuverabilityPosition = 10;  // index 5.0, "Road Points Club"

// A choice in either list sets its session variables, as the fitter's selection does.
void SelectStability(Session& s, int position);        // StabilityOffset, CasterAngle, CasterAngleR
void SelectManeuverability(Session& s, int position);  // HeadTubeAngle, HeadTubeAngleR

// The five session variables the two lists set: what the design's frame is computed with. Kept when the handling
// window opens, so that leaving it without handing back leaves the design's handling as it was.
struct HandlingChoice {
    double StabilityOffset = 0;  // degrees
    double CasterAngle = 0;      // degrees
    double CasterAngleR = 0;
    double HeadTubeAngle = 0;  // degrees
    double HeadTubeAngleR = 0;
};
HandlingChoice CurrentHandling(const Session& s);
void RestoreHandling(Session& s, const HandlingChoice& choice);

// Design units per mm: 1, 0.1, or 1/25.4.
double OutputDesignUnits(const Session& s);

// "Calculate Front End Geometry": the head tube angle and the trail as plain number text, the rake in mm at three
// decimals (halves to even).
struct FrontEndTexts {
    QString headTubeAngle;
    QString trail;
    QString rake;
};
FrontEndTexts CalculateFrontEndGeometry(const Session& s);

// What the design parameters screen receives: the head tube angle, the rake in design units at three decimals,
// and the trail in mm; and the front wheel radius they were computed for, since another wheel needs another rake.
struct HandlingHandBack {
    QString headTubeAngle;
    QString forkRake;
    QString trail;
    double frontWheelRadius = 0;  // mm
};
HandlingHandBack HandBackToDesign(const Session& s);
