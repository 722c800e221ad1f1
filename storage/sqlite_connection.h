// The SQLite connection under a local file's Qt connection, for the few reads and writes where Qt's per-row work
// (a value list per row, binding by name) costs more than SQLite's own. Qt's driver and this program use the same
// system SQLite library, so the handle is SQLite's own.
#pragma once

#include <QSqlDatabase>

struct sqlite3;

// Null for a shop database or a connection that is not open.
sqlite3* SqliteConnection(const QSqlDatabase& db);
