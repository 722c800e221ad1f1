// The fit sheet's key dimensions: each is a quantity the size data report or the bike setup shows, under the label
// and with the text it has there, and its marker on the figure is that quantity long at the figure's scale, drawn
// between the figure points that define it.
#include "graphics/fit_sheet.h"

#include "bikesetup/bike_setup_texts.h"
#include "fit/calculate_fit.h"
#include "fit/fit_formulas.h"
#include "fit/size_data.h"
#include "graphics/rider_figure.h"
#include "graphics/rider_points.h"
#include "session/units.h"
#include "tests/fit/worked_example.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

namespace {

struct SheetRider {
    const char* what;
    double crotchHt, kneeHt, thigh, hipHt, trunk, arm;  // mm
    int crankLengthIndex, seatTubeAngleIndex, stemLengthIndex, stemRiseIndex, outputUnitsIndex;
};

void PrintTo(const SheetRider& rider, std::ostream* out) {
    *out << rider.what;
}

const SheetRider kRiders[] = {
    {"road rider on a 165 crank at 73.5 degrees in millimetres", 850, 540, 420, 900, 600, 620, 10, 7, 6, 20, 0},
    {"tall rider with a long high stem in centimetres", 930, 590, 470, 990, 660, 680, 16, 4, 12, 39, 1},
    {"short rider with a short low stem in inches", 760, 480, 380, 800, 540, 560, 6, 11, 2, 0, 2},
};

// What the report or the bike setup shows under a label: the text (with its unit, as the sheet writes it) and the
// quantity in mm.
struct Shown {
    QString text;
    double mm;
};

// The bike setup's fitted column: its labels on the window, fields and quantities.
struct BikeSetupTarget {
    const char* label;
    const char* field;
    double (*mm)(const Session&);
};
constexpr BikeSetupTarget kBikeSetupTargets[] = {
    {"Vertical Saddle Height", "Text21", FitVerticalSaddleHeight},
    {"Saddle Setback", "Text22", FitSaddleSetback},
    {"Handlebar Reach", "Text25", FitFrontReach},
    {"Saddle Handlebar Delta", "Text23", FitSaddleHandlebarDelta},
    {"Saddle Height (to Bottom Bracket)", "Text24", FitSaddleHeight},
};

// Everything shown under `label` (the report's Lumbrod block and the bike setup both have a "Handlebar Reach").
std::vector<Shown> ShownUnder(const QString& label, const Session& s, int units) {
    std::vector<Shown> shown;
    const std::array<QString, kSizeDataFieldCount> texts = SizeDataTexts(s, units);
    const SizeDataValues values = SizeDataValuesOf(s);
    for (int i = 0; i < kSizeDataFieldCount; ++i) {
        if (SizeDataLabel(i) == label) {
            shown.push_back({texts[i] + QLatin1Char(' ') + SizeDataFieldUnit(i, units), values.values[i]});
        }
    }
    // The bike setup in the sheet's unit, as the report's unit list sets it.
    Session inUnit = s;
    inUnit.BikeSetupUnitFactor = UnitFactorAt(units);
    for (const BikeSetupTarget& target : kBikeSetupTargets) {
        for (const FieldText& field : BikeSetupTargets(inUnit)) {
            if (label == QLatin1String(target.label) && field.field == QLatin1String(target.field)) {
                shown.push_back({field.text + QLatin1Char(' ') + UnitAbbreviation(units), target.mm(s)});
            }
        }
    }
    return shown;
}

bool IsFigurePoint(QPointF point, const Session& s) {
    for (std::size_t i = 0; i + 1 < std::size(kRiderPointFunctions); i += 2) {
        if (kRiderPointFunctions[i].function(s) == point.x() && kRiderPointFunctions[i + 1].function(s) == point.y()) {
            return true;
        }
    }
    return false;
}

bool Near(double a, double b) {
    return std::abs(a - b) < 1e-6;
}

class KeyDimensionsOf : public ::testing::TestWithParam<SheetRider> {};

TEST_P(KeyDimensionsOf, ShowEachQuantityUnderItsOwnNameMarkedBetweenItsPoints) {
    const SheetRider& rider = GetParam();
    Session s = WorkedExampleSession();
    s.CrotchHt = rider.crotchHt;
    s.KneeHt = rider.kneeHt;
    s.Thigh = rider.thigh;
    s.HipHt = rider.hipHt;
    s.Trunk = rider.trunk;
    s.Arm = rider.arm;
    s.CrankLengthIndex = static_cast<std::int16_t>(rider.crankLengthIndex);
    s.SeatTubeAngleIndex = static_cast<std::int16_t>(rider.seatTubeAngleIndex);
    s.StemLengthIndex = static_cast<std::int16_t>(rider.stemLengthIndex);
    s.StemRiseIndex = static_cast<std::int16_t>(rider.stemRiseIndex);
    ASSERT_TRUE(CalculateFit(s));
    s.RiderScale = kSheetRiderScale;
    SetRiderAnchors(s);

    const std::vector<KeyDimension> keys = KeyDimensions(s, rider.outputUnitsIndex);
    ASSERT_FALSE(keys.empty());
    for (const KeyDimension& key : keys) {
        SCOPED_TRACE(key.letter.toStdString() + " " + key.label.toStdString());
        const std::vector<Shown> candidates = ShownUnder(key.label, s, rider.outputUnitsIndex);
        const auto shown = std::find_if(candidates.begin(), candidates.end(),
                                        [&key](const Shown& candidate) { return candidate.text == key.value; });
        ASSERT_NE(shown, candidates.end())
            << key.value.toStdString() << ": neither the report nor the bike setup shows it under this name";

        // The marker: the line between the quantity's two figure points, or its level or upright part.
        EXPECT_TRUE(IsFigurePoint(key.start, s));
        EXPECT_TRUE(IsFigurePoint(key.end, s));
        const QPointF marker = key.to - key.from;
        const QPointF span = key.end - key.start;
        const bool whole = Near(marker.x(), span.x()) && Near(marker.y(), span.y());
        const bool level = Near(marker.y(), 0) && Near(key.from.x(), key.start.x()) && Near(key.to.x(), key.end.x());
        const bool upright = Near(marker.x(), 0) && Near(key.from.y(), key.start.y()) && Near(key.to.y(), key.end.y());
        EXPECT_TRUE(whole || level || upright);
        EXPECT_NEAR(std::hypot(marker.x(), marker.y()) / s.RiderScale, std::abs(shown->mm), 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Riders, KeyDimensionsOf, ::testing::ValuesIn(kRiders), NameFromWhat());

}  // namespace
