// Number text: general format, fixed formats, half-to-even rounding and parsing, in English and German.
#include "session/numbers.h"
#include "session/entry_checks.h"
#include "session/units.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

namespace {

// The pointers hold string literals, which last for the whole run, so the test framework may copy
// a case freely. Both texts are read with QString::fromLatin1, so a case has to stay within
// Latin-1.
struct FormatCase {
    const char* what;
    double value;
    const char* format;
    const char* expected;
};

// Named in a failure by what the case shows.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.what;
}

class FixedFormat : public ::testing::TestWithParam<FormatCase> {};

// Rounding starts from the value's 15-digit decimal, not from its binary value. 6.3 + 0.05 falls
// just short of 6.35 in binary, but to 15 digits it is 6.35000000000000, a half, which goes up to
// 6.4; rounding the double itself would give 6.3. No symbols are passed, so the expected texts
// rely on a locale with a decimal point.
TEST_P(FixedFormat, RoundsTheFifteenDigitDecimalHalfAwayFromZero) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatNumber(c.value, QString::fromLatin1(c.format)), QString::fromLatin1(c.expected)) << c.what;
}

// 914.25 is exact in binary and its last kept digit is even, so it tells this rule from half to
// even, which would give 914.2. 99.996 keeps 9999, rounds up to 10000 and so gains an integer
// digit. 1e20 has more integer digits than the 15 that count, and the rest are zeros. A minus sign
// survives even when no non-zero digit does, as in "-0.0".
INSTANTIATE_TEST_SUITE_P(Cases, FixedFormat,
                         ::testing::Values(FormatCase{"binary sum just below a half", 6.3 + 0.05, "0.0", "6.4"},
                                           FormatCase{"exact half", 914.25, "0.0", "914.3"},
                                           FormatCase{"half in binary below", 0.15, "0.0", "0.2"},
                                           FormatCase{"below half", 914.24, "0.0", "914.2"},
                                           FormatCase{"negative rounding to zero keeps its sign", -0.04, "0.0", "-0.0"},
                                           FormatCase{"negative half away from zero", -0.05, "0.0", "-0.1"},
                                           FormatCase{"two integer digits", 5.25, "00.0", "05.3"},
                                           FormatCase{"inches, three decimals", 700.0 / 25.4, "00.000", "27.559"},
                                           FormatCase{"carry into a new digit", 99.996, "00.00", "100.00"},
                                           FormatCase{"zero", 0.0, "00.00", "00.00"},
                                           FormatCase{"small value", 0.0005, "0.000", "0.001"},
                                           FormatCase{"large value", 123456789012.345, "0.0", "123456789012.3"},
                                           FormatCase{"beyond fifteen digits", 1e20, "0.0", "100000000000000000000.0"},
                                           FormatCase{"unit format of millimetres", 1337.3, "0.0", "1337.3"}),
                         NameFromWhat());

struct RoundCase {
    const char* what;
    double value;
    int decimals;
    double expected;
};

// Named in a failure by what the case shows.
void PrintTo(const RoundCase& c, std::ostream* out) {
    *out << c.what;
}

class HalfEven : public ::testing::TestWithParam<RoundCase> {};

// EXPECT_EQ on doubles allows no tolerance: the result has to be the very double that the literal
// in the case stands for, and one last bit off is a failure.
TEST_P(HalfEven, RoundsHalvesToTheEvenDigit) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.expected) << c.what;
}

// 2.675 is stored slightly low but reads 2.67500000000000 at 15 digits; 2.67 ends in an odd digit,
// so the half goes up to 2.68. 0.125 keeps 0.12, which ends in an even digit, and stays. The
// largest double would become 1.79769313486232e308, above what a double can hold, so both ends of
// the range have to come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, HalfEven,
    ::testing::Values(RoundCase{"half to even below", 122.5, 0, 122}, RoundCase{"half to even above", 123.5, 0, 124},
                      RoundCase{"binary 2.67499.. is the half 2.675", 2.675, 2, 2.68},
                      RoundCase{"0.125 to two", 0.125, 2, 0.12}, RoundCase{"negative half", -2.5, 0, -2},
                      RoundCase{"not a half", 477.754, 0, 478}, RoundCase{"sum near a half", 6.3 + 0.05, 1, 6.4},
                      RoundCase{"already round", 54.0, 2, 54.0},
                      RoundCase{"largest double, whose 15 digits lie beyond it", std::numeric_limits<double>::max(), 2,
                                std::numeric_limits<double>::max()},
                      RoundCase{"most negative double", std::numeric_limits<double>::lowest(), 0,
                                std::numeric_limits<double>::lowest()}),
    NameFromWhat());

struct GeneralCase {
    const char* what;
    double value;
    const char* expected;
};

// Named in a failure by what the case shows.
void PrintTo(const GeneralCase& c, std::ostream* out) {
    *out << c.what;
}

class General : public ::testing::TestWithParam<GeneralCase> {};

// Rounding to 15 digits and dropping the zeros at the end hides the residue of binary arithmetic,
// so a computed product reads like the number a person would write.
TEST_P(General, WritesUpToFifteenSignificantDigits) {
    const GeneralCase& c = GetParam();
    EXPECT_EQ(GeneralNumber(c.value), QString::fromLatin1(c.expected)) << c.what;
}

// The cases sit on both sides of each switch of notation. 0.00001 has exponent -5 and stays plain,
// while 0.000001 has -6 and becomes 1E-06, its exponent filled to two digits. 1e15 would need 16
// integer digits, one more than are significant, so it takes an exponent too.
INSTANTIATE_TEST_SUITE_P(
    Cases, General,
    ::testing::Values(GeneralCase{"whole number", 1750, "1750"}, GeneralCase{"one decimal", 862.7, "862.7"},
                      GeneralCase{"binary product shown short", (540 - 12.7) * 0.91, "479.843"},
                      GeneralCase{"fifteen digits", 1.0 / 3.0, "0.333333333333333"},
                      GeneralCase{"rounded at the fifteenth digit", 123456789012345.6, "123456789012346"},
                      GeneralCase{"smallest plain", 0.00001, "0.00001"}, GeneralCase{"below 1e-5", 0.000001, "1E-06"},
                      GeneralCase{"mantissa with decimals", 0.0000025, "2.5E-06"},
                      GeneralCase{"from 1e15", 1e15, "1E+15"}, GeneralCase{"negative", -0.5, "-0.5"},
                      GeneralCase{"zero", 0.0, "0"}),
    NameFromWhat());

TEST(NumberText, ParsesFieldTextInTheUsersLocale) {
    // An empty optional is unequal to every number, so these lines check both that the text is
    // accepted and what it is read as.
    EXPECT_EQ(ParseNumber(QStringLiteral(" 1750 ")), 1750.0);
    EXPECT_EQ(ParseNumber(QStringLiteral("-3.5")), -3.5);
    EXPECT_EQ(ParseNumber(QStringLiteral("1e3")), 1000.0);
    // Blank text is no number rather than zero, and "nan" and "inf" are refused although they name
    // values a double can hold.
    for (const char* text : {"", "   ", "abc", "12a", "nan", "inf", "1.2.3"}) {
        EXPECT_FALSE(IsNumeric(QString::fromLatin1(text))) << text;
    }
}

TEST(NumberText, UsesDecimalCommasUnderGerman) {
    const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(GeneralNumber(862.7), QStringLiteral("862,7"));
    EXPECT_EQ(FormatNumber(6.3 + 0.05, QStringLiteral("0.0")), QStringLiteral("6,4"));
    EXPECT_EQ(FormatNumber(-0.04, QStringLiteral("0.0")), QStringLiteral("-0,0"));
    EXPECT_EQ(FormatNumber(700.0 / 25.4, QStringLiteral("00.000")), QStringLiteral("27,559"));
    EXPECT_EQ(GeneralNumber(0.0000025), QStringLiteral("2,5E-06"));
    EXPECT_EQ(ParseNumber(QStringLiteral("862,7")), 862.7);
    // Rounding gives a double and not a text, so the decimal comma must have no effect on it.
    EXPECT_EQ(RoundHalfEven(122.5, 0), 122.0);
}

// The program's own number texts, such as the fit preference lists, shown as the fitter's desktop writes numbers.
TEST(NumberText, WritesProgramNumbersWithTheDesktopsSeparator) {
    const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(UserNumberText(QStringLiteral("172.5")), QStringLiteral("172,5"));
    EXPECT_EQ(UserNumberText(QStringLiteral("-10")), QStringLiteral("-10"));
    // A text is changed only when the whole of it is a plain number with digits on both sides of a
    // point; names, half-written numbers and "9-1" have to come back exactly as they were.
    for (const char* text : {"Moderate Road Race", "1.2.3", "5.", ".5", "", "9-1"}) {
        EXPECT_EQ(UserNumberText(QString::fromLatin1(text)), QString::fromLatin1(text)) << text;
    }
}

// A German fitter who types "80.5" learns that the field wants "80,5", not that it is empty.
TEST(EntryCheckMessages, NameTheDesktopsDecimalSeparatorForTextThatIsNoNumber) {
    const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    const QString missing = QStringLiteral("Please Provide Top Tube Height.");
    const QString name = QStringLiteral("Top Tube Height");
    EXPECT_EQ(EntryCheckMessage(QStringLiteral("80.5"), missing, name),
              QStringLiteral("Top Tube Height must be a number, written with this desktop's decimal separator \",\" "
                             "(for example 80,5)."));
    // Blank text counts as nothing entered, so the caller's own message is used instead of the one
    // about the separator.
    EXPECT_EQ(EntryCheckMessage(QStringLiteral(" "), missing, name), missing);
    EXPECT_EQ(EntryCheckMessage(QStringLiteral("0,5"), missing, name), missing);  // a number, only too small
}

// The number of decimals shown follows the unit factor exactly: only 1 and 10 have formats of their own.
TEST(UnitFormat, OnlyExactlyOneAndTenMillimetresHaveFormatsOfTheirOwn) {
    EXPECT_EQ(UnitFormat(UnitFactorAt(0)), QStringLiteral("0.0"));
    EXPECT_EQ(UnitFormat(UnitFactorAt(1)), QStringLiteral("0.00"));
    EXPECT_EQ(UnitFormat(UnitFactorAt(2)), QStringLiteral("0.000"));
    // One billionth away from 10 already gets three decimals: the factor is compared without a
    // tolerance.
    EXPECT_EQ(UnitFormat(10.000000001), QStringLiteral("0.000"));
    // The product 0.1 * 10 rounds to exactly 1.0 as a double, so the exact comparison still finds
    // it.
    EXPECT_EQ(UnitFormat(0.1 * 10), QStringLiteral("0.0"));
}

}  // namespace
