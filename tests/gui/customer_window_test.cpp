// The rider contact window: opened from the main window's "Rider Data", new contact rows, "Velmora" opening the
// rider's latest measurement (or starting the first, linked to the contact) and "Measure Again" starting another.
#include "measurement/ui/customer_window.h"
#include "app/application.h"
#include "app/main_window.h"
#include "measurement/ui/measurement_window.h"
#include "session/current_date.h"
#include "storage/database.h"
#include "tests/gui/program_fixture.h"
#include "tests/test_support.h"
#include "ui/window_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Works the rider contact window through its buttons and fields, then checks the outcome both in
// the widgets and by querying the rider database on the program's own connection. SetUp opens the
// window from the main window and keeps a pointer to it, which the tests and helpers rely on. From
// there the path runs from a contact row to a linked row in anatomicaldata, and on to the
// measurement window and the rider name on the main window. A derived fixture empties the contact
// table beforehand, so the same path is also taken with no contact to start from.
class CustomerWindowTest : public ProgramFixture {
protected:
    // A fatal failure or a skip in the base SetUp only returns from that call, so it is checked
    // here before the main window is used. Messages raised while opening are dropped, which lets
    // each test count its own from zero.
    void SetUp() override {
        ProgramFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        click(childOf<QPushButton>(mainWindow(), QStringLiteral("Command4")));
        m_window = forms().find<CustomerWindow>(WindowName::kCustomerData);
        ASSERT_NE(m_window, nullptr);
        ShownMessages().clear();
    }
    template <class T = QLineEdit>
    T* child(const char* name) const {
        return childOf<T>(m_window, QString::fromLatin1(name));
    }
    // Gives -1 when the query yields no row, a value no real count can have. Tests compare counts
    // before and after a click, so they don't depend on how many rows the store starts with.
    int measurementRows() const {
        QSqlQuery query(QSqlDatabase::database(Application::velmoraConnection()));
        query.exec(QStringLiteral("SELECT COUNT(*) FROM anatomicaldata"));
        return query.next() ? query.value(0).toInt() : -1;
    }
    // The new row is added first, so the keystrokes go into it and not into the contact shown
    // before. An empty string types nothing and leaves that field empty, which is how a missing
    // name is set up.
    void addContact(const QString& first, const QString& last) {
        QTest::mouseClick(child<QPushButton>("cmdAddNew"), Qt::LeftButton);
        QTest::keyClicks(child("Text3"), first);
        QTest::keyClicks(child("Text4"), last);
    }

    // Borrowed from the program's forms. It stays usable after the window hides, because hiding
    // keeps the form loaded, but must not be used once the forms are unloaded.
    CustomerWindow* m_window = nullptr;
};

TEST_F(CustomerWindowTest, OpensOnTheFirstContactWithItsFieldsAndButtons) {
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Rider Data"));
    EXPECT_EQ(child("Text3")->text(), QStringLiteral("Sample"));
    EXPECT_EQ(child("Text1")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QComboBox>("Combo1")->count(), 3);
    EXPECT_TRUE(child<QComboBox>("Combo1")->isEditable());
    EXPECT_EQ(child<QComboBox>("Combo2")->itemText(1), QStringLiteral("Female"));
    EXPECT_EQ(child<QPushButton>("cmdVelmora")->text(), QStringLiteral("Velmora"));
    EXPECT_TRUE(child<QPushButton>("cmdDesigner")->isVisible());
}

TEST_F(CustomerWindowTest, AddNewRiderShowsAnEmptyRowDatedToday) {
    // Both flags are set by hand as if a fit and a design had been worked out for the previous
    // rider. Adding a rider has to reset them, or those results would pass for the new rider's.
    m_app->session().FitComputed = 1;
    m_app->session().DesignComputed = 1;
    QTest::mouseClick(child<QPushButton>("cmdAddNew"), Qt::LeftButton);
    // Positions count from 0: the contact shown at opening is at 0 and the new row follows at 1.
    EXPECT_EQ(m_window->contacts().position(), 1);
    EXPECT_EQ(child("Text2")->text(), CurrentDate());
    EXPECT_TRUE(child("Text3")->text().isEmpty());
    EXPECT_TRUE(child("Text4")->text().isEmpty());
    EXPECT_NE(child("Text1")->text(), QStringLiteral("1"));
    EXPECT_EQ(m_app->session().FitComputed, 0);
    EXPECT_EQ(m_app->session().DesignComputed, 0);
}

TEST_F(CustomerWindowTest, VelmoraWithoutANameAsksForItAndAddsNoMeasurementRow) {
    const int rows = measurementRows();
    // Only the last name is given, so the first name check is the one that stops the click.
    addContact(QString(), QStringLiteral("Tamwell"));
    QTest::mouseClick(child<QPushButton>("cmdVelmora"), Qt::LeftButton);
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, QStringLiteral("Rider First Name is required to continue."));
    EXPECT_EQ(ShownMessages()[0].title, QStringLiteral("Rider Name"));
    // Asks the window for its own focus widget, which holds even when the window is not the active
    // one on the desktop.
    EXPECT_EQ(m_window->focusWidget(), child("Text3"));

    child("Text3")->setText(QStringLiteral("Brisa"));
    child("Text4")->clear();
    QTest::mouseClick(child<QPushButton>("cmdVelmora"), Qt::LeftButton);
    // The message list was not cleared after the first click, so the second message is at index 1.
    ASSERT_EQ(ShownMessages().size(), 2u);
    EXPECT_EQ(ShownMessages()[1].text, QStringLiteral("Rider Last Name is required to continue."));
    EXPECT_EQ(ShownMessages()[1].title, QStringLiteral("Rider Name"));
    // Compared with the count taken before the contact was added, so this covers both refused
    // clicks.
    EXPECT_EQ(measurementRows(), rows);
    EXPECT_TRUE(m_window->isVisible());
}

TEST_F(CustomerWindowTest, VelmoraStartsAMeasurementRowLinkedToTheContact) {
    const int rows = measurementRows();
    addContact(QStringLiteral("Brisa"), QStringLiteral("Tamwell"));
    // Read before the click, as the id that the new measurement row has to carry in CustomerID.
    const QString contactId = child("Text1")->text();
    QTest::mouseClick(child<QPushButton>("cmdVelmora"), Qt::LeftButton);
    EXPECT_TRUE(ShownMessages().empty());
    ASSERT_EQ(measurementRows(), rows + 1);

    QSqlQuery query(QSqlDatabase::database(Application::velmoraConnection()));
    // The highest ID is taken as the row just added; the count check above has already shown that
    // exactly one was.
    ASSERT_TRUE(query.exec(
        QStringLiteral("SELECT \"CustomerID\", \"DateofFitting\", \"FirstName\", \"LastName\", \"DataSource\" "
                       "FROM anatomicaldata ORDER BY \"ID\" DESC LIMIT 1")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), contactId);
    EXPECT_EQ(query.value(1).toString(), CurrentDate());
    EXPECT_EQ(query.value(2).toString(), QStringLiteral("Brisa"));
    EXPECT_EQ(query.value(3).toString(), QStringLiteral("Tamwell"));
    EXPECT_TRUE(query.value(4).isNull());
    // The contact itself was stored.
    ASSERT_TRUE(
        query.exec(QStringLiteral("SELECT \"FirstName\" FROM \"Customers\" WHERE \"CustomeID\" = %1").arg(contactId)));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("Brisa"));

    // The measurement window shows the new rider on the Orvex tab, manual mode, centimetres, empty readings.
    auto* measurement = m_app->forms().find<MeasurementWindow>(WindowName::kBodyMeasurements);
    ASSERT_NE(measurement, nullptr);
    EXPECT_TRUE(measurement->isVisible());
    // Positions count from 0, so the new record's position equals the old row count: with 3
    // earlier rows at 0 to 2, it sits at 3.
    EXPECT_EQ(measurement->riders().position(), rows);
    EXPECT_EQ(measurement->findChild<QLineEdit*>(QStringLiteral("Text38"))->text(), QStringLiteral("Brisa"));
    EXPECT_EQ(measurement->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->currentIndex(), 2);
    EXPECT_FALSE(measurement->findChild<QCheckBox*>(QStringLiteral("Check1"))->isChecked());
    EXPECT_EQ(measurement->findChild<QComboBox*>(QStringLiteral("Combo4"))->currentIndex(), 1);
    EXPECT_TRUE(measurement->findChild<QLineEdit*>(QStringLiteral("Text51"))->text().isEmpty());

    EXPECT_EQ(m_app->forms().find<MainWindow>(WindowName::kMain)->riderName(), QStringLiteral("Brisa Tamwell"));
    EXPECT_FALSE(m_window->isVisible());
    // The window is hidden but still loaded, so it can be shown again without being built anew.
    EXPECT_TRUE(m_app->forms().isLoaded(WindowName::kCustomerData));
}

// The sample contact has a measurement record (the sample rider): "Velmora" opens it rather than adding one; "Measure
// Again" adds a record for the same contact, and "Velmora" then opens that one, the latest.
TEST_F(CustomerWindowTest, VelmoraOpensTheLatestMeasurementAndMeasureAgainAddsOne) {
    // The measurement window is already loaded before any button is pressed here, so this one
    // pointer serves the whole test.
    auto* measurement = m_app->forms().find<MeasurementWindow>(WindowName::kBodyMeasurements);
    ASSERT_NE(measurement, nullptr);
    const int rows = measurementRows();
    ASSERT_EQ(child("Text1")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QPushButton>("cmdMeasureAgain")->text(), QStringLiteral("Measure Again"));

    QTest::mouseClick(child<QPushButton>("cmdVelmora"), Qt::LeftButton);
    EXPECT_EQ(measurementRows(), rows);
    EXPECT_EQ(measurement->currentRiderId(), 1);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(m_app->forms().find<MainWindow>(WindowName::kMain)->riderName(), QStringLiteral("Sample Rider"));

    // The Velmora click hid the contact window, so it is shown again before its next button is
    // pressed.
    m_app->forms().show(WindowName::kCustomerData);
    QTest::mouseClick(child<QPushButton>("cmdMeasureAgain"), Qt::LeftButton);
    ASSERT_EQ(measurementRows(), rows + 1);
    const qint64 added = measurement->currentRiderId();
    EXPECT_GT(added, 1);
    EXPECT_EQ(measurement->riders().value(QStringLiteral("CustomerID")).toLongLong(), 1);
    EXPECT_TRUE(measurement->riders().value(QStringLiteral("DataSource")).isNull());

    // Moves away from the added record first. Otherwise the measurement window would still be on
    // it, and the last check would pass even if Velmora had not looked for the latest one.
    ASSERT_TRUE(measurement->goToRider(1));
    m_app->forms().show(WindowName::kCustomerData);
    QTest::mouseClick(child<QPushButton>("cmdVelmora"), Qt::LeftButton);
    // Still one more than at the start: of the three clicks, only Measure Again added a row.
    EXPECT_EQ(measurementRows(), rows + 1);
    EXPECT_EQ(measurement->currentRiderId(), added);
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(CustomerWindowTest, CancelHidesTheWindowAndKeepsItsEdits) {
    child("Text9")->setText(QStringLiteral("Bologna"));
    QTest::mouseClick(child<QPushButton>("CancelButton"), Qt::LeftButton);
    EXPECT_FALSE(m_window->isVisible());
    ASSERT_TRUE(m_app->forms().isLoaded(WindowName::kCustomerData));
    // The table is read only after the forms are unloaded, so the edit must have been stored by
    // then at the latest. m_window is not used past this point.
    m_app->forms().unloadAll();
    QSqlQuery query(QSqlDatabase::database(Application::velmoraConnection()));
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT \"City\" FROM \"Customers\" WHERE \"CustomeID\" = 1")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("Bologna"));
}

// A rider file without contacts: the window shows no row, yet the names typed and "Velmora" make the first contact
// and go on to its measurement row.
class CustomerWindowWithoutContacts : public CustomerWindowTest {
protected:
    // Works on a connection name of its own, apart from the program's, and closes it when done. It
    // has to run before the contact window loads its rows, since the tests expect that window to
    // open empty.
    void seed() override {
        const QString connection = QStringLiteral("seed");
        ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, riderStore(), connection).ok());
        // The query is a temporary that is gone at the end of this statement; Qt warns when a
        // connection is removed while a query still uses it.
        ASSERT_TRUE(QSqlQuery(QSqlDatabase::database(connection)).exec(QStringLiteral("DELETE FROM \"Customers\"")));
        CloseDatabase(connection);
    }
    int contactRows() const {
        QSqlQuery query(QSqlDatabase::database(Application::velmoraConnection()));
        query.exec(QStringLiteral("SELECT COUNT(*) FROM \"Customers\""));
        return query.next() ? query.value(0).toInt() : -1;
    }
};

TEST_F(CustomerWindowWithoutContacts, VelmoraMakesTheFirstContactFromWhatWasTyped) {
    ASSERT_TRUE(m_window->contacts().isEmpty());
    // Only the contacts were deleted, so measurement rows may remain and the count is taken as a
    // starting point, not assumed to be 0.
    const int rows = measurementRows();
    // Add New is not pressed: the text goes into fields with no row behind them, and the click on
    // Velmora has to create the contact from it.
    QTest::keyClicks(child("Text3"), QStringLiteral("Brisa"));
    QTest::keyClicks(child("Text4"), QStringLiteral("Tamwell"));
    QTest::keyClicks(child("Text9"), QStringLiteral("Bologna"));
    QTest::mouseClick(child<QPushButton>("cmdVelmora"), Qt::LeftButton);
    EXPECT_TRUE(ShownMessages().empty());

    ASSERT_EQ(contactRows(), 1);
    QSqlQuery query(QSqlDatabase::database(Application::velmoraConnection()));
    ASSERT_TRUE(query.exec(QStringLiteral(
        "SELECT \"CustomeID\", \"FirstName\", \"LastName\", \"City\", \"DateAdded\" FROM \"Customers\"")));
    ASSERT_TRUE(query.next());
    const QString contactId = query.value(0).toString();
    EXPECT_EQ(query.value(1).toString(), QStringLiteral("Brisa"));
    EXPECT_EQ(query.value(2).toString(), QStringLiteral("Tamwell"));
    EXPECT_EQ(query.value(3).toString(), QStringLiteral("Bologna"));
    // The date was never typed, so it has to be filled in when the contact is made.
    EXPECT_EQ(query.value(4).toString(), CurrentDate());
    // With no row there was no id to note before the click, so the stored one is compared with the
    // field afterwards.
    EXPECT_EQ(child("Text1")->text(), contactId);

    ASSERT_EQ(measurementRows(), rows + 1);
    ASSERT_TRUE(query.exec(QStringLiteral(
        "SELECT \"CustomerID\", \"FirstName\", \"LastName\" FROM anatomicaldata ORDER BY \"ID\" DESC LIMIT 1")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), contactId);
    EXPECT_EQ(query.value(1).toString(), QStringLiteral("Brisa"));
    EXPECT_EQ(query.value(2).toString(), QStringLiteral("Tamwell"));
    EXPECT_EQ(m_app->forms().find<MainWindow>(WindowName::kMain)->riderName(), QStringLiteral("Brisa Tamwell"));
    EXPECT_FALSE(m_window->isVisible());
}

TEST_F(CustomerWindowWithoutContacts, VelmoraWithoutANameAsksForItAndMakesNoContact) {
    QTest::keyClicks(child("Text4"), QStringLiteral("Tamwell"));
    QTest::mouseClick(child<QPushButton>("cmdVelmora"), Qt::LeftButton);
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, QStringLiteral("Rider First Name is required to continue."));
    // The name check comes before the contact is made, so a refused click leaves the table empty.
    // The typed last name stays in its field, and the rider only has to add what is missing.
    EXPECT_EQ(contactRows(), 0);
    EXPECT_EQ(child("Text4")->text(), QStringLiteral("Tamwell"));
}

}  // namespace
