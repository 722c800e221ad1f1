// Every fit that reaches the report is kept; the history shows two side by side, and a stored fit opened again in
// the fit window gives the same report.
#include "fit/ui/fit_history_window.h"
#include "fit/fit_hand_off.h"
#include "storage/fit_history.h"
#include "storage/schema.h"
#include "tests/gui/fit_test_fixture.h"
#include "ui/printing.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class FitHistoryRoad : public FitFixture {
protected:
    void SetUp() override {
        FitFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        FitHandOff rider;
        rider.riderId = 1;
        rider.firstName = QStringLiteral("Sample");
        rider.lastName = QStringLiteral("Rider");
        fit()->receive(rider);
    }
    std::vector<QVariantMap> storedFits() {
        return FitsOfRider(QSqlDatabase::database(forms().context().riders.connectionName()), 1).fits;
    }
};

TEST_F(FitHistoryRoad, KeepsEachFitShowsTwoSideBySideAndOpensOneAgain) {
    fitWorkedExample();
    list(kStemLengthList)->setCurrentIndex(list(kStemLengthList)->currentIndex() - 1);  // one stem size (5 mm) shorter
    calculateFit();
    ASSERT_TRUE(ShownMessages().empty());
    const std::vector<QVariantMap> fits = storedFits();
    ASSERT_EQ(fits.size(), 2u);
    EXPECT_LT(fits[0].value(QStringLiteral("StemLength")).toDouble(),
              fits[1].value(QStringLiteral("StemLength")).toDouble());

    ShowFitHistory(forms(), 1, QStringLiteral("Sample Rider"));
    auto* window = forms().find<FitHistoryWindow>(WindowName::kFitHistory);
    ASSERT_NE(window, nullptr);
    auto* listed = childOf<QTreeWidget>(window, QStringLiteral("lstFits"));
    auto* compared = childOf<QTreeWidget>(window, QStringLiteral("lstCompare"));
    ASSERT_EQ(listed->topLevelItemCount(), 2);
    listed->topLevelItem(0)->setSelected(true);
    listed->topLevelItem(1)->setSelected(true);
    QStringList changed;
    for (int i = 0; i < compared->topLevelItemCount(); ++i) {
        if (!compared->topLevelItem(i)->text(3).isEmpty()) {
            changed << compared->topLevelItem(i)->text(0) + QStringLiteral(": ") + compared->topLevelItem(i)->text(3);
        }
    }
    // A stem 5 mm shorter moves the bar back; the top tube grows by as much to keep the reach.
    EXPECT_EQ(changed,
              (QStringList{QStringLiteral("Top tube length: 5 mm longer"), QStringLiteral("Stem length: 5 mm shorter"),
                           QStringLiteral("Chosen stem length: changed")}));

    // The older fit back in the fit window: the same choices give the same report.
    listed->clearSelection();
    listed->topLevelItem(1)->setSelected(true);
    click(childOf<QPushButton>(window, QStringLiteral("cmdOpen")));
    calculateFit();
    ASSERT_TRUE(ShownMessages().empty());
    const std::vector<QVariantMap> again = storedFits();
    ASSERT_EQ(again.size(), 3u);
    for (const QString& column : FitHistoryValueColumns()) {
        EXPECT_EQ(again[0].value(column), fits[1].value(column)) << column.toStdString();
    }
}

TEST_F(FitHistoryRoad, OpeningAFitOfAnotherRiderSaysWhatToDo) {
    fitWorkedExample();
    FitHandOff other;
    other.riderId = 2;
    fit()->receive(other);
    ShowFitHistory(forms(), 1, QStringLiteral("Sample Rider"));
    auto* window = forms().find<FitHistoryWindow>(WindowName::kFitHistory);
    click(childOf<QPushButton>(window, QStringLiteral("cmdOpen")));
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_TRUE(
        ShownMessages()[0].text.startsWith(QStringLiteral("A stored fit opens in the fit window of the same rider")));
}

// The rider's fit sheet from the report's menu and the main window's File menu: one page with the rider, the
// key dimensions and the size data in the report's unit, as text a PDF reader can select.
TEST_F(FitHistoryRoad, TheFitSheetCarriesTheRiderAndTheFit) {
    fitWorkedExample();
    childOf<QComboBox>(report(), QStringLiteral("Combo1"))->setCurrentIndex(1);  // centimetres
    for (QWidget* window : std::initializer_list<QWidget*>{report(), mainWindow()}) {
        const QString pdf = m_folder.file(window->objectName() + QStringLiteral("-sheet.pdf"));
        Printing::Job printed;
        Printing::SetHook([&](const Printing::Job& job) {
            printed = job;
            return pdf;
        });
        childOf<QAction>(window, QStringLiteral("mnuFitSheetPdf"))->trigger();
        Printing::SetHook([](const Printing::Job&) { return QString(); });
        EXPECT_EQ(printed.title, QStringLiteral("Velmora Fit Sheet Wendy Example"));
        const QString text = PdfText(pdf);
        for (const char* shown : {"Wendy Example", "Key Dimensions", "Saddle height", "83.00", "32.56", "-7.9",
                                  "Lumbrod Setup", "Centimeters"}) {
            EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown << "\n" << text.toStdString();
        }
        EXPECT_LT(QFileInfo(pdf).size(), 300 * 1024);
    }
    EXPECT_TRUE(ShownMessages().empty());
}

}  // namespace
