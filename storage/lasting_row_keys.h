// Row keys that are never reused in older local files. A plain SQLite row number is given again to a new row once
// the last row was deleted, so a station still showing the deleted row would store its edit over the new one.
#pragma once

#include "storage/schema.h"

#include <QSqlDatabase>
#include <QString>

// Rebuilds a local file's table whose rows are numbered by SQLite's reusable row number (its own key, or the hidden
// one of a table without a key) so that the number is never given out again. Every row keeps its number and its
// values. Nothing for a table that already has such a key, one that does not exist, or a shop database, whose
// keys are never reused. Empty on success; run inside the transaction that sets the tables up.
QString GiveRowsLastingKeys(QSqlDatabase& db, const TableDef& table);
