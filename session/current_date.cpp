// Today's date in the user's short date format.
#include "session/current_date.h"

#include <QLocale>

QString CurrentDate() {
    return ShortDateText(QDate::currentDate());
}

QString ShortDateText(const QDate& date) {
    return QLocale().toString(date, QLocale::ShortFormat);
}

QDate DateOfShortText(const QString& text) {
    const QLocale locale;
    QDate date = locale.toDate(text, QLocale::ShortFormat);
    if (!date.isValid()) {
        return {};
    }
    // Qt reads "yy" as a year of the 1900s; a fitting, or a record added, is near today.
    if (!locale.dateFormat(QLocale::ShortFormat).contains(QLatin1String("yyyy"))) {
        const int earliest = QDate::currentDate().year() - 80;
        while (date.year() < earliest) {
            date = date.addYears(100);
        }
    }
    return ShortDateText(date) == text ? date : QDate();
}
