// Rider search: one statement, the typed words bound as parameters (with LIKE's own characters escaped), the
// count of all matches taken in the same pass as the page.
#include "storage/rider_search.h"

#include "storage/database.h"
#include "storage/sql_dialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace {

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

}  // namespace

RiderSearch FindRiders(const QSqlDatabase& db, const QString& typed, RiderColumn sortBy, bool ascending, int limit) {
    RiderSearch result;
    if (!EnsureConnected(db, &result.error)) {
        return result;
    }
    const QStringList words = typed.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList conditions;
    QVariantList values;
    for (const QString& word : words) {
        // A word holds no blank, so within "first last" it can only stand in one of the names: one LIKE per word.
        conditions << QStringLiteral("(coalesce(%1, '') || ' ' || coalesce(%2, '')) %3 ? ESCAPE '\\'")
                          .arg(QuotedField(db, QStringLiteral("FirstName")),
                               QuotedField(db, QStringLiteral("LastName")), CaselessLike(db));
        values << Anywhere(word);
    }
    QString where = conditions.isEmpty() ? QString() : conditions.join(QStringLiteral(" AND "));
    bool isNumber = false;
    const qint64 id = typed.trimmed().toLongLong(&isNumber);
    if (isNumber) {
        where = QStringLiteral("%1 = ? OR (%2)").arg(QuotedField(db, QStringLiteral("ID")), where);
        values.prepend(id);
    }
    const QString direction = ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
    const QString filter = where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    QStringList shown;
    for (const char* column : {"ID", "LastName", "FirstName", "DateofFitting", "DataSource"}) {
        shown << QuotedField(db, QString::fromLatin1(column));
    }
    // A number typed is first of all a rider's ID: that rider leads the list, before names that hold the digits.
    const QString exactIdFirst =
        isNumber ? QStringLiteral("CASE WHEN %1 = ? THEN 0 ELSE 1 END, ").arg(QuotedField(db, QStringLiteral("ID")))
                 : QString();
    query.prepare(QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY %4%5 LIMIT ?")
                      .arg(shown.join(QStringLiteral(", ")), QuotedTable(db, QStringLiteral("anatomicaldata")), filter,
                           exactIdFirst, OrderColumns(db, sortBy, direction)));
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    if (isNumber) {
        query.addBindValue(id);
    }
    query.addBindValue(limit);
    if (!query.exec()) {
        result.error = query.lastError().text();
        return result;
    }
    while (query.next()) {
        result.riders.push_back({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                                 query.value(3).toString(), query.value(4).toString()});
    }
    // A page that is not full holds every match. Otherwise counting stops past kCountedMatches: the number of a
    // short list matters, not that of a long one.
    result.matches = static_cast<int>(result.riders.size());
    if (result.matches < limit) {
        return result;
    }
    QSqlQuery count(db);
    count.prepare(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 %2 LIMIT ?) AS matches")
                      .arg(QuotedTable(db, QStringLiteral("anatomicaldata")), filter));
    for (const QVariant& value : values) {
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
