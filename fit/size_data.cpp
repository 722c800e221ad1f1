// The size data report's field texts.
#include "fit/size_data.h"
#include "fit/fit_formulas.h"
#include "fit/preference_lists.h"
#include "session/angles.h"
#include "session/numbers.h"
#include "session/session.h"

// The one factor sets both the scale and the decimals of a report: SetSizeDataUnitTexts divides by
// it and picks the number format from it.
double OutputUnitFactorAt(int unitsIndex) {
    // The range test comes before the cast below, since a negative index would turn into a huge
    // std::size_t; -1 reads row 0 instead.
    if (unitsIndex < 0 || unitsIndex >= static_cast<int>(kUnitRows.size())) {
        unitsIndex = 0;
    }
    return UnitFactor(kUnitRows[static_cast<std::size_t>(unitsIndex)].itemData);
}

double OutputUnitFactor(const Session& session) {
    return OutputUnitFactorAt(session.OutputUnitsIndex);
}

QString SizeDataFormat(const Session& session) {
    return UnitFormat(OutputUnitFactor(session));
}

SizeDataValues SizeDataValuesOf(const Session& s) {
    SizeDataValues v;
    // The order must match kSizeDataRows, because SizeDataTexts pairs values and rows by index
    // alone. Lengths stay in mm here and are divided only when their text is made.
    v.values = {
        FitTopTubeHeight(s),
        FitBottomBracketHeight(s),
        FitSeatTubeLength(s),
        FitSeatTubeAngle(s),
        FitSeatTubeOffset(s),
        FitTopTubeLength(s),
        SelectedStemLength(s),
        SelectedStemRise(s),
        SelectedCrankLength(s),
        0,  // the cadence is its item's text
        FitSaddleHeight(s),
        FitSaddleToTopTube(s),
        LumbrodSaddleSetback(s),
        LumbrodSaddleHeight(s),
        LumbrodHandlebarReach(s),
        Degrees(LumbrodHandlebarAngleR(s)),
    };
    // ItemDataAt serves only as the range test and its number is dropped. Position 5 gives the
    // text "90"; -1 names no item and leaves the cadence empty.
    if (ItemDataAt(kCrankRpmList, s.CrankRpmIndex)) {
        v.cadence = QString::fromLatin1(kCrankRpmItems[static_cast<std::size_t>(s.CrankRpmIndex)].text);
    }
    return v;
}

std::array<QString, kSizeDataFieldCount> SizeDataTexts(const SizeDataValues& v, int unitsIndex,
                                                       const NumberSymbols& symbols) {
    std::array<QString, kSizeDataFieldCount> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const double value = v.values[i];
        switch (kSizeDataRows[i].shownAs) {
            case ShownAs::Unit:
                break;  // below
            case ShownAs::Plain:
                texts[i] = GeneralNumber(value, symbols);
                break;
            case ShownAs::AsIs:
                texts[i] = v.cadence;
                break;
            case ShownAs::Rounded1:
                // Ties go to the even digit: 12.25 becomes 12.2 and 12.75 becomes 12.8.
                texts[i] = GeneralNumber(RoundHalfEven(value, 1), symbols);
                break;
            case ShownAs::Rounded2:
                texts[i] = GeneralNumber(RoundHalfEven(value, 2), symbols);
                break;
        }
    }
    // Fills the entries that the loop skipped for the Unit rows.
    SetSizeDataUnitTexts(texts, v, unitsIndex, symbols);
    return texts;
}

void SetSizeDataUnitTexts(std::array<QString, kSizeDataFieldCount>& texts, const SizeDataValues& v, int unitsIndex,
                          const NumberSymbols& symbols) {
    const double factor = OutputUnitFactorAt(unitsIndex);
    const QString format = UnitFormat(factor);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (kSizeDataRows[i].shownAs == ShownAs::Unit) {
            // At 10 mm per unit a value of 570 becomes 57, which the format "0.00" writes with two
            // decimals.
            texts[i] = FormatNumber(v.values[i] / factor, format, symbols);
        }
    }
}

std::array<QString, kSizeDataFieldCount> SizeDataTexts(const Session& session, int unitsIndex) {
    return SizeDataTexts(SizeDataValuesOf(session), unitsIndex, LocaleNumberSymbols());
}

std::array<QString, kSizeDataFieldCount> SizeDataTexts(const Session& session) {
    return SizeDataTexts(session, session.OutputUnitsIndex);
}
