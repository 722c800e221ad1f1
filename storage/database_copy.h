// Everything a station keeps, copied into another store: the riders, contacts, fits and frame designs of the rider
// database and every table of the hardware catalogue, in one write transaction on the target, or nothing. Copied
// rows take the target's next keys, and the links between them (a fit's rider, a rider's and a design's contact)
// are carried over to those keys. A row the target holds already is skipped, not doubled.
#pragma once

#include "storage/store.h"

#include <QString>

#include <vector>

// One place the program keeps its tables: the store of the riders ("Velmora.mdb") and the store of the hardware
// catalogue ("HardwareData.mdb"), which are two local files, or one shop database opened twice.
struct StorePair {
    Store riders;
    Store hardware;
};

// What the copy did to one table, named as stored ("anatomicaldata", "Head Lugs", …).
struct TableCopyCount {
    QString table;
    int copied = 0;
    int skipped = 0;  // rows the target held already
};

struct DatabaseCopy {
    std::vector<TableCopyCount> tables;  // every table of both stores, the rider tables first
    QString error;                       // why nothing was copied, naming the table and the row; empty when done
    bool ok() const { return error.isEmpty(); }
};

// Copies every row of `from` into `to`. A row counts as present in the target when the target has a row equal to it
// in every column but its key, its links compared after they were carried over (the same rule as a rider import
// uses); each target row stands for one source row, so rows a source holds twice stay twice. A link to a row the
// source does not hold is left empty. Source and target must be different stores.
DatabaseCopy CopyDatabase(const StorePair& from, const StorePair& to);

// True when the two places share a store (a file, or a shop database), which a copy cannot go between.
bool SharesAStore(const StorePair& a, const StorePair& b);

// The counts in words, a table a line: "anatomicaldata: 2 copied, 1 skipped".
QString DatabaseCopyCounts(const DatabaseCopy& copy);
