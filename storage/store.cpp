// The store's operations: each runs once more on a shop database connection opened again when the first try found
// the connection gone (the server undid any half-done transaction, so nothing is stored twice).
#include "storage/store.h"

#include "storage/database.h"
#include "storage/shop_database.h"
#include "storage/sql_dialect.h"

#include <QSqlError>
#include <QSqlQuery>

#include <functional>

namespace {

const QString kRiders = QStringLiteral("anatomicaldata");

// True when a failure came from a shop database connection that went away, so a second try on a new one may work.
bool ConnectionDropped(const QSqlDatabase& db) {
    return IsShopDatabase(db) && ShopConnectionLost(db);
}

// Runs `work`, and once more after opening a dropped connection again; `error` is the result's error text.
template <class Result, class Work>
Result WithReconnect(QSqlDatabase& db, QString Result::*error, const Work& work) {
    Result result = work();
    if ((result.*error).isEmpty() || !ConnectionDropped(db)) {
        return result;
    }
    if (QString unreachable; !EnsureConnected(db, &unreachable)) {
        result.*error = unreachable;
        return result;
    }
    return work();
}

// Runs `work` inside a transaction: everything it does is committed together, or rolled back when it returns an
// error. Empty on success.
QString InTransaction(QSqlDatabase& db, const std::function<QString()>& work) {
    QString error;
    if (!EnsureConnected(db, &error)) {
        return error;
    }
    if (!db.transaction()) {
        return db.lastError().text();
    }
    error = work();
    if (error.isEmpty() && !db.commit()) {
        error = db.lastError().text();
    }
    if (!error.isEmpty()) {
        db.rollback();
    }
    return error;
}

// The same for an operation that answers with an error text only (empty on success).
struct Outcome {
    QString error;
};
template <class Work>
QString RetriedText(QSqlDatabase& db, const Work& work) {
    return WithReconnect(db, &Outcome::error, [&] { return Outcome{work()}; }).error;
}

}  // namespace

QString Store::identity() const {
    return StoreIdentity(QSqlDatabase::database(m_connectionName, false));
}

bool Store::isShopDatabase() const {
    return IsShopDatabase(QSqlDatabase::database(m_connectionName, false));
}

RiderSearch Store::findRiders(const QString& typed, RiderColumn sortBy, bool ascending, int limit) const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    return WithReconnect(db, &RiderSearch::error, [&] { return FindRiders(db, typed, sortBy, ascending, limit); });
}

RiderLookup Store::rider(qint64 riderId) const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    RiderLookup lookup;
    RunStatement(
        db,
        [&](QSqlQuery& query) {
            query.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                              .arg(QuotedField(db, QStringLiteral("FirstName")),
                                   QuotedField(db, QStringLiteral("LastName")), QuotedTable(db, kRiders),
                                   QuotedField(db, QStringLiteral("ID"))));
            query.addBindValue(riderId);
            if (!query.exec()) {
                return false;
            }
            lookup.found = query.next();
            if (lookup.found) {
                lookup.firstName = query.value(0).toString();
                lookup.lastName = query.value(1).toString();
            }
            return true;
        },
        &lookup.error);
    return lookup;
}

RiderFits Store::fitsOfRider(qint64 riderId) const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    return WithReconnect(db, &RiderFits::error, [&] { return FitsOfRider(db, riderId); });
}

QString Store::storeFit(const QVariantMap& fit) const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    return RetriedText(db, [&] { return StoreFit(db, fit); });
}

QString Store::deleteRider(qint64 riderId) const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    return RetriedText(db, [&] {
        return InTransaction(db, [&] {
            QString error = DeleteFitsOfRider(db, riderId);
            if (!error.isEmpty()) {
                return error;
            }
            QSqlQuery remove(db);
            remove.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                               .arg(QuotedTable(db, kRiders), QuotedField(db, QStringLiteral("ID"))));
            remove.addBindValue(riderId);
            return remove.exec() ? QString() : remove.lastError().text();
        });
    });
}

RiderExport Store::exportRiders() const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    return WithReconnect(db, &RiderExport::error, [&] { return ExportRiders(db); });
}

RiderImport Store::importRiders(const QByteArray& csv) const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    return WithReconnect(db, &RiderImport::storeError, [&] { return ImportRiders(db, csv); });
}
