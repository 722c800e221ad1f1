// The fast number text against the routine it replaced, over millions of doubles: random bit patterns of every
// magnitude, fitter-sized lengths, and the halves and near-halves where rounding decides.
#include "session/numbers.h"
#include "tests/session/reference_numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

// The values alternate among the kinds that matter; a quarter are negated.
class Values {
public:
    double next() {
        double value = 0;
        switch (m_count++ % 4) {
            case 0: {  // any finite double
                do {
                    const std::uint64_t bits = m_random();
                    std::memcpy(&value, &bits, sizeof value);
                } while (!std::isfinite(value));
                break;
            }
            case 1:  // a length or angle as the fit gives them
                value = std::uniform_real_distribution(0.0, 2500.0)(m_random);
                break;
            default: {  // a half at one to four decimals, or one of its neighbours
                const int decimals = std::uniform_int_distribution(0, 4)(m_random);
                const double whole = static_cast<double>(std::uniform_int_distribution(0, 99999)(m_random));
                const double half = (whole + 0.5) / std::pow(10.0, decimals);
                const int nudge = std::uniform_int_distribution(-2, 2)(m_random);
                value = half;
                for (int i = 0; i < std::abs(nudge); ++i) {
                    value = std::nextafter(value, nudge < 0 ? 0.0 : 1e300);
                }
                break;
            }
        }
        return m_count % 4 == 1 ? -value : value;
    }

private:
    std::mt19937_64 m_random{20261215};
    std::uint64_t m_count = 0;
};

// A double's exact shortest text, for a failure message.
std::string Exact(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The texts written straight into bytes against the QStrings: the general text, and "0", "0.0", "0.00" or "0.000"
// as `i` picks the decimals. The bytes are appended, so what stands before them must stay.
::testing::AssertionResult SameBytes(double value, int i, const NumberSymbols& symbols) {
    std::string general = "x";
    AppendGeneralNumber(general, value, symbols);
    if (general != "x" + GeneralNumber(value, symbols).toStdString()) {
        return ::testing::AssertionFailure() << "AppendGeneralNumber(" << Exact(value) << ") wrote " << general;
    }
    const int decimals = i % 4;
    const QString format = decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, u'0');
    const std::string expected = FormatNumber(value, format, symbols).toStdString();
    std::string fixed = "x";
    AppendFixedNumber(fixed, value, decimals, symbols);
    if (fixed != "x" + expected) {
        return ::testing::AssertionFailure() << "AppendFixedNumber(" << Exact(value) << ", " << decimals << ") wrote "
                                             << fixed << ", not x" << expected;
    }
    if (FixedNumber(value, decimals) != FormatNumber(value, format)) {  // both in the user's locale
        return ::testing::AssertionFailure() << "FixedNumber(" << Exact(value) << ", " << decimals << ") is "
                                             << FixedNumber(value, decimals).toStdString();
    }
    return ::testing::AssertionSuccess();
}

// The general text, a fixed format and half-to-even rounding of the value against the routine as first written;
// `i` picks the format and the decimals, so that a run of values goes through all of them.
::testing::AssertionResult SameAsReference(double value, int i, const NumberSymbols& symbols) {
    const QString formats[] = {QStringLiteral("0.0"), QStringLiteral("0.00"), QStringLiteral("0.000"),
                               QStringLiteral("00.000"), QStringLiteral("0")};
    const QString general = GeneralNumber(value, symbols);
    if (general != ReferenceGeneralNumber(value)) {
        return ::testing::AssertionFailure() << "GeneralNumber(" << Exact(value) << ") is " << general.toStdString()
                                             << ", not " << ReferenceGeneralNumber(value).toStdString();
    }
    if (const auto bytes = SameBytes(value, i, symbols); !bytes) {
        return bytes;
    }
    const QString& format = formats[i % std::size(formats)];
    const QString fixed = FormatNumber(value, format, symbols);
    if (fixed != ReferenceFormatNumber(value, format)) {
        return ::testing::AssertionFailure()
               << "FormatNumber(" << Exact(value) << ", " << format.toStdString() << ") is " << fixed.toStdString()
               << ", not " << ReferenceFormatNumber(value, format).toStdString();
    }
    const int decimals = i % 4;
    const double rounded = RoundHalfEven(value, decimals);
    // The 15 digits of the largest doubles, 1.79769313486232e308, lie beyond them: the routine as first written read
    // them back as zero, where such a value, which has no decimals to round, is now kept.
    const double reference =
        std::fabs(value) >= 1.797693134862315e308 ? value : ReferenceRoundHalfEven(value, decimals);
    if (std::memcmp(&rounded, &reference, sizeof rounded) != 0) {
        return ::testing::AssertionFailure() << "RoundHalfEven(" << Exact(value) << ", " << decimals << ") is "
                                             << Exact(rounded) << ", not " << Exact(reference);
    }
    return ::testing::AssertionSuccess();
}

TEST(NumberTextFastPath, GivesTheSameTextAndDoublesAsTheRoutineItReplaced) {
    const NumberSymbols symbols = LocaleNumberSymbols();
    Values values;
    for (int i = 0; i < 3'000'000; ++i) {
        ASSERT_TRUE(SameAsReference(values.next(), i, symbols));
    }
}

// Symbols beyond ASCII, as some locales have them (an Arabic decimal separator, a minus sign of its own), come out
// as their UTF-8, the same as the QString's.
TEST(NumberTextFastPath, WritesSymbolsBeyondAsciiAsUtf8) {
    const NumberSymbols symbols{QString(QChar(0x066B)), QString(QChar(0x2212))};
    Values values;
    for (int i = 0; i < 20'000; ++i) {
        ASSERT_TRUE(SameBytes(values.next(), i, symbols));
    }
    for (const double value : {-1.5, -0.0, -1e-7, -std::numeric_limits<double>::infinity(), 1e300}) {
        ASSERT_TRUE(SameBytes(value, 1, symbols));
    }
}

double Read(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Doubles whose 15-digit decimal the last bits decide, each with its two nearest neighbours on either side: halves
// of the 15th digit, both the decimal ones no double holds and the exact ones it does; values just below powers of
// ten, whose rounding carries into one more digit; subnormals and the ends of the range; and, around them, values
// as the fit computes them and random bit patterns of every magnitude.
std::vector<double> DecidingValues() {
    std::mt19937_64 random{20261216};
    const auto between = [&random](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    std::vector<double> values;
    const auto withNeighbours = [&values](double value) {
        values.push_back(value);
        double up = value;
        double down = value;
        for (int step = 0; step < 2; ++step) {
            up = std::nextafter(up, std::numeric_limits<double>::infinity());
            down = std::nextafter(down, -std::numeric_limits<double>::infinity());
            values.push_back(up);
            values.push_back(down);
        }
    };
    constexpr std::int64_t kFifteenDigitsLeast = 100'000'000'000'000;
    // "1234567890123455" at magnitudes from 1e-12 to 1e20: a half of the 15th digit as the nearest double.
    for (int i = 0; i < 12'000; ++i) {
        const std::int64_t digits = between(kFifteenDigitsLeast, 10 * kFifteenDigitsLeast - 1);
        withNeighbours(Read(std::to_string(digits) + "5e" + std::to_string(between(-27, 5))));
    }
    // Exact halves: an integer of 1 to 15 digits and an odd number of 2^-k, where k makes 16 digits in all (the
    // last a 5), and 16-digit integers ending in 5 below 2^53.
    for (int i = 0; i < 12'000; ++i) {
        const int integerDigits = static_cast<int>(between(1, 15));
        const auto power = static_cast<std::int64_t>(std::pow(10.0, integerDigits - 1));
        const int k = 16 - integerDigits;
        const double whole = static_cast<double>(between(power, 10 * power - 1));
        withNeighbours(whole +
                       std::ldexp(static_cast<double>(2 * between(0, (std::int64_t{1} << (k - 1)) - 1) + 1), -k));
    }
    for (int i = 0; i < 2'000; ++i) {
        withNeighbours(static_cast<double>(10 * between(kFifteenDigitsLeast, 900'719'925'474'098) + 5));
    }
    // Odd multiples of small powers of two: exact doubles with a 5 last, of 16 digits and of more.
    for (int i = 0; i < 5'000; ++i) {
        withNeighbours(
            std::ldexp(static_cast<double>(2 * between(0, 1 << 24) + 1), -static_cast<int>(between(17, 60))));
    }
    // 15 digits, most of them zeros, at magnitudes from 1e-12 to 1e20: texts whose zeros end, begin and break off.
    for (int i = 0; i < 6'000; ++i) {
        std::string digits(15, '0');
        for (char& digit : digits) {
            if (between(0, 3) == 0) {
                digit = static_cast<char>('0' + between(1, 9));
            }
        }
        digits.front() = static_cast<char>('0' + between(1, 9));
        withNeighbours(Read(digits + "e" + std::to_string(between(-26, 6))));
    }
    // Below each power of ten: the power, the half of the 15th digit beneath it, and 15 nines.
    for (int p = -20; p <= 25; ++p) {
        const std::string below = "e" + std::to_string(p - 1);
        withNeighbours(Read("1e" + std::to_string(p)));
        withNeighbours(Read("9.999999999999995" + below));
        withNeighbours(Read("9.9999999999999949" + below));
        withNeighbours(Read("9.99999999999999" + below));
    }
    withNeighbours(999'999'999'999'999.5);
    // Subnormals, the smallest normal double and the largest.
    withNeighbours(std::numeric_limits<double>::denorm_min());
    withNeighbours(std::numeric_limits<double>::min());
    withNeighbours(std::numeric_limits<double>::max());
    for (int i = 0; i < 5'000; ++i) {
        values.push_back(std::bit_cast<double>(static_cast<std::uint64_t>(between(1, (std::int64_t{1} << 52) - 1))));
    }
    // Lengths and angles as sums, products, quotients and trigonometry of readings make them.
    std::uniform_real_distribution<double> reading(0.001, 10'000.0);
    for (int i = 0; i < 50'000; ++i) {
        const double a = reading(random);
        const double b = reading(random);
        const double made[] = {a + b,
                               a - b,
                               a * b / 1000,
                               a / 25.4,
                               std::sin(a) * b,
                               std::atan2(a, b) * 180 / std::numbers::pi,
                               std::sqrt(a * a + b * b),
                               std::tan(a / b) * a};
        values.push_back(made[i % std::size(made)]);
    }
    // Any bit pattern: every magnitude, now and then an infinity or a NaN.
    for (int i = 0; i < 40'000; ++i) {
        values.push_back(std::bit_cast<double>(random()));
    }
    return values;
}

TEST(NumberTextFastPath, KeepsEveryDigitWhereTheLastBitsDecideThem) {
    const NumberSymbols symbols = LocaleNumberSymbols();
    const std::vector<double> values = DecidingValues();
    for (std::size_t i = 0; i < values.size(); ++i) {
        ASSERT_TRUE(SameAsReference(values[i], static_cast<int>(i), symbols));
        ASSERT_TRUE(SameAsReference(-values[i], static_cast<int>(i) + 1, symbols));
    }
}

// Readings as fitters type them, and texts that are no plain reading, read as the locale reads them.
TEST(NumberTextFastPath, ReadsTypedTextAsTheLocaleDoes) {
    const QLocale locale;
    const NumberSymbols symbols = LocaleNumberSymbols();
    Values values;
    const QString odd[] = {QStringLiteral("1.2.3"), QStringLiteral("1,5"), QStringLiteral("1.5"), QStringLiteral(".5"),
                           QStringLiteral("5."), QStringLiteral("-0"), QStringLiteral("+7"), QStringLiteral("1e3"),
                           QStringLiteral("1 000"), QStringLiteral("0012"), QStringLiteral("٣"), QStringLiteral("inf"),
                           QString(70, QLatin1Char('9')), QStringLiteral("12a"), QStringLiteral("  42 "),
                           // 15 digits and one more, the most one division reads exactly and the least it leaves
                           QStringLiteral("999999999999999"), QStringLiteral("9999999999999999"),
                           QStringLiteral("0.00000000000001"), QStringLiteral("1234567.12345678"),
                           QStringLiteral("9007199254740993"), QStringLiteral("0.1234567890123455")};
    for (const QString& text : odd) {
        bool ok = false;
        const double expected = locale.toDouble(text.trimmed(), &ok);
        const auto parsed = ParseNumber(text);
        ASSERT_EQ(parsed.has_value(), ok && std::isfinite(expected)) << text.toStdString();
        if (parsed) {
            ASSERT_EQ(*parsed, expected) << text.toStdString();
        }
    }
    for (int i = 0; i < 300'000; ++i) {
        const double value = std::fabs(values.next());
        const QString text = i % 2 == 0 ? GeneralNumber(value, symbols)
                                        : FormatNumber(std::fmod(value, 1e6), QStringLiteral("0.000"), symbols);
        bool ok = false;
        const double expected = locale.toDouble(text, &ok);
        const auto parsed = ParseNumber(text);
        ASSERT_EQ(parsed.has_value(), ok && std::isfinite(expected)) << text.toStdString();
        if (parsed) {
            ASSERT_EQ(std::memcmp(&*parsed, &expected, sizeof expected), 0) << text.toStdString();
        }
    }
}

}  // namespace
