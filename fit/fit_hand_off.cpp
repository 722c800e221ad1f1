// The measurement hand-off's texts: the suggested crank range and the thigh the fit window shows.
#include "fit/fit_hand_off.h"

#include "fit/fit_formulas.h"
#include "session/numbers.h"
#include "session/session.h"

FitHandOff MakeFitHandOff(const Session& s, const QVariant& riderId) {
    FitHandOff handOff;
    handOff.riderId = riderId;
    handOff.crankLengthMin = FormatNumber(SuggestedCrankLengthMin(s), QStringLiteral("00.0"));
    handOff.crankLengthMax = FormatNumber(SuggestedCrankLengthMax(s), QStringLiteral("00.0"));
    handOff.thighMm = GeneralNumber(RoundHalfEven(s.Thigh, 0));
    handOff.thighInches = FormatNumber(s.Thigh / 25.4, QStringLiteral("00.000"));  // 25.4 mm to the inch
    handOff.recordPosition = s.RiderRecordPosition ? QString::number(*s.RiderRecordPosition) : QString();
    return handOff;
}
