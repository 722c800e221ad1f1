// Kept row keys, per connection and table, with the stamp they were exact at.
#include "storage/kept_row_keys.h"

#include <QSqlQuery>

#include <map>
#include <utility>

namespace {

struct Kept {
    std::vector<qint64> keys;
    KeysStamp stamp;
};

// Navigators live on the window thread only.
std::map<std::pair<QString, QString>, Kept>& KeptTables() {
    static std::map<std::pair<QString, QString>, Kept> kept;
    return kept;
}

qint64 Number(const QSqlDatabase& db, const QString& statement) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(statement) || !query.next()) {
        return -1;
    }
    bool ok = false;
    const qint64 value = query.value(0).toLongLong(&ok);
    return ok ? value : -1;
}

}  // namespace

KeysStamp CurrentKeysStamp(const QSqlDatabase& db) {
    if (db.driverName() != QLatin1String("QSQLITE")) {
        return {};  // the stamp is SQLite's; other stores read their keys every time
    }
    return {Number(db, QStringLiteral("PRAGMA data_version")), Number(db, QStringLiteral("SELECT total_changes()"))};
}

KeysStamp StampAfterOwnWrite(const QSqlDatabase& db, const KeysStamp& before) {
    if (!before.valid()) {
        return {};
    }
    return {before.dataVersion, Number(db, QStringLiteral("SELECT total_changes()"))};
}

std::optional<std::vector<qint64>> KeptRowKeys(const QString& connectionName, const QString& table,
                                               const KeysStamp& stamp) {
    const auto it = KeptTables().find({connectionName, table});
    if (it == KeptTables().end() || !(it->second.stamp == stamp)) {
        return std::nullopt;
    }
    return it->second.keys;
}

void KeepRowKeys(const QString& connectionName, const QString& table, const std::vector<qint64>& keys,
                 const KeysStamp& stamp) {
    if (!stamp.valid()) {
        KeptTables().erase({connectionName, table});
        return;
    }
    KeptTables()[{connectionName, table}] = Kept{keys, stamp};
}

void ForgetRowKeys(const QString& connectionName) {
    auto& kept = KeptTables();
    for (auto it = kept.begin(); it != kept.end();) {
        it = it->first.first == connectionName ? kept.erase(it) : std::next(it);
    }
}
