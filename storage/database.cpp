// Database files: creation with schema and seed rows, validity and write checks.
#include "storage/database.h"
#include "storage/kept_row_keys.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

// Turns a path into an open SQLite connection holding the tables of the asked kind, or into a
// message saying why not. The file system is checked first, then the file is opened and its
// content looked at, and only then is the schema changed, within one transaction, so each refusal
// before that leaves the content of an existing file as it was. The helpers hand back an error
// text, empty on success, which OpenDatabase puts into its message. Callers reach the connection
// by its name, and CloseDatabase ends it.
constexpr int kBusyTimeoutMs = 5000;  // another copy of the program writing the same file

QString CreateStatement(const QSqlDatabase& db, const TableDef& table) {
    QStringList columns;
    for (const ColumnDef& column : table.columns) {
        QString text = QuotedField(db, column.name) + QLatin1Char(' ') + column.type;
        // SQLite accepts AUTOINCREMENT only on a column typed INTEGER, so the key column must be
        // declared so. Keys of deleted rows are then not given out again.
        if (column.name == table.keyColumn) {
            text += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
        }
        columns << text;
    }
    // The default lets an INSERT leave this column out, as the seed rows do.
    columns << QuotedField(db, kRowVersionColumn) + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(QuotedTable(db, table.name), columns.join(QStringLiteral(", ")));
}

// The key column is left out so that SQLite assigns it: columns ID, Name, Size with the key ID
// give ("Name", "Size") VALUES (?, ?). A seed row must therefore hold its values in column order
// without the key.
QString InsertStatement(const QSqlDatabase& db, const TableDef& table) {
    QStringList names;
    QStringList marks;
    for (const ColumnDef& column : table.columns) {
        if (column.name == table.keyColumn) {
            continue;
        }
        names << QuotedField(db, column.name);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QuotedTable(db, table.name), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QString CreateTable(QSqlDatabase& db, const TableDef& table, bool withSeed) {
    QSqlQuery query(db);
    if (!query.exec(CreateStatement(db, table))) {
        return query.lastError().text();
    }
    if (!withSeed) {
        return {};
    }
    for (const auto& row : table.seedRows) {
        QSqlQuery insert(db);
        insert.prepare(InsertStatement(db, table));
        for (const QVariant& value : row) {
            insert.addBindValue(value);
        }
        if (!insert.exec()) {
            return insert.lastError().text();
        }
    }
    return {};
}

// Adds the columns a table of an older file lacks (empty in its rows); nothing else of the file changes.
QString AddMissingColumns(QSqlDatabase& db, const TableDef& table) {
    QSqlQuery info(db);
    if (!info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QuotedTable(db, table.name)))) {
        return info.lastError().text();
    }
    QStringList present;
    while (info.next()) {
        // Field 1 of a table_info row is the column's name.
        present << info.value(1).toString();
    }
    std::vector<ColumnDef> wanted = table.columns;
    // SQLite adds a NOT NULL column only with a default other than null; rows already stored get
    // 0.
    wanted.push_back({kRowVersionColumn, QStringLiteral("INTEGER NOT NULL DEFAULT 0")});
    for (const ColumnDef& column : wanted) {
        // SQLite's column names ignore case, so adding "height" beside "Height" would fail as a
        // duplicate.
        if (present.contains(column.name, Qt::CaseInsensitive)) {
            continue;
        }
        QSqlQuery alter(db);
        if (!alter.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                            .arg(QuotedTable(db, table.name), QuotedField(db, column.name), column.type))) {
            return QStringLiteral("the column \"%1\" cannot be added: %2").arg(column.name, alter.lastError().text());
        }
    }
    return {};
}

}  // namespace

QString QuotedTable(const QSqlDatabase& db, const QString& name) {
    return db.driver()->escapeIdentifier(name, QSqlDriver::TableName);
}

QString QuotedField(const QSqlDatabase& db, const QString& name) {
    return db.driver()->escapeIdentifier(name, QSqlDriver::FieldName);
}

OpenedDatabase OpenDatabase(DatabaseKind kind, const QString& path, const QString& connectionName) {
    OpenedDatabase result{connectionName, {}};
    const QFileInfo file(path);
    const QString shown = QDir::toNativeSeparators(file.absoluteFilePath());
    // Taken before the open, which can create the file. A file of 0 bytes counts as new: it skips
    // the damage check and gets the seed rows.
    const bool existed = file.exists() && file.size() > 0;
    // Asked before the next check, which would also catch a folder but report it as a file without
    // write access.
    if (file.isDir()) {
        result.error = QStringLiteral(
                           "\"%1\" is a folder, not a database file, so the database cannot be opened. Rename or "
                           "move the folder; the program then starts with a new database file of that name.")
                           .arg(shown);
        return result;
    }
    if (file.exists() && (!file.isFile() || !file.isWritable())) {
        result.error = QStringLiteral(
                           "The database file \"%1\" cannot be written. Give your user account write "
                           "access to it and start Personal Velmora again; the file has not been changed.")
                           .arg(shown);
        return result;
    }
    // SQLite puts its journal beside the database file, so a writable file alone is not enough. A
    // folder that does not exist fails here too.
    if (!QFileInfo(file.absolutePath()).isWritable()) {
        result.error = QStringLiteral(
                           "The folder of the database file \"%1\" cannot be written, so the database "
                           "cannot be used. Give your user account write access to the folder.")
                           .arg(shown);
        return result;
    }

    // From here on the name stays registered even when an error is returned, until CloseDatabase
    // removes it.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open()) {
        result.error =
            QStringLiteral("The database file \"%1\" cannot be opened: %2").arg(shown, db.lastError().text());
        return result;
    }
    QSqlQuery probe(db);
    // SQLite reads the file's header at the first query rather than at the open, so a file of
    // another format shows itself here.
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        result.error = QStringLiteral(
                           "The file \"%1\" is not a Personal Velmora database (%2). It has not been "
                           "changed; move it aside to start with a new database.")
                           .arg(shown, probe.lastError().text());
        db.close();
        return result;
    }

    // A file with damaged pages is treated like a file that is not a database: nothing is written to it.
    if (existed) {
        QSqlQuery check(db);
        if (!check.exec(QStringLiteral("PRAGMA quick_check")) || !check.next() ||
            check.value(0).toString() != QLatin1String("ok")) {
            // A check that ran but found damage leaves no query error; its first result row then
            // tells the reason.
            const QString reason = check.lastError().isValid() && !check.lastError().text().trimmed().isEmpty()
                                       ? check.lastError().text()
                                       : check.value(0).toString();
            result.error = QStringLiteral(
                               "The database file \"%1\" is damaged (%2). It has not been changed. Restore it from "
                               "a backup, or move it aside to start with a new database.")
                               .arg(shown, reason);
            check.finish();
            db.close();
            return result;
        }
    }

    const std::vector<TableDef> tables = DatabaseTables(kind);
    const QStringList present = db.tables();
    int found = 0;
    for (const TableDef& table : tables) {
        found += present.contains(table.name) ? 1 : 0;
    }
    // A file with content but no tables at all passes and is set up like a new one.
    if (existed && found == 0 && !present.isEmpty()) {
        result.error = QStringLiteral(
                           "The file \"%1\" is a database of another program: it holds none of the "
                           "tables of %2. It has not been changed.")
                           .arg(shown, DatabaseFileName(kind));
        db.close();
        return result;
    }
    // Tables, columns and indexes go in together or not at all. A partly created set would pass
    // for an older file at the next open and stay without its seed rows.
    db.transaction();
    for (const TableDef& table : tables) {
        // Seed rows go only into a file that had none of the tables. If it holds one of three, the
        // other two are created empty.
        QString error = present.contains(table.name) ? AddMissingColumns(db, table)
                                                     : CreateTable(db, table, !existed || found == 0);
        // Runs after the missing columns are added, since an index may name one of them.
        for (const auto& [index, columns] : table.indexes) {
            QSqlQuery create(db);
            if (error.isEmpty() &&
                !create.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                                 .arg(QuotedField(db, index), QuotedTable(db, table.name), columns))) {
                error = create.lastError().text();
            }
        }
        if (!error.isEmpty()) {
            db.rollback();
            result.error = QStringLiteral("The table \"%1\" cannot be set up in the database file \"%2\": %3")
                               .arg(table.name, shown, error);
            db.close();
            return result;
        }
    }
    if (!db.commit()) {
        result.error =
            QStringLiteral("The database file \"%1\" cannot be written: %2").arg(shown, db.lastError().text());
        db.close();
    }
    return result;
}

void CloseDatabase(const QString& connectionName) {
    ForgetRowKeys(connectionName);
    {
        // The handle lives in its own block because removeDatabase needs every handle to the
        // connection gone; false keeps the lookup from opening a closed connection.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen()) {
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
}
