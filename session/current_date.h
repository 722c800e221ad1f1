// Today's date as the platform's short date text, for the date of fitting and for new rows.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

QString CurrentDate();

// A date as the program writes it into a record: the platform's short date text.
QString ShortDateText(const QDate& date);
// The date a record's text stands for when the program wrote it (ShortDateText gives the text back); invalid for a
// text typed in any other way. A two-digit year is read in the hundred years from 80 years ago.
QDate DateOfShortText(const QString& text);

// Dates from now on in `locale`, whatever the default locale becomes: velmora-cli writes its numbers in the C
// locale, but the dates it reads and stores must be the desktop program's.
void KeepDatesInLocale(const QLocale& locale);
