// What differs between the two stores the program keeps its tables in: a local SQLite file and a shop's
// PostgreSQL database. Everything else is the same SQL through Qt SQL, with identifiers quoted by the driver.
#pragma once

#include "storage/schema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// True for a connection to a shop database (PostgreSQL) rather than a local file.
bool IsShopDatabase(const QSqlDatabase& db);

// True when a database location is a shop database address ("postgresql://…", "postgres://…" or libpq's
// "host=… dbname=…") rather than a file path.
bool IsShopDatabaseAddress(const QString& location);

struct TableColumn {
    QString name;
    QString type;  // the declared type, upper case ("REAL", "DOUBLE PRECISION", "BIGINT", "TEXT")
};

// A table's columns in table order, without the shop database's hidden row key; empty (with `error`) when the
// table cannot be read or does not exist.
std::vector<TableColumn> TableColumns(const QSqlDatabase& db, const QString& table, QString* error);

// The tables of the connection's own schema.
QStringList TableNames(const QSqlDatabase& db);

// The key column of a table without a key of its own: named as SQLite's own row number, whose value it holds in a
// local file, so "rowid" reads the same key in both stores. Never reused, so a row is never mistaken for a deleted
// one whose number a newer row took.
inline const QString kHiddenRowKey = QStringLiteral("rowid");

// The column that keys a table's rows in table order: SQLite's rowid, or in a shop database the table's own key
// column (or the hidden "rowid" column of a table without one). Quoted, ready for a statement.
QString RowKey(const QSqlDatabase& db, const QString& table);

// What an INSERT appends so that the new row's key comes back as a result row (shop database only).
QString ReturningRowKey(const QSqlDatabase& db, const QString& table);
// The key of the row an INSERT (with ReturningRowKey) added.
qint64 InsertedRowKey(QSqlQuery& insert);

// A column's type as the store spells it: a shop database holds REAL as DOUBLE PRECISION and INTEGER as BIGINT,
// so values read back as they were written.
QString StoreColumnType(const QSqlDatabase& db, const QString& sqliteType);

// A text column compared without regard to case, for ORDER BY and indexes.
QString Caseless(const QSqlDatabase& db, const QString& column);
// The operator that matches a LIKE pattern without regard to case (SQLite's LIKE already ignores case).
QString CaselessLike(const QSqlDatabase& db);

// The CREATE INDEX statement of an index, when it does not exist yet.
QString CreateIndexStatement(const QSqlDatabase& db, const QString& table, const IndexDef& index);
// Makes an index when it does not exist yet (inside the set-up transaction): a `within` index as the store can
// keep one, or none where it cannot, which is no error. Empty on success, else why not.
QString CreateIndex(QSqlDatabase& db, const QString& table, const IndexDef& index);

// Before statements on a shop database: a connection that went away (the server was restarted or the network
// dropped) is opened again, so a server that is back is used at once. Never inside a transaction: the server has
// undone its work, and going on without it would store half of it. False (with `error` naming the server and what
// failed) when it cannot be opened; always true for a local file.
bool EnsureConnected(const QSqlDatabase& db, QString* error);

// Runs `work`, which answers whether it succeeded and sets `error` when not. When it failed because a shop database
// connection went away before or during it (outside a transaction), the connection is opened again and `work` runs
// once more: the server undid any half-done transaction of the first try, so nothing is stored twice. False with
// `error`, which names the server and what failed when it cannot be reached.
bool RunAgainOnDroppedConnection(QSqlDatabase& db, const std::function<bool(QString* error)>& work, QString* error);

// Runs a statement: `run` prepares it on the query it is given, binds, executes and reads the results, returning
// false when the statement failed. On a shop database whose connection went away before or during the statement
// (outside a transaction), the connection is opened again and the statement run once more on a new query. False
// with `error`, which names the server and what failed when it cannot be reached.
bool RunStatement(QSqlDatabase& db, const std::function<bool(QSqlQuery&)>& run, QString* error);

// Begins a transaction that reads and then writes: a local file is locked for writing at once (SQLite's plain BEGIN
// takes the write lock only at the first write, where a reader meeting another writer fails at once instead of
// waiting); a shop database begins as usual. Empty on success, else why not.
QString BeginWriteTransaction(QSqlDatabase& db);

// What tells one store from another: a file's path, or a shop database's server and name.
QString StoreIdentity(const QSqlDatabase& db);

// How a shop database connection is named to the fitter: the database and its server.
QString ShopDatabaseShownName(const QSqlDatabase& db);
