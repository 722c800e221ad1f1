// The copy reads each source table in key order, compares its rows with the rows the target holds and inserts the
// others with bound values; the keys the target gives are kept per table, so the link columns of the tables read
// later are carried over to them.
#include "storage/database_copy.h"

#include "storage/database.h"
#include "storage/schema.h"
#include "storage/sql_dialect.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

namespace {

// The name a local target's catalogue file is attached under on the connection of its rider file.
const QString kAttachedCatalogue = QStringLiteral("copied_catalogue");

// A column holding the key of a row of another table.
struct Link {
    QString column;
    QString table;
};

std::vector<Link> LinksOf(const QString& table) {
    const QString contacts = QStringLiteral("Customers");
    if (table == QLatin1String("anatomicaldata") || table == QLatin1String("FrameData")) {
        return {{QStringLiteral("CustomerID"), contacts}};
    }
    if (table == QLatin1String("FitHistory")) {
        return {{QStringLiteral("RiderID"), QStringLiteral("anatomicaldata")}};
    }
    return {};
}

// How many links lie between a table and a table that links to none: tables are copied in this order, so a row's
// linked rows have their keys in the target before it is read.
int LinkDepth(const QString& table) {
    int depth = 0;
    for (const Link& link : LinksOf(table)) {
        depth = std::max(depth, LinkDepth(link.table) + 1);
    }
    return depth;
}

struct TablePart {
    TableDef table;
    DatabaseKind kind;
};

std::vector<TablePart> CopyOrder() {
    std::vector<TablePart> parts;
    for (const DatabaseKind kind : {DatabaseKind::Velmora, DatabaseKind::Hardware}) {
        for (TableDef& table : DatabaseTables(kind)) {
            parts.push_back({std::move(table), kind});
        }
    }
    std::stable_sort(parts.begin(), parts.end(), [](const TablePart& a, const TablePart& b) {
        return std::pair(a.kind == DatabaseKind::Hardware, LinkDepth(a.table.name)) <
               std::pair(b.kind == DatabaseKind::Hardware, LinkDepth(b.table.name));
    });
    return parts;
}

// A row's key as a number, when it is one.
std::optional<qint64> KeyValue(const QVariant& value) {
    bool number = false;
    const qint64 key = value.toLongLong(&number);
    return value.isNull() || !number ? std::nullopt : std::optional<qint64>(key);
}

// What makes two rows the same: every value compared, numbers as numbers and an empty text as a missing value,
// each sized so that no text can pose as two.
QString RowIdentity(const QVariantList& values, const std::vector<bool>& numeric) {
    QString identity;
    for (std::size_t c = 0; c < numeric.size(); ++c) {
        const QVariant& value = values[static_cast<int>(c)];
        bool number = false;
        const double d = value.toDouble(&number);
        const QString text = value.isNull()         ? QString()
                             : number && numeric[c] ? QString::number(d, 'g', 17)
                                                    : value.toString();
        identity += QString::number(text.size()) + QLatin1Char(':') + text;
    }
    return identity;
}

struct Target {
    QSqlDatabase db;
    QString attachedCatalogue;  // the schema the catalogue's tables are in, or empty when they are in the main one
    QHash<QString, QHash<qint64, qint64>> newKeys;  // per table: a source row's key to its row in the target

    QString table(const TablePart& part) const {
        const QString quoted = QuotedTable(db, part.table.name);
        return part.kind == DatabaseKind::Hardware && !attachedCatalogue.isEmpty()
                   ? attachedCatalogue + QLatin1Char('.') + quoted
                   : quoted;
    }
};

// The key that names a table's rows: its own key column, or the hidden row key of a catalogue table.
QString KeyField(const QSqlDatabase& db, const TableDef& table) {
    return table.keyColumn.isEmpty() ? RowKey(db, table.name) : QuotedField(db, table.keyColumn);
}

QString SelectRows(const QSqlDatabase& db, const QString& from, const TableDef& table, const QStringList& columns) {
    QStringList fields{KeyField(db, table)};
    for (const QString& column : columns) {
        fields << QuotedField(db, column);
    }
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(fields.join(QStringLiteral(", ")), from);
}

// Copies the rows of one table the target lacks; empty on success, else why not (naming the table and the row).
QString CopyTable(const QSqlDatabase& source, Target& target, const TablePart& part, TableCopyCount& count) {
    const TableDef& table = part.table;
    QStringList columns;
    std::vector<bool> numeric;
    for (const ColumnDef& column : table.columns) {
        if (column.name != table.keyColumn) {
            columns << column.name;
            numeric.push_back(column.type != QLatin1String("TEXT"));
        }
    }
    std::vector<std::optional<Link>> links(columns.size());
    for (const Link& link : LinksOf(table.name)) {
        links[columns.indexOf(link.column)] = link;
    }
    const auto unreadable = [&](const QSqlQuery& query, const QString& where) {
        return QStringLiteral("The table \"%1\" of %2 cannot be read: %3")
            .arg(table.name, where, query.lastError().text());
    };

    // The target's rows by what they hold, each standing for one source row at most.
    QHash<QString, std::deque<qint64>> present;
    QSqlQuery stored(target.db);
    stored.setForwardOnly(true);
    if (!stored.exec(SelectRows(target.db, target.table(part), table, columns))) {
        return unreadable(stored, QStringLiteral("the target"));
    }
    while (stored.next()) {
        QVariantList values;
        for (int c = 1; c <= columns.size(); ++c) {
            values << stored.value(c);
        }
        present[RowIdentity(values, numeric)].push_back(stored.value(0).toLongLong());
    }
    stored.finish();

    QSqlQuery rows(source);
    rows.setForwardOnly(true);
    if (!rows.exec(SelectRows(source, QuotedTable(source, table.name), table, columns))) {
        return unreadable(rows, QStringLiteral("the source"));
    }
    QStringList fields;
    QStringList marks;
    for (const QString& column : columns) {
        fields << QuotedField(target.db, column);
        marks << QStringLiteral("?");
    }
    QSqlQuery insert(target.db);
    if (!insert.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(target.table(part), fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))) +
            ReturningRowKey(target.db, table.name))) {
        return QStringLiteral("Rows cannot be added to the table \"%1\": %2")
            .arg(table.name, insert.lastError().text());
    }
    QHash<qint64, qint64>& newKeys = target.newKeys[table.name];
    while (rows.next()) {
        const QVariant key = rows.value(0);
        QVariantList values;
        for (int c = 0; c < columns.size(); ++c) {
            QVariant value = rows.value(c + 1);
            if (const std::optional<Link>& link = links[c]) {
                // Carried over to the linked row's key in the target; a link to a row the source lacks stays empty.
                const std::optional<qint64> linked = KeyValue(value);
                const QHash<qint64, qint64>& linkedKeys = target.newKeys[link->table];
                value = linked && linkedKeys.contains(*linked) ? QVariant(linkedKeys.value(*linked)) : QVariant();
            } else if (numeric[c] && value.typeId() == QMetaType::QString && value.toString().isEmpty()) {
                value = QVariant();  // an empty text in a number column of a local file: a missing value
            }
            values << value;
        }
        std::deque<qint64>& same = present[RowIdentity(values, numeric)];
        if (!same.empty()) {
            newKeys.insert(key.toLongLong(), same.front());
            same.pop_front();
            ++count.skipped;
            continue;
        }
        for (const QVariant& value : values) {
            insert.addBindValue(value);
        }
        if (!insert.exec()) {
            return QStringLiteral("The row with %1 %2 of the table \"%3\" cannot be copied: %4")
                .arg(table.keyColumn.isEmpty() ? kHiddenRowKey : table.keyColumn, key.toString(), table.name,
                     insert.lastError().text());
        }
        newKeys.insert(key.toLongLong(), InsertedRowKey(insert));
        insert.finish();
        ++count.copied;
    }
    return {};
}

// Copies every table within the target's write transaction, which is committed when all went in.
QString CopyTables(const StorePair& from, Target& target, std::vector<TableCopyCount>& counts) {
    if (QString error = BeginWriteTransaction(target.db); !error.isEmpty()) {
        return QStringLiteral("The target cannot be written: %1").arg(error);
    }
    const std::vector<TablePart> parts = CopyOrder();
    QString error;
    if (IsShopDatabase(target.db)) {
        // Stations keep reading while the copy runs, but store nothing that could make what it found present
        // untrue before it commits.
        QStringList tables;
        for (const TablePart& part : parts) {
            tables << target.table(part);
        }
        QSqlQuery lock(target.db);
        if (!lock.exec(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(tables.join(QStringLiteral(", "))))) {
            error = QStringLiteral("The target's tables cannot be locked: %1").arg(lock.lastError().text());
        }
    }
    const QSqlDatabase riders = QSqlDatabase::database(from.riders.connectionName(), false);
    const QSqlDatabase hardware = QSqlDatabase::database(from.hardware.connectionName(), false);
    const QStringList riderTables = TableNames(riders);
    const QStringList hardwareTables = TableNames(hardware);
    for (std::size_t i = 0; i < parts.size() && error.isEmpty(); ++i) {
        const bool ofRiders = parts[i].kind == DatabaseKind::Velmora;
        // A table the source lacks (the production frames of an older catalogue) has nothing to give.
        if ((ofRiders ? riderTables : hardwareTables).contains(parts[i].table.name)) {
            error = CopyTable(ofRiders ? riders : hardware, target, parts[i], counts[i]);
        }
    }
    if (error.isEmpty() && !target.db.commit()) {
        error = QStringLiteral("The copy cannot be committed: %1").arg(target.db.lastError().text());
    }
    if (!error.isEmpty()) {
        target.db.rollback();
    }
    return error;
}

// Reads the source as it stands when the copy starts, so that a fit stored meanwhile at another station cannot
// arrive without its rider. The transaction only reads; `EndSnapshot` ends it.
void BeginSnapshot(QSqlDatabase db) {
    if (db.transaction() && IsShopDatabase(db)) {
        QSqlQuery(db).exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
    }
}

void EndSnapshot(QSqlDatabase db) {
    db.commit();
}

// A store's identity, a file named the same however its path was written.
QString StoreOf(const Store& store) {
    const QString identity = store.identity();
    const QString file = IsShopDatabaseAddress(identity) ? QString() : QFileInfo(identity).canonicalFilePath();
    return file.isEmpty() ? identity : file;
}

}  // namespace

DatabaseCopy CopyDatabase(const StorePair& from, const StorePair& to) {
    DatabaseCopy copy;
    for (const TablePart& part : CopyOrder()) {
        copy.tables.push_back({part.table.name});
    }
    if (SharesAStore(from, to)) {
        copy.error = QStringLiteral("The source and the target of the copy are the same database.");
        return copy;
    }
    for (const Store* store : {&from.riders, &from.hardware, &to.riders, &to.hardware}) {
        if (!EnsureConnected(QSqlDatabase::database(store->connectionName(), false), &copy.error)) {
            return copy;
        }
    }

    const QString toRiders = StoreOf(to.riders);
    const QString toHardware = StoreOf(to.hardware);
    Target target{QSqlDatabase::database(to.riders.connectionName(), false), {}, {}};
    // A shop database holds the riders and the catalogue in one database, so one transaction there takes all of
    // the copy. A local target keeps them in two files: the catalogue file is attached to the rider file's
    // connection, and SQLite commits a transaction over attached files (in its default rollback journal mode,
    // which the program keeps) through a journal naming both, so that after a crash both files are rolled
    // forward or back together. Committing one file after the other could leave the riders copied and the
    // catalogue not.
    if (toRiders != toHardware) {
        if (IsShopDatabase(target.db) || IsShopDatabaseAddress(toHardware)) {
            copy.error = QStringLiteral(
                "The target keeps its riders and its hardware catalogue in two shop databases, which one copy "
                "cannot write together.");
            return copy;
        }
        QSqlQuery attach(target.db);
        attach.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(kAttachedCatalogue));
        attach.addBindValue(toHardware);
        if (!attach.exec()) {
            copy.error = QStringLiteral("The target's hardware catalogue \"%1\" cannot be opened with its riders: %2")
                             .arg(toHardware, attach.lastError().text());
            return copy;
        }
        target.attachedCatalogue = kAttachedCatalogue;
    }

    const QSqlDatabase sources[] = {QSqlDatabase::database(from.riders.connectionName(), false),
                                    QSqlDatabase::database(from.hardware.connectionName(), false)};
    for (const QSqlDatabase& source : sources) {
        BeginSnapshot(source);
    }
    copy.error = CopyTables(from, target, copy.tables);
    for (const QSqlDatabase& source : sources) {
        EndSnapshot(source);
    }
    if (!target.attachedCatalogue.isEmpty()) {
        QSqlQuery(target.db).exec(QStringLiteral("DETACH DATABASE %1").arg(kAttachedCatalogue));
    }
    if (!copy.ok()) {
        for (TableCopyCount& count : copy.tables) {
            count.copied = 0;
            count.skipped = 0;
        }
    }
    return copy;
}

bool SharesAStore(const StorePair& a, const StorePair& b) {
    for (const Store* mine : {&a.riders, &a.hardware}) {
        for (const Store* theirs : {&b.riders, &b.hardware}) {
            if (StoreOf(*mine) == StoreOf(*theirs)) {
                return true;
            }
        }
    }
    return false;
}

QString DatabaseCopyCounts(const DatabaseCopy& copy) {
    QStringList lines;
    for (const TableCopyCount& count : copy.tables) {
        lines << QStringLiteral("%1: %2 copied, %3 skipped").arg(count.table).arg(count.copied).arg(count.skipped);
    }
    return lines.join(QLatin1Char('\n'));
}
