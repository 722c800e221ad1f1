// Fit coordinates: the worked example's values worked out by hand, and each coordinate's definition on a table of
// riders, in agreement with the report's and the bike setup's own values.
#include "fit/fit_coordinates.h"
#include "fit/calculate_fit.h"
#include "fit/fit_formulas.h"
#include "session/numbers.h"
#include "tests/fit/worked_example.h"
#include "tests/qt_printers.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Worked example: saddle height 766.00, offset 223.96, seat tube angle 73 (so 766 sin 73 = 732.53 high), top tube
// height 830, bottom bracket 275, top tube length 579.45, seat tube offset 165.80, stem rise 105, front reach 467.67
// (223.96 and 467.67 are rounded: their exact sum rounds to 691.62).
TEST(FitCoordinatesOfTheWorkedExample, AreTheSumsAndDifferencesOfItsReportValues) {
    Session s = WorkedExampleSession();
    ASSERT_TRUE(CalculateFit(s));
    const FitCoordinates c = ComputeFitCoordinates(s);
    // In the order of the rows, as the loop compares by position. The derived ones can be followed
    // by hand: frame reach 579.45 - 165.80 = 413.65, handlebar stack 555 + 105 = 660, and drop
    // 732.53 - 660 = 72.53.
    const std::vector<std::pair<const char*, const char*>> expected{
        {"SaddleHeight", "766.00"},   {"SaddleSetback", "223.96"},        {"SaddleStack", "732.53"},
        {"FrameStack", "555.00"},     {"FrameReach", "413.65"},           {"HandlebarStack", "660.00"},
        {"HandlebarReach", "467.67"}, {"SaddleToHandlebarDrop", "72.53"}, {"SaddleToHandlebarReach", "691.62"}};
    // Key and value come from the same row: the key fixes the order, and the row's member pointer
    // picks the field out of c. A row that paired a key with the wrong field would fail on its
    // number.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_STREQ(kFitCoordinateRows[i].key, expected[i].first);
        EXPECT_EQ(FormatNumber(c.*kFitCoordinateRows[i].value, QStringLiteral("0.00")),
                  QString::fromLatin1(expected[i].second))
            << expected[i].first;
    }
}

// A rider told as a change to the worked example: fields that the function leaves alone keep the
// example's values. The text in what is also the test's name, so it must be unique and without
// spaces.
struct Variation {
    const char* what;
    std::function<void(Session&)> change;
};
// Names the rider in test output, since a std::function has no readable form of its own.
void PrintTo(const Variation& v, std::ostream* out) {
    *out << v.what;
}

class FitCoordinatesOf : public ::testing::TestWithParam<Variation> {};

// Each coordinate is compared with the formula it stands for, on a session that has been fitted.
// Plain copies and the same sums must match exactly; where the other side may add in a different
// order, a few last bits are allowed. The final check is Pythagoras: for the worked example,
// 223.96 and 732.53 give back 766.00.
TEST_P(FitCoordinatesOf, FollowTheirDefinitionsAndAgreeWithTheBikeSetup) {
    Session s = WorkedExampleSession();
    GetParam().change(s);
    // The result is dropped: the call is made for the session's sake. It has to come after the
    // change, which may set BackFlexIndex, and before the fit, which uses the back flexibility.
    BackFlexDegrees(s);
    ASSERT_TRUE(CalculateFit(s));
    const FitCoordinates c = ComputeFitCoordinates(s);
    EXPECT_EQ(c.SaddleHeight, FitSaddleHeight(s));
    EXPECT_EQ(c.SaddleSetback, FitSaddleOffset(s));
    EXPECT_EQ(c.SaddleStack, FitVerticalSaddleHeight(s));
    EXPECT_EQ(c.FrameStack, FitTopTubeHeight(s) - FitBottomBracketHeight(s));
    EXPECT_EQ(c.FrameReach, FitTopTubeLength(s) - FitSeatTubeOffset(s));
    EXPECT_EQ(c.HandlebarStack, c.FrameStack + SelectedStemRise(s));
    EXPECT_EQ(c.HandlebarReach, FitFrontReach(s));
    EXPECT_DOUBLE_EQ(c.SaddleToHandlebarDrop, FitSaddleHandlebarDelta(s));  // the bike setup's own delta
    EXPECT_DOUBLE_EQ(c.SaddleToHandlebarReach, FitSaddleOffset(s) + FitFrontReach(s));
    // The saddle's two coordinates are its height along the seat tube, split.
    EXPECT_NEAR(std::hypot(c.SaddleSetback, c.SaddleStack), c.SaddleHeight, 1e-9);
}

// The first row changes nothing and keeps the worked example itself in the set. The others move
// body measurements, seat tube angle, stem, crank and back flexibility, so that an agreement which
// holds only for one rider's numbers does not pass.
INSTANTIATE_TEST_SUITE_P(Riders, FitCoordinatesOf,
                         ::testing::Values(Variation{"WorkedExample", [](Session&) {}},
                                           Variation{"TallRiderSteepSeatTube",
                                                     [](Session& s) {
                                                         // A longer leg, trunk and arm together with a seat
                                                         // tube position above the example's 6, which moves
                                                         // saddle and handlebar at once.
                                                         s.CrotchHt = 940;
                                                         s.KneeHt = 590;
                                                         s.Trunk = 660;
                                                         s.Arm = 690;
                                                         s.SeatTubeAngleIndex = 10;
                                                     }},
                                           Variation{"ShortRiderSlackSeatTubeShortStem",
                                                     [](Session& s) {
                                                         s.CrotchHt = 760;
                                                         s.KneeHt = 480;
                                                         s.Thigh = 380;
                                                         s.HipHt = 820;
                                                         s.SeatTubeAngleIndex = 2;
                                                         s.StemLengthIndex = 2;
                                                         s.StemRiseIndex = 5;
                                                     }},
                                           Variation{"TouringBackFlex",
                                                     [](Session& s) {
                                                         // The one rider here with another back flexibility,
                                                         // and so the one for which the BackFlexDegrees call
                                                         // before the fit matters.
                                                         s.BackFlexIndex = 0;
                                                         s.CrankLengthIndex = 8;
                                                     }}),
                         [](const ::testing::TestParamInfo<Variation>& info) { return std::string(info.param.what); });

}  // namespace
