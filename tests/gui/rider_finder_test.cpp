// The rider additions of the measurement window: the finder's filter, order and keyboard choice, deleting a rider
// with the fits stored for it, and starting on the rider the program was last closed on.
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

namespace {

// IDs 2 to 5 after the sample rider.
const char* const kRiders[][2] = {{"Ilse", "Varga"}, {"Tomas", "Varga"}, {"Wren", "Okafor"}, {"Mira", "Qu_ist"}};
constexpr qint64 kWren = 4;
constexpr qint64 kMira = 5;

class RiderAdditions : public ProgramFixture {
protected:
    void seed() override {
        const QString connection = QStringLiteral("seed");
        ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, riderStore(), connection).ok());
        {
            QSqlQuery insert(QSqlDatabase::database(connection));
            insert.prepare(QStringLiteral("INSERT INTO anatomicaldata (\"FirstName\", \"LastName\") VALUES (?, ?)"));
            for (const auto& rider : kRiders) {
                insert.addBindValue(QString::fromLatin1(rider[0]));
                insert.addBindValue(QString::fromLatin1(rider[1]));
                ASSERT_TRUE(insert.exec());
            }
        }
        CloseDatabase(connection);
    }
    MeasurementWindow* measurement() const { return forms().find<MeasurementWindow>(WindowName::kBodyMeasurements); }
    QString currentFirstName() const { return measurement()->riders().value(QStringLiteral("FirstName")).toString(); }
    QSqlDatabase db() const { return QSqlDatabase::database(forms().context().riders.connectionName()); }
    int count(const QString& statement, qint64 id) const {
        QSqlQuery query(db());
        query.prepare(statement);
        query.addBindValue(id);
        query.exec();
        return query.next() ? query.value(0).toInt() : -1;
    }
    QStringList shownFirstNames(QTreeWidget* list) const {
        QStringList names;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            names << list->topLevelItem(i)->text(1);
        }
        return names;
    }
};

TEST_F(RiderAdditions, TheFinderFiltersSortsAndGoesToTheRiderChosenByKeyboard) {
    measurement()->findRider();
    auto* dialog = measurement()->findChild<FindRiderDialog*>(QStringLiteral("dlgFindRider"));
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
    const Typed cases[] = {
        {"VARG", {QStringLiteral("Ilse"), QStringLiteral("Tomas")}, "2 riders"},
        {"varga to", {QStringLiteral("Tomas")}, "1 rider"},
        {"4", {QStringLiteral("Wren")}, "1 rider"},
        {"qu_", {QStringLiteral("Mira")}, "1 rider"},  // "_" stands for itself, not for any letter
        {"%", {}, "No rider matches \"%\"."},
    };
    for (const Typed& c : cases) {
        typed->clear();
        QTest::keyClicks(typed, QString::fromLatin1(c.text));
        EXPECT_EQ(shownFirstNames(list), c.firstNames) << c.text;
        EXPECT_EQ(matches->text(), QString::fromLatin1(c.says)) << c.text;
    }

    typed->clear();
    QTest::keyClicks(typed, QStringLiteral("varga"));
    emit list->header()->sectionClicked(1);  // by first name
    emit list->header()->sectionClicked(1);  // and turned round
    EXPECT_EQ(shownFirstNames(list), (QStringList{QStringLiteral("Tomas"), QStringLiteral("Ilse")}));
    QTest::keyClick(typed, Qt::Key_Down);
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(currentFirstName(), QStringLiteral("Ilse"));
}

// A number typed is first of all a rider's ID: that rider leads the list, so Enter goes to it, before riders whose
// names hold the digits.
TEST_F(RiderAdditions, TheRiderWhoseIdIsTypedComesFirst) {
    {
        QSqlQuery insert(db());
        ASSERT_TRUE(insert.exec(
            QStringLiteral("INSERT INTO anatomicaldata (\"FirstName\", \"LastName\") VALUES ('Anke', 'Becker2')")));
    }
    measurement()->findRider();
    auto* dialog = measurement()->findChild<FindRiderDialog*>(QStringLiteral("dlgFindRider"));
    ASSERT_NE(dialog, nullptr);
    auto* typed = childOf<QLineEdit>(dialog, QStringLiteral("txtFind"));
    auto* list = childOf<QTreeWidget>(dialog, QStringLiteral("lstRiders"));
    QTest::keyClicks(typed, QStringLiteral("2"));
    EXPECT_EQ(shownFirstNames(list), (QStringList{QStringLiteral("Ilse"), QStringLiteral("Anke")}));
    emit list->header()->sectionClicked(1);  // by first name ("Anke" before "Ilse"), and still the ID first
    EXPECT_EQ(shownFirstNames(list), (QStringList{QStringLiteral("Ilse"), QStringLiteral("Anke")}));
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(measurement()->currentRiderId(), 2);
}

TEST_F(RiderAdditions, DeletingARiderTakesItsFitsAndSparesTheSampleRider) {
    ASSERT_TRUE(measurement()->goToRider(kWren));
    ASSERT_EQ(StoreFit(db(), {{QStringLiteral("RiderID"), kWren}, {QStringLiteral("FittedAt"), QStringLiteral("x")}}),
              QString());
    const QString riders = QStringLiteral("SELECT count(*) FROM anatomicaldata WHERE \"ID\" = ?");
    const QString fits = QStringLiteral("SELECT count(*) FROM \"FitHistory\" WHERE \"RiderID\" = ?");

    QuestionAnswers() = {0};  // "Cancel"
    measurement()->deleteRider();
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text,
              QStringLiteral("Delete the rider Wren Okafor (ID 4) and the fit stored for this rider? This cannot be "
                             "undone."));
    EXPECT_EQ(count(riders, kWren), 1);

    QuestionAnswers() = {1};  // "Delete"
    measurement()->deleteRider();
    EXPECT_EQ(count(riders, kWren), 0);
    EXPECT_EQ(count(fits, kWren), 0);
    EXPECT_EQ(currentFirstName(), QStringLiteral("Tomas"));  // the rider before

    ShownMessages().clear();
    ASSERT_TRUE(measurement()->goToRider(1));
    measurement()->deleteRider();
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, QStringLiteral("The sample rider cannot be deleted."));
    EXPECT_EQ(count(riders, 1), 1);
    EXPECT_FALSE(measurement()->goToRider(kWren));
}

// Another station stored the rider after this one showed it: the delete asks a second time, keeps the rider on
// "Keep the Rider" (showing the other station's values), and deletes on "Delete". A rider this window stored
// itself is deleted with the one question.
TEST_F(RiderAdditions, DeletingARiderAnotherStationChangedAsksFirst) {
    ASSERT_TRUE(measurement()->goToRider(kWren));
    const auto storedElsewhere = [this](const QString& lastName) {
        OpenedStore other(DatabaseKind::Velmora, riderStore());
        RecordNavigator theirs(other.store(), QStringLiteral("anatomicaldata"));
        ASSERT_TRUE(theirs.open());
        theirs.setPosition(theirs.find(QStringLiteral("ID"), kWren));
        theirs.setValue(QStringLiteral("LastName"), lastName);
        ASSERT_TRUE(theirs.store());
    };
    const QString riders = QStringLiteral("SELECT count(*) FROM anatomicaldata WHERE \"ID\" = ?");

    storedElsewhere(QStringLiteral("Okafor-Lind"));
    QuestionAnswers() = {1, 0};  // "Delete", then "Keep the Rider"
    measurement()->deleteRider();
    ASSERT_EQ(ShownMessages().size(), 2u);
    EXPECT_EQ(ShownMessages()[1].text,
              QStringLiteral("Another copy of the program has changed the rider Wren Okafor since it was shown here. "
                             "Delete the rider all the same?"));
    EXPECT_EQ(count(riders, kWren), 1);
    EXPECT_EQ(measurement()->riders().value(QStringLiteral("LastName")).toString(), QStringLiteral("Okafor-Lind"));

    storedElsewhere(QStringLiteral("Okafor"));
    ShownMessages().clear();
    QuestionAnswers() = {1, 1};  // "Delete", and "Delete" again
    measurement()->deleteRider();
    EXPECT_EQ(ShownMessages().size(), 2u);
    EXPECT_EQ(count(riders, kWren), 0);

    // An edit this window stored itself is no news to it.
    ASSERT_TRUE(measurement()->goToRider(kMira));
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
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app = newProgram();
        ASSERT_TRUE(m_app->Main());
    };
    restart();
    EXPECT_EQ(currentFirstName(), QStringLiteral("Mira"));

    QSqlQuery(db()).exec(QStringLiteral("DELETE FROM anatomicaldata WHERE \"ID\" = 5"));
    ASSERT_TRUE(measurement()->goToRider(kWren));
    m_app->forms().unload(WindowName::kBodyMeasurements);  // remembers Wren
    QSqlQuery(db()).exec(QStringLiteral("DELETE FROM anatomicaldata WHERE \"ID\" = 4"));
    restart();
    EXPECT_EQ(currentFirstName(), QStringLiteral("Sample"));
    EXPECT_TRUE(ShownMessages().empty());
}

}  // namespace
