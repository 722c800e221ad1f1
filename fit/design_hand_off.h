// A new frame design as the design parameters screen receives it: the rider it is for and, when it comes from a
// fit, the fitted frame; and the small interface through which the screen takes it.
#pragma once

#include <QString>
#include <QVariant>

struct FitHandOff;
struct Session;

struct NewDesign {
    QVariant customerId;  // the rider's Customers key
    QString firstName;
    QString lastName;
    QString date;  // the day the design is started
    // The fitted frame in mm and degrees as plain numbers; all empty for a design started from the rider's data.
    QString topTubeHeight;
    QString bottomBracketHeight;
    QString seatTubeAngle;
    QString topTubeLength;  // "0.0"
    QString crankLength;
};

// "Send Data to Designer": the fitted frame of the rider the fit was handed for.
NewDesign MakeDesignFromFit(const Session& session, const FitHandOff& rider);

// Implemented by the design parameters screen.
class DesignParametersInput {
public:
    // Adds a new design row filled from `design`; from a fit, the design unit list goes back to millimetres and
    // the hardware selection opens over the screen.
    virtual void startNewDesign(const NewDesign& design) = 0;
    // The main window's "Design": the screen as it was left (a new design row when the table has none), with the
    // hardware selection over it.
    virtual void openDesign() = 0;

protected:
    ~DesignParametersInput() = default;
};
