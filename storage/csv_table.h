// A CSV file read as a table of named columns (riders, production frames): RFC 4180 records, UTF-8 (with or without a
// byte order mark), a header row of column names, fields separated by "," or ";" (as the header row has them),
// numbers with a "." whatever the locale. Every fault is named by its line and field.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

// What the file's columns must be.
struct CsvColumns {
    QString what;  // what one line is, in messages: "rider", "frame"
    // A known column's type (TEXT, REAL or INTEGER), or empty for a name that is no column.
    std::function<QString(const QString&)> type;
    QStringList required;  // named in the first line
    QStringList filled;    // holding a value on every line
    // Text columns holding a date the program wrote: a field may give it as ISO 8601 ("2026-12-15"), which is read
    // as the program writes dates into a record (ShortDateText), or as the record keeps it.
    QStringList dates = {};
    // The file's texts carry the guard against spreadsheet formulas (NeedsFormulaGuard), which reading takes off.
    bool guarded = false;
};

// Whether a text written into a CSV file gets a "'" in front, so that a spreadsheet shows it as text rather than
// reading it as a formula: a text beginning with "=", "+", "-", "@", a tab or a carriage return does, and so does one
// beginning with any number of "'" followed by one of those. Reading takes the first "'" off a text for which this
// holds and which begins with "'" (only a guarded text can), so every text comes back byte for byte: "+49-30-1234"
// is written "'+49-30-1234", "'=x" is written "''=x", and "'plain" stays as it is.
bool NeedsFormulaGuard(QByteArrayView text);

// One field of a line without faults, read as its column's type reads it.
struct CsvField {
    bool isNumber = false;         // the column holds numbers
    QByteArrayView text;           // the field's bytes as written (UTF-8), quotes undone; valid until the next line
    std::optional<double> number;  // a number column's value; none when the field is empty
    // Text as a string, a number as a double, an empty number as null.
    QVariant value() const;
};

// Reads a CSV file a line at a time, checking each as it is read: nothing of the file is kept but the line being
// read and the faults found, so a file of any length takes the same memory beside its bytes (which the caller
// holds, and which must outlive the reader). A file with faults can be read to its end to name them all.
class CsvLineReader {
public:
    // Reads the first line, the column names: faults in it are in errors() at once, and then no line follows.
    CsvLineReader(QByteArrayView csv, const CsvColumns& columns);

    const QStringList& header() const { return m_header; }

    // Reads on to the next line that has no fault, adding the faults of the lines passed to errors(); false at the
    // end of the file (or where a quoted field is left open).
    bool next();
    // Reads once more the line that starts at `offset` (an offset() of a line next() gave): a second look at a line
    // already checked, without keeping it.
    void readAgain(qsizetype offset);

    // The line read last: its fields in the order of the header, the line it starts on, where in the file it starts.
    const std::vector<CsvField>& fields() const { return m_fields; }
    int line() const { return m_line; }
    qsizetype offset() const { return m_offset; }

    // "Line 12, field \"Height\": …" for each fault found so far (the first ones, then how many more).
    QStringList errors() const;
    bool faulty() const { return !m_errors.isEmpty(); }

private:
    struct FieldFault {
        int field = 0;  // counted from 0
        int line = 0;
        QString what;
    };
    bool readRecord();
    bool checkRecord();
    QString separatorFault(qsizetype headerStart, const CsvColumns& columns);
    void fault(const QString& text);

    QByteArrayView m_csv;
    qsizetype m_next = 0;  // where the next record starts
    int m_nextLine = 1;
    // The record read last: its fields' bytes one after the other, where each ends, and what is wrong in them.
    QByteArray m_bytes;
    std::vector<qsizetype> m_ends;
    std::vector<FieldFault> m_faults;
    qsizetype m_offset = 0;
    int m_line = 0;

    QStringList m_header;
    std::vector<bool> m_whole;            // each header column holds whole numbers
    std::vector<bool> m_filled;           // each header column must hold a value
    std::vector<bool> m_dated;            // each header column holds dates
    std::vector<QByteArray> m_dateTexts;  // the dates of the line read last, as a record keeps them
    bool m_guarded = false;
    char m_separator = ',';
    std::vector<CsvField> m_fields;
    QStringList m_errors;
    int m_moreErrors = 0;
};

struct CsvTable {
    QStringList header;              // the first line's names, trimmed
    std::vector<QVariantMap> lines;  // by column: texts as typed, numbers as doubles, an empty number as null
    QStringList errors;              // "Line 12, field \"Height\": …"; no line is given when there is one
};

// Reads and checks the whole file, for files short enough to hold as a table: lines only when no line has a fault.
CsvTable ReadCsvTable(const QByteArray& csv, const CsvColumns& columns);

// Why an import stored nothing, as the fitter reads it ("No rider was imported, because the file has faults. …"),
// with `what` naming one line ("rider", "frame"); empty when nothing was refused.
QString CsvImportRefusal(const QString& what, const QStringList& errors, const QString& storeError);
