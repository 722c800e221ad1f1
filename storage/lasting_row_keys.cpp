// Rebuilding an older local file's table with a key SQLite never gives out twice.
#include "storage/lasting_row_keys.h"

#include "storage/database.h"
#include "storage/sql_dialect.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

const QString kLastingKey = QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");

// A column default copied into the rebuilt table: only plain literals, which is all the program's own tables use.
QString KeptDefault(const QVariant& defaultValue) {
    static const QRegularExpression literal(QStringLiteral("^(-?[0-9]+(\\.[0-9]+)?|'([^']|'')*'|NULL)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString text = defaultValue.toString();
    return !defaultValue.isNull() && literal.match(text).hasMatch() ? QStringLiteral(" DEFAULT ") + text : QString();
}

}  // namespace

QString GiveRowsLastingKeys(QSqlDatabase& db, const TableDef& table) {
    if (IsShopDatabase(db)) {
        return {};
    }
    QSqlQuery created(db);
    created.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"));
    created.addBindValue(table.name);
    if (!created.exec()) {
        return created.lastError().text();
    }
    const bool lasting =
        !created.next() || created.value(0).toString().contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    created.finish();  // a statement still reading the schema would keep the table from being dropped
    if (lasting) {
        return {};
    }

    QSqlQuery info(db);
    info.prepare(
        QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid"));
    info.addBindValue(table.name);
    if (!info.exec()) {
        return info.lastError().text();
    }
    QStringList definitions;
    QStringList names;
    if (table.keyColumn.isEmpty()) {
        definitions << kHiddenRowKey + kLastingKey;
        names << kHiddenRowKey;  // SQLite's own row number of the old table, kept as the new key
    }
    bool keyFound = table.keyColumn.isEmpty();
    while (info.next()) {
        const QString name = info.value(0).toString();
        const QString quoted = QuotedField(db, name);
        names << quoted;
        if (name == table.keyColumn && info.value(4).toInt() == 1) {
            keyFound = true;
            definitions << quoted + kLastingKey;
            continue;
        }
        definitions << quoted + QLatin1Char(' ') + info.value(1).toString() +
                           (info.value(2).toInt() != 0 ? QStringLiteral(" NOT NULL") : QString()) +
                           KeptDefault(info.value(3));
    }
    info.finish();
    if (!keyFound) {
        return {};  // a key column that is not the table's key: its values may repeat, so it cannot become one
    }

    const QString original = QuotedTable(db, table.name);
    const QString rebuilt = QuotedTable(db, table.name + QStringLiteral(" rebuilt"));
    const QString columns = names.join(QStringLiteral(", "));
    const QStringList statements{
        QStringLiteral("CREATE TABLE %1 (%2)").arg(rebuilt, definitions.join(QStringLiteral(", "))),
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(rebuilt, columns, original),
        QStringLiteral("DROP TABLE %1").arg(original),
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(rebuilt, original),
    };
    for (const QString& statement : statements) {
        QSqlQuery step(db);
        if (!step.exec(statement)) {
            return QStringLiteral("its rows cannot be given lasting keys: %1").arg(step.lastError().text());
        }
    }
    return {};
}
