// Rider search: the typed words bound as parameters (with LIKE's own characters escaped). An index of the names'
// trigrams narrows the riders a word of three letters or more can stand in, and LIKE then decides among them, so
// the index makes a search faster but never changes what it finds. A typed ID is looked up by key. The count of
// all matches is read only when the page is full.
#include "storage/rider_search.h"

#include "storage/database.h"
#include "storage/sql_dialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <optional>

namespace {

const QString kRiders = QStringLiteral("anatomicaldata");

// The order of a column, ties broken by the other name and the ID; the name orders follow the names' indexes.
QString OrderColumns(const QSqlDatabase& db, RiderColumn column, const QString& direction) {
    const auto order = [&](std::initializer_list<const char*> columns) {
        QStringList parts;
        for (const char* part : columns) {
            parts << QuotedField(db, QString::fromLatin1(part)) + QLatin1Char(' ') + direction;
        }
        return parts.join(QStringLiteral(", "));
    };
    const auto names = [&](const char* first, const char* second) {
        return QStringLiteral("%1 %3, %2 %3, %4 %3")
            .arg(Caseless(db, QuotedField(db, QString::fromLatin1(first))),
                 Caseless(db, QuotedField(db, QString::fromLatin1(second))), direction,
                 QuotedField(db, QStringLiteral("ID")));
    };
    switch (column) {
        case RiderColumn::FirstName:
            return names("FirstName", "LastName");
        case RiderColumn::DateOfFitting:
            return order({"DateofFitting", "ID"});
        case RiderColumn::Method:
            return order({"DataSource", "ID"});
        case RiderColumn::Id:
            return order({"ID"});
        case RiderColumn::LastName:
            break;
    }
    return names("LastName", "FirstName");
}

// The word as a LIKE pattern that finds it anywhere: %, _ and the escape character itself stand for themselves.
QString Anywhere(QString word) {
    word.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    word.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    word.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + word + QLatin1Char('%');
}

// The rider table's index of the names' trigrams.
const IndexDef& NameSearchIndex() {
    static const IndexDef* found = [] {
        for (const IndexDef& index : FindTableDef(kRiders)->indexes) {
            if (index.within) {
                return &index;
            }
        }
        return static_cast<const IndexDef*>(nullptr);
    }();
    return *found;
}

// True when a local file holds the table or trigger.
bool Holds(const QSqlDatabase& db, const char* type, const QString& name) {
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?"));
    query.addBindValue(QString::fromLatin1(type));
    query.addBindValue(name);
    return query.exec() && query.next();
}

// The first and last name of the table as r joined by a blank: a word without a blank stands in it when it stands
// in one of the names.
QString JoinedNames(const QSqlDatabase& db) {
    return QStringLiteral("(coalesce(r.%1, '') || ' ' || coalesce(r.%2, ''))")
        .arg(QuotedField(db, QStringLiteral("FirstName")), QuotedField(db, QStringLiteral("LastName")));
}

// A condition over the rider table (as r) with its bound values.
struct Filter {
    QString where;
    QVariantList values;
    bool shortWord = false;  // a word holds fewer than three characters: no trigram index narrows it
};

// The riders whose names hold every word, without regard to case.
Filter NamesHoldEvery(const QSqlDatabase& db, const QStringList& words) {
    Filter filter;
    QStringList conditions;
    QStringList phrases;
    const QString first = QStringLiteral("r.") + QuotedField(db, QStringLiteral("FirstName"));
    const QString last = QStringLiteral("r.") + QuotedField(db, QStringLiteral("LastName"));
    for (const QString& word : words) {
        // A word holds no blank, so it stands within one of the names whether they are searched one by one or
        // joined by a blank. One by one is what the names' trigram indexes hold; a word shorter than three
        // characters has no trigram, and the joined names are read faster (a shop database would otherwise read
        // its trigram indexes whole to find none).
        if (word.toUcs4().size() >= 3) {
            conditions
                << QStringLiteral("(%1 %3 ? ESCAPE '\\' OR %2 %3 ? ESCAPE '\\')").arg(first, last, CaselessLike(db));
            filter.values << Anywhere(word);
            phrases << QLatin1Char('"') + QString(word).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                           QLatin1Char('"');
        } else {
            conditions << QStringLiteral("%1 %2 ? ESCAPE '\\'").arg(JoinedNames(db), CaselessLike(db));
            filter.shortWord = true;
        }
        filter.values << Anywhere(word);
    }
    // A shop database's planner takes its trigram indexes for LIKE by itself; a local file's full-text table is
    // asked for its rows in so many words. Its case folding takes in all LIKE does and more (letters beyond
    // ASCII), so the LIKE conditions still decide.
    const QString names = NameSearchIndex().name;
    if (!phrases.isEmpty() && !IsShopDatabase(db) && Holds(db, "table", names)) {
        conditions.prepend(QStringLiteral("r.%1 IN (SELECT rowid FROM %2 WHERE %2 MATCH ?)")
                               .arg(QuotedField(db, QStringLiteral("ID")), QuotedTable(db, names)));
        filter.values.prepend(phrases.join(QStringLiteral(" AND ")));
    }
    filter.where = conditions.join(QStringLiteral(" AND "));
    return filter;
}

// The columns of a found rider, read from the table as r.
QString FoundColumns(const QSqlDatabase& db) {
    QStringList shown;
    for (const char* column : {"ID", "LastName", "FirstName", "DateofFitting", "DataSource"}) {
        shown << QStringLiteral("r.") + QuotedField(db, QString::fromLatin1(column));
    }
    shown << QStringLiteral(
                 "CASE WHEN r.%2 IS NULL THEN 0 ELSE (SELECT count(*) FROM %3 AS o WHERE o.%2 = r.%2 "
                 "AND o.%1 < r.%1) END")
                 .arg(QuotedField(db, QStringLiteral("ID")), QuotedField(db, QStringLiteral("CustomerID")),
                      QuotedTable(db, kRiders));
    return shown.join(QStringLiteral(", "));
}

// Runs a prepared query of FoundColumns and appends its riders; false (with the error) when it fails.
bool ReadRiders(QSqlQuery& query, const QVariantList& values, RiderSearch& result) {
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        result.error = query.lastError().text();
        return false;
    }
    while (query.next()) {
        result.riders.push_back({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                                 query.value(3).toString(), query.value(4).toString(), query.value(5).toInt()});
    }
    return true;
}

// The condition a listed record meets: the person's latest record (a record without a contact stands for itself)
// whose names `filter` selects. (Said without "IS NULL OR", a shop database's planner makes it a join that reads
// the whole table to count a common name.)
QString ListedWhere(const QSqlDatabase& db, const Filter& filter) {
    const QString latest =
        QStringLiteral("(r.%2 IS NULL OR NOT EXISTS (SELECT 1 FROM %3 AS o WHERE o.%2 = r.%2 AND o.%1 > r.%1))")
            .arg(QuotedField(db, QStringLiteral("ID")), QuotedField(db, QStringLiteral("CustomerID")),
                 QuotedTable(db, kRiders));
    return QStringLiteral("WHERE %1%2")
        .arg(latest, filter.where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(filter.where));
}

// The listed records `filter` selects, read in no order, up to one more than kCountedMatches; none when the
// reading failed (the search then reads as it would have).
std::optional<QStringList> ListedKeys(const QSqlDatabase& db, const Filter& filter) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT r.%1 FROM %2 AS r %3 LIMIT ?")
                      .arg(QuotedField(db, QStringLiteral("ID")), QuotedTable(db, kRiders), ListedWhere(db, filter)));
    for (const QVariant& value : filter.values + QVariantList{kCountedMatches + 1}) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        return std::nullopt;
    }
    QStringList keys;
    while (query.next()) {
        keys << QString::number(query.value(0).toLongLong());
    }
    return keys;
}

// A page of the persons `filter` selects, each by its latest record, in `order`, and how many there are.
RiderSearch ReadPage(const QSqlDatabase& db, const Filter& filter, const QString& order, int limit) {
    // A shop database finds a word too short for a trigram by reading the names in the list's order until the
    // page is full: soon for a common word, but the whole table, row by row in name order, for a rare one; and
    // counting a common word's matches reads most of the table again. Read in no order first, in one pass that
    // also counts, a rare word's few records are then sorted alone.
    std::optional<int> counted;
    if (filter.shortWord && IsShopDatabase(db)) {
        if (const std::optional<QStringList> keys = ListedKeys(db, filter)) {
            if (keys->size() <= kCountedMatches) {
                return ReadPage(
                    db,
                    Filter{
                        QStringLiteral("r.%1 = ANY (CAST(? AS bigint[]))").arg(QuotedField(db, QStringLiteral("ID"))),
                        {QLatin1Char('{') + keys->join(QLatin1Char(',')) + QLatin1Char('}')}},
                    order, limit);
            }
            counted = static_cast<int>(keys->size());
        }
    }
    RiderSearch result;
    const QString riders = QuotedTable(db, kRiders);
    const QString where = ListedWhere(db, filter);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT %1 FROM %2 AS r %3 ORDER BY %4 LIMIT ?").arg(FoundColumns(db), riders, where, order));
    if (!ReadRiders(query, filter.values + QVariantList{limit}, result)) {
        return result;
    }
    // A page that is not full holds every match. Otherwise counting stops past kCountedMatches: the number of a
    // short list matters, not that of a long one.
    result.matches = static_cast<int>(result.riders.size());
    if (result.matches < limit) {
        return result;
    }
    if (counted) {
        result.matches = *counted;
        return result;
    }
    QSqlQuery count(db);
    count.prepare(
        QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 AS r %2 LIMIT ?) AS matches").arg(riders, where));
    for (const QVariant& value : filter.values) {
        count.addBindValue(value);
    }
    count.addBindValue(kCountedMatches + 1);
    if (!count.exec() || !count.next()) {
        result.error = count.lastError().text();
        return result;
    }
    result.matches = count.value(0).toInt();
    return result;
}

// The person one of whose records has the ID, by its latest record (the record alone when it has no contact):
// none or one rider.
RiderSearch PersonOfRecord(const QSqlDatabase& db, qint64 recordId) {
    RiderSearch result;
    const QString riders = QuotedTable(db, kRiders);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 AS r WHERE r.%3 = (SELECT CASE WHEN me.%4 IS NULL THEN me.%3 "
                                 "ELSE (SELECT max(o.%3) FROM %2 AS o WHERE o.%4 = me.%4) END FROM %2 AS me "
                                 "WHERE me.%3 = ?)")
                      .arg(FoundColumns(db), riders, QuotedField(db, QStringLiteral("ID")),
                           QuotedField(db, QStringLiteral("CustomerID"))));
    ReadRiders(query, {recordId}, result);
    result.matches = static_cast<int>(result.riders.size());
    return result;
}

}  // namespace

RiderSearch FindRiders(const QSqlDatabase& db, const QString& typed, RiderColumn sortBy, bool ascending, int limit) {
    RiderSearch result;
    if (!EnsureConnected(db, &result.error)) {
        return result;
    }
    const QStringList words = typed.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    Filter names = NamesHoldEvery(db, words);
    const QString order = OrderColumns(db, sortBy, ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    bool isNumber = false;
    const qint64 typedId = typed.trimmed().toLongLong(&isNumber);
    if (!isNumber) {
        return ReadPage(db, names, order, limit);
    }
    // A number typed is first of all a record's ID: its person leads the list, before the names that hold the
    // digits (the person is not listed twice).
    result = PersonOfRecord(db, typedId);
    if (!result.error.isEmpty()) {
        return result;
    }
    if (!result.riders.empty()) {
        names.where = QStringLiteral("(%1) AND r.%2 <> ?").arg(names.where, QuotedField(db, QStringLiteral("ID")));
        names.values << result.riders.front().id;
    }
    // Digits are rare in names: read in the list's order, the names would all be read for a page that never
    // fills. A first key no index holds (and the same for every rider) has them read once and sorted instead.
    const RiderSearch byName =
        ReadPage(db, names, QStringLiteral("r.%1 IS NULL, ").arg(QuotedField(db, QStringLiteral("ID"))) + order,
                 limit - result.matches);
    result.riders.insert(result.riders.end(), byName.riders.begin(), byName.riders.end());
    result.matches = std::min(result.matches + byName.matches, kCountedMatches + 1);
    result.error = byName.error;
    return result;
}

namespace {

// Runs the statements in a savepoint of the set-up transaction: when one fails, all are undone and the
// transaction goes on. True when all ran.
bool RunAllOrNone(QSqlDatabase& db, const QStringList& statements) {
    QSqlQuery query(db);
    query.exec(QStringLiteral("SAVEPOINT name_search"));
    bool ran = true;
    for (const QString& statement : statements) {
        if (!query.exec(statement)) {
            ran = false;
            query.exec(QStringLiteral("ROLLBACK TO SAVEPOINT name_search"));
            break;
        }
    }
    query.exec(QStringLiteral("RELEASE SAVEPOINT name_search"));
    return ran;
}

// The schema of the server's trigram operator class for GIN indexes, or empty where it has none.
QString TrigramOperatorSchema(const QSqlDatabase& db) {
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("SELECT n.nspname FROM pg_opclass AS c JOIN pg_am AS a ON a.oid = c.opcmethod "
                                  "JOIN pg_namespace AS n ON n.oid = c.opcnamespace "
                                  "WHERE c.opcname = 'gin_trgm_ops' AND a.amname = 'gin'")) &&
        query.next()) {
        return query.value(0).toString();
    }
    return {};
}

// A shop database: a trigram index of each name, which the planner takes for ILIKE '%word%'. The trigrams come
// from the extension pg_trgm, made when missing where the database's owner may (in the schema public, where no
// other schema's removal takes it along; else in the store's own). A server without it, or a role that may not
// make it, searches by reading every name.
void SetUpTrigramIndexes(QSqlDatabase& db, const QString& table, const IndexDef& index) {
    QString schema = TrigramOperatorSchema(db);
    if (schema.isEmpty()) {
        for (const char* create :
             {"CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA public", "CREATE EXTENSION IF NOT EXISTS pg_trgm"}) {
            if (RunAllOrNone(db, {QString::fromLatin1(create)})) {
                break;
            }
        }
        schema = TrigramOperatorSchema(db);
        if (schema.isEmpty()) {
            return;
        }
    }
    QStringList statements;
    for (const QString& column : index.columns) {
        statements << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 USING gin (%3 %4.gin_trgm_ops)")
                          .arg(QuotedField(db, index.name + QLatin1Char('_') + column.toLower()),
                               QuotedTable(db, table), QuotedField(db, column), QuotedField(db, schema));
    }
    RunAllOrNone(db, statements);
}

// A local file: a full-text table of the names (FTS5 with trigrams), its rows keyed by the riders' IDs, kept in
// step by triggers on the table, so every way a rider is added, changed or removed (the windows, an import, a
// copy, velmora-cli) keeps it right. Made and filled once, for a file without it or without all of its triggers.
// An SQLite without FTS5's trigrams searches by reading every name.
void SetUpNameTable(QSqlDatabase& db, const QString& table, const IndexDef& index) {
    const QString names = QuotedTable(db, index.name);
    const QString riders = QuotedTable(db, table);
    const QString key = QuotedField(db, FindTableDef(table)->keyColumn);
    QStringList columns;
    QStringList newValues;
    for (const QString& column : index.columns) {
        columns << QuotedField(db, column);
        newValues << QStringLiteral("new.") + QuotedField(db, column);
    }
    const QString into = QStringLiteral("INSERT OR REPLACE INTO %1 (rowid, %2) VALUES (new.%3, %4);")
                             .arg(names, columns.join(QStringLiteral(", ")), key, newValues.join(QStringLiteral(", ")));
    const QString out = QStringLiteral("DELETE FROM %1 WHERE rowid = old.%2;").arg(names, key);
    const struct {
        const char* name;
        QString when;
        QString body;
    } triggers[] = {
        {"_added", QStringLiteral("AFTER INSERT"), into},
        {"_changed", QStringLiteral("AFTER UPDATE OF %1, %2").arg(columns.join(QStringLiteral(", ")), key),
         out + QLatin1Char(' ') + into},
        {"_removed", QStringLiteral("AFTER DELETE"), out},
    };
    bool complete = Holds(db, "table", index.name);
    QStringList statements{QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS %1 USING fts5(%2, tokenize='trigram')")
                               .arg(names, columns.join(QStringLiteral(", ")))};
    for (const auto& trigger : triggers) {
        const QString name = index.name + QString::fromLatin1(trigger.name);
        complete = complete && Holds(db, "trigger", name);
        statements << QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 %2 ON %3 BEGIN %4 END")
                          .arg(QuotedField(db, name), trigger.when, riders, trigger.body);
    }
    if (complete) {
        return;
    }
    // Rows changed while a trigger was missing are taken in by filling the table anew.
    statements << QStringLiteral("DELETE FROM %1").arg(names)
               << QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT %3, %2 FROM %4")
                      .arg(names, columns.join(QStringLiteral(", ")), key, riders);
    RunAllOrNone(db, statements);
}

}  // namespace

void SetUpNameSearch(QSqlDatabase& db, const QString& table, const IndexDef& index) {
    if (IsShopDatabase(db)) {
        SetUpTrigramIndexes(db, table, index);
    } else {
        SetUpNameTable(db, table, index);
    }
}

namespace {

// The records `condition` (over the table's columns, with one bound value) selects, latest first.
PersonMeasurements Measurements(const QSqlDatabase& db, const QString& condition, const QVariant& value) {
    PersonMeasurements result;
    if (!EnsureConnected(db, &result.error)) {
        return result;
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const QString id = QuotedField(db, QStringLiteral("ID"));
    query.prepare(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 ORDER BY %1 DESC")
                      .arg(id, QuotedField(db, QStringLiteral("DateofFitting")),
                           QuotedField(db, QStringLiteral("DataSource")),
                           QuotedTable(db, QStringLiteral("anatomicaldata")), condition));
    query.addBindValue(value);
    if (!query.exec()) {
        result.error = query.lastError().text();
        return result;
    }
    while (query.next()) {
        result.records.push_back({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString()});
    }
    return result;
}

}  // namespace

PersonMeasurements MeasurementsOfPerson(const QSqlDatabase& db, qint64 riderId) {
    const QString riders = QuotedTable(db, QStringLiteral("anatomicaldata"));
    const QString id = QuotedField(db, QStringLiteral("ID"));
    const QString customer = QuotedField(db, QStringLiteral("CustomerID"));
    // The rider's own record, and every record of its contact: "= NULL" holds for none, so no contact adds none.
    return Measurements(db,
                        QStringLiteral("%1 IN (SELECT o.%1 FROM %3 AS me JOIN %3 AS o ON o.%1 = me.%1 OR o.%2 = "
                                       "me.%2 WHERE me.%1 = ?)")
                            .arg(id, customer, riders),
                        riderId);
}

PersonMeasurements MeasurementsOfContact(const QSqlDatabase& db, const QVariant& customerId) {
    if (customerId.isNull() || !customerId.isValid()) {
        return {};
    }
    return Measurements(db, QuotedField(db, QStringLiteral("CustomerID")) + QStringLiteral(" = ?"), customerId);
}
