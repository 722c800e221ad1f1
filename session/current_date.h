// Today's date as the platform's short date text, for the date of fitting and for new rows.
#pragma once

#include <QString>

QString CurrentDate();
