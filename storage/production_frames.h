// The production frame catalogue ("ProductionFrames" in "HardwareData.mdb"): its rows read for matching, and frame
// geometry imported from CSV, all lines or none, a line replacing the row of the same Brand, Model and Size.
#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <vector>

struct ProductionFrameRows {
    std::vector<QVariantMap> rows;  // by column name, in the order they were added; an empty field is null
    QString error;                  // empty when the catalogue could be read
};

ProductionFrameRows ReadProductionFrames(const QSqlDatabase& db);

struct FrameGeometryImport {
    int added = 0;       // frames new to the catalogue
    int replaced = 0;    // frames whose row of the same Brand, Model and Size was replaced
    QStringList errors;  // "Line 4, field \"Stack\": …"; nothing was stored when there is one
    QString storeError;  // the database refused the import; nothing was stored
    bool ok() const { return errors.isEmpty() && storeError.isEmpty(); }
};

// Reads the CSV (UTF-8; a header row of column names, Brand, Model, Size and the four geometry columns required and
// filled on every line) and, when every line is sound, stores its frames in one transaction.
FrameGeometryImport ImportFrameGeometry(QSqlDatabase& db, const QByteArray& csv);

// What an import's outcome says to the fitter, also on the command line.
QString FrameGeometryImportSummary(const FrameGeometryImport& result);
