// CSV export and import of riders. Column names come from the table layouts, values are bound as parameters.
#include "storage/rider_csv.h"

#include "storage/database.h"
#include "storage/schema.h"
#include "storage/sql_dialect.h"

#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>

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
constexpr int kShownErrors = 20;  // a file with many bad lines: the first ones say what is wrong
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

std::optional<double> ReadNumber(const QString& text) {
    const QByteArray bytes = text.trimmed().toLatin1();
    double value = 0;
    const char* first = bytes.constData();
    if (!bytes.isEmpty() && *first == '+') {
        ++first;
    }
    const auto [end, ec] = std::from_chars(first, bytes.constData() + bytes.size(), value);
    // "nan" and "inf" read as doubles but are no measurement.
    if (ec != std::errc() || end != bytes.constData() + bytes.size() || bytes.isEmpty() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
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

// Bytes of a field that are no text, and why, as the end of a message.
struct FieldFault {
    int field = 0;  // counted from 0
    int line = 0;
    QString what;
};

// One CSV record with the line it starts on.
struct Record {
    int line = 0;
    QStringList fields;
    std::vector<FieldFault> faults;
};

// A field's text, or nothing (with the line its first byte that is no UTF-8 is on) when the file was saved in
// another encoding: Latin-1 or Windows-1252 letters would otherwise be stored as replacement characters. Each
// line of the field is checked on its own, so the message names the line.
std::optional<QString> Utf8Text(const QByteArray& bytes, int firstLine, int& badLine) {
    QString text;
    qsizetype start = 0;
    for (int line = firstLine;; ++line) {
        const qsizetype end = bytes.indexOf('\n', start);
        // Stateless: a letter cut off at the end of a line is an error, not a letter waiting for more bytes.
        QStringDecoder decode(QStringConverter::Utf8,
                              QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        text += QString(decode(QByteArrayView(bytes).sliced(start, (end < 0 ? bytes.size() : end) - start)));
        if (decode.hasError()) {
            badLine = line;
            return std::nullopt;
        }
        if (end < 0) {
            return text;
        }
        text += QLatin1Char('\n');
        start = end + 1;
    }
}

// RFC 4180 records: quoted fields may hold commas, quotes (doubled) and line breaks; CRLF or LF ends a record.
// Text after a closing quote, a NUL byte and bytes that are no UTF-8 are faults of their field.
std::vector<Record> ReadRecords(const QByteArray& csv, QStringList& errors) {
    std::vector<Record> records;
    qsizetype i = csv.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    int line = 1;
    while (i < csv.size()) {
        Record record{line, {}, {}};
        QByteArray field;
        int fieldLine = line;
        bool quoted = false;
        bool closed = false;  // the field's closing quote has been read
        bool faulty = false;  // the field has a fault already: one is enough to mend it
        const auto fault = [&](const QString& what) {
            if (!faulty) {
                record.faults.push_back({static_cast<int>(record.fields.size()), line, what});
                faulty = true;
            }
        };
        const auto endField = [&] {
            int badLine = 0;
            std::optional<QString> text = Utf8Text(field, fieldLine, badLine);
            if (!text && !faulty) {
                record.faults.push_back({static_cast<int>(record.fields.size()), badLine,
                                         QStringLiteral("the text is not UTF-8 (the file was saved as Latin-1 or "
                                                        "Windows-1252, say): save the file as UTF-8 and import it "
                                                        "again.")});
            }
            record.fields << text.value_or(QString());
            field.clear();
            fieldLine = line;
            quoted = closed = faulty = false;
        };
        bool endOfRecord = false;
        while (!endOfRecord) {
            if (i >= csv.size()) {
                if (quoted) {
                    errors << QStringLiteral("Line %1: a quoted field is not closed.").arg(record.line);
                    return records;
                }
                break;
            }
            const char c = csv[i++];
            if (c == '\0') {
                fault(
                    QStringLiteral("a NUL byte, which no text holds: save the file as UTF-8 text and import it "
                                   "again."));
            }
            if (quoted) {
                if (c == '"' && i < csv.size() && csv[i] == '"') {
                    field += '"';
                    ++i;
                } else if (c == '"') {
                    quoted = false;
                    closed = true;
                } else {
                    line += c == '\n' ? 1 : 0;
                    field += c;
                }
            } else if (c == ',') {
                endField();
            } else if (c == '\n' || c == '\r') {
                if (c == '\r' && i < csv.size() && csv[i] == '\n') {
                    ++i;
                }
                ++line;
                endOfRecord = true;
            } else if (closed) {
                fault(
                    QStringLiteral("text after the closing quote (a field with quotes in it is quoted whole, its "
                                   "quotes doubled, as in \"Ada \"\"Spoke\"\" Quillon\")."));
                field += c;
            } else if (c == '"' && field.isEmpty()) {
                quoted = true;
            } else {
                field += c;
            }
        }
        endField();
        if (!(record.fields.size() == 1 && record.fields.front().isEmpty() && record.faults.empty())) {
            records.push_back(std::move(record));  // a blank line is no rider
        }
    }
    return records;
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
    if (!IsShopDatabase(db)) {
        QSqlQuery begin(db);
        return begin.exec(QStringLiteral("BEGIN IMMEDIATE")) ? QString() : begin.lastError().text();
    }
    if (!db.transaction()) {
        return db.lastError().text();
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
    const std::vector<Record> records = ReadRecords(csv, result.errors);
    if (!result.errors.isEmpty()) {
        return result;
    }
    if (records.empty()) {
        result.errors << QStringLiteral("The file is empty: the first line must name the columns.");
        return result;
    }
    QStringList header;
    for (const QString& column : records.front().fields) {
        header << column.trimmed();  // " Height" names the Height column
    }
    const int headerLine = records.front().line;
    for (const FieldFault& fault : records.front().faults) {
        // The name itself is in doubt, so the field is named by its place.
        result.errors << QStringLiteral("Line %1, field %2: %3").arg(fault.line).arg(fault.field + 1).arg(fault.what);
    }
    if (!result.errors.isEmpty()) {
        return result;
    }
    const QStringList known = RiderCsvColumns();
    for (const QString& column : header) {
        if (!known.contains(column)) {
            result.errors << QStringLiteral("Line %1, field \"%2\": there is no rider field of that name.")
                                 .arg(headerLine)
                                 .arg(column);
        } else if (header.count(column) > 1) {
            result.errors
                << QStringLiteral("Line %1, field \"%2\": the column is named twice.").arg(headerLine).arg(column);
        }
    }
    for (const char* needed : {"FirstName", "LastName"}) {
        if (!header.contains(QString::fromLatin1(needed))) {
            result.errors << QStringLiteral("Line %1: the column \"%2\" is missing.")
                                 .arg(headerLine)
                                 .arg(QString::fromLatin1(needed));
        }
    }
    if (!result.errors.isEmpty()) {
        return result;
    }

    // Every line is checked before anything is written.
    std::vector<QVariantMap> lines;
    int moreErrors = 0;
    const auto fault = [&](const QString& text) {
        if (result.errors.size() < kShownErrors) {
            result.errors << text;
        } else {
            ++moreErrors;
        }
    };
    for (std::size_t r = 1; r < records.size(); ++r) {
        const Record& record = records[r];
        for (const FieldFault& bad : record.faults) {
            const QString field = bad.field < header.size() ? QStringLiteral("field \"%1\"").arg(header[bad.field])
                                                            : QStringLiteral("field %1").arg(bad.field + 1);
            fault(QStringLiteral("Line %1, %2: %3").arg(bad.line).arg(field, bad.what));
        }
        if (!record.faults.empty()) {
            continue;
        }
        if (record.fields.size() != header.size()) {
            fault(QStringLiteral("Line %1: %2 fields where the first line names %3.")
                      .arg(record.line)
                      .arg(record.fields.size())
                      .arg(header.size()));
            continue;
        }
        QVariantMap values;
        for (int c = 0; c < header.size(); ++c) {
            const QString& column = header[c];
            const QString text = record.fields[c];
            const QString type = ColumnType(column);
            if (type == QLatin1String("TEXT")) {
                values.insert(column, text);
            } else if (text.trimmed().isEmpty()) {
                values.insert(column, QVariant());
            } else if (const auto number = ReadNumber(text)) {
                constexpr double kLargestWhole = 9007199254740992.0;  // 2^53: every whole double below is exact
                if (type == QLatin1String("INTEGER") &&
                    (std::abs(*number) > kLargestWhole || *number != std::trunc(*number))) {
                    fault(QStringLiteral("Line %1, field \"%2\": \"%3\" is not a whole number.")
                              .arg(record.line)
                              .arg(column, text));
                }
                values.insert(column, *number);
            } else {
                fault(QStringLiteral("Line %1, field \"%2\": \"%3\" is not a number (write numbers with a point, "
                                     "as in 862.7).")
                          .arg(record.line)
                          .arg(column, text));
            }
        }
        lines.push_back(std::move(values));
    }
    if (moreErrors > 0) {
        result.errors << QStringLiteral("… and %1 more.").arg(moreErrors);
    }
    if (!result.errors.isEmpty()) {
        return result;
    }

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
    if (!result.errors.isEmpty()) {
        return QStringLiteral(
                   "No rider was imported, because the file has faults. Mend these lines and import the "
                   "file again:\n%1")
            .arg(result.errors.join(QLatin1Char('\n')));
    }
    if (!result.storeError.isEmpty()) {
        return QStringLiteral("No rider was imported, because the database refused the import: %1")
            .arg(result.storeError);
    }
    const auto riders = [](int n) {
        return n == 1 ? QStringLiteral("1 rider was") : QStringLiteral("%1 riders were").arg(n);
    };
    return QStringLiteral("%1 imported; %2 already present and skipped.")
        .arg(riders(result.imported), riders(result.skipped));
}
