// The number text routine as first written: each step a std::string, rounding on the 15-significant-digit form.
#include "tests/session/reference_numbers.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <string>

namespace {

// A decimal of up to 15 significant digits survives the way into a double and back, so rounding to
// this length recovers a number as it was typed.
constexpr int kSignificantDigits = 15;

// A non-negative decimal: 0.d1d2...d15 x 10^pointPos, i.e. the first pointPos digits stand before the point.
struct Decimal {
    std::string digits;  // exactly 15 digits, the first non-zero unless the value is zero
    // 914.25 has the digits 914250000000000 and pointPos 3; 0.0005 has 500000000000000 and
    // pointPos -3, for three zeros between the point and the 5.
    int pointPos = 1;
};

// The magnitude must be finite and not negative, since infinity and NaN have no exponent to look
// for; the callers sort those out first and pass the absolute value.
Decimal DecimalOf(double magnitude) {
    Decimal d;
    if (magnitude == 0) {
        d.digits = std::string(kSignificantDigits, '0');
        d.pointPos = 1;
        return d;
    }
    // The longest text is 16 characters of mantissa and 5 of exponent, as in "e-324", so the
    // buffer cannot run out.
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, kSignificantDigits - 1);
    // buffer: "d.dddddddddddddde+XX"
    const std::string text(buffer, written.ptr);
    const auto ePos = text.find('e');
    d.digits = text.substr(0, 1) + text.substr(2, ePos - 2);
    int exponent = 0;
    const char* exponentText = text.c_str() + ePos + 1;
    if (*exponentText == '+') {
        ++exponentText;  // from_chars takes a minus sign but no plus
    }
    std::from_chars(exponentText, text.c_str() + text.size(), exponent);
    // The scientific form has one digit before the point and Decimal has none, so the exponent
    // grows by one.
    d.pointPos = exponent + 1;
    return d;
}

enum class Halves { AwayFromZero, ToEven };

// Rounds the decimal to `decimals` places; returns the integer and fraction digits.
void RoundDecimal(const Decimal& d, int decimals, Halves halves, std::string& integerDigits,
                  std::string& fractionDigits) {
    // For 914.25 at one decimal this is 3 + 1 = 4: "9142" is kept and the following 5 decides the
    // rounding.
    const int keep = d.pointPos + decimals;  // digits kept from the front of d.digits
    std::string kept;
    int pointPos = d.pointPos;
    if (keep >= kSignificantDigits) {
        kept = d.digits + std::string(keep - kSignificantDigits, '0');
    } else if (keep < 0) {
        kept = "";  // everything lies beyond half a unit of the last place: rounds to zero
    } else {
        // `keep` may be 0 here, which leaves nothing kept but still a digit to decide on. 0.05 at
        // one decimal is such a case: away from zero it becomes 0.1, while to even it becomes 0.0,
        // because an empty `kept` counts as even.
        kept = d.digits.substr(0, keep);
        const char next = d.digits[keep];
        const bool restNonZero = d.digits.find_first_not_of('0', keep + 1) != std::string::npos;
        bool up = false;
        if (next > '5' || (next == '5' && restNonZero)) {
            up = true;
        } else if (next == '5') {
            const bool lastOdd = !kept.empty() && ((kept.back() - '0') % 2 == 1);
            up = halves == Halves::AwayFromZero || lastOdd;
        }
        // The carry runs back over nines. 99.996 at two decimals keeps "9999", which turns into
        // "0000" and then "10000"; pointPos moves from 2 to 3, so the point still has two digits
        // after it.
        if (up) {
            int i = static_cast<int>(kept.size()) - 1;
            while (i >= 0 && kept[i] == '9') {
                kept[i] = '0';
                --i;
            }
            if (i >= 0) {
                ++kept[i];
            } else {
                kept.insert(kept.begin(), '1');
                ++pointPos;
            }
        }
    }
    // Lay the kept digits out around the point: pointPos digits before it, `decimals` after it.
    const int total = pointPos + decimals;
    if (static_cast<int>(kept.size()) < total) {
        kept.insert(0, std::string(total - kept.size(), '0'));
    }
    // 0.004 at one decimal has pointPos -2 and keeps nothing, so the fraction is "00" and is cut
    // to its last digit, "0".
    if (pointPos <= 0) {
        integerDigits = "0";
        fractionDigits = std::string(-pointPos, '0') + kept;
        fractionDigits = fractionDigits.substr(fractionDigits.size() - decimals);
    } else {
        integerDigits = kept.substr(0, kept.size() - decimals);
        fractionDigits = kept.substr(kept.size() - decimals);
    }
    const auto firstNonZero = integerDigits.find_first_not_of('0');
    integerDigits = firstNonZero == std::string::npos ? "0" : integerDigits.substr(firstNonZero);
}

// The caller decides on the sign from the value before rounding, so -0.04 becomes "-0.0", while
// -0.0, which is not below zero, gets no sign.
QString Join(bool negative, const std::string& integerDigits, const std::string& fractionDigits) {
    const QLocale locale;
    QString text = negative ? locale.negativeSign() : QString();
    text += QString::fromStdString(integerDigits);
    if (!fractionDigits.empty()) {
        text += locale.decimalPoint() + QString::fromStdString(fractionDigits);
    }
    return text;
}

}  // namespace

QString ReferenceGeneralNumber(double value) {
    const QLocale locale;
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value < 0 ? locale.negativeSign() + QStringLiteral("Infinity") : QStringLiteral("Infinity");
    }
    if (value == 0) {
        return QStringLiteral("0");
    }
    const Decimal d = DecimalOf(std::fabs(value));
    std::string digits = d.digits;
    digits.erase(digits.find_last_not_of('0') + 1);
    const QString sign = value < 0 ? locale.negativeSign() : QString();
    const int exponent = d.pointPos - 1;
    // The exponent is that of the rounded decimal: 999999999999999.5 rounds to 1.00000000000000e15
    // and is therefore written "1E+15".
    if (exponent < -5 || exponent >= 15) {
        QString mantissa = QString::fromStdString(digits.substr(0, 1));
        if (digits.size() > 1) {
            mantissa += locale.decimalPoint() + QString::fromStdString(digits.substr(1));
        }
        const QString exponentText = QString::number(std::abs(exponent)).rightJustified(2, QLatin1Char('0'));
        return sign + mantissa + (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + exponentText;
    }
    std::string integerDigits;
    std::string fractionDigits;
    // With the zeros at the end gone, the point can fall before, after or inside the digits: 0.05
    // is "5" with a zero put in front, 1750 is "175" with one added behind, and 862.7 is "8627"
    // split after three.
    if (d.pointPos <= 0) {
        integerDigits = "0";
        fractionDigits = std::string(-d.pointPos, '0') + digits;
    } else if (static_cast<int>(digits.size()) <= d.pointPos) {
        integerDigits = digits + std::string(d.pointPos - digits.size(), '0');
    } else {
        integerDigits = digits.substr(0, d.pointPos);
        fractionDigits = digits.substr(d.pointPos);
    }
    return Join(value < 0, integerDigits, fractionDigits);
}

QString ReferenceFormatNumber(double value, const QString& format) {
    // Only the lengths on either side of the point count: "00.000" asks for at least two integer
    // digits and exactly three decimals.
    const int point = format.indexOf(QLatin1Char('.'));
    const int integerMin = point < 0 ? format.size() : point;
    const int decimals = point < 0 ? 0 : format.size() - point - 1;
    if (!std::isfinite(value)) {
        return ReferenceGeneralNumber(value);
    }
    std::string integerDigits;
    std::string fractionDigits;
    RoundDecimal(DecimalOf(std::fabs(value)), decimals, Halves::AwayFromZero, integerDigits, fractionDigits);
    // 5.25 in "00.0" arrives as "5" and "3" and is filled up to "05.3".
    if (static_cast<int>(integerDigits.size()) < integerMin) {
        integerDigits.insert(0, std::string(integerMin - integerDigits.size(), '0'));
    }
    return Join(value < 0, integerDigits, fractionDigits);
}

double ReferenceRoundHalfEven(double value, int decimals) {
    if (!std::isfinite(value)) {
        return value;
    }
    std::string integerDigits;
    std::string fractionDigits;
    RoundDecimal(DecimalOf(std::fabs(value)), decimals, Halves::ToEven, integerDigits, fractionDigits);
    // The text has a plain point whatever the locale, because from_chars reads no other separator.
    const std::string text = integerDigits + (fractionDigits.empty() ? "" : "." + fractionDigits);
    double magnitude = 0;
    std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // A negative value that rounds to zero comes back as -0.0, which differs from 0.0 in a
    // comparison of bytes.
    return value < 0 ? -magnitude : magnitude;
}
