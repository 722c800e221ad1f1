// Kept row keys, per connection and table, with the stamp they were exact at.
#include "storage/kept_row_keys.h"

#include "storage/database.h"
#include "storage/shop_database.h"
#include "storage/sql_dialect.h"
#include "storage/sqlite_connection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <map>
#include <utility>

#include <sqlite3.h>

namespace {

struct Kept {
    RowKeys keys;
    KeysStamp stamp;
};

// Navigators live on the window thread only.
std::map<std::pair<QString, QString>, Kept>& KeptTables() {
    static std::map<std::pair<QString, QString>, Kept> kept;
    return kept;
}

qint64 Number(const QSqlDatabase& db, const QString& statement, const QVariantList& values = {}) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(statement);
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    if (!query.exec() || !query.next()) {
        return -1;
    }
    bool ok = false;
    const qint64 value = query.value(0).toLongLong(&ok);
    return ok ? value : -1;
}

// The shop database's counts, one row a table, and what raises them. The trigger names the count table with the
// schema of the table it fires on, so a station's search path cannot point it at another schema's counts.
const QString kCounts = QStringLiteral("row_key_changes");
const QString kCounter = QStringLiteral("count_row_key_change");
const QString kCountTrigger = QStringLiteral("count_row_key_changes");

}  // namespace

KeysStamp CurrentKeysStamp(const QSqlDatabase& db, const QString& table) {
    if (IsShopDatabase(db)) {
        // Inside a caller's transaction no stamp is read (the keys are read again afterwards): a read that met a
        // dropped connection there would hide that a transaction was open, and the write after it would run alone
        // on a new connection.
        if (ShopTransactionOpen(db)) {
            return {};
        }
        return {Number(db, QStringLiteral("SELECT changes FROM %1 WHERE table_name = ?").arg(kCounts), {table}), 0};
    }
    return {Number(db, QStringLiteral("PRAGMA data_version")), Number(db, QStringLiteral("SELECT total_changes()"))};
}

KeysStamp StampAfterOwnWrite(const QSqlDatabase& db, const KeysStamp& before, int keyStatements) {
    if (!before.valid()) {
        return {};
    }
    if (IsShopDatabase(db)) {
        // The trigger counted each of this connection's statements once; any other count since is another's.
        return {before.dataVersion + keyStatements, 0};
    }
    return {before.dataVersion, Number(db, QStringLiteral("SELECT total_changes()"))};
}

namespace {

// The whole number a statement gives in its first row, or nothing.
std::optional<qint64> SingleNumber(sqlite3* connection, const QByteArray& statement) {
    sqlite3_stmt* number = nullptr;
    std::optional<qint64> read;
    if (sqlite3_prepare_v2(connection, statement.constData(), static_cast<int>(statement.size()), &number, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(number) == SQLITE_ROW && sqlite3_column_type(number, 0) == SQLITE_INTEGER) {
        read = sqlite3_column_int64(number, 0);
    }
    sqlite3_finalize(number);
    return read;
}

// Beyond this many keys (8 MB of them) the vector grows as it reads.
constexpr qint64 kLargestReservedKeys = 1 << 20;

// A local file's keys straight from SQLite: through Qt each row became a list of values, several times SQLite's
// own work, and the table's keys are read at every start. The read goes through every page of the table once, so
// the page cache is kept small meanwhile: filling a large one with pages never read again cost a third of the read.
bool ReadLocalRowKeys(sqlite3* connection, const QString& statement, const QByteArray& spanStatement, RowKeys& keys,
                      QString* error) {
    keys.clear();
    // Room for every key at once: grown a doubling at a time, the vector was copied and its new memory faulted
    // in again at each step, which cost as much as reading the keys. The keys are whole numbers from the first to
    // the last, fewer where rows were deleted.
    if (const std::optional<qint64> span = SingleNumber(connection, spanStatement)) {
        keys.reserve(std::min<qint64>(*span, kLargestReservedKeys));
    }
    // The connection's page cache size (pages, or KiB when negative).
    const std::optional<qint64> cacheSize = SingleNumber(connection, "PRAGMA cache_size");
    if (cacheSize) {
        sqlite3_exec(connection, "PRAGMA cache_size = 64", nullptr, nullptr, nullptr);
    }
    const QByteArray sql = statement.toUtf8();
    sqlite3_stmt* rows = nullptr;
    int stepped = sqlite3_prepare_v2(connection, sql.constData(), static_cast<int>(sql.size()), &rows, nullptr);
    if (stepped == SQLITE_OK) {
        while ((stepped = sqlite3_step(rows)) == SQLITE_ROW) {
            keys.push_back(sqlite3_column_int64(rows, 0));
        }
    }
    if (keys.capacity() > 2 * keys.size() + 1024) {
        keys.squeeze();  // far fewer rows than the span of their keys
    }
    const bool read = stepped == SQLITE_DONE;
    if (!read && error != nullptr) {
        *error = QString::fromUtf8(sqlite3_errmsg(connection));
    }
    sqlite3_finalize(rows);
    if (cacheSize) {
        const QByteArray restore = "PRAGMA cache_size = " + QByteArray::number(*cacheSize);
        sqlite3_exec(connection, restore.constData(), nullptr, nullptr, nullptr);
    }
    return read;
}

}  // namespace

bool ReadRowKeys(QSqlDatabase& db, const QString& table, RowKeys& keys, QString* error) {
    const QString rowKey = RowKey(db, table);
    const QString statement = QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(rowKey, QuotedTable(db, table));
    if (sqlite3* connection = SqliteConnection(db)) {
        // Each of max() and min() alone is one step down the key's tree; together in one SELECT they read the table.
        const QString span = QStringLiteral("SELECT (SELECT max(%1) FROM %2) - (SELECT min(%1) FROM %2) + 1")
                                 .arg(rowKey, QuotedTable(db, table));
        return ReadLocalRowKeys(connection, statement, span.toUtf8(), keys, error);
    }
    return RunStatement(
        db,
        [&](QSqlQuery& query) {
            keys.clear();
            query.setForwardOnly(true);
            query.setNumericalPrecisionPolicy(QSql::LowPrecisionInt64);
            if (!query.exec(statement)) {
                return false;
            }
            while (query.next()) {
                keys.push_back(query.value(0).toLongLong());
            }
            return query.lastError().type() == QSqlError::NoError;
        },
        error);
}

std::optional<RowKeys> KeptRowKeys(const QString& connectionName, const QString& table, const KeysStamp& stamp) {
    const auto it = KeptTables().find({connectionName, table});
    if (it == KeptTables().end() || !(it->second.stamp == stamp)) {
        return std::nullopt;
    }
    return it->second.keys;
}

void KeepRowKeys(const QString& connectionName, const QString& table, RowKeys keys, const KeysStamp& stamp) {
    if (!stamp.valid()) {
        KeptTables().erase({connectionName, table});
        return;
    }
    KeptTables()[{connectionName, table}] = Kept{std::move(keys), stamp};
}

void ForgetRowKeys(const QString& connectionName) {
    auto& kept = KeptTables();
    for (auto it = kept.begin(); it != kept.end();) {
        it = it->first.first == connectionName ? kept.erase(it) : std::next(it);
    }
}

void CountKeyChanges(QSqlDatabase& db, const std::vector<TableDef>& tables) {
    if (!IsShopDatabase(db)) {
        return;
    }
    // Statement-level: an import of many riders raises the count once a statement, not once a row. Updates leave
    // the keys as they are and are not counted.
    const QStringList statements = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (table_name TEXT PRIMARY KEY, changes BIGINT NOT NULL)")
            .arg(kCounts),
        QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN "
                       "EXECUTE format('UPDATE %I.%2 SET changes = changes + 1 WHERE table_name = $1', "
                       "TG_TABLE_SCHEMA) USING TG_TABLE_NAME; RETURN NULL; END $body$")
            .arg(kCounter, kCounts),
    };
    QSqlQuery query(db);
    query.exec(QStringLiteral("SAVEPOINT counting_key_changes"));
    bool done = true;
    for (const QString& statement : statements) {
        done = done && query.exec(statement);
    }
    // Triggers are made only where missing: making one waits for every open transaction on its table.
    QStringList triggered;
    if (done && query.exec(QStringLiteral("SELECT c.relname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                                          "WHERE t.tgname = '%1' AND c.relnamespace = current_schema()::regnamespace")
                               .arg(kCountTrigger))) {
        while (query.next()) {
            triggered << query.value(0).toString();
        }
    } else {
        done = false;
    }
    for (const TableDef& table : tables) {
        QSqlQuery count(db);
        count.prepare(
            QStringLiteral("INSERT INTO %1 (table_name, changes) VALUES (?, 0) ON CONFLICT DO NOTHING").arg(kCounts));
        count.addBindValue(table.name);
        done = done && count.exec();
        if (done && !triggered.contains(table.name)) {
            done = query.exec(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT OR DELETE OR TRUNCATE ON %2 FOR EACH "
                                             "STATEMENT EXECUTE FUNCTION %3()")
                                  .arg(kCountTrigger, QuotedTable(db, table.name), kCounter));
        }
    }
    query.exec(done ? QStringLiteral("RELEASE SAVEPOINT counting_key_changes")
                    : QStringLiteral("ROLLBACK TO SAVEPOINT counting_key_changes"));
}
