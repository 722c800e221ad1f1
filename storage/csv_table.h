// A CSV file read as a table of named columns (riders, production frames): RFC 4180 records, UTF-8, a header row of
// column names, numbers with a "." whatever the locale. Every fault is named by its line and field.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <vector>

// What the file's columns must be.
struct CsvColumns {
    QString what;  // what one line is, in messages: "rider", "frame"
    // A known column's type (TEXT, REAL or INTEGER), or empty for a name that is no column.
    std::function<QString(const QString&)> type;
    QStringList required;  // named in the first line
    QStringList filled;    // holding a value on every line
};

struct CsvTable {
    QStringList header;              // the first line's names, trimmed
    std::vector<QVariantMap> lines;  // by column: texts as typed, numbers as doubles, an empty number as null
    QStringList errors;              // "Line 12, field \"Height\": …"; no line is given when there is one
};

// Reads and checks the whole file: a table with lines only when no line has a fault.
CsvTable ReadCsvTable(const QByteArray& csv, const CsvColumns& columns);

// Why an import stored nothing, as the fitter reads it ("No rider was imported, because the file has faults. …"),
// with `what` naming one line ("rider", "frame"); empty when nothing was refused.
QString CsvImportRefusal(const QString& what, const QStringList& errors, const QString& storeError);
