// The size data report's sixteen texts in each output unit, and the rules by which each row is shown.
#include "fit/size_data.h"
#include "fit/calculate_fit.h"
#include "tests/fit/worked_example.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

namespace {

// Fits the worked example's rider and compares the report's texts with fixed strings, once for
// each output unit and once under a German locale. The fit must come before the texts are asked
// for, because they show its results. The unit reaches the report either through the session's
// index or as an argument, and both ways must give the same texts.
Session FittedWorkedExample() {
    Session s = WorkedExampleSession();
    EXPECT_TRUE(CalculateFit(s));
    return s;
}

// As lists, the sixteen texts are compared in one step.
QStringList Texts(const std::array<QString, kSizeDataFieldCount>& texts) {
    return QStringList(texts.begin(), texts.end());
}

// The factor is the number of millimetres in one output unit, so lengths are divided by it: 830 mm
// is 83.00 at 10 and 32.677 at 25.4.
struct UnitCase {
    const char* label;
    int unitsIndex;
    double factor;
    const char* format;
    QStringList texts;
};

void PrintTo(const UnitCase& c, std::ostream* os) {
    *os << c.label;
}

class SizeDataUnits : public ::testing::TestWithParam<UnitCase> {};

// The session's own index is set first, so the call without a unit argument has to pick it up.
TEST_P(SizeDataUnits, ShowsTheWorkedExample) {
    const UnitCase& c = GetParam();
    Session s = FittedWorkedExample();
    s.OutputUnitsIndex = static_cast<std::int16_t>(c.unitsIndex);
    EXPECT_DOUBLE_EQ(OutputUnitFactor(s), c.factor);
    EXPECT_EQ(SizeDataFormat(s), QString::fromLatin1(c.format));
    EXPECT_EQ(Texts(SizeDataTexts(s)), c.texts);
    EXPECT_EQ(Texts(SizeDataTexts(s, c.unitsIndex)), c.texts);
}

// Rows 3, 6, 8, 9 and 12 to 15, counted from 0, read the same in all three units: the crank stays
// "170" even in inches. The other eight follow the unit's factor and format, as 275.0, 27.50 and
// 10.827 show for row 1. The labels become test names, so they must be plain words without spaces.
INSTANTIATE_TEST_SUITE_P(ReportUnits, SizeDataUnits,
                         ::testing::Values(UnitCase{"Millimeters",
                                                    0,
                                                    1,
                                                    "0.0",
                                                    {"830.0", "275.0", "567.1", "73", "165.8", "579.4", "90", "105.0",
                                                     "170", "90", "766.0", "177.5", "32.56", "93.05", "47.21", "-7.9"}},
                                           UnitCase{"Centimeters",
                                                    1,
                                                    10,
                                                    "0.00",
                                                    {"83.00", "27.50", "56.71", "73", "16.58", "57.94", "90", "10.50",
                                                     "170", "90", "76.60", "17.75", "32.56", "93.05", "47.21", "-7.9"}},
                                           UnitCase{
                                               "Inches",
                                               2,
                                               25.4,
                                               "0.000",
                                               {"32.677", "10.827", "22.326", "73", "6.527", "22.813", "90", "4.134",
                                                "170", "90", "30.157", "6.989", "32.56", "93.05", "47.21", "-7.9"}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(SizeData, PlainRowsDropTrailingZerosAndRoundedRowsLoseThem) {
    Session s = WorkedExampleSession();
    s.CrankLengthIndex = 13;   // 172.5
    s.SeatTubeAngleIndex = 7;  // 73.5
    s.CrankRpmIndex = 0;       // "40"
    s.CrotchHt = 850.93;       // Lumbrod saddle height 93.1004, two decimals 93.10
    ASSERT_TRUE(CalculateFit(s));
    const auto texts = SizeDataTexts(s, 0);
    EXPECT_EQ(texts[3], QStringLiteral("73.5"));
    EXPECT_EQ(texts[8], QStringLiteral("172.5"));
    EXPECT_EQ(texts[9], QStringLiteral("40"));
    EXPECT_EQ(texts[13], QStringLiteral("93.1"));
}

// The German locale must be in force when the texts are made. The three rows stand for different
// formats: the unit's own, two decimals, and a negative number with one decimal.
TEST(SizeData, FollowsTheUsersLocale) {
    Session s = FittedWorkedExample();
    ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    const auto texts = SizeDataTexts(s, 1);
    EXPECT_EQ(texts[0], QStringLiteral("83,00"));
    EXPECT_EQ(texts[12], QStringLiteral("32,56"));
    EXPECT_EQ(texts[15], QStringLiteral("-7,9"));
}

}  // namespace
