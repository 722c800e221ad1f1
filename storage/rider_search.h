// Finding riders in anatomicaldata by what the fitter types: every word typed must stand in the first or last
// name (any case), or the whole text is the rider's ID. A page of matches in the chosen order (the rider whose ID
// was typed first), and how many there are.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include <vector>

struct FoundRider {
    qint64 id = 0;
    QString lastName;
    QString firstName;
    QString dateOfFitting;
    QString dataSource;  // the method code
};

// The list's columns, in the order they are shown.
enum class RiderColumn { LastName, FirstName, DateOfFitting, Method, Id };

// Matches are counted up to one more than this: a larger count reads as "more than".
inline constexpr int kCountedMatches = 10000;

struct RiderSearch {
    std::vector<FoundRider> riders;  // at most `limit`, in the chosen order
    int matches = 0;                 // all riders that match, or kCountedMatches + 1 for more than kCountedMatches
    QString error;                   // empty when the riders could be read
};

RiderSearch FindRiders(const QSqlDatabase& db, const QString& typed, RiderColumn sortBy, bool ascending, int limit);
