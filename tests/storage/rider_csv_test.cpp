// Riders out and in as CSV through velmora-cli, on a local file and on a shop database: a round trip of 10,000
// riders, riders already present skipped and counted, files with faults that import nothing, and what spreadsheet
// programs need (texts guarded against formulas, a byte order mark, ";" between fields, ISO dates).
#include "storage/rider_csv.h"
#include "session/current_date.h"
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
#include <QSqlRecord>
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
    void TearDown() override {
        CloseDatabase(kSource);
        CloseDatabase(kOther);
    }

    // Adds a rider with a contact of its own, each with the fields given (named as their tables have them).
    void addRiderWithContact(QVariantMap riderFields, const QVariantMap& contactFields) {
        QSqlDatabase db = QSqlDatabase::database(kSource);
        const auto insert = [&](const QString& table, const QVariantMap& fields) {
            QStringList names;
            QStringList marks;
            for (const QString& name : fields.keys()) {
                names << QLatin1Char('"') + name + QLatin1Char('"');
                marks << QStringLiteral("?");
            }
            QSqlQuery add(db);
            EXPECT_TRUE(add.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))));
            for (const QVariant& value : fields) {
                add.addBindValue(value);
            }
            EXPECT_TRUE(add.exec()) << add.lastError().text().toStdString();
            return add.lastInsertId();
        };
        riderFields.insert(QStringLiteral("CustomerID"), insert(QStringLiteral("\"Customers\""), contactFields));
        insert(QStringLiteral("anatomicaldata"), riderFields);
    }

    // The fields `columns` (of the rider r and its contact c) of the rider of that first name in the database of
    // `connection`; none when there is no such rider.
    static QVariantList StoredFields(const QString& connection, const QString& firstName, const QString& columns) {
        QSqlQuery stored(QSqlDatabase::database(connection));
        EXPECT_TRUE(stored.prepare(QStringLiteral("SELECT %1 FROM anatomicaldata r JOIN \"Customers\" c ON "
                                                  "c.\"CustomeID\" = r.\"CustomerID\" WHERE r.\"FirstName\" = ?")
                                       .arg(columns)));
        stored.addBindValue(firstName);
        EXPECT_TRUE(stored.exec()) << stored.lastError().text().toStdString();
        QVariantList values;
        const int count = stored.next() ? stored.record().count() : 0;
        for (int c = 0; c < count; ++c) {
            values << stored.value(c);
        }
        return values;
    }

    // The other database, opened in this process (whose locale the tests choose).
    Store other() {
        if (!QSqlDatabase::contains(kOther)) {
            const OpenedDatabase opened = OpenDatabase(DatabaseKind::Velmora, m_store.otherLocation(), kOther);
            EXPECT_TRUE(opened.ok()) << opened.error.toStdString();
        }
        return Store(kOther);
    }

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
    const QString kOther = QStringLiteral("other");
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
        {"fields separated by tabs",
         "FirstName\tLastName\tHeight\nAda\tQuillon\t1750\n",
         {QStringLiteral("Line 1: the fields are separated by tabs: save the file as CSV, with \",\" or \";\"")}},
        {"a misspelt column where \";\" separates the fields",
         "\xEF\xBB\xBF"
         "FirstName;LastNme;Height\nAda;Quillon;1750\n",
         {QStringLiteral("Line 1, field \"LastNme\": there is no rider field of that name.")}},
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

// Texts with the characters a bulk load gives meanings of its own (tab, backslash, line breaks), CSV's own (quote,
// comma) and letters beyond ASCII are stored exactly as the file has them, in a rider's field and in its contact's;
// an empty field is an empty text, a column the file leaves out a missing value.
TEST_P(RiderCsv, NastyTextsAreStoredExactlyAsTheFileHasThem) {
    struct Nasty {
        const char* what;
        QByteArray field;  // as the CSV has it
        QString stored;
    };
    const Nasty cases[] = {
        {"a tab", "Tab\tIn", QStringLiteral("Tab\tIn")},
        {"backslashes", "C:\\new\\table\\", QStringLiteral("C:\\new\\table\\")},
        {"a bulk load's missing value", "\\N", QStringLiteral("\\N")},
        {"a bulk load's end mark", "\\.", QStringLiteral("\\.")},
        {"a line feed", "\"Two\nLines\"", QStringLiteral("Two\nLines")},
        {"a carriage return and line feed", "\"Two\r\nLines\"", QStringLiteral("Two\r\nLines")},
        {"a lone carriage return", "\"Carr\riage\"", QStringLiteral("Carr\riage")},
        {"quotes and a comma", "\"\"\"Spoke\"\", Jr.\"", QStringLiteral("\"Spoke\", Jr.")},
        {"letters beyond ASCII", "\xC3\x98ster \xE2\x82\xAC \xF0\x9F\x9A\xB2", QStringLiteral("Øster € \U0001F6B2")},
        {"blanks at both ends", "\"  Brisk \"", QStringLiteral("  Brisk ")},
        {"all of them", "\"\\\t\"\"\n\\N\r\xC3\xB8,\"", QStringLiteral("\\\t\"\n\\N\rø,")},
        {"an empty field", "", QStringLiteral("")},
    };
    QByteArray csv = "FirstName,LastName,City,Prefix\n";
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        csv += "Nasty" + QByteArray::number(i) + ',' + cases[i].field + ',' + cases[i].field + ",x\n";
    }
    const CommandRun run = cli({QStringLiteral("import"), file(csv)}, m_store.location());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QByteArray("{\"imported\":12,\"skipped\":0}\n"));

    QSqlQuery stored(QSqlDatabase::database(kSource));
    ASSERT_TRUE(stored.prepare(
        QStringLiteral("SELECT r.\"LastName\", c.\"City\", c.\"LastName\", r.\"DataSource\" FROM anatomicaldata r "
                       "JOIN \"Customers\" c ON c.\"CustomeID\" = r.\"CustomerID\" WHERE r.\"FirstName\" = ?")));
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].what);
        stored.addBindValue(QStringLiteral("Nasty%1").arg(i));
        ASSERT_TRUE(stored.exec()) << stored.lastError().text().toStdString();
        ASSERT_TRUE(stored.next());
        for (int column = 0; column < 3; ++column) {
            EXPECT_FALSE(stored.value(column).isNull());
            EXPECT_EQ(stored.value(column).toString(), cases[i].stored);
        }
        EXPECT_TRUE(stored.value(3).isNull());  // not in the file
        EXPECT_FALSE(stored.next());
    }

    // Read back as the file has them, the riders are all present.
    const CommandRun again = cli({QStringLiteral("import"), file(csv)}, m_store.location());
    EXPECT_EQ(again.out, QByteArray("{\"imported\":0,\"skipped\":12}\n")) << again.err.toStdString();
}

// A file that fails far into it, at a faulty line or where the database refuses a rider (on a shop database after
// the lines were loaded), stores no rider and no contact; mended, it imports whole.
// A whole number travels in digits: its shortest form "1e+05" is refused by the bulk load's integer columns (the
// line numbers past 99,999) and shown oddly by a spreadsheet.
TEST_P(RiderCsv, LargeWholeNumbersTravelInDigits) {
    const CommandRun imported =
        cli({QStringLiteral("import"), file("FirstName,LastName,Height,CrotchHt\nBig,Wheel,100000,2000000\n")},
            m_store.location());
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    const CommandRun exported = cli({QStringLiteral("export")}, m_store.location());
    ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
    EXPECT_TRUE(exported.out.contains(",100000,")) << exported.out.toStdString();
    EXPECT_TRUE(exported.out.contains(",2000000,")) << exported.out.toStdString();
    EXPECT_FALSE(exported.out.contains("e+")) << exported.out.toStdString();
}

TEST_P(RiderCsv, AFailureFarIntoTheFileStoresNothing) {
    constexpr int kCount = 60000;
    constexpr int kBad = 50000;  // the rider on line 50,001
    const auto riderFile = [](const QByteArray& badRider) {
        QByteArray csv = "FirstName,LastName,CustomerID,Height,City\n";
        for (int i = 1; i <= kCount; ++i) {
            csv += i == kBad ? badRider
                             : "Rider" + QByteArray::number(i) + ",Quillon," + QByteArray::number(i / 2) + "," +
                                   QByteArray::number(1500 + i % 400) + ".5,Lindqvale";
            csv += '\n';
        }
        return csv;
    };
    QSqlDatabase db = QSqlDatabase::database(kSource);
    const auto count = [&db](const char* table) {
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table))));
        return query.next() ? query.value(0).toInt() : -1;
    };
    const int riders = count("anatomicaldata");
    const int contacts = count("\"Customers\"");

    const CommandRun faulty =
        cli({QStringLiteral("import"), file(riderFile("Ada,Quillon,7,17x0,Lindqvale"))}, m_store.location());
    EXPECT_EQ(faulty.status, 2);
    EXPECT_TRUE(faulty.err.contains(QStringLiteral("Line 50001, field \"Height\": \"17x0\" is not a number")))
        << faulty.err.toStdString();

    // The database refuses one rider, as a rule of the shop's own would.
    QSqlQuery rule(db);
    if (m_store.shop()) {
        ASSERT_TRUE(rule.exec(QStringLiteral(
            "CREATE FUNCTION refuse_rider() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.\"LastName\" = "
            "'Refused' THEN RAISE EXCEPTION 'no rider named Refused'; END IF; RETURN NEW; END $$")))
            << rule.lastError().text().toStdString();
        ASSERT_TRUE(
            rule.exec(QStringLiteral("CREATE TRIGGER refuse_rider BEFORE INSERT ON anatomicaldata FOR EACH "
                                     "ROW EXECUTE FUNCTION refuse_rider()")))
            << rule.lastError().text().toStdString();
    } else {
        ASSERT_TRUE(rule.exec(QStringLiteral(
            "CREATE TRIGGER refuse_rider BEFORE INSERT ON anatomicaldata WHEN NEW.\"LastName\" = 'Refused' BEGIN "
            "SELECT RAISE(ABORT, 'no rider named Refused'); END")))
            << rule.lastError().text().toStdString();
    }
    const QString refusedFile = file(riderFile("Ada,Refused,7,1700,Lindqvale"));
    const CommandRun refused = cli({QStringLiteral("import"), refusedFile}, m_store.location());
    EXPECT_NE(refused.status, 0);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("the database refused the import")) &&
                refused.err.contains(QStringLiteral("no rider named Refused")))
        << refused.err.toStdString();
    EXPECT_EQ(count("anatomicaldata"), riders);
    EXPECT_EQ(count("\"Customers\""), contacts);

    ASSERT_TRUE(rule.exec(QStringLiteral("DROP TRIGGER refuse_rider") +
                          (m_store.shop() ? QStringLiteral(" ON anatomicaldata") : QString())));
    const CommandRun mended = cli({QStringLiteral("import"), refusedFile}, m_store.location());
    ASSERT_EQ(mended.status, 0) << mended.err.toStdString();
    EXPECT_EQ(mended.out, QByteArray("{\"imported\":60000,\"skipped\":0}\n"));
    EXPECT_EQ(count("anatomicaldata"), riders + kCount);
    EXPECT_EQ(count("\"Customers\""), contacts + kCount / 2 + 1);  // CustomerID 0 to 30,000, shared in pairs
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

// A text a spreadsheet would take for a formula is written with a "'" in front, and read back without it, in a rider's
// field and in its contact's; a text that begins with "'" itself is written so that it comes back byte for byte.
TEST_P(RiderCsv, TextsGuardedAgainstFormulasComeBackAsTyped) {
    struct Guarded {
        const char* what;
        QString text;
        QByteArray written;  // as the file has it, quoting included
    };
    const Guarded cases[] = {
        {"a phone number", QStringLiteral("+49-30-1234"), "'+49-30-1234"},
        {"a formula", QStringLiteral("=SUM(A1)"), "'=SUM(A1)"},
        {"a negative number", QStringLiteral("-5"), "'-5"},
        {"a mention", QStringLiteral("@home"), "'@home"},
        {"a leading tab", QStringLiteral("\tTabbed"), "'\tTabbed"},
        {"a leading carriage return", QStringLiteral("\rReturned"), "\"'\rReturned\""},
        {"a text guarded by hand", QStringLiteral("'=already quoted"), "''=already quoted"},
        {"a text guarded twice by hand", QStringLiteral("''+twice"), "'''+twice"},
        {"a quote before a letter", QStringLiteral("'plain quote"), "'plain quote"},
        {"a lone quote", QStringLiteral("'"), "'"},
        {"plain text", QStringLiteral("plain text"), "plain text"},
        {"a formula sign inside", QStringLiteral("a=b+c"), "a=b+c"},
    };
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const QString first = QStringLiteral("Guarded%1").arg(i);
        const QString& text = cases[i].text;
        addRiderWithContact({{QStringLiteral("FirstName"), first},
                             {QStringLiteral("LastName"), text},
                             {QStringLiteral("DataSource"), text}},
                            {{QStringLiteral("FirstName"), first},
                             {QStringLiteral("LastName"), text},
                             {QStringLiteral("City"), text},
                             {QStringLiteral("PhoneNumber"), text}});
    }

    const RiderExport exported = Store(kSource).exportRiders();
    ASSERT_EQ(exported.error, QString());
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].what);
        // The last name; the data source (followed by the empty measurements); the contact's city (followed by the
        // state, zip code and area code) and phone number (followed by the fax number, gender, date of birth and
        // e-mail address).
        const QByteArray written = cases[i].written;
        EXPECT_TRUE(exported.csv.contains(",Guarded" + QByteArray::number(i) + ',' + written + ',')) << written.data();
        EXPECT_TRUE(exported.csv.contains(',' + written + ",,,,,,,,,,,,")) << written.data();
        EXPECT_TRUE(exported.csv.contains(',' + written + ",,,," + written + ",,,,\r\n")) << written.data();
    }

    // Read back, every text is stored as typed, and the other database exports the same file.
    const RiderImport imported = other().importRiders(exported.csv);
    ASSERT_TRUE(imported.ok()) << RiderImportSummary(imported).toStdString();
    EXPECT_EQ(imported.imported, static_cast<int>(std::size(cases)));
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].what);
        const QVariant text(cases[i].text);
        EXPECT_EQ(StoredFields(kOther, QStringLiteral("Guarded%1").arg(i),
                               QStringLiteral("r.\"LastName\", r.\"DataSource\", c.\"LastName\", c.\"City\", "
                                              "c.\"PhoneNumber\"")),
                  QVariantList({text, text, text, text, text}));
    }
    const RiderExport again = other().exportRiders();
    EXPECT_TRUE(again.csv == exported.csv);
    EXPECT_EQ(other().importRiders(again.csv).skipped, static_cast<int>(std::size(cases)) + 1);

    // A file written by hand, without guards, keeps its texts as they are.
    const RiderImport unguarded =
        other().importRiders("FirstName,LastName,PhoneNumber\nUnguarded,=SUM(A1),+49-30-1234\n");
    ASSERT_TRUE(unguarded.ok()) << RiderImportSummary(unguarded).toStdString();
    EXPECT_TRUE(other().exportRiders().csv.contains(",Unguarded,'=SUM(A1),"));
}

// What a spreadsheet program saves where the comma is the decimal sign, ";" between fields and a byte order mark
// first, imports the same riders as the file with "," and no mark; an export with --bom is the same file with the
// mark.
TEST_P(RiderCsv, ASemicolonFileWithAByteOrderMarkImportsAsTheCommaFile) {
    const QList<QByteArrayList> lines{
        {"FirstName", "LastName", "Height", "City", "PhoneNumber"},
        {"Zo\xC3\xAB", "Ny\xC3\xA5rd", "1750.5", "\xC3\x98sterlund", "'+49-30-1234"},
        {"Ada", "D'Arvell, Jr.", "", "Semi;colon", "'=1"},
        {"Bea", "Two\nLines", "1700", "", "555-0101"},
    };
    QByteArray commas;
    QByteArray semicolons = kUtf8ByteOrderMark;
    for (const QByteArrayList& line : lines) {
        for (qsizetype f = 0; f < line.size(); ++f) {
            commas += f > 0 ? "," : "";
            semicolons += f > 0 ? ";" : "";
            const bool quoteForComma = line[f].contains(',') || line[f].contains('\n');
            const bool quoteForSemicolon = line[f].contains(';') || line[f].contains('\n');
            commas += quoteForComma ? '"' + line[f] + '"' : line[f];
            semicolons += quoteForSemicolon ? '"' + line[f] + '"' : line[f];
        }
        commas += "\r\n";
        semicolons += "\r\n";
    }
    const CommandRun withCommas = cli({QStringLiteral("import"), file(commas)}, m_store.location());
    ASSERT_EQ(withCommas.status, 0) << withCommas.err.toStdString();
    const CommandRun withSemicolons = cli({QStringLiteral("import"), file(semicolons)}, m_store.otherLocation());
    ASSERT_EQ(withSemicolons.status, 0) << withSemicolons.err.toStdString();
    EXPECT_EQ(withSemicolons.out, QByteArray("{\"imported\":3,\"skipped\":0}\n"));

    const CommandRun exported = cli({QStringLiteral("export")}, m_store.location());
    ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
    EXPECT_TRUE(exported.out.contains(",Ada,\"D'Arvell, Jr.\",")) << exported.out.toStdString();
    EXPECT_TRUE(exported.out.contains(",Semi;colon,,,,'=1,")) << exported.out.toStdString();
    EXPECT_EQ(cli({QStringLiteral("export")}, m_store.otherLocation()).out, exported.out);

    const CommandRun marked = cli({QStringLiteral("export"), QStringLiteral("--bom")}, m_store.location());
    ASSERT_EQ(marked.status, 0) << marked.err.toStdString();
    EXPECT_EQ(marked.out, kUtf8ByteOrderMark + exported.out);
    const CommandRun back = cli({QStringLiteral("import"), file(marked.out)}, m_store.otherLocation());
    EXPECT_EQ(back.out, QByteArray("{\"imported\":0,\"skipped\":4}\n")) << back.err.toStdString();
}

// The dates the program writes (of fitting, of a contact added) are ISO 8601 in the file and the program's short
// date text in the records, both ways: a round trip is byte for byte, and a file with the short date texts imports
// the same riders. A text that is no date the program wrote, and the date of birth (kept as typed), stay as they are.
TEST_P(RiderCsv, DatesAreIsoInTheFileAndTheProgramsOwnInTheRecords) {
    const ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Dated {
        const char* what;
        QString stored;     // DateofFitting, DateAdded and DOB alike
        QByteArray inFile;  // DateofFitting and DateAdded as the file has them
    };
    const Dated cases[] = {
        {"a date the program wrote", ShortDateText(QDate(2026, 12, 15)), "2026-12-15"},
        {"a date early in the century", ShortDateText(QDate(2001, 1, 2)), "2001-01-02"},
        {"a date typed with zeros", QStringLiteral("01/05/26"), "01/05/26"},
        {"a date typed with the whole year", QStringLiteral("12/15/2026"), "12/15/2026"},
        {"a text that is no date", QStringLiteral("last spring"), "last spring"},
        {"an ISO date that is none", QStringLiteral("2026-02-30"), "2026-02-30"},
        {"nothing", QString(), ""},
    };
    ASSERT_EQ(cases[0].stored, QStringLiteral("12/15/26"));
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const QString first = QStringLiteral("Dated%1").arg(i);
        const QString last = QStringLiteral("Quillon");
        const QString& date = cases[i].stored;
        addRiderWithContact({{QStringLiteral("FirstName"), first},
                             {QStringLiteral("LastName"), last},
                             {QStringLiteral("DateofFitting"), date}},
                            {{QStringLiteral("FirstName"), first},
                             {QStringLiteral("LastName"), last},
                             {QStringLiteral("DateAdded"), date},
                             {QStringLiteral("DOB"), date}});
    }
    const RiderExport exported = Store(kSource).exportRiders();
    ASSERT_EQ(exported.error, QString());
    const QList<QByteArray> lines = ExportedLines(exported.csv);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].what);
        const QByteArray start = ",Dated" + QByteArray::number(i) + ",Quillon,";
        const auto line =
            std::find_if(lines.begin(), lines.end(), [&](const QByteArray& l) { return l.contains(start); });
        ASSERT_NE(line, lines.end());
        // DateofFitting follows the rider's CustomerID; DateAdded is the first of the contact's fields, DOB the last
        // but the e-mail address.
        const QList<QByteArray> fields = line->trimmed().split(',');
        const qsizetype contactFields = 13;
        EXPECT_EQ(fields[4], cases[i].inFile);
        EXPECT_EQ(fields[fields.size() - contactFields], cases[i].inFile);
        EXPECT_EQ(fields[fields.size() - 2], cases[i].stored.toUtf8());
    }

    // Into the other database and out again: the same file, and the records hold what the program would write.
    const RiderImport imported = other().importRiders(exported.csv);
    ASSERT_TRUE(imported.ok()) << RiderImportSummary(imported).toStdString();
    EXPECT_EQ(imported.imported, static_cast<int>(std::size(cases)));
    EXPECT_TRUE(other().exportRiders().csv == exported.csv);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].what);
        const QVariantList stored = StoredFields(kOther, QStringLiteral("Dated%1").arg(i),
                                                 QStringLiteral("r.\"DateofFitting\", c.\"DateAdded\""));
        ASSERT_EQ(stored.size(), 2);
        EXPECT_EQ(stored[0].toString(), cases[i].stored);
        EXPECT_EQ(stored[1].toString(), cases[i].stored);
    }

    // The file with the short date texts in place of the ISO dates holds the same riders.
    QByteArray shortDates = exported.csv;
    shortDates.replace("2026-12-15", "12/15/26").replace("2001-01-02", "1/2/01");
    ASSERT_NE(shortDates, exported.csv);
    EXPECT_EQ(other().importRiders(shortDates).skipped, static_cast<int>(std::size(cases)) + 1);

    // Where the short date is German, an ISO date is stored as a German station writes it.
    const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(other().importRiders("FirstName,LastName,DateofFitting\nEda,Brisk,2026-12-15\n").ok());
    EXPECT_TRUE(other().exportRiders().csv.contains(",Eda,Brisk,,2026-12-15,"));
    QSqlQuery written(QSqlDatabase::database(kOther));
    ASSERT_TRUE(
        written.exec(QStringLiteral("SELECT \"DateofFitting\" FROM anatomicaldata WHERE \"FirstName\" = 'Eda'")));
    ASSERT_TRUE(written.next());
    EXPECT_EQ(written.value(0).toString(), QStringLiteral("15.12.26"));
}

}  // namespace
