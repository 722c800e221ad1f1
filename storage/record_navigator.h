// A record navigator over one table: the rows in the table's own order, a current row, moves, new rows, and the
// store of the current row's changed fields whenever the current row changes or its window unloads. Only the rows'
// keys are kept; the current row is read when it becomes current.
#pragma once

#include "storage/kept_row_keys.h"
#include "storage/store.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class RecordNavigator : public QObject {
    Q_OBJECT

public:
    // Works on `table` of the store; call open() to read the rows.
    RecordNavigator(const Store& store, const QString& table, QObject* parent = nullptr);

    // Reads every row anew; the first row becomes current. False (with lastError()) when the table cannot be read.
    bool open();
    // Stores pending edits, then reads the rows anew and makes the first row current; nothing when the edits
    // cannot be stored.
    bool refresh();

    int count() const { return static_cast<int>(m_rowids.size()); }
    bool isEmpty() const { return m_rowids.empty(); }
    int position() const { return m_position; }  // 0-based; -1 when the table is empty

    // Moves never go before the first or past the last row; each move first stores the current row, and a row
    // whose edits cannot be stored is not left: the edits stay pending and the next move or store tries again.
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();
    void move(int rows);
    void setPosition(int position);

    QStringList fields() const { return m_fields; }
    bool hasField(const QString& field) const { return m_fields.contains(field); }
    bool isNumericField(const QString& field) const;

    // The current row's value of a field (its pending edit when there is one); invalid when there is no row.
    QVariant value(const QString& field) const;
    // The position of the first row whose field holds `value` (as the table compares it), or -1.
    int find(const QString& field, const QVariant& value) const;
    // Edits a field of the current row; the edit is stored with the row.
    void setValue(const QString& field, const QVariant& value);
    bool isDirty() const;
    // The current row's version as it was read (nothing in a table without versions, or without a row): what a
    // write or delete elsewhere can check that nobody has stored the row since.
    std::optional<qint64> currentVersion() const;

    // Inserts a new row (with these initial values) at the end and makes it current. False when it cannot, or when
    // the current row's edits cannot be stored first.
    bool addNew(const QVariantMap& initial = {});

    // Deletes the current row (its pending edits with it) and makes the previous row current, or the new first row
    // when the first was deleted; the table may be left empty. A row another copy of the program has stored since
    // it was read is not deleted: it is shown as stored now, and storeFailed says so. False (with storeFailed) when
    // nothing was deleted.
    bool deleteCurrent();
    // The current row was deleted through the store (with rows of other tables, in one transaction): it leaves
    // the navigator, its pending edits with it, as after deleteCurrent().
    void forgetCurrent();
    // Rows were deleted through the store, perhaps many and perhaps the current one: the rows are read anew. The
    // current row stays current (with its pending edits) when it is still there; otherwise its edits go and the
    // row before its place becomes current, or the new first row.
    void rowsDeleted();

    // Writes the current row's changed fields, provided nobody else has stored the row since it was read (every
    // row carries a version that each store checks and raises in the same statement). A failure is announced
    // through storeFailed() with the fields and values that were not saved (unless `announce` is false); they
    // stay pending, so the next store tries them again. A row changed elsewhere goes to the conflict resolver.
    bool store(bool announce = true);

    // What to do with edits to a row that another copy of the program has stored since it was read.
    enum class ConflictChoice {
        KeepEditing,  // leave the edits pending (the store fails)
        ShowTheirs,   // drop the edits and show the row as stored
        StoreMine,    // store the edits over the other copy's
    };
    using ConflictResolver = std::function<ConflictChoice(const QString& message)>;
    // Without a resolver a conflict is a failed store.
    void setConflictResolver(ConflictResolver resolver) { m_resolver = std::move(resolver); }

    // What to do with edits to a row that another copy of the program has deleted since it was read.
    enum class DeletedChoice {
        KeepEditing,  // leave the edits pending (the store fails)
        KeepAsNew,    // store the row's values, edits and all, as a new row, which becomes current
        Drop,         // drop the row and its edits; the row before it becomes current
    };
    using DeletedResolver = std::function<DeletedChoice(const QString& message)>;
    // Without a resolver a deleted row's edits stay pending and the store fails.
    void setDeletedResolver(DeletedResolver resolver) { m_deletedResolver = std::move(resolver); }
    // What a row is called in messages ("rider"); a row with first and last names is named by them too.
    void setRecordNoun(const QString& noun) { m_recordNoun = noun; }
    QString recordNoun() const { return m_recordNoun.isEmpty() ? QStringLiteral("record") : m_recordNoun; }

    // Reads the current row again when it has no pending edits (bound fields hand theirs in first), so another
    // copy's stores show; announces a change through currentChanged().
    void rereadCurrent();
    // Drops the current row's pending edits and shows the row as stored.
    void discardPending();
    // The text of the last failed store: what was not saved and why.
    QString pendingMessage() const { return m_pendingMessage; }

    QString table() const { return m_table; }
    QString lastError() const { return m_lastError; }

signals:
    // Sent before the current row is stored, left or read again: bound fields hand in their edits now.
    void aboutToLeaveRecord();
    // Sent after the current row has changed (also after open and refresh).
    void currentChanged(int position);
    void storeFailed(const QString& message);

private:
    struct Row {
        qint64 rowid = 0;
        std::vector<QVariant> values;
        std::vector<bool> dirty;
    };

    bool readRows();
    // Inserts a row with these values; its key, or -1 (m_lastError) when it cannot.
    qint64 insertRow(const QVariantMap& values);
    // After the current row's edits met a row deleted elsewhere: what the fitter chose, done. True when nothing
    // is pending any more.
    bool resolveDeleted(const QString& unsaved);
    // "the rider \"Ada Quillon\"", or "this record of the table \"Brakes\"", for messages.
    QString recordName() const;
    void loadCurrent();
    // False when the row is not there, or (with `unreadable` set) when the table could not be read.
    bool readRow(qint64 rowid, Row& row, bool* unreadable = nullptr);
    // Writes the changed fields when the stored version is `expected` (or whatever it is, when `expected` is
    // empty). 1 stored, 0 the version differed or the row is gone, -1 an error (m_lastError).
    int update(Row& row, const std::vector<int>& changed, const std::optional<qint64>& expected);
    qint64 version(const Row& row) const;
    // After a write of ours that began at `before` and ran `keyStatements` inserts or deletes: the keys (already
    // brought up to date) stay exact and are kept for the next navigator, unless something else changed the table
    // since they were read.
    void keysWrittenFrom(const KeysStamp& before, int keyStatements);
    void goTo(int position);
    // After the current row's key left m_rowids: the row before it (or the new first row) becomes current.
    void showRowBeforeDeleted();
    QSqlDatabase database() const;

    QString m_connectionName;
    QString m_table;
    QString m_rowKey;         // the quoted column that keys the rows in table order
    QString m_selectColumns;  // every field, quoted, in table order
    QStringList m_fields;
    QStringList m_types;
    RowKeys m_rowids;       // every row's key, in table order
    KeysStamp m_keysStamp;  // when m_rowids were exactly the table's keys (invalid: unknown)
    Row m_current;          // the current row as read when it became current, with its pending edits
    int m_position = -1;
    int m_versionIndex = -1;  // the RowVersion column, -1 in a table without one
    QString m_lastError;
    QString m_pendingMessage;
    ConflictResolver m_resolver;
    DeletedResolver m_deletedResolver;
    QString m_recordNoun;
};
