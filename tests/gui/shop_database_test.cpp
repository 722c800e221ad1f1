// The File menu's rider export and import, the "Shop Database…" choice, the copy of the local files into the shop
// database, and a start whose shop database cannot be reached.
#include "app/shop_database_dialog.h"
#include "measurement/ui/measurement_window.h"
#include "storage/database.h"
#include "storage/opened_store.h"
#include "storage/sql_dialect.h"
#include "storage/store_choice.h"
#include "tests/gui/program_fixture.h"
#include "tests/test_stores.h"
#include "ui/file_choice.h"
#include "ui/printing.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

class RidersAsCsv : public ProgramFixture {
protected:
    void TearDown() override {
        FileChoice::SetHook({});
        ProgramFixture::TearDown();
    }
    void choose(const QString& path) {
        FileChoice::SetHook([path](const QString&, const QString&) { return path; });
    }
    void trigger(const char* action) {
        QAction* item = childOf<QAction>(mainWindow(), QString::fromLatin1(action));
        ASSERT_NE(item, nullptr);
        item->trigger();
    }
    QTemporaryDir m_dir;
};

TEST_F(RidersAsCsv, ExportedAndImportedFromTheFileMenuAndShownAtOnce) {
    const QString exported = m_dir.filePath(QStringLiteral("riders.csv"));
    choose(exported);
    trigger("mnuExportRiders");
    ASSERT_FALSE(ShownMessages().empty());
    EXPECT_TRUE(ShownMessages().back().text.startsWith(QStringLiteral("1 rider was exported")))
        << ShownMessages().back().text.toStdString();
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_TRUE(written.startsWith("\xEF\xBB\xBF"));  // the byte order mark spreadsheet programs need for UTF-8
    EXPECT_TRUE(written.contains("1,Sample,Rider,1,"));

    const QString incoming = m_dir.filePath(QStringLiteral("new.csv"));
    QFile out(incoming);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("FirstName,LastName,Height,City\nAda,Quillon,1702.5,Lindqvale\n");
    out.close();
    choose(incoming);
    trigger("mnuImportRiders");
    EXPECT_EQ(ShownMessages().back().text,
              QStringLiteral("1 rider was imported; 0 riders were already present and skipped."));
    auto* riders = forms().find<MeasurementWindow>(WindowName::kBodyMeasurements);
    ASSERT_NE(riders, nullptr);
    ASSERT_TRUE(riders->goToRider(2));
    EXPECT_EQ(riders->currentRiderName(), QStringLiteral("Ada Quillon"));

    // The same file again adds nobody; a faulty one names its line and field.
    trigger("mnuImportRiders");
    EXPECT_EQ(ShownMessages().back().text,
              QStringLiteral("0 riders were imported; 1 rider was already present and skipped."));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("FirstName,LastName,Height\nBea,Tamsin,1.70.2\n");
    out.close();
    trigger("mnuImportRiders");
    EXPECT_TRUE(ShownMessages().back().text.contains(QStringLiteral("Line 2, field \"Height\"")))
        << ShownMessages().back().text.toStdString();
}

// The station's local files, with a rider of their own beside the sample rider, copied into a shop database.
class CopyToShopDatabase : public ProgramFixture {
protected:
    void seed() override {
        const QString connection = QStringLiteral("seed");
        ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, riderStore(), connection).ok());
        EXPECT_TRUE(QSqlQuery(QSqlDatabase::database(connection))
                        .exec(QStringLiteral("INSERT INTO anatomicaldata (\"FirstName\", \"LastName\", \"Height\") "
                                             "VALUES ('Oda', 'Brennick', 1733)")));
        CloseDatabase(connection);
    }
    void TearDown() override {
        KeepShopDatabase(QString());
        QuestionAnswers().clear();
        ProgramFixture::TearDown();
    }
    const ShownMessage& copy() {
        QAction* item = childOf<QAction>(mainWindow(), QStringLiteral("mnuCopyToShopDatabase"));
        EXPECT_NE(item, nullptr);
        const std::size_t shown = ShownMessages().size();
        if (item != nullptr) {
            item->trigger();
        }
        EXPECT_GT(ShownMessages().size(), shown);
        static const ShownMessage none;
        return ShownMessages().size() > shown ? ShownMessages().back() : none;
    }
};

TEST_F(CopyToShopDatabase, AsksThenCopiesTheLocalFilesIntoTheChosenShopDatabase) {
    KeepShopDatabase(QString());
    EXPECT_TRUE(copy().text.contains(QStringLiteral("File > \"Shop Database…\"")));
    TestStore shop(StoreKind::ShopDatabase);
    SKIP_WITHOUT_SERVER(shop);
    ASSERT_TRUE(KeepShopDatabase(shop.location()).isEmpty());
    if (m_store.shop()) {
        EXPECT_TRUE(copy().text.contains(QStringLiteral("works on the shop database now")));
        return;
    }
    QuestionAnswers() = {0};  // Cancel
    const ShownMessage asked = copy();
    EXPECT_EQ(asked.title, QStringLiteral("Copy Local Files to Shop Database"));
    EXPECT_TRUE(asked.text.startsWith(QStringLiteral("Copy every rider"))) << asked.text.toStdString();

    QuestionAnswers() = {1, 1};  // Copy, twice
    for (const char* riders : {"anatomicaldata: 1 copied, 1 skipped", "anatomicaldata: 0 copied, 2 skipped"}) {
        const QString said = copy().text;
        EXPECT_TRUE(said.contains(QString::fromUtf8(riders))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("ProductionFrames: 0 copied, 18 skipped"))) << said.toStdString();
    }
    const OpenedStore copied(DatabaseKind::Velmora, shop.location());
    ASSERT_TRUE(copied.ok());
    QSqlQuery riders(QSqlDatabase::database(copied.store().connectionName()));
    ASSERT_TRUE(riders.exec(QStringLiteral("SELECT \"LastName\" FROM anatomicaldata ORDER BY \"ID\"")));
    QStringList names;
    while (riders.next()) {
        names << riders.value(0).toString();
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Rider"), QStringLiteral("Brennick")}));
    // The program goes on with its local files.
    EXPECT_FALSE(IsShopDatabaseAddress(forms().context().riders.identity()));
}

class ShopDatabaseChoice : public ::testing::Test {
protected:
    void SetUp() override { ShownMessages().clear(); }
    void TearDown() override { KeepShopDatabase(QString()); }
    void use(ShopDatabaseDialog& dialog, const QString& address) {
        dialog.findChild<QLineEdit*>(QStringLiteral("txtShopDatabase"))->setText(address);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdUseShopDatabase"))->click();
    }
};

TEST_F(ShopDatabaseChoice, AnAddressIsTriedBeforeItIsKeptAndLocalFilesSwitchBack) {
    ShopDatabaseDialog dialog;
    const struct {
        const char* address;
        const char* says;
    } refused[] = {
        {"shopserver/velmora", "is not a shop database address"},
        {"postgresql://fitter:secret@shopserver/velmora", "never keeps a password"},
        {"postgresql://fitter:12/secret@shopserver/velmora", "never keeps a password"},
        {"host=shopserver dbname=velmora password=secret", "never keeps a password"},
        {"postgresql://fitter@shopserver:54x/velmora?sslpassword=secret", "never keeps a password"},
        {"postgresql://fitter@/velmora?host=/nonexistent-folder", "cannot be reached"},
        {"postgresql://fitter@shopserver/velmora?sslmode=require;x", "is not a PostgreSQL connection setting"},
    };
    for (const auto& r : refused) {
        use(dialog, QString::fromLatin1(r.address));
        ASSERT_FALSE(ShownMessages().empty());
        EXPECT_TRUE(ShownMessages().back().text.contains(QString::fromLatin1(r.says)))
            << r.address << ": " << ShownMessages().back().text.toStdString();
        EXPECT_TRUE(KeptShopDatabase().isEmpty());
        EXPECT_FALSE(ShownMessages().back().text.contains(QStringLiteral("secret")));
    }
    if (!TestServerAddress().isEmpty()) {
        use(dialog, TestServerAddress());
        EXPECT_EQ(KeptShopDatabase(), TestServerAddress());
        EXPECT_TRUE(ShownMessages().back().text.contains(QStringLiteral("from its next start")));
    }
    dialog.findChild<QPushButton*>(QStringLiteral("cmdLocalFiles"))->click();
    EXPECT_TRUE(KeptShopDatabase().isEmpty());
}

TEST_F(ShopDatabaseChoice, AStartWhoseShopDatabaseCannotBeReachedMayGoOnWithTheLocalFiles) {
    ProgramFolder folder;
    const QString away = QStringLiteral("postgresql://fitter@/velmora?host=/nonexistent-folder");
    {
        QuestionAnswers() = {0};  // Quit
        Application app(folder.path(), folder.path(), away);
        EXPECT_FALSE(app.Main());
        ASSERT_FALSE(ShownMessages().empty());
        EXPECT_TRUE(
            ShownMessages().back().text.contains(QStringLiteral("\"velmora\" on this computer (socket folder "
                                                                "/nonexistent-folder) cannot be reached")))
            << ShownMessages().back().text.toStdString();
    }
    QuestionAnswers() = {1};  // Use Local Files
    Application app(folder.path(), folder.path(), away);
    ASSERT_TRUE(app.Main());
    auto* riders = app.forms().find<MeasurementWindow>(WindowName::kBodyMeasurements);
    ASSERT_NE(riders, nullptr);
    EXPECT_EQ(riders->currentRiderName(), QStringLiteral("Sample Rider"));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("Velmora.mdb"))));
    QuestionAnswers().clear();
}

}  // namespace
