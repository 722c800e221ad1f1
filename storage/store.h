// One open database and everything windows and velmora-cli ask of it: riders found, a rider's or a person's stored
// fits and measurements, a fit stored, a rider deleted with the fits or a person whole, riders out and in as CSV, the
// production frames read and imported. Each operation owns its transaction, opens a shop database connection that went
// away again (once) and returns its errors as values; callers hold no SQL and no connection name.
#pragma once

#include "storage/fit_history.h"
#include "storage/production_frames.h"
#include "storage/rider_csv.h"
#include "storage/rider_search.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// What a rider's deletion did.
struct RiderDeletion {
    enum class Outcome {
        Deleted,
        ChangedElsewhere,  // another copy of the program stored the rider since it was shown: nothing was deleted
        AlreadyGone,       // no rider has the ID (any more)
        Failed,            // nothing was deleted; `error` says why
    };
    Outcome outcome = Outcome::Failed;
    QString error;
};

// What storing a fit did.
struct FitStorage {
    bool riderGone = false;  // no rider has the fit's RiderID (another copy deleted it): nothing was stored
    QString error;           // why nothing was stored; empty when the fit was stored
    bool stored() const { return error.isEmpty(); }
};

// Everything kept of one person: the measurement records sharing the rider's contact, their stored fits, the frame
// designs of that contact, and the contact itself.
struct PersonRecords {
    int measurementRecords = 0;
    int fits = 0;
    int designs = 0;
    int contacts = 0;  // 1 when the rider has a contact row
};

// What deleting a person did (or, for a preview, would do).
struct PersonDeletion {
    enum class Outcome {
        Deleted,
        NoSuchRider,       // no rider has the ID: nothing was deleted
        ChangedElsewhere,  // the rider was stored elsewhere since it was shown: nothing was deleted
        Failed,            // nothing was deleted; `error` says why
    };
    Outcome outcome = Outcome::Failed;
    PersonRecords records;  // what went (or would go)
    QString error;
};

// A rider's names, read by ID.
struct RiderLookup {
    bool found = false;
    QString firstName;
    QString lastName;
    QString error;  // empty when the riders could be read
};

class Store {
public:
    Store() = default;
    // A connection opened by OpenDatabase (or OpenShopConnection) under `connectionName`.
    explicit Store(QString connectionName) : m_connectionName(std::move(connectionName)) {}

    // For the record navigators, which read and write a table row by row on the same connection.
    const QString& connectionName() const { return m_connectionName; }

    // What tells this store from another: a file's path, or a shop database's server and name.
    QString identity() const;
    // Which store this is, for the fitter: "Local files", or the shop database's name and server.
    QString shownName() const;
    // Reads a database file whole for damage ("Check Database"): what was found, in words for the fitter.
    QString checkDatabase() const;

    RiderSearch findRiders(const QString& typed, RiderColumn sortBy, bool ascending, int limit) const;
    RiderLookup rider(qint64 riderId) const;

    // The measurement records of the rider's person, and of a contact; latest first.
    PersonMeasurements measurementsOfPerson(qint64 riderId) const;
    PersonMeasurements measurementsOfContact(const QVariant& customerId) const;

    RiderFits fitsOfRider(qint64 riderId) const;
    // The fits of every measurement record of the rider's person, newest first, each with its record's method code.
    RiderFits fitsOfPerson(qint64 riderId) const;
    // Stores a fit (its "ID" is ignored and given by the table) for the rider its "RiderID" names, provided that
    // rider is still there: a fit of a rider deleted at another station is refused, never left without its rider.
    FitStorage storeFit(const QVariantMap& fit) const;

    // Deletes a rider's measurement record and the rider's stored fits together, or nothing. Given the row version
    // the rider was shown at, a rider another copy has stored since is left as it is, so the fitter can be asked.
    RiderDeletion deleteRider(qint64 riderId, std::optional<qint64> shownVersion = std::nullopt) const;

    // What deleting the person of this rider takes: every measurement record of the rider's contact, their fits,
    // the contact's frame designs and, unless `keepContact`, the contact. `preview` counts without deleting;
    // otherwise all of it goes in one transaction, or nothing does. Given the row version the rider was shown at,
    // nothing goes when another copy has stored the rider since, so the fitter can be asked.
    PersonDeletion deletePerson(qint64 riderId, bool keepContact, bool preview = false,
                                std::optional<qint64> shownVersion = std::nullopt) const;

    RiderExport exportRiders() const;
    RiderImport importRiders(const QByteArray& csv) const;

    // The hardware catalogue's production frames, and frame geometry stored from CSV (all lines or none).
    ProductionFrameRows productionFrames() const;
    FrameGeometryImport importFrameGeometry(const QByteArray& csv) const;

private:
    QString m_connectionName;
};
