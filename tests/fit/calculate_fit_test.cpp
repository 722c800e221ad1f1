// Riders the model cannot place: an undefined fit and a hand that never reaches the bar give a message, no fit,
// and leave the back angles of the last fit as they were.
#include "fit/calculate_fit.h"
#include "fit/fit_formulas.h"
#include "fit/preference_lists.h"
#include "session/angles.h"
#include "tests/fit/worked_example.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace {

// Back angles of an earlier fit that a failed one must not touch.
constexpr double kLower = 1.25, kMid = 0.75, kUpper = 0.5;

// The worked example's rider with recognisable back angles. The three values differ from one
// another, so an angle that is overwritten or swapped with another shows up.
Session EarlierFitSession() {
    Session s = WorkedExampleSession();
    s.LowerBackAngle = kLower;
    s.MidBackAngle = kMid;
    s.UpperBackAngle = kUpper;
    return s;
}

// Compares exactly, without a tolerance, because a failed fit must not write to these fields at
// all, not even a value recomputed to nearly the same number.
void ExpectBackAnglesUnchanged(const Session& s) {
    EXPECT_EQ(s.LowerBackAngle, kLower);
    EXPECT_EQ(s.MidBackAngle, kMid);
    EXPECT_EQ(s.UpperBackAngle, kUpper);
}

// One change to the worked example that leaves the fit undefined, with what the message has to say
// about it. The label is used unaltered as the test's name, so it may hold only letters, digits
// and underscores and must be unique.
struct UndefinedCase {
    const char* label;
    std::function<void(Session&)> change;
    bool seatTubeAngleToo;                  // "Calculate" refuses as well
    std::vector<const char*> textContains;  // the measurements the message names
};

void PrintTo(const UndefinedCase& c, std::ostream* os) {
    *os << c.label;
}

class UndefinedFit : public ::testing::TestWithParam<UndefinedCase> {};

// Runs the full fit and then the seat tube angle suggestion on the same session, since the two may
// differ in whether they refuse a rider.
TEST_P(UndefinedFit, NamesTheMeasurementsAndComputesNoFit) {
    const UndefinedCase& c = GetParam();
    Session s = EarlierFitSession();
    c.change(s);

    const FitOutcome outcome = CalculateFit(s);
    // Stops the test here if a fit was found, because the lines below read through outcome.error,
    // which is then empty.
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error->kind, FitErrorKind::UndefinedFit);
    EXPECT_EQ(outcome.error->title, QStringLiteral("Measurements Do Not Fit"));
    for (const char* part : c.textContains) {
        EXPECT_TRUE(outcome.error->text.contains(QString::fromLatin1(part))) << outcome.error->text.toStdString();
    }
    // These two checks look for the letters anywhere in the message, so a word such as
    // "information" in its wording would fail them too.
    EXPECT_FALSE(outcome.error->text.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    EXPECT_FALSE(outcome.error->text.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
    ExpectBackAnglesUnchanged(s);

    const SeatTubeAngleSuggestion suggestion = SuggestSeatTubeAngle(s);
    // A suggestion converts to false when it carries an error, so this expects a refusal exactly
    // for the cases marked for it.
    EXPECT_EQ(!suggestion, c.seatTubeAngleToo);
    if (c.seatTubeAngleToo) {
        // Both calculations must explain the same problem in the same words, and the refused
        // suggestion leaves its degrees at 0.
        EXPECT_EQ(suggestion.error->text, outcome.error->text);
        EXPECT_EQ(suggestion.degrees, 0);
    } else {
        EXPECT_TRUE(std::isfinite(suggestion.degrees));
    }
}

// The suggestion is refused where the thigh, knee height and crank form no leg triangle with the
// crank forward. It still works where only the top of the stroke fails, as with a 160 mm thigh
// against the 170 mm crank, or where the crotch height is at fault. The crotch height of 1e308 is
// itself a finite double close to the largest one, so the message can quote it although the fit
// cannot be calculated.
INSTANTIATE_TEST_SUITE_P(
    FitRiders, UndefinedFit,
    ::testing::Values(
        UndefinedCase{"ThighShorterThanTheCrankAtTheTopOfTheStroke",
                      [](Session& s) { s.Thigh = 160; },
                      false,
                      {"thigh (160 mm)", "knee height (540 mm)", "crank length (170 mm)", "top of the pedal stroke"}},
        UndefinedCase{"ThighTooShortToReachTheForwardKnee",
                      [](Session& s) { s.Thigh = 90; },
                      true,
                      {"thigh (90 mm)", "knee height (540 mm)", "crank length (170 mm)", "crank forward at 90 rpm"}},
        UndefinedCase{"NoKneeHeight",
                      [](Session& s) { s.KneeHt = 0; },
                      true,
                      {"thigh (420 mm)", "knee height (0 mm)", "crank forward"}},
        UndefinedCase{"NoThigh", [](Session& s) { s.Thigh = 0; }, true, {"thigh (0 mm)", "leg triangle"}},
        UndefinedCase{"HipOnTheBottomBracket",
                      [](Session& s) {
                          s.Thigh = 100;
                          s.KneeHt = 70;  // thigh + knee height = the 170 mm crank
                      },
                      true,
                      {"thigh (100 mm)", "knee height (70 mm)", "crank length (170 mm)"}},
        UndefinedCase{"TopTubeBelowTheBottomBracketWithTheHighestClearance",
                      [](Session& s) {
                          // Both values are needed for this message: the low crotch height, and
                          // position 0 of the clearance list, which the text calls "Ultra High".
                          s.CrotchHt = 250;
                          s.GroundClearanceIndex = 0;
                      },
                      false,
                      {"crotch height of 250 mm", "\"Ultra High\"", "bottom bracket (290 mm)", "no seat tube"}},
        UndefinedCase{"TopTubeJustAboveTheBottomBracketButNoRoomForTheTube",
                      [](Session& s) { s.CrotchHt = 300; },
                      false,
                      {"crotch height of 300 mm", "\"Moderate Road Race\"", "top tube (280 mm)"}},
        UndefinedCase{"ASaddleHeightBeyondAnyNumber",
                      [](Session& s) { s.CrotchHt = 1e308; },
                      false,
                      {"crotch height 1E+308 mm", "knee height 540 mm", "arm 620 mm", "cannot be calculated"}}),
    [](const auto& info) { return std::string(info.param.label); });

// No trunk and no arm with the hip above the bar: the hand never comes down, however far the back bends. The
// bending stops at the last step that leaves the upper back at or above horizontal.
TEST(FitBendLimit, StopsBeforeTheUpperBackBendsPastHorizontalWithNoFit) {
    Session s = EarlierFitSession();
    // With both lengths at zero, bending has nothing to lower the hand with, so only the limit on
    // the upper back can end the loop.
    s.Trunk = 0;
    s.Arm = 0;
    s.HipHt = 2000;
    const FitOutcome outcome = CalculateFit(s);
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error->kind, FitErrorKind::BendLimit);
    EXPECT_EQ(outcome.error->title, QStringLiteral("Handlebar Out of Reach"));
    EXPECT_TRUE(outcome.error->text.startsWith(
        QStringLiteral("The hand cannot reach the handlebar with these measurements and stems")));
    EXPECT_TRUE(outcome.error->text.contains(QStringLiteral("hip height (2000 mm)")));
    ExpectBackAnglesUnchanged(s);

    // Works out the back angles the bending began from, on a copy. The session itself still holds
    // the earlier fit's angles, as just checked, and those say nothing about this rider's start.
    Session start = s;
    SetLowerBackAngle(start);
    SetMidBackAngle(start);
    SetUpperBackAngle(start);
    const double startDegrees = start.UpperBackAngle * 180 / M_PI;
    EXPECT_GT(outcome.bendSteps, 0);
    // Together these bounds pin the step count to the largest whole number of steps that fits into
    // the starting angle. With made-up figures, a start of 10.2 degrees and steps of 0.5 allow 20
    // steps, as 10.0 fits and 10.5 does not. The 1e-9 allows for rounding in the repeated
    // subtraction and the conversion from radians.
    EXPECT_LE(outcome.bendSteps * kUpperBackStepDegrees, startDegrees + 1e-9);
    EXPECT_GT((outcome.bendSteps + 1) * kUpperBackStepDegrees, startDegrees - 1e-9);
}

// The bend loop leaves out the sines of steps that cannot reach the bar; its steps, back angles and outcome must
// be those of testing the hand height after every single step, for riders of every build and every choice.
TEST(FitBendLoop, GivesExactlyTheStepsAndAnglesOfTestingEveryStep) {
    // A fixed seed gives the same riders on each run with the same standard library, so a rider
    // number in a failure can be found again. Adding, removing or reordering a draw changes the
    // riders after it.
    std::mt19937_64 random(20261215);
    const auto between = [&](double low, double high) { return std::uniform_real_distribution(low, high)(random); };
    for (int rider = 0; rider < 20000; ++rider) {
        Session s;
        s.CrotchHt = between(500, 1100);
        s.KneeHt = between(300, 700);
        s.Thigh = between(350, 750);
        s.HipHt = between(600, 1400);
        // Every 50th rider has no trunk and every 70th no arm, and every 350th has neither, so the
        // bend limit is tried as well as ordinary reaches. Rider 0 is one of those with neither.
        s.Trunk = rider % 50 == 0 ? 0 : between(300, 900);
        s.Arm = rider % 70 == 0 ? 0 : between(300, 900);
        // Gives each preference a random position within its list. The distribution includes both
        // ends, hence the size less one.
        for (const PreferenceList* list : kPreferenceLists) {
            list->setPosition(s,
                              std::uniform_int_distribution<int>(0, static_cast<int>(list->items.size()) - 1)(random));
        }
        // The result is dropped, so the call can count only for what it leaves in the session. It
        // comes before the copy so that both calculations start from the same state.
        BackFlexDegrees(s);

        // The plain version of the bending, used as the reference: set the starting angles, then
        // compare hand and bar after each single step. It runs on a copy, so CalculateFit below
        // gets the rider untouched.
        Session stepped = s;
        SetLowerBackAngle(stepped);
        SetMidBackAngle(stepped);
        SetUpperBackAngle(stepped);
        int steps = 0;
        bool bendLimit = false;
        // A height that is not a number makes this comparison false and ends the loop; the loop
        // therefore cannot judge such a rider, which is left to the refusal check below.
        while (HandlebarHeight(stepped) < HandHeight(stepped)) {
            // Tested before the step is taken, so the upper back never passes horizontal and the
            // step that would do so is not counted.
            if (stepped.UpperBackAngle - Radians(kUpperBackStepDegrees) < 0) {
                bendLimit = true;
                break;
            }
            BendForwardStep(stepped);
            ++steps;
        }

        const FitOutcome outcome = CalculateFit(s);
        // An undefined fit has no steps or angles to compare. The bend limit is not skipped,
        // because both versions must agree on it.
        if (outcome.error && outcome.error->kind == FitErrorKind::UndefinedFit) {
            continue;  // refused before or after bending, whatever the loop did
        }
        ASSERT_EQ(outcome.bendSteps, steps) << "rider " << rider;
        ASSERT_EQ(outcome.error.has_value() && outcome.error->kind == FitErrorKind::BendLimit, bendLimit);
        // At the bend limit the fit leaves the session's earlier back angles alone, while the copy
        // has been bent, so the angles can be compared only when the hand reached the bar.
        if (!bendLimit) {
            // Equality is exact, so a shortcut in the loop has to reproduce the rounding of the
            // single steps. Subtracting several steps at once as one product could differ in the
            // last bits and fail here.
            ASSERT_EQ(s.MidBackAngle, stepped.MidBackAngle) << "rider " << rider;
            ASSERT_EQ(s.UpperBackAngle, stepped.UpperBackAngle) << "rider " << rider;
        }
    }
}

TEST(FitInvalidChoice, APositionOutsideItsListIsRefusedBeforeAnythingChanges) {
    Session s = EarlierFitSession();
    // The other choices stay valid, so the message has to single out the stem rise and quote the
    // position as it was given.
    s.StemRiseIndex = 40;
    const FitOutcome outcome = CalculateFit(s);
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error->kind, FitErrorKind::InvalidChoice);
    EXPECT_EQ(outcome.error->text,
              QStringLiteral("The stem rise position 40 is not in its list. Please choose the stem rise again."));
    ExpectBackAnglesUnchanged(s);
}

}  // namespace
