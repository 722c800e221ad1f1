// A station's local files copied whole into another store (a new local pair of files, or a shop database): every
// row arrives with its links under the target's keys, a second copy adds nothing, and a copy refused part-way
// leaves the target as it was.
#include "storage/database_copy.h"
#include "storage/database.h"
#include "storage/opened_store.h"
#include "storage/sql_dialect.h"
#include "tests/test_stores.h"
#include "tests/test_support.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Both stores of a place, open.
struct Place {
    Place(const QString& riders, const QString& hardware)
        : riders(DatabaseKind::Velmora, riders), hardware(DatabaseKind::Hardware, hardware) {}
    // Takes both locations from one TestStore, so the same code opens a pair of local files or a
    // shop database.
    explicit Place(const TestStore& store)
        : Place(store.location(DatabaseKind::Velmora), store.location(DatabaseKind::Hardware)) {}

    OpenedStore riders;
    OpenedStore hardware;
    StorePair stores() const { return {riders.store(), hardware.store()}; }
    // The `false` keeps Qt from opening the connection by itself: a closed store then shows up as
    // a failing query instead of being quietly reopened.
    QSqlDatabase db(DatabaseKind kind) const {
        return QSqlDatabase::database((kind == DatabaseKind::Velmora ? riders : hardware).store().connectionName(),
                                      false);
    }
};

// Adds a row by column name; its key.
qint64 Add(QSqlDatabase db, const QString& table, const QVariantMap& row) {
    // QVariantMap runs through its entries in key order each time, so the names gathered here and
    // the values bound further down line up without being kept as pairs.
    QStringList fields;
    QStringList marks;
    for (auto it = row.begin(); it != row.end(); ++it) {
        fields << QuotedField(db, it.key());
        marks << QStringLiteral("?");
    }
    QSqlQuery insert(db);
    // ReturningRowKey adds to the statement whatever the store's dialect needs for InsertedRowKey
    // to read the new key afterwards. The checks are EXPECT and not ASSERT because a function that
    // returns a value cannot use ASSERT.
    EXPECT_TRUE(insert.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(QuotedTable(db, table), fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))) +
        ReturningRowKey(db, table)));
    for (const QVariant& value : row) {
        insert.addBindValue(value);
    }
    EXPECT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
    return InsertedRowKey(insert);
}

// The links of the rider database, each followed to the row it names.
const std::map<QString, std::pair<QString, QString>> kLinks{
    {QStringLiteral("anatomicaldata"), {QStringLiteral("CustomerID"), QStringLiteral("Customers")}},
    {QStringLiteral("FrameData"), {QStringLiteral("CustomerID"), QStringLiteral("Customers")}},
    {QStringLiteral("FitHistory"), {QStringLiteral("RiderID"), QStringLiteral("anatomicaldata")}},
};

// Every row of every table as text, its key left out and a link replaced by the text of the row it names, so
// that two stores compare equal exactly when they hold the same rows linked the same way, whatever their keys.
// Per table, how often each row occurs.
using Contents = std::map<QString, QMap<QString, int>>;

// Each finished row is remembered by its key in `byKey`, and a later row that links to it puts
// that whole text in place of the number. The texts nest: a fit contains its rider, which in turn
// contains its contact, so a wrong link anywhere along the way changes the text of the fit.
Contents ContentsOf(const Place& place) {
    Contents contents;
    std::map<QString, QHash<qint64, QString>> byKey;
    // A table has to be read after the one it links to, or its links would all come out as
    // "dangling". Tables not listed here get index -1 and sort to the front, which does no harm as
    // they have no links.
    const QStringList order{QStringLiteral("Customers"), QStringLiteral("anatomicaldata"), QStringLiteral("FitHistory"),
                            QStringLiteral("FrameData")};
    for (const DatabaseKind kind : {DatabaseKind::Velmora, DatabaseKind::Hardware}) {
        std::vector<TableDef> tables = DatabaseTables(kind);
        std::sort(tables.begin(), tables.end(),
                  [&](const TableDef& a, const TableDef& b) { return order.indexOf(a.name) < order.indexOf(b.name); });
        const QSqlDatabase db = place.db(kind);
        for (const TableDef& table : tables) {
            const auto link = kLinks.find(table.name);
            contents[table.name];  // an empty table is there too
            QStringList fields;
            // Columns are selected by name in the order of the table definition, so position `c`
            // in a result row belongs to `table.columns[c]` whatever order the store keeps them
            // in.
            for (const ColumnDef& column : table.columns) {
                fields << QuotedField(db, column.name);
            }
            QSqlQuery rows(db);
            EXPECT_TRUE(rows.exec(QStringLiteral("SELECT %1 FROM %2")
                                      .arg(fields.join(QStringLiteral(", ")), QuotedTable(db, table.name))))
                << rows.lastError().text().toStdString();
            while (rows.next()) {
                QStringList text;
                for (int c = 0; c < static_cast<int>(table.columns.size()); ++c) {
                    const ColumnDef& column = table.columns[static_cast<std::size_t>(c)];
                    const QVariant value = rows.value(c);
                    // Keys are handed out by each store, so the same row may have another key in
                    // the target; comparing them would make a correct copy look wrong.
                    if (column.name == table.keyColumn) {
                        continue;
                    }
                    // An absent link and a link to a row that does not exist get different words,
                    // so a copy that lost its target row cannot pass for one that never had a
                    // link.
                    if (link != kLinks.end() && column.name == link->second.first) {
                        text << QStringLiteral("→(%1)").arg(
                            value.isNull()
                                ? QStringLiteral("none")
                                : byKey[link->second.second].value(value.toLongLong(), QStringLiteral("dangling")));
                    } else if (value.isNull()) {
                        // A mark of its own keeps NULL apart from an empty text and from zero.
                        text << QStringLiteral("∅");
                    } else {
                        // 17 significant digits tell any two different doubles apart, so a value
                        // that lost its last bits in the copy is noticed. Going through a double
                        // also makes 4 and 4.0 the same text, should the two stores return
                        // different number types.
                        text << (column.type == QLatin1String("TEXT") ? value.toString()
                                                                      : QString::number(value.toDouble(), 'g', 17));
                    }
                }
                const QString row = text.join(QStringLiteral("|"));
                // Rows are counted rather than gathered in a set, so a row that was doubled by the
                // copy makes the contents differ.
                ++contents[table.name][row];
                if (!table.keyColumn.isEmpty()) {
                    // The key is read from the first column, so a table definition with a key
                    // column has to list that column first.
                    byKey[table.name].insert(rows.value(0).toLongLong(), row);
                }
            }
        }
    }
    return contents;
}

// What the target holds after a copy: its own rows, and each source row it lacked as often as the source has it.
Contents Merged(const Contents& target, const Contents& source) {
    Contents merged = target;
    for (const auto& [table, rows] : source) {
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            // A row the target lacks starts at 0 and takes the source's count; a row both have
            // takes the larger count, not the sum. A sample row found once on each side therefore
            // stays at 1, and one that the source has twice and the target once ends at 2.
            int& count = merged[table][it.key()];
            count = std::max(count, it.value());
        }
    }
    return merged;
}

// Adds up the occurrences, so equal rows count separately, as they do in the numbers CopyDatabase
// reports. The table has to be in the contents, since `at` throws for an unknown name.
int RowCount(const Contents& contents, const QString& table) {
    int count = 0;
    for (const int n : contents.at(table)) {
        count += n;
    }
    return count;
}

// A station's local files: the sample rider and contact a new database starts with, a person measured twice (two
// measurement records of one contact) and another person, three fits, a frame design, a tubing added to the
// catalogue and a production frame.
class DatabaseCopyTest : public ::testing::TestWithParam<StoreCase> {
protected:
    void SetUp() override {
        // This has to stand before any store is opened, so that a run without a database server
        // leaves out the shop cases instead of failing them.
        SKIP_WITHOUT_SERVER(m_targetStore);
        m_source = std::make_unique<Place>(m_sourceStore);
        ASSERT_TRUE(m_source->riders.ok() && m_source->hardware.ok()) << m_source->riders.error().toStdString();
        QSqlDatabase riders = m_source->db(DatabaseKind::Velmora);
        // The returned key is kept because the measurements and the frame design below link to
        // this contact.
        const qint64 ilsa = Add(riders, QStringLiteral("Customers"),
                                {{QStringLiteral("FirstName"), QStringLiteral("Ilsa")},
                                 {QStringLiteral("LastName"), QStringLiteral("Marrow")},
                                 {QStringLiteral("City"), QStringLiteral("Fennick")}});
        const qint64 teodor = Add(riders, QStringLiteral("Customers"),
                                  {{QStringLiteral("FirstName"), QStringLiteral("Teodor")},
                                   {QStringLiteral("LastName"), QStringLiteral("Quaine")}});
        // The crotch height is a quotient with no short decimal form, so a copy that rounds
        // numbers on the way shows up in the comparison.
        const auto rider = [&](const char* first, const char* last, qint64 contact, const char* date, double height) {
            return Add(riders, QStringLiteral("anatomicaldata"),
                       {{QStringLiteral("FirstName"), QString::fromUtf8(first)},
                        {QStringLiteral("LastName"), QString::fromUtf8(last)},
                        {QStringLiteral("CustomerID"), contact},
                        {QStringLiteral("DateofFitting"), QString::fromUtf8(date)},
                        {QStringLiteral("Height"), height},
                        {QStringLiteral("CrotchHt"), height / 2.07}});
        };
        // These two records differ in nothing but the date of fitting. Both have to arrive, so a
        // copy that recognised a rider by name or contact alone would drop one of them.
        const qint64 ilsaFirst = rider("Ilsa", "Marrow", ilsa, "03/02/2026", 1688.5);
        const qint64 ilsaAgain = rider("Ilsa", "Marrow", ilsa, "11/09/2026", 1688.5);
        const qint64 teodorRider = rider("Teodor", "Quaine", teodor, "04/05/2026", 1812.0);
        // Each fit belongs to another measurement record and has a saddle height of its own, so
        // fits attached to the wrong record cannot cancel out in the comparison.
        for (const auto& [riderId, at] :
             {std::pair(ilsaFirst, "2026-02-03 10:00:00"), std::pair(ilsaAgain, "2026-09-11 16:30:00"),
              std::pair(teodorRider, "2026-05-04 09:15:00")}) {
            Add(riders, QStringLiteral("FitHistory"),
                {{QStringLiteral("RiderID"), riderId},
                 {QStringLiteral("FittedAt"), QString::fromLatin1(at)},
                 {QStringLiteral("SaddleHeight"), 700.0 + static_cast<double>(riderId)}});
        }
        // The design links straight to the contact and not to a measurement record, which gives
        // the contacts' new keys a second table to be carried into.
        Add(riders, QStringLiteral("FrameData"),
            {{QStringLiteral("DesignDate"), QStringLiteral("12/09/2026")},
             {QStringLiteral("CustomerID"), ilsa},
             {QStringLiteral("TopTubeLength"), 545.5},
             {QStringLiteral("TopTubeSlope"), 4}});
        QSqlDatabase hardware = m_source->db(DatabaseKind::Hardware);
        Add(hardware, QStringLiteral("Tubing"),
            {{QStringLiteral("Brand"), QStringLiteral("Kessel Tube")},
             {QStringLiteral("Style"), QStringLiteral("Thinwall")},
             {QStringLiteral("TopTubeDiameter"), 28.6}});
        // The new frame follows the 18 that a new catalogue starts with, so its key is 19; the
        // test of a refused row looks for that number in the message.
        Add(hardware, QStringLiteral("ProductionFrames"),
            {{QStringLiteral("Brand"), QStringLiteral("Osprel")},
             {QStringLiteral("Model"), QStringLiteral("Tarn")},
             {QStringLiteral("Size"), QStringLiteral("54")},
             {QStringLiteral("Stack"), 551.0},
             {QStringLiteral("Reach"), 383.0},
             {QStringLiteral("HeadTubeAngle"), 72.5},
             {QStringLiteral("SeatTubeAngle"), 73.5}});

        m_target = std::make_unique<Place>(m_targetStore);
        ASSERT_TRUE(m_target->riders.ok() && m_target->hardware.ok()) << m_target->riders.error().toStdString();
        // The target has a person of its own, so the source's keys are taken there.
        QSqlDatabase own = m_target->db(DatabaseKind::Velmora);
        // If the copy carried keys over unchanged, Ilsa's measurements could end up under Pia.
        // ContentsOf would show that, because the text of the linked contact would then be Pia's.
        const qint64 pia = Add(own, QStringLiteral("Customers"),
                               {{QStringLiteral("FirstName"), QStringLiteral("Pia")},
                                {QStringLiteral("LastName"), QStringLiteral("Oldfield")}});
        const qint64 piaRider = Add(own, QStringLiteral("anatomicaldata"),
                                    {{QStringLiteral("FirstName"), QStringLiteral("Pia")},
                                     {QStringLiteral("LastName"), QStringLiteral("Oldfield")},
                                     {QStringLiteral("CustomerID"), pia},
                                     {QStringLiteral("Height"), 1640.0}});
        // A fit of the target's own takes up a key in this table as well, and it has to be still
        // there, linked to Pia, after the copy.
        Add(own, QStringLiteral("FitHistory"),
            {{QStringLiteral("RiderID"), piaRider},
             {QStringLiteral("FittedAt"), QStringLiteral("2026-01-05 12:00:00")}});
    }
    void TearDown() override {
        // Both places are closed while the TestStore objects they were opened on still exist. This
        // also runs after a skipped SetUp, when the pointers are null and reset does nothing.
        m_target.reset();
        m_source.reset();
    }

    // The source is a local file in every run; only the target changes with the test parameter.
    TestStore m_sourceStore{StoreKind::LocalFile};
    TestStore m_targetStore{GetParam().kind};
    std::unique_ptr<Place> m_source;
    std::unique_ptr<Place> m_target;
};

TEST_P(DatabaseCopyTest, CopiesEveryRowWithItsLinksOnceAndNoMore) {
    // Both pictures are taken before the copy, since the expected result is worked out from them
    // and not from what the copy reports.
    const Contents source = ContentsOf(*m_source);
    const Contents before = ContentsOf(*m_target);

    const DatabaseCopy first = CopyDatabase(m_source->stores(), m_target->stores());
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    const Contents after = ContentsOf(*m_target);
    // Equality works in both directions: nothing from the source is missing, and nothing of the
    // target's own has been changed, doubled or removed.
    EXPECT_EQ(after, Merged(before, source));
    std::map<QString, std::pair<int, int>> counts;
    for (const TableCopyCount& count : first.tables) {
        counts[count.table] = {count.copied, count.skipped};
    }
    ASSERT_EQ(counts.size(), source.size());  // every table of both stores, by its stored name
    for (const auto& [table, rows] : source) {
        ASSERT_TRUE(counts.count(table)) << table.toStdString();
        // The reported numbers are checked against the tables themselves: what was copied is what
        // the table grew by, and copied and skipped together make up every row of the source.
        EXPECT_EQ(counts[table].first, RowCount(after, table) - RowCount(before, table)) << table.toStdString();
        EXPECT_EQ(counts[table].first + counts[table].second, RowCount(source, table)) << table.toStdString();
    }
    // The sample rows both new databases started with are not doubled; the rest is new to the target.
    const std::map<QString, std::pair<int, int>> expected{
        {QStringLiteral("Customers"), {2, 1}},  {QStringLiteral("anatomicaldata"), {3, 1}},
        {QStringLiteral("FitHistory"), {3, 0}}, {QStringLiteral("FrameData"), {1, 0}},
        {QStringLiteral("Tubing"), {1, 3}},     {QStringLiteral("ProductionFrames"), {1, 18}},
        {QStringLiteral("Head Lugs"), {0, 3}},
    };
    // The fixed numbers guard against a mistake shared by the copy and the helpers above. The
    // source has three contacts, for instance: the sample one is already in the target and is
    // skipped, while Ilsa and Teodor are copied.
    for (const auto& [table, count] : expected) {
        EXPECT_EQ(counts[table], count) << table.toStdString();
    }

    // Running the same copy again has to recognise the rows it wrote itself, although they now
    // have other keys and other link values than in the source.
    const DatabaseCopy second = CopyDatabase(m_source->stores(), m_target->stores());
    ASSERT_TRUE(second.ok()) << second.error.toStdString();
    for (const TableCopyCount& count : second.tables) {
        EXPECT_EQ(count.copied, 0) << count.table.toStdString();
        EXPECT_EQ(count.skipped, RowCount(source, count.table)) << count.table.toStdString();
    }
    EXPECT_EQ(ContentsOf(*m_target), after);
}

TEST_P(DatabaseCopyTest, ARowRefusedPartWayLeavesTheTargetAsItWas) {
    // The production frames are copied last, into the catalogue (another file than the riders' locally).
    QSqlDatabase hardware = m_target->db(DatabaseKind::Hardware);
    QSqlQuery refuse(hardware);
    // The same refusal takes a different form in each store: PostgreSQL needs a function for the
    // trigger to call, while SQLite takes the statement in the trigger itself. The table name is
    // quoted because PostgreSQL would otherwise fold it to lower case.
    if (m_targetStore.shop()) {
        ASSERT_TRUE(
            refuse.exec(QStringLiteral("CREATE FUNCTION refuse_frames() RETURNS trigger LANGUAGE plpgsql AS "
                                       "$$ BEGIN RAISE EXCEPTION 'no frames today'; END $$")))
            << refuse.lastError().text().toStdString();
        ASSERT_TRUE(
            refuse.exec(QStringLiteral("CREATE TRIGGER refuse_frames BEFORE INSERT ON \"ProductionFrames\" "
                                       "FOR EACH ROW EXECUTE FUNCTION refuse_frames()")))
            << refuse.lastError().text().toStdString();
    } else {
        ASSERT_TRUE(
            refuse.exec(QStringLiteral("CREATE TRIGGER refuse_frames BEFORE INSERT ON \"ProductionFrames\" "
                                       "BEGIN SELECT RAISE(ABORT, 'no frames today'); END")))
            << refuse.lastError().text().toStdString();
    }
    // Taken after the trigger is in place, so that the copy is the only thing between this picture
    // and the last one.
    const Contents before = ContentsOf(*m_target);

    const DatabaseCopy copy = CopyDatabase(m_source->stores(), m_target->stores());
    EXPECT_FALSE(copy.ok());
    EXPECT_TRUE(copy.error.contains(QStringLiteral("\"ProductionFrames\""))) << copy.error.toStdString();
    // The 18 frames that both catalogues start with are skipped without an insert, so the trigger
    // first fires on the added frame, and the message has to name that row by its key in the
    // source.
    EXPECT_TRUE(copy.error.contains(QStringLiteral("rowid 19"))) << copy.error.toStdString();
    EXPECT_TRUE(copy.error.contains(QStringLiteral("no frames today"))) << copy.error.toStdString();
    // Tables that were finished before the refusal must report nothing either, because their rows
    // are taken back too.
    for (const TableCopyCount& count : copy.tables) {
        EXPECT_EQ(count.copied + count.skipped, 0) << count.table.toStdString();
    }
    // The riders' rows went in before the refused frame, so this holds only if both stores are
    // undone together, even where they are two separate files.
    EXPECT_EQ(ContentsOf(*m_target), before);
}

// Every TEST_P above runs once for each kind of target store.
INSTANTIATE_TEST_SUITE_P(IntoBothStores, DatabaseCopyTest, ::testing::ValuesIn(BothStores()));

TEST(DatabaseCopyCommand, CopiesOneFolderIntoAnotherAndRefusesWhatCannotBe) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("station")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("new")));
    const QString station = dir.filePath(QStringLiteral("station"));
    {
        // Opening the two files creates them with their starting rows. The inner block closes them
        // again before the command, a process of its own, works on the same files.
        const Place place(QDir(station).filePath(QStringLiteral("Velmora.mdb")),
                          QDir(station).filePath(QStringLiteral("HardwareData.mdb")));
        ASSERT_TRUE(place.riders.ok() && place.hardware.ok());
    }
    const QString cli = QStringLiteral(VELMORA_CLI);
    // The target folder exists but holds no files yet, so the command has to create both stores
    // itself before it can copy.
    const CommandRun done = RunProgram(cli,
                                       {QStringLiteral("copy"), QStringLiteral("--from"), station,
                                        QStringLiteral("--to"), dir.filePath(QStringLiteral("new"))},
                                       {});
    ASSERT_EQ(done.status, 0) << done.err.toStdString();
    const QJsonObject summary = QJsonDocument::fromJson(done.out).object();
    QStringList expected;
    for (const DatabaseKind kind : {DatabaseKind::Velmora, DatabaseKind::Hardware}) {
        for (const TableDef& table : DatabaseTables(kind)) {
            expected << table.name;
        }
    }
    // QJsonObject gives its keys in sorted order, so the expected names have to be sorted as well
    // before the two lists can be compared.
    expected.sort();
    EXPECT_EQ(summary.keys(), expected);
    // The station's one rider (the sample rider, dated as the test's locale writes dates) is copied or skipped.
    const QJsonObject riders = summary.value(QStringLiteral("anatomicaldata")).toObject();
    EXPECT_EQ(riders.value(QStringLiteral("copied")).toInt() + riders.value(QStringLiteral("skipped")).toInt(), 1)
        << done.out.toStdString();

    // Each case lists what follows the word "copy" on the command line. In the last one the source
    // is given as a folder and the target as a file inside it, so the command has to see that both
    // mean the same place although the two paths differ.
    const struct {
        const char* what;
        QStringList arguments;
    } refused[] = {
        {"no target", {QStringLiteral("--from"), station}},
        {"a source that is not there",
         {QStringLiteral("--from"), dir.filePath(QStringLiteral("none")), QStringLiteral("--to"),
          dir.filePath(QStringLiteral("new"))}},
        {"the same place twice",
         {QStringLiteral("--from"), station, QStringLiteral("--to"),
          QDir(station).filePath(QStringLiteral("Velmora.mdb"))}},
    };
    for (const auto& refusal : refused) {
        const CommandRun run = RunProgram(cli, QStringList{QStringLiteral("copy")} + refusal.arguments, {});
        // A refusal has an exit status of its own, puts its reason on the error stream and leaves
        // standard output empty, so a script that reads the JSON summary never takes a message for
        // a result.
        EXPECT_EQ(run.status, 2) << refusal.what;
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("velmora-cli copy: "))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << refusal.what;
    }
}

}  // namespace
