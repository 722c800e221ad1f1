// Database files: creation with schema and seed rows, and refusal to touch files that are not ours.
#include "storage/database.h"
#include "storage/record_navigator.h"
#include "tests/test_stores.h"
#include "tests/test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Creates database files, then damages, ages, locks or reopens them through OpenDatabase and
// CloseDatabase, and checks the error returned, the rows seen through RecordNavigator or the raw
// bytes on disk. The link between the steps is a connection name, mostly "test": OpenDatabase
// registers it, and Store and QSqlDatabase::database reach the same database by it. Reopening
// under a name comes after a CloseDatabase of that name, and the fixtures close their names again
// in TearDown. Older files are made with plain Qt SQL calls, so that OpenDatabase has something to
// upgrade. The NewStore tests at the end run the same steps over each store that BothStores gives.
class DatabaseFile : public ::testing::Test {
protected:
    // Runs even when a failed ASSERT has left the test body early, so the connection name does not
    // leak into the next test. It also runs before m_dir is destroyed, so the file is closed by
    // the time its directory goes. Some tests have closed "test" already, so CloseDatabase has to
    // accept a name that is no longer open.
    void TearDown() override { CloseDatabase(QStringLiteral("test")); }
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // GoogleTest builds a new fixture for each test, so each starts in an empty directory, which
    // is deleted with its contents afterwards.
    QTemporaryDir m_dir;
};

TEST_F(DatabaseFile, MissingVelmoraFileStartsWithTheLockedDemoRider) {
    const OpenedDatabase db = OpenDatabase(DatabaseKind::Velmora, path("Velmora.mdb"), QStringLiteral("test"));
    ASSERT_TRUE(db.ok()) << db.error.toStdString();
    RecordNavigator riders(Store(QStringLiteral("test")), QStringLiteral("anatomicaldata"));
    ASSERT_TRUE(riders.open());
    // An ASSERT, because the values below are read from the current record, which open() has to
    // have placed on the one seeded row.
    ASSERT_EQ(riders.count(), 1);
    EXPECT_EQ(riders.value(QStringLiteral("ID")).toString(), QStringLiteral("1"));
    EXPECT_EQ(riders.value(QStringLiteral("DataSource")).toString(), QStringLiteral("1"));
    // Compared exactly: the store has to give back the very double that the literal 862.7 makes. A
    // column of single precision would return about 862.70001 and fail.
    EXPECT_EQ(riders.value(QStringLiteral("CrotchHt")).toDouble(), 862.7);
    EXPECT_EQ(riders.value(QStringLiteral("Thigh")).toDouble(), 477.754);
    EXPECT_EQ(riders.value(QStringLiteral("CustomerID")).toInt(), 1);
    for (const char* table : {"Customers", "FrameData"}) {
        RecordNavigator other(Store(QStringLiteral("test")), QString::fromLatin1(table));
        // Opening is enough here; the row count is not checked, so an empty table passes.
        EXPECT_TRUE(other.open()) << table;
    }
    RecordNavigator contacts(Store(QStringLiteral("test")), QStringLiteral("Customers"));
    ASSERT_TRUE(contacts.open());
    // Pins the column name exactly as spelled here; renaming it in the schema breaks this test.
    EXPECT_TRUE(contacts.hasField(QStringLiteral("CustomeID")));
}

TEST_F(DatabaseFile, MissingHardwareFileStartsWithCatalogueRowsInEveryTable) {
    const OpenedDatabase db = OpenDatabase(DatabaseKind::Hardware, path("HardwareData.mdb"), QStringLiteral("test"));
    ASSERT_TRUE(db.ok()) << db.error.toStdString();
    // Several of these names contain spaces, so opening them works only if the table name is
    // quoted in the SQL.
    for (const char* table : {"Head Lugs", "Fork Crown", "Head Set", "Brakes", "wheel data", "Front Hub Width",
                              "Rear Hub Width", "BottomBracket", "Tubing"}) {
        RecordNavigator rows(Store(QStringLiteral("test")), QString::fromLatin1(table));
        ASSERT_TRUE(rows.open()) << table;
        // A lower bound, so the catalogue can grow without a change here, while a table with no
        // row or a single one fails.
        EXPECT_GE(rows.count(), 2) << table;
    }
    RecordNavigator lugs(Store(QStringLiteral("test")), QStringLiteral("Head Lugs"));
    lugs.open();
    EXPECT_GT(lugs.value(QStringLiteral("Top Head Lug")).toDouble(), 0);
}

TEST_F(DatabaseFile, FileThatIsNotADatabaseIsNamedAndLeftUnchanged) {
    // Does not begin with the "SQLite format 3" text that opens an SQLite file, unlike the cut
    // files further down, which keep it.
    const QByteArray content("these are not the rows you are looking for\n");
    QFile file(path("Velmora.mdb"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Flushes the buffered text to disk before OpenDatabase looks at the path, and frees this
    // QFile to be opened again for reading below.
    file.close();
    const OpenedDatabase db = OpenDatabase(DatabaseKind::Velmora, path("Velmora.mdb"), QStringLiteral("test"));
    EXPECT_FALSE(db.ok());
    EXPECT_TRUE(db.error.contains(QStringLiteral("Velmora.mdb"))) << db.error.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
}

// The whole permission set is compared for equality, so a single group or other bit left on fails,
// and so does a missing owner write bit. The close before the check also frees the name "test" for
// the second kind.
TEST_F(DatabaseFile, NewFilesAreReadableByTheirOwnerAlone) {
    for (const DatabaseKind kind : {DatabaseKind::Velmora, DatabaseKind::Hardware}) {
        const QString file = m_dir.filePath(DatabaseFileName(kind));
        ASSERT_TRUE(OpenDatabase(kind, file, QStringLiteral("test")).ok());
        CloseDatabase(QStringLiteral("test"));
        // The test runs as the file's owner, so Qt's bits for the current user are the owner's.
        EXPECT_EQ(QFile::permissions(file), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)
            << DatabaseFileName(kind).toStdString();
    }
}

// A file cut short (a full disk, a copy broken off) still starts as SQLite's: it is called damaged, with a backup to
// restore, and never written to.
struct CutShortCase {
    const char* what;
    qint64 keptBytes;  // of a file of at least twenty 4096-byte pages
};

class CutShortFile : public ::testing::TestWithParam<CutShortCase> {
protected:
    void TearDown() override { CloseDatabase(QStringLiteral("test")); }
    QTemporaryDir m_dir;
};

// SQLite's header is 100 bytes long, so 60 bytes end inside it. 2000 bytes hold the full header
// but not the first 4096-byte page. 3 * 4096 = 12288 bytes hold three whole pages, so no page is
// torn and the loss shows in the pages that are gone. GoogleTest allows no spaces in the names of
// cases, so NameFromWhat has to turn these texts into valid ones.
INSTANTIATE_TEST_SUITE_P(Cuts, CutShortFile,
                         ::testing::Values(CutShortCase{"inside the header", 60},
                                           CutShortCase{"inside the first page", 2000},
                                           CutShortCase{"after the first pages", 3 * 4096}),
                         NameFromWhat());

// Builds a real database, grows it, cuts it to the length of the case, then compares the bytes
// before and after an attempted open.
TEST_P(CutShortFile, IsCalledDamagedAndStaysByteForByteAsItWas) {
    const QString path = m_dir.filePath(QStringLiteral("Velmora.mdb"));
    ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, path, QStringLiteral("test")).ok());
    {
        // The block ends the navigator's life before its connection is closed below.
        RecordNavigator riders(Store(QStringLiteral("test")), QStringLiteral("anatomicaldata"));
        ASSERT_TRUE(riders.open());
        // Each row takes more than 1000 bytes, so at most four fit on a 4096-byte page and sixty
        // rows add at least fifteen pages to those of the schema. The size check below confirms
        // that the total passes 20 * 4096 = 81920 bytes, so even the longest cut removes most of
        // the file.
        for (int i = 0; i < 60; ++i) {
            ASSERT_TRUE(riders.addNew({{QStringLiteral("FirstName"), QString(1000, QLatin1Char('r'))}}));
        }
    }
    // SQLite has to have let go of the file before its size is taken and its end cut off.
    CloseDatabase(QStringLiteral("test"));
    ASSERT_GT(QFileInfo(path).size(), 20 * 4096);
    ASSERT_TRUE(QFile::resize(path, GetParam().keptBytes));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read after the cut: the comparison at the end is with the shortened file, not the sound one.
    const QByteArray before = file.readAll();
    file.close();

    const OpenedDatabase db = OpenDatabase(DatabaseKind::Velmora, path, QStringLiteral("test"));
    EXPECT_FALSE(db.ok());
    EXPECT_TRUE(db.error.contains(QStringLiteral("is damaged"))) << db.error.toStdString();
    EXPECT_TRUE(db.error.contains(QStringLiteral("backup"))) << db.error.toStdString();
    EXPECT_FALSE(db.error.contains(QStringLiteral("move it aside"))) << db.error.toStdString();
    // Closed before the bytes are compared, so a write made on closing would be caught as well.
    CloseDatabase(QStringLiteral("test"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// A file whose stored fits (outside the riders, which every open reads) are damaged after it was closed.
class DamagedFits : public ::testing::Test {
protected:
    // "other copy" is opened in some cases only; closing a name that was never opened is normal
    // here.
    void TearDown() override {
        CloseDatabase(QStringLiteral("test"));
        CloseDatabase(QStringLiteral("other copy"));
    }
    QString path() const { return m_dir.filePath(QStringLiteral("Velmora.mdb")); }
    // Leaves a closed file with 400 fits of rider 1, the seeded rider. An ASSERT that fails in
    // here returns from this function alone; the calling test is marked as failed but goes on.
    void storeFits() {
        ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, path(), QStringLiteral("test")).ok());
        QSqlQuery fit(QSqlDatabase::database(QStringLiteral("test")));
        fit.prepare(QStringLiteral("INSERT INTO FitHistory (RiderID, FittedAt) VALUES (1, ?)"));
        // Each text is 20 + 300 = 320 characters, so the fits take at least 128000 bytes, over 31
        // pages. That pushes them and their index to the end of the file, where damageFits writes.
        // Positional binding starts afresh after each exec, so one prepared statement serves all
        // the rows.
        for (int i = 0; i < 400; ++i) {
            fit.addBindValue(QStringLiteral("2026-03-01T10:00:00 %1").arg(QString(300, QLatin1Char('f'))));
            ASSERT_TRUE(fit.exec());
        }
        // The query object lives until the function returns, so its statement is released by hand
        // before the connection closes.
        fit.finish();
        CloseDatabase(QStringLiteral("test"));
    }
    // Overwrites the last pages (fits, or their index); the file as it is then. A disk's own damage leaves the time
    // of the file's last write as it was.
    QByteArray damageFits(bool writeTimeKept) {
        const std::filesystem::path file(path().toStdString());
        // Taken before the overwrite below, which moves the write time.
        const auto written = std::filesystem::last_write_time(file);
        QByteArray bytes;
        {
            QFile damaged(path());
            EXPECT_TRUE(damaged.open(QIODevice::ReadWrite));
            // Two pages, 8192 bytes, at the very end. The header and the riders lie further
            // forward and stay intact, so an open that does not read the whole file still
            // succeeds.
            damaged.seek(damaged.size() - 2 * 4096);
            // SQLite's table and index pages start with a type byte of 2, 5, 10 or 13. 0xA5 is
            // none of these, so SQLite reports such a page as soon as it reads it.
            damaged.write(QByteArray(2 * 4096, '\xA5'));
            damaged.seek(0);
            bytes = damaged.readAll();
        }
        // Done after the block has closed the QFile; a flush on closing would otherwise move the
        // time once more.
        if (writeTimeKept) {
            std::filesystem::last_write_time(file, written);
        }
        return bytes;
    }
    // Gives an empty array when the file cannot be opened, which then differs from the saved bytes
    // and fails the comparison.
    QByteArray fileNow() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir m_dir;
};

// The whole file is read at open only when a copy of the program ended without closing it, or something else wrote it
// since the last copy closed it; otherwise SQLite reports a damaged page when it reads it. The copies before the open
// leave the file as each case says.
struct EarlierCopiesCase {
    const char* what;
    bool crashed;            // a copy opened the file and ended without closing it
    bool stillOpen;          // another copy has the file open meanwhile
    bool writeTimeKept;      // the damage left no trace of a write (the disk's own)
    bool readWhole;          // so the damage is reported at open
    bool broughtIn = false;  // the file comes from elsewhere: no copy here has closed it
};

// DamagedFits already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class EarlierCopies : public DamagedFits, public ::testing::WithParamInterface<EarlierCopiesCase> {};

// The rows show how the signs combine. A changed write time alone leads to a full read (second
// row), but not while another copy has the file open (fourth row). A crash leads to one with or
// without a running copy beside it (third and fifth rows).
INSTANTIATE_TEST_SUITE_P(
    Ends, EarlierCopies,
    ::testing::Values(EarlierCopiesCase{"after a copy closed it", false, false, true, false},
                      EarlierCopiesCase{"after another program wrote it", false, false, false, true},
                      EarlierCopiesCase{"after a crash", true, false, true, true},
                      EarlierCopiesCase{"while another copy has it open", false, true, false, false},
                      EarlierCopiesCase{"after a crash beside a running copy", true, true, false, true},
                      EarlierCopiesCase{"brought from elsewhere", false, false, true, true, true}),
    NameFromWhat());

TEST_P(EarlierCopies, ReadTheFileWholeOnlyWhenItMayBeHalfWritten) {
    storeFits();
    // A second connection name in this process plays the running copy. It stays open through the
    // damage and both opens below, until TearDown.
    if (GetParam().stillOpen) {
        ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, path(), QStringLiteral("other copy")).ok());
    }
    if (GetParam().crashed) {
        const pid_t copy = fork();
        // The child leaves by _exit, which skips destructors and exit handlers, so its database is
        // never closed in an orderly way. Its exit code tells the parent whether the open worked.
        if (copy == 0) {
            _exit(OpenDatabase(DatabaseKind::Velmora, path(), QStringLiteral("crashing copy")).ok() ? 0 : 1);
        }
        // A raw status of 0 means a normal exit with code 0; an end by a signal gives another
        // value. Waiting also makes sure that the child is gone before the file is damaged.
        int status = -1;
        ASSERT_EQ(waitpid(copy, &status, 0), copy);
        ASSERT_EQ(status, 0);
    }
    // Comes after the opens above, which therefore met a sound file.
    const QByteArray before = damageFits(GetParam().writeTimeKept);
    if (GetParam().broughtIn) {
        // The companion file has to exist once storeFits has closed the database, so the ASSERT
        // checks that too. Without it the file counts as one that no copy here has closed.
        ASSERT_TRUE(QFile::remove(path() + QStringLiteral("-closed")));
    }

    // The second round shows that the close in between does not change the outcome of the first.
    for (int open = 0; open < 2; ++open) {
        const OpenedDatabase db = OpenDatabase(DatabaseKind::Velmora, path(), QStringLiteral("test"));
        if (GetParam().readWhole) {
            // Reported at this open and, the damage not mended, at the next one too.
            EXPECT_FALSE(db.ok()) << open;
            EXPECT_TRUE(db.error.contains(QStringLiteral("is damaged"))) << db.error.toStdString();
        } else {
            ASSERT_TRUE(db.ok()) << db.error.toStdString();
            // All 400 fits belong to rider 1, so listing them runs into the damaged pages. That
            // error does not make the second open read the whole file: it has to succeed again.
            EXPECT_FALSE(Store(QStringLiteral("test")).fitsOfRider(1).error.isEmpty());
        }
        CloseDatabase(QStringLiteral("test"));
    }
    // Compared after both rounds, so neither the opens nor the closes may have repaired or
    // rewritten anything.
    EXPECT_EQ(fileNow(), before);
}

// Asked for, the whole file is read whatever the copies before did; damage it finds is reported again at the next
// open, until the file is restored.
TEST_F(DamagedFits, ACheckAskedForReadsTheWholeFileAndOwesTheNextOpenOne) {
    storeFits();
    ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, path(), QStringLiteral("test")).ok());
    EXPECT_TRUE(Store(QStringLiteral("test")).checkDatabase().contains(QStringLiteral("no damage was found")));
    CloseDatabase(QStringLiteral("test"));

    // Kept for the restore at the end; read while the file is closed, so it is complete.
    const QByteArray sound = fileNow();
    // With the write time kept and the last copy closed, nothing prompts a full read, as in the
    // first row of EarlierCopiesCase. The next open therefore succeeds, and it is the check that
    // finds the damage.
    const QByteArray before = damageFits(true);
    ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, path(), QStringLiteral("test")).ok());
    const QString found = Store(QStringLiteral("test")).checkDatabase();
    EXPECT_TRUE(found.contains(QStringLiteral("is damaged"))) << found.toStdString();
    EXPECT_TRUE(found.contains(QStringLiteral("backup"))) << found.toStdString();
    CloseDatabase(QStringLiteral("test"));
    // The bytes are the same as at the open above, which succeeded; what differs is that a check
    // has found damage in between.
    EXPECT_FALSE(OpenDatabase(DatabaseKind::Velmora, path(), QStringLiteral("test")).ok());
    CloseDatabase(QStringLiteral("test"));
    EXPECT_EQ(fileNow(), before);

    QFile restored(path());
    // WriteOnly truncates the file first, so it ends up with exactly the sound bytes. Putting them
    // back is enough for the next open to succeed, with no other step to clear the earlier
    // finding.
    ASSERT_TRUE(restored.open(QIODevice::WriteOnly));
    restored.write(sound);
    restored.close();
    EXPECT_TRUE(OpenDatabase(DatabaseKind::Velmora, path(), QStringLiteral("test")).ok());
}

TEST_F(DatabaseFile, ReadOnlyFileIsReported) {
    ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, path("Velmora.mdb"), QStringLiteral("test")).ok());
    CloseDatabase(QStringLiteral("test"));
    // No write bit is left for anyone. Others may still read, so a different user fails on writing
    // and not on reading.
    QFile(path("Velmora.mdb")).setPermissions(QFile::ReadOwner | QFile::ReadOther);
    // Permission bits do not hold back root, who could write the file all the same. The object has
    // to outlive the open below.
    const AsOrdinaryUser user(m_dir.path());
    const OpenedDatabase db = OpenDatabase(DatabaseKind::Velmora, path("Velmora.mdb"), QStringLiteral("test"));
    EXPECT_FALSE(db.ok());
    EXPECT_TRUE(db.error.startsWith(QStringLiteral("The database file"))) << db.error.toStdString();
    EXPECT_TRUE(db.error.contains(QStringLiteral("cannot be written"))) << db.error.toStdString();
}

TEST_F(DatabaseFile, ExistingRidersAreKeptWhenTheFileIsOpenedAgain) {
    ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, path("Velmora.mdb"), QStringLiteral("test")).ok());
    {
        RecordNavigator riders(Store(QStringLiteral("test")), QStringLiteral("anatomicaldata"));
        riders.open();
        riders.addNew({{QStringLiteral("FirstName"), QStringLiteral("Ada")}});
    }
    CloseDatabase(QStringLiteral("test"));
    ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, path("Velmora.mdb"), QStringLiteral("test")).ok());
    RecordNavigator riders(Store(QStringLiteral("test")), QStringLiteral("anatomicaldata"));
    riders.open();
    // The seeded rider and Ada. Three would mean that reopening seeded the file again.
    ASSERT_EQ(riders.count(), 2);
    riders.moveLast();
    EXPECT_EQ(riders.value(QStringLiteral("FirstName")).toString(), QStringLiteral("Ada"));
}

// A file written before designs kept their top tube slope gains the column on open; its designs stay as they were.
TEST_F(DatabaseFile, AnOlderFileGainsTheColumnsItLacksAndKeepsItsRows) {
    {
        // Opened through Qt directly, since OpenDatabase would create the present schema. The
        // block matters: removeDatabase below needs each QSqlDatabase and QSqlQuery of the
        // connection to be gone.
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
        old.setDatabaseName(path("Velmora.mdb"));
        ASSERT_TRUE(old.open());
        QSqlQuery create(old);
        // The only table in the file, and without TopTubeSlope, so the open also has to cope with
        // the absence of the other tables.
        ASSERT_TRUE(create.exec(QStringLiteral(
            "CREATE TABLE FrameData (ID INTEGER PRIMARY KEY AUTOINCREMENT, DesignDate TEXT, CustomerID INTEGER, "
            "TopTubeHeight REAL, BottomBracketHeight REAL, SeatTubeAngle REAL, TopTubeLength REAL, "
            "RearWheelClearance REAL, CrankLength REAL, HeadTubeAngle REAL, ForkRake REAL, DesignUnitsIndex TEXT)")));
        ASSERT_TRUE(create.exec(QStringLiteral("INSERT INTO FrameData (TopTubeHeight) VALUES (812.5)")));
        old.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));
    const OpenedDatabase db = OpenDatabase(DatabaseKind::Velmora, path("Velmora.mdb"), QStringLiteral("test"));
    ASSERT_TRUE(db.ok()) << db.error.toStdString();
    RecordNavigator designs(Store(QStringLiteral("test")), QStringLiteral("FrameData"));
    ASSERT_TRUE(designs.open());
    ASSERT_EQ(designs.count(), 1);
    EXPECT_EQ(designs.value(QStringLiteral("TopTubeHeight")).toDouble(), 812.5);
    EXPECT_TRUE(designs.hasField(QStringLiteral("TopTubeSlope")));
    // Writes to the added column of the old row, which shows that it can be stored to and not just
    // listed.
    designs.setValue(QStringLiteral("TopTubeSlope"), -5);
    EXPECT_TRUE(designs.store());
}

// A file that lost one of its indexes (a tool that dropped it, a copy restored from before it existed) gets it back
// at the next open, though every table and column is in place.
TEST_F(DatabaseFile, AFileThatLostAnIndexGetsItBackOnOpen) {
    // The names come from the schema definition, so an index added there is covered here without a
    // change. Entries with `within` set are left out and are not dropped below.
    QStringList indexes;
    for (const TableDef& table : DatabaseTables(DatabaseKind::Velmora)) {
        for (const IndexDef& index : table.indexes) {
            if (!index.within) {
                indexes << index.name;
            }
        }
    }
    // An empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(indexes.isEmpty());
    // Fetches the connection by name on each call, because it is closed and opened again between
    // calls and a handle kept from before would be stale.
    const auto holds = [](const QString& index) {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("test")));
        query.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"));
        query.addBindValue(index);
        return query.exec() && query.next();
    };
    // One index is dropped per round while the others stay, so each has to be looked for by
    // itself; finding some of them in place is not enough.
    for (const QString& index : indexes) {
        ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, path("Velmora.mdb"), QStringLiteral("test")).ok());
        ASSERT_TRUE(holds(index)) << index.toStdString();
        QSqlQuery drop(QSqlDatabase::database(QStringLiteral("test")));
        // A placeholder cannot stand for an identifier, so the name goes into the text, in quotes.
        ASSERT_TRUE(drop.exec(QStringLiteral("DROP INDEX \"%1\"").arg(index)));
        // `drop` is still in scope when the connection closes, so its statement is ended first.
        drop.finish();
        CloseDatabase(QStringLiteral("test"));
        ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, path("Velmora.mdb"), QStringLiteral("test")).ok());
        EXPECT_TRUE(holds(index)) << index.toStdString();
        CloseDatabase(QStringLiteral("test"));
    }
}

// An older file numbered catalogue rows with SQLite's reusable row number: on open every row keeps its number and
// values, and a row added after the last one was deleted gets a new number.
TEST_F(DatabaseFile, AnOlderCatalogueGetsRowKeysThatAreNeverReused) {
    {
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
        old.setDatabaseName(path("HardwareData.mdb"));
        ASSERT_TRUE(old.open());
        QSqlQuery create(old);
        // Has no INTEGER PRIMARY KEY, so SQLite numbers the rows by itself, normally with the
        // highest existing number plus one. Deleting the last row thus frees its number for the
        // next.
        ASSERT_TRUE(
            create.exec(QStringLiteral("CREATE TABLE \"Fork Crown\" (Brand TEXT, Model TEXT, \"Crown Height\" REAL, "
                                       "RowVersion INTEGER NOT NULL DEFAULT 0)")));
        for (const char* values : {"('Kestrel Works', 'Flat', 30.0, 0)", "('Kestrel Works', 'Sloping', 28.0, 4)",
                                   "('Tarn', 'Unicrown', 25.0, 0)"}) {
            ASSERT_TRUE(create.exec(QStringLiteral("INSERT INTO \"Fork Crown\" VALUES %1").arg(QLatin1String(values))));
        }
        // Leaves rows 2 and 3 with a gap before them; an upgrade that numbered the rows afresh
        // would give 1 and 2 and be noticed.
        ASSERT_TRUE(create.exec(QStringLiteral("DELETE FROM \"Fork Crown\" WHERE rowid = 1")));
        old.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));
    const OpenedDatabase db = OpenDatabase(DatabaseKind::Hardware, path("HardwareData.mdb"), QStringLiteral("test"));
    ASSERT_TRUE(db.ok()) << db.error.toStdString();
    // Turns each row into one text of number, model, height and version, so a whole table compares
    // as a list. A NULL becomes empty text, and 28.0 reads as "28".
    const auto rows = [] {
        QSqlQuery read(QSqlDatabase::database(QStringLiteral("test")));
        EXPECT_TRUE(
            read.exec(QStringLiteral("SELECT rowid, Model, \"Crown Height\", RowVersion FROM \"Fork Crown\" "
                                     "ORDER BY rowid")));
        QStringList seen;
        while (read.next()) {
            seen << QStringLiteral("%1 %2 %3 %4")
                        .arg(read.value(0).toString(), read.value(1).toString(), read.value(2).toString(),
                             read.value(3).toString());
        }
        return seen;
    };
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("2 Sloping 28 4"), QStringLiteral("3 Unicrown 25 0")}));

    QSqlQuery change(QSqlDatabase::database(QStringLiteral("test")));
    ASSERT_TRUE(change.exec(QStringLiteral("DELETE FROM \"Fork Crown\" WHERE rowid = 3")));
    ASSERT_TRUE(change.exec(QStringLiteral("INSERT INTO \"Fork Crown\" (Model) VALUES ('Lugged')")));
    // Row 3 was the last and is gone. With reusable numbers the new row would get 2 + 1 = 3 again;
    // it has to get 4. The two spaces stand around its empty height, and its version is the
    // default 0.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("2 Sloping 28 4"), QStringLiteral("4 Lugged  0")}));
    RecordNavigator crowns(Store(QStringLiteral("test")), QStringLiteral("Fork Crown"));
    ASSERT_TRUE(crowns.open());
    // The row key stays out of the field list, so callers see the same columns as before the
    // upgrade.
    EXPECT_EQ(crowns.fields(), (QStringList{QStringLiteral("Brand"), QStringLiteral("Model"),
                                            QStringLiteral("Crown Height"), QStringLiteral("RowVersion")}));
}

// A new store, local or a shop's, the same way: the sample rider, the catalogue, and an older store upgraded.
class NewStore : public ::testing::TestWithParam<StoreCase> {
protected:
    // When this skips, the test body does not run, but TearDown still does, with neither
    // connection open.
    void SetUp() override { SKIP_WITHOUT_SERVER(m_store); }
    // Both kinds can be open at once, so each has its own name. Tests also call this halfway to
    // close the store before reopening it, and GoogleTest calls it again at the end.
    void TearDown() override {
        CloseDatabase(QStringLiteral("riders"));
        CloseDatabase(QStringLiteral("catalogue"));
    }
    // The names have to match those in TearDown. The location comes from m_store, so opening a
    // kind twice in one test reaches the same store.
    OpenedDatabase open(DatabaseKind kind) {
        return OpenDatabase(kind, m_store.location(kind),
                            kind == DatabaseKind::Velmora ? QStringLiteral("riders") : QStringLiteral("catalogue"));
    }
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can be used in
    // this initialiser.
    TestStore m_store{GetParam().kind};
};

INSTANTIATE_TEST_SUITE_P(Stores, NewStore, ::testing::ValuesIn(BothStores()), NameFromWhat());

TEST_P(NewStore, HoldsTheSampleRiderAndTheCatalogueAndKeepsNewRidersWhenOpenedAgain) {
    for (DatabaseKind kind : {DatabaseKind::Velmora, DatabaseKind::Hardware}) {
        const OpenedDatabase opened = open(kind);
        ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
    }
    {
        RecordNavigator riders(Store(QStringLiteral("riders")), QStringLiteral("anatomicaldata"));
        ASSERT_TRUE(riders.open());
        ASSERT_EQ(riders.count(), 1);
        EXPECT_EQ(riders.value(QStringLiteral("ID")).toLongLong(), 1);
        EXPECT_EQ(riders.value(QStringLiteral("CrotchHt")).toDouble(), 862.7);
        EXPECT_EQ(riders.value(QStringLiteral("Thigh")).toDouble(), 477.754);
        EXPECT_TRUE(riders.isNumericField(QStringLiteral("Thigh")));
        // The seeded DataSource is "1", yet the field is not numeric: the answer follows the
        // column's type and not what the value looks like.
        EXPECT_FALSE(riders.isNumericField(QStringLiteral("DataSource")));
        ASSERT_TRUE(riders.addNew({{QStringLiteral("FirstName"), QStringLiteral("Ada")}}));
        // addNew leaves the new row current, with the number the store gave it. The seeded rider
        // holds 1, so the store's own counter has to go on from there; one still at its start
        // would give 1 again and collide.
        EXPECT_EQ(riders.value(QStringLiteral("ID")).toLongLong(), 2);
    }
    RecordNavigator lugs(Store(QStringLiteral("catalogue")), QStringLiteral("Head Lugs"));
    ASSERT_TRUE(lugs.open());
    EXPECT_GE(lugs.count(), 2);
    EXPECT_GT(lugs.value(QStringLiteral("Top Head Lug")).toDouble(), 0);
    EXPECT_FALSE(lugs.hasField(QStringLiteral("rowid")));

    // Closes both connections, so the rows below come from the store and not from an open session.
    TearDown();
    for (DatabaseKind kind : {DatabaseKind::Velmora, DatabaseKind::Hardware}) {
        ASSERT_TRUE(open(kind).ok());
    }
    RecordNavigator riders(Store(QStringLiteral("riders")), QStringLiteral("anatomicaldata"));
    ASSERT_TRUE(riders.open());
    ASSERT_EQ(riders.count(), 2);
    riders.moveLast();
    EXPECT_EQ(riders.value(QStringLiteral("FirstName")).toString(), QStringLiteral("Ada"));
}

TEST_P(NewStore, AnOlderStoreGainsTheColumnsItLacksAndKeepsItsRows) {
    ASSERT_TRUE(open(DatabaseKind::Velmora).ok());
    QSqlQuery older(QSqlDatabase::database(QStringLiteral("riders")));
    // The quotes keep the capitals on servers that fold unquoted names to one case, so one text
    // serves each kind of store.
    ASSERT_TRUE(older.exec(QStringLiteral("INSERT INTO \"FrameData\" (\"TopTubeHeight\") VALUES (812.5)")));
    // Makes the older store by taking a column away from a new one, which needs no separate old
    // schema for each kind.
    ASSERT_TRUE(older.exec(QStringLiteral("ALTER TABLE \"FrameData\" DROP COLUMN \"TopTubeSlope\"")));
    older.finish();
    TearDown();
    const OpenedDatabase opened = open(DatabaseKind::Velmora);
    ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
    RecordNavigator designs(Store(QStringLiteral("riders")), QStringLiteral("FrameData"));
    ASSERT_TRUE(designs.open());
    // FrameData gets no seed row, so the one design is the one inserted above, neither lost nor
    // doubled by the upgrade.
    ASSERT_EQ(designs.count(), 1);
    EXPECT_EQ(designs.value(QStringLiteral("TopTubeHeight")).toDouble(), 812.5);
    EXPECT_TRUE(designs.hasField(QStringLiteral("TopTubeSlope")));
    designs.setValue(QStringLiteral("TopTubeSlope"), -5);
    EXPECT_TRUE(designs.store());
}

}  // namespace
