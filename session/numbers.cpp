// Number text: every rounding works on the 15-significant-digit decimal form of the double, the precision the
// fitter's numbers are written with, so a binary sum such as 6.349999999999996 rounds as the 6.35 it shows.
// Digits go to and from text with <charconv>, which ignores the C library's locale: under a German process
// locale strtod would stop at the ".", and the separator the fitter sees comes from QLocale alone.
#include "session/numbers.h"

#include <QLocale>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>

namespace {

constexpr int kSignificantDigits = 15;

// A non-negative value as 0.d1d2...dn x 10^pointPos: the first pointPos digits stand before the point. Digits are
// ASCII; `count` of them are meaningful, the first non-zero unless the value is zero.
struct Decimal {
    char digits[kSignificantDigits + 1];  // one more for a carry out of the first digit
    int count = 0;
    int pointPos = 1;
};

Decimal DecimalOf(double magnitude) {
    Decimal d;
    if (magnitude == 0) {
        std::fill_n(d.digits, kSignificantDigits, '0');
        d.count = kSignificantDigits;
        return d;
    }
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, kSignificantDigits - 1);
    // buffer: "d.dddddddddddddde+XX" (or e-XXX)
    d.digits[0] = buffer[0];
    std::copy_n(buffer + 2, kSignificantDigits - 1, d.digits + 1);
    d.count = kSignificantDigits;
    const char* exponentText = buffer + kSignificantDigits + 2;
    const bool negativeExponent = *exponentText == '-';
    int exponent = 0;
    for (const char* c = exponentText + 1; c < written.ptr; ++c) {
        exponent = exponent * 10 + (*c - '0');
    }
    d.pointPos = (negativeExponent ? -exponent : exponent) + 1;
    return d;
}

enum class Halves { AwayFromZero, ToEven };

// Keeps the digits up to `decimals` places after the point, rounding the first dropped digit and those after it.
// A carry out of the first digit makes the decimal one digit longer ("999.96" to one place is "1000.0").
Decimal Rounded(const Decimal& d, int decimals, Halves halves) {
    const int keep = d.pointPos + decimals;  // digits kept from the front
    if (keep >= d.count) {
        return d;  // the zeros beyond the last digit are implied
    }
    Decimal r;
    r.pointPos = d.pointPos;
    if (keep < 0) {
        r.count = 0;  // everything lies beyond half a unit of the last place: rounds to zero
        return r;
    }
    std::copy_n(d.digits, keep, r.digits);
    r.count = keep;
    const char next = d.digits[keep];
    const bool restNonZero = std::any_of(d.digits + keep + 1, d.digits + d.count, [](char c) { return c != '0'; });
    bool up = next > '5' || (next == '5' && restNonZero);
    if (!up && next == '5') {
        const bool lastOdd = keep > 0 && (r.digits[keep - 1] - '0') % 2 == 1;
        up = halves == Halves::AwayFromZero || lastOdd;
    }
    if (up) {
        int i = keep - 1;
        while (i >= 0 && r.digits[i] == '9') {
            r.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++r.digits[i];
        } else {
            std::copy_backward(r.digits, r.digits + r.count, r.digits + r.count + 1);
            r.digits[0] = '1';
            ++r.count;
            ++r.pointPos;
        }
    }
    return r;
}

// The digit standing at 10^power in 0.digits x 10^pointPos.
char DigitAt(const Decimal& d, int power) {
    const int index = d.pointPos - 1 - power;
    return index >= 0 && index < d.count ? d.digits[index] : '0';
}

// Writes the decimal with `decimals` places and at least `integerMin` integer digits (no leading zeros beyond
// those, always one), in one allocation.
QString Laid(const Decimal& d, bool negative, int decimals, int integerMin, const NumberSymbols& symbols) {
    int top = std::max(d.pointPos - 1, 0);  // highest power written before the point
    while (top > 0 && DigitAt(d, top) == '0') {
        --top;
    }
    top = std::max(top, integerMin - 1);
    // A view, not a copy: a copy would count references on the shared symbols from every thread that writes numbers.
    const QStringView sign = negative ? QStringView(symbols.negativeSign) : QStringView();
    const qsizetype length = sign.size() + (top + 1) + (decimals > 0 ? symbols.decimalPoint.size() + decimals : 0);
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    out = std::copy(sign.begin(), sign.end(), out);
    for (int power = top; power >= 0; --power) {
        *out++ = QLatin1Char(DigitAt(d, power));
    }
    if (decimals > 0) {
        out = std::copy(symbols.decimalPoint.cbegin(), symbols.decimalPoint.cend(), out);
        for (int power = -1; power >= -decimals; --power) {
            *out++ = QLatin1Char(DigitAt(d, power));
        }
    }
    return text;
}

}  // namespace

namespace {

// The user's locale and its symbols, kept per thread: building a QLocale takes a lock and asks the system each
// time, which cost more than writing the number and stalled threads answering lines side by side. A change of
// QLocale's default is announced by UserLocaleChanged and taken up at each thread's next number.
std::atomic<int> g_localeGeneration{0};

struct KeptLocale {
    int generation = -1;
    QLocale locale;
    NumberSymbols symbols;
};

const KeptLocale& Kept() {
    thread_local KeptLocale kept;
    const int generation = g_localeGeneration.load(std::memory_order_acquire);
    if (kept.generation != generation) {
        kept.locale = QLocale();
        kept.symbols = {kept.locale.decimalPoint(), kept.locale.negativeSign()};
        kept.generation = generation;
    }
    return kept;
}

}  // namespace

void UserLocaleChanged() {
    g_localeGeneration.fetch_add(1, std::memory_order_acq_rel);
}

const QLocale& UserLocale() {
    return Kept().locale;
}

const NumberSymbols& LocaleNumberSymbols() {
    return Kept().symbols;
}

QString GeneralNumber(double value) {
    return GeneralNumber(value, LocaleNumberSymbols());
}

QString GeneralNumber(double value, const NumberSymbols& symbols) {
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value < 0 ? symbols.negativeSign + QStringLiteral("Infinity") : QStringLiteral("Infinity");
    }
    if (value == 0) {
        return QStringLiteral("0");
    }
    Decimal d = DecimalOf(std::fabs(value));
    while (d.count > 1 && d.digits[d.count - 1] == '0') {
        --d.count;  // trailing zeros are not written
    }
    const int exponent = d.pointPos - 1;
    if (exponent < -5 || exponent >= 15) {
        Decimal mantissa = d;
        mantissa.pointPos = 1;
        char exponentText[8];
        const auto written = std::to_chars(exponentText, exponentText + sizeof exponentText, std::abs(exponent));
        const QString exponentDigits = QString::fromLatin1(exponentText, written.ptr - exponentText);
        return Laid(mantissa, value < 0, d.count - 1, 1, symbols) +
               (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
               exponentDigits.rightJustified(2, QLatin1Char('0'));
    }
    return Laid(d, value < 0, std::max(d.count - d.pointPos, 0), 1, symbols);
}

QString FormatNumber(double value, const QString& format) {
    return FormatNumber(value, format, LocaleNumberSymbols());
}

QString FormatNumber(double value, const QString& format, const NumberSymbols& symbols) {
    const int point = format.indexOf(QLatin1Char('.'));
    const int integerMin = point < 0 ? format.size() : point;
    const int decimals = point < 0 ? 0 : format.size() - point - 1;
    if (!std::isfinite(value)) {
        return GeneralNumber(value, symbols);
    }
    const Decimal d = Rounded(DecimalOf(std::fabs(value)), decimals, Halves::AwayFromZero);
    return Laid(d, value < 0, decimals, integerMin, symbols);
}

QString UserNumberText(const QString& plain) {
    qsizetype digits = 0;
    qsizetype points = 0;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar c = plain[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digits;
        } else if (c == QLatin1Char('.') && digits > 0 && points == 0) {
            ++points;
        } else if (!(c == QLatin1Char('-') && i == 0)) {
            return plain;
        }
    }
    if (digits == 0 || plain.endsWith(QLatin1Char('.'))) {
        return plain;
    }
    const NumberSymbols& symbols = LocaleNumberSymbols();
    QString text = plain;
    text.replace(QLatin1Char('.'), symbols.decimalPoint);
    if (text.startsWith(QLatin1Char('-'))) {
        text.replace(0, 1, symbols.negativeSign);
    }
    return text;
}

double RoundHalfEven(double value, int decimals) {
    if (!std::isfinite(value)) {
        return value;
    }
    const Decimal d = Rounded(DecimalOf(std::fabs(value)), decimals, Halves::ToEven);
    if (d.count == 0) {
        return value < 0 ? -0.0 : 0.0;
    }
    // digits x 10^(pointPos - count): the same decimal as its fixed text, so from_chars gives the same double.
    char text[kSignificantDigits + 16];
    char* end = std::copy_n(d.digits, d.count, text);
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, d.pointPos - d.count).ptr;
    double magnitude = 0;
    if (std::from_chars(text, end, magnitude).ec == std::errc::result_out_of_range) {
        return value;  // within a hair of the largest double, whose 15 digits round beyond it; it has no decimals
    }
    return value < 0 ? -magnitude : magnitude;
}

namespace {

// Plain digits with at most one decimal point between digits, as fitters type readings, read by <charconv>
// exactly as the locale would read them (both round correctly); the locale reads everything else, including
// signs, exponents and group separators. The system locale asks the system for its symbols under a lock on every
// call, which cost more than the reading itself.
std::optional<double> PlainReading(QStringView text, const QString& decimalPoint) {
    char ascii[64];
    if (text.size() >= static_cast<qsizetype>(sizeof ascii) || decimalPoint.size() != 1) {
        return std::nullopt;
    }
    const QChar point = decimalPoint.front();
    qsizetype pointAt = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == point && pointAt < 0 && i > 0 && i + 1 < text.size()) {
            pointAt = i;
            ascii[i] = '.';
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ascii[i] = static_cast<char>(c.unicode());
        } else {
            return std::nullopt;
        }
    }
    double value = 0;
    const auto read = std::from_chars(ascii, ascii + text.size(), value);
    if (read.ec != std::errc() || read.ptr != ascii + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<double> ParseNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    if (const auto plain = PlainReading(trimmed, LocaleNumberSymbols().decimalPoint)) {
        return plain;
    }
    bool ok = false;
    const double value = UserLocale().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool IsNumeric(const QString& text) {
    return ParseNumber(text).has_value();
}
