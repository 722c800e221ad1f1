// The fit history: the table older files gain, fits stored and read back newest first with every value, and
// velmora-cli history.
#include "storage/fit_history.h"
#include "fit/calculate_fit.h"
#include "fit/fit_record.h"
#include "storage/database.h"
#include "storage/schema.h"
#include "storage/sql_dialect.h"
#include "tests/fit/worked_example.h"
#include "tests/test_stores.h"
#include "tests/test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every case runs on a local file and on a shop database.
class FitHistoryStore : public ::testing::TestWithParam<StoreCase> {
protected:
    // The store is checked before anything is opened. The opened database already holds the sample
    // rider with ID 1, whom the cases store fits for.
    void SetUp() override {
        SKIP_WITHOUT_SERVER(m_store);
        ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, path(), kConnection).ok());
    }
    // GoogleTest calls this even when SetUp stopped at a failed assertion, so the name may be one
    // that was never opened.
    void TearDown() override { CloseDatabase(kConnection); }
    QString path() const { return m_store.location(); }
    // The connection is looked up by name on each call and not kept in the fixture, so a case can
    // close and reopen it under the same name.
    QSqlDatabase db() const { return QSqlDatabase::database(kConnection); }
    // The worked example's fit, stored for the sample rider (ID 1) at the given time.
    QVariantMap storeWorkedExample(const QDateTime& at, int stemRiseIndex) {
        // The index has to be set before CalculateFit runs; it is also what tells one stored fit
        // from another in the cases below.
        Session s = WorkedExampleSession();
        s.StemRiseIndex = static_cast<std::int16_t>(stemRiseIndex);
        EXPECT_TRUE(CalculateFit(s));
        const QVariantMap fit = FitRecord(s, 1, at);
        // StoreFit answers with an error text, empty when the fit was stored. EXPECT is used
        // because ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(StoreFit(db(), fit), QString());
        return fit;
    }
    const QString kConnection = QStringLiteral("history");
    TestStore m_store{GetParam().kind};
    QTemporaryDir m_dir;
};

INSTANTIATE_TEST_SUITE_P(Stores, FitHistoryStore, ::testing::ValuesIn(BothStores()), NameFromWhat());

TEST_P(FitHistoryStore, AnOlderFileGainsTheTableAndKeepsItsRiders) {
    // Taking the table away turns the new file into an older one. The unnamed query is gone at the
    // end of the statement, so none is still active when the connection closes.
    QSqlQuery(db()).exec(QStringLiteral("DROP TABLE \"FitHistory\""));
    QSqlQuery(db()).exec(
        QStringLiteral("INSERT INTO anatomicaldata (\"FirstName\", \"LastName\") VALUES ('Ilse', 'Varga')"));
    CloseDatabase(kConnection);
    ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, path(), kConnection).ok());
    EXPECT_TRUE(TableNames(db()).contains(QStringLiteral("FitHistory")));
    QSqlQuery riders(db());
    riders.exec(QStringLiteral("SELECT \"FirstName\" FROM anatomicaldata ORDER BY \"ID\""));
    QStringList names;
    while (riders.next()) {
        names << riders.value(0).toString();
    }
    // Two names in ID order show that the old rows were kept and that opening again did not add
    // the sample rider a second time.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Sample"), QStringLiteral("Ilse")}));
    QSqlQuery fits(db());
    fits.exec(QStringLiteral("SELECT count(*) FROM \"FitHistory\""));
    ASSERT_TRUE(fits.next());
    EXPECT_EQ(fits.value(0).toInt(), 0);
}

TEST_P(FitHistoryStore, FitsComeBackNewestFirstWithEveryValue) {
    // The older fit is stored first, so newest first is the reverse of the order of storing. The
    // added day also crosses a month end: 30 November becomes 1 December.
    const QDateTime monday(QDate(2026, 11, 30), QTime(9, 15, 0));
    const QVariantMap first = storeWorkedExample(monday, 12);
    const QVariantMap second = storeWorkedExample(monday.addDays(1), 14);

    // The table is laid out by the record's column list, and the record fills every column and nothing else.
    EXPECT_EQ(FitHistoryValueColumns(), FitColumnNames());
    // A QVariantMap gives its keys sorted, while the column list is in table order, so both are
    // sorted before they are compared.
    QStringList columns = QStringList{QStringLiteral("RiderID"), QStringLiteral("FittedAt")} + FitHistoryValueColumns();
    QStringList keys = second.keys();
    columns.sort();
    keys.sort();
    EXPECT_EQ(keys, columns);

    const RiderFits read = FitsOfRider(db(), 1);
    ASSERT_EQ(read.error, QString());
    // This must stop the case on a wrong count, since the lines below index both fits.
    ASSERT_EQ(read.fits.size(), 2u);
    EXPECT_EQ(read.fits[0].value(QStringLiteral("FittedAt")).toString(), QStringLiteral("2026-12-01 09:15:00"));
    for (const QString& column : FitHistoryValueColumns()) {
        // Values are compared as text, so a number that the database hands back as another type
        // still matches.
        EXPECT_EQ(read.fits[0].value(column).toString(), second.value(column).toString()) << column.toStdString();
        EXPECT_EQ(read.fits[1].value(column).toString(), first.value(column).toString()) << column.toStdString();
    }
    // A column missing on both sides would pass the loop as two empty texts; a fixed number shows
    // that real values were stored.
    EXPECT_EQ(read.fits[0].value(QStringLiteral("TopTubeHeight")).toDouble(), 830.0);
    EXPECT_TRUE(FitsOfRider(db(), 2).fits.empty());
}

TEST_P(FitHistoryStore, TheCommandWritesARidersFitsAsJson) {
    const QDateTime monday(QDate(2026, 11, 30), QTime(9, 15, 0));
    storeWorkedExample(monday, 12);
    // Both fits fall on one day, 09:15 and 10:15, so their order depends on the time and not just
    // the date.
    storeWorkedExample(monday.addSecs(3600), 14);
    const QStringList database{QStringLiteral("--database"), path()};

    const CommandRun run = RunProgram(QStringLiteral(VELMORA_CLI),
                                      QStringList{QStringLiteral("history"), QStringLiteral("1")} + database, {});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject answer = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(answer[QStringLiteral("LastName")].toString(), QStringLiteral("Rider"));
    const QJsonArray fits = answer[QStringLiteral("fits")].toArray();
    ASSERT_EQ(fits.size(), 2);
    EXPECT_EQ(fits[0][QStringLiteral("FittedAt")].toString(), QStringLiteral("2026-11-30 10:15:00"));
    EXPECT_EQ(fits[0][QStringLiteral("StemRiseIndex")].toInt(), 14);
    EXPECT_EQ(fits[1][QStringLiteral("StemRiseIndex")].toInt(), 12);

    struct Refused {
        QStringList arguments;
        int status;
        const char* says;
    };
    // An ID that is well formed but belongs to nobody ends with 3; an ID that is no number, or a
    // database file that does not exist, ends with 2.
    const Refused refused[] = {
        {QStringList{QStringLiteral("history"), QStringLiteral("99")} + database, 3, "no rider with the ID 99"},
        {QStringList{QStringLiteral("history"), QStringLiteral("x1")} + database, 2, "rider ID"},
        {{QStringLiteral("history"), QStringLiteral("1"), QStringLiteral("--database"), m_dir.filePath("none.mdb")},
         2,
         "no rider database"},
    };
    for (const Refused& r : refused) {
        const CommandRun failed = RunProgram(QStringLiteral(VELMORA_CLI), r.arguments, {});
        EXPECT_EQ(failed.status, r.status) << r.says;
        EXPECT_TRUE(failed.err.contains(QString::fromLatin1(r.says))) << failed.err.toStdString();
        // A refused command leaves standard output empty, so a caller reading JSON from it gets no
        // partial answer.
        EXPECT_TRUE(failed.out.isEmpty());
    }
}

}  // namespace
