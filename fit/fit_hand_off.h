// What the measurement window hands the fit preferences window for one rider, and the small interface through
// which the fit window takes it.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

struct Session;

struct FitHandOff {
    QVariant riderId;        // the rider's ID in anatomicaldata: a fit window holding another rider starts afresh
    QString crankLengthMin;  // Text1: the suggested crank length range, mm, "00.0"
    QString crankLengthMax;  // Text6
    QString thighMm;         // Text3: the thigh in whole millimetres
    QString thighInches;     // Text5: the thigh in inches, "00.000"
    QString recordPosition;  // Text4: the rider's record position, for the way back
    // The rider measured: the contact row it belongs to and the names, for a frame design from the fit.
    QVariant customerId;
    QString firstName;
    QString lastName;
};

// The texts from the measurements in the session and its RiderRecordPosition.
FitHandOff MakeFitHandOff(const Session& session, const QVariant& riderId);

// Implemented by the fit preferences window.
class FitPreferencesInput {
public:
    // True when the window already holds this rider's choices (the fitter came back to the same rider).
    virtual bool holdsRider(const QVariant& riderId) const = 0;
    virtual void receive(const FitHandOff& handOff) = 0;
    // The last hand-off received: the rider whose fit the window holds.
    virtual FitHandOff heldRider() const = 0;
    // A fit of the held rider stored in the fit history, opened again: selects its eight lists, each with the
    // effects of the fitter's own choice, and suggests the seat tube angle for them, ready for "Calculate Fit",
    // which then keeps no second copy of this fit while nothing has changed. False (nothing chosen) when the
    // stored choices are missing or outside their lists.
    virtual bool openStoredFit(const QVariantMap& fit) = 0;

protected:
    ~FitPreferencesInput() = default;
};
