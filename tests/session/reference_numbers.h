// The number text routine as first written, on std::string digits and a QLocale per number: slow, but plainly
// right. The fast routine must give the same text and the same doubles for every value.
#pragma once

#include <QString>

QString ReferenceGeneralNumber(double value);
QString ReferenceFormatNumber(double value, const QString& format);
double ReferenceRoundHalfEven(double value, int decimals);
