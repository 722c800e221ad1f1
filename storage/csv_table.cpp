// Reading CSV files into checked rows of named columns, for every import of the program.
#include "storage/csv_table.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace {

constexpr int kShownErrors = 20;  // a file with many bad lines: the first ones say what is wrong

std::optional<double> ReadNumber(const QString& text) {
    const QByteArray bytes = text.trimmed().toLatin1();
    double value = 0;
    const char* first = bytes.constData();
    if (!bytes.isEmpty() && *first == '+') {
        ++first;
    }
    const auto [end, ec] = std::from_chars(first, bytes.constData() + bytes.size(), value);
    // "nan" and "inf" read as doubles but are no measurement.
    if (ec != std::errc() || end != bytes.constData() + bytes.size() || bytes.isEmpty() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Bytes of a field that are no text, and why, as the end of a message.
struct FieldFault {
    int field = 0;  // counted from 0
    int line = 0;
    QString what;
};

// One CSV record with the line it starts on.
struct Record {
    int line = 0;
    QStringList fields;
    std::vector<FieldFault> faults;
};

// A field's text, or nothing (with the line its first byte that is no UTF-8 is on) when the file was saved in
// another encoding: Latin-1 or Windows-1252 letters would otherwise be stored as replacement characters. Each
// line of the field is checked on its own, so the message names the line.
std::optional<QString> Utf8Text(const QByteArray& bytes, int firstLine, int& badLine) {
    QString text;
    qsizetype start = 0;
    for (int line = firstLine;; ++line) {
        const qsizetype end = bytes.indexOf('\n', start);
        // Stateless: a letter cut off at the end of a line is an error, not a letter waiting for more bytes.
        QStringDecoder decode(QStringConverter::Utf8,
                              QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        text += QString(decode(QByteArrayView(bytes).sliced(start, (end < 0 ? bytes.size() : end) - start)));
        if (decode.hasError()) {
            badLine = line;
            return std::nullopt;
        }
        if (end < 0) {
            return text;
        }
        text += QLatin1Char('\n');
        start = end + 1;
    }
}

// RFC 4180 records: quoted fields may hold commas, quotes (doubled) and line breaks; CRLF or LF ends a record.
// Text after a closing quote, a NUL byte and bytes that are no UTF-8 are faults of their field.
std::vector<Record> ReadRecords(const QByteArray& csv, QStringList& errors) {
    std::vector<Record> records;
    qsizetype i = csv.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    int line = 1;
    while (i < csv.size()) {
        Record record{line, {}, {}};
        QByteArray field;
        int fieldLine = line;
        bool quoted = false;
        bool closed = false;  // the field's closing quote has been read
        bool faulty = false;  // the field has a fault already: one is enough to mend it
        const auto fault = [&](const QString& what) {
            if (!faulty) {
                record.faults.push_back({static_cast<int>(record.fields.size()), line, what});
                faulty = true;
            }
        };
        const auto endField = [&] {
            int badLine = 0;
            std::optional<QString> text = Utf8Text(field, fieldLine, badLine);
            if (!text && !faulty) {
                record.faults.push_back({static_cast<int>(record.fields.size()), badLine,
                                         QStringLiteral("the text is not UTF-8 (the file was saved as Latin-1 or "
                                                        "Windows-1252, say): save the file as UTF-8 and import it "
                                                        "again.")});
            }
            record.fields << text.value_or(QString());
            field.clear();
            fieldLine = line;
            quoted = closed = faulty = false;
        };
        bool endOfRecord = false;
        while (!endOfRecord) {
            if (i >= csv.size()) {
                if (quoted) {
                    errors << QStringLiteral("Line %1: a quoted field is not closed.").arg(record.line);
                    return records;
                }
                break;
            }
            const char c = csv[i++];
            if (c == '\0') {
                fault(
                    QStringLiteral("a NUL byte, which no text holds: save the file as UTF-8 text and import it "
                                   "again."));
            }
            if (quoted) {
                if (c == '"' && i < csv.size() && csv[i] == '"') {
                    field += '"';
                    ++i;
                } else if (c == '"') {
                    quoted = false;
                    closed = true;
                } else {
                    line += c == '\n' ? 1 : 0;
                    field += c;
                }
            } else if (c == ',') {
                endField();
            } else if (c == '\n' || c == '\r') {
                if (c == '\r' && i < csv.size() && csv[i] == '\n') {
                    ++i;
                }
                ++line;
                endOfRecord = true;
            } else if (closed) {
                fault(
                    QStringLiteral("text after the closing quote (a field with quotes in it is quoted whole, its "
                                   "quotes doubled, as in \"Ada \"\"Spoke\"\" Quillon\")."));
                field += c;
            } else if (c == '"' && field.isEmpty()) {
                quoted = true;
            } else {
                field += c;
            }
        }
        endField();
        if (!(record.fields.size() == 1 && record.fields.front().isEmpty() && record.faults.empty())) {
            records.push_back(std::move(record));  // a blank line is no rider
        }
    }
    return records;
}

}  // namespace

CsvTable ReadCsvTable(const QByteArray& csv, const CsvColumns& columns) {
    CsvTable result;
    const std::vector<Record> records = ReadRecords(csv, result.errors);
    if (!result.errors.isEmpty()) {
        return result;
    }
    if (records.empty()) {
        result.errors << QStringLiteral("The file is empty: the first line must name the columns.");
        return result;
    }
    QStringList& header = result.header;
    for (const QString& column : records.front().fields) {
        header << column.trimmed();  // " Height" names the Height column
    }
    const int headerLine = records.front().line;
    for (const FieldFault& fault : records.front().faults) {
        // The name itself is in doubt, so the field is named by its place.
        result.errors << QStringLiteral("Line %1, field %2: %3").arg(fault.line).arg(fault.field + 1).arg(fault.what);
    }
    if (!result.errors.isEmpty()) {
        return result;
    }
    for (const QString& column : header) {
        if (columns.type(column).isEmpty()) {
            result.errors << QStringLiteral("Line %1, field \"%2\": there is no %3 field of that name.")
                                 .arg(headerLine)
                                 .arg(column, columns.what);
        } else if (header.count(column) > 1) {
            result.errors
                << QStringLiteral("Line %1, field \"%2\": the column is named twice.").arg(headerLine).arg(column);
        }
    }
    for (const QString& needed : columns.required) {
        if (!header.contains(needed)) {
            result.errors << QStringLiteral("Line %1: the column \"%2\" is missing.").arg(headerLine).arg(needed);
        }
    }
    if (!result.errors.isEmpty()) {
        return result;
    }

    // Every line is checked before anything is written.
    int moreErrors = 0;
    const auto fault = [&](const QString& text) {
        if (result.errors.size() < kShownErrors) {
            result.errors << text;
        } else {
            ++moreErrors;
        }
    };
    for (std::size_t r = 1; r < records.size(); ++r) {
        const Record& record = records[r];
        for (const FieldFault& bad : record.faults) {
            const QString field = bad.field < header.size() ? QStringLiteral("field \"%1\"").arg(header[bad.field])
                                                            : QStringLiteral("field %1").arg(bad.field + 1);
            fault(QStringLiteral("Line %1, %2: %3").arg(bad.line).arg(field, bad.what));
        }
        if (!record.faults.empty()) {
            continue;
        }
        if (record.fields.size() != header.size()) {
            fault(QStringLiteral("Line %1: %2 fields where the first line names %3.")
                      .arg(record.line)
                      .arg(record.fields.size())
                      .arg(header.size()));
            continue;
        }
        QVariantMap values;
        for (int c = 0; c < header.size(); ++c) {
            const QString& column = header[c];
            const QString text = record.fields[c];
            const QString type = columns.type(column);
            if (columns.filled.contains(column) && text.trimmed().isEmpty()) {
                fault(QStringLiteral("Line %1, field \"%2\": the value is missing.").arg(record.line).arg(column));
            } else if (type == QLatin1String("TEXT")) {
                values.insert(column, text);
            } else if (text.trimmed().isEmpty()) {
                values.insert(column, QVariant());
            } else if (const auto number = ReadNumber(text)) {
                constexpr double kLargestWhole = 9007199254740992.0;  // 2^53: every whole double below is exact
                if (type == QLatin1String("INTEGER") &&
                    (std::abs(*number) > kLargestWhole || *number != std::trunc(*number))) {
                    fault(QStringLiteral("Line %1, field \"%2\": \"%3\" is not a whole number.")
                              .arg(record.line)
                              .arg(column, text));
                }
                values.insert(column, *number);
            } else {
                fault(QStringLiteral("Line %1, field \"%2\": \"%3\" is not a number (write numbers with a point, "
                                     "as in 862.7).")
                          .arg(record.line)
                          .arg(column, text));
            }
        }
        result.lines.push_back(std::move(values));
    }
    if (moreErrors > 0) {
        result.errors << QStringLiteral("… and %1 more.").arg(moreErrors);
    }
    if (!result.errors.isEmpty()) {
        result.lines.clear();
    }
    return result;
}

QString CsvImportRefusal(const QString& what, const QStringList& errors, const QString& storeError) {
    if (!errors.isEmpty()) {
        return QStringLiteral(
                   "No %1 was imported, because the file has faults. Mend these lines and import the file again:\n%2")
            .arg(what, errors.join(QLatin1Char('\n')));
    }
    if (!storeError.isEmpty()) {
        return QStringLiteral("No %1 was imported, because the database refused the import: %2").arg(what, storeError);
    }
    return {};
}
