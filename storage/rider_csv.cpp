// CSV export and import of riders. Column names come from the table layouts, values are bound as parameters.
#include "storage/rider_csv.h"

#include "session/current_date.h"
#include "storage/csv_table.h"
#include "storage/database.h"
#include "storage/schema.h"
#include "storage/shop_database.h"
#include "storage/sql_dialect.h"
#include "storage/sqlite_connection.h"

#include <QHashFunctions>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <system_error>
#include <unordered_map>

#include <sqlite3.h>

namespace {

const QString kRiders = QStringLiteral("anatomicaldata");
const QString kContacts = QStringLiteral("Customers");
const QString kContactKey = QStringLiteral("CustomeID");
const QString kRiderContact = QStringLiteral("CustomerID");
// The dates the program writes into a rider's record and its contact's; a date of birth is kept as typed.
const QStringList kDates{QStringLiteral("DateofFitting"), QStringLiteral("DateAdded")};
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

// The shortest text that reads back as the same double, with a "." always, written into `buffer`.
QByteArrayView NumberChars(double value, char (&buffer)[32]) {
    // A whole number is written out in digits: the shortest form of 100000 is "1e+05", which an integer column
    // (the COPY table's line and contact numbers) refuses and a spreadsheet shows oddly.
    if (std::trunc(value) == value && std::abs(value) < 1e15) {
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
        return ec == std::errc() ? QByteArrayView(buffer, end - buffer) : QByteArrayView();
    }
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? QByteArrayView(buffer, end - buffer) : QByteArrayView();
}

QString NumberText(double value) {
    char buffer[32];
    return QString::fromLatin1(NumberChars(value, buffer));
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

// A text column's value as the file has it: a date the program wrote as ISO 8601, and the guard against spreadsheet
// formulas where the text needs it.
QByteArray FileText(const QString& text, bool date) {
    const QDate written = date ? DateOfShortText(text) : QDate();
    QByteArray bytes = written.isValid() ? written.toString(Qt::ISODate).toLatin1() : text.toUtf8();
    if (NeedsFormulaGuard(bytes)) {
        bytes.prepend('\'');
    }
    return bytes;
}

void AppendField(QByteArray& out, const QByteArray& bytes) {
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
        .arg(QuotedTable(db, table), quoted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

CsvColumns RiderFileColumns() {
    const QStringList known = RiderCsvColumns();
    return {QStringLiteral("rider"),
            [known](const QString& column) { return known.contains(column) ? ColumnType(column) : QString(); },
            {QStringLiteral("FirstName"), QStringLiteral("LastName")},
            {},
            kDates,
            true};
}

// What becomes of a sound line of an import file.
enum class Fate : quint8 { Added, Repeated, Present };

// A line's identity as a hash, with where the line is, to compare it in full where another hash is the same.
struct LineHash {
    std::size_t hash = 0;
    qsizetype offset = 0;
    int index = 0;  // among the sound lines, in file order
};

// What an import does with each line of its file, found without holding any line: each line's identity is kept as
// a hash, and compared in full (the line read again from the file) only where two hashes are equal, so that no
// rider is ever taken for another.
struct ImportPlan {
    QStringList header;
    std::vector<int> identityFields;  // where each column of the identity is in a line
    std::vector<Fate> fates;          // each sound line's, in file order
    std::vector<LineHash> firsts;     // the lines no earlier line repeats, by hash
};

bool ByHash(const LineHash& line, std::size_t hash) {
    return line.hash < hash;
}

// The identity of the line `reader` read last.
void LineIdentity(QByteArray& identity, const CsvLineReader& reader, const std::vector<int>& fields) {
    identity.clear();
    for (const int field : fields) {
        const CsvField& value = reader.fields()[static_cast<std::size_t>(field)];
        if (value.isNumber) {
            RiderIdentity::AppendNumber(identity, value.number);
        } else {
            RiderIdentity::AppendText(identity, value.text);
        }
    }
}

void LineIdentityAt(QByteArray& identity, CsvLineReader& reader, qsizetype offset, const std::vector<int>& fields) {
    reader.readAgain(offset);
    LineIdentity(identity, reader, fields);
}

// Checks every line of the file (`errors` names the faults) and marks each line equal to an earlier one.
ImportPlan PlanImport(const QByteArray& csv, QStringList& errors) {
    ImportPlan plan;
    CsvLineReader reader(csv, RiderFileColumns());
    plan.header = reader.header();
    const RiderIdentity identityColumns(plan.header);
    for (const QString& column : identityColumns.columns()) {
        plan.identityFields.push_back(static_cast<int>(plan.header.indexOf(column)));
    }
    QByteArray identity;
    while (reader.next()) {
        if (!reader.faulty()) {  // a file with faults is only read on to name them
            LineIdentity(identity, reader, plan.identityFields);
            plan.firsts.push_back(
                {qHash(QByteArrayView(identity)), reader.offset(), static_cast<int>(plan.fates.size())});
            plan.fates.push_back(Fate::Added);
        }
    }
    errors = reader.errors();
    if (!errors.isEmpty()) {
        return plan;
    }
    std::sort(plan.firsts.begin(), plan.firsts.end(), [](const LineHash& a, const LineHash& b) {
        return a.hash != b.hash ? a.hash < b.hash : a.index < b.index;
    });
    CsvLineReader again(csv, RiderFileColumns());
    std::vector<QByteArray> distinct;  // the identities of one hash seen so far: nearly always one
    for (auto group = plan.firsts.begin(); group != plan.firsts.end();) {
        const auto end =
            std::find_if(group, plan.firsts.end(), [&](const LineHash& line) { return line.hash != group->hash; });
        if (end - group > 1) {
            distinct.assign(1, QByteArray());
            LineIdentityAt(distinct.front(), again, group->offset, plan.identityFields);
            for (auto line = group + 1; line != end; ++line) {
                LineIdentityAt(identity, again, line->offset, plan.identityFields);
                if (std::find(distinct.begin(), distinct.end(), identity) != distinct.end()) {
                    plan.fates[static_cast<std::size_t>(line->index)] = Fate::Repeated;
                } else {
                    distinct.push_back(identity);
                }
            }
        }
        group = end;
    }
    std::erase_if(plan.firsts, [&](const LineHash& line) {
        return plan.fates[static_cast<std::size_t>(line.index)] != Fate::Added;
    });
    return plan;
}

// Reads the riders present, each once, and marks the lines of the file equal to one. Empty on success.
QString MarkStoredRiders(const QSqlDatabase& db, const QByteArray& csv, ImportPlan& plan) {
    if (plan.firsts.empty()) {
        return {};
    }
    const RiderIdentity identity(plan.header);
    const int columns = static_cast<int>(identity.columns().size());
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(RidersWithContacts(db, identity.columns()))) {
        return query.lastError().text();
    }
    CsvLineReader again(csv, RiderFileColumns());
    QByteArray stored;
    QByteArray line;
    while (query.next()) {
        stored.clear();
        for (int c = 0; c < columns; ++c) {
            identity.appendValue(stored, c, query.value(c));
        }
        const std::size_t hash = qHash(QByteArrayView(stored));
        for (auto first = std::lower_bound(plan.firsts.begin(), plan.firsts.end(), hash, ByHash);
             first != plan.firsts.end() && first->hash == hash; ++first) {
            Fate& fate = plan.fates[static_cast<std::size_t>(first->index)];
            if (fate == Fate::Added) {
                LineIdentityAt(line, again, first->offset, plan.identityFields);
                fate = line == stored ? Fate::Present : fate;
            }
        }
    }
    return query.lastError().isValid() ? query.lastError().text() : QString();
}

// Where each of `columns` is in a line of the file, or -1 for a column the file does not give.
std::vector<int> FieldsOf(const QStringList& header, const QStringList& columns) {
    std::vector<int> fields;
    for (const QString& column : columns) {
        fields.push_back(static_cast<int>(header.indexOf(column)));
    }
    return fields;
}

// The lines of the file that are added, one by one: `add` gets each with the contact it shares with an earlier line
// (the first line of a CustomerID of the file, or none), and whether it makes a contact of its own. Stops at the
// first error `add` returns.
QString ForEachAddedLine(
    const QByteArray& csv, const ImportPlan& plan,
    const std::function<QString(const CsvLineReader&, std::optional<int> sharedWith, bool makesContact)>& add) {
    CsvLineReader reader(csv, RiderFileColumns());
    const int fileContact = static_cast<int>(plan.header.indexOf(kRiderContact));
    std::vector<int> contactFields = FieldsOf(plan.header, ContactColumns());
    std::erase(contactFields, -1);
    std::unordered_map<qint64, int> firstOfContact;  // the file's CustomerID, to its first added line
    for (int index = 0; reader.next(); ++index) {
        if (plan.fates[static_cast<std::size_t>(index)] != Fate::Added) {
            continue;
        }
        const std::vector<CsvField>& fields = reader.fields();
        const std::optional<double> contactKey =
            fileContact < 0 ? std::nullopt : fields[static_cast<std::size_t>(fileContact)].number;
        std::optional<int> sharedWith;
        bool makesContact = false;
        if (contactKey) {
            const auto [first, added] = firstOfContact.try_emplace(static_cast<qint64>(*contactKey), index);
            makesContact = added;
            sharedWith = first->second;
        } else {
            makesContact = std::any_of(contactFields.begin(), contactFields.end(), [&](int field) {
                return !fields[static_cast<std::size_t>(field)].text.isEmpty();
            });
            sharedWith = makesContact ? std::optional<int>(index) : std::nullopt;
        }
        if (const QString error = add(reader, sharedWith, makesContact); !error.isEmpty()) {
            return error;
        }
    }
    return {};
}

// The columns an imported contact and rider are stored with: the rider takes a new ID, and a contact its own key.
QStringList NewContactColumns() {
    return QStringList{QStringLiteral("FirstName"), QStringLiteral("LastName")} + ContactColumns();
}
QStringList NewRiderColumns() {
    QStringList columns = RiderColumns();
    columns.removeAll(QStringLiteral("ID"));
    return columns;
}

// An INSERT run straight on a local file's SQLite connection, once a line with the line's values bound by place:
// Qt's binding names each place anew on every run, which costs more than SQLite's own work on the row. It runs in
// the transaction open on the connection.
class LocalInsert {
public:
    LocalInsert(const QSqlDatabase& db, const QString& statement) {
        m_connection = SqliteConnection(db);
        const QByteArray sql = statement.toUtf8();
        if (m_connection == nullptr) {
            m_error = QStringLiteral("The database file is not open.");
        } else if (sqlite3_prepare_v2(m_connection, sql.constData(), static_cast<int>(sql.size()), &m_statement,
                                      nullptr) != SQLITE_OK) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_connection));
        }
    }
    ~LocalInsert() { sqlite3_finalize(m_statement); }
    LocalInsert(const LocalInsert&) = delete;
    LocalInsert& operator=(const LocalInsert&) = delete;

    const QString& error() const { return m_error; }

    // Binds places from 0 on: a field of the line (as its column reads it), a key, or a missing value.
    void bind(int place, const CsvField* field) {
        if (field == nullptr || (field->isNumber && !field->number)) {
            sqlite3_bind_null(m_statement, place + 1);
        } else if (field->isNumber) {
            sqlite3_bind_double(m_statement, place + 1, *field->number);
        } else {
            // The line's bytes stay put until the statement has run. An empty text is kept apart from a missing one.
            sqlite3_bind_text(m_statement, place + 1, field->text.isEmpty() ? "" : field->text.data(),
                              static_cast<int>(field->text.size()), SQLITE_STATIC);
        }
    }
    void bindKey(int place, std::optional<qint64> key) {
        if (key) {
            sqlite3_bind_int64(m_statement, place + 1, *key);
        } else {
            sqlite3_bind_null(m_statement, place + 1);
        }
    }
    // Adds the row; its key, or nothing (with error()).
    std::optional<qint64> run() {
        const int stepped = sqlite3_step(m_statement);
        sqlite3_reset(m_statement);
        if (stepped != SQLITE_DONE) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_connection));
            return std::nullopt;
        }
        return sqlite3_last_insert_rowid(m_connection);
    }

private:
    sqlite3* m_connection = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    QString m_error;
};

// Adds the riders to a local file: one prepared statement for contacts and one for riders, each run once a line in
// the transaction. Empty on success.
QString InsertRiders(const QSqlDatabase& db, const QByteArray& csv, const ImportPlan& plan) {
    const QStringList contactColumns = NewContactColumns();
    const QStringList riderColumns = NewRiderColumns();
    LocalInsert addContact(db, InsertStatement(db, kContacts, contactColumns));
    LocalInsert addRider(db, InsertStatement(db, kRiders, riderColumns));
    if (!addContact.error().isEmpty() || !addRider.error().isEmpty()) {
        return addContact.error() + addRider.error();
    }
    const std::vector<int> contactFields = FieldsOf(plan.header, contactColumns);
    const std::vector<int> riderFields = FieldsOf(plan.header, riderColumns);
    const int riderContact = static_cast<int>(riderColumns.indexOf(kRiderContact));
    const auto bind = [](LocalInsert& statement, const std::vector<int>& fields, const CsvLineReader& line) {
        for (std::size_t c = 0; c < fields.size(); ++c) {
            statement.bind(static_cast<int>(c),
                           fields[c] < 0 ? nullptr : &line.fields()[static_cast<std::size_t>(fields[c])]);
        }
    };
    std::unordered_map<int, qint64> contacts;  // the first line of each new contact, to its key
    return ForEachAddedLine(
        csv, plan, [&](const CsvLineReader& line, std::optional<int> sharedWith, bool makesContact) {
            if (makesContact) {
                bind(addContact, contactFields, line);
                const std::optional<qint64> key = addContact.run();
                if (!key) {
                    return addContact.error();
                }
                contacts.emplace(*sharedWith, *key);
            }
            bind(addRider, riderFields, line);
            addRider.bindKey(riderContact, sharedWith ? std::optional<qint64>(contacts.at(*sharedWith)) : std::nullopt);
            return addRider.run() ? QString() : addRider.error();
        });
}

// The shop database's table the lines are loaded into, gone with the transaction.
const QString kLoadTable = QStringLiteral("velmora_rider_import");

// Adds the riders to a shop database: the lines are streamed with COPY into a table of the transaction, from which
// one statement gives the new contacts their keys, in line order, and adds contacts and riders. Empty on success.
QString CopyRiders(QSqlDatabase& db, const QByteArray& csv, const ImportPlan& plan) {
    const QStringList contactColumns = NewContactColumns();
    QStringList riderColumns = NewRiderColumns();
    riderColumns.removeAll(kRiderContact);
    QStringList loaded = riderColumns;  // the file's columns, the names once
    for (const QString& column : ContactColumns()) {
        loaded << column;
    }
    const std::vector<int> fields = FieldsOf(plan.header, loaded);
    QStringList definitions{QStringLiteral("line BIGINT"), QStringLiteral("contact BIGINT"),
                            QStringLiteral("new_contact BOOLEAN")};
    QStringList names{QStringLiteral("line"), QStringLiteral("contact"), QStringLiteral("new_contact")};
    for (const QString& column : loaded) {
        definitions << QuotedField(db, column) + QLatin1Char(' ') + StoreColumnType(db, ColumnType(column));
        names << QuotedField(db, column);
    }
    QSqlQuery create(db);
    if (!create.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 (%2) ON COMMIT DROP")
                         .arg(kLoadTable, definitions.join(QStringLiteral(", "))))) {
        return create.lastError().text();
    }
    create.finish();
    int newContacts = 0;
    {
        ShopCopyIn copy(db,
                        QStringLiteral("COPY %1 (%2) FROM STDIN").arg(kLoadTable, names.join(QStringLiteral(", "))));
        if (!copy.error().isEmpty()) {
            return copy.error();
        }
        constexpr qsizetype kSentBytes = 256 * 1024;  // rows gathered before they are sent
        QByteArray rows;
        rows.reserve(kSentBytes * 2);
        char number[32];
        qint64 order = 0;
        std::unordered_map<int, int> ranks;  // the first line of each new contact, to its place among them (from 1)
        const QString loadError = ForEachAddedLine(
            csv, plan, [&](const CsvLineReader& line, std::optional<int> sharedWith, bool makesContact) {
                if (makesContact) {
                    ranks.emplace(*sharedWith, ++newContacts);
                }
                rows += NumberChars(static_cast<double>(order++), number);
                rows += '\t';
                rows += sharedWith ? NumberChars(ranks.at(*sharedWith), number) : QByteArrayView("\\N");
                rows += makesContact ? "\tt" : "\tf";
                for (const int field : fields) {
                    rows += '\t';
                    const CsvField* value = field < 0 ? nullptr : &line.fields()[static_cast<std::size_t>(field)];
                    if (value == nullptr || (value->isNumber && !value->number)) {
                        rows += "\\N";
                    } else if (value->isNumber) {
                        rows += NumberChars(*value->number, number);
                    } else {
                        AppendCopyText(rows, value->text);
                    }
                }
                rows += '\n';
                if (rows.size() < kSentBytes) {
                    return QString();
                }
                const bool sent = copy.send(rows);
                rows.clear();
                return sent ? QString() : copy.error();
            });
        if (!loadError.isEmpty()) {
            return loadError;
        }
        if (!copy.send(rows) || !copy.finish()) {
            return copy.error();
        }
    }
    // The new contacts take their keys from the contact table's own sequence, in the order of their lines as one at a
    // time would, all at once into one array that each line reads its contact's key from by place; riders take
    // theirs as they are added, in line order.
    const auto listed = [&](const QString& prefix, const QStringList& columns) {
        QStringList list;
        for (const QString& column : columns) {
            list << prefix + QuotedField(db, column);
        }
        return list.join(QStringLiteral(", "));
    };
    const QString statement =
        QStringLiteral(
            "WITH keys AS (SELECT array_agg(nextval((SELECT pg_get_serial_sequence(?, ?)::regclass)) ORDER BY n) AS "
            "key FROM generate_series(1, ?) AS n), "
            "contacts AS (INSERT INTO %2 (%3, %4) SELECT keys.key[i.contact], %5 FROM %1 i CROSS JOIN keys WHERE "
            "i.new_contact ORDER BY i.line) "
            "INSERT INTO %6 (%7, %8) SELECT %9, keys.key[i.contact] FROM %1 i CROSS JOIN keys ORDER BY i.line")
            .arg(kLoadTable, QuotedTable(db, kContacts), QuotedField(db, kContactKey), listed({}, contactColumns),
                 listed(QStringLiteral("i."), contactColumns), QuotedTable(db, kRiders), listed({}, riderColumns),
                 QuotedField(db, kRiderContact), listed(QStringLiteral("i."), riderColumns));
    // The loaded lines are sorted in memory rather than on disk (for this transaction only).
    QSqlQuery memory(db);
    if (!memory.exec(QStringLiteral("SET LOCAL work_mem = '64MB'"))) {
        return memory.lastError().text();
    }
    QSqlQuery add(db);
    add.prepare(statement);
    add.addBindValue(QuotedTable(db, kContacts));
    add.addBindValue(kContactKey);
    add.addBindValue(newContacts);
    return add.exec() ? QString() : add.lastError().text();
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
    std::vector<bool> texts;
    std::vector<bool> dates;
    for (int c = 0; c < columns.size(); ++c) {
        if (c > 0) {
            result.csv += ',';
        }
        AppendField(result.csv, columns[c].toUtf8());
        texts.push_back(ColumnType(columns[c]) == QLatin1String("TEXT"));
        dates.push_back(kDates.contains(columns[c]));
    }
    result.csv += "\r\n";
    while (query.next()) {
        for (int c = 0; c < columns.size(); ++c) {
            if (c > 0) {
                result.csv += ',';
            }
            const QVariant value = query.value(c);
            const auto column = static_cast<std::size_t>(c);
            AppendField(result.csv, texts[column] && !value.isNull() ? FileText(ValueText(value), dates[column])
                                                                     : ValueText(value).toUtf8());
        }
        result.csv += "\r\n";
        ++result.riders;
    }
    return result;
}

RiderIdentity::RiderIdentity(const QStringList& columns) {
    for (const QString& column : columns) {
        if (column != QLatin1String("ID") && column != kRiderContact) {
            m_columns << column;
            m_numbers.push_back(ColumnType(column) != QLatin1String("TEXT"));
        }
    }
}

QByteArray RiderIdentity::of(const QVariantList& values) const {
    QByteArray identity;
    for (int c = 0; c < values.size(); ++c) {
        appendValue(identity, c, values[c]);
    }
    return identity;
}

void RiderIdentity::AppendText(QByteArray& identity, QByteArrayView utf8) {
    char size[16];
    const char* end = std::to_chars(size, size + sizeof size, utf8.size()).ptr;
    identity.append(size, end - size);  // sized, so no text can pose as two
    identity += ':';
    identity += utf8;
}

void RiderIdentity::AppendNumber(QByteArray& identity, std::optional<double> number) {
    char text[32];
    AppendText(identity, number ? NumberChars(*number, text) : QByteArrayView());
}

void RiderIdentity::appendValue(QByteArray& identity, int column, const QVariant& value) const {
    bool number = false;
    const double d = value.isNull() || !m_numbers[static_cast<std::size_t>(column)] ? 0 : value.toDouble(&number);
    if (value.isNull()) {
        AppendText(identity, {});
    } else if (number) {
        AppendNumber(identity, d);
    } else {
        AppendText(identity, value.toString().toUtf8());
    }
}

RiderImport ImportRiders(QSqlDatabase& db, const QByteArray& csv) {
    RiderImport result;
    ImportPlan plan = PlanImport(csv, result.errors);
    if (!result.errors.isEmpty() || !EnsureConnected(db, &result.storeError)) {
        return result;
    }
    result.storeError = BeginImport(db);
    if (!result.storeError.isEmpty()) {
        return result;
    }
    QString failure = MarkStoredRiders(db, csv, plan);
    if (failure.isEmpty()) {
        failure = IsShopDatabase(db) ? CopyRiders(db, csv, plan) : InsertRiders(db, csv, plan);
    }
    if (failure.isEmpty() && !db.commit()) {
        failure = db.lastError().text();
    }
    if (!failure.isEmpty()) {
        db.rollback();
        result.storeError = failure;
        return result;
    }
    result.imported = static_cast<int>(std::count(plan.fates.begin(), plan.fates.end(), Fate::Added));
    result.skipped = static_cast<int>(plan.fates.size()) - result.imported;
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
