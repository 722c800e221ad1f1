// The rider additions of the measurement window: the finder's filter, order and keyboard choice, a person measured
// more than once found once, deleting a person with everything kept of them, the fit history of a person, and
// starting on the rider the program was last closed on.
#include "fit/ui/fit_history_window.h"
#include "measurement/ui/customer_window.h"
#include "measurement/ui/find_rider_dialog.h"
#include "measurement/ui/measurement_window.h"
#include "storage/database.h"
#include "storage/fit_history.h"
#include "storage/opened_store.h"
#include "storage/record_navigator.h"
#include "tests/gui/program_fixture.h"
#include "tests/test_support.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <array>
#include <tuple>

namespace {

// IDs 2 to 5 after the sample rider.
const char* const kRiders[][2] = {{"Ilse", "Varga"}, {"Tomas", "Varga"}, {"Wren", "Okafor"}, {"Mira", "Qu_ist"}};
// The database hands out IDs in insertion order, so a rider's ID is the place in kRiders plus 2:
// Wren, at index 2, gets 4 and Mira, at index 3, gets 5. Reordering the table changes these
// constants and the IDs written out in the tests.
constexpr qint64 kWren = 4;
constexpr qint64 kMira = 5;

// The program started on five riders: the sample rider, who has ID 1, and the four of kRiders. The
// helpers read through the running program's own windows and connection, so they work only once
// SetUp has started it, and they look these up anew at each call because a restart replaces them.
class RiderAdditions : public ProgramFixture {
protected:
    // Called by SetUp before the program is made, so the rows are already there when the
    // measurement window first reads them. A failed ASSERT leaves only this method; SetUp then
    // sees the fatal failure and does not start the program.
    void seed() override {
        const QString connection = QStringLiteral("seed");
        ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, riderStore(), connection).ok());
        {
            // The inner block ends the query, and the database handle it holds, before the
            // connection is closed below. Qt wants no query left on a connection that is being
            // removed.
            QSqlQuery insert(QSqlDatabase::database(connection));
            insert.prepare(QStringLiteral("INSERT INTO anatomicaldata (\"FirstName\", \"LastName\") VALUES (?, ?)"));
            for (const auto& rider : kRiders) {
                // One prepared statement serves every rider: each exec starts the positional
                // values afresh, so the next two calls fill the first and second placeholders
                // again.
                insert.addBindValue(QString::fromLatin1(rider[0]));
                insert.addBindValue(QString::fromLatin1(rider[1]));
                ASSERT_TRUE(insert.exec());
            }
        }
        CloseDatabase(connection);
    }
    MeasurementWindow* measurement() const { return forms().find<MeasurementWindow>(WindowName::kBodyMeasurements); }
    QString currentFirstName() const { return measurement()->riders().value(QStringLiteral("FirstName")).toString(); }
    // The connection the program itself uses for its riders. A test sees through it what the
    // windows have stored, and a row changed through it changes under the open windows without
    // their being told.
    QSqlDatabase db() const { return QSqlDatabase::database(forms().context().riders.connectionName()); }
    // The statement takes one placeholder, the ID. A count always yields a row, so -1 means that
    // the statement failed; a mistyped table name can therefore not pass for "0 rows left".
    int count(const QString& statement, qint64 id) const {
        QSqlQuery query(db());
        query.prepare(statement);
        query.addBindValue(id);
        query.exec();
        return query.next() ? query.value(0).toInt() : -1;
    }
    // The finder, opened from the measurement window as Ctrl+F opens it.
    FindRiderDialog* openFinder() const {
        // The dialog is looked up after findRider has returned, so it has to stay open without
        // holding up its caller. The lookup relies on the dialog being a child of the measurement
        // window.
        measurement()->findRider();
        auto* dialog = measurement()->findChild<FindRiderDialog*>(QStringLiteral("dlgFindRider"));
        // ASSERT needs a function returning void, so a missing dialog is only recorded here, and
        // each test asserts on the pointer before using it.
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // The texts come in the order shown, top-level rows only, so comparing the result with a list
    // checks the sorting as well as the filtering.
    static QStringList columnTexts(const QTreeWidget* list, int column) {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            texts << list->topLevelItem(i)->text(column);
        }
        return texts;
    }
    // Column 0 holds the last name and column 1 the first name; further on, column 4 holds the
    // record's ID and column 5 the number of measurements.
    static QStringList shownFirstNames(const QTreeWidget* list) { return columnTexts(list, 1); }
};

TEST_F(RiderAdditions, TheFinderFiltersSortsAndGoesToTheRiderChosenByKeyboard) {
    FindRiderDialog* dialog = openFinder();
    ASSERT_NE(dialog, nullptr);
    auto* typed = childOf<QLineEdit>(dialog, QStringLiteral("txtFind"));
    auto* list = childOf<QTreeWidget>(dialog, QStringLiteral("lstRiders"));
    auto* matches = childOf<QLabel>(dialog, QStringLiteral("lblMatches"));
    EXPECT_EQ(list->topLevelItemCount(), 5);  // everyone, by last name
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Okafor"));

    struct Typed {
        const char* text;
        QStringList firstNames;
        const char* says;
    };
    // The cases cover one filter rule each. "VARG" matches part of a name in either case. "varga
    // to" needs both words, each in whichever name holds it, so Ilse Varga drops out for want of
    // "to". "4" is found as Wren's ID. "%" is an ordinary character: taken as a wildcard of SQL it
    // would list everyone.
    const Typed cases[] = {
        {"VARG", {QStringLiteral("Ilse"), QStringLiteral("Tomas")}, "2 riders"},
        {"varga to", {QStringLiteral("Tomas")}, "1 rider"},
        {"4", {QStringLiteral("Wren")}, "1 rider"},
        {"qu_", {QStringLiteral("Mira")}, "1 rider"},  // "_" stands for itself, not for any letter
        {"%", {}, "No rider matches \"%\"."},
    };
    for (const Typed& c : cases) {
        // Key clicks add to what the field holds, so without this each case would search for its
        // text joined to the one before.
        typed->clear();
        QTest::keyClicks(typed, QString::fromLatin1(c.text));
        // Runs the search the typing has left waiting, so the test need not sit out the pause.
        dialog->runPendingSearch();
        EXPECT_EQ(shownFirstNames(list), c.firstNames) << c.text;
        EXPECT_EQ(matches->text(), QString::fromLatin1(c.says)) << c.text;
    }

    typed->clear();
    QTest::keyClicks(typed, QStringLiteral("varga"));
    dialog->runPendingSearch();
    // The header's signal stands in for a mouse click on the column. The first one sorts Ilse
    // before Tomas, the second reverses that to Tomas, Ilse.
    emit list->header()->sectionClicked(1);  // by first name
    emit list->header()->sectionClicked(1);  // and turned round
    EXPECT_EQ(shownFirstNames(list), (QStringList{QStringLiteral("Tomas"), QStringLiteral("Ilse")}));
    // The keys go to the text field, which must pass Down on to the list. The first row, Tomas, is
    // already chosen, so one Down reaches Ilse and Return takes her. Were nothing chosen
    // beforehand, Down would stop at Tomas.
    QTest::keyClick(typed, Qt::Key_Down);
    QTest::keyClick(typed, Qt::Key_Return);
    // The pointer is read after Return, so the dialog has to close without being destroyed on the
    // spot.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(currentFirstName(), QStringLiteral("Ilse"));
}

// Typing searches once the fitter pauses, not at every keystroke; Enter does not wait for the pause, and chooses
// from what was typed.
TEST_F(RiderAdditions, TheFinderSearchesAfterAPauseInTypingOrAtEnter) {
    FindRiderDialog* dialog = openFinder();
    ASSERT_NE(dialog, nullptr);
    auto* typed = childOf<QLineEdit>(dialog, QStringLiteral("txtFind"));
    auto* list = childOf<QTreeWidget>(dialog, QStringLiteral("lstRiders"));

    QTest::keyClicks(typed, QStringLiteral("okaf"));
    // No events are processed between the last key and this check beyond those of the typing
    // itself, so it holds as long as the pause is longer than four simulated keystrokes take.
    EXPECT_EQ(list->topLevelItemCount(), 5);  // still everyone: the pause has not passed
    // Waiting runs the event loop, without which the search timer could not fire. The 5000 ms are
    // an upper limit; the wait ends as soon as one row is left.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->topLevelItemCount() == 1; }, 5000));
    EXPECT_EQ(shownFirstNames(list), QStringList{QStringLiteral("Wren")});

    typed->clear();
    QTest::keyClicks(typed, QStringLiteral("tomas"));
    // There is no runPendingSearch here on purpose: the list need not show the matches for "tomas"
    // yet. Return has to run the search first, or it would choose from the rows of an earlier one.
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(currentFirstName(), QStringLiteral("Tomas"));
}

// A number typed is first of all a rider's ID: that rider leads the list, so Enter goes to it, before riders whose
// names hold the digits.
TEST_F(RiderAdditions, TheRiderWhoseIdIsTypedComesFirst) {
    {
        // Added while the program runs, after the four seeded riders, so Anke gets ID 6. The
        // finder must read the database itself to list her, since the measurement window was
        // filled before she existed.
        QSqlQuery insert(db());
        ASSERT_TRUE(insert.exec(
            QStringLiteral("INSERT INTO anatomicaldata (\"FirstName\", \"LastName\") VALUES ('Anke', 'Becker2')")));
    }
    FindRiderDialog* dialog = openFinder();
    ASSERT_NE(dialog, nullptr);
    auto* typed = childOf<QLineEdit>(dialog, QStringLiteral("txtFind"));
    auto* list = childOf<QTreeWidget>(dialog, QStringLiteral("lstRiders"));
    QTest::keyClicks(typed, QStringLiteral("2"));
    dialog->runPendingSearch();
    // By last name alone Becker2 would stand before Varga. Ilse leads only because her ID is
    // exactly 2, whereas Anke merely has the digit in her name.
    EXPECT_EQ(shownFirstNames(list), (QStringList{QStringLiteral("Ilse"), QStringLiteral("Anke")}));
    emit list->header()->sectionClicked(1);  // by first name ("Anke" before "Ilse"), and still the ID first
    EXPECT_EQ(shownFirstNames(list), (QStringList{QStringLiteral("Ilse"), QStringLiteral("Anke")}));
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(measurement()->currentRiderId(), 2);
}

TEST_F(RiderAdditions, DeletingARiderTakesItsFitsAndSparesTheSampleRider) {
    ASSERT_TRUE(measurement()->goToRider(kWren));
    // StoreFit answers with an error text, and an empty string means that the fit was stored. The
    // fit gives the question below something to count and the delete something to take along.
    ASSERT_EQ(StoreFit(db(), {{QStringLiteral("RiderID"), kWren}, {QStringLiteral("FittedAt"), QStringLiteral("x")}}),
              QString());
    const QString riders = QStringLiteral("SELECT count(*) FROM anatomicaldata WHERE \"ID\" = ?");
    const QString fits = QStringLiteral("SELECT count(*) FROM \"FitHistory\" WHERE \"RiderID\" = ?");

    // The answers are button indexes, set before the call because deleteRider asks while it runs.
    // Cancel is 0 and Delete is 1.
    QuestionAnswers() = {0};  // "Cancel"
    measurement()->deleteRider();
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text,
              QStringLiteral("Delete the rider Wren Okafor (ID 4) with everything kept of this person: 1 measurement "
                             "record and 1 stored fit? This cannot be undone."));
    // Cancel must leave the row in place, which is also what lets the same rider be deleted in the
    // next step.
    EXPECT_EQ(count(riders, kWren), 1);

    QuestionAnswers() = {1};  // "Delete"
    measurement()->deleteRider();
    EXPECT_EQ(count(riders, kWren), 0);
    EXPECT_EQ(count(fits, kWren), 0);
    // With record 4 gone the window steps back to record 3, rather than on to Mira.
    EXPECT_EQ(currentFirstName(), QStringLiteral("Tomas"));  // the rider before

    // The two questions about Wren are still in the list; without clearing it the count below
    // would be 3.
    ShownMessages().clear();
    ASSERT_TRUE(measurement()->goToRider(1));
    measurement()->deleteRider();
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, QStringLiteral("The sample rider cannot be deleted."));
    EXPECT_EQ(count(riders, 1), 1);
    // A rider who is gone cannot be gone to: goToRider reports false for the deleted ID.
    EXPECT_FALSE(measurement()->goToRider(kWren));
}

// Another station stored the rider after this one showed it: the delete asks a second time, keeps the rider on
// "Keep the Rider" (showing the other station's values), and deletes on "Delete". A rider this window stored
// itself is deleted with the one question.
TEST_F(RiderAdditions, DeletingARiderAnotherStationChangedAsksFirst) {
    ASSERT_TRUE(measurement()->goToRider(kWren));
    // Plays the other station: a store and a navigator of its own on the same database. Both end
    // with the lambda, so the change is stored and the second store closed before the window under
    // test deletes. An ASSERT failing in here ends only the lambda, not the test.
    const auto storedElsewhere = [this](const QString& lastName) {
        OpenedStore other(DatabaseKind::Velmora, riderStore());
        RecordNavigator theirs(other.store(), QStringLiteral("anatomicaldata"));
        ASSERT_TRUE(theirs.open());
        theirs.setPosition(theirs.find(QStringLiteral("ID"), kWren));
        theirs.setValue(QStringLiteral("LastName"), lastName);
        ASSERT_TRUE(theirs.store());
    };
    const QString riders = QStringLiteral("SELECT count(*) FROM anatomicaldata WHERE \"ID\" = ?");

    // The window still shows "Okafor" while the database now holds "Okafor-Lind", and this
    // difference is what brings up the second question. The question names the rider as shown
    // here, with the old last name.
    storedElsewhere(QStringLiteral("Okafor-Lind"));
    QuestionAnswers() = {1, 0};  // "Delete", then "Keep the Rider"
    measurement()->deleteRider();
    ASSERT_EQ(ShownMessages().size(), 2u);
    EXPECT_EQ(ShownMessages()[1].text,
              QStringLiteral("Another copy of the program has changed the rider Wren Okafor since it was shown here. "
                             "Delete the rider all the same?"));
    EXPECT_EQ(count(riders, kWren), 1);
    EXPECT_EQ(measurement()->riders().value(QStringLiteral("LastName")).toString(), QStringLiteral("Okafor-Lind"));

    // After "Keep the Rider" the window shows "Okafor-Lind", so writing "Okafor" back is again a
    // change it has not seen. Storing "Okafor-Lind" once more would leave the row equal to what is
    // shown.
    storedElsewhere(QStringLiteral("Okafor"));
    ShownMessages().clear();
    QuestionAnswers() = {1, 1};  // "Delete", and "Delete" again
    measurement()->deleteRider();
    EXPECT_EQ(ShownMessages().size(), 2u);
    EXPECT_EQ(count(riders, kWren), 0);

    // An edit this window stored itself is no news to it.
    ASSERT_TRUE(measurement()->goToRider(kMira));
    // The edit goes through the window's own navigator, so what it shows and what is stored agree
    // again after store(), and a single answer is enough.
    measurement()->riders().setValue(QStringLiteral("LastName"), QStringLiteral("Quist"));
    ASSERT_TRUE(measurement()->riders().store());
    ShownMessages().clear();
    QuestionAnswers() = {1};
    measurement()->deleteRider();
    EXPECT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(count(riders, kMira), 0);
}

TEST_F(RiderAdditions, TheProgramStartsOnTheRiderItWasLastClosedOn) {
    ASSERT_TRUE(measurement()->goToRider(kMira));
    const auto restart = [this] {
        // The old program is destroyed, and its deferred deletions delivered, before the new one
        // is made. Assigning newProgram() directly would construct the second while the first
        // still had its windows and database open. The folder stays the same, so what the first
        // remembered is there for the second.
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app = newProgram();
        ASSERT_TRUE(m_app->Main());
    };
    restart();
    EXPECT_EQ(currentFirstName(), QStringLiteral("Mira"));

    QSqlQuery(db()).exec(QStringLiteral("DELETE FROM anatomicaldata WHERE \"ID\" = 5"));
    ASSERT_TRUE(measurement()->goToRider(kWren));
    // The order matters: the unload notes ID 4 while Wren still exists, and only then is the row
    // deleted behind the program's back. The next start is thus left with an ID that finds no one
    // and falls back on the sample rider, without a message.
    m_app->forms().unload(WindowName::kBodyMeasurements);  // remembers Wren
    QSqlQuery(db()).exec(QStringLiteral("DELETE FROM anatomicaldata WHERE \"ID\" = 4"));
    restart();
    EXPECT_EQ(currentFirstName(), QStringLiteral("Sample"));
    EXPECT_TRUE(ShownMessages().empty());
}

// A person measured twice: the contact Petra Lunde with record 6 (Lumbrod) and record 7 (caliper, the latest), three
// fits over the two and a frame design; Anke Becker (8) after them has no contact.
class PersonAdditions : public RiderAdditions {
protected:
    // These follow from the insertion order in seed(): the sample rider has 1, the base class adds
    // 2 to 5, and the three records here come next.
    static constexpr qint64 kPetraFirst = 6;
    static constexpr qint64 kPetraLatest = 7;
    static constexpr qint64 kAnke = 8;

    void seed() override {
        // Runs first so that the four riders keep IDs 2 to 5. It has closed its connection by the
        // time it returns, which frees the name "seed" for use again below.
        RiderAdditions::seed();
        const QString connection = QStringLiteral("seed");
        ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, riderStore(), connection).ok());
        {
            const QSqlDatabase db = QSqlDatabase::database(connection);
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(
                QStringLiteral("INSERT INTO \"Customers\" (\"FirstName\", \"LastName\") VALUES ('Petra', 'Lunde')")));
            // Reads back the key the database gave the contact just inserted. It is the highest
            // one, whatever contacts the database held before.
            ASSERT_TRUE(query.exec(QStringLiteral("SELECT max(\"CustomeID\") FROM \"Customers\"")) && query.next());
            m_petra = query.value(0).toLongLong();
            query.prepare(
                QStringLiteral("INSERT INTO anatomicaldata (\"FirstName\", \"LastName\", \"CustomerID\", "
                               "\"DataSource\", \"DateofFitting\") VALUES (?, ?, ?, ?, ?)"));
            // A null of integer type, stored as NULL in "CustomerID". Anke is thereby a record
            // without a contact, not one pointing at a contact numbered 0.
            const QVariant none(QMetaType::fromType<qint64>());
            // The fields stand in the order of the columns in the statement above. The finder
            // shows data source "2" as Lumbrod and "1" as Velmora Caliper. Record 7 is the later
            // one both by ID and by date, 9/10/26 against 3/4/25.
            const std::tuple<const char*, const char*, QVariant, const char*, const char*> records[] = {
                {"Petra", "Lunde", m_petra, "2", "3/4/25"},
                {"Petra", "Lunde", m_petra, "1", "9/10/26"},
                {"Anke", "Becker", none, "", ""}};
            for (const auto& [first, last, contact, method, date] : records) {
                for (const QVariant& value :
                     {QVariant(QString::fromLatin1(first)), QVariant(QString::fromLatin1(last)), contact,
                      QVariant(QString::fromLatin1(method)), QVariant(QString::fromLatin1(date))}) {
                    query.addBindValue(value);
                }
                ASSERT_TRUE(query.exec());
            }
            // One fit for record 6 and two for record 7. The ID completes the day, so
            // "2026-12-1%1" becomes 2026-12-16 for the first and 2026-12-17 for the other two,
            // which therefore share the same time.
            for (const qint64 rider : {kPetraFirst, kPetraLatest, kPetraLatest}) {
                ASSERT_EQ(
                    StoreFit(db, {{QStringLiteral("RiderID"), rider},
                                  {QStringLiteral("FittedAt"), QStringLiteral("2026-12-1%1 10:00:00").arg(rider)}}),
                    QString());
            }
            // A frame design hangs on the contact, not on a measurement record, so deleting by
            // record ID alone would leave it behind.
            query.prepare(QStringLiteral("INSERT INTO \"FrameData\" (\"CustomerID\") VALUES (?)"));
            query.addBindValue(m_petra);
            ASSERT_TRUE(query.exec());
        }
        CloseDatabase(connection);
    }
    // Opens the contact window and leaves it standing on Petra, so that a delete made in the
    // measurement window has a second open window to keep in step. The pointer is null, with a
    // failure recorded, when the window did not open.
    CustomerWindow* contactsOnPetra() {
        forms().show(WindowName::kCustomerData);
        auto* contacts = forms().find<CustomerWindow>(WindowName::kCustomerData);
        EXPECT_NE(contacts, nullptr);
        if (contacts != nullptr) {
            contacts->contacts().setPosition(contacts->contacts().find(QStringLiteral("CustomeID"), m_petra));
            EXPECT_EQ(contacts->contacts().value(QStringLiteral("FirstName")).toString(), QStringLiteral("Petra"));
        }
        return contacts;
    }
    // Rows of the person left: measurement records, fits, designs, contacts.
    std::array<int, 4> petraLeft() const {
        // Records, designs and the contact are counted by Petra's contact key. Fits carry only a
        // record ID, so they are counted from record 6 upwards; this works because Anke, record 8,
        // has no fits. Giving her one would spoil the second number.
        const QString records = QStringLiteral("SELECT count(*) FROM anatomicaldata WHERE \"CustomerID\" = ?");
        return {count(records, m_petra),
                count(QStringLiteral("SELECT count(*) FROM \"FitHistory\" WHERE \"RiderID\" >= ?"), kPetraFirst),
                count(QStringLiteral("SELECT count(*) FROM \"FrameData\" WHERE \"CustomerID\" = ?"), m_petra),
                count(QStringLiteral("SELECT count(*) FROM \"Customers\" WHERE \"CustomeID\" = ?"), m_petra)};
    }

    // Filled in by seed() with the key read back from the database.
    qint64 m_petra = 0;
};

TEST_F(PersonAdditions, TheFinderListsAPersonOnceAndOffersEachMeasurement) {
    FindRiderDialog* dialog = openFinder();
    ASSERT_NE(dialog, nullptr);
    auto* typed = childOf<QLineEdit>(dialog, QStringLiteral("txtFind"));
    auto* list = childOf<QTreeWidget>(dialog, QStringLiteral("lstRiders"));
    auto* measurements = childOf<QTreeWidget>(dialog, QStringLiteral("lstMeasurements"));

    QTest::keyClicks(typed, QStringLiteral("lunde"));
    dialog->runPendingSearch();
    EXPECT_EQ(columnTexts(list, 4), QStringList{QStringLiteral("7")});  // the latest record stands for the person
    EXPECT_EQ(columnTexts(list, 5), QStringList{QStringLiteral("2")});
    EXPECT_EQ(columnTexts(measurements, 2), (QStringList{QStringLiteral("7"), QStringLiteral("6")}));
    EXPECT_EQ(columnTexts(measurements, 0), (QStringList{QStringLiteral("9/10/26"), QStringLiteral("3/4/25")}));
    EXPECT_EQ(columnTexts(measurements, 1),
              (QStringList{QStringLiteral("Velmora Caliper"), QStringLiteral("Lumbrod")}));
    // The latest measurement is selected from the start, so Enter without a further choice would
    // open record 7.
    EXPECT_EQ(measurements->currentItem()->text(2), QStringLiteral("7"));

    // Riders without a contact stay one a record, each with its own measurement.
    typed->clear();
    QTest::keyClicks(typed, QStringLiteral("varga"));
    dialog->runPendingSearch();
    // Two rows although both are called Varga: records are joined by their contact, not by name.
    // The list below belongs to the selected row, Ilse, and holds just her record 2.
    EXPECT_EQ(columnTexts(list, 4), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(columnTexts(measurements, 2), QStringList{QStringLiteral("2")});

    // The ID of the older record finds the person with that record selected: Enter opens it.
    typed->clear();
    QTest::keyClicks(typed, QStringLiteral("6"));
    dialog->runPendingSearch();
    // At least one row rather than exactly one, since a typed digit may also occur in other
    // riders' data. The assertion also guards the access to row 0 that follows.
    ASSERT_GE(list->topLevelItemCount(), 1);
    // The row keeps showing the person's latest record, 7, while the list of measurements has 6
    // selected. Enter goes by the selected measurement, so the window opens on 6.
    EXPECT_EQ(list->topLevelItem(0)->text(4), QStringLiteral("7"));
    EXPECT_EQ(measurements->currentItem()->text(2), QStringLiteral("6"));
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(measurement()->currentRiderId(), kPetraFirst);
}

TEST_F(PersonAdditions, TheFitHistoryOfARiderListsTheFitsOfEveryMeasurement) {
    // Started from either record the history must be the same, because the fits are gathered
    // through the contact both records share. Gathered by record, the passes would list one fit
    // and two.
    for (const qint64 record : {kPetraFirst, kPetraLatest}) {
        ShowFitHistory(forms(), record, QStringLiteral("Petra Lunde"));
        // The window is looked up again in each pass, after ShowFitHistory, so no pointer from the
        // pass before is relied on.
        auto* window = forms().find<FitHistoryWindow>(WindowName::kFitHistory);
        ASSERT_NE(window, nullptr);
        auto* listed = childOf<QTreeWidget>(window, QStringLiteral("lstFits"));
        ASSERT_EQ(listed->topLevelItemCount(), 3) << record;
        QStringList labels;
        for (int i = 0; i < listed->topLevelItemCount(); ++i) {
            labels << listed->topLevelItem(i)->text(0) + QStringLiteral(", ") + listed->topLevelItem(i)->text(1);
        }
        // The newest fit comes first, and each line names the method of the record it belongs to:
        // two caliper fits of record 7, then the Lumbrod fit of record 6.
        EXPECT_EQ(labels, (QStringList{QStringLiteral("2026-12-17 10:00:00, Velmora Caliper"),
                                       QStringLiteral("2026-12-17 10:00:00, Velmora Caliper"),
                                       QStringLiteral("2026-12-16 10:00:00, Lumbrod")}));
        // Any two compare, a fit of each record among them.
        listed->topLevelItem(0)->setSelected(true);
        listed->topLevelItem(2)->setSelected(true);
        EXPECT_EQ(childOf<QTreeWidget>(window, QStringLiteral("lstCompare"))->columnCount(), 4);
        // The hint puts the older fit first, although the newer one, row 0, was selected first:
        // the order goes by time, not by selection.
        EXPECT_EQ(childOf<QLabel>(window, QStringLiteral("lblHint"))->text(),
                  QStringLiteral("2026-12-16 10:00:00 (Lumbrod) and 2026-12-17 10:00:00 (Velmora Caliper) side by "
                                 "side; what changed is in bold."));
    }
}

// The question names everything of the person; "Delete All" takes the two records with their fits, the design and
// the contact, the navigator drops both records, and the contact window leaves the contact.
TEST_F(PersonAdditions, DeletingAPersonTakesEveryRecordAndTheContact) {
    // Opened before anything is deleted, so the contact window has Petra loaded and must let go of
    // her on its own when the measurement window deletes her.
    CustomerWindow* contacts = contactsOnPetra();
    ASSERT_NE(contacts, nullptr);
    ASSERT_TRUE(measurement()->goToRider(kPetraLatest));
    // Taken before the delete, to compare with afterwards: IDs 1 to 8 make 8 records here, and 6
    // must be left.
    const int riders = measurement()->riders().count();

    QuestionAnswers() = {0};  // "Cancel"
    measurement()->deleteRider();
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text,
              QStringLiteral("Delete the rider Petra Lunde (ID 7) with everything kept of this person: 2 measurement "
                             "records, 3 stored fits, 1 frame design and the contact in Rider Data? \"Delete, Keep "
                             "Contact\" keeps the contact for a rider who stays a customer. This cannot be undone."));
    EXPECT_EQ(petraLeft(), (std::array<int, 4>{2, 3, 1, 1}));

    QuestionAnswers() = {1};  // "Delete All"
    measurement()->deleteRider();
    EXPECT_EQ(petraLeft(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(measurement()->riders().count(), riders - 2);
    // Record 7 was shown, and the one before it, 6, is deleted as well, so the window has to step
    // back as far as 5.
    EXPECT_EQ(measurement()->currentRiderId(), kMira);  // the record before the place of the one shown
    EXPECT_EQ(measurement()->riders().find(QStringLiteral("ID"), kPetraFirst), -1);
    // Moving on from 5 must land on 8. A navigator that still held 6 or 7 would stop at a record
    // that no longer exists.
    measurement()->riders().moveNext();
    EXPECT_EQ(measurement()->currentRiderId(), kAnke);
    EXPECT_EQ(contacts->contacts().find(QStringLiteral("CustomeID"), m_petra), -1);
    EXPECT_NE(contacts->contacts().value(QStringLiteral("FirstName")).toString(), QStringLiteral("Petra"));
    // The list was not cleared after "Cancel", so the two are the question asked then and the one
    // answered with "Delete All". A third would mean that the program took its own delete for
    // another station's change.
    EXPECT_EQ(ShownMessages().size(), 2u);  // the question, and nothing else
}

TEST_F(PersonAdditions, DeletingAPersonCanKeepTheContact) {
    CustomerWindow* contacts = contactsOnPetra();
    ASSERT_NE(contacts, nullptr);
    // Starts from the older record this time: the newer one must go too, whichever of the two is
    // shown.
    ASSERT_TRUE(measurement()->goToRider(kPetraFirst));

    QuestionAnswers() = {2};  // "Delete, Keep Contact"
    measurement()->deleteRider();
    // Only the contact is left; the frame design goes although the contact it hangs on stays.
    EXPECT_EQ(petraLeft(), (std::array<int, 4>{0, 0, 0, 1}));
    EXPECT_EQ(measurement()->currentRiderId(), kMira);
    // The contact window must still stand on Petra, since her contact was not touched.
    EXPECT_EQ(contacts->contacts().value(QStringLiteral("FirstName")).toString(), QStringLiteral("Petra"));
}

}  // namespace
