// The size data report's field texts.
#include "fit/size_data.h"
#include "fit/fit_formulas.h"
#include "fit/preference_lists.h"
#include "session/angles.h"
#include "session/numbers.h"
#include "session/session.h"

double OutputUnitFactorAt(int unitsIndex) {
    if (unitsIndex < 0 || unitsIndex >= static_cast<int>(kOutputUnitRows.size())) {
        unitsIndex = 0;
    }
    return UnitFactor(kOutputUnitRows[static_cast<std::size_t>(unitsIndex)].itemData);
}

double OutputUnitFactor(const Session& session) {
    return OutputUnitFactorAt(session.OutputUnitsIndex);
}

QString SizeDataFormat(const Session& session) {
    return UnitFormat(OutputUnitFactor(session));
}

std::array<QString, kSizeDataFieldCount> SizeDataTexts(const Session& s, int unitsIndex) {
    const double factor = OutputUnitFactorAt(unitsIndex);
    const QString format = UnitFormat(factor);
    const auto unit = [&](double mm) { return FormatNumber(mm / factor, format); };
    const auto rounded = [](double value, int decimals) { return GeneralNumber(RoundHalfEven(value, decimals)); };
    const auto cadence = ItemDataAt(kCrankRpmList, s.CrankRpmIndex)
                             ? QString::fromLatin1(kCrankRpmItems[static_cast<std::size_t>(s.CrankRpmIndex)].text)
                             : QString();
    return {
        unit(FitTopTubeHeight(s)),
        unit(FitBottomBracketHeight(s)),
        unit(FitSeatTubeLength(s)),
        GeneralNumber(FitSeatTubeAngle(s)),
        unit(FitSeatTubeOffset(s)),
        unit(FitTopTubeLength(s)),
        GeneralNumber(SelectedStemLength(s)),
        unit(SelectedStemRise(s)),
        GeneralNumber(SelectedCrankLength(s)),
        cadence,
        unit(FitSaddleHeight(s)),
        unit(FitSaddleToTopTube(s)),
        rounded(LumbrodSaddleSetback(s), 2),
        rounded(LumbrodSaddleHeight(s), 2),
        rounded(LumbrodHandlebarReach(s), 2),
        rounded(Degrees(LumbrodHandlebarAngleR(s)), 1),
    };
}

std::array<QString, kSizeDataFieldCount> SizeDataTexts(const Session& session) {
    return SizeDataTexts(session, session.OutputUnitsIndex);
}
