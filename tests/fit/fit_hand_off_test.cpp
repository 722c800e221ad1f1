// The measurement window's hand-off to the fit window, as texts.
#include "fit/fit_hand_off.h"
#include "tests/fit/worked_example.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

namespace {

// What the measurement window hands the fit window: the suggested crank range, the thigh in whole millimetres and
// in inches, and the rider's record position.
TEST(FitHandOff, GivesTheFitWindowsTextsForTheRider) {
    Session s = WorkedExampleSession();
    s.Thigh = 477.754;
    s.RiderRecordPosition = 6;
    const FitHandOff handOff = MakeFitHandOff(s, QVariant(7));
    EXPECT_EQ(handOff.crankLengthMin, QStringLiteral("188.1"));  // 0.3937 x thigh
    EXPECT_EQ(handOff.crankLengthMax, QStringLiteral("195.9"));  // 0.41 x thigh
    EXPECT_EQ(handOff.thighMm, QStringLiteral("478"));
    EXPECT_EQ(handOff.thighInches, QStringLiteral("18.809"));
    EXPECT_EQ(handOff.recordPosition, QStringLiteral("6"));
    EXPECT_EQ(handOff.riderId, QVariant(7));
    ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(MakeFitHandOff(s, QVariant(7)).thighInches, QStringLiteral("18,809"));
}

}  // namespace
