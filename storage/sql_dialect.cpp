// The two stores' differences in one place: catalogue queries, row keys, column types and caseless text.
#include "storage/sql_dialect.h"

#include "storage/database.h"
#include "storage/rider_search.h"
#include "storage/shop_database.h"

#include <QRegularExpression>
#include <QSqlError>

namespace {

QString Unreachable(const QSqlDatabase& db, const QString& reason) {
    if (reason.startsWith(QLatin1String("the shop database"))) {
        return reason;
    }
    return QStringLiteral("the shop database %1 cannot be reached: %2")
        .arg(ShopDatabaseShownName(db), reason.simplified());
}

}  // namespace

bool IsShopDatabase(const QSqlDatabase& db) {
    return db.driverName() == QLatin1String("QPSQL");
}

bool IsShopDatabaseAddress(const QString& location) {
    // libpq's "key=value" form starts with a keyword and "=", which a database file's path hardly ever does.
    static const QRegularExpression keyword(QStringLiteral("^\\s*[A-Za-z_]+\\s*="));
    return location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           location.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive) || keyword.match(location).hasMatch();
}

std::vector<TableColumn> TableColumns(const QSqlDatabase& db, const QString& table, QString* error) {
    std::vector<TableColumn> columns;
    if (!EnsureConnected(db, error)) {
        return columns;
    }
    QSqlQuery info(db);
    bool ran = false;
    if (IsShopDatabase(db)) {
        info.prepare(
            QStringLiteral("SELECT column_name, upper(data_type) FROM information_schema.columns WHERE table_schema = "
                           "current_schema() AND table_name = ? AND column_name <> ? ORDER BY ordinal_position"));
        info.addBindValue(table);
        info.addBindValue(kHiddenRowKey);
        ran = info.exec();
    } else {
        info.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?) WHERE name <> ? ORDER BY cid"));
        info.addBindValue(table);
        info.addBindValue(kHiddenRowKey);
        ran = info.exec();
    }
    if (!ran) {
        *error = info.lastError().text();
        return columns;
    }
    while (info.next()) {
        columns.push_back({info.value(0).toString(), info.value(1).toString().toUpper()});
    }
    if (columns.empty()) {
        *error = QStringLiteral("The table \"%1\" does not exist.").arg(table);
    }
    return columns;
}

QStringList TableNames(const QSqlDatabase& db) {
    if (!IsShopDatabase(db)) {
        return db.tables();
    }
    QStringList names;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                  "current_schema() AND table_type = 'BASE TABLE'"))) {
        while (query.next()) {
            names << query.value(0).toString();
        }
    }
    return names;
}

QString RowKey(const QSqlDatabase& db, const QString& table) {
    if (!IsShopDatabase(db)) {
        return kHiddenRowKey;
    }
    const TableDef* def = FindTableDef(table);
    const QString key = def == nullptr ? QString() : def->keyColumn;
    return key.isEmpty() ? kHiddenRowKey : QuotedField(db, key);
}

QString ReturningRowKey(const QSqlDatabase& db, const QString& table) {
    return IsShopDatabase(db) ? QStringLiteral(" RETURNING ") + RowKey(db, table) : QString();
}

qint64 InsertedRowKey(QSqlQuery& insert) {
    if (insert.isSelect() && insert.next()) {
        return insert.value(0).toLongLong();
    }
    return insert.lastInsertId().toLongLong();
}

QString StoreColumnType(const QSqlDatabase& db, const QString& sqliteType) {
    if (!IsShopDatabase(db)) {
        return sqliteType;
    }
    if (sqliteType == QLatin1String("REAL")) {
        return QStringLiteral("DOUBLE PRECISION");
    }
    if (sqliteType == QLatin1String("INTEGER")) {
        return QStringLiteral("BIGINT");
    }
    return sqliteType;
}

QString Caseless(const QSqlDatabase& db, const QString& column) {
    return IsShopDatabase(db) ? QStringLiteral("lower(%1)").arg(column) : column + QStringLiteral(" COLLATE NOCASE");
}

QString CaselessLike(const QSqlDatabase& db) {
    return IsShopDatabase(db) ? QStringLiteral("ILIKE") : QStringLiteral("LIKE");
}

QString CreateIndexStatement(const QSqlDatabase& db, const QString& table, const IndexDef& index) {
    QStringList columns;
    for (const QString& column : index.columns) {
        columns << (index.caseless ? Caseless(db, QuotedField(db, column)) : QuotedField(db, column));
    }
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(QuotedField(db, index.name), QuotedTable(db, table), columns.join(QStringLiteral(", ")));
}

QString CreateIndex(QSqlDatabase& db, const QString& table, const IndexDef& index) {
    if (index.within) {
        SetUpNameSearch(db, table, index);
        return {};
    }
    QSqlQuery create(db);
    return create.exec(CreateIndexStatement(db, table, index)) ? QString() : create.lastError().text();
}

bool EnsureConnected(const QSqlDatabase& db, QString* error) {
    if (!IsShopDatabase(db) || !ShopConnectionLost(db)) {
        return true;
    }
    QSqlDatabase connection = db;  // the same connection
    connection.close();
    if (!OpenShopSession(connection)) {
        *error = Unreachable(connection, connection.lastError().text());
        return false;
    }
    return true;
}

bool RunAgainOnDroppedConnection(QSqlDatabase& db, const std::function<bool(QString* error)>& work, QString* error) {
    const bool inTransaction = IsShopDatabase(db) && ShopTransactionOpen(db);
    if (!EnsureConnected(db, error)) {
        return false;
    }
    if (work(error)) {
        return true;
    }
    if (!IsShopDatabase(db) || !ShopConnectionLost(db)) {
        return false;  // the work's own failure
    }
    if (inTransaction || !EnsureConnected(db, error)) {
        *error = Unreachable(db, *error);
        return false;
    }
    if (work(error)) {
        error->clear();  // the first try's failure is no longer news
        return true;
    }
    return false;
}

bool RunStatement(QSqlDatabase& db, const std::function<bool(QSqlQuery&)>& run, QString* error) {
    return RunAgainOnDroppedConnection(
        db,
        [&](QString* failure) {
            QSqlQuery query(db);  // a new query each time: one prepared on a dropped connection is of no use
            if (run(query)) {
                return true;
            }
            *failure = query.lastError().text();
            return false;
        },
        error);
}

QString StoreIdentity(const QSqlDatabase& db) {
    if (!IsShopDatabase(db)) {
        return db.databaseName();
    }
    // The further settings count too: another search path is another set of tables.
    return QStringLiteral("postgresql://%1@%2:%3/%4?%5")
        .arg(db.userName(), db.hostName(), QString::number(db.port()), db.databaseName(), db.connectOptions());
}

QString ShopDatabaseShownName(const QSqlDatabase& db) {
    ShopDatabaseAddress address;
    address.host = db.hostName();
    address.port = db.port();
    address.user = db.userName();
    address.database = db.databaseName();
    return ShownShopDatabase(address);
}

QString BeginWriteTransaction(QSqlDatabase& db) {
    if (IsShopDatabase(db)) {
        return db.transaction() ? QString() : db.lastError().text();
    }
    QSqlQuery begin(db);
    return begin.exec(QStringLiteral("BEGIN IMMEDIATE")) ? QString() : begin.lastError().text();
}
