// Riders out and in as CSV through velmora-cli, on a local file and on a shop database: a round trip of 10,000
// riders, riders already present skipped and counted, and files with faults that import nothing.
#include "storage/rider_csv.h"
#include "storage/database.h"
#include "storage/store.h"
#include "tests/test_stores.h"
#include "tests/test_support.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RiderCsv : public ::testing::TestWithParam<StoreCase> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_SERVER(m_store);
        for (const QString& location : {m_store.location(), m_store.otherLocation()}) {
            const OpenedDatabase opened = OpenDatabase(DatabaseKind::Velmora, location, QStringLiteral("setup"));
            ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
            CloseDatabase(QStringLiteral("setup"));
        }
        ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, m_store.location(), kSource).ok());
    }
    void TearDown() override { CloseDatabase(kSource); }

    // Riders with awkward names and every measurement; most have a contact, some share the one before's. Contacts
    // are made in rider order, as an import makes them, so their keys come out the same.
    void addRiders(int count) {
        QSqlDatabase db = QSqlDatabase::database(kSource);
        ASSERT_TRUE(db.transaction());
        QSqlQuery contact(db);
        ASSERT_TRUE(contact.prepare(QStringLiteral(
            "INSERT INTO \"Customers\" (\"FirstName\", \"LastName\", \"City\", \"PhoneNumber\") VALUES (?, ?, ?, ?)")));
        QSqlQuery rider(db);
        ASSERT_TRUE(rider.prepare(QStringLiteral(
            "INSERT INTO anatomicaldata (\"FirstName\", \"LastName\", \"CustomerID\", \"DateofFitting\", "
            "\"DataSource\", \"Height\", \"CrotchHt\", \"Trunk\", \"Arm\", \"ForeArm\", \"Thigh\", \"KneeHt\", "
            "\"HipHt\", \"FootLength\", \"VMHT\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")));
        const QStringList lastNames{QStringLiteral("Quillon"), QStringLiteral("D'Arvell, Jr."),
                                    QStringLiteral("\"Spoke\" Tamsin"), QStringLiteral("Øster\nLund"),
                                    QStringLiteral(" Brisk ")};
        qint64 contactKey = 1;
        for (int i = 0; i < count; ++i) {
            const QString first = QStringLiteral("Rider%1").arg(i);
            const QString last = lastNames[i % lastNames.size()];
            const bool hasContact = i % 7 != 0;
            const bool sharesContact = i % 3 == 2 && (i - 1) % 7 != 0;
            if (hasContact && !sharesContact) {
                contact.addBindValue(first);
                contact.addBindValue(last);
                contact.addBindValue(QStringLiteral("Lindqvale"));
                contact.addBindValue(QStringLiteral("555-01%1").arg(i % 100));
                ASSERT_TRUE(contact.exec()) << contact.lastError().text().toStdString();
                ++contactKey;
            }
            rider.addBindValue(first);
            rider.addBindValue(last);
            rider.addBindValue(hasContact ? QVariant(contactKey) : QVariant());
            rider.addBindValue(QStringLiteral("12/%1/2026").arg(i % 28 + 1));
            rider.addBindValue(QString::number(i % 5 + 1));
            const double base = 1500.0 + i * 0.037;
            for (int m = 0; m < 10; ++m) {
                rider.addBindValue(m == 9 && i % 2 ? QVariant() : QVariant(base / (m + 1) + 0.1));
            }
            ASSERT_TRUE(rider.exec()) << rider.lastError().text().toStdString();
        }
        ASSERT_TRUE(db.commit());
    }

    CommandRun cli(const QStringList& arguments, const QString& location) {
        return RunProgram(QStringLiteral(VELMORA_CLI), arguments + QStringList{QStringLiteral("--database"), location},
                          {});
    }
    QString file(const QByteArray& content) {
        const QString path = m_dir.filePath(QStringLiteral("riders%1.csv").arg(++m_files));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return path;
    }
    int riders(const QString& location) {
        const CommandRun exported = cli({QStringLiteral("export")}, location);
        EXPECT_EQ(exported.status, 0) << exported.err.toStdString();
        return static_cast<int>(ExportedLines(exported.out).size()) - 1;
    }
    static QList<QByteArray> ExportedLines(const QByteArray& csv) {
        QList<QByteArray> lines = csv.split('\n');
        lines.removeAll(QByteArray());
        return lines;
    }

    const QString kSource = QStringLiteral("source");
    TestStore m_store{GetParam().kind};
    QTemporaryDir m_dir;
    int m_files = 0;
};

INSTANTIATE_TEST_SUITE_P(Stores, RiderCsv, ::testing::ValuesIn(BothStores()), NameFromWhat());

TEST_P(RiderCsv, TenThousandRidersComeBackEqualInAnEmptyDatabase) {
    addRiders(10000);
    const CommandRun exported = cli({QStringLiteral("export")}, m_store.location());
    ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
    EXPECT_TRUE(exported.out.startsWith("ID,FirstName,LastName,CustomerID,DateofFitting,DataSource,Height,"));

    const CommandRun imported = cli({QStringLiteral("import"), file(exported.out)}, m_store.otherLocation());
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    const QJsonObject counts = QJsonDocument::fromJson(imported.out).object();
    EXPECT_EQ(counts[QStringLiteral("imported")].toInt(), 10000);
    EXPECT_EQ(counts[QStringLiteral("skipped")].toInt(), 1);  // the sample rider both start with

    // The same riders, measurements, contacts and shared contacts: the new database exports the same file.
    const CommandRun again = cli({QStringLiteral("export")}, m_store.otherLocation());
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(again.out.size(), exported.out.size());
    EXPECT_TRUE(again.out == exported.out);

    // Importing the file once more adds nobody.
    const CommandRun twice = cli({QStringLiteral("import"), file(exported.out)}, m_store.otherLocation());
    ASSERT_EQ(twice.status, 0) << twice.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(twice.out).object()[QStringLiteral("skipped")].toInt(), 10001);
}

TEST_P(RiderCsv, AFileWithFaultsImportsNothingAndNamesEachLineAndField) {
    struct Faulty {
        const char* what;
        QByteArray csv;
        QStringList says;
    };
    const QByteArray header = "FirstName,LastName,Height,City\n";
    const Faulty cases[] = {
        {"a letter in a measurement",
         header + "Ada,Quillon,1750,Lindqvale\nBea,Tamsin,17x0,\n",
         {QStringLiteral("Line 3, field \"Height\": \"17x0\" is not a number")}},
        {"a decimal comma", header + "Ada,Quillon,\"1750,5\",\n", {QStringLiteral("Line 2, field \"Height\"")}},
        {"a line short of fields",
         header + "Ada,Quillon,1750,Lindqvale\n\"Bea\nB.\",Tamsin\nCy,Moss,1,\n",
         {QStringLiteral("Line 3: 2 fields where the first line names 4.")}},
        {"an unknown column",
         "FirstName,LastName,Shoe size\nAda,Quillon,44\n",
         {QStringLiteral("Line 1, field \"Shoe size\"")}},
        {"a quote left open", header + "Ada,\"Quillon,1750,\n", {QStringLiteral("a quoted field is not closed")}},
        {"a column named twice",
         "FirstName,LastName,Height,Height\nAda,Quillon,1750,1760\n",
         {QStringLiteral("Line 1, field \"Height\": the column is named twice.")}},
    };
    const int before = riders(m_store.location());
    for (const Faulty& faulty : cases) {
        const CommandRun run = cli({QStringLiteral("import"), file(faulty.csv)}, m_store.location());
        EXPECT_EQ(run.status, 2) << faulty.what;
        EXPECT_TRUE(run.out.isEmpty()) << faulty.what;
        EXPECT_TRUE(run.err.contains(QStringLiteral("No rider was imported"))) << faulty.what;
        for (const QString& says : faulty.says) {
            EXPECT_TRUE(run.err.contains(says)) << faulty.what << ": " << run.err.toStdString();
        }
    }
    EXPECT_EQ(riders(m_store.location()), before);

    // A sound file: one new rider, one already present (the sample rider) skipped and counted.
    const CommandRun sound =
        cli({QStringLiteral("import"), file("FirstName,LastName,Height,CrotchHt,Trunk,Arm,ForeArm,Thigh,KneeHt,HipHt,"
                                            "FootLength,VMHT,City\r\n"
                                            "Sample,Rider,1750,862.7,472.403,680,330,477.754,479.843,957.597,270,,\r\n"
                                            "Ada,Quillon,1750.5,850,,,,,,,,,Lindqvale\r\n")},
            m_store.location());
    ASSERT_EQ(sound.status, 0) << sound.err.toStdString();
    EXPECT_EQ(sound.out, QByteArray("{\"imported\":1,\"skipped\":1}\n"));
    EXPECT_EQ(riders(m_store.location()), before + 1);
}

// What a strict CSV reader needs, byte for byte: a field with a comma, a quote, a line feed or a carriage return, or
// with a blank at either end, is quoted (quotes doubled); any other field is written as it is.
TEST_P(RiderCsv, FieldsAreQuotedExactlyWhereAStrictReaderNeedsIt) {
    QSqlQuery add(QSqlDatabase::database(kSource));
    ASSERT_TRUE(add.prepare(
        QStringLiteral("INSERT INTO anatomicaldata (\"FirstName\", \"LastName\", \"DataSource\") VALUES (?, ?, ?)")));
    const char* const names[][3] = {
        {"Plain", "Quillon", "5"},       {"Carr\riage", "Return", "5"},
        {"Line\nFeed", " Leading", "5"}, {"Trailing ", "\"Spoke\" Tamsin", "5"},
        {"Comma", "D'Arvell, Jr.", "5"}, {"In side", "Blank", "5"},
    };
    for (const auto& name : names) {
        for (const char* value : name) {
            add.addBindValue(QString::fromLatin1(value));
        }
        ASSERT_TRUE(add.exec()) << add.lastError().text().toStdString();
    }
    const RiderExport exported = Store(kSource).exportRiders();
    ASSERT_EQ(exported.error, QString());
    const char* const written[] = {
        ",Plain,Quillon,,",
        ",\"Carr\riage\",Return,,",
        ",\"Line\nFeed\",\" Leading\",,",
        ",\"Trailing \",\"\"\"Spoke\"\" Tamsin\",,",
        ",Comma,\"D'Arvell, Jr.\",,",
        ",In side,Blank,,",
    };
    for (const char* bytes : written) {
        EXPECT_TRUE(exported.csv.contains(bytes)) << bytes;
    }
}

}  // namespace
