// Today's date in the user's short date format.
#include "session/current_date.h"

#include <QLocale>

#include <optional>

namespace {

std::optional<QLocale>& KeptDateLocale() {
    static std::optional<QLocale> locale;
    return locale;
}

// Dates follow the user's language even where numbers are written locale-free (velmora-cli).
QLocale DateLocale() {
    return KeptDateLocale().value_or(QLocale());
}

}  // namespace

void KeepDatesInLocale(const QLocale& locale) {
    KeptDateLocale() = locale;
}

QString CurrentDate() {
    return ShortDateText(QDate::currentDate());
}

QString ShortDateText(const QDate& date) {
    return DateLocale().toString(date, QLocale::ShortFormat);
}

QDate DateOfShortText(const QString& text) {
    const QLocale locale = DateLocale();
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
