// Stored fits ("FitHistory" of Velmora.mdb): every fit that reached the size data report, kept per rider. A stored
// fit is its column values by name: "ID", "RiderID", "FittedAt" (local time, "yyyy-MM-dd HH:mm:ss") and
// FitHistoryValueColumns().
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <vector>

// Stores a fit (its "ID" is ignored and given by the table). Empty on success, else what went wrong.
QString StoreFit(const QSqlDatabase& db, const QVariantMap& fit);

struct RiderFits {
    std::vector<QVariantMap> fits;  // newest first
    QString error;                  // empty when the fits could be read
};
RiderFits FitsOfRider(const QSqlDatabase& db, qint64 riderId);
// The fits of the rider's person: those of every measurement record sharing the rider's CustomerID (the rider's own
// alone without one), each with its record's "DataSource" (the method code it was measured by).
RiderFits FitsOfPerson(const QSqlDatabase& db, qint64 riderId);

// Deletes a rider's stored fits; the caller holds the transaction that deletes the rider with them.
QString DeleteFitsOfRider(const QSqlDatabase& db, qint64 riderId);
