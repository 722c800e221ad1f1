// The store's operations, each through the same reconnect-and-retry as a single statement.
#include "storage/store.h"

#include "storage/database.h"
#include "storage/schema.h"
#include "storage/sql_dialect.h"

#include <QSqlError>
#include <QSqlQuery>

#include <functional>

namespace {

const QString kRiders = QStringLiteral("anatomicaldata");

// Runs an operation that returns its outcome with an error text (`error`), once more on a shop database connection
// opened again when the first try found it gone.
template <class Result, class Work>
Result WithReconnect(QSqlDatabase& db, QString Result::*error, const Work& work) {
    Result result;
    QString failure;
    RunAgainOnDroppedConnection(
        db,
        [&](QString* failed) {
            result = work();
            *failed = result.*error;
            return failed->isEmpty();
        },
        &failure);
    result.*error = failure;
    return result;
}

// Runs `work` inside a transaction: everything it does is committed together, or rolled back when it returns an
// error. Empty on success.
QString InTransaction(QSqlDatabase& db, const std::function<QString()>& work) {
    if (!db.transaction()) {
        return db.lastError().text();
    }
    QString error = work();
    if (error.isEmpty() && !db.commit()) {
        error = db.lastError().text();
    }
    if (!error.isEmpty()) {
        db.rollback();
    }
    return error;
}

// An operation that answers with an error text only (empty on success), run the same way.
template <class Work>
QString RetriedText(QSqlDatabase& db, const Work& work) {
    QString error;
    RunAgainOnDroppedConnection(
        db,
        [&](QString* failed) {
            *failed = work();
            return failed->isEmpty();
        },
        &error);
    return error;
}

}  // namespace

QString Store::identity() const {
    return StoreIdentity(QSqlDatabase::database(m_connectionName, false));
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

FitStorage Store::storeFit(const QVariantMap& fit) const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    FitStorage storage;
    storage.error = RetriedText(db, [&] {
        storage.riderGone = false;
        return InTransaction(db, [&] {
            // The rider's row is held until the fit is in, so a deletion at another station waits for it (and
            // then takes the fit along) instead of leaving a fit that belongs to nobody.
            QSqlQuery rider(db);
            rider.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?%3")
                              .arg(QuotedTable(db, kRiders), QuotedField(db, QStringLiteral("ID")),
                                   IsShopDatabase(db) ? QStringLiteral(" FOR SHARE") : QString()));
            rider.addBindValue(fit.value(QStringLiteral("RiderID")));
            if (!rider.exec()) {
                return rider.lastError().text();
            }
            if (!rider.next()) {
                storage.riderGone = true;
                return QStringLiteral(
                           "the rider with ID %1 is no longer in the rider database: another station "
                           "deleted it")
                    .arg(fit.value(QStringLiteral("RiderID")).toString());
            }
            return StoreFit(db, fit);
        });
    });
    return storage;
}

RiderDeletion Store::deleteRider(qint64 riderId, std::optional<qint64> shownVersion) const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    RiderDeletion deletion;
    deletion.error = RetriedText(db, [&] {
        deletion.outcome = RiderDeletion::Outcome::Deleted;
        return InTransaction(db, [&] {
            const QString id = QuotedField(db, QStringLiteral("ID"));
            QString condition = id + QStringLiteral(" = ?");
            if (shownVersion) {
                condition += QStringLiteral(" AND coalesce(%1, 0) = ?").arg(QuotedField(db, kRowVersionColumn));
            }
            QSqlQuery remove(db);
            remove.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QuotedTable(db, kRiders), condition));
            remove.addBindValue(riderId);
            if (shownVersion) {
                remove.addBindValue(*shownVersion);
            }
            if (!remove.exec()) {
                return remove.lastError().text();
            }
            if (remove.numRowsAffected() == 0) {
                // Nothing went, so the fits stay too: say whether the rider is there in a newer version.
                QSqlQuery present(db);
                present.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(QuotedTable(db, kRiders), id));
                present.addBindValue(riderId);
                if (!present.exec()) {
                    return present.lastError().text();
                }
                deletion.outcome =
                    present.next() ? RiderDeletion::Outcome::ChangedElsewhere : RiderDeletion::Outcome::AlreadyGone;
                return QString();
            }
            return DeleteFitsOfRider(db, riderId);
        });
    });
    if (!deletion.error.isEmpty()) {
        deletion.outcome = RiderDeletion::Outcome::Failed;
    }
    return deletion;
}

RiderExport Store::exportRiders() const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    return WithReconnect(db, &RiderExport::error, [&] { return ExportRiders(db); });
}

RiderImport Store::importRiders(const QByteArray& csv) const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    return WithReconnect(db, &RiderImport::storeError, [&] { return ImportRiders(db, csv); });
}

ProductionFrameRows Store::productionFrames() const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    return WithReconnect(db, &ProductionFrameRows::error, [&] { return ReadProductionFrames(db); });
}

FrameGeometryImport Store::importFrameGeometry(const QByteArray& csv) const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    return WithReconnect(db, &FrameGeometryImport::storeError, [&] { return ImportFrameGeometry(db, csv); });
}
