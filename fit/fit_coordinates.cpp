// Fit coordinates from the fit formulas.
#include "fit/fit_coordinates.h"

#include "fit/fit_formulas.h"
#include "fit/size_data.h"
#include "session/numbers.h"
#include "session/session.h"
#include "session/units.h"

FitCoordinates ComputeFitCoordinates(const Session& s) {
    FitCoordinates c;
    c.SaddleHeight = FitSaddleHeight(s);
    c.SaddleSetback = FitSaddleOffset(s);
    c.SaddleStack = FitVerticalSaddleHeight(s);
    // The fitted frame's top tube meets the head at its top tube height; the seat tube line crosses the top tube
    // the seat tube offset behind the bottom bracket.
    c.FrameStack = FitTopTubeHeight(s) - FitBottomBracketHeight(s);
    c.FrameReach = FitTopTubeLength(s) - FitSeatTubeOffset(s);
    c.HandlebarStack = c.FrameStack + SelectedStemRise(s);
    c.HandlebarReach = FitFrontReach(s);
    c.SaddleToHandlebarDrop = c.SaddleStack - c.HandlebarStack;
    c.SaddleToHandlebarReach = c.SaddleSetback + c.HandlebarReach;
    return c;
}

std::array<QString, kFitCoordinateRows.size()> FitCoordinateTexts(const Session& s) {
    const FitCoordinates coordinates = ComputeFitCoordinates(s);
    const double factor = OutputUnitFactorAt(s.OutputUnitsIndex);
    std::array<QString, kFitCoordinateRows.size()> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] =
            FormatNumber(coordinates.*kFitCoordinateRows[i].value / factor, UnitFormat(factor), LocaleNumberSymbols());
    }
    return texts;
}
