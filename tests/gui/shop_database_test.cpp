// The File menu's rider export and import, the "Shop Database…" choice, and a start whose shop database cannot be
// reached.
#include "app/shop_database_dialog.h"
#include "measurement/ui/measurement_window.h"
#include "storage/store_choice.h"
#include "tests/gui/program_fixture.h"
#include "tests/test_stores.h"
#include "ui/file_choice.h"
#include "ui/printing.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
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
    EXPECT_TRUE(file.readAll().contains("1,Sample,Rider,1,"));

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
