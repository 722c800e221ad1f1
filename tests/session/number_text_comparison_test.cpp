// The fast number text against the routine it replaced, over millions of doubles: random bit patterns of every
// magnitude, fitter-sized lengths, and the halves and near-halves where rounding decides.
#include "session/numbers.h"
#include "tests/session/reference_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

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

TEST(NumberTextFastPath, GivesTheSameTextAndDoublesAsTheRoutineItReplaced) {
    const QString formats[] = {QStringLiteral("0.0"), QStringLiteral("0.00"), QStringLiteral("0.000"),
                               QStringLiteral("00.000"), QStringLiteral("0")};
    const NumberSymbols symbols = LocaleNumberSymbols();
    Values values;
    for (int i = 0; i < 3'000'000; ++i) {
        const double value = values.next();
        ASSERT_EQ(GeneralNumber(value, symbols), ReferenceGeneralNumber(value)) << value;
        const QString& format = formats[i % std::size(formats)];
        ASSERT_EQ(FormatNumber(value, format, symbols), ReferenceFormatNumber(value, format)) << value;
        const int decimals = i % 3;
        const double rounded = RoundHalfEven(value, decimals);
        const double reference = ReferenceRoundHalfEven(value, decimals);
        ASSERT_EQ(std::memcmp(&rounded, &reference, sizeof rounded), 0) << value << " to " << decimals;
    }
}

// Readings as fitters type them, and texts that are no plain reading, read as the locale reads them.
TEST(NumberTextFastPath, ReadsTypedTextAsTheLocaleDoes) {
    const QLocale locale;
    const NumberSymbols symbols = LocaleNumberSymbols();
    Values values;
    const QString odd[] = {QStringLiteral("1.2.3"),       QStringLiteral("1,5"), QStringLiteral("1.5"),
                           QStringLiteral(".5"),          QStringLiteral("5."),  QStringLiteral("-0"),
                           QStringLiteral("+7"),          QStringLiteral("1e3"), QStringLiteral("1 000"),
                           QStringLiteral("0012"),        QStringLiteral("٣"),   QStringLiteral("inf"),
                           QString(70, QLatin1Char('9')), QStringLiteral("12a"), QStringLiteral("  42 ")};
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
