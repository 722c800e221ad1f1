// CSV export and import of riders. Column names come from the table layouts, values are bound as parameters.
#include "storage/rider_csv.h"

#include "storage/csv_table.h"
#include "storage/database.h"
#include "storage/schema.h"
#include "storage/sql_dialect.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>
#include <vector>

namespace {

const QString kRiders = QStringLiteral("anatomicaldata");
const QString kContacts = QStringLiteral("Customers");
const QString kContactKey = QStringLiteral("CustomeID");
const QString kRiderContact = QStringLiteral("CustomerID");
// The shop database's advisory lock while an import reads which riders are present and adds the others ("VELI").
constexpr qint64 kImportLock = 0x56454c49;

const TableDef& Table(const QString& name) {
    return *FindTableDef(name);  // the two tables of the rider file, always there
}

QStringList RiderColumns() {
    QStringList columns;
    for (const ColumnDef& column : Table(kRiders).columns) {
        columns << column.name;
    }
    return columns;
}

QStringList ContactColumns() {
    QStringList columns;
    for (const ColumnDef& column : Table(kContacts).columns) {
        if (column.name != kContactKey && column.name != QLatin1String("FirstName") &&
            column.name != QLatin1String("LastName")) {
            columns << column.name;
        }
    }
    return columns;
}

QString ColumnType(const QString& column) {
    for (const QString& table : {kRiders, kContacts}) {
        for (const ColumnDef& def : Table(table).columns) {
            if (def.name == column) {
                return def.type;
            }
        }
    }
    return QStringLiteral("TEXT");
}

// The shortest text that reads back as the same double, with a "." always.
QString NumberText(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? QString::fromLatin1(buffer, end - buffer) : QString();
}

QString ValueText(const QVariant& value) {
    if (value.isNull()) {
        return {};
    }
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        return NumberText(value.toDouble());
    }
    return value.toString();
}

void AppendField(QByteArray& out, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    const bool quote = bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r') ||
                       (!bytes.isEmpty() && (bytes.front() == ' ' || bytes.back() == ' '));
    if (!quote) {
        out += bytes;
        return;
    }
    out += '"';
    for (char c : bytes) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

// The columns that tell riders apart: every stored field but the keys, which an import gives out anew.
QStringList IdentityColumns(const QStringList& columns) {
    QStringList identity = columns;
    identity.removeAll(QStringLiteral("ID"));
    identity.removeAll(kRiderContact);
    return identity;
}

// What makes two riders the same: every one of `columns`, measurements compared as numbers, an empty field as a
// missing one. Namesakes with other contacts, or measured on another day, are two riders.
QString RiderIdentity(const QVariantMap& rider, const QStringList& columns) {
    QString identity;
    for (const QString& column : columns) {
        const QVariant value = rider.value(column);
        bool number = false;
        const double d = value.toDouble(&number);
        const QString text = value.isNull()                                          ? QString()
                             : number && ColumnType(column) != QLatin1String("TEXT") ? NumberText(d)
                                                                                     : value.toString();
        identity += QString::number(text.size()) + QLatin1Char(':') + text;  // sized, so no text can pose as two
    }
    return identity;
}

// The statement that reads the riders with their contacts' fields in ID order, as the file has them: `columns` are
// of either table (a contact's names are its rider's).
QString RidersWithContacts(const QSqlDatabase& db, const QStringList& columns) {
    const QStringList riderColumns = RiderColumns();
    QStringList selected;
    for (const QString& column : columns) {
        selected << (riderColumns.contains(column) ? QStringLiteral("r.") : QStringLiteral("c.")) +
                        QuotedField(db, column);
    }
    return QStringLiteral("SELECT %1 FROM %2 r LEFT JOIN %3 c ON c.%4 = r.%5 ORDER BY r.%6")
        .arg(selected.join(QStringLiteral(", ")), QuotedTable(db, kRiders), QuotedTable(db, kContacts),
             QuotedField(db, kContactKey), QuotedField(db, kRiderContact), QuotedField(db, QStringLiteral("ID")));
}

QSet<QString> StoredRiders(const QSqlDatabase& db, const QStringList& columns, QString& error) {
    QSet<QString> stored;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(RidersWithContacts(db, columns))) {
        error = query.lastError().text();
        return stored;
    }
    while (query.next()) {
        QVariantMap rider;
        for (int c = 0; c < columns.size(); ++c) {
            rider.insert(columns[c], query.value(c));
        }
        stored.insert(RiderIdentity(rider, columns));
    }
    return stored;
}

// Starts the import's transaction so that which riders are present is read, and the others added, in one step no
// other import can come between: two stations importing one file at once store each rider once. A local file is
// locked for writing at once (SQLite's plain BEGIN takes the lock only at the first write, after the reading); a
// shop database takes the import's advisory lock, which ends with the transaction. Empty on success.
QString BeginImport(QSqlDatabase& db) {
    if (const QString error = BeginWriteTransaction(db); !error.isEmpty() || !IsShopDatabase(db)) {
        return error;
    }
    QSqlQuery lock(db);
    lock.prepare(QStringLiteral("SELECT pg_advisory_xact_lock(?)"));
    lock.addBindValue(kImportLock);
    if (!lock.exec()) {
        const QString error = lock.lastError().text();
        db.rollback();
        return error;
    }
    return {};
}

QString InsertStatement(const QSqlDatabase& db, const QString& table, const QStringList& columns) {
    QStringList quoted;
    QStringList marks;
    for (const QString& column : columns) {
        quoted << QuotedField(db, column);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(QuotedTable(db, table), quoted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))) +
           ReturningRowKey(db, table);
}

}  // namespace

QStringList RiderCsvColumns() {
    return RiderColumns() + ContactColumns();
}

RiderExport ExportRiders(const QSqlDatabase& db) {
    RiderExport result;
    if (!EnsureConnected(db, &result.error)) {
        return result;
    }
    const QStringList columns = RiderCsvColumns();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(RidersWithContacts(db, columns))) {
        result.error = query.lastError().text();
        return result;
    }
    for (int c = 0; c < columns.size(); ++c) {
        if (c > 0) {
            result.csv += ',';
        }
        AppendField(result.csv, columns[c]);
    }
    result.csv += "\r\n";
    while (query.next()) {
        for (int c = 0; c < columns.size(); ++c) {
            if (c > 0) {
                result.csv += ',';
            }
            AppendField(result.csv, ValueText(query.value(c)));
        }
        result.csv += "\r\n";
        ++result.riders;
    }
    return result;
}

RiderImport ImportRiders(QSqlDatabase& db, const QByteArray& csv) {
    RiderImport result;
    const QStringList known = RiderCsvColumns();
    const CsvTable table = ReadCsvTable(
        csv, {QStringLiteral("rider"),
              [&known](const QString& column) { return known.contains(column) ? ColumnType(column) : QString(); },
              {QStringLiteral("FirstName"), QStringLiteral("LastName")},
              {}});
    result.errors = table.errors;
    if (!result.errors.isEmpty()) {
        return result;
    }
    const QStringList& header = table.header;
    std::vector<QVariantMap> lines = table.lines;
    if (!EnsureConnected(db, &result.storeError)) {
        return result;
    }
    result.storeError = BeginImport(db);
    if (!result.storeError.isEmpty()) {
        return result;
    }
    const QStringList identityColumns = IdentityColumns(header);
    QSet<QString> present = StoredRiders(db, identityColumns, result.storeError);
    if (!result.storeError.isEmpty()) {
        db.rollback();
        return result;
    }
    QStringList riderColumns = RiderColumns();
    riderColumns.removeAll(QStringLiteral("ID"));  // imported riders take new IDs
    const QStringList contactColumns =
        QStringList{QStringLiteral("FirstName"), QStringLiteral("LastName")} + ContactColumns();
    QSqlQuery addContact(db);
    QSqlQuery addRider(db);
    const bool prepared = addContact.prepare(InsertStatement(db, kContacts, contactColumns)) &&
                          addRider.prepare(InsertStatement(db, kRiders, riderColumns));
    QHash<QString, qint64> newContacts;  // the file's CustomerID, to the contact added for it
    bool failed = !prepared;
    QString failure = prepared ? QString() : addRider.lastError().text() + addContact.lastError().text();
    // Binds a row's values to a prepared insert and runs it; the new row's key, or nothing (with `failure`).
    const auto insert = [&](QSqlQuery& statement, const QStringList& columns, const QVariantMap& row) {
        for (const QString& column : columns) {
            statement.addBindValue(row.value(column));
        }
        if (!statement.exec()) {
            failure = statement.lastError().text();
            failed = true;
            return QVariant();
        }
        const QVariant key = InsertedRowKey(statement);
        statement.finish();
        return key;
    };
    const QStringList ownContactColumns = ContactColumns();
    for (QVariantMap& rider : lines) {
        if (failed) {
            break;  // the statements could not be prepared
        }
        const QString identity = RiderIdentity(rider, identityColumns);
        if (present.contains(identity)) {
            ++result.skipped;
            continue;
        }
        present.insert(identity);
        const QVariant fileContact = rider.value(kRiderContact);
        QVariant contact;
        bool hasContactFields = false;
        for (const QString& column : ownContactColumns) {
            hasContactFields = hasContactFields || !rider.value(column).toString().isEmpty();
        }
        const QString contactKey = fileContact.isNull() ? QString() : NumberText(fileContact.toDouble());
        if (!contactKey.isEmpty() && newContacts.contains(contactKey)) {
            contact = newContacts.value(contactKey);
        } else if (!contactKey.isEmpty() || hasContactFields) {
            contact = insert(addContact, contactColumns, rider);
            if (failed) {
                break;
            }
            if (!contactKey.isEmpty()) {
                newContacts.insert(contactKey, contact.toLongLong());
            }
        }
        rider.insert(kRiderContact, contact);
        insert(addRider, riderColumns, rider);
        if (failed) {
            break;
        }
        ++result.imported;
    }
    if (failed || !db.commit()) {
        result.storeError = failed ? failure : db.lastError().text();
        db.rollback();
        result.imported = 0;
        result.skipped = 0;
    }
    return result;
}

QString RiderImportSummary(const RiderImport& result) {
    if (const QString refusal = CsvImportRefusal(QStringLiteral("rider"), result.errors, result.storeError);
        !refusal.isEmpty()) {
        return refusal;
    }
    const auto riders = [](int n) {
        return n == 1 ? QStringLiteral("1 rider was") : QStringLiteral("%1 riders were").arg(n);
    };
    return QStringLiteral("%1 imported; %2 already present and skipped.")
        .arg(riders(result.imported), riders(result.skipped));
}
