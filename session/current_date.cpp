// Today's date in the user's short date format.
#include "session/current_date.h"

#include <QDate>
#include <QLocale>

QString CurrentDate() {
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}
