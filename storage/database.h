// Opening the two database files: a missing file is created with its tables and seed rows; a file that is not a
// database, or that cannot be written, is reported by name and never touched.
#pragma once

#include "storage/schema.h"

#include <QSqlDatabase>
#include <QString>

struct OpenedDatabase {
    QString connectionName;  // for QSqlDatabase::database()
    QString error;           // empty when the file is open and writable
    bool ok() const { return error.isEmpty(); }
};

// Opens (or creates) the file at `path` under the connection `connectionName`. A second running copy of the
// program may have the same file open: writers wait for each other instead of failing at once. The file is read
// whole first only when it may be half written: a copy of the program ended without closing it, or something else
// wrote it since (see open_marks.h).
OpenedDatabase OpenDatabase(DatabaseKind kind, const QString& path, const QString& connectionName);

// Closes and forgets a connection opened by OpenDatabase.
void CloseDatabase(const QString& connectionName);

// Reads an open database file whole, as after a copy of the program ended without closing it: what was found, for
// the fitter. A damaged file is checked again at the next open until a check passes.
QString CheckDatabaseFile(const QString& connectionName);

// Opens a connection to a shop database address and closes it again: empty when the shop database can be used,
// otherwise what went wrong.
QString TryShopDatabase(const QString& address);

// A table or field name quoted by the driver, for names with blanks; never built from user text.
QString QuotedTable(const QSqlDatabase& db, const QString& name);
QString QuotedField(const QSqlDatabase& db, const QString& name);
