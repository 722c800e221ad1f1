// Where the designed bicycle's frame points stand on the drawing, in twips (Y down, facing left), from the frame
// geometry at the session's BikeScale (twips per mm) and its anchors; every point is evaluated anew at each call.
#pragma once

#include "designer/frame_geometry.h"

struct Session;

// The bicycle drawing's anchors: ground line at Y 6080 from X 50, bottom bracket at X 5275.
void SetBikeAnchors(Session& s);

double BikeBottomBracketX(const Session& s, const DesignNumbers& d);
double BikeBottomBracketY(const Session& s, const DesignNumbers& d);
double BikeSeatTubeTopX(const Session& s, const DesignNumbers& d);
double BikeSeatTubeTopY(const Session& s, const DesignNumbers& d);
double BikeRearAxleX(const Session& s, const DesignNumbers& d);
double BikeRearAxleY(const Session& s, const DesignNumbers& d);
double BikeFrontAxleX(const Session& s, const DesignNumbers& d);
double BikeFrontAxleY(const Session& s, const DesignNumbers& d);
double BikeHeadTubeTopX(const Session& s, const DesignNumbers& d);
double BikeHeadTubeTopY(const Session& s, const DesignNumbers& d);
double BikeHeadTubeBottomX(const Session& s, const DesignNumbers& d);
double BikeHeadTubeBottomY(const Session& s, const DesignNumbers& d);
double BikeForkBendX(const Session& s, const DesignNumbers& d);
double BikeForkBendY(const Session& s, const DesignNumbers& d);

// Every point by its function name, in the order above, for the command line and tests.
struct NamedBikePoint {
    const char* name;
    double (*function)(const Session&, const DesignNumbers&);
};
extern const NamedBikePoint kBikePointFunctions[14];
