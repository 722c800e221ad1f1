// Riders in and out as CSV: one line per rider with its measurements and its contact's fields, a header row of the
// field names, UTF-8, numbers with a "." whatever the locale. An import checks every line before it writes, then
// adds all riders in one transaction or none.
#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The columns an export writes, in order: the rider table's fields, then the contact table's fields but its key
// and the names (a contact carries its rider's names).
QStringList RiderCsvColumns();

struct RiderExport {
    QByteArray csv;
    int riders = 0;
    QString error;  // empty when every rider was read
};

// Every rider, in ID order.
RiderExport ExportRiders(const QSqlDatabase& db);

struct RiderImport {
    int imported = 0;
    int skipped = 0;     // riders already present (equal in every field the file gives), also twice in the file
    QStringList errors;  // "Line 12, field \"Height\": …"; nothing was imported when there is one
    QString storeError;  // the database refused the import; nothing was imported
    bool ok() const { return errors.isEmpty() && storeError.isEmpty(); }
};

// Reads the CSV (UTF-8) and, when every line is sound, adds its riders (with new IDs; lines that shared a CustomerID
// share a new contact) in one transaction, which also reads the riders present: imports at once run one after
// the other.
RiderImport ImportRiders(QSqlDatabase& db, const QByteArray& csv);

// What an import's outcome says to the fitter, also on the command line.
QString RiderImportSummary(const RiderImport& result);
