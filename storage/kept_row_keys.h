// The row keys a record navigator read, kept for the next navigator of the same table on the same connection.
// A window that is unloaded and loaded again (the measurement window, each time the fitter comes back from the
// fit) then opens without reading every key of a large table again. Kept keys are handed out only while no row can
// have been inserted or deleted since they were exact.
//
// In a local file: no other connection has committed (PRAGMA data_version) and this connection has changed no row
// except through navigators that kept their keys up to date (total_changes()). In a shop database: the table's
// count of inserting and deleting statements is where it was. A trigger of the table raises the count inside the
// statement's own transaction, so every writer counts (another station, a CSV import, a person deleted, a
// statement typed at the server), and a reader sees the new count together with the rows, at commit and not
// before. Notifications (LISTEN/NOTIFY) would reach a connection only while it waits for them, and could be missed
// across a connection opened again; a count read before the keys cannot be.
#pragma once

#include "storage/schema.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// A table's row keys in table order. The list is shared, not copied, between the kept keys and the navigators that
// took them, until one of them adds or removes a row: a large table's keys are held once, and a window loaded
// again opens without copying them.
using RowKeys = QList<qint64>;

// When a connection's keys of a table were exact. A stamp that could not be read matches nothing.
struct KeysStamp {
    qint64 dataVersion = -1;   // SQLite's data_version, or the shop database's count of the table's key changes
    qint64 totalChanges = -1;  // SQLite's total_changes() (0 in a shop database)

    bool valid() const { return dataVersion >= 0 && totalChanges >= 0; }
    bool operator==(const KeysStamp& other) const {
        return valid() && dataVersion == other.dataVersion && totalChanges == other.totalChanges;
    }
};

KeysStamp CurrentKeysStamp(const QSqlDatabase& db, const QString& table);

// The stamp after a write of this connection to `table` that started at `before` and ran `keyStatements`
// inserting or deleting statements: other connections' commits since `before` keep the stamp from matching later,
// so no insert of theirs is missed.
KeysStamp StampAfterOwnWrite(const QSqlDatabase& db, const KeysStamp& before, int keyStatements);

// Reads every row key of `table` in table order; false (with `error`) when the table cannot be read.
bool ReadRowKeys(QSqlDatabase& db, const QString& table, RowKeys& keys, QString* error);

// The kept keys of `table` on the connection, when they were kept at `stamp`.
std::optional<RowKeys> KeptRowKeys(const QString& connectionName, const QString& table, const KeysStamp& stamp);
void KeepRowKeys(const QString& connectionName, const QString& table, RowKeys keys, const KeysStamp& stamp);
// Drops every key kept for the connection (when it closes: a new connection of that name starts counting anew).
void ForgetRowKeys(const QString& connectionName);

// Sets up the shop database's counts of key changes for the tables: the count table, and a trigger on each table
// that lacks one. Runs inside the transaction that sets the tables up; a server that refuses (a user without the
// right to make triggers) leaves the keys read anew at each open, and the tables usable. Nothing for a local file.
void CountKeyChanges(QSqlDatabase& db, const std::vector<TableDef>& tables);
