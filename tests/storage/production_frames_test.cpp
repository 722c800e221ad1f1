// The production frame catalogue on a local file and on a shop database: the sample frames, frame geometry imported
// with rows of the same frame replaced, files with faults that store nothing, and velmora-cli's import-geometry and
// match working on the catalogue.
#include "storage/database.h"
#include "storage/store.h"
#include "tests/fit/worked_example.h"
#include "tests/test_stores.h"
#include "tests/test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

const QByteArray kHeader = "Brand,Model,Size,Stack,Reach,HeadTubeAngle,SeatTubeAngle\n";

// Each case works on one catalogue from two sides: through a Store on the fixture's own
// connection, and through the command line program, which opens the same location in a process of
// its own.
class ProductionFrames : public ::testing::TestWithParam<StoreCase> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_SERVER(m_store);
        const OpenedDatabase opened = OpenDatabase(DatabaseKind::Hardware, location(), kConnection);
        ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
    }
    void TearDown() override { CloseDatabase(kConnection); }

    QString location() const { return m_store.location(DatabaseKind::Hardware); }
    // A Store is made from the connection's name whenever one is needed, so it also works after a
    // case has closed and reopened the connection.
    Store store() const { return Store(kConnection); }
    // The catalogue is read again on every call, so counts taken before and after an import can be
    // compared. A read error fails the case but still returns the rows.
    std::vector<QVariantMap> rows() const {
        const ProductionFrameRows read = store().productionFrames();
        EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
        return read.rows;
    }
    // The pointer leads into the caller's vector and is good only as long as that vector lives, so
    // keep the result of rows() in a variable first. The brand is not compared; the first row with
    // the model and size is taken, or nullptr when there is none.
    const QVariantMap* frame(const std::vector<QVariantMap>& rows, const QString& model, const QString& size) const {
        for (const QVariantMap& row : rows) {
            if (row.value(QStringLiteral("Model")) == model && row.value(QStringLiteral("Size")) == size) {
                return &row;
            }
        }
        return nullptr;
    }
    CommandRun cli(const QStringList& arguments, const QByteArray& input = {}) const {
        return RunProgram(QStringLiteral(VELMORA_CLI),
                          arguments + QStringList{QStringLiteral("--database"), location()}, input);
    }
    // The counter gives each call a new name, frames1.csv, then frames2.csv. The QFile closes as
    // the function returns, so the content is written out before the program is started on the
    // path.
    QString file(const QByteArray& content) {
        const QString path = m_dir.filePath(QStringLiteral("frames%1.csv").arg(++m_files));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return path;
    }

    const QString kConnection = QStringLiteral("catalogue");
    TestStore m_store{GetParam().kind};
    QTemporaryDir m_dir;
    int m_files = 0;
};

INSTANTIATE_TEST_SUITE_P(Stores, ProductionFrames, ::testing::ValuesIn(BothStores()), NameFromWhat());

TEST_P(ProductionFrames, ANewCatalogueHoldsThreeModelsOfFiveToSevenSizes) {
    std::map<QString, int> sizes;
    for (const QVariantMap& row : rows()) {
        // A model not yet in the map starts at 0, so this counts the rows of each model.
        ++sizes[row.value(QStringLiteral("Model")).toString()];
        EXPECT_GT(row.value(QStringLiteral("Stack")).toDouble(), 450);
        EXPECT_GT(row.value(QStringLiteral("HeadTubeAngle")).toDouble(), 69);
    }
    ASSERT_EQ(sizes.size(), 3u);
    for (const auto& [model, count] : sizes) {
        EXPECT_GE(count, 5) << model.toStdString();
        EXPECT_LE(count, 7) << model.toStdString();
    }
}

// A catalogue written before production frames were kept gains the table, empty, when it is opened.
TEST_P(ProductionFrames, AnOlderCatalogueGainsTheTableOnOpen) {
    {
        // The block ends the query's life before the connection is closed; a query still alive
        // would keep the connection in use.
        QSqlQuery drop(QSqlDatabase::database(kConnection));
        ASSERT_TRUE(drop.exec(QStringLiteral("DROP TABLE \"ProductionFrames\"")));
    }
    CloseDatabase(kConnection);
    const OpenedDatabase opened = OpenDatabase(DatabaseKind::Hardware, location(), kConnection);
    ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
    const ProductionFrameRows read = store().productionFrames();
    EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    // The sample frames belong to a new catalogue only: one that already existed gets the table
    // without them, and an empty table is no read error.
    EXPECT_TRUE(read.rows.empty());
    ASSERT_TRUE(store().importFrameGeometry(kHeader + "Tarnwell,Sill,S,540,380,72,74\n").ok());
    ASSERT_EQ(rows().size(), 1u);
    // The file names no MaxSpacers, so 40 shows that the table added on opening has its column
    // defaults too.
    EXPECT_EQ(rows().front().value(QStringLiteral("MaxSpacers")).toDouble(), 40);
}

TEST_P(ProductionFrames, ImportAddsFramesAndReplacesTheRowOfTheSameFrame) {
    const std::size_t before = rows().size();
    // Strale RS in size 52 is already among the sample frames, so its row is replaced; Sill is new
    // and is added. Two lines read therefore make the catalogue one row longer. The quotes keep
    // the comma inside the brand from starting a new field.
    const FrameGeometryImport result = store().importFrameGeometry(
        kHeader + "Corvane,Strale RS,52,530.5,388,72.5,74\n\"Tarnwell, Ltd\",Sill,M,560,380,71.5,73.5\n");
    ASSERT_TRUE(result.ok()) << FrameGeometryImportSummary(result).toStdString();
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(result.replaced, 1);
    const std::vector<QVariantMap> after = rows();
    EXPECT_EQ(after.size(), before + 1);
    const QVariantMap* replaced = frame(after, QStringLiteral("Strale RS"), QStringLiteral("52"));
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->value(QStringLiteral("Stack")).toDouble(), 530.5);
    // Columns the file leaves out take the table's defaults.
    const QVariantMap* added = frame(after, QStringLiteral("Sill"), QStringLiteral("M"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->value(QStringLiteral("Brand")).toString(), QStringLiteral("Tarnwell, Ltd"));
    EXPECT_EQ(added->value(QStringLiteral("HeadsetUpperStack")).toDouble(), 0);
    EXPECT_EQ(added->value(QStringLiteral("MaxSpacers")).toDouble(), 40);
}

TEST_P(ProductionFrames, AFileWithAFaultStoresNothingAndNamesLineAndField) {
    const struct {
        const char* what;
        QByteArray csv;
        const char* message;
    } cases[] = {
        {"a stack that is no number", kHeader + "Tarnwell,Sill,S,540,380,72,74\nTarnwell,Sill,M,tall,385,72,74\n",
         "Line 3, field \"Stack\": \"tall\" is not a number"},
        {"a reach left empty", kHeader + "Tarnwell,Sill,S,540,,72,74\n",
         "Line 2, field \"Reach\": the value is missing"},
        {"a column of no frame", "Brand,Model,Size,Stack,Reach,HeadTubeAngle,SeatTubeAngle,Colour\n",
         "Line 1, field \"Colour\": there is no frame field of that name"},
        {"the seat tube angle not named", "Brand,Model,Size,Stack,Reach,HeadTubeAngle\n",
         "Line 1: the column \"SeatTubeAngle\" is missing"},
    };
    const std::size_t before = rows().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FrameGeometryImport result = store().importFrameGeometry(c.csv);
        EXPECT_FALSE(result.ok());
        // The errors are joined and searched, so the expected message may stand among others.
        EXPECT_NE(result.errors.join(QLatin1Char('\n')).indexOf(QString::fromUtf8(c.message)), -1)
            << result.errors.join(QLatin1Char('\n')).toStdString();
        // The count was taken once before the loop, so a row left behind by any case would also
        // fail the ones after it.
        EXPECT_EQ(rows().size(), before);
    }
}

TEST_P(ProductionFrames, CommandLineImportsAllOrNothing) {
    const std::size_t before = rows().size();
    const CommandRun faulty =
        cli({QStringLiteral("import-geometry"),
             file(kHeader + "Tarnwell,Sill,S,540,380,72,74\nTarnwell,Sill,M,540,380,steep,74\n")});
    EXPECT_EQ(faulty.status, 2);
    EXPECT_NE(faulty.err.indexOf(QStringLiteral("Line 3, field \"HeadTubeAngle\"")), -1) << faulty.err.toStdString();
    EXPECT_EQ(rows().size(), before);

    const CommandRun good =
        cli({QStringLiteral("import-geometry"),
             file(kHeader + "Tarnwell,Sill,S,540,380,72,74\nCorvane,Strale RS,47,500,376,70.5,75\n")});
    ASSERT_EQ(good.status, 0) << good.err.toStdString();
    // One added also confirms the faulty run above: had it kept Sill in size S, this import would
    // have replaced two rows and added none.
    EXPECT_EQ(QJsonDocument::fromJson(good.out).object(), (QJsonObject{{"added", 1}, {"replaced", 1}}));
    EXPECT_EQ(rows().size(), before + 1);
}

TEST_P(ProductionFrames, CommandLineMatchesTheCatalogueOrSaysItIsEmpty) {
    const std::size_t stored = rows().size();
    const CommandRun run = cli({QStringLiteral("match")}, CompactJson(WorkedExampleJson()));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonArray frames = QJsonDocument::fromJson(run.out).object().value("frames").toArray();
    // Every stored frame is listed, also those whose saddle is out of range; the range affects the
    // order only.
    ASSERT_EQ(static_cast<std::size_t>(frames.size()), stored);
    for (qsizetype i = 1; i < frames.size(); ++i) {
        const QJsonObject a = frames[i - 1].toObject();
        const QJsonObject b = frames[i].toObject();
        // Frames with the saddle in range come first, and within each group the handlebar error
        // must not fall. In range with error 5 may stand before out of range with error 1, but not
        // the other way round; equal errors pass. Checking each neighbouring pair is enough to
        // prove the whole order.
        const bool inRangeFirst = a.value("SaddleInRange").toBool() && !b.value("SaddleInRange").toBool();
        EXPECT_TRUE(inRangeFirst || (a.value("SaddleInRange") == b.value("SaddleInRange") &&
                                     a.value("HandlebarError").toDouble() <= b.value("HandlebarError").toDouble()))
            << i;
    }

    QSqlQuery remove(QSqlDatabase::database(kConnection));
    // No transaction is open, so the deletion takes effect at once and the program started next
    // sees an empty table.
    ASSERT_TRUE(remove.exec(QStringLiteral("DELETE FROM \"ProductionFrames\"")));
    const CommandRun empty = cli({QStringLiteral("match")}, CompactJson(WorkedExampleJson()));
    // Having no frames to match is a normal answer with status 0, not a failure.
    ASSERT_EQ(empty.status, 0) << empty.err.toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(empty.out).object().value("frames").toArray().isEmpty());
}

}  // namespace
