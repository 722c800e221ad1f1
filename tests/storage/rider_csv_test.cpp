// Riders out and in as CSV through velmora-cli, on a local file and on a shop database: a round trip of 10,000
// riders, riders already present skipped and counted, and files with faults that import nothing.
#include "storage/rider_csv.h"
#include "storage/database.h"
#include "storage/store.h"
#include "tests/test_stores.h"
#include "tests/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QThread>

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
        {"names saved as Latin-1",
         header + "Ada,Quillon,1750,Lindqvale\nZo\xEB,Ny\xE5rd,1700,\n",
         {QStringLiteral("Line 3, field \"FirstName\": the text is not UTF-8"),
          QStringLiteral("Line 3, field \"LastName\": the text is not UTF-8"),
          QStringLiteral("save the file as UTF-8")}},
        {"curly quotes saved as Windows-1252",
         header + "Ada,\x93Spoke\x94 Tamsin,1750,\n",
         {QStringLiteral("Line 2, field \"LastName\": the text is not UTF-8")}},
        {"a cut-off UTF-8 letter on the second line of a field",
         header + "Ada,\"Quillon\nSt\xC3\",1750,\n",
         {QStringLiteral("Line 3, field \"LastName\": the text is not UTF-8")}},
        {"a file saved as UTF-16",
         QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)
             .encode(QStringLiteral("FirstName,LastName\nAda,Quillon\n")),
         {QStringLiteral("Line 1, field 1: "), QStringLiteral("save the file as UTF-8")}},
        {"text after a closing quote",
         header + "Ada,\"ef\"gh,1750,\n",
         {QStringLiteral("Line 2, field \"LastName\": text after the closing quote")}},
        {"a blank after a closing quote",
         header + "Ada,Quillon,1750,\"Lindqvale\" \n",
         {QStringLiteral("Line 2, field \"City\": text after the closing quote")}},
        {"a NUL byte in a name",
         header + QByteArray("Ada,Quil\0lon,1750,\n", 19),
         {QStringLiteral("Line 2, field \"LastName\": a NUL byte")}},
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

// Riders are the same only when every field the file gives is: namesakes with other contacts or another fitting
// date are riders of their own, a line equal to a stored rider or to an earlier line is skipped.
TEST_P(RiderCsv, NamesakesWithOtherContactsAreRidersOfTheirOwn) {
    const QString path = file(
        "FirstName,LastName,DateofFitting,City,EmailAddress\n"
        "Ada,Quillon,,Lindqvale,ada@lindqvale.example\n"
        "Ada,Quillon,,Brackmoor,quillon@brackmoor.example\n"
        "Ada,Quillon,3/12/2026,Brackmoor,quillon@brackmoor.example\n"
        "Ada,Quillon,,Brackmoor,quillon@brackmoor.example\n");
    const int before = riders(m_store.location());
    const CommandRun first = cli({QStringLiteral("import"), path}, m_store.location());
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_EQ(first.out, QByteArray("{\"imported\":3,\"skipped\":1}\n"));
    const CommandRun again = cli({QStringLiteral("import"), path}, m_store.location());
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(again.out, QByteArray("{\"imported\":0,\"skipped\":4}\n"));
    EXPECT_EQ(riders(m_store.location()), before + 3);
}

// Two stations import the same file at the same moment: every rider is stored once, and the import that comes
// second counts them all as present.
TEST_P(RiderCsv, TwoImportsAtOnceStoreEachRiderOnce) {
    constexpr int kCount = 200;
    QByteArray csv = "FirstName,LastName,Height,City\n";
    for (int i = 0; i < kCount; ++i) {
        csv += QStringLiteral("Rider%1,Quillon,%2,Lindqvale\n").arg(i).arg(1500 + i).toUtf8();
    }
    const QString path = file(csv);
    const int before = riders(m_store.location());

    // A third connection holds the store while both imports start, so that both have begun before either can
    // write: each reads which riders are present, or waits to, before the other has stored any. On the shop
    // database it holds the contacts' table, which an import writes first (the riders' table would also hold up
    // opening the store).
    QSqlDatabase holder = QSqlDatabase::database(kSource);
    QSqlQuery hold(holder);
    if (m_store.shop()) {
        ASSERT_TRUE(holder.transaction());
        ASSERT_TRUE(hold.exec(QStringLiteral("LOCK TABLE \"Customers\" IN SHARE MODE")))
            << hold.lastError().text().toStdString();
    } else {
        ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN IMMEDIATE"))) << hold.lastError().text().toStdString();
    }
    QProcess stations[2];
    for (QProcess& station : stations) {
        station.start(QStringLiteral(VELMORA_CLI),
                      {QStringLiteral("import"), path, QStringLiteral("--database"), m_store.location()});
        ASSERT_TRUE(station.waitForStarted());
    }
    if (m_store.shop()) {
        // Both wait for a lock: the table, or the import that came first.
        QSqlQuery waiting(holder);
        for (int tries = 0; tries < 200; ++tries) {
            ASSERT_TRUE(waiting.exec(QStringLiteral("SELECT count(*) FROM pg_locks WHERE NOT granted")));
            if (waiting.next() && waiting.value(0).toInt() >= 2) {
                break;
            }
            QThread::msleep(50);
        }
    } else {
        QThread::msleep(1500);  // well inside the 5 s a writer waits for the file
    }
    ASSERT_TRUE(hold.exec(QStringLiteral("ROLLBACK")));

    int imported = 0;
    int skipped = 0;
    for (QProcess& station : stations) {
        ASSERT_TRUE(station.waitForFinished(60000));
        ASSERT_EQ(station.exitCode(), 0) << station.readAllStandardError().toStdString();
        const QJsonObject counts = QJsonDocument::fromJson(station.readAllStandardOutput()).object();
        imported += counts[QStringLiteral("imported")].toInt();
        skipped += counts[QStringLiteral("skipped")].toInt();
    }
    EXPECT_EQ(imported, kCount);
    EXPECT_EQ(skipped, kCount);
    EXPECT_EQ(riders(m_store.location()), before + kCount);
}

// Letters beyond ASCII in UTF-8, with or without the byte order mark some editors write first, come back as written.
TEST_P(RiderCsv, Utf8NamesImportAsWrittenWithOrWithoutAByteOrderMark) {
    const QByteArray lines = "FirstName,LastName,City\nZo\xC3\xAB,Ny\xC3\xA5rd,\xC3\x98sterlund \xE2\x82\xAC\n";
    for (const QByteArray& start : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        const QString location = start.isEmpty() ? m_store.location() : m_store.otherLocation();
        const CommandRun run = cli({QStringLiteral("import"), file(start + lines)}, location);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QByteArray("{\"imported\":1,\"skipped\":0}\n"));
        const CommandRun exported = cli({QStringLiteral("export")}, location);
        EXPECT_TRUE(exported.out.contains(",Zo\xC3\xAB,Ny\xC3\xA5rd,")) << exported.out.toStdString();
        EXPECT_TRUE(exported.out.contains(",\xC3\x98sterlund \xE2\x82\xAC,")) << exported.out.toStdString();
    }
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

// --output writes the riders into a file, byte for byte what standard output gets.
TEST_P(RiderCsv, OutputFileHoldsWhatStandardOutputGets) {
    const QString path = m_dir.filePath(QStringLiteral("exported.csv"));
    const CommandRun run = cli({QStringLiteral("export"), QStringLiteral("--output"), path}, m_store.location());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const CommandRun out = cli({QStringLiteral("export")}, m_store.location());
    EXPECT_EQ(written.readAll(), out.out);
}

// An export that cannot be written fails with status 2 and says which file; a file of an earlier export stays as
// it was, since the new one replaces it only when complete.
TEST_P(RiderCsv, AnExportThatCannotBeWrittenFailsWithStatusTwoAndKeepsTheEarlierFile) {
    const QByteArray earlier = "the riders of an earlier export\n";
    const QString kept = file(earlier);
    const QString folder = m_dir.filePath(QStringLiteral("exports"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const bool fullDevice = QFileInfo::exists(QStringLiteral("/dev/full"));
    enum class Via { Output, StandardOutput, OutputOnAFullDisk };
    struct Failure {
        const char* what;
        Via via;
        QString target;
        const char* says;
    };
    const Failure failures[] = {
        {"--output to a full device", Via::Output, QStringLiteral("/dev/full"), "\"/dev/full\" could not be written"},
        {"standard output to a full device", Via::StandardOutput, QStringLiteral("/dev/full"), "standard output"},
        {"--output naming a folder", Via::Output, folder, "is a folder"},
        {"--output on a disk that fills up", Via::OutputOnAFullDisk, kept, "could not be written"},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.what);
        if (failure.target == QLatin1String("/dev/full") && !fullDevice) {
            continue;  // no full device on this system: the disk that fills up stands in for it
        }
        CommandRun run;
        if (failure.via == Via::StandardOutput) {
            QProcess process;
            process.setStandardOutputFile(failure.target);
            process.start(QStringLiteral(VELMORA_CLI),
                          {QStringLiteral("export"), QStringLiteral("--database"), m_store.location()});
            ASSERT_TRUE(process.waitForFinished(60000));
            run = {process.exitCode(), {}, QString::fromUtf8(process.readAllStandardError())};
        } else if (failure.via == Via::OutputOnAFullDisk) {
            const FileSizeLimit limit(earlier.size() + 1);  // bytes: the header row alone is longer
            run = cli({QStringLiteral("export"), QStringLiteral("--output"), failure.target}, m_store.location());
        } else {
            run = cli({QStringLiteral("export"), QStringLiteral("--output"), failure.target}, m_store.location());
        }
        EXPECT_EQ(run.status, 2) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(failure.says)) << run.err.toStdString();
        if (failure.via == Via::Output) {
            EXPECT_TRUE(run.err.contains(failure.target)) << run.err.toStdString();
        }
    }
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), earlier);
    EXPECT_TRUE(QDir(folder).isEmpty());
}

}  // namespace
