// The comparison with the rider's own bike on the worked example: the saddle move and its direction, the saddle
// offset, the stem, the entry checks and the seat tube angle calculator.
#include "bikesetup/bike_comparison.h"
#include "bikesetup/bike_setup_texts.h"
#include "fit/calculate_fit.h"
#include "fit/fit_formulas.h"
#include "session/angles.h"
#include "session/entry_checks.h"
#include "tests/fit/worked_example.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace {

// The worked example's fit, compared in millimetres with a bike of 820 / 270 / 560 and the given seat tube angle.
struct Comparison {
    // Pins the texts and lengths that the bike comparison gives for one fitted session and one
    // existing bike. Comparison builds both afresh for a test, which then changes an input such as
    // the unit, an angle or a tube length and reads either a calculation or the field texts from
    // results(). Two parameterised suites run one body over a table of named cases. The entry
    // checks and the seat tube angle calculator work on plain texts and numbers and need no fitted
    // session.
    Session s = FittedExample();
    // In order: top tube height, bottom bracket height, top tube length and seat tube angle. The
    // first three are read in the session's unit, the angle in degrees.
    ExistingBike bike{820, 270, 560, 74};

    static Session FittedExample() {
        Session s = WorkedExampleSession();
        // An EXPECT, because the ASSERT macros return without a value and so cannot stand in a
        // function that returns a Session.
        EXPECT_TRUE(CalculateFit(s));
        // Unit index and unit factor are separate fields of the session and are set as a pair, so
        // that every test starts in millimetres.
        s.BikeSetupUnitsIndex = 0;
        s.BikeSetupUnitFactor = BikeSetupUnitFactorAt(0);
        return s;
    }
    std::map<QString, QString> results() const {
        std::map<QString, QString> texts;
        for (const FieldText& field : BikeSetupResults(s, bike)) {
            // A repeated field name would overwrite the earlier text, so a size of 21 in the tests
            // counts distinct names.
            texts[field.field] = field.text;
        }
        return texts;
    }
};

TEST(BikeSetup, TheWorkedExampleGivesTheFittedColumnAndTheAdvice) {
    const Comparison c;
    std::map<QString, QString> targets;
    for (const FieldText& field : BikeSetupTargets(c.s)) {
        targets[field.field] = field.text;
    }
    // Whole maps are compared: the order of the targets does not matter, but a missing or
    // additional field fails.
    EXPECT_EQ(
        targets,
        (std::map<QString, QString>{
            {"Text23", "72.5"}, {"Text25", "467.7"}, {"Text21", "732.5"}, {"Text22", "325.6"}, {"Text24", "766.0"}}));
    const std::map<QString, QString> shown = c.results();
    // Several lengths appear twice, in centimetres and in inches: the stem of 99 mm is 9.9 and 99
    // / 25.4 = 3.898, and the saddle move of about 12.8 mm is 1.3 and 0.505.
    const std::map<QString, QString> expected{{"Text51", "rearward"},   {"Text6", "1.3"},    {"Text15", "0.505"},
                                              {"Text20", "3.8"},        {"Text19", "1.505"}, {"Text17", "9.9"},
                                              {"Text10", "3.898"},      {"Text18", "11.0"},  {"Text11", "4.331"},
                                              {"Text1", "millimeters"}, {"Text16", "105"}};
    for (const auto& [field, text] : expected) {
        EXPECT_EQ(shown.at(field), text) << field.toStdString();
    }
    EXPECT_EQ(shown.size(), 21u);
    EXPECT_EQ(std::lround(YourStemLength(c.s, c.bike)), 99);
    EXPECT_FALSE(StemCannotBeBuilt(c.s, c.bike));
}

// velmora-cli writes only the full texts of the working values: leaving their rounded texts out changes no field, no
// text and no order, in any unit.
TEST(BikeSetup, ResultsWithoutTheRoundedWorkingValuesKeepEveryFieldAndText) {
    Comparison c;
    for (int units = 0; units < 3; ++units) {
        c.s.BikeSetupUnitsIndex = static_cast<std::int16_t>(units);
        c.s.BikeSetupUnitFactor = BikeSetupUnitFactorAt(units);
        const std::vector<FieldText> shown = BikeSetupResults(c.s, c.bike);
        const std::vector<FieldText> written = BikeSetupResults(c.s, c.bike, RoundedWorkingValues::Left);
        // Must stop the test on a difference, since the loop below uses one index for both lists.
        ASSERT_EQ(written.size(), shown.size());
        int rounded = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(written[i].field, shown[i].field);
            EXPECT_EQ(written[i].text, shown[i].text) << shown[i].field.toStdString();
            EXPECT_TRUE(written[i].rounded.isEmpty()) << shown[i].field.toStdString();
            rounded += shown[i].rounded.isEmpty() ? 0 : 1;
        }
        // Shows that the full call does fill rounded texts; without this count the test would also
        // pass if neither call gave one.
        EXPECT_EQ(rounded, 11) << "units " << units;
        // Relies on the unit word being the second field of the list.
        EXPECT_EQ(shown[1].text, units == 0   ? QStringLiteral("millimeters")
                                 : units == 1 ? QStringLiteral("centimeters")
                                              : QStringLiteral("inches"));
    }
}

// velmora-cli writes the fields from their contents, the numbers straight into its answer: each content gives the
// field and the text the window shows, in every unit, under the user's locale too.
TEST(BikeSetup, FieldContentsGiveTheTextsTheWindowShows) {
    Comparison c;
    c.bike.SeatTubeAngle = 73.5;
    for (int units = 0; units < 3; ++units) {
        c.s.BikeSetupUnitsIndex = static_cast<std::int16_t>(units);
        c.s.BikeSetupUnitFactor = BikeSetupUnitFactorAt(units);
        const std::vector<FieldText> results = BikeSetupResults(c.s, c.bike, RoundedWorkingValues::Left);
        const std::vector<FieldContent> contents = BikeSetupResultContents(c.s, c.bike);
        ASSERT_EQ(contents.size(), results.size());
        int general = 0;
        for (std::size_t i = 0; i < results.size(); ++i) {
            EXPECT_EQ(contents[i].field, results[i].field);
            EXPECT_EQ(ShownText(contents[i]), results[i].text) << results[i].field.toStdString();
            // Counts the contents that carry the general format instead of a fixed number of
            // decimals.
            general += contents[i].decimals == FieldContent::kGeneral ? 1 : 0;
        }
        EXPECT_EQ(general, 11) << "units " << units;  // the working values, written in full
        // Both target lists are arrays of five by type, so their sizes need no check of their own.
        const std::array<FieldText, 5> targets = BikeSetupTargets(c.s);
        const std::array<FieldContent, 5> targetContents = BikeSetupTargetContents(c.s);
        for (std::size_t i = 0; i < targets.size(); ++i) {
            EXPECT_EQ(targetContents[i].field, targets[i].field);
            EXPECT_EQ(ShownText(targetContents[i]), targets[i].text) << targets[i].field.toStdString();
            EXPECT_EQ(targetContents[i].decimals, units + 1);  // "0.0", "0.00", "0.000"
        }
    }
}

// One row of the saddle move table. The fitted angle is given as a list index, where 6 stands for
// 73 degrees and 10 for 75, while the existing bike's angle is given in degrees.
struct DirectionCase {
    const char* what;
    int fittedIndex;  // position in the seat tube angle list
    double entered;
    const char* direction;
    double degreesBehind;  // the saddle move's cosines: fitted saddle height x (cos a - cos b), a < b
    double degreesInFront;
};

// Named in a failure by what the case shows.
void PrintTo(const DirectionCase& c, std::ostream* out) {
    *out << c.what;
}

// Adds nothing to the base class; it only gives the suite its name and its parameter type.
class SaddleMove : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(SaddleMove, FollowsTheDifferenceOfTheSeatTubeAngles) {
    const DirectionCase& d = GetParam();
    Comparison c;
    // The fit is not calculated again after this change. The saddle height below is read from the
    // changed session, so the expected move and the tested one start from the same state.
    c.s.SeatTubeAngleIndex = static_cast<std::int16_t>(d.fittedIndex);
    c.bike.SeatTubeAngle = d.entered;
    EXPECT_EQ(SeatMoveDirection(c.s, c.bike), QString::fromLatin1(d.direction));
    const double height = FitSaddleHeight(c.s);
    // The smaller angle has the larger cosine, so the distance is never negative and the direction
    // is told by the word alone. For 73 and 74 degrees: 766 x (0.2924 - 0.2756) is about 12.8 mm.
    const double expected = height * (std::cos(Radians(d.degreesBehind)) - std::cos(Radians(d.degreesInFront)));
    EXPECT_NEAR(YourSaddlePlacement(c.s, c.bike), expected, 1e-9);
    if (QLatin1String(d.direction) == QLatin1String("nowhere")) {
        // Exactly zero, not merely near it: a rounding remainder between equal angles must not
        // count as a move.
        EXPECT_EQ(YourSaddlePlacement(c.s, c.bike), 0);
        // Without a move, one inch of offset remains, which the fields below show as 2.5 cm and
        // 1.000 inch.
        EXPECT_NEAR(RelativeSaddlePlacement(c.s, c.bike), 25.4, 1e-9);
        const std::map<QString, QString> shown = c.results();
        EXPECT_EQ(shown.at("Text6"), QStringLiteral("0.0"));
        EXPECT_EQ(shown.at("Text15"), QStringLiteral("0.000"));
        EXPECT_EQ(shown.at("Text20"), QStringLiteral("2.5"));
        EXPECT_EQ(shown.at("Text19"), QStringLiteral("1.000"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExample, SaddleMove,
    ::testing::Values(DirectionCase{"steeper existing tube moves rearward", 6, 74, "rearward", 73, 74},
                      DirectionCase{"slacker existing tube moves forward", 6, 72, "forward", 72, 73},
                      DirectionCase{"equal at 73 moves nowhere", 6, 73, "nowhere", 73, 73},
                      // Degrees(Radians(75)) is 75.00000000000001: the fitted angle is taken as the list holds it.
                      DirectionCase{"equal at 75 moves nowhere", 10, 75, "nowhere", 75, 75}),
    NameFromWhat());

TEST(BikeSetup, AnotherUnitScalesTheThreeLengthsButNotTheAngle) {
    Comparison c;
    const double stemInMm = YourStemLength(c.s, c.bike);
    // Only the factor changes and the index stays 0, so the word "inches" and the three decimals
    // below show that both follow from the factor.
    c.s.BikeSetupUnitFactor = BikeSetupUnitFactorAt(2);
    EXPECT_DOUBLE_EQ(YourTopTubeHeight(c.s, c.bike), 820 * 25.4);
    EXPECT_DOUBLE_EQ(YourBottomBracketHeight(c.s, c.bike), 270 * 25.4);
    EXPECT_DOUBLE_EQ(YourTopTubeLength(c.s, c.bike), 560 * 25.4);
    EXPECT_EQ(YourSeatTubeAngle(c.s, c.bike), 74);
    // The fitted lengths do not grow with the unit while the entered ones do, so the stem that
    // joins them changes.
    EXPECT_NE(YourStemLength(c.s, c.bike), stemInMm);
    EXPECT_EQ(BikeSetupOutputString(c.s), QStringLiteral("inches"));
    EXPECT_EQ(BikeSetupOutputFormat(c.s), QStringLiteral("0.000"));
    c.s.BikeSetupUnitFactor = BikeSetupUnitFactorAt(1);
    // The 732.5 mm of the worked example divided by 10.
    EXPECT_EQ(BikeSetupTargets(c.s)[2].text, QStringLiteral("73.25"));  // vertical saddle height, two decimals
}

TEST(BikeSetup, ATopTubeAsHighAboveTheBracketAsTheFittedOneKeepsTheFittedStemRise) {
    Comparison c;
    // Both heights can be copied over as they are because the session is in millimetres. The stem
    // rise depends on how far the top tube lies above the bracket, and that distance now equals
    // the fitted one.
    c.bike.BottomBracketHeight = FitBottomBracketHeight(c.s);
    c.bike.TopTubeHeight = FitTopTubeHeight(c.s);
    EXPECT_NEAR(YourStemRise(c.s, c.bike), SelectedStemRise(c.s), 1e-9);
}

TEST(BikeSetup, TheStemIsRoundedToWholeMillimetresHalvesToEven) {
    Comparison c;
    // A top tube length that leaves exactly 122.5 mm of stem.
    c.bike.TopTubeLength = 560 + (YourStemLength(c.s, c.bike) - 122.5);
    // A shorter top tube lengthens the stem by the same amount: 560 + (99.0076 - 122.5) gives a
    // tube of about 536.5 mm. If this did not hold, the rounding below would test nothing.
    ASSERT_NEAR(YourStemLength(c.s, c.bike), 122.5, 1e-9);
    const std::map<QString, QString> shown = c.results();
    // Rounding the half upwards would give 123 mm, shown as 4.843 and 12.3.
    EXPECT_EQ(shown.at("Text10"), QStringLiteral("4.803"));  // 122 mm
    EXPECT_EQ(shown.at("Text17"), QStringLiteral("12.2"));
}

TEST(BikeSetup, AFrameThatNeedsNoStemIsSaidToBeUnusable) {
    Comparison c;
    c.bike.TopTubeLength = 900;  // the bar lies behind the top tube's front end
    // The tube is 340 mm longer than in the worked example, which takes the stem from about 99 mm
    // to about -241 mm.
    EXPECT_LE(YourStemLength(c.s, c.bike), 0);
    EXPECT_TRUE(StemCannotBeBuilt(c.s, c.bike));
    EXPECT_EQ(c.results().size(), 21u);  // the fields still fill
}

// Holds the raw entry texts in the order of ExistingBike, with the field at which each of the two
// checks should stop. The first check leaves the angle out; the second covers all four entries.
struct CheckCase {
    const char* what;
    ExistingBikeTexts texts;
    const char* failsFirst;   // ValidateBikeSetup1; "" passes
    const char* failsSecond;  // ValidateBikeSetup2
};

// Named in a failure by what the case shows.
void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.what;
}

class EntryChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(EntryChecks, StopAtTheFirstEntryThatIsNoNumberOfAtLeastOne) {
    const CheckCase& c = GetParam();
    const auto first = ValidateBikeSetup1(c.texts);
    const auto second = ValidateBikeSetup2(c.texts);
    // A check that passes returns no failure, which is turned into an empty field name so that one
    // comparison serves both outcomes.
    EXPECT_EQ(first ? first->field : QString(), QString::fromLatin1(c.failsFirst));
    EXPECT_EQ(second ? second->field : QString(), QString::fromLatin1(c.failsSecond));
}

// The cases lie close to the limits: 0.5 is below the least entry of 1, and an angle of 90 is
// refused while 89.9 passes. Bad lengths stop both checks at the same field, a bad angle only the
// second.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryChecks,
    ::testing::Values(CheckCase{"all four good", {"820", "270", "560", "74"}, "", ""},
                      CheckCase{"half a millimetre is too little", {"0.5", "270", "560", "74"}, "Text45", "Text45"},
                      CheckCase{"letters in the bracket height", {"820", "2x0", "560", "74"}, "Text46", "Text46"},
                      CheckCase{"an empty angle stops only the calculation", {"820", "270", "560", ""}, "", "Text47"},
                      CheckCase{"a tube leaning forward", {"820", "270", "560", "90"}, "", "Text47"},
                      CheckCase{"just short of upright", {"820", "270", "560", "89.9"}, "", ""}),
    NameFromWhat());

TEST(EntryChecks, NameTheFieldInTheirMessages) {
    const auto failure = ValidateBikeSetup2({"820", "270", "560", "95"});
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, QStringLiteral("The Seat Tube Angle must be below 90\u00b0."));
    EXPECT_EQ(failure->title, QStringLiteral("Seat Tube Angle"));
    // 820.5 - 270: only the two heights are used, so the other entries may be empty.
    EXPECT_EQ(CalculatorDistanceText({"820.5", "270", "", ""}), QStringLiteral("550.5"));
}

// On a German desktop a point where the comma belongs is named as such, in the bike setup and the calculator.
TEST(EntryChecks, TellAGermanDesktopWhichDecimalSeparatorTheyRead) {
    // Holds for the rest of this test, so all the checks below read numbers the German way.
    const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    const auto bike = ValidateBikeSetup1({"80.5", "27", "56", ""});
    ASSERT_TRUE(bike);
    EXPECT_EQ(bike->message, NumberExpectedMessage(QStringLiteral("Top Tube Height")));
    // The same kind of entries with commas pass, the angle included.
    EXPECT_FALSE(ValidateBikeSetup2({"80,5", "27", "56", "73,5"}));
    const auto calculator = ValidateSeatTubeAngle(QStringLiteral("54"), QStringLiteral("16.5"));
    ASSERT_TRUE(calculator);
    EXPECT_EQ(calculator->message, NumberExpectedMessage(QStringLiteral("Seat Tube Offset")));
}

TEST(SeatTubeAngleCalculator, FindsTheAngleFromTheTwoLegs) {
    // The angle is the arctangent of distance over offset: 540 / 165 = 3.27 gives 73.01 degrees.
    // Equal legs give 45, shown without decimals.
    EXPECT_EQ(SeatTubeAngleText(540, 165), QStringLiteral("73.01"));
    EXPECT_EQ(SeatTubeAngleText(300, 300), QStringLiteral("45"));
    EXPECT_EQ(ValidateSeatTubeAngle(QStringLiteral("540"), QStringLiteral("0"))->message,
              QStringLiteral("Please Enter Seat Tube Offset."));
    EXPECT_EQ(ValidateSeatTubeAngle(QStringLiteral("540"), QStringLiteral("-3"))->field, QStringLiteral("Text2"));
    // The limit of 1 applies to the number as entered, not to its length: half an inch is 12.7 mm
    // and is still refused.
    EXPECT_EQ(ValidateSeatTubeAngle(QStringLiteral("21.5"), QStringLiteral("0.5"))->title,  // in inches too
              QStringLiteral("Seat Tube Offset"));
    EXPECT_EQ(ValidateSeatTubeAngle(QString(), QStringLiteral("5"))->message,
              QStringLiteral("Please Enter Bottom Bracket to Top Tube Distance."));
    Session s;
    // The unit word follows from the factor; the index is not set here.
    s.BikeSetupUnitFactor = BikeSetupUnitFactorAt(1);
    EXPECT_EQ(SeatTubeAngleUnitName(s), QStringLiteral("Centimeters"));
}

}  // namespace
