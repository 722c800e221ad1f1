// The tables of "Velmora.mdb" and "HardwareData.mdb": names, columns and the rows a new file starts with.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

struct ColumnDef {
    QString name;
    QString type;  // SQLite type: INTEGER, REAL or TEXT
    // What a row added without the column holds (SQL literal, a number), or empty for nothing.
    QString defaultValue = {};
};

// An index a query needs; `caseless` indexes the columns as compared without regard to case. A `within` index
// finds text anywhere inside the columns' values, each value on its own, without regard to case (trigrams), where
// the store can keep one: a search works without it, only slower.
struct IndexDef {
    QString name;
    QStringList columns;
    bool caseless = false;
    bool within = false;
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;  // the first INTEGER column named ID-like is the key when `keyColumn` is set
    QString keyColumn;               // autoincrement key, or empty
    std::vector<std::vector<QVariant>> seedRows;  // values for the non-key columns, in column order
    // Files without them gain them on open.
    std::vector<IndexDef> indexes = {};
};

enum class DatabaseKind { Velmora, Hardware };

// Every table's row version: raised by each store, so a store can tell that another copy of the program has
// stored the row since it was read. Not part of the tables' own columns; older files gain it on open.
inline const QString kRowVersionColumn = QStringLiteral("RowVersion");

// The file name of a database kind: "Velmora.mdb" or "HardwareData.mdb".
QString DatabaseFileName(DatabaseKind kind);

// The production frame catalogue's table, in "HardwareData.mdb"; its columns are those of `ProductionFrameColumns`.
inline const QString kProductionFramesTable = QStringLiteral("ProductionFrames");

// The columns of a production frame, in order: the three texts that name it, then its geometry (mm, degrees).
QStringList ProductionFrameColumns();

// The columns of a stored fit after its ID, RiderID and FittedAt: measurements, list positions, suggestions and the
// sixteen size data report values, by name. The fit record's column list is their source; a test holds the two
// the same.
QStringList FitHistoryValueColumns();

// The tables of a database kind, each with its seed rows.
std::vector<TableDef> DatabaseTables(DatabaseKind kind);

// The layout of a table of either kind by its name (its seed rows are those of the first call), or null.
const TableDef* FindTableDef(const QString& name);
