// Stored fits: one parameterised statement each; column names come from the table layout, never from input.
#include "storage/fit_history.h"
#include "storage/sql_dialect.h"

#include "storage/database.h"
#include "storage/schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

const QString kTable = QStringLiteral("FitHistory");

// StoreFit walks this one list for the column names, the marks and the bound values, so its order
// may change freely but must stay the same within a call.
QStringList StoredColumns() {
    return QStringList{QStringLiteral("RiderID"), QStringLiteral("FittedAt")} + FitHistoryValueColumns();
}

}  // namespace

QString StoreFit(const QSqlDatabase& db, const QVariantMap& fit) {
    if (QString unreachable; !EnsureConnected(db, &unreachable)) {
        return unreachable;
    }
    const QStringList columns = StoredColumns();
    QStringList quoted;
    QStringList marks;
    // Names and marks grow in step: "RiderID", "FittedAt" and one value column would give three
    // quoted names and "?, ?, ?".
    for (const QString& column : columns) {
        quoted << QuotedField(db, column);
        marks << QStringLiteral("?");
    }
    QSqlQuery insert(db);
    insert.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(QuotedTable(db, kTable), quoted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    // Values bind by position, so this loop has to follow the order of the marks. A column the map
    // lacks binds an invalid QVariant, which is stored as NULL; map entries outside the list are
    // ignored.
    for (const QString& column : columns) {
        insert.addBindValue(fit.value(column));
    }
    return insert.exec() ? QString() : insert.lastError().text();
}

namespace {

// The fits a prepared query (its values bound) reads, every column by name but the row version.
RiderFits ReadFits(QSqlQuery& query) {
    RiderFits result;
    if (!query.exec()) {
        result.error = query.lastError().text();
        return result;
    }
    // No rows leaves both the list and the error empty, so a caller tells "no fits" from a failed
    // query by the error alone.
    while (query.next()) {
        const QSqlRecord record = query.record();
        QVariantMap fit;
        for (int i = 0; i < record.count(); ++i) {
            if (record.fieldName(i) != kRowVersionColumn) {
                fit.insert(record.fieldName(i), record.value(i));
            }
        }
        result.fits.push_back(std::move(fit));
    }
    return result;
}

}  // namespace

RiderFits FitsOfRider(const QSqlDatabase& db, qint64 riderId) {
    RiderFits result;
    if (!EnsureConnected(db, &result.error)) {
        return result;
    }
    QSqlQuery query(db);
    // ReadFits steps through the rows once, front to back, so the driver need not cache them; this
    // has to be set before the query is executed.
    query.setForwardOnly(true);
    // The ID settles ties: of two fits stored in the same second with IDs 7 and 9, 9 comes first.
    query.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3 DESC, %4 DESC")
                      .arg(QuotedTable(db, kTable), QuotedField(db, QStringLiteral("RiderID")),
                           QuotedField(db, QStringLiteral("FittedAt")), QuotedField(db, QStringLiteral("ID"))));
    query.addBindValue(riderId);
    return ReadFits(query);
}

RiderFits FitsOfPerson(const QSqlDatabase& db, qint64 riderId) {
    RiderFits result;
    if (!EnsureConnected(db, &result.error)) {
        return result;
    }
    const QString riders = QuotedTable(db, QStringLiteral("anatomicaldata"));
    // One quoted name serves the ID of both tables in the statement below.
    const QString id = QuotedField(db, QStringLiteral("ID"));
    const QString customer = QuotedField(db, QStringLiteral("CustomerID"));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // "record" is the measurement record of each fit, "me" the rider asked about; "= NULL" joins no other record.
    query.prepare(QStringLiteral("SELECT f.*, record.%5 FROM %1 AS f JOIN %2 AS record ON record.%3 = f.%6 "
                                 "JOIN %2 AS me ON me.%3 = ? AND (record.%3 = me.%3 OR record.%4 = me.%4) "
                                 "ORDER BY f.%7 DESC, f.%3 DESC")
                      .arg(QuotedTable(db, kTable), riders, id, customer, QuotedField(db, QStringLiteral("DataSource")),
                           QuotedField(db, QStringLiteral("RiderID")), QuotedField(db, QStringLiteral("FittedAt"))));
    // The only mark is the ID of "me". If riders 4 and 9 share CustomerID 12, asking for 4 gives
    // the fits of both. An ID without a measurement record joins nothing and gives an empty list
    // without an error.
    query.addBindValue(riderId);
    return ReadFits(query);
}

QString DeleteFitsOfRider(const QSqlDatabase& db, qint64 riderId) {
    if (QString unreachable; !EnsureConnected(db, &unreachable)) {
        return unreachable;
    }
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                       .arg(QuotedTable(db, kTable), QuotedField(db, QStringLiteral("RiderID"))));
    remove.addBindValue(riderId);
    // Deleting no row still counts as success, so a rider without fits gives an empty string. Fits
    // of other records with the same CustomerID stay.
    return remove.exec() ? QString() : remove.lastError().text();
}
