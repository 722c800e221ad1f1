// Riders in and out as CSV: one line per rider with its measurements and its contact's fields, a header row of the
// field names, UTF-8, numbers with a "." whatever the locale, the dates the program writes (of fitting, of a contact
// added) as ISO 8601, texts a spreadsheet would take for formulas guarded with a "'" (NeedsFormulaGuard). An import
// reads "," or ";" between fields, with or without a byte order mark, dates as ISO 8601 or as the records keep them;
// it checks every line before it writes, then adds all riders in one transaction or none.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <vector>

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

// What an export writes first when spreadsheet programs are to read its letters beyond ASCII as UTF-8.
inline constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

// What makes two riders the same rider, wherever riders are added from another store or a file: equal in every
// one of the columns given but the two keys (ID and CustomerID, which are given out anew) — texts as written,
// measurements compared as numbers, an empty field as a missing one. Namesakes with other contacts, or measured on
// another day, are two riders.
class RiderIdentity {
public:
    // Riders compared by `columns`, any of the rider file's columns (RiderCsvColumns) in any order.
    explicit RiderIdentity(const QStringList& columns);

    // The columns that count, in the order their values are given.
    const QStringList& columns() const { return m_columns; }

    // A rider's identity from its values of columns(), in that order, as a store reads them: the same bytes for the
    // same rider, and for no other.
    QByteArray of(const QVariantList& values) const;

    // The same built a field at a time, in the order of columns(), as a file is read: a text (empty when the field
    // is empty or missing), a measurement (none when empty), or a value as a store reads it.
    static void AppendText(QByteArray& identity, QByteArrayView utf8);
    static void AppendNumber(QByteArray& identity, std::optional<double> number);
    void appendValue(QByteArray& identity, int column, const QVariant& value) const;

private:
    QStringList m_columns;
    std::vector<bool> m_numbers;
};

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
