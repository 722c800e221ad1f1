// Record navigator: an open reads only the rows' keys (in table order); the current row is read by its key
// whenever it becomes current, so a table of any size opens at once and never shows a row older than the file.
#include "storage/record_navigator.h"

#include "storage/database.h"
#include "storage/schema.h"
#include "storage/sql_dialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

// Only the first character changes, so "the rider" becomes "The rider" and a name later in the
// text keeps its own letters. The empty check comes first because text[0] needs at least one
// character.
QString Capitalised(QString text) {
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    return text;
}

}  // namespace

// Only the connection's name and the table's name are kept; nothing is read here, so the position
// stays -1 until open() succeeds.
RecordNavigator::RecordNavigator(const Store& store, const QString& table, QObject* parent)
    : QObject(parent), m_connectionName(store.connectionName()), m_table(table) {}

// The connection is looked up by name on each call instead of being held as a member. The false
// argument stops Qt from opening a closed connection as a side effect of the lookup.
QSqlDatabase RecordNavigator::database() const {
    return QSqlDatabase::database(m_connectionName, false);
}

// Pending edits are not stored here: loadCurrent() overwrites them, so callers that must keep them
// go through refresh(). When readRows() fails, the position and the current row are untouched and
// no signal is sent.
bool RecordNavigator::open() {
    if (!readRows()) {
        return false;
    }
    // An empty table leaves the position at -1 while m_current may still hold an earlier row, so
    // other methods test m_position before they trust m_current.
    m_position = -1;
    if (!m_rowids.empty()) {
        m_position = 0;
        loadCurrent();
    }
    emit currentChanged(m_position);
    return true;
}

// Needs m_position to be a valid index into m_rowids. It sends no signal; each caller emits
// currentChanged() once position and row agree.
void RecordNavigator::loadCurrent() {
    const qint64 rowid = m_rowids.at(m_position);
    if (!readRow(rowid, m_current)) {
        // Deleted by another copy since the keys were read: an empty row, whose store says so.
        m_current.rowid = rowid;
        // value() and setValue() index these lists by field position without checking their
        // length, so even an empty row needs one entry per field. Its values are invalid variants
        // and nothing in it is dirty.
        m_current.values.assign(static_cast<std::size_t>(m_fields.size()), QVariant());
        m_current.dirty.assign(static_cast<std::size_t>(m_fields.size()), false);
    }
}

bool RecordNavigator::refresh() {
    if (!store()) {
        return false;  // the edits stay pending with their row; reading the table anew would drop them
    }
    return open();
}

bool RecordNavigator::readRows() {
    // Read into new lists first: a table that cannot be read (a server gone away) leaves the navigator as it was,
    // with the current row and its edits.
    QSqlDatabase db = database();
    QStringList fields;
    QStringList types;
    for (const TableColumn& column : TableColumns(db, m_table, &m_lastError)) {
        fields << column.name;
        types << column.type;
    }
    if (fields.isEmpty()) {
        return false;
    }
    const QString rowKey = RowKey(db, m_table);
    // The stamp is taken before the keys are read: a commit in between makes it stale, never the keys.
    const KeysStamp stamp = CurrentKeysStamp(db, m_table);
    RowKeys keys;
    // Keys kept for this connection and table are reused when KeptRowKeys() accepts them for the
    // stamp; otherwise they are read and kept under that same stamp. A failed read returns before
    // any of the lists is replaced.
    if (auto kept = KeptRowKeys(m_connectionName, m_table, stamp)) {
        keys = std::move(*kept);
    } else if (ReadRowKeys(db, m_table, keys, &m_lastError)) {
        KeepRowKeys(m_connectionName, m_table, keys, stamp);
    } else {
        return false;
    }
    // The quoted names follow the order of m_fields, which lets readRow() match the i-th selected
    // column to the i-th field.
    QStringList quoted;
    for (const QString& field : fields) {
        quoted << QuotedField(db, field);
    }
    // From here nothing can fail, so fields, types, keys and stamp are replaced together. The
    // position and m_current are left for the caller to bring into line with the new keys.
    m_fields = std::move(fields);
    m_types = std::move(types);
    m_rowKey = rowKey;
    m_selectColumns = quoted.join(QStringLiteral(", "));
    m_versionIndex = m_fields.indexOf(kRowVersionColumn);
    m_rowids = std::move(keys);
    m_keysStamp = stamp;
    return true;
}

// Equal stamps mean the table had not changed between the reading of our keys and the start of our
// write, so a stamp for the state after it can be worked out. Otherwise the stamp becomes the
// empty one, which stops later writes from treating the keys as exact. m_rowids must already
// include the effect of the write, because it is kept here as it stands.
void RecordNavigator::keysWrittenFrom(const KeysStamp& before, int keyStatements) {
    m_keysStamp = before == m_keysStamp ? StampAfterOwnWrite(database(), before, keyStatements) : KeysStamp{};
    KeepRowKeys(m_connectionName, m_table, m_rowids, m_keysStamp);
}

// On failure the row may already have lost its values while its rowid and dirty marks are
// unchanged. Callers that must not lose the current row therefore read into a separate Row and
// copy it over only on success.
bool RecordNavigator::readRow(qint64 rowid, Row& row, bool* unreadable) {
    QSqlDatabase db = database();
    bool found = false;
    const bool ran = RunStatement(
        db,
        [&](QSqlQuery& query) {
            // The several-argument form of arg() fills all places in one pass, so a percent sign
            // and digit inside a quoted name is not taken for another place.
            query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                              .arg(m_selectColumns, QuotedTable(db, m_table), m_rowKey));
            query.addBindValue(rowid);
            if (!query.exec()) {
                return false;
            }
            found = query.next();
            // Clearing first lets a Row be reused, as loadCurrent() does with m_current; otherwise
            // the new values would be appended behind the old ones.
            row.values.clear();
            for (int i = 0; found && i < m_fields.size(); ++i) {
                row.values.push_back(query.value(i));
            }
            return true;
        },
        &m_lastError);
    if (unreadable != nullptr) {
        *unreadable = !ran;
    }
    if (!ran || !found) {
        return false;
    }
    row.rowid = rowid;
    row.dirty.assign(m_fields.size(), false);
    return true;
}

// The type is matched by parts of its name, so BIGINT counts through INT and DOUBLE PRECISION
// through DOUB. The match is case sensitive, and an unknown field counts as not numeric.
bool RecordNavigator::isNumericField(const QString& field) const {
    const auto index = m_fields.indexOf(field);
    if (index < 0) {
        return false;
    }
    const QString& type = m_types[index];
    return type.contains(QStringLiteral("INT")) || type.contains(QStringLiteral("REAL")) ||
           type.contains(QStringLiteral("DOUB")) || type.contains(QStringLiteral("FLOA")) ||
           type.contains(QStringLiteral("NUM"));
}

QVariant RecordNavigator::value(const QString& field) const {
    const auto index = m_fields.indexOf(field);
    if (m_position < 0 || index < 0) {
        return {};
    }
    return m_current.values[static_cast<std::size_t>(index)];
}

void RecordNavigator::setValue(const QString& field, const QVariant& value) {
    const auto index = m_fields.indexOf(field);
    if (m_position < 0 || index < 0) {
        return;
    }
    Row& row = m_current;
    // Nullness is compared as well because Qt treats a null string and an empty string as equal.
    // Without it, changing a null field to empty text would be ignored. Setting the same value
    // again leaves the field clean, so it causes no write.
    if (row.values[index] == value && row.values[index].isNull() == value.isNull()) {
        return;
    }
    row.values[index] = value;
    row.dirty[index] = true;
}

bool RecordNavigator::isDirty() const {
    if (m_position < 0) {
        return false;
    }
    const auto& dirty = m_current.dirty;
    return std::find(dirty.begin(), dirty.end(), true) != dirty.end();
}

std::optional<qint64> RecordNavigator::currentVersion() const {
    if (m_position < 0 || m_versionIndex < 0) {
        return std::nullopt;
    }
    return version(m_current);
}

// A null version reads as 0, which matches the coalesce(..., 0) in the statements. A table without
// versions also gives 0, and there the callers leave the version out of their conditions.
qint64 RecordNavigator::version(const Row& row) const {
    return m_versionIndex < 0 ? 0 : row.values[static_cast<std::size_t>(m_versionIndex)].toLongLong();
}

// With `expected` set, the check and the raise happen in one statement, so two copies cannot both
// store over the same version. If both read version 4, the first write makes it 5 and the second
// finds no row with 4, giving 0. An empty `expected` matches on the key alone. The caller must
// pass at least one changed field and update the row's own version afterwards.
int RecordNavigator::update(Row& row, const std::vector<int>& changed, const std::optional<qint64>& expected) {
    QSqlDatabase db = database();
    QStringList assignments;
    for (int i : changed) {
        assignments << QuotedField(db, m_fields[i]) + QStringLiteral(" = ?");
    }
    const QString versionField = QuotedField(db, kRowVersionColumn);
    if (m_versionIndex >= 0) {
        assignments << QStringLiteral("%1 = coalesce(%1, 0) + 1").arg(versionField);
    }
    QString condition = m_rowKey + QStringLiteral(" = ?");
    if (m_versionIndex >= 0 && expected) {
        condition += QStringLiteral(" AND coalesce(%1, 0) = ?").arg(versionField);
    }
    // The stamp must be taken before the statement runs, since keysWrittenFrom() compares it with
    // the stamp of the keys held.
    const KeysStamp before = CurrentKeysStamp(db, m_table);
    int affected = 0;
    const bool ran = RunStatement(
        db,
        [&](QSqlQuery& query) {
            query.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                              .arg(QuotedTable(db, m_table), assignments.join(QStringLiteral(", ")), condition));
            // Values are bound by position, so the order has to follow the statement: the changed
            // fields, then the key, then the expected version.
            for (int i : changed) {
                query.addBindValue(row.values[i]);
            }
            query.addBindValue(row.rowid);
            if (m_versionIndex >= 0 && expected) {
                query.addBindValue(*expected);
            }
            if (!query.exec()) {
                return false;
            }
            affected = query.numRowsAffected();
            return true;
        },
        &m_lastError);
    if (!ran) {
        return -1;
    }
    // An update neither adds nor removes a key, hence the count of 0.
    keysWrittenFrom(before, 0);
    return affected > 0 ? 1 : 0;
}

// True means that nothing is pending any more, including when there was nothing to store; false
// tells goTo(), refresh() and addNew() to stay where they are. The current row may be a different
// one after a true result, because resolveDeleted() can replace or drop it.
bool RecordNavigator::store(bool announce) {
    if (m_position < 0) {
        return true;
    }
    // Bound fields hand in their text through this signal, so the dirty marks are collected only
    // after it. Looking at them earlier would miss an edit still being typed.
    emit aboutToLeaveRecord();
    Row& row = m_current;
    QStringList unsaved;
    std::vector<int> changed;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (row.dirty[i]) {
            changed.push_back(i);
            unsaved << QStringLiteral("%1: %2").arg(m_fields[i], row.values[i].toString());
        }
    }
    if (changed.empty()) {
        return true;
    }
    // The dirty marks are not touched, which is what keeps the edits pending for the next attempt.
    // Without `announce` the signal is left out, but pendingMessage() still returns the text.
    const auto fail = [&](const QString& reason, bool canSucceedLater = true) {
        m_lastError = reason;
        m_pendingMessage = QStringLiteral(
                               "These changes to the table \"%1\" could not be saved:\n%2\n\nReason: %3\n\n"
                               "They are kept in the window.%4")
                               .arg(m_table, unsaved.join(QLatin1Char('\n')), reason,
                                    canSucceedLater ? QStringLiteral(" To try again, move to another record or "
                                                                     "close the window.")
                                                    : QString());
        if (announce) {
            emit storeFailed(m_pendingMessage);
        }
        return false;
    };
    const qint64 expected = version(row);
    int stored = update(row, changed, expected);
    if (stored < 0) {
        return fail(m_lastError);
    }
    // No row matched the key and version: it was either deleted or stored elsewhere. Reading it
    // into a separate Row tells these apart without disturbing the edits in m_current.
    if (stored == 0) {
        Row current;
        bool unreadable = false;
        if (!readRow(row.rowid, current, &unreadable)) {
            if (unreadable) {
                return fail(m_lastError);  // whether the row is still there is not known
            }
            // After a true result `row` refers to whatever resolveDeleted() made current, so the
            // function returns at once instead of going on to mark fields and raise the version.
            if (resolveDeleted(unsaved.join(QLatin1Char('\n')))) {
                m_pendingMessage.clear();
                return true;
            }
            return fail(QStringLiteral("%1 was deleted by another copy of Personal Velmora").arg(recordName()), false);
        }
        // Another copy of the program stored this row after it was read here.
        const QString message =
            QStringLiteral(
                "This record of the table \"%1\" was changed and stored by another copy of Personal Velmora "
                "since you opened it. Your changes:\n%2\n\nShow the other values (your changes are "
                "dropped), or store your changes over them?")
                .arg(m_table, unsaved.join(QLatin1Char('\n')));
        const ConflictChoice choice = m_resolver ? m_resolver(message) : ConflictChoice::KeepEditing;
        if (choice == ConflictChoice::ShowTheirs) {
            // The other copy's row comes with clean dirty marks, so the edits are gone. The result
            // is still false, which keeps a caller that was about to move on this row, where the
            // other values can be seen.
            row = current;
            emit currentChanged(m_position);
            return false;
        }
        if (choice != ConflictChoice::StoreMine) {
            return fail(QStringLiteral("another copy of the program has changed the row since it was read"));
        }
        // The empty expected version lets the write through whatever the stored version is. Only
        // the changed fields are written, so the other copy's values in the remaining columns stay
        // in the table.
        stored = update(row, changed, std::nullopt);
        if (stored <= 0) {
            return fail(stored < 0 ? m_lastError : QStringLiteral("the row no longer exists"));
        }
        if (m_versionIndex >= 0) {
            // The version just read from the table becomes the base for the raise below. If this
            // row was read at 4 and the other copy stored 5, it is set to 5 here and then to 6;
            // counting from 4 would make the next store look like a conflict.
            row.values[static_cast<std::size_t>(m_versionIndex)] = version(current);
        }
    }
    if (m_versionIndex >= 0) {
        // Follows the raise made by the UPDATE without reading the row again, so that the next
        // store expects the right version.
        row.values[static_cast<std::size_t>(m_versionIndex)] = version(row) + 1;
    }
    std::fill(row.dirty.begin(), row.dirty.end(), false);
    m_pendingMessage.clear();
    return true;
}

void RecordNavigator::rereadCurrent() {
    if (m_position < 0) {
        return;
    }
    // Text still in a bound field is an edit from its first keystroke: it is handed in first, and keeps the row.
    emit aboutToLeaveRecord();
    if (isDirty()) {
        return;
    }
    Row& row = m_current;
    Row current;
    // The signal is sent only when a value differs, so an unchanged row does not make its
    // listeners reload. If the row cannot be read or is gone, the window keeps what it shows.
    if (readRow(row.rowid, current) && current.values != row.values) {
        row = current;
        emit currentChanged(m_position);
    }
}

// Unlike store() and rereadCurrent(), this does not send aboutToLeaveRecord(): bound fields would
// hand in the very edits that are being dropped.
void RecordNavigator::discardPending() {
    if (m_position < 0) {
        return;
    }
    Row& row = m_current;
    Row current;
    if (readRow(row.rowid, current)) {
        row = current;
    } else {
        std::fill(row.dirty.begin(), row.dirty.end(), false);
    }
    m_pendingMessage.clear();
    emit currentChanged(m_position);
}

// The position is clamped, so a move of 10 from position 2 among 5 rows goes to 4. The current row
// is stored even when the target is that same row, so moving next on the last row still saves its
// edits.
void RecordNavigator::goTo(int position) {
    if (m_rowids.empty()) {
        return;
    }
    position = std::clamp(position, 0, count() - 1);
    // The key is noted before store(), which can shift positions. With keys 3, 5, 8 and a move
    // from 5 to 8, dropping the deleted 5 leaves 3, 8, and the search finds 8 at position 1
    // instead of the old 2.
    const qint64 target = m_rowids.at(position);
    const qint64 leaving = m_current.rowid;
    if (!store()) {
        return;  // the edits stay in the window with the record they belong to
    }
    // The store may have kept a row deleted elsewhere as a new one, or dropped it: the target is found by its key.
    if (m_rowids.empty() || target == leaving) {
        return;
    }
    const auto found = std::lower_bound(m_rowids.cbegin(), m_rowids.cend(), target);
    if (found == m_rowids.cend() || *found != target) {
        return;
    }
    position = static_cast<int>(found - m_rowids.cbegin());
    // Dropping the deleted row may already have made the target current; loading and announcing it
    // again would be needless.
    if (position == m_position) {
        return;
    }
    m_position = position;
    loadCurrent();  // the row as stored now, which another copy of the program may have changed
    emit currentChanged(m_position);
}

void RecordNavigator::moveFirst() {
    goTo(0);
}
void RecordNavigator::movePrevious() {
    goTo(m_position - 1);
}
void RecordNavigator::moveNext() {
    goTo(m_position + 1);
}
void RecordNavigator::moveLast() {
    goTo(count() - 1);
}
void RecordNavigator::move(int rows) {
    goTo(m_position + rows);
}
void RecordNavigator::setPosition(int position) {
    goTo(position);
}

// The row is read back after the insert so that values filled in by the table, not just the
// initial ones, are shown.
bool RecordNavigator::addNew(const QVariantMap& initial) {
    if (!store()) {
        return false;  // the current row keeps its edits: it is not left while they cannot be stored
    }
    const qint64 rowid = insertRow(initial);
    if (rowid < 0) {
        emit storeFailed(
            QStringLiteral("A new row could not be added to the table \"%1\": %2").arg(m_table, m_lastError));
        return false;
    }
    Row row;
    if (!readRow(rowid, row)) {
        return false;
    }
    m_current = std::move(row);
    m_position = count() - 1;
    emit currentChanged(m_position);
    return true;
}

// Adds the row's key to the list but leaves m_position and m_current alone; addNew() and
// resolveDeleted() make the row current. Initial values for fields the table does not have are
// skipped.
qint64 RecordNavigator::insertRow(const QVariantMap& initial) {
    QSqlDatabase db = database();
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (auto it = initial.begin(); it != initial.end(); ++it) {
        if (m_fields.contains(it.key())) {
            names << QuotedField(db, it.key());
            marks << QStringLiteral("?");
            values << it.value();
        }
    }
    // With no usable values a column list would be empty, which is not valid SQL, so DEFAULT
    // VALUES is used. The ending from ReturningRowKey() goes with InsertedRowKey(), which takes
    // the new key from the same executed query.
    const QString statement =
        (names.isEmpty()
             ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuotedTable(db, m_table))
             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(QuotedTable(db, m_table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))) +
        ReturningRowKey(db, m_table);
    const KeysStamp before = CurrentKeysStamp(db, m_table);
    qint64 rowid = 0;
    const bool ran = RunStatement(
        db,
        [&](QSqlQuery& insert) {
            insert.prepare(statement);
            for (const QVariant& value : values) {
                insert.addBindValue(value);
            }
            if (!insert.exec()) {
                return false;
            }
            rowid = InsertedRowKey(insert);
            return true;
        },
        &m_lastError);
    if (!ran) {
        return -1;
    }
    m_rowids.push_back(rowid);  // new rows take the largest key, so the keys stay in table order
    keysWrittenFrom(before, 1);
    return rowid;
}

QString RecordNavigator::recordName() const {
    const QString first = value(QStringLiteral("FirstName")).toString();
    const QString last = value(QStringLiteral("LastName")).toString();
    // Trimming removes the separating space when one name is missing: an empty first name and
    // "Quillon" join to " Quillon" and end as "Quillon". A table without these fields gives an
    // empty text and so the unnamed wording.
    const QString names = QStringList{first, last}.join(QLatin1Char(' ')).trimmed();
    if (m_recordNoun.isEmpty()) {
        return names.isEmpty() ? QStringLiteral("this record of the table \"%1\"").arg(m_table)
                               : QStringLiteral("the record \"%1\" of the table \"%2\"").arg(names, m_table);
    }
    return names.isEmpty() ? QStringLiteral("this %1").arg(m_recordNoun)
                           : QStringLiteral("the %1 \"%2\"").arg(m_recordNoun, names);
}

bool RecordNavigator::resolveDeleted(const QString& unsaved) {
    if (!m_deletedResolver) {
        return false;
    }
    const QString name = Capitalised(recordName());
    const QString message = QStringLiteral(
                                "%1 was deleted by another copy of Personal Velmora since you opened it. Your "
                                "changes:\n%2\n\nKeep the values in the window as a new %3, or drop them?")
                                .arg(name, unsaved, recordNoun());
    const DeletedChoice choice = m_deletedResolver(message);
    if (choice == DeletedChoice::Drop) {
        forgetCurrent();
        return true;
    }
    if (choice != DeletedChoice::KeepAsNew) {
        return false;
    }
    // Every value the window holds goes into the new row, not only the edited ones: the rest of the deleted row
    // is what the fitter saw beside them.
    QSqlDatabase db = database();
    const TableDef* layout = FindTableDef(m_table);
    const QString key = layout == nullptr ? QString() : layout->keyColumn;
    QVariantMap values;
    for (int i = 0; i < m_fields.size(); ++i) {
        // The key is left out so that the new row gets its own instead of the deleted row's. The
        // version column is skipped too, and null fields are omitted, which leaves them to the
        // table's defaults.
        const bool isKey = m_fields[i] == key || QuotedField(db, m_fields[i]) == m_rowKey;
        if (!isKey && i != m_versionIndex && !m_current.values[i].isNull()) {
            values.insert(m_fields[i], m_current.values[i]);
        }
    }
    const qint64 rowid = insertRow(values);
    if (rowid < 0) {
        return false;
    }
    // insertRow() appended the new key at the end, so m_position still points at the deleted row's
    // key here. After the removal the new row is the last one.
    m_rowids.removeAt(m_position);
    m_position = count() - 1;
    Row row;
    if (readRow(rowid, row)) {
        m_current = std::move(row);
    } else {
        // Stored, but not read back: the window keeps its values, now those of the new row, with nothing pending.
        m_current.rowid = rowid;
        std::fill(m_current.dirty.begin(), m_current.dirty.end(), false);
    }
    emit currentChanged(m_position);
    return true;
}

// Pending edits go with the row and are not stored first. The version condition protects a row
// that was stored elsewhere since it was read, as in update().
bool RecordNavigator::deleteCurrent() {
    if (m_position < 0) {
        return false;
    }
    QSqlDatabase db = database();
    const KeysStamp before = CurrentKeysStamp(db, m_table);
    QString condition = m_rowKey + QStringLiteral(" = ?");
    if (m_versionIndex >= 0) {
        condition += QStringLiteral(" AND coalesce(%1, 0) = ?").arg(QuotedField(db, kRowVersionColumn));
    }
    int affected = 0;
    const bool ran = RunStatement(
        db,
        [&](QSqlQuery& remove) {
            remove.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QuotedTable(db, m_table), condition));
            remove.addBindValue(m_current.rowid);
            if (m_versionIndex >= 0) {
                remove.addBindValue(version(m_current));
            }
            if (!remove.exec()) {
                return false;
            }
            affected = remove.numRowsAffected();
            return true;
        },
        &m_lastError);
    if (!ran) {
        emit storeFailed(
            QStringLiteral("The row could not be deleted from the table \"%1\": %2").arg(m_table, m_lastError));
        return false;
    }
    if (affected == 0) {
        Row current;
        if (readRow(m_current.rowid, current)) {
            // The name is built before m_current is replaced, so the message names the record as
            // the window showed it when the deletion was asked for.
            const QString name = Capitalised(recordName());
            m_current = std::move(current);
            emit currentChanged(m_position);
            emit storeFailed(QStringLiteral("%1 was not deleted: another copy of Personal Velmora has stored it since "
                                            "you opened it. The window now shows it as stored; delete it again if "
                                            "it should still go.")
                                 .arg(name));
            return false;
        }
        forgetCurrent();  // deleted elsewhere already
        return true;
    }
    // The key leaves the list before keysWrittenFrom() keeps that list; the count of 1 stands for
    // the one delete just run.
    m_rowids.removeAt(m_position);
    keysWrittenFrom(before, 1);
    showRowBeforeDeleted();
    return true;
}

void RecordNavigator::forgetCurrent() {
    if (m_position < 0) {
        return;
    }
    m_rowids.removeAt(m_position);
    m_keysStamp = KeysStamp{};  // another writer changed the table: the keys are not known to be exact now
    showRowBeforeDeleted();
}

// With no current row there is nothing to preserve, so a plain open() is enough. Otherwise
// readRows() leaves m_current alone, and that is how pending edits survive when the row is still
// there.
void RecordNavigator::rowsDeleted() {
    if (m_position < 0) {
        open();
        return;
    }
    const qint64 current = m_current.rowid;
    if (!readRows()) {
        // The keys cannot be read now: the current row at least leaves when it is gone, the others show empty
        // until the next refresh (as rows deleted elsewhere do).
        m_keysStamp = KeysStamp{};
        Row row;
        bool unreadable = false;
        // Only a read that ran and found nothing proves the row gone. When the table could not be
        // read, the row and its edits stay.
        if (!readRow(current, row, &unreadable) && !unreadable) {
            forgetCurrent();
        }
        return;
    }
    const auto found = std::lower_bound(m_rowids.cbegin(), m_rowids.cend(), current);
    const int place = static_cast<int>(found - m_rowids.cbegin());
    if (found != m_rowids.cend() && *found == current) {
        if (place != m_position) {
            m_position = place;
            emit currentChanged(m_position);
        }
        return;
    }
    // `place` is where the current row stood among the rows left: the row before it is place - 1.
    m_position = place;
    showRowBeforeDeleted();
}

void RecordNavigator::showRowBeforeDeleted() {
    // m_position still holds the place of the removed row: 2 becomes 1, while 0 stays 0 and now
    // means the new first row. An empty list gives -1, and then only the signal is sent.
    m_position = m_rowids.empty() ? -1 : std::max(0, m_position - 1);
    if (m_position >= 0) {
        loadCurrent();
    }
    emit currentChanged(m_position);
}

// The table does the comparison and the key is then looked up among those held, without moving or
// storing anything. A null value returns -1 at once, because "= NULL" matches no row in SQL.
int RecordNavigator::find(const QString& field, const QVariant& value) const {
    if (!m_fields.contains(field) || value.isNull()) {
        return -1;
    }
    QSqlDatabase db = database();
    QString unreachable;
    if (!EnsureConnected(db, &unreachable)) {
        return -1;
    }
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1 LIMIT 1")
                      .arg(m_rowKey, QuotedTable(db, m_table), QuotedField(db, field)));
    query.addBindValue(value);
    if (!query.exec() || !query.next()) {
        return -1;
    }
    // The binary search relies on ascending keys. With 3, 5, 8 held, a result of 5 gives position
    // 1; a result of 6, from a row added since the keys were read, stops at 8, differs and gives
    // -1.
    const auto it = std::lower_bound(m_rowids.cbegin(), m_rowids.cend(), query.value(0).toLongLong());
    return it != m_rowids.cend() && *it == query.value(0).toLongLong() ? static_cast<int>(it - m_rowids.cbegin()) : -1;
}
