// The store windows and velmora-cli use, on a local file and on a shop database: a rider deleted with its fits or
// not at all, fits stored and read back, riders found and looked up, and a shop database connection the server
// dropped opened again by the operation that found it gone.
#include "storage/store.h"
#include "storage/opened_store.h"
#include "storage/record_navigator.h"
#include "tests/test_stores.h"
#include "tests/test_support.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

class StoreOperations : public ::testing::TestWithParam<StoreCase> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_SERVER(m_location);
        m_opened = std::make_unique<OpenedStore>(DatabaseKind::Velmora, m_location.location());
        ASSERT_TRUE(m_opened->ok()) << m_opened->error().toStdString();
    }
    const Store& store() const { return m_opened->store(); }
    QSqlDatabase db() const { return QSqlDatabase::database(store().connectionName()); }

    // A rider beside the sample rider; its ID.
    qint64 addRider(const QString& first, const QString& last) {
        QSqlQuery add(db());
        add.prepare(QStringLiteral("INSERT INTO anatomicaldata (\"FirstName\", \"LastName\") VALUES (?, ?)"));
        add.addBindValue(first);
        add.addBindValue(last);
        EXPECT_TRUE(add.exec());
        return store().findRiders(last, RiderColumn::Id, false, 1).riders.at(0).id;
    }
    // A stored fit of the rider whose saddle height tells it apart.
    void storeFit(qint64 riderId, double saddleHeight) {
        const QVariantMap fit{{QStringLiteral("RiderID"), riderId},
                              {QStringLiteral("FittedAt"), QStringLiteral("2026-12-15 10:00:00")},
                              {QStringLiteral("SaddleHeight"), saddleHeight}};
        ASSERT_EQ(store().storeFit(fit).error, QString());
    }
    // Every delete from `table` (quoted) fails with "refused by the test", inside the store's own transaction.
    void refuseDeletesFrom(const QString& table) {
        QSqlQuery refuse(db());
        if (m_location.shop()) {
            ASSERT_TRUE(refuse.exec(QStringLiteral(
                "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused by the test'; END $$ "
                "LANGUAGE plpgsql")));
            ASSERT_TRUE(refuse.exec(
                QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON %1 FOR EACH ROW EXECUTE FUNCTION refuse()")
                    .arg(table)));
        } else {
            ASSERT_TRUE(refuse.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON %1 BEGIN "
                                                   "SELECT RAISE(ABORT, 'refused by the test'); END")
                                        .arg(table)));
        }
    }
    std::vector<double> saddleHeights(qint64 riderId) const {
        const RiderFits read = store().fitsOfRider(riderId);
        EXPECT_EQ(read.error, QString());
        std::vector<double> heights;
        for (const QVariantMap& fit : read.fits) {
            heights.push_back(fit.value(QStringLiteral("SaddleHeight")).toDouble());
        }
        return heights;
    }

    TestStore m_location{GetParam().kind};
    std::unique_ptr<OpenedStore> m_opened;
};

INSTANTIATE_TEST_SUITE_P(Stores, StoreOperations, ::testing::ValuesIn(BothStores()), NameFromWhat());

TEST_P(StoreOperations, DeletingARiderTakesItsFitsAndNothingElse) {
    const qint64 ilse = addRider(QStringLiteral("Ilse"), QStringLiteral("Varga"));
    const qint64 oren = addRider(QStringLiteral("Oren"), QStringLiteral("Palisk"));
    storeFit(ilse, 701.5);
    storeFit(ilse, 702.5);
    storeFit(oren, 655.0);

    EXPECT_EQ(store().deleteRider(ilse).outcome, RiderDeletion::Outcome::Deleted);

    EXPECT_FALSE(store().rider(ilse).found);
    EXPECT_TRUE(saddleHeights(ilse).empty());
    const RiderLookup kept = store().rider(oren);
    EXPECT_TRUE(kept.found);
    EXPECT_EQ(kept.firstName, QStringLiteral("Oren"));
    EXPECT_EQ(saddleHeights(oren), std::vector<double>{655.0});
}

// A fit computed for a rider whom another station (a process of its own) deleted meanwhile is refused, not kept without
// its rider.
TEST_P(StoreOperations, AFitOfARiderDeletedElsewhereIsRefused) {
    const qint64 ilse = addRider(QStringLiteral("Ilse"), QStringLiteral("Varga"));
    const CommandRun other = RunOtherStation(
        {m_location.location(), QStringLiteral("riders"), QStringLiteral("delete-rider"), QString::number(ilse)});
    ASSERT_EQ(other.status, 0) << other.err.toStdString();

    const FitStorage storage = store().storeFit({{QStringLiteral("RiderID"), ilse},
                                                 {QStringLiteral("FittedAt"), QStringLiteral("2026-12-15 10:00:00")},
                                                 {QStringLiteral("SaddleHeight"), 701.5}});

    EXPECT_TRUE(storage.riderGone);
    EXPECT_FALSE(storage.stored());
    QSqlQuery count(db());
    ASSERT_TRUE(count.exec(QStringLiteral("SELECT count(*) FROM \"FitHistory\"")) && count.next());
    EXPECT_EQ(count.value(0).toInt(), 0);
}

// A person measured twice (two records of one contact) with fits and a frame design, beside another person who
// must keep everything.
class PersonDeletionTest : public StoreOperations {
protected:
    void SetUp() override {
        StoreOperations::SetUp();
        if (IsSkipped()) {
            return;
        }
        m_contact = addContact(QStringLiteral("Ilse"), QStringLiteral("Varga"));
        m_first = addMeasurement(m_contact, QStringLiteral("Ilse"));
        m_second = addMeasurement(m_contact, QStringLiteral("Ilse"));
        storeFit(m_first, 701.5);
        storeFit(m_second, 702.5);
        storeFit(m_second, 703.5);
        addDesign(m_contact);
        m_otherContact = addContact(QStringLiteral("Oren"), QStringLiteral("Palisk"));
        m_other = addMeasurement(m_otherContact, QStringLiteral("Oren"));
        storeFit(m_other, 655.0);
        addDesign(m_otherContact);
    }
    qint64 addContact(const QString& first, const QString& last) {
        QSqlQuery add(db());
        add.prepare(QStringLiteral("INSERT INTO \"Customers\" (\"FirstName\", \"LastName\") VALUES (?, ?)"));
        add.addBindValue(first);
        add.addBindValue(last);
        EXPECT_TRUE(add.exec());
        return scalar(QStringLiteral("SELECT max(\"CustomeID\") FROM \"Customers\""));
    }
    qint64 addMeasurement(qint64 contact, const QString& first) {
        QSqlQuery add(db());
        add.prepare(QStringLiteral("INSERT INTO anatomicaldata (\"FirstName\", \"CustomerID\") VALUES (?, ?)"));
        add.addBindValue(first);
        add.addBindValue(contact);
        EXPECT_TRUE(add.exec());
        return scalar(QStringLiteral("SELECT max(\"ID\") FROM anatomicaldata"));
    }
    void addDesign(qint64 contact) {
        QSqlQuery add(db());
        add.prepare(QStringLiteral("INSERT INTO \"FrameData\" (\"CustomerID\", \"TopTubeHeight\") VALUES (?, 820)"));
        add.addBindValue(contact);
        EXPECT_TRUE(add.exec());
    }
    qint64 scalar(const QString& statement) {
        QSqlQuery query(db());
        EXPECT_TRUE(query.exec(statement) && query.next()) << statement.toStdString();
        return query.value(0).toLongLong();
    }
    // Rows left: measurement records, fits, designs, contacts.
    std::array<qint64, 4> left() {
        return {scalar(QStringLiteral("SELECT count(*) FROM anatomicaldata")),
                scalar(QStringLiteral("SELECT count(*) FROM \"FitHistory\"")),
                scalar(QStringLiteral("SELECT count(*) FROM \"FrameData\"")),
                scalar(QStringLiteral("SELECT count(*) FROM \"Customers\""))};
    }
    qint64 m_contact = 0, m_first = 0, m_second = 0, m_otherContact = 0, m_other = 0;
};

INSTANTIATE_TEST_SUITE_P(Stores, PersonDeletionTest, ::testing::ValuesIn(BothStores()), NameFromWhat());

TEST_P(PersonDeletionTest, TakesEveryRecordOfThePersonAndNothingOfAnother) {
    const std::array<qint64, 4> before = left();  // the sample rider and contact too
    const PersonDeletion preview = store().deletePerson(m_second, false, true);
    EXPECT_EQ(preview.outcome, PersonDeletion::Outcome::Deleted);
    EXPECT_EQ(left(), before);  // a preview deletes nothing

    const PersonDeletion deletion = store().deletePerson(m_second, false);

    ASSERT_EQ(deletion.outcome, PersonDeletion::Outcome::Deleted) << deletion.error.toStdString();
    for (const PersonDeletion& counted : {preview, deletion}) {
        EXPECT_EQ(counted.records.measurementRecords, 2);
        EXPECT_EQ(counted.records.fits, 3);
        EXPECT_EQ(counted.records.designs, 1);
        EXPECT_EQ(counted.records.contacts, 1);
    }
    EXPECT_EQ(left(), (std::array<qint64, 4>{before[0] - 2, before[1] - 3, before[2] - 1, before[3] - 1}));
    EXPECT_FALSE(store().rider(m_first).found);
    EXPECT_TRUE(store().rider(m_other).found);
    EXPECT_EQ(saddleHeights(m_other), std::vector<double>{655.0});
    EXPECT_EQ(store().deletePerson(m_first, false).outcome, PersonDeletion::Outcome::NoSuchRider);
}

TEST_P(PersonDeletionTest, KeepsTheContactWhenAskedAndFromTheCommandLine) {
    const std::array<qint64, 4> before = left();
    const CommandRun run = RunProgram(QStringLiteral(VELMORA_CLI),
                                      {QStringLiteral("delete"), QStringLiteral("--database"), m_location.location(),
                                       QStringLiteral("--keep-contact"), QString::number(m_first)},
                                      QByteArray());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.trimmed(), QByteArray(R"({"Customers":0,"FitHistory":3,"FrameData":1,"anatomicaldata":2})"));
    EXPECT_EQ(left(), (std::array<qint64, 4>{before[0] - 2, before[1] - 3, before[2] - 1, before[3]}));

    const CommandRun gone = RunProgram(
        QStringLiteral(VELMORA_CLI),
        {QStringLiteral("delete"), QStringLiteral("--database"), m_location.location(), QString::number(m_first)},
        QByteArray());
    EXPECT_EQ(gone.status, 3);
    EXPECT_TRUE(gone.err.contains(QStringLiteral("no rider with the ID"))) << gone.err.toStdString();
}

TEST_P(PersonDeletionTest, AFailureRemovesNothingAndSaysWhy) {
    refuseDeletesFrom(QStringLiteral("\"Customers\""));
    const std::array<qint64, 4> before = left();

    const PersonDeletion deletion = store().deletePerson(m_first, false);

    EXPECT_EQ(deletion.outcome, PersonDeletion::Outcome::Failed);
    EXPECT_TRUE(deletion.error.contains(QStringLiteral("refused by the test"))) << deletion.error.toStdString();
    EXPECT_EQ(left(), before);
}

// A shown rider stored by another station since is not deleted with its person on the strength of the old view.
TEST_P(PersonDeletionTest, APersonWhoseRiderChangedElsewhereIsNotDeleted) {
    OpenedStore other(DatabaseKind::Velmora, m_location.location());
    RecordNavigator theirs(other.store(), QStringLiteral("anatomicaldata"));
    ASSERT_TRUE(theirs.open());
    theirs.setPosition(theirs.find(QStringLiteral("ID"), m_second));
    const std::optional<qint64> shown = theirs.currentVersion();
    ASSERT_TRUE(shown.has_value());
    theirs.setValue(QStringLiteral("LastName"), QStringLiteral("Varga-Lind"));
    ASSERT_TRUE(theirs.store());
    const std::array<qint64, 4> before = left();

    EXPECT_EQ(store().deletePerson(m_second, false, false, shown).outcome, PersonDeletion::Outcome::ChangedElsewhere);
    EXPECT_EQ(left(), before);
    const PersonDeletion deletion = store().deletePerson(m_second, true, false, theirs.currentVersion());
    EXPECT_EQ(deletion.outcome, PersonDeletion::Outcome::Deleted) << deletion.error.toStdString();
    EXPECT_EQ(left(), (std::array<qint64, 4>{before[0] - 2, before[1] - 3, before[2] - 1, before[3]}));
}

// Each record of a person answers for the whole person: its measurements (latest first) and all their fits, each
// with the method its record was measured by; a rider without a contact is a person of its own.
TEST_P(PersonDeletionTest, EveryRecordOfAPersonReadsThePersonsMeasurementsAndFits) {
    QSqlQuery method(db());
    method.prepare(QStringLiteral("UPDATE anatomicaldata SET \"DataSource\" = ? WHERE \"ID\" = ?"));
    for (const auto& [id, code] : {std::pair{m_first, "2"}, std::pair{m_second, "1"}}) {
        method.addBindValue(QString::fromLatin1(code));
        method.addBindValue(id);
        ASSERT_TRUE(method.exec());
    }
    const qint64 alone = addRider(QStringLiteral("Anke"), QStringLiteral("Becker"));
    storeFit(alone, 640.0);

    struct Person {
        const char* what;
        std::vector<qint64> askedFor;
        std::vector<qint64> records;
        std::vector<double> saddleHeights;  // newest first (the fits share a time: the newest stored first)
    };
    const Person people[] = {
        {"measured twice", {m_first, m_second}, {m_second, m_first}, {703.5, 702.5, 701.5}},
        {"measured once", {m_other}, {m_other}, {655.0}},
        {"without a contact", {alone}, {alone}, {640.0}},
        {"no such rider", {alone + 100}, {}, {}},
    };
    for (const Person& person : people) {
        for (const qint64 id : person.askedFor) {
            const PersonMeasurements measurements = store().measurementsOfPerson(id);
            EXPECT_EQ(measurements.error, QString()) << person.what;
            std::vector<qint64> ids;
            for (const MeasurementRecord& record : measurements.records) {
                ids.push_back(record.id);
            }
            EXPECT_EQ(ids, person.records) << person.what;
            const RiderFits fits = store().fitsOfPerson(id);
            EXPECT_EQ(fits.error, QString()) << person.what;
            std::vector<double> heights;
            for (const QVariantMap& fit : fits.fits) {
                heights.push_back(fit.value(QStringLiteral("SaddleHeight")).toDouble());
            }
            EXPECT_EQ(heights, person.saddleHeights) << person.what;
        }
    }
    // The method comes from the fit's own record.
    const RiderFits fits = store().fitsOfPerson(m_first);
    ASSERT_EQ(fits.fits.size(), 3u);
    EXPECT_EQ(fits.fits[0].value(QStringLiteral("DataSource")).toString(), QStringLiteral("1"));
    EXPECT_EQ(fits.fits[2].value(QStringLiteral("DataSource")).toString(), QStringLiteral("2"));
    EXPECT_EQ(store().measurementsOfContact(m_contact).records.size(), 2u);
    EXPECT_EQ(store().measurementsOfContact(m_contact).records.front().dataSource, QStringLiteral("1"));
}

// The finder lists a person once, by the latest record, whichever record's ID or name was typed; riders without a
// contact stay one per record.
TEST_P(PersonDeletionTest, FindsAPersonOnceByTheLatestRecord) {
    const qint64 alone = addRider(QStringLiteral("Ilse"), QStringLiteral("Ortlieb"));
    const qint64 againAlone = addRider(QStringLiteral("Ilse"), QStringLiteral("Ortlieb"));
    struct Typed {
        const char* what;
        QString text;
        std::vector<std::pair<qint64, int>> found;  // ID and older records, by ID
    };
    const Typed cases[] = {
        {"a name", QStringLiteral("ilse"), {{m_second, 1}, {alone, 0}, {againAlone, 0}}},
        {"the latest record's ID", QString::number(m_second), {{m_second, 1}}},
        {"an older record's ID", QString::number(m_first), {{m_second, 1}}},
    };
    for (const Typed& c : cases) {
        const RiderSearch found = store().findRiders(c.text, RiderColumn::LastName, true, 10);
        ASSERT_EQ(found.error, QString()) << c.what;
        std::vector<std::pair<qint64, int>> listed;
        for (const FoundRider& rider : found.riders) {
            listed.emplace_back(rider.id, rider.olderRecords);
        }
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, c.found) << c.what;
    }
    // Everyone: the sample rider, the two persons with contacts, and the two riders without one.
    EXPECT_EQ(store().findRiders(QString(), RiderColumn::Id, true, 1).matches, 5);
}

// The record navigator drops every record the deletion took, not the current one alone, and shows the record
// before the current one's place.
TEST_P(PersonDeletionTest, TheNavigatorDropsEveryRecordOfThePersonDeleted) {
    const qint64 after = addRider(QStringLiteral("Anke"), QStringLiteral("Becker"));
    RecordNavigator riders(store(), QStringLiteral("anatomicaldata"));
    ASSERT_TRUE(riders.open());
    const int count = riders.count();
    riders.setPosition(riders.find(QStringLiteral("ID"), m_second));
    ASSERT_EQ(store().deletePerson(m_second, false).outcome, PersonDeletion::Outcome::Deleted);

    riders.rowsDeleted();

    EXPECT_EQ(riders.count(), count - 2);
    EXPECT_EQ(riders.value(QStringLiteral("ID")).toLongLong(), 1);  // the record before the place left
    EXPECT_EQ(riders.find(QStringLiteral("ID"), m_first), -1);
    riders.moveNext();
    EXPECT_EQ(riders.value(QStringLiteral("ID")).toLongLong(), m_other);
    riders.moveNext();
    EXPECT_EQ(riders.value(QStringLiteral("ID")).toLongLong(), after);
}

TEST_P(StoreOperations, ADeleteTheDatabaseRefusesRemovesNeitherRiderNorFits) {
    const qint64 ilse = addRider(QStringLiteral("Ilse"), QStringLiteral("Varga"));
    storeFit(ilse, 701.5);
    // The rider row refuses to go after its fits already went, inside the same transaction.
    refuseDeletesFrom(QStringLiteral("anatomicaldata"));

    const RiderDeletion deletion = store().deleteRider(ilse);

    EXPECT_EQ(deletion.outcome, RiderDeletion::Outcome::Failed);
    EXPECT_TRUE(deletion.error.contains(QStringLiteral("refused by the test"))) << deletion.error.toStdString();
    EXPECT_TRUE(store().rider(ilse).found);
    EXPECT_EQ(saddleHeights(ilse), std::vector<double>{701.5});
}

// A rider shown at one version and stored by another copy since is not deleted on the strength of the old view; a
// rider deleted elsewhere is said to be gone.
TEST_P(StoreOperations, ADeleteFromAnOlderViewLeavesARiderChangedElsewhere) {
    const qint64 ilse = addRider(QStringLiteral("Ilse"), QStringLiteral("Varga"));
    storeFit(ilse, 701.5);
    OpenedStore other(DatabaseKind::Velmora, m_location.location());
    RecordNavigator theirs(other.store(), QStringLiteral("anatomicaldata"));
    ASSERT_TRUE(theirs.open());
    theirs.moveLast();
    ASSERT_EQ(theirs.value(QStringLiteral("ID")).toLongLong(), ilse);
    const std::optional<qint64> shown = theirs.currentVersion();
    ASSERT_TRUE(shown.has_value());
    theirs.setValue(QStringLiteral("LastName"), QStringLiteral("Varga-Lind"));
    ASSERT_TRUE(theirs.store());

    EXPECT_EQ(store().deleteRider(ilse, shown).outcome, RiderDeletion::Outcome::ChangedElsewhere);
    EXPECT_EQ(store().rider(ilse).lastName, QStringLiteral("Varga-Lind"));
    EXPECT_EQ(saddleHeights(ilse), std::vector<double>{701.5});

    EXPECT_EQ(store().deleteRider(ilse, theirs.currentVersion()).outcome, RiderDeletion::Outcome::Deleted);
    EXPECT_EQ(store().deleteRider(ilse, shown).outcome, RiderDeletion::Outcome::AlreadyGone);
    EXPECT_TRUE(saddleHeights(ilse).empty());
}

TEST_P(StoreOperations, RidersAreFoundByNameOrIdAndLookedUp) {
    const qint64 ilse = addRider(QStringLiteral("Ilse"), QStringLiteral("Varga"));
    const RiderSearch byName = store().findRiders(QStringLiteral("varg"), RiderColumn::LastName, true, 10);
    ASSERT_EQ(byName.error, QString());
    ASSERT_EQ(byName.riders.size(), 1u);
    EXPECT_EQ(byName.riders[0].id, ilse);
    EXPECT_EQ(store().findRiders(QString::number(ilse), RiderColumn::LastName, true, 10).riders.at(0).lastName,
              QStringLiteral("Varga"));
    const RiderLookup sample = store().rider(1);
    EXPECT_TRUE(sample.found);
    EXPECT_EQ(sample.lastName, QStringLiteral("Rider"));
    EXPECT_FALSE(store().rider(ilse + 100).found);
}

// The server ends the store's session (a restart, a dropped network): the next operation of each kind opens the
// connection again and does its work, with no error shown.
TEST(StoreOnShopDatabase, EachOperationOpensADroppedConnectionAgain) {
    TestStore location(StoreKind::ShopDatabase);
    SKIP_WITHOUT_SERVER(location);
    OpenedStore opened(DatabaseKind::Velmora, location.location());
    ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
    const Store& store = opened.store();
    const auto dropConnection = [&] {
        QSqlQuery pid(QSqlDatabase::database(store.connectionName()));
        ASSERT_TRUE(pid.exec(QStringLiteral("SELECT pg_backend_pid()")) && pid.next());
        ASSERT_TRUE(RunOnTestServer(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.value(0).toLongLong())));
    };
    const QVariantMap fit{{QStringLiteral("RiderID"), 1},
                          {QStringLiteral("FittedAt"), QStringLiteral("2026-12-15 10:00:00")},
                          {QStringLiteral("SaddleHeight"), 700.0}};

    dropConnection();
    EXPECT_EQ(store.storeFit(fit).error, QString());
    dropConnection();
    const RiderFits fits = store.fitsOfRider(1);
    EXPECT_EQ(fits.error, QString());
    EXPECT_EQ(fits.fits.size(), 1u);
    dropConnection();
    EXPECT_EQ(store.findRiders(QStringLiteral("Rider"), RiderColumn::LastName, true, 10).riders.size(), 1u);
    dropConnection();
    EXPECT_EQ(store.rider(1).error, QString());
    dropConnection();
    const RiderExport exported = store.exportRiders();
    EXPECT_EQ(exported.error, QString());
    EXPECT_EQ(exported.riders, 1);

    QSqlQuery add(QSqlDatabase::database(store.connectionName()));
    ASSERT_TRUE(add.exec(QStringLiteral("INSERT INTO anatomicaldata (\"FirstName\") VALUES ('Ilse')")));
    const qint64 ilse = store.findRiders(QStringLiteral("Ilse"), RiderColumn::LastName, true, 1).riders.at(0).id;
    dropConnection();
    EXPECT_EQ(store.deleteRider(ilse).outcome, RiderDeletion::Outcome::Deleted);
    EXPECT_FALSE(store.rider(ilse).found);
}

}  // namespace
