// Faults that once lost a rider without a word, each reproduced and shown mended: a store that fails on a full
// disk or a held lock, closing with edits that cannot be stored, a read-only program folder, two copies of the
// program on one file, damaged and unexpected files, and command input far out of range.
#include "app/main_window.h"
#include "measurement/ui/measurement_window.h"
#include "storage/database.h"
#include "storage/program_folder.h"
#include "storage/record_navigator.h"
#include "tests/fit/worked_example.h"
#include "tests/gui/program_fixture.h"
#include "tests/test_stores.h"
#include "tests/test_support.h"
#include "ui/message_box.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kFirst = QStringLiteral("first");
const QString kSecond = QStringLiteral("second");

// A rider store with three riders, opened under two connections as two copies of the program (or two stations of
// a shop) would: a local file, or a shop database.
class RiderFile : public ::testing::TestWithParam<StoreCase> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_SERVER(m_store);
        ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, path(), kFirst).ok());
        RecordNavigator riders(Store(kFirst), QStringLiteral("anatomicaldata"));
        ASSERT_TRUE(riders.open());
        for (const char* name : {"Ines", "Odile"}) {
            ASSERT_TRUE(riders.addNew({{QStringLiteral("FirstName"), QString::fromLatin1(name)}}));
        }
        ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, path(), kSecond).ok());
    }
    void TearDown() override {
        CloseDatabase(kFirst);
        CloseDatabase(kSecond);
    }
    QString path() const { return m_store.location(); }
    static QString stored(const QString& connection, int id) {
        QSqlQuery query(QSqlDatabase::database(connection));
        query.prepare(QStringLiteral("SELECT \"FirstName\" FROM anatomicaldata WHERE \"ID\" = ?"));
        query.addBindValue(id);
        return query.exec() && query.next() ? query.value(0).toString() : QString();
    }
    static bool exec(const QString& connection, const QString& statement) {
        QSqlQuery query(QSqlDatabase::database(connection));
        return query.exec(statement);
    }

    TestStore m_store{GetParam().kind};
};

INSTANTIATE_TEST_SUITE_P(Stores, RiderFile, ::testing::ValuesIn(BothStores()), NameFromWhat());

// A full disk and a held file lock are a local file's own faults.
class LocalRiderFile : public RiderFile {};
INSTANTIATE_TEST_SUITE_P(Local, LocalRiderFile, ::testing::Values(BothStores().front()), NameFromWhat());

// A full disk (the file may not grow) and a lock held by another copy: the navigator stays on the rider with the
// edit pending, says how to retry, and stores it once there is room or the lock is gone.
TEST_P(LocalRiderFile, AFailedStoreKeepsTheRiderAndItsEditUntilItCanBeStored) {
    RecordNavigator riders(Store(kFirst), QStringLiteral("anatomicaldata"));
    ASSERT_TRUE(riders.open());
    QStringList failures;
    QObject::connect(&riders, &RecordNavigator::storeFailed, [&](const QString& text) { failures << text; });

    QSqlQuery pages(QSqlDatabase::database(kFirst));
    ASSERT_TRUE(pages.exec(QStringLiteral("PRAGMA page_count")) && pages.next());
    const int full = pages.value(0).toInt();
    pages.finish();
    ASSERT_TRUE(exec(kFirst, QStringLiteral("PRAGMA max_page_count = %1").arg(full)));
    const QString longName = QString(200000, QLatin1Char('x'));  // needs pages the file may not take
    riders.setValue(QStringLiteral("FirstName"), longName);
    riders.moveNext();
    EXPECT_EQ(riders.position(), 0);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("full"))) << failures[0].toStdString();
    EXPECT_TRUE(failures[0].contains(QStringLiteral("move to another record or close the window")));
    EXPECT_EQ(riders.value(QStringLiteral("FirstName")).toString(), longName);
    ASSERT_TRUE(exec(kFirst, QStringLiteral("PRAGMA max_page_count = 1073741823")));
    riders.moveNext();
    EXPECT_EQ(riders.position(), 1);
    EXPECT_EQ(stored(kFirst, 1), longName);

    // The other copy holds the file's write lock.
    ASSERT_TRUE(exec(kFirst, QStringLiteral("PRAGMA busy_timeout = 50")));
    ASSERT_TRUE(exec(kSecond, QStringLiteral("BEGIN EXCLUSIVE")));
    riders.setValue(QStringLiteral("FirstName"), QStringLiteral("Ina"));
    riders.moveNext();
    EXPECT_EQ(riders.position(), 1);
    ASSERT_EQ(failures.size(), 2);
    EXPECT_TRUE(failures[1].contains(QStringLiteral("locked"))) << failures[1].toStdString();
    ASSERT_TRUE(exec(kSecond, QStringLiteral("COMMIT")));
    riders.moveNext();
    EXPECT_EQ(riders.position(), 2);
    EXPECT_EQ(stored(kFirst, 2), QStringLiteral("Ina"));

    // Neither a new rider nor reading the table again leaves an edit that cannot be stored.
    ASSERT_TRUE(exec(kFirst, QStringLiteral("CREATE TRIGGER full BEFORE UPDATE ON anatomicaldata "
                                            "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")));
    riders.setValue(QStringLiteral("FirstName"), QStringLiteral("Odile M."));
    EXPECT_FALSE(riders.addNew());
    EXPECT_FALSE(riders.refresh());
    EXPECT_EQ(riders.count(), 3);
    EXPECT_EQ(riders.value(QStringLiteral("FirstName")).toString(), QStringLiteral("Odile M."));
    ASSERT_TRUE(exec(kFirst, QStringLiteral("DROP TRIGGER full")));
    EXPECT_TRUE(riders.addNew());
    EXPECT_EQ(stored(kFirst, 3), QStringLiteral("Odile M."));
}

// Two copies on one file: the same rider edited in both is caught and the fitter chooses; different riders never
// give a word; a copy shows the other's stored edit when it reads the rider again.
TEST_P(RiderFile, TwoCopiesNeverOverwriteEachOtherSilently) {
    RecordNavigator mine(Store(kFirst), QStringLiteral("anatomicaldata"));
    RecordNavigator theirs(Store(kSecond), QStringLiteral("anatomicaldata"));
    ASSERT_TRUE(mine.open());
    ASSERT_TRUE(theirs.open());
    QStringList asked;
    RecordNavigator::ConflictChoice answer = RecordNavigator::ConflictChoice::KeepEditing;
    mine.setConflictResolver([&](const QString& message) {
        asked << message;
        return answer;
    });

    theirs.setValue(QStringLiteral("FirstName"), QStringLiteral("Theirs"));
    ASSERT_TRUE(theirs.store());
    mine.setValue(QStringLiteral("FirstName"), QStringLiteral("Mine"));
    EXPECT_FALSE(mine.store());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("another copy")));
    EXPECT_EQ(stored(kFirst, 1), QStringLiteral("Theirs"));
    EXPECT_EQ(mine.value(QStringLiteral("FirstName")).toString(), QStringLiteral("Mine"));  // kept in the window

    answer = RecordNavigator::ConflictChoice::ShowTheirs;
    EXPECT_FALSE(mine.store());
    EXPECT_EQ(mine.value(QStringLiteral("FirstName")).toString(), QStringLiteral("Theirs"));
    EXPECT_FALSE(mine.isDirty());

    theirs.setValue(QStringLiteral("FirstName"), QStringLiteral("Theirs again"));
    ASSERT_TRUE(theirs.store());
    mine.setValue(QStringLiteral("FirstName"), QStringLiteral("Mine over"));
    answer = RecordNavigator::ConflictChoice::StoreMine;
    EXPECT_TRUE(mine.store());
    EXPECT_EQ(stored(kFirst, 1), QStringLiteral("Mine over"));
    theirs.rereadCurrent();
    EXPECT_EQ(theirs.value(QStringLiteral("FirstName")).toString(), QStringLiteral("Mine over"));

    // Different riders: no question, both stored.
    asked.clear();
    mine.moveNext();
    theirs.moveLast();
    mine.setValue(QStringLiteral("FirstName"), QStringLiteral("Ines B."));
    theirs.setValue(QStringLiteral("FirstName"), QStringLiteral("Odile C."));
    EXPECT_TRUE(theirs.store());
    EXPECT_TRUE(mine.store());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(stored(kFirst, 2), QStringLiteral("Ines B."));
    EXPECT_EQ(stored(kFirst, 3), QStringLiteral("Odile C."));
    // Moving to a rider reads it as stored now.
    mine.moveLast();
    EXPECT_EQ(mine.value(QStringLiteral("FirstName")).toString(), QStringLiteral("Odile C."));
}

class DamagedFiles : public ::testing::Test {
protected:
    void TearDown() override { CloseDatabase(QStringLiteral("test")); }
    QString path() const { return m_dir.filePath(QStringLiteral("Velmora.mdb")); }
    QTemporaryDir m_dir;
};

TEST_F(DamagedFiles, ADamagedFileIsNamedAndLeftUntouched) {
    ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, path(), QStringLiteral("test")).ok());
    {
        RecordNavigator riders(Store(QStringLiteral("test")), QStringLiteral("anatomicaldata"));
        ASSERT_TRUE(riders.open());
        for (int i = 0; i < 300; ++i) {
            ASSERT_TRUE(riders.addNew({{QStringLiteral("FirstName"), QString(200, QLatin1Char('r'))}}));
        }
    }
    CloseDatabase(QStringLiteral("test"));
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(file.size() / 2);
    file.write(QByteArray(8192, '\xA5'));  // pages in the middle of the rider table overwritten
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    const OpenedDatabase db = OpenDatabase(DatabaseKind::Velmora, path(), QStringLiteral("test"));
    EXPECT_FALSE(db.ok());
    EXPECT_TRUE(db.error.contains(QStringLiteral("damaged"))) << db.error.toStdString();
    EXPECT_TRUE(db.error.contains(QDir::toNativeSeparators(path())));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(DamagedFiles, AMissingColumnIsAddedAndAFolderIsCalledAFolder) {
    {
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
        old.setDatabaseName(path());
        ASSERT_TRUE(old.open());
        QSqlQuery create(old);
        ASSERT_TRUE(
            create.exec(QStringLiteral("CREATE TABLE anatomicaldata (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                       "FirstName TEXT, CrotchHt REAL)")));
        ASSERT_TRUE(create.exec(QStringLiteral("INSERT INTO anatomicaldata (\"FirstName\") VALUES ('Ulla')")));
        old.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));
    ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, path(), QStringLiteral("test")).ok());
    {
        RecordNavigator riders(Store(QStringLiteral("test")), QStringLiteral("anatomicaldata"));
        ASSERT_TRUE(riders.open());
        EXPECT_EQ(riders.value(QStringLiteral("FirstName")).toString(), QStringLiteral("Ulla"));
        riders.setValue(QStringLiteral("LastName"), QStringLiteral("Brandt"));
        ASSERT_TRUE(riders.store());
        ASSERT_TRUE(riders.open());
        EXPECT_EQ(riders.value(QStringLiteral("LastName")).toString(), QStringLiteral("Brandt"));
    }
    CloseDatabase(QStringLiteral("test"));

    const QString folder = m_dir.filePath(QStringLiteral("folder/Velmora.mdb"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const OpenedDatabase db = OpenDatabase(DatabaseKind::Velmora, folder, QStringLiteral("test"));
    EXPECT_FALSE(db.ok());
    EXPECT_TRUE(db.error.contains(QStringLiteral("is a folder"))) << db.error.toStdString();
}

// A program folder that cannot be written: its riders are copied to the per-user folder and the fitter is told
// once; a per-user file that is there already is never overwritten.
TEST(ReadOnlyProgramFolder, TheRidersAreCopiedOnceAndNeverOverwritten) {
    QTemporaryDir install;
    QTemporaryDir perUser;
    ASSERT_TRUE(
        OpenDatabase(DatabaseKind::Velmora, install.filePath(QStringLiteral("Velmora.mdb")), QStringLiteral("install"))
            .ok());
    {
        RecordNavigator riders(Store(QStringLiteral("install")), QStringLiteral("anatomicaldata"));
        ASSERT_TRUE(riders.open());
        ASSERT_TRUE(riders.addNew({{QStringLiteral("FirstName"), QStringLiteral("Greta")}}));
    }
    CloseDatabase(QStringLiteral("install"));

    const QString data = perUser.filePath(QStringLiteral("data"));
    const DataFolderChoice first = PrepareDataFolder(install.path(), data, false);
    EXPECT_EQ(first.folder, data);
    EXPECT_TRUE(first.notice.contains(QDir::toNativeSeparators(data))) << first.notice.toStdString();
    EXPECT_TRUE(first.notice.contains(QStringLiteral("copied")));
    ASSERT_TRUE(
        OpenDatabase(DatabaseKind::Velmora, QDir(data).filePath(QStringLiteral("Velmora.mdb")), QStringLiteral("copy"))
            .ok());
    {
        RecordNavigator riders(Store(QStringLiteral("copy")), QStringLiteral("anatomicaldata"));
        ASSERT_TRUE(riders.open());
        EXPECT_EQ(riders.count(), 2);
        riders.moveLast();
        EXPECT_EQ(riders.value(QStringLiteral("FirstName")).toString(), QStringLiteral("Greta"));
        riders.setValue(QStringLiteral("FirstName"), QStringLiteral("Greta K."));
        ASSERT_TRUE(riders.store());
    }
    CloseDatabase(QStringLiteral("copy"));

    const DataFolderChoice again = PrepareDataFolder(install.path(), data, false);
    EXPECT_TRUE(again.notice.isEmpty());
    ASSERT_TRUE(
        OpenDatabase(DatabaseKind::Velmora, QDir(data).filePath(QStringLiteral("Velmora.mdb")), QStringLiteral("copy"))
            .ok());
    RecordNavigator riders(Store(QStringLiteral("copy")), QStringLiteral("anatomicaldata"));
    ASSERT_TRUE(riders.open());
    riders.moveLast();
    EXPECT_EQ(riders.value(QStringLiteral("FirstName")).toString(), QStringLiteral("Greta K."));
    CloseDatabase(QStringLiteral("copy"));

    EXPECT_EQ(PrepareDataFolder(install.path(), data, true).folder, install.path());
}

// Closing the measurement window with an edit that cannot be stored asks; "Try Again" stores it once it can,
// "Discard Changes" drops it, and nothing is dropped without that answer.
class ClosingWithPendingEdits : public ProgramFixture {
protected:
    void TearDown() override {
        MessageBox::SetAskHook({});
        ProgramFixture::TearDown();
    }
    void blockStores() {
        ASSERT_TRUE(
            QSqlQuery(QSqlDatabase::database(forms().context().riders.connectionName()))
                .exec(m_store.shop()
                          ? QStringLiteral(
                                "CREATE OR REPLACE FUNCTION disk_full() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                "RAISE EXCEPTION 'database or disk is full'; END $$; CREATE TRIGGER "
                                "disk_full BEFORE UPDATE ON anatomicaldata FOR EACH ROW EXECUTE "
                                "FUNCTION disk_full()")
                          : QStringLiteral("CREATE TRIGGER full BEFORE UPDATE ON anatomicaldata "
                                           "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")));
    }
    void allowStores(const QString& connection) {
        QSqlQuery(QSqlDatabase::database(connection))
            .exec(m_store.shop() ? QStringLiteral("DROP TRIGGER disk_full ON anatomicaldata")
                                 : QStringLiteral("DROP TRIGGER full"));
    }
    QString storedLastName() {
        QSqlQuery query(QSqlDatabase::database(forms().context().riders.connectionName()));
        return query.exec(QStringLiteral("SELECT \"LastName\" FROM anatomicaldata ORDER BY \"ID\" DESC LIMIT 1")) &&
                       query.next()
                   ? query.value(0).toString()
                   : QString();
    }
    // Types a last name for the newest rider (the sample rider is locked).
    void editLastName(const QString& text) {
        auto* window = forms().find<MeasurementWindow>(WindowName::kBodyMeasurements);
        ASSERT_NE(window, nullptr);
        if (window->riders().count() < 2) {
            ASSERT_TRUE(window->riders().addNew({{QStringLiteral("FirstName"), QStringLiteral("Vera")}}));
        }
        window->riders().moveLast();
        auto* field = window->findChild<QLineEdit*>(QStringLiteral("Text39"));
        ASSERT_NE(field, nullptr);
        field->setText(text);
    }
};

TEST_F(ClosingWithPendingEdits, TryAgainStoresTheEditAndDiscardDropsIt) {
    editLastName(QStringLiteral("Rider-Vale"));
    blockStores();
    const QString connection = forms().context().riders.connectionName();
    QStringList asked;
    MessageBox::SetAskHook([&](const QString& text, const QString&, const QStringList& buttons) {
        asked << text;
        EXPECT_EQ(buttons.first(), QStringLiteral("Try Again"));
        allowStores(connection);  // the fitter frees some space, then tries again
        return 0;
    });
    forms().unload(WindowName::kBodyMeasurements);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Rider-Vale"))) << asked[0].toStdString();
    EXPECT_EQ(storedLastName(), QStringLiteral("Rider-Vale"));

    forms().show(WindowName::kBodyMeasurements);
    editLastName(QStringLiteral("Dropped"));
    blockStores();
    MessageBox::SetAskHook([](const QString&, const QString&, const QStringList&) { return 1; });
    forms().unload(WindowName::kBodyMeasurements);
    allowStores(connection);
    EXPECT_EQ(storedLastName(), QStringLiteral("Rider-Vale"));
}

// Command input far out of range.
TEST(CommandInput, ReadingsGivingNoRiderAndHugePicturesAreRefused) {
    const CommandRun convert = RunProgram(
        QStringLiteral(VELMORA_CLI), {QStringLiteral("convert")},
        R"({"method":"caliper","readings":{"H":"1750","C":"1e308","N":"1430","P":"750","E":"1100","K":"540","F":"270"}})");
    EXPECT_EQ(convert.status, 3);
    EXPECT_TRUE(convert.err.contains(QStringLiteral("\"1e308\""))) << convert.err.toStdString();
    EXPECT_FALSE(convert.out.contains("Infinity"));

    QTemporaryDir dir;
    const CommandRun draw =
        RunProgram(QStringLiteral(VELMORA_CLI),
                   {QStringLiteral("draw"), QStringLiteral("--png"), dir.filePath(QStringLiteral("big.png")),
                    QStringLiteral("--width"), QStringLiteral("20000")},
                   CompactJson(WorkedExampleJson()));
    EXPECT_EQ(draw.status, 2) << draw.err.toStdString();
    EXPECT_TRUE(draw.err.contains(QStringLiteral("10000")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("big.png"))));
}

}  // namespace
