// The fitted frame handed to the frame designer.
#include "fit/design_hand_off.h"

#include "fit/fit_formulas.h"
#include "fit/fit_hand_off.h"
#include "session/current_date.h"
#include "session/numbers.h"

// Takes the rider's identity from the hand-off but computes the frame from the session at the
// moment of the call, so both must belong to the same rider.
NewDesign MakeDesignFromFit(const Session& s, const FitHandOff& rider) {
    NewDesign design;
    design.customerId = rider.customerId;
    design.firstName = rider.firstName;
    design.lastName = rider.lastName;
    design.date = CurrentDate();
    design.topTubeHeight = GeneralNumber(FitTopTubeHeight(s));
    design.bottomBracketHeight = GeneralNumber(FitBottomBracketHeight(s));
    design.seatTubeAngle = GeneralNumber(FitSeatTubeAngle(s));
    // Unlike the other frame values, this one depends on the back angles held in the session.
    design.topTubeLength = FormatNumber(FitTopTubeLength(s), QStringLiteral("0.0"));
    design.crankLength = GeneralNumber(SelectedCrankLength(s));
    return design;
}
