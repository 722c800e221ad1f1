// Reading CSV files into checked rows of named columns, for every import of the program.
#include "storage/csv_table.h"

#include "session/current_date.h"

#include <QDate>
#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

constexpr int kShownErrors = 20;  // a file with many bad lines: the first ones say what is wrong

const QString kNotUtf8 = QStringLiteral(
    "the text is not UTF-8 (the file was saved as Latin-1 or Windows-1252, say): save the file as UTF-8 and import it "
    "again.");

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The field without blanks at either end, as QString::trimmed has it; a field with letters beyond ASCII goes through
// QString, whose blanks include the no-break space.
QByteArray TrimmedLatin1(QByteArrayView bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return QString::fromUtf8(bytes).trimmed().toLatin1();
        }
    }
    qsizetype first = 0;
    qsizetype last = bytes.size();
    while (first < last && IsBlank(bytes[first])) {
        ++first;
    }
    while (last > first && IsBlank(bytes[last - 1])) {
        --last;
    }
    return bytes.sliced(first, last - first).toByteArray();
}

std::optional<double> ReadNumber(const QByteArray& bytes) {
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

// The line of a field's first byte that is no UTF-8, or 0 when it is all text; Latin-1 or Windows-1252 letters
// would otherwise be stored as replacement characters. Each line of the field is checked on its own, so the message
// names the line.
int NotUtf8Line(QByteArrayView bytes, int firstLine) {
    qsizetype start = 0;
    for (int line = firstLine;; ++line) {
        const qsizetype end = bytes.indexOf('\n', start);
        // Stateless: a letter cut off at the end of a line is an error, not a letter waiting for more bytes.
        QStringDecoder decode(QStringConverter::Utf8,
                              QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        const QString text = decode(bytes.sliced(start, (end < 0 ? bytes.size() : end) - start));
        if (decode.hasError()) {
            return line;
        }
        if (end < 0) {
            return 0;
        }
        start = end + 1;
    }
}

// The separator of a file's fields, from its header row: ";" where that row has more of them than commas (as a
// spreadsheet saves CSV where the comma is the decimal sign), else ",".
char SeparatorOf(QByteArrayView csv, qsizetype start) {
    while (start < csv.size() && (csv[start] == '\n' || csv[start] == '\r')) {
        ++start;  // blank lines before the header row
    }
    qsizetype commas = 0;
    qsizetype semicolons = 0;
    bool quoted = false;
    for (qsizetype i = start; i < csv.size(); ++i) {
        const char c = csv[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            break;
        } else if (!quoted) {
            commas += c == ',' ? 1 : 0;
            semicolons += c == ';' ? 1 : 0;
        }
    }
    return semicolons > commas ? ';' : ',';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The date an ISO 8601 text ("2026-12-15") names; invalid for any other text.
QDate IsoDate(QByteArrayView text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return {};
    }
    for (const qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!IsDigit(text[i])) {
            return {};
        }
    }
    const auto number = [&](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    return QDate(number(0, 4), number(5, 2), number(8, 2));  // invalid for 2026-02-30
}

}  // namespace

bool NeedsFormulaGuard(QByteArrayView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == '\'') {
        ++i;
    }
    if (i == text.size()) {
        return false;
    }
    const char c = text[i];
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

QVariant CsvField::value() const {
    if (!isNumber) {
        // An empty field is an empty text, which a store keeps apart from a missing one.
        return text.isEmpty() ? QString(QLatin1String("")) : QString::fromUtf8(text);
    }
    return number ? QVariant(*number) : QVariant();
}

CsvLineReader::CsvLineReader(QByteArrayView csv, const CsvColumns& columns) : m_csv(csv), m_guarded(columns.guarded) {
    m_next = csv.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype headerStart = m_next;
    m_separator = SeparatorOf(csv, headerStart);
    if (!readRecord()) {
        if (m_errors.isEmpty()) {
            m_errors << QStringLiteral("The file is empty: the first line must name the columns.");
        }
        return;
    }
    qsizetype start = 0;
    for (const qsizetype end : m_ends) {
        // " Height" names the Height column.
        m_header << QString::fromUtf8(QByteArrayView(m_bytes).sliced(start, end - start)).trimmed();
        start = end;
    }
    for (const FieldFault& bad : m_faults) {
        // The name itself is in doubt, so the field is named by its place.
        m_errors << QStringLiteral("Line %1, field %2: %3").arg(bad.line).arg(bad.field + 1).arg(bad.what);
    }
    if (m_errors.isEmpty()) {
        bool unknown = false;
        for (const QString& column : m_header) {
            const QString type = columns.type(column);
            unknown = unknown || type.isEmpty();
            if (type.isEmpty()) {
                m_errors << QStringLiteral("Line %1, field \"%2\": there is no %3 field of that name.")
                                .arg(m_line)
                                .arg(column, columns.what);
            } else if (m_header.count(column) > 1) {
                m_errors << QStringLiteral("Line %1, field \"%2\": the column is named twice.").arg(m_line).arg(column);
            }
            m_whole.push_back(type == QLatin1String("INTEGER"));
            m_filled.push_back(columns.filled.contains(column));
            m_dated.push_back(columns.dates.contains(column));
            m_fields.push_back({type != QLatin1String("TEXT"), {}, {}});
        }
        m_dateTexts.resize(m_fields.size());
        if (const QString fault = unknown ? separatorFault(headerStart, columns) : QString(); !fault.isEmpty()) {
            m_errors = QStringList{fault};  // the names are right, their separator is not
        }
        for (const QString& needed : columns.required) {
            if (!m_header.contains(needed)) {
                m_errors << QStringLiteral("Line %1: the column \"%2\" is missing.").arg(m_line).arg(needed);
            }
        }
    }
    if (!m_errors.isEmpty()) {
        m_next = m_csv.size();  // the lines cannot be read without their columns
    }
}

// Why a header row with names that are no columns is wrong when its separator is the cause: the row names only
// columns when read with tabs between them (a spreadsheet's "text" file). Empty when it is not. The header row
// chooses between "," and ";" itself, so neither can be the wrong one of the two.
QString CsvLineReader::separatorFault(qsizetype headerStart, const CsvColumns& columns) {
    const char separator = m_separator;
    const QStringList errors = m_errors;
    m_separator = '\t';
    m_next = headerStart;
    m_nextLine = 1;
    bool right = readRecord() && m_ends.size() > 1 && m_faults.empty();
    qsizetype start = 0;
    for (const qsizetype end : m_ends) {
        right =
            right &&
            !columns.type(QString::fromUtf8(QByteArrayView(m_bytes).sliced(start, end - start)).trimmed()).isEmpty();
        start = end;
    }
    m_separator = separator;
    m_errors = errors;
    return right ? QStringLiteral(
                       "Line %1: the fields are separated by tabs: save the file as CSV, with \",\" or "
                       "\";\" between the fields, and import it again.")
                       .arg(m_line)
                 : QString();
}

// RFC 4180 records, with "," or ";" between fields: quoted fields may hold commas, quotes (doubled) and line breaks;
// CRLF or LF ends a record. Text after a closing quote, a NUL byte and bytes that are no UTF-8 are faults of their
// field. A blank line is no record.
bool CsvLineReader::readRecord() {
    const char* const csv = m_csv.data();
    const qsizetype size = m_csv.size();
    const auto separator = static_cast<unsigned char>(m_separator);
    qsizetype i = m_next;
    int line = m_nextLine;
    while (i < size) {
        m_offset = i;
        m_line = line;
        m_bytes.clear();
        m_ends.clear();
        m_faults.clear();
        int fieldLine = line;
        qsizetype fieldStart = 0;
        bool quoted = false;
        bool closed = false;  // the field's closing quote has been read
        bool faulty = false;  // the field has a fault already: one is enough to mend it
        bool beyondAscii = false;
        const auto fieldFault = [&](const QString& what) {
            if (!faulty) {
                m_faults.push_back({static_cast<int>(m_ends.size()), line, what});
                faulty = true;
            }
        };
        const auto endField = [&] {
            if (beyondAscii && !faulty) {
                const QByteArrayView bytes = QByteArrayView(m_bytes).sliced(fieldStart);
                if (const int badLine = NotUtf8Line(bytes, fieldLine); badLine > 0) {
                    m_faults.push_back({static_cast<int>(m_ends.size()), badLine, kNotUtf8});
                }
            }
            m_ends.push_back(m_bytes.size());
            fieldStart = m_bytes.size();
            fieldLine = line;
            quoted = closed = faulty = beyondAscii = false;
        };
        // The field's bytes are copied a run at a time: those from `run` on are the field's until a quote, a comma
        // or the end of the line.
        qsizetype run = i;
        const auto copyRun = [&](qsizetype end) { m_bytes.append(csv + run, end - run); };
        bool endOfRecord = false;
        while (!endOfRecord) {
            if (i >= size) {
                if (quoted) {
                    m_errors << QStringLiteral("Line %1: a quoted field is not closed.").arg(m_line);
                    m_next = size;
                    return false;
                }
                copyRun(size);
                break;
            }
            const auto c = static_cast<unsigned char>(csv[i++]);
            beyondAscii = beyondAscii || c >= 0x80;
            if (c > '"' && c != separator && !closed) {
                continue;  // a letter, digit or point: most of the file
            }
            if (c == '\0') {
                fieldFault(
                    QStringLiteral("a NUL byte, which no text holds: save the file as UTF-8 text and import it "
                                   "again."));
            }
            if (quoted) {
                if (c == '"' && i < size && csv[i] == '"') {
                    copyRun(i);  // one of the two quotes
                    run = ++i;
                } else if (c == '"') {
                    copyRun(i - 1);
                    run = i;
                    quoted = false;
                    closed = true;
                } else {
                    line += c == '\n' ? 1 : 0;
                }
            } else if (c == separator) {
                copyRun(i - 1);
                endField();
                run = i;
            } else if (c == '\n' || c == '\r') {
                copyRun(i - 1);
                if (c == '\r' && i < size && csv[i] == '\n') {
                    ++i;
                }
                ++line;
                endOfRecord = true;
            } else if (closed) {
                fieldFault(
                    QStringLiteral("text after the closing quote (a field with quotes in it is quoted whole, its "
                                   "quotes doubled, as in \"Ada \"\"Spoke\"\" Quillon\")."));
            } else if (c == '"' && m_bytes.size() == fieldStart && run == i - 1) {
                quoted = true;
                run = i;
            }
        }
        endField();
        m_next = i;
        m_nextLine = line;
        if (!(m_ends.size() == 1 && m_bytes.isEmpty() && m_faults.empty())) {
            return true;
        }
    }
    m_next = size;
    return false;
}

void CsvLineReader::fault(const QString& text) {
    if (m_errors.size() < kShownErrors) {
        m_errors << text;
    } else {
        ++m_moreErrors;
    }
}

// Checks the record read last against the columns, and reads its fields as their types; false (with the faults in
// errors()) when it has any.
bool CsvLineReader::checkRecord() {
    for (const FieldFault& bad : m_faults) {
        const QString field = bad.field < m_header.size() ? QStringLiteral("field \"%1\"").arg(m_header[bad.field])
                                                          : QStringLiteral("field %1").arg(bad.field + 1);
        fault(QStringLiteral("Line %1, %2: %3").arg(bad.line).arg(field, bad.what));
    }
    if (!m_faults.empty()) {
        return false;
    }
    if (static_cast<qsizetype>(m_ends.size()) != m_header.size()) {
        fault(QStringLiteral("Line %1: %2 fields where the first line names %3.")
                  .arg(m_line)
                  .arg(m_ends.size())
                  .arg(m_header.size()));
        return false;
    }
    bool sound = true;
    qsizetype start = 0;
    for (std::size_t c = 0; c < m_fields.size(); ++c) {
        CsvField& field = m_fields[c];
        field.text = QByteArrayView(m_bytes).sliced(start, m_ends[c] - start);
        field.number.reset();
        start = m_ends[c];
        const QString& column = m_header[static_cast<qsizetype>(c)];
        if (!field.isNumber) {
            if (m_guarded && field.text.startsWith('\'') && NeedsFormulaGuard(field.text)) {
                field.text = field.text.sliced(1);
            }
            if (const QDate date = m_dated[c] ? IsoDate(field.text) : QDate(); date.isValid()) {
                m_dateTexts[c] = ShortDateText(date).toUtf8();
                field.text = m_dateTexts[c];
            }
        }
        if (!(m_filled[c] || field.isNumber)) {
            continue;  // a text as it is
        }
        const QByteArray trimmed = TrimmedLatin1(field.text);
        if (m_filled[c] && trimmed.isEmpty()) {
            fault(QStringLiteral("Line %1, field \"%2\": the value is missing.").arg(m_line).arg(column));
            sound = false;
        } else if (!field.isNumber || trimmed.isEmpty()) {
            continue;
        } else if (const std::optional<double> number = ReadNumber(trimmed)) {
            constexpr double kLargestWhole = 9007199254740992.0;  // 2^53: every whole double below is exact
            if (m_whole[c] && (std::abs(*number) > kLargestWhole || *number != std::trunc(*number))) {
                fault(QStringLiteral("Line %1, field \"%2\": \"%3\" is not a whole number.")
                          .arg(m_line)
                          .arg(column, QString::fromUtf8(field.text)));
                sound = false;
            }
            field.number = number;
        } else {
            fault(QStringLiteral("Line %1, field \"%2\": \"%3\" is not a number (write numbers with a point, as in "
                                 "862.7).")
                      .arg(m_line)
                      .arg(column, QString::fromUtf8(field.text)));
            sound = false;
        }
    }
    return sound;
}

bool CsvLineReader::next() {
    while (readRecord()) {
        if (checkRecord()) {
            return true;
        }
    }
    return false;
}

void CsvLineReader::readAgain(qsizetype offset) {
    m_next = offset;
    if (readRecord()) {
        checkRecord();
    }
}

QStringList CsvLineReader::errors() const {
    QStringList errors = m_errors;
    if (m_moreErrors > 0) {
        errors << QStringLiteral("… and %1 more.").arg(m_moreErrors);
    }
    return errors;
}

CsvTable ReadCsvTable(const QByteArray& csv, const CsvColumns& columns) {
    CsvTable result;
    CsvLineReader reader(csv, columns);
    result.header = reader.header();
    while (reader.next()) {
        QVariantMap values;
        for (qsizetype c = 0; c < result.header.size(); ++c) {
            values.insert(result.header[c], reader.fields()[static_cast<std::size_t>(c)].value());
        }
        result.lines.push_back(std::move(values));
    }
    result.errors = reader.errors();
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
