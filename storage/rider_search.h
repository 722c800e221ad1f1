// Finding riders in anatomicaldata by what the fitter types: every word typed must stand in the first or last
// name (any case), or the whole text is the ID of one of the rider's measurement records. A person (the records
// sharing a CustomerID) is found once, by the latest record; a record without a contact is a person of its own. A
// page of matches in the chosen order (the person whose record ID was typed first), and how many there are. Also
// the measurement records of one person.
#pragma once

#include "storage/schema.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <vector>

struct FoundRider {
    qint64 id = 0;
    QString lastName;
    QString firstName;
    QString dateOfFitting;
    QString dataSource;    // the method code
    int olderRecords = 0;  // the person's measurement records before this, the latest
};

// The list's columns, in the order they are shown.
enum class RiderColumn { LastName, FirstName, DateOfFitting, Method, Id };

// Matches are counted up to one more than this: a larger count reads as "more than". Counting a common word's
// matches reads a good part of the table; the fitter only needs to know the list is long.
inline constexpr int kCountedMatches = 1000;

struct RiderSearch {
    std::vector<FoundRider> riders;  // at most `limit`, in the chosen order
    int matches = 0;                 // all riders that match, or kCountedMatches + 1 for more than kCountedMatches
    QString error;                   // empty when the riders could be read
};

RiderSearch FindRiders(const QSqlDatabase& db, const QString& typed, RiderColumn sortBy, bool ascending, int limit);

// Makes the index that finds a word anywhere within the names, for a store without it (inside the set-up
// transaction): in a local file a full-text table of the names' trigrams, kept in step with the table by triggers
// and filled from it when made; on a shop database trigram indexes, where the server offers them. A store that
// cannot keep one searches without it, so this never fails the set-up.
void SetUpNameSearch(QSqlDatabase& db, const QString& table, const IndexDef& index);

// One measurement record of a person. The latest is the one with the highest ID: IDs are given in the order records
// are added, while DateofFitting is rewritten by every calculation, empty before the first, and kept as text in the
// fitter's date format, which does not sort.
struct MeasurementRecord {
    qint64 id = 0;
    QString dateOfFitting;
    QString dataSource;  // the method code
};

struct PersonMeasurements {
    std::vector<MeasurementRecord> records;  // latest first
    QString error;                           // empty when the records could be read
};
// The records of the rider's person: all that share its CustomerID, or the rider's own alone without one. None
// when no rider has the ID.
PersonMeasurements MeasurementsOfPerson(const QSqlDatabase& db, qint64 riderId);
// The records of a contact (Customers.CustomeID).
PersonMeasurements MeasurementsOfContact(const QSqlDatabase& db, const QVariant& customerId);
