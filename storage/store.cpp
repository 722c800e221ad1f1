// The store's operations, each through the same reconnect-and-retry as a single statement.
#include "storage/store.h"

#include "storage/database.h"
#include "storage/schema.h"
#include "storage/sql_dialect.h"

#include <QSqlError>
#include <QSqlQuery>

#include <functional>

namespace {

// One row of this table is one measurement record; rows that share a CustomerID belong to the same
// person, which is what deletePerson relies on.
const QString kRiders = QStringLiteral("anatomicaldata");

// Runs an operation that returns its outcome with an error text (`error`), once more on a shop database connection
// opened again when the first try found it gone.
template <class Result, class Work>
Result WithReconnect(QSqlDatabase& db, QString Result::*error, const Work& work) {
    // The error field is passed as a pointer to member because results name it differently:
    // `error` in most, `storeError` in the two imports.
    Result result;
    QString failure;
    RunAgainOnDroppedConnection(
        db,
        [&](QString* failed) {
            // The whole result is replaced on each try, so rows or counts gathered before a
            // dropped connection never mix with those of the second try.
            result = work();
            *failed = result.*error;
            return failed->isEmpty();
        },
        &failure);
    // The retry's own text replaces the one `work` left, since it can name the server that could
    // not be reached. The other fields stay as the last try set them.
    result.*error = failure;
    return result;
}

// Runs `work` inside a write transaction: everything it does is committed together, or rolled back when it returns an
// error. Empty on success.
QString InTransaction(QSqlDatabase& db, const std::function<QString()>& work) {
    // When the transaction cannot begin, `work` never runs and there is nothing to roll back.
    if (const QString error = BeginWriteTransaction(db); !error.isEmpty()) {
        return error;
    }
    QString error = work();
    // An empty text from `work` means commit, even where it stopped early without writing. A
    // failed commit becomes the error, and its text is read before the rollback below can replace
    // the connection's last error.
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
    // `work` may run twice, so callers that also set captured variables, such as an outcome or
    // counts, must reset them at its start.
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
    // The `false` here and in the methods below fetches the connection without opening it, which
    // leaves reopening a dropped one to the retry helpers.
    return StoreIdentity(QSqlDatabase::database(m_connectionName, false));
}

QString Store::shownName() const {
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    return IsShopDatabase(db) ? ShopDatabaseShownName(db) : QStringLiteral("Local files");
}

QString Store::checkDatabase() const {
    return CheckDatabaseFile(m_connectionName);
}

RiderSearch Store::findRiders(const QString& typed, RiderColumn sortBy, bool ascending, int limit) const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    return WithReconnect(db, &RiderSearch::error, [&] { return FindRiders(db, typed, sortBy, ascending, limit); });
}

RiderLookup Store::rider(qint64 riderId) const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    RiderLookup lookup;
    // A single read needs no transaction, so it goes straight through RunStatement, which supplies
    // a new query for each try.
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
            // A missing rider is not an error: the lambda still returns true, leaving `found`
            // false and `error` empty. Callers must therefore look at both.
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

RiderFits Store::fitsOfPerson(qint64 riderId) const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    return WithReconnect(db, &RiderFits::error, [&] { return FitsOfPerson(db, riderId); });
}

PersonMeasurements Store::measurementsOfPerson(qint64 riderId) const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    return WithReconnect(db, &PersonMeasurements::error, [&] { return MeasurementsOfPerson(db, riderId); });
}

PersonMeasurements Store::measurementsOfContact(const QVariant& customerId) const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    return WithReconnect(db, &PersonMeasurements::error, [&] { return MeasurementsOfContact(db, customerId); });
}

FitStorage Store::storeFit(const QVariantMap& fit) const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    FitStorage storage;
    storage.error = RetriedText(db, [&] {
        // Cleared on each try, so a first try that found no rider cannot mark a second one that
        // stored the fit.
        storage.riderGone = false;
        return InTransaction(db, [&] {
            // The rider's row is held until the fit is in, so a deletion at another station waits for it (and
            // then takes the fit along) instead of leaving a fit that belongs to nobody.
            QSqlQuery rider(db);
            // In a shop database the statement ends in FOR SHARE, which lets several stations
            // store fits for one rider together but makes a deletion wait. A local file gets no
            // suffix: SQLite has no such clause, and BeginWriteTransaction has already locked the
            // file for writing.
            rider.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?%3")
                              .arg(QuotedTable(db, kRiders), QuotedField(db, QStringLiteral("ID")),
                                   IsShopDatabase(db) ? QStringLiteral(" FOR SHARE") : QString()));
            // A fit without a "RiderID" binds null, which equals no ID, so it is refused in the
            // same way as one whose rider was deleted.
            rider.addBindValue(fit.value(QStringLiteral("RiderID")));
            if (!rider.exec()) {
                return rider.lastError().text();
            }
            if (!rider.next()) {
                // The flag tells callers why the fit was refused, while the text returned with it
                // makes InTransaction roll back and stored() answer false.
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
        // Success is assumed at the start of each try; the branches below and the check after the
        // transaction overwrite it.
        deletion.outcome = RiderDeletion::Outcome::Deleted;
        return InTransaction(db, [&] {
            const QString id = QuotedField(db, QStringLiteral("ID"));
            QString condition = id + QStringLiteral(" = ?");
            if (shownVersion) {
                // A row whose version is null counts as version 0. Without coalesce, comparing
                // null with 0 would not be true, and a rider shown at version 0 could not be
                // deleted.
                condition += QStringLiteral(" AND coalesce(%1, 0) = ?").arg(QuotedField(db, kRowVersionColumn));
            }
            QSqlQuery remove(db);
            remove.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QuotedTable(db, kRiders), condition));
            // Values bind by position, so the ID must come before the version, as in the
            // condition.
            remove.addBindValue(riderId);
            if (shownVersion) {
                remove.addBindValue(*shownVersion);
            }
            if (!remove.exec()) {
                return remove.lastError().text();
            }
            // With `shownVersion` 3 and a stored version of 4, the DELETE matches no row but the
            // SELECT below finds the rider: ChangedElsewhere. If that finds nothing either, the
            // rider is AlreadyGone.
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
            // The fits go after the rider's row: the DELETE above waits for a storeFit that holds
            // the row, so the fit it commits is there to be removed. An error here brings the
            // rider back too.
            return DeleteFitsOfRider(db, riderId);
        });
    });
    // The outcome may still say Deleted when a later statement or the commit failed, so any error
    // text overrides it.
    if (!deletion.error.isEmpty()) {
        deletion.outcome = RiderDeletion::Outcome::Failed;
    }
    return deletion;
}

namespace {

// Runs a statement with bound values; its rows affected (or, for a SELECT count, the count), or -1 with `error`.
qint64 CountedStatement(QSqlDatabase& db, const QString& statement, const QVariantList& values, QString* error) {
    QSqlQuery query(db);
    query.prepare(statement);
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        *error = query.lastError().text();
        return -1;
    }
    // A preview's count and a deletion's affected rows come back through the same return value, so
    // deletePerson handles both alike.
    if (query.isSelect()) {
        return query.next() ? query.value(0).toLongLong() : 0;
    }
    return query.numRowsAffected();
}

}  // namespace

PersonDeletion Store::deletePerson(qint64 riderId, bool keepContact, bool preview,
                                   std::optional<qint64> shownVersion) const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    PersonDeletion deletion;
    deletion.error = RetriedText(db, [&] {
        deletion.outcome = PersonDeletion::Outcome::Deleted;
        // Counts from a try that was cut off are dropped, as its deletions were undone with its
        // transaction.
        deletion.records = PersonRecords{};
        return InTransaction(db, [&]() -> QString {
            QString error;
            const QString riders = QuotedTable(db, kRiders);
            const QString id = QuotedField(db, QStringLiteral("ID"));
            const QString customer = QuotedField(db, QStringLiteral("CustomerID"));
            QSqlQuery rider(db);
            // The rider's row is held from here to the end, so the version read is the one deleted.
            rider.prepare(QStringLiteral("SELECT %1, coalesce(%5, 0) FROM %2 WHERE %3 = ?%4")
                              .arg(customer, riders, id, IsShopDatabase(db) ? QStringLiteral(" FOR UPDATE") : QString(),
                                   QuotedField(db, kRowVersionColumn)));
            rider.addBindValue(riderId);
            if (!rider.exec()) {
                return rider.lastError().text();
            }
            if (!rider.next()) {
                deletion.outcome = PersonDeletion::Outcome::NoSuchRider;
                return QString();
            }
            // Both values are copied out before finish() releases the result they are read from.
            const QVariant contact = rider.value(0);
            const qint64 storedVersion = rider.value(1).toLongLong();
            rider.finish();
            // The version is compared in a preview too, so a preview can also answer
            // ChangedElsewhere. Without `shownVersion` any stored version is accepted.
            if (shownVersion && *shownVersion != storedVersion) {
                deletion.outcome = PersonDeletion::Outcome::ChangedElsewhere;
                return QString();
            }
            // The person's measurement records: every record of the contact, or the rider's alone without one.
            const QString records =
                contact.isNull() ? QStringLiteral("%1 = ?").arg(id) : QStringLiteral("%1 = ?").arg(customer);
            const QVariant recordKey = contact.isNull() ? QVariant(riderId) : contact;
            const QString fits = QStringLiteral("%1 IN (SELECT %2 FROM %3 WHERE %4)")
                                     .arg(QuotedField(db, QStringLiteral("RiderID")), id, riders, records);
            const QString fitTable = QuotedTable(db, QStringLiteral("FitHistory"));
            const QString designTable = QuotedTable(db, QStringLiteral("FrameData"));
            const QString contactTable = QuotedTable(db, QStringLiteral("Customers"));
            // The contact table spells its key CustomeID, while the riders and frame designs refer
            // to it as CustomerID; the two names are not interchangeable.
            const QString contactKey = QuotedField(db, QStringLiteral("CustomeID"));
            struct Part {
                int PersonRecords::*count;
                QString table;
                QString condition;
                QVariant key;
                bool wanted;
            };
            // Order matters: the condition for the fits looks up the person's IDs in the riders
            // table, so deleting the measurement records first would leave it nothing to match and
            // the fits would remain. The contact goes last, after the rows that refer to it.
            const Part parts[] = {
                {&PersonRecords::fits, fitTable, fits, recordKey, true},
                {&PersonRecords::designs, designTable, customer + QStringLiteral(" = ?"), contact, !contact.isNull()},
                {&PersonRecords::measurementRecords, riders, records, recordKey, true},
                {&PersonRecords::contacts, contactTable, contactKey + QStringLiteral(" = ?"), contact,
                 !contact.isNull() && !keepContact},
            };
            for (const Part& part : parts) {
                // A skipped part keeps its count of 0, so a kept contact is not reported as
                // deleted.
                if (!part.wanted) {
                    continue;
                }
                // Preview and deletion share table, condition and key, so the preview counts the
                // very rows a deletion would take.
                const QString statement =
                    preview ? QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(part.table, part.condition)
                            : QStringLiteral("DELETE FROM %1 WHERE %2").arg(part.table, part.condition);
                const qint64 count = CountedStatement(db, statement, {part.key}, &error);
                if (count < 0) {
                    return error;
                }
                deletion.records.*part.count = static_cast<int>(count);
            }
            return QString();
        });
    });
    // Parts counted before the failure were rolled back: if 5 fits went and the designs then
    // failed, reporting 5 would be wrong.
    if (!deletion.error.isEmpty()) {
        deletion.outcome = PersonDeletion::Outcome::Failed;
        deletion.records = PersonRecords{};
    }
    return deletion;
}

RiderExport Store::exportRiders() const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    return WithReconnect(db, &RiderExport::error, [&] { return ExportRiders(db); });
}

RiderImport Store::importRiders(const QByteArray& csv) const {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    // A second try gets the same bytes and starts the import over. Only `storeError` decides
    // whether the first try failed.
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
