// The fit formulas and "Calculate Fit" on the worked example and its variations, and the preference lists.
#include "fit/fit_formulas.h"
#include "fit/calculate_fit.h"
#include "fit/preference_lists.h"
#include "session/angles.h"
#include "session/numbers.h"
#include "tests/fit/worked_example.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string_view>

namespace {

// Comparing rounded text keeps the expected values readable and leaves differences beyond the
// shown decimals out of the test.
QString TwoDecimals(double value) {
    return FormatNumber(value, QStringLiteral("0.00"));
}

// The value is a std::function so that plain formulas, wrapped ones and lambdas that read a
// session field can stand in one table.
struct ShownValue {
    const char* name;
    std::function<double(const Session&)> value;
    const char* shown;  // rounded to two decimals
};

// The fit must succeed before the table is read, as the back angles and all that follows from them
// are its result. The error text after the assertion is evaluated only when the fit failed, which
// is when there is an error to read.
TEST(WorkedExample, ReproducesEveryListedValue) {
    Session s = WorkedExampleSession();
    const FitOutcome outcome = CalculateFit(s);
    ASSERT_TRUE(outcome) << outcome.error->text.toStdString();
    EXPECT_EQ(outcome.bendSteps, 292);

    // Turns a formula that answers in radians into one that answers in degrees, so the table can
    // list angles as people read them.
    const auto degrees = [](double (*f)(const Session&)) {
        return [f](const Session& session) { return Degrees(f(session)); };
    };
    // Several rows check each other. FitNL and the effective stem length add up to the stem, 35.98
    // + 54.02 = 90. The front reach is 579.45 - 165.80 + 54.02 = 467.67. The hand at 921.76 lies
    // just under the bar at 922.30, where the bend loop stopped.
    const std::vector<ShownValue> expected{
        {"SuggestedCrankLengthMin", SuggestedCrankLengthMin, "165.35"},
        {"SuggestedCrankLengthMax", SuggestedCrankLengthMax, "172.20"},
        {"SuggestedSeatTubeAngle", degrees(SuggestedSeatTubeAngleR), "74.22"},
        {"FitTopTubeHeight", FitTopTubeHeight, "830.00"},
        {"FitBottomBracketHeight", FitBottomBracketHeight, "275.00"},
        {"FitSeatTubeLength", FitSeatTubeLength, "567.08"},
        {"FitSeatTubeOffset", FitSeatTubeOffset, "165.80"},
        {"FitSaddleHeight", FitSaddleHeight, "766.00"},
        {"FitSaddleToTopTube", FitSaddleToTopTube, "177.53"},
        {"FitSaddleOffset", FitSaddleOffset, "223.96"},
        {"FitNL", FitNL, "35.98"},
        {"FitEffectiveStemLength", FitEffectiveStemLength, "54.02"},
        {"HandlebarHeight", HandlebarHeight, "922.30"},
        {"LowerBackAngle", [](const Session& x) { return Degrees(x.LowerBackAngle); }, "77.47"},
        {"MidBackAngle", [](const Session& x) { return Degrees(x.MidBackAngle); }, "53.95"},
        {"UpperBackAngle", [](const Session& x) { return Degrees(x.UpperBackAngle); }, "41.65"},
        {"HandHeight", HandHeight, "921.76"},
        {"FitTopTubeLength", FitTopTubeLength, "579.45"},
        {"FitFrontReach", FitFrontReach, "467.67"},
        {"LumbrodSaddleHeight", LumbrodSaddleHeight, "93.05"},
        {"LumbrodSaddleSetback", LumbrodSaddleSetback, "32.56"},
        {"LumbrodHandlebarReach", LumbrodHandlebarReach, "47.21"},
        {"LumbrodHandlebarAngle", degrees(LumbrodHandlebarAngleR), "-7.86"},
    };
    for (const ShownValue& row : expected) {
        EXPECT_EQ(TwoDecimals(row.value(s)), QString::fromLatin1(row.shown)) << row.name;
    }
}

// FitValues works the front reach out once for the three values that stand on it: each must still be bit for bit
// what its own function gives, on the worked example and on riders whose bar stands lower and higher.
TEST(WorkedExample, FitValuesGiveTheFrontReachAndTheLumbrodReadingsAsTheirFunctions) {
    for (const int stemRise : {20, 0, 39}) {
        Session s = WorkedExampleSession();
        s.StemRiseIndex = static_cast<std::int16_t>(stemRise);
        ASSERT_TRUE(CalculateFit(s)) << "stem rise position " << stemRise;
        const std::array<FitValue, kFitValueCount> values = FitValues(s);
        // Looks a value up by name, comparing characters and not pointers. A name that is not
        // there is recorded as a failure and gives 0, so the remaining comparisons still run.
        const auto valueOf = [&values](const char* name) {
            for (const FitValue& value : values) {
                if (std::string_view(value.name) == name) {
                    return value.value;
                }
            }
            ADD_FAILURE() << "no value " << name;
            return 0.0;
        };
        EXPECT_EQ(valueOf("FitFrontReach"), FitFrontReach(s));
        EXPECT_EQ(valueOf("LumbrodHandlebarReach"), LumbrodHandlebarReach(s));
        EXPECT_EQ(valueOf("LumbrodHandlebarAngleR"), LumbrodHandlebarAngleR(s));
    }
}

TEST(WorkedExample, StopsAtTheFirstStepThatBringsTheHandDownToTheBar) {
    Session s = WorkedExampleSession();
    ASSERT_TRUE(CalculateFit(s));
    // The bend ends once the hand is level with the bar or below it. Undoing one step, 0.06
    // degrees at the mid back and 0.085 at the upper back, must lift the hand above the bar again;
    // otherwise the loop went on too long. The lower back angle is not touched by a step.
    EXPECT_LE(HandHeight(s), HandlebarHeight(s));
    Session oneStepLess = s;
    oneStepLess.MidBackAngle += Radians(0.06);
    oneStepLess.UpperBackAngle += Radians(0.085);
    EXPECT_GT(HandHeight(oneStepLess), HandlebarHeight(oneStepLess));
}

TEST(WorkedExample, RepeatingTheFitStartsAgainAndGivesTheSameResult) {
    Session s = WorkedExampleSession();
    ASSERT_TRUE(CalculateFit(s));
    const double topTube = FitTopTubeLength(s);
    // The session now holds bent angles, with the hand already down at the bar. Had the second fit
    // gone on from them, it would have had no steps left to make; 292 again shows that it sets the
    // angles anew.
    const FitOutcome again = CalculateFit(s);
    ASSERT_TRUE(again);
    EXPECT_EQ(again.bendSteps, 292);
    EXPECT_EQ(FitTopTubeLength(s), topTube);
}

// The back angles are stored by the fit, while the formulas read the preferences at each call.
// After a change the values therefore mix the new preference with the old posture until
// CalculateFit is run again.
TEST(WorkedExample, APreferenceChangedAfterTheFitChangesTheValuesButNotTheBackAngles) {
    Session s = WorkedExampleSession();
    ASSERT_TRUE(CalculateFit(s));
    const double upper = s.UpperBackAngle;
    const double topTube = FitTopTubeLength(s);
    s.StemLengthIndex = 8;  // 100 mm: 10 mm more stem, 10 mm less top tube
    EXPECT_EQ(s.UpperBackAngle, upper);
    EXPECT_NEAR(FitTopTubeLength(s), topTube - 10, 1e-9);
}

TEST(WorkedExample, HipOpenAngleFollowsOnlyTheBackFlexibility) {
    Session s = WorkedExampleSession();
    const double open = HipOpenAngle(s);
    // Thigh, crank and seat tube angle are all moved, and the angle must stay exactly equal.
    s.Thigh = 400;
    s.CrankLengthIndex = 0;
    s.SeatTubeAngleIndex = 12;
    EXPECT_EQ(HipOpenAngle(s), open);
    s.BackFlexIndex = 5;  // "Very Stiff", 3 degrees
    // Called before the angle is read again, so that the new position counts: a right angle plus 3
    // degrees is 93 degrees, compared in radians.
    EXPECT_EQ(BackFlexDegrees(s), 3);
    EXPECT_DOUBLE_EQ(HipOpenAngle(s), Pi() / 2 + Radians(3));
}

// Rows are filled by position, so the order of the five indexes matters: swapping two would still
// compile and quietly describe another rider.
struct StepCase {
    const char* label;
    int stemRiseIndex, seatTubeAngleIndex, crankLengthIndex, groundClearanceIndex, backFlexIndex;
    int steps;
    const char* topTubeLength;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.label;
}

class BendSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(BendSteps, CountsTheStepsAndPlacesTheHeadTube) {
    const StepCase& c = GetParam();
    Session s = WorkedExampleSession();
    s.StemRiseIndex = static_cast<std::int16_t>(c.stemRiseIndex);
    s.SeatTubeAngleIndex = static_cast<std::int16_t>(c.seatTubeAngleIndex);
    s.CrankLengthIndex = static_cast<std::int16_t>(c.crankLengthIndex);
    s.GroundClearanceIndex = c.groundClearanceIndex;
    s.BackFlexIndex = c.backFlexIndex;
    // Must follow the new BackFlexIndex and precede the fit, or the steps could be counted for the
    // example's back.
    BackFlexDegrees(s);
    const FitOutcome outcome = CalculateFit(s);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome.bendSteps, c.steps);
    EXPECT_EQ(TwoDecimals(FitTopTubeLength(s)), QString::fromLatin1(c.topTubeLength));
}

// The two riders beside the example pull the settings to opposite ends. A low bar takes more
// bending to reach, 397 steps against 292, and a high one only 158.
INSTANTIATE_TEST_SUITE_P(
    FitRiders, BendSteps,
    ::testing::Values(StepCase{"WorkedExample", 20, 6, 12, 3, 2, 292, "579.45"},
                      StepCase{"LowStemSlackAngleShortCranksStiffBack", 0, 0, 0, 0, 5, 397, "440.60"},
                      StepCase{"HighStemSteepAngleLongCranksFlexibleBack", 39, 12, 16, 6, 0, 158, "687.40"}),
    [](const auto& info) { return std::string(info.param.label); });

// Higher cadence, knee further forward, steeper seat tube. At 40 rpm the formulas give 72.3347 degrees.
TEST(SuggestedSeatTubeAngle, RisesWithTheCadence) {
    // List positions, not rpm: position 0 is 40 rpm and 11 is 150 rpm. The suggestion needs no fit
    // first, as it does not wait for the back angles.
    const std::vector<std::pair<int, const char*>> cases{{0, "72.33"}, {1, "72.97"}, {5, "74.22"}, {11, "76.06"}};
    for (const auto& [rpmIndex, shown] : cases) {
        Session s = WorkedExampleSession();
        s.CrankRpmIndex = static_cast<std::int16_t>(rpmIndex);
        const SeatTubeAngleSuggestion suggestion = SuggestSeatTubeAngle(s);
        ASSERT_TRUE(suggestion);
        EXPECT_EQ(FormatNumber(suggestion.degrees, QStringLiteral("00.00")), QString::fromLatin1(shown))
            << kCrankRpmItems[rpmIndex].text << " rpm";
    }
}

TEST(PreferenceLists, HoldTheItemDataTheFormulasScale) {
    Session s = WorkedExampleSession();
    s.CrankRpmIndex = 0;
    // The factor runs against the cadence, 28 at 40 rpm down to 4 at 150 rpm, while the suggested
    // angle rises.
    EXPECT_EQ(CrankRpmFactor(s), 28);  // 40 rpm
    s.CrankRpmIndex = 11;
    EXPECT_EQ(CrankRpmFactor(s), 4);  // 150 rpm
    s.CrankLengthIndex = 13;
    EXPECT_EQ(SelectedCrankLength(s), 172.5);
    s.SeatTubeAngleIndex = 7;
    EXPECT_DOUBLE_EQ(FitSeatTubeAngle(s), 73.5);
    s.StemRiseIndex = 39;
    EXPECT_EQ(SelectedStemRise(s), 200);
    s.StackHeightIndex = 13;
    EXPECT_EQ(SelectedStackHeight(s), 65);
}

// The stem rise list has 40 items, so 39 is the last position and 40 the first outside it. A
// fraction such as 1.5 is not rounded to a neighbour but names no item.
TEST(PreferenceLists, APositionOutsideTheListNamesNoItem) {
    EXPECT_EQ(ItemDataAt(kStemRiseList, 39), 200);
    EXPECT_FALSE(ItemDataAt(kStemRiseList, 40));
    EXPECT_FALSE(ItemDataAt(kStemRiseList, -1));
    EXPECT_FALSE(ItemDataAt(kBackFlexList, 1.5));
}

}  // namespace
