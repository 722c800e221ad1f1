// The row keys a record navigator read, kept for the next navigator of the same table on the same connection.
// A window that is unloaded and loaded again (the measurement window, each time the fitter comes back from the
// fit) then opens without reading every key of a large table again. Kept keys are handed out only while no row can
// have been inserted or deleted since they were exact: no other connection has committed (PRAGMA data_version)
// and this connection has changed no row except through navigators that kept their keys up to date
// (total_changes()).
#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// When a connection's keys were exact. A stamp that could not be read matches nothing.
struct KeysStamp {
    qint64 dataVersion = -1;
    qint64 totalChanges = -1;

    bool valid() const { return dataVersion >= 0 && totalChanges >= 0; }
    bool operator==(const KeysStamp& other) const {
        return valid() && dataVersion == other.dataVersion && totalChanges == other.totalChanges;
    }
};

KeysStamp CurrentKeysStamp(const QSqlDatabase& db);

// The stamp after a write of this connection that started at `before`: other connections' commits since `before`
// keep the stamp from matching later, so no insert of theirs is missed.
KeysStamp StampAfterOwnWrite(const QSqlDatabase& db, const KeysStamp& before);

// The kept keys of `table` on the connection, when they were kept at `stamp`.
std::optional<std::vector<qint64>> KeptRowKeys(const QString& connectionName, const QString& table,
                                               const KeysStamp& stamp);
void KeepRowKeys(const QString& connectionName, const QString& table, const std::vector<qint64>& keys,
                 const KeysStamp& stamp);
// Drops every key kept for the connection (when it closes: a new connection of that name starts counting anew).
void ForgetRowKeys(const QString& connectionName);
