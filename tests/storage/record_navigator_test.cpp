// Record navigator: moves, stores on leaving a row, new rows, and failed stores reported with what was not saved.
#include "storage/record_navigator.h"
#include "storage/database.h"
#include "storage/ui/field_binder.h"
#include "storage/ui/navigator_guard.h"
#include "tests/test_stores.h"
#include "tests/test_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Every case runs on a local file and on a shop database.
class Navigator : public ::testing::TestWithParam<StoreCase> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_SERVER(m_store);
        const OpenedDatabase opened = OpenDatabase(DatabaseKind::Velmora, m_store.location(), QStringLiteral("nav"));
        ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
        m_riders = std::make_unique<RecordNavigator>(Store(QStringLiteral("nav")), QStringLiteral("anatomicaldata"));
        ASSERT_TRUE(m_riders->open());
        for (const char* name : {"Ada", "Bea", "Cy"}) {
            ASSERT_TRUE(m_riders->addNew({{QStringLiteral("FirstName"), QString::fromLatin1(name)}}));
        }
        m_riders->moveFirst();
    }
    void TearDown() override {
        m_riders.reset();
        CloseDatabase(QStringLiteral("nav"));
    }
    // Runs a statement of the test's own on the navigator's connection: SQLite's form, or the shop database's.
    bool exec(const QString& sqlite, const QString& shop) {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("nav")));
        const bool ran = query.exec(m_store.shop() ? shop : sqlite);
        EXPECT_TRUE(ran) << query.lastError().text().toStdString();
        return ran;
    }
    bool exec(const QString& statement) { return exec(statement, statement); }
    QString storedFirstName(int id) {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("nav")));
        query.prepare(QStringLiteral("SELECT \"FirstName\" FROM anatomicaldata WHERE \"ID\" = ?"));
        query.addBindValue(id);
        query.exec();
        return query.next() ? query.value(0).toString() : QString();
    }
    TestStore m_store{GetParam().kind};
    std::unique_ptr<RecordNavigator> m_riders;
};

INSTANTIATE_TEST_SUITE_P(Stores, Navigator, ::testing::ValuesIn(BothStores()), NameFromWhat());

TEST_P(Navigator, MovesStayWithinTheRows) {
    EXPECT_EQ(m_riders->count(), 4);
    EXPECT_EQ(m_riders->position(), 0);
    m_riders->movePrevious();
    EXPECT_EQ(m_riders->position(), 0);
    m_riders->move(2);
    EXPECT_EQ(m_riders->value(QStringLiteral("FirstName")).toString(), QStringLiteral("Bea"));
    m_riders->move(10);
    EXPECT_EQ(m_riders->position(), 3);
    m_riders->moveNext();
    EXPECT_EQ(m_riders->position(), 3);
    m_riders->moveFirst();
    EXPECT_EQ(m_riders->position(), 0);
    m_riders->moveLast();
    EXPECT_EQ(m_riders->value(QStringLiteral("FirstName")).toString(), QStringLiteral("Cy"));
}

TEST_P(Navigator, BoundFieldEditsAreStoredWhenTheRowChanges) {
    QLineEdit firstName;
    QLineEdit crotch;
    FieldBinder binder(*m_riders);
    binder.bind(&firstName, QStringLiteral("FirstName"));
    binder.bind(&crotch, QStringLiteral("CrotchHt"));
    binder.fill();
    EXPECT_EQ(crotch.text(), QStringLiteral("862.7"));
    firstName.setText(QStringLiteral("Sam"));
    crotch.setText(QStringLiteral("850.123456789012"));
    m_riders->moveNext();
    EXPECT_EQ(storedFirstName(1), QStringLiteral("Sam"));
    m_riders->movePrevious();
    // The text the calculation wrote reads back unchanged.
    EXPECT_EQ(crotch.text(), QStringLiteral("850.123456789012"));
}

TEST_P(Navigator, AListThatCannotShowAStoredValueLeavesItAsStored) {
    // A drop-down list without typing shows a value it does not hold as blank; that blank is no edit.
    m_riders->setValue(QStringLiteral("LastName"), QStringLiteral("M"));
    m_riders->store();
    QComboBox gender;
    gender.addItems({QStringLiteral("Male"), QStringLiteral("Female")});
    FieldBinder binder(*m_riders);
    binder.bind(&gender, QStringLiteral("LastName"));
    binder.fill();
    EXPECT_EQ(gender.currentIndex(), -1);
    m_riders->moveNext();
    m_riders->movePrevious();
    EXPECT_EQ(m_riders->value(QStringLiteral("LastName")).toString(), QStringLiteral("M"));
    gender.setCurrentIndex(1);  // the fitter's choice is stored
    m_riders->moveNext();
    m_riders->movePrevious();
    EXPECT_EQ(m_riders->value(QStringLiteral("LastName")).toString(), QStringLiteral("Female"));
}

TEST_P(Navigator, FailedStoreIsReportedWithWhatWasNotSavedAndKept) {
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON anatomicaldata "
                        "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"),
         QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                        "'disk is full'; END $$; CREATE TRIGGER refuse BEFORE UPDATE ON anatomicaldata FOR EACH ROW "
                        "EXECUTE FUNCTION refuse()"));
    QSignalSpy failed(m_riders.get(), &RecordNavigator::storeFailed);
    m_riders->setValue(QStringLiteral("FirstName"), QStringLiteral("Sam"));
    EXPECT_FALSE(m_riders->store());
    ASSERT_EQ(failed.count(), 1);
    const QString message = failed.at(0).at(0).toString();
    EXPECT_TRUE(message.contains(QStringLiteral("FirstName: Sam"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("disk is full"))) << message.toStdString();
    EXPECT_TRUE(m_riders->isDirty());

    exec(QStringLiteral("DROP TRIGGER refuse"), QStringLiteral("DROP TRIGGER refuse ON anatomicaldata"));
    EXPECT_TRUE(m_riders->store());
    EXPECT_EQ(storedFirstName(1), QStringLiteral("Sam"));
}

TEST_P(Navigator, RowDeletedByAnotherCopyIsReportedNotLost) {
    exec(QStringLiteral("DELETE FROM anatomicaldata"));
    QSignalSpy failed(m_riders.get(), &RecordNavigator::storeFailed);
    m_riders->setValue(QStringLiteral("LastName"), QStringLiteral("Smith"));
    m_riders->moveNext();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed.at(0).at(0).toString().contains(QStringLiteral("LastName: Smith")));
}

TEST_P(Navigator, AddNewAppendsAndSelectsTheRow) {
    QSignalSpy changed(m_riders.get(), &RecordNavigator::currentChanged);
    ASSERT_TRUE(m_riders->addNew({{QStringLiteral("CustomerID"), 12}}));
    EXPECT_EQ(m_riders->position(), 4);
    EXPECT_EQ(m_riders->value(QStringLiteral("CustomerID")).toInt(), 12);
    EXPECT_EQ(changed.count(), 1);
}

// A window loaded again opens on the keys its last navigator kept, and still sees every row added or removed since:
// by the navigator itself, by a statement of its own connection, by another program, or by another station.
TEST_P(Navigator, ANavigatorOpenedAgainSeesEveryRowAddedOrRemovedSince) {
    const auto reopened = [] {
        auto riders = std::make_unique<RecordNavigator>(Store(QStringLiteral("nav")), QStringLiteral("anatomicaldata"));
        EXPECT_TRUE(riders->open());
        return riders;
    };
    const auto lastFirstName = [](RecordNavigator& riders) {
        riders.moveLast();
        return riders.value(QStringLiteral("FirstName")).toString();
    };
    m_riders->setValue(QStringLiteral("LastName"), QStringLiteral("Moss"));
    ASSERT_TRUE(m_riders->addNew({{QStringLiteral("FirstName"), QStringLiteral("Dee")}}));
    auto again = reopened();
    EXPECT_EQ(again->count(), 5);
    EXPECT_EQ(lastFirstName(*again), QStringLiteral("Dee"));

    ASSERT_TRUE(again->deleteCurrent());
    again = reopened();
    EXPECT_EQ(again->count(), 4);
    EXPECT_EQ(lastFirstName(*again), QStringLiteral("Cy"));

    exec(QStringLiteral("INSERT INTO anatomicaldata (\"FirstName\") VALUES ('Eve')"));
    again = reopened();
    EXPECT_EQ(lastFirstName(*again), QStringLiteral("Eve"));

    ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, m_store.location(), QStringLiteral("other program")).ok());
    QSqlQuery(QSqlDatabase::database(QStringLiteral("other program")))
        .exec(QStringLiteral("INSERT INTO anatomicaldata (\"FirstName\") VALUES ('Fay')"));
    CloseDatabase(QStringLiteral("other program"));
    again = reopened();
    EXPECT_EQ(again->count(), 6);
    EXPECT_EQ(lastFirstName(*again), QStringLiteral("Fay"));

    // Another station, a process of its own: it replaces the last rider, then deletes a rider with the fits.
    const CommandRun replaced =
        RunOtherStation({m_store.location(), QStringLiteral("riders"), QStringLiteral("replace-last"),
                         QStringLiteral("anatomicaldata"), QStringLiteral("FirstName"), QStringLiteral("Gil")});
    ASSERT_EQ(replaced.status, 0) << replaced.err.toStdString();
    again = reopened();
    EXPECT_EQ(again->count(), 6);
    EXPECT_EQ(lastFirstName(*again), QStringLiteral("Gil"));
    const CommandRun deleted =
        RunOtherStation({m_store.location(), QStringLiteral("riders"), QStringLiteral("delete-rider"),
                         again->value(QStringLiteral("ID")).toString()});
    ASSERT_EQ(deleted.status, 0) << deleted.err.toStdString();
    again = reopened();
    EXPECT_EQ(again->count(), 5);
    EXPECT_EQ(lastFirstName(*again), QStringLiteral("Eve"));

    // With nothing changed since, the keys are kept for the next window on either store.
    const QString table = QStringLiteral("anatomicaldata");
    const auto kept = KeptRowKeys(QStringLiteral("nav"), table,
                                  CurrentKeysStamp(QSqlDatabase::database(QStringLiteral("nav")), table));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->size(), 5);
}

// Keys far apart (riders copied in from another store keep theirs) are all read, in order, and reading them leaves
// the connection's page cache as large as it was.
TEST_P(Navigator, RowsWithKeysFarApartAreAllReadInOrder) {
    const auto cacheSize = [] {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("nav")));
        return query.exec(QStringLiteral("PRAGMA cache_size")) && query.next() ? query.value(0).toLongLong() : 0;
    };
    const qint64 cacheBefore = m_store.shop() ? 0 : cacheSize();
    const int before = m_riders->count();
    exec(QStringLiteral("INSERT INTO anatomicaldata (\"ID\", \"FirstName\") VALUES (9000000000, 'Far')"));
    exec(QStringLiteral("INSERT INTO anatomicaldata (\"ID\", \"FirstName\") VALUES (2000000, 'Mid')"));
    RecordNavigator riders(Store(QStringLiteral("nav")), QStringLiteral("anatomicaldata"));
    ASSERT_TRUE(riders.open());
    ASSERT_EQ(riders.count(), before + 2);
    QStringList names;
    for (int i = before - 1; i < riders.count(); ++i) {
        riders.setPosition(i);
        names << riders.value(QStringLiteral("FirstName")).toString();
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Cy"), QStringLiteral("Mid"), QStringLiteral("Far")}));
    EXPECT_EQ(riders.value(QStringLiteral("ID")).toLongLong(), 9000000000LL);
    if (!m_store.shop()) {
        EXPECT_EQ(cacheSize(), cacheBefore);
    }
}

// A window's guard asks what to do with edits to a row another copy stored meanwhile; each answer does what its
// button says.
TEST_P(Navigator, EachConflictAnswerDoesWhatItsButtonSays) {
    const OpenedDatabase other = OpenDatabase(DatabaseKind::Velmora, m_store.location(), QStringLiteral("nav other"));
    ASSERT_TRUE(other.ok()) << other.error.toStdString();
    struct Answer {
        const char* button;
        bool stored;  // what store() answers: a move goes on only when the edits were stored
        const char* shown;
        const char* kept;
    };
    const Answer answers[] = {{"Keep My Changes", false, "Mine", "Theirs"},
                              {"Show Other Values", false, "Theirs", "Theirs"},
                              {"Store My Changes", true, "Mine", "Mine"}};
    QWidget window;
    NavigatorGuard guard(&window, *m_riders);
    for (int position = 0; position < 3; ++position) {
        const Answer& answer = answers[position];
        {
            RecordNavigator theirs(Store(QStringLiteral("nav other")), QStringLiteral("anatomicaldata"));
            ASSERT_TRUE(theirs.open());
            m_riders->rereadCurrent();
            theirs.setValue(QStringLiteral("FirstName"), QStringLiteral("Theirs"));
            ASSERT_TRUE(theirs.store());
        }
        m_riders->setValue(QStringLiteral("FirstName"), QStringLiteral("Mine"));
        ShownMessages().clear();
        QuestionAnswers() = {position};

        EXPECT_EQ(m_riders->store(), answer.stored) << answer.button;

        ASSERT_FALSE(ShownMessages().empty()) << answer.button;
        EXPECT_TRUE(ShownMessages().front().text.contains(QStringLiteral("another copy"))) << answer.button;
        EXPECT_EQ(m_riders->value(QStringLiteral("FirstName")).toString(), QString::fromLatin1(answer.shown))
            << answer.button;
        EXPECT_EQ(storedFirstName(1), QString::fromLatin1(answer.kept)) << answer.button;
        m_riders->discardPending();
        ASSERT_TRUE(exec(QStringLiteral("UPDATE anatomicaldata SET \"FirstName\" = 'Sample' WHERE \"ID\" = 1")));
    }
    CloseDatabase(QStringLiteral("nav other"));
}

// Edits to a row another copy deleted meanwhile: the fitter is told the rider is gone, and each answer does what its
// button says; nothing typed is lost unless the fitter drops it.
TEST_P(Navigator, EachAnswerForARowDeletedElsewhereDoesWhatItsButtonSays) {
    struct Answer {
        const char* button;
        bool stored;
        int riders;              // rows in the table afterwards
        const char* shownFirst;  // the current row's first name afterwards
    };
    const Answer answers[] = {{"Keep as New Rider", true, 4, "Bea"},
                              {"Drop My Changes", true, 3, "Ada"},
                              {"Keep My Changes", false, 3, "Bea"}};
    QWidget window;
    m_riders->setRecordNoun(QStringLiteral("rider"));
    NavigatorGuard guard(&window, *m_riders);
    for (int position = 0; position < 3; ++position) {
        const Answer& answer = answers[position];
        ASSERT_TRUE(m_riders->open());
        m_riders->move(2);  // the second of the riders added
        ASSERT_EQ(m_riders->value(QStringLiteral("FirstName")).toString(), QStringLiteral("Bea"));
        const qint64 deletedId = m_riders->value(QStringLiteral("ID")).toLongLong();
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM anatomicaldata WHERE \"FirstName\" = 'Bea'")));
        m_riders->setValue(QStringLiteral("LastName"), QStringLiteral("Moss"));
        ShownMessages().clear();
        QuestionAnswers() = {position};

        EXPECT_EQ(m_riders->store(), answer.stored) << answer.button;

        ASSERT_FALSE(ShownMessages().empty()) << answer.button;
        const QString asked = ShownMessages().front().text;
        EXPECT_TRUE(asked.startsWith(QStringLiteral("The rider \"Bea Moss\" was deleted by another copy")))
            << asked.toStdString();
        EXPECT_TRUE(asked.contains(QStringLiteral("LastName: Moss"))) << answer.button;
        EXPECT_EQ(m_riders->value(QStringLiteral("FirstName")).toString(), QString::fromLatin1(answer.shownFirst))
            << answer.button;
        QSqlQuery count(QSqlDatabase::database(QStringLiteral("nav")));
        ASSERT_TRUE(count.exec(QStringLiteral("SELECT count(*) FROM anatomicaldata")) && count.next());
        EXPECT_EQ(count.value(0).toInt(), answer.riders) << answer.button;
        if (answer.riders == 4) {
            EXPECT_EQ(m_riders->value(QStringLiteral("LastName")).toString(), QStringLiteral("Moss"));
            EXPECT_EQ(m_riders->position(), m_riders->count() - 1);
            EXPECT_GT(m_riders->value(QStringLiteral("ID")).toLongLong(), deletedId);  // a number never given before
        }
        m_riders->discardPending();
        // The table as the next answer expects it: the sample rider, Ada, Bea and Cy.
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM anatomicaldata WHERE \"ID\" <> 1")));
        for (const char* name : {"Ada", "Bea", "Cy"}) {
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO anatomicaldata (\"FirstName\") VALUES ('%1')")
                                 .arg(QString::fromLatin1(name))));
        }
    }
}

// A row another copy stored after it was read is not deleted: it is shown as stored, with a message.
TEST_P(Navigator, DeletingARowStoredElsewhereSinceLeavesItAndShowsIt) {
    m_riders->move(1);
    ASSERT_TRUE(
        exec(QStringLiteral("UPDATE anatomicaldata SET \"LastName\" = 'Quill', \"RowVersion\" = \"RowVersion\" + 1 "
                            "WHERE \"FirstName\" = 'Ada'")));
    QSignalSpy failed(m_riders.get(), &RecordNavigator::storeFailed);
    EXPECT_FALSE(m_riders->deleteCurrent());
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed.at(0).at(0).toString().contains(QStringLiteral("was not deleted")))
        << failed.at(0).at(0).toString().toStdString();
    EXPECT_EQ(m_riders->value(QStringLiteral("LastName")).toString(), QStringLiteral("Quill"));
    EXPECT_EQ(m_riders->count(), 4);
    EXPECT_TRUE(m_riders->deleteCurrent());  // asked again, it goes
    EXPECT_EQ(m_riders->count(), 3);
}

// Two stations (two processes) on the hardware catalogue: one deletes the last fork crown and adds another; the other
// still shows the deleted one and stores an edit to it. The new crown never takes that edit: catalogue rows have keys
// that are never given out again.
TEST_P(Navigator, ACatalogueEditNeverLandsOnARowAddedElsewhereAfterADelete) {
    const QString hardware = m_store.location(DatabaseKind::Hardware);
    ASSERT_TRUE(OpenDatabase(DatabaseKind::Hardware, hardware, QStringLiteral("hw a")).ok());
    ASSERT_TRUE(OpenDatabase(DatabaseKind::Hardware, hardware, QStringLiteral("hw b")).ok());
    {
        const QString table = QStringLiteral("Fork Crown");
        const QString height = QStringLiteral("Crown Height");
        RecordNavigator a(Store(QStringLiteral("hw a")), table);
        ASSERT_TRUE(a.open());
        a.moveLast();
        const CommandRun other = RunOtherStation({hardware, QStringLiteral("hardware"), QStringLiteral("replace-last"),
                                                  table, height, QStringLiteral("31")});
        ASSERT_EQ(other.status, 0) << other.err.toStdString();

        a.setValue(height, 99.0);
        EXPECT_FALSE(a.store());
        EXPECT_TRUE(a.pendingMessage().contains(QStringLiteral("deleted"))) << a.pendingMessage().toStdString();

        RecordNavigator check(Store(QStringLiteral("hw b")), table);
        ASSERT_TRUE(check.open());
        check.moveLast();
        EXPECT_EQ(check.value(height).toDouble(), 31.0);
        EXPECT_EQ(check.count(), 3);
    }
    CloseDatabase(QStringLiteral("hw a"));
    CloseDatabase(QStringLiteral("hw b"));
}

TEST(FieldValues, NumbersRoundTripThroughTheirText) {
    EXPECT_EQ(FieldBinder::StoredValue(QStringLiteral("477.754"), true).toDouble(), 477.754);
    EXPECT_TRUE(FieldBinder::StoredValue(QString(), true).isNull());
    EXPECT_EQ(FieldBinder::StoredValue(QStringLiteral("abc"), true).toString(), QStringLiteral("abc"));
    EXPECT_EQ(FieldBinder::DisplayText(QVariant(479.843)), QStringLiteral("479.843"));
    EXPECT_EQ(FieldBinder::DisplayText(QVariant(qlonglong(12))), QStringLiteral("12"));
    const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FieldBinder::StoredValue(QStringLiteral("862,7"), true).toDouble(), 862.7);
    EXPECT_EQ(FieldBinder::DisplayText(QVariant(862.7)), QStringLiteral("862,7"));
}

}  // namespace
