// Number text: every rounding works on the 15-significant-digit decimal form of the double, the precision the
// fitter's numbers are written with, so a binary sum such as 6.349999999999996 rounds as the 6.35 it shows.
// Digits go to and from text with <charconv>, which ignores the C library's locale: under a German process
// locale strtod would stop at the ".", and the separator the fitter sees comes from QLocale alone.
#include "session/numbers.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

constexpr int kSignificantDigits = 15;

// A non-negative value as 0.d1d2...dn x 10^pointPos: the first pointPos digits stand before the point. Digits are
// ASCII; `count` of them are meaningful, the first non-zero unless the value is zero.
struct Decimal {
    char digits[kSignificantDigits + 1];  // one more for a carry out of the first digit
    int count = 0;
    int pointPos = 1;
};

// The digits as <charconv>'s scientific to_chars writes them: exact for every double, but at some 700 instructions a
// number, more than all else its text takes.
Decimal PrintedDecimalOf(double magnitude) {
    Decimal d;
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

using Wide = unsigned __int128;

// 10^22 is the largest power of ten whose product with a 53-bit mantissa stays below 2^128 (2^53 x 2^73.1).
constexpr int kLargestWidePower = 22;
constexpr std::array<Wide, kLargestWidePower + 1> kWidePowersOfTen = [] {
    std::array<Wide, kLargestWidePower + 1> powers{};
    Wide power = 1;
    for (Wide& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

constexpr std::uint64_t kFifteenDigitsLeast = 100'000'000'000'000;  // 10^14
constexpr std::uint64_t kFifteenDigitsBeyond = 10 * kFifteenDigitsLeast;

// "00" to "99": two digits a division, where one at a time cost as much as the rest of the arithmetic.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes a value below 10^15 as 15 ASCII digits, leading zeros included.
void WriteFifteenDigits(std::uint64_t value, char* out) {
    auto high = static_cast<std::uint32_t>(value / 100'000'000);  // the first 7 digits
    auto low = static_cast<std::uint32_t>(value % 100'000'000);   // the last 8
    for (int end = 14; end > 7; end -= 2) {
        std::copy_n(&kDigitPairs[2 * (low % 100)], 2, out + end - 1);
        low /= 100;
    }
    for (int end = 6; end > 0; end -= 2) {
        std::copy_n(&kDigitPairs[2 * (high % 100)], 2, out + end - 1);
        high /= 100;
    }
    out[0] = static_cast<char>('0' + high);
}

// The same digits by integer arithmetic, for the magnitudes of lengths and angles (about 1e-8 up to 1e15), or
// nothing. A normal double is mantissa / 2^shift exactly, so magnitude x 10^power is (mantissa x 10^power) / 2^shift,
// whose quotient and remainder a 128-bit integer holds without loss. With the power that gives the quotient 15
// digits, the quotient is the digits cut after the 15th and the remainder the exact part cut off: more than half of
// 2^shift rounds up, less rounds down. An exact half, which to_chars gives to the even digit, is left to it too.
std::optional<Decimal> WideDecimalOf(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biasedExponent = static_cast<int>(bits >> 52);  // no sign bit: the magnitude is positive
    const int shift = 1075 - biasedExponent;
    if (biasedExponent == 0 || shift < 1 || shift > 127) {
        return std::nullopt;  // subnormal, beyond 2^52, or a shift the integer cannot take
    }
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    // 2^binary <= magnitude < 2^(binary + 1); binary x log10(2), floored, is the decimal exponent give or take one,
    // and the quotient's digit count below corrects it.
    const int binary = biasedExponent - 1023;
    int power = kSignificantDigits - 1 - ((binary * 78913) >> 18);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (power < 0 || power > kLargestWidePower) {
            return std::nullopt;
        }
        const Wide scaled = mantissa * kWidePowersOfTen[power];
        const Wide wideQuotient = scaled >> shift;
        if (wideQuotient >= kFifteenDigitsBeyond) {
            --power;
            continue;
        }
        if (wideQuotient < kFifteenDigitsLeast) {
            ++power;
            continue;
        }
        auto quotient = static_cast<std::uint64_t>(wideQuotient);
        const Wide remainder = scaled & ((Wide{1} << shift) - 1);
        const Wide half = Wide{1} << (shift - 1);
        if (remainder == half) {
            return std::nullopt;
        }
        Decimal d;
        d.count = kSignificantDigits;
        d.pointPos = kSignificantDigits - power;
        if (remainder > half && ++quotient == kFifteenDigitsBeyond) {
            quotient = kFifteenDigitsLeast;  // 999...9.6 rounds to 1000...0: one more digit before the point
            ++d.pointPos;
        }
        WriteFifteenDigits(quotient, d.digits);
        return d;
    }
    return std::nullopt;
}

Decimal DecimalOf(double magnitude) {
    if (magnitude == 0) {
        Decimal d;
        std::fill_n(d.digits, kSignificantDigits, '0');
        d.count = kSignificantDigits;
        return d;
    }
    if (const auto wide = WideDecimalOf(magnitude)) {
        return *wide;
    }
    return PrintedDecimalOf(magnitude);
}

// The powers of ten that are exact doubles (5^22 < 2^53).
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// digits x 10^exponent as the nearest double, or nothing. With digits at most 2^53 and |exponent| at most 22 both
// factors are exact doubles, and a single product or quotient of exact doubles rounds correctly: the double that
// from_chars or QLocale, which round correctly too, read from the same decimal text, at a fraction of their cost.
std::optional<double> ExactlyScaled(std::uint64_t digits, int exponent) {
    constexpr int kLargest = static_cast<int>(std::size(kExactPowersOfTen)) - 1;
    if (digits > (std::uint64_t{1} << 53) || exponent < -kLargest || exponent > kLargest) {
        return std::nullopt;
    }
    const auto whole = static_cast<double>(digits);
    return exponent < 0 ? whole / kExactPowersOfTen[-exponent] : whole * kExactPowersOfTen[exponent];
}

enum class Halves { AwayFromZero, ToEven };

// Keeps the digits up to `decimals` places after the point, rounding the first dropped digit and those after it.
// A carry out of the first digit makes the decimal one digit longer ("999.96" to one place is "1000.0").
Decimal Rounded(Decimal d, int decimals, Halves halves) {
    const int keep = d.pointPos + decimals;  // digits kept from the front
    if (keep >= d.count) {
        return d;  // the zeros beyond the last digit are implied
    }
    if (keep < 0) {
        d.count = 0;  // everything lies beyond half a unit of the last place: rounds to zero
        return d;
    }
    const char* const rest = d.digits + keep + 1;  // the digits after the first dropped one
    const char* const end = d.digits + d.count;
    d.count = keep;
    const char next = d.digits[keep];
    bool up = next > '5';
    if (next == '5') {
        const bool restNonZero = std::any_of(rest, end, [](char c) { return c != '0'; });
        const bool lastOdd = keep > 0 && (d.digits[keep - 1] - '0') % 2 == 1;
        up = restNonZero || halves == Halves::AwayFromZero || lastOdd;
    }
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            std::copy_backward(d.digits, d.digits + d.count, d.digits + d.count + 1);
            d.digits[0] = '1';
            ++d.count;
            ++d.pointPos;
        }
    }
    return d;
}

// The digit standing at 10^power in 0.digits x 10^pointPos.
char DigitAt(const Decimal& d, int power) {
    const int index = d.pointPos - 1 - power;
    return index >= 0 && index < d.count ? d.digits[index] : '0';
}

// Where a number's text is written: the characters of a QString, or the bytes of an answer that needs no QString.
// The room is made beforehand, the length being known.
struct QCharOut {
    QChar* at;
    void put(char c) { *at++ = QLatin1Char(c); }
    void put(QStringView symbol) { at = std::copy(symbol.begin(), symbol.end(), at); }
};
struct ByteOut {
    char* at;
    void put(char c) { *at++ = c; }
    void put(QStringView symbol) {  // ASCII symbols only: the caller checks
        for (const QChar c : symbol) {
            *at++ = static_cast<char>(c.unicode());
        }
    }
};

// Writes the digits from index `from` up to `to` of 0.digits x 10^pointPos, zeros before and after its digits. A
// run at a time: asking for each digit whether it lies among them cost as much as the rest of the text.
template <typename Out>
void WriteDigits(const Decimal& d, int from, int to, Out& out) {
    int i = from;
    for (; i < to && i < 0; ++i) {
        out.put('0');
    }
    for (; i < to && i < d.count; ++i) {
        out.put(d.digits[i]);
    }
    for (; i < to; ++i) {
        out.put('0');
    }
}

// A number's text before it is written: a fixed text ("NaN", "Infinity", "0", the sign first when `negative`), or
// the decimal with `decimals` places and digits down from 10^top before the point, then "E-05" style when
// `exponent` is set.
struct NumberLayout {
    const char* fixed = nullptr;
    bool negative = false;
    Decimal d;
    int decimals = 0;
    int top = 0;
    std::optional<int> exponent;
};

// The decimal with `decimals` places and at least `integerMin` integer digits (no leading zeros beyond those, always
// one).
NumberLayout Laid(const Decimal& d, bool negative, int decimals, int integerMin) {
    int top = std::max(d.pointPos - 1, 0);  // highest power written before the point
    while (top > 0 && DigitAt(d, top) == '0') {
        --top;
    }
    NumberLayout layout;
    layout.negative = negative;
    layout.d = d;
    layout.decimals = decimals;
    layout.top = std::max(top, integerMin - 1);
    return layout;
}

int ExponentDigits(int exponent) {
    return std::abs(exponent) >= 100 ? 3 : 2;  // at least two, as "1E-05"; doubles reach no 10^1000
}

// The text's length in characters, with the symbols' lengths.
qsizetype LengthOf(const NumberLayout& layout, const NumberSymbols& symbols) {
    const qsizetype sign = layout.negative ? symbols.negativeSign.size() : 0;
    if (layout.fixed) {
        return sign + static_cast<qsizetype>(std::strlen(layout.fixed));
    }
    const qsizetype exponent = layout.exponent ? 2 + ExponentDigits(*layout.exponent) : 0;
    return sign + (layout.top + 1) + (layout.decimals > 0 ? symbols.decimalPoint.size() + layout.decimals : 0) +
           exponent;
}

template <typename Out>
void Write(const NumberLayout& layout, const NumberSymbols& symbols, Out out) {
    // A view, not a copy: a copy would count references on the shared symbols from every thread that writes numbers.
    if (layout.negative) {
        out.put(QStringView(symbols.negativeSign));
    }
    if (layout.fixed) {
        for (const char* c = layout.fixed; *c; ++c) {
            out.put(*c);
        }
        return;
    }
    const Decimal& d = layout.d;
    WriteDigits(d, d.pointPos - 1 - layout.top, d.pointPos, out);
    if (layout.decimals > 0) {
        out.put(QStringView(symbols.decimalPoint));
        WriteDigits(d, d.pointPos, d.pointPos + layout.decimals, out);
    }
    if (layout.exponent) {
        const int exponent = *layout.exponent;
        out.put('E');
        out.put(exponent < 0 ? '-' : '+');
        const int magnitude = std::abs(exponent);
        if (ExponentDigits(exponent) == 3) {
            out.put(static_cast<char>('0' + magnitude / 100));
        }
        out.put(static_cast<char>('0' + magnitude / 10 % 10));
        out.put(static_cast<char>('0' + magnitude % 10));
    }
}

// The text as a QString, in one allocation.
QString TextOf(const NumberLayout& layout, const NumberSymbols& symbols) {
    QString text(LengthOf(layout, symbols), Qt::Uninitialized);
    Write(layout, symbols, QCharOut{text.data()});
    return text;
}

bool IsAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The text appended to `out` as UTF-8: written in place when the symbols are ASCII, as they nearly always are.
void AppendTextOf(std::string& out, const NumberLayout& layout, const NumberSymbols& symbols) {
    if (!IsAscii(symbols.negativeSign) || !IsAscii(symbols.decimalPoint)) {
        out += TextOf(layout, symbols).toStdString();
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(LengthOf(layout, symbols)));
    Write(layout, symbols, ByteOut{out.data() + start});
}

// GeneralNumber's text: up to 15 significant digits, trailing zeros dropped, "1E-05" style below 1e-5 or from 1e15.
NumberLayout GeneralLayout(double value) {
    NumberLayout layout;
    if (std::isnan(value)) {
        layout.fixed = "NaN";
        return layout;
    }
    if (std::isinf(value)) {
        layout.fixed = "Infinity";
        layout.negative = value < 0;
        return layout;
    }
    if (value == 0) {
        layout.fixed = "0";
        return layout;
    }
    Decimal d = DecimalOf(std::fabs(value));
    // Trailing zeros are not written; most of the 15 digits are such zeros, so eight at a time first.
    while (d.count > 8 && std::memcmp(d.digits + d.count - 8, "00000000", 8) == 0) {
        d.count -= 8;
    }
    while (d.count > 1 && d.digits[d.count - 1] == '0') {
        --d.count;
    }
    const int exponent = d.pointPos - 1;
    if (exponent < -5 || exponent >= 15) {
        Decimal mantissa = d;
        mantissa.pointPos = 1;
        layout = Laid(mantissa, value < 0, d.count - 1, 1);
        layout.exponent = exponent;
        return layout;
    }
    return Laid(d, value < 0, std::max(d.count - d.pointPos, 0), 1);
}

// FormatNumber's text for a format with `integerMin` zeros before its point and `decimals` after it.
NumberLayout FormatLayout(double value, int integerMin, int decimals) {
    if (!std::isfinite(value)) {
        return GeneralLayout(value);
    }
    const Decimal d = Rounded(DecimalOf(std::fabs(value)), decimals, Halves::AwayFromZero);
    return Laid(d, value < 0, decimals, integerMin);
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
    return TextOf(GeneralLayout(value), symbols);
}

void AppendGeneralNumber(std::string& out, double value, const NumberSymbols& symbols) {
    AppendTextOf(out, GeneralLayout(value), symbols);
}

QString FormatNumber(double value, const QString& format) {
    return FormatNumber(value, format, LocaleNumberSymbols());
}

QString FormatNumber(double value, const QString& format, const NumberSymbols& symbols) {
    // A plain scan: these formats are a few characters, and QString::indexOf cost more than the scan.
    int point = 0;
    while (point < format.size() && format[point] != QLatin1Char('.')) {
        ++point;
    }
    const int decimals = point < format.size() ? static_cast<int>(format.size()) - point - 1 : 0;
    return TextOf(FormatLayout(value, point, decimals), symbols);
}

QString FixedNumber(double value, int decimals) {
    return TextOf(FormatLayout(value, 1, decimals), LocaleNumberSymbols());
}

void AppendFixedNumber(std::string& out, double value, int decimals, const NumberSymbols& symbols) {
    AppendTextOf(out, FormatLayout(value, 1, decimals), symbols);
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
    // digits x 10^(pointPos - count): the same decimal as its fixed text, so it reads back as the same double.
    std::uint64_t digits = 0;  // at most 10^15, the carry out of 15 nines
    for (int i = 0; i < d.count; ++i) {
        digits = digits * 10 + static_cast<std::uint64_t>(d.digits[i] - '0');
    }
    if (const auto exact = ExactlyScaled(digits, d.pointPos - d.count)) {
        return value < 0 ? -*exact : *exact;
    }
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

// Plain digits with at most one decimal point between digits, as fitters type readings, read exactly as the locale
// would read them (all of these round correctly); the locale reads everything else, including signs, exponents and
// group separators. The system locale asks the system for its symbols under a lock on every call, which cost more
// than the reading itself. Up to 15 digits, as readings have, are one exact division; longer ones go to <charconv>.
std::optional<double> PlainReading(QStringView text, const QString& decimalPoint) {
    char ascii[64];
    if (text.size() >= static_cast<qsizetype>(sizeof ascii) || decimalPoint.size() != 1) {
        return std::nullopt;
    }
    const QChar point = decimalPoint.front();
    qsizetype pointAt = -1;
    std::uint64_t digits = 0;  // the digits without the point; used only when there are at most 15
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == point.unicode() && pointAt < 0 && i > 0 && i + 1 < text.size()) {
            pointAt = i;
            ascii[i] = '.';
        } else if (c >= u'0' && c <= u'9') {
            ascii[i] = static_cast<char>(c);
            digits = digits * 10 + (c - u'0');
        } else {
            return std::nullopt;
        }
    }
    const qsizetype digitCount = pointAt < 0 ? text.size() : text.size() - 1;
    if (digitCount <= kSignificantDigits) {
        const qsizetype decimals = pointAt < 0 ? 0 : text.size() - pointAt - 1;
        return ExactlyScaled(digits, -static_cast<int>(decimals));  // below 10^15 over at most 10^14: always exact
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
    const QStringView trimmed = QStringView(text).trimmed();  // a view: no copy of the text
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
