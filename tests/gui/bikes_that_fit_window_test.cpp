// "Bikes That Fit" opened from the size data report: every catalogue frame listed, the filter on brand or model,
// the printed page, an empty catalogue and a frame without a stack explained.
#include "fit/ui/bikes_that_fit_window.h"
#include "tests/gui/fit_test_fixture.h"
#include "ui/printing.h"

#include <QAction>
#include <QLabel>
#include <QSqlQuery>
#include <QTableWidget>

namespace {

// Drives the frame list through the widgets a user touches: each test runs the worked-example fit,
// triggers the report's menu action, then reads the table, the note label or a printed page. The
// window and its parts are looked up by name on every call instead of being kept, so openBikes has
// to run before any of those lookups. Catalogue changes go by SQL straight to the hardware
// database, and the list shows them when the window opens or when matchCatalogue runs.
class BikesThatFitWindowTest : public FitFixture {
protected:
    BikesThatFitWindow* bikes() { return forms().find<BikesThatFitWindow>(WindowName::kBikesThatFit); }
    void openBikes() {
        fitWorkedExample();
        childOf<QAction>(report(), QStringLiteral("mnuBikesThatFit"))->trigger();
        ASSERT_NE(bikes(), nullptr);
    }
    QTableWidget* table() { return childOf<QTableWidget>(bikes(), QStringLiteral("lstFrames")); }
    QLineEdit* filter() { return childOf<QLineEdit>(bikes(), QStringLiteral("txtFilter")); }
    QLabel* note() { return childOf<QLabel>(bikes(), QStringLiteral("lblNote")); }
    QStringList column(int c) {
        QStringList texts;
        for (int r = 0; r < table()->rowCount(); ++r) {
            texts << table()->item(r, c)->text();
        }
        return texts;
    }
    // Uses the connection the program's hardware context names, so the window reads the same
    // changed rows. A failed statement gives false.
    bool runSql(const QString& statement) {
        QSqlQuery query(QSqlDatabase::database(forms().context().hardware.connectionName()));
        return query.exec(statement);
    }
};

TEST_F(BikesThatFitWindowTest, ListsEveryFrameAndFiltersByBrandOrModelAsTyped) {
    openBikes();
    EXPECT_TRUE(bikes()->isVisible());
    EXPECT_EQ(table()->rowCount(), 18);
    EXPECT_TRUE(note()->isHidden());

    // Case is ignored, and GRITLINE is found by model, since its rows carry another word as brand.
    // Two spaces count as no filter: all 18 frames return, of more than one brand, so the null
    // brand skips that check.
    const struct {
        const char* typed;
        int rows;
        const char* brand;  // every row's
    } cases[] = {{"corvane", 7, "Corvane"}, {"GRITLINE", 5, "Fernrock Bikes"}, {"  ", 18, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        filter()->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(table()->rowCount(), c.rows);
        if (c.brand != nullptr) {
            // removeDuplicates returns how many entries it dropped, so 7 Corvane rows must drop 6
            // to leave one brand; the next check tells which.
            EXPECT_EQ(column(0).removeDuplicates(), c.rows - 1);
            EXPECT_EQ(column(0).value(0), QString::fromLatin1(c.brand));
        }
    }
    filter()->setText(QStringLiteral("Tandem"));
    EXPECT_EQ(table()->rowCount(), 0);
    EXPECT_FALSE(note()->isHidden());
    EXPECT_TRUE(note()->text().contains(QStringLiteral("\"Tandem\"")));
}

TEST_F(BikesThatFitWindowTest, PrintsTheFramesTheFilterShows) {
    openBikes();
    filter()->setText(QStringLiteral("Strale"));
    const QString pdf = m_folder.file(QStringLiteral("bikes.pdf"));
    Printing::SetHook([&](const Printing::Job&) { return pdf; });
    childOf<QAction>(bikes(), QStringLiteral("mnuBikesThatFitPdf"))->trigger();
    // The first hook refers to the local pdf, so it is replaced before that string goes out of
    // scope.
    Printing::SetHook([](const Printing::Job&) { return QString(); });
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Strale RS"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Handlebar Error")));
    EXPECT_FALSE(text.contains(QStringLiteral("Gritline")));
}

TEST_F(BikesThatFitWindowTest, AnEmptyCatalogueAndASkippedFrameAreExplained) {
    // Changed before the window opens, so the first match already leaves the frame out: 18 - 1 =
    // 17 rows.
    ASSERT_TRUE(runSql(QStringLiteral(
        "UPDATE \"ProductionFrames\" SET \"Stack\" = NULL WHERE \"Model\" = 'Strale RS' AND \"Size\" = '52'")));
    openBikes();
    EXPECT_EQ(table()->rowCount(), 17);
    EXPECT_TRUE(note()->text().contains(QStringLiteral("Corvane Strale RS 52"))) << note()->text().toStdString();

    ASSERT_TRUE(runSql(QStringLiteral("DELETE FROM \"ProductionFrames\"")));
    // The window is already open, so the match is run again by hand to pick up the deletion.
    bikes()->matchCatalogue();
    EXPECT_EQ(table()->rowCount(), 0);
    EXPECT_FALSE(note()->isHidden());
    EXPECT_TRUE(note()->text().contains(QStringLiteral("holds no production frames")));
    EXPECT_TRUE(ShownMessages().empty());
}

}  // namespace
