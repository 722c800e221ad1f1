// Reading and importing the production frame catalogue. Column names come from the table's layout, values are bound
// as parameters.
#include "storage/production_frames.h"

#include "storage/csv_table.h"
#include "storage/database.h"
#include "storage/schema.h"
#include "storage/sql_dialect.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The columns that name a frame: a line of the same three replaces its row.
const QStringList kFrameKey{QStringLiteral("Brand"), QStringLiteral("Model"), QStringLiteral("Size")};

// Looks the type up in the table's layout, for the CSV reader to call per column. The table must
// be in the schema, as the lookup result is used directly; an unknown column gives an empty
// string.
QString ColumnType(const QString& column) {
    for (const ColumnDef& def : FindTableDef(kProductionFramesTable)->columns) {
        if (def.name == column) {
            return def.type;
        }
    }
    return {};
}

// Keeps the order of the given list, which both callers need: the reader fetches values by
// position and the import binds them by position.
QString Quoted(const QSqlDatabase& db, const QStringList& columns) {
    QStringList quoted;
    for (const QString& column : columns) {
        quoted << QuotedField(db, column);
    }
    return quoted.join(QStringLiteral(", "));
}

}  // namespace

ProductionFrameRows ReadProductionFrames(const QSqlDatabase& db) {
    ProductionFrameRows result;
    if (!EnsureConnected(db, &result.error)) {
        return result;
    }
    const QStringList columns = ProductionFrameColumns();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Without the ORDER BY the database could return the rows in any order.
    if (!query.exec(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                .arg(Quoted(db, columns), QuotedTable(db, kProductionFramesTable), QuotedField(db, kHiddenRowKey)))) {
        result.error = query.lastError().text();
        return result;
    }
    while (query.next()) {
        QVariantMap row;
        // Value c belongs to columns[c], because the SELECT was built from the same list.
        for (int c = 0; c < columns.size(); ++c) {
            row.insert(columns[c], query.value(c));
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

FrameGeometryImport ImportFrameGeometry(QSqlDatabase& db, const QByteArray& csv) {
    FrameGeometryImport result;
    const QStringList required =
        kFrameKey + QStringList{QStringLiteral("Stack"), QStringLiteral("Reach"), QStringLiteral("HeadTubeAngle"),
                                QStringLiteral("SeatTubeAngle")};
    // The whole file is parsed before the database is touched, so one bad line refuses the import
    // without a transaction having been opened.
    const CsvTable table = ReadCsvTable(csv, {QStringLiteral("frame"), ColumnType, required, required});
    result.errors = table.errors;
    if (!result.errors.isEmpty()) {
        return result;
    }
    if (!EnsureConnected(db, &result.storeError)) {
        return result;
    }
    if (!db.transaction()) {
        result.storeError = db.lastError().text();
        return result;
    }
    // A column the file leaves out keeps the table's default (no headset above the head tube, 40 mm of spacers).
    const QStringList& columns = table.header;
    // One placeholder per column of the header, so a file with seven columns gives seven question
    // marks.
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        marks << QStringLiteral("?");
    }
    QSqlQuery remove(db);
    QSqlQuery insert(db);
    // Both statements are prepared once and bound again for each line. `done` carries the first
    // failure: if the delete cannot be prepared, the insert is not tried and the loop stops at
    // once.
    bool done = remove.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ?")
                                   .arg(QuotedTable(db, kProductionFramesTable), QuotedField(db, kFrameKey[0]),
                                        QuotedField(db, kFrameKey[1]), QuotedField(db, kFrameKey[2]))) &&
                insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(QuotedTable(db, kProductionFramesTable), Quoted(db, columns),
                                        marks.join(QStringLiteral(", "))));
    for (const QVariantMap& line : table.lines) {
        if (!done) {
            break;
        }
        // The key values are bound in the order of kFrameKey, the same order as the three
        // conditions of the DELETE.
        for (const QString& key : kFrameKey) {
            remove.addBindValue(line.value(key));
        }
        // The delete comes before the insert, and whether it removed a row decides which count
        // goes up. Counts are per line: deleting two rows of one frame still adds 1 to `replaced`.
        // Were the same new frame to come twice, the first line would count as added and the
        // second as replaced.
        done = remove.exec();
        if (!done) {
            break;
        }
        (remove.numRowsAffected() > 0 ? result.replaced : result.added) += 1;
        for (const QString& column : columns) {
            insert.addBindValue(line.value(column));
        }
        done = insert.exec();
    }
    // Work stops at the first failure, so only the statement that failed has error text and
    // joining the two gives that text alone.
    if (!done) {
        result.storeError = remove.lastError().text() + insert.lastError().text();
    } else if (!db.commit()) {
        result.storeError = db.lastError().text();
    }
    // The rollback takes back the lines already stored, and the counts return to 0 so that they
    // agree with the unchanged table.
    if (!result.storeError.isEmpty()) {
        db.rollback();
        result.added = 0;
        result.replaced = 0;
    }
    return result;
}

QString FrameGeometryImportSummary(const FrameGeometryImport& result) {
    if (const QString refusal = CsvImportRefusal(QStringLiteral("frame"), result.errors, result.storeError);
        !refusal.isEmpty()) {
        return refusal;
    }
    // With 1 added and 3 replaced the text reads "1 frame was added; 3 frames were replaced.";
    // zero takes the plural.
    const auto frames = [](int n) {
        return n == 1 ? QStringLiteral("1 frame was") : QStringLiteral("%1 frames were").arg(n);
    };
    return QStringLiteral("%1 added; %2 replaced.").arg(frames(result.added), frames(result.replaced));
}
