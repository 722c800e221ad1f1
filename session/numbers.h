// Number text as the fitter sees it: the general format, the fixed formats ("0.0", "00.000", ...),
// rounding to n decimals, and the numeric test and parse of a field's text. All use the default QLocale,
// so a German desktop shows and reads decimal commas.
#pragma once

#include <QLocale>
#include <QString>

#include <optional>
#include <string>

// The locale's decimal point and minus sign. Texts for many numbers take them once: building a QLocale per
// number cost more than writing the number.
struct NumberSymbols {
    QString decimalPoint;
    QString negativeSign;
};
const NumberSymbols& LocaleNumberSymbols();  // this thread's, kept from one number to the next
// The user's locale: QLocale's default, kept from one number to the next.
const QLocale& UserLocale();
// Call after QLocale::setDefault: the numbers that follow take up the new default.
void UserLocaleChanged();

// Shortest text of up to 15 significant digits, trailing zeros dropped; "1E-05" style below 1e-5 or from 1e15.
QString GeneralNumber(double value);
QString GeneralNumber(double value, const NumberSymbols& symbols);
// The same text appended to `out` as UTF-8, for output that needs only its bytes: no QString is made.
void AppendGeneralNumber(std::string& out, double value, const NumberSymbols& symbols);

// A fixed format such as "0.0", "0.00", "0.000", "00.0", "00.00", "00.000": the zeros before the point are the
// least number of integer digits, those after it the decimals. Halves round away from zero, on the value's
// 15-significant-digit decimal form; a negative value keeps its sign even when it rounds to zero ("-0.0").
QString FormatNumber(double value, const QString& format);
QString FormatNumber(double value, const QString& format, const NumberSymbols& symbols);
// FormatNumber's text for "0.0", "0.00", ... (one zero before the point, `decimals` after it), and the same text
// appended to `out` as UTF-8.
QString FixedNumber(double value, int decimals);
void AppendFixedNumber(std::string& out, double value, int decimals, const NumberSymbols& symbols);

// A number written in the program's own text with "." ("172.5", "-10"), as the user's locale writes it
// ("172,5" on a German desktop), digits unchanged; any other text as it is.
QString UserNumberText(const QString& plain);

// The value rounded to `decimals` places, halves to even, on its 15-significant-digit decimal form.
double RoundHalfEven(double value, int decimals);

// True when the text is a finite number in the user's locale (blanks around it allowed; empty is not numeric).
bool IsNumeric(const QString& text);

// The number a field's text holds in the user's locale, or nothing when it holds none.
std::optional<double> ParseNumber(const QString& text);
