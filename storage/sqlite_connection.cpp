/*
 * Unwraps the sqlite3 pointer Qt's driver hands out inside a QVariant, checking its type name
 * before the cast.
 */
#include "storage/sqlite_connection.h"

#include <QSqlDriver>
#include <QVariant>

sqlite3* SqliteConnection(const QSqlDatabase& db) {
    if (!db.isOpen()) {
        return nullptr;
    }
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        return nullptr;
    }
    return *static_cast<sqlite3* const*>(handle.constData());
}
