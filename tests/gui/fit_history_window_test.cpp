// Every fit that reaches the report is kept; the history shows two side by side, and a stored fit opened again in
// the fit window gives the same report.
#include "fit/ui/fit_history_window.h"
#include "fit/fit_coordinates.h"
#include "fit/fit_hand_off.h"
#include "fit/fit_record.h"
#include "fit/frame_match.h"
#include "graphics/fit_sheet.h"
#include "storage/fit_history.h"
#include "storage/schema.h"
#include "tests/gui/fit_test_fixture.h"
#include "ui/printing.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <utility>

namespace {

class FitHistoryRoad : public FitFixture {
protected:
    void SetUp() override {
        FitFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        FitHandOff rider;
        rider.riderId = 1;
        rider.firstName = QStringLiteral("Sample");
        rider.lastName = QStringLiteral("Rider");
        fit()->receive(rider);
    }
    // The worked example's own bike in the bike setup window (mm).
    static void enterExistingBike(QWidget* bikeSetup) {
        const std::pair<const char*, const char*> entries[] = {
            {"Text45", "820"}, {"Text46", "270"}, {"Text48", "560"}, {"Text47", "74"}};
        for (const auto& [name, value] : entries) {
            childOf<QLineEdit>(bikeSetup, QString::fromLatin1(name))->setText(QString::fromLatin1(value));
        }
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

    // The older fit back in the fit window: the same choices give the same report, which is kept already.
    listed->clearSelection();
    listed->topLevelItem(1)->setSelected(true);
    click(childOf<QPushButton>(window, QStringLiteral("cmdOpen")));
    calculateFit();
    ASSERT_TRUE(ShownMessages().empty());
    EXPECT_TRUE(SameFitValues(FitRecord(session(), 1, QDateTime::currentDateTime()), fits[1]));
    EXPECT_EQ(storedFits().size(), 2u);

    // A change is a new fit again.
    list(kStemRiseList)->setCurrentIndex(list(kStemRiseList)->currentIndex() + 1);
    calculateFit();
    const std::vector<QVariantMap> again = storedFits();
    ASSERT_EQ(again.size(), 3u);
    EXPECT_FALSE(SameFitValues(again[0], fits[1]));
    EXPECT_FALSE(SameFitValues(again[0], fits[0]));
}

// "Calculate Fit" pressed again with nothing changed shows the same fit, and the history keeps it once.
TEST_F(FitHistoryRoad, TheSameFitCalculatedAgainIsKeptOnce) {
    fitWorkedExample();
    calculateFit();
    calculateFit();
    ASSERT_TRUE(ShownMessages().empty());
    EXPECT_EQ(storedFits().size(), 1u);
}

// Fit A (seat tube angle 73.5), then fit B (72), and the bike setup of fit B calculated. Opening fit A from the
// report's Fits menu ends fit B as the report's "Velmora Parameters" does: no report or bike setup goes on showing
// fit B while the fit window holds A's choices, and A calculated again shows A's numbers everywhere.
TEST_F(FitHistoryRoad, OpeningAFitEndsTheReportAndBikeSetupOfTheFitBefore) {
    chooseWorkedExample();
    list(kSeatTubeAngleList)->setCurrentIndex(7);  // 73.5
    calculateFit();
    ASSERT_NE(report(), nullptr);
    const SizeDataPage fitA = report()->page();
    click(childOf<QPushButton>(report(), QStringLiteral("Command2")));  // "Velmora Parameters"

    list(kSeatTubeAngleList)->setCurrentIndex(4);  // 72
    calculateFit();
    ASSERT_NE(report(), nullptr);
    const SizeDataPage fitB = report()->page();
    ASSERT_NE(fitA.texts, fitB.texts);
    click(childOf<QPushButton>(report(), QStringLiteral("Command4")));  // "Bike Setup"
    Form* bikeSetup = forms().find(WindowName::kBikeSetup);
    ASSERT_NE(bikeSetup, nullptr);
    enterExistingBike(bikeSetup);
    click(childOf<QPushButton>(bikeSetup, QStringLiteral("Command5")));  // "Calculate Bike Setup"
    const QString stemForB = childOf<QLineEdit>(bikeSetup, QStringLiteral("Text17"))->text();
    click(drawRider());
    ASSERT_TRUE(ShownMessages().empty());

    childOf<QAction>(report(), QStringLiteral("mnuFitHistory"))->trigger();
    auto* window = forms().find<FitHistoryWindow>(WindowName::kFitHistory);
    ASSERT_NE(window, nullptr);
    auto* listed = childOf<QTreeWidget>(window, QStringLiteral("lstFits"));
    ASSERT_EQ(listed->topLevelItemCount(), 2);
    listed->setCurrentItem(listed->topLevelItem(1));  // fit A, the older
    click(childOf<QPushButton>(window, QStringLiteral("cmdOpen")));
    click(childOf<QPushButton>(window, QStringLiteral("cmdClose")));
    EXPECT_TRUE(ShownMessages().empty());

    EXPECT_EQ(report(), nullptr);
    EXPECT_EQ(forms().find(WindowName::kBikeSetup), nullptr);
    EXPECT_EQ(session().FitComputed, 0);
    EXPECT_FALSE(drawRider()->isEnabled());
    ASSERT_NE(fit(), nullptr);
    EXPECT_TRUE(fit()->isVisible());
    EXPECT_EQ(list(kSeatTubeAngleList)->currentText(), QStringLiteral("73.5"));
    EXPECT_EQ(nameLine(), QStringLiteral("Wendy Example"));

    calculateFit();
    ASSERT_NE(report(), nullptr);
    EXPECT_EQ(report()->page().texts, fitA.texts);
    click(childOf<QPushButton>(report(), QStringLiteral("Command4")));
    bikeSetup = forms().find(WindowName::kBikeSetup);
    ASSERT_NE(bikeSetup, nullptr);
    enterExistingBike(bikeSetup);
    click(childOf<QPushButton>(bikeSetup, QStringLiteral("Command5")));
    EXPECT_NE(childOf<QLineEdit>(bikeSetup, QStringLiteral("Text17"))->text(), stemForB);
    EXPECT_EQ(storedFits().size(), 2u);  // fit A is kept already
}

// A fit kept while the history is open is listed at once, the fit selected staying selected; one fit selected
// shows its values in one column, headed by when it was fitted and the method its rider was measured by.
TEST_F(FitHistoryRoad, AnOpenHistoryListsAFitKeptAfterItAndShowsOneFitInOneColumn) {
    fitWorkedExample();
    ShowFitHistory(forms(), 1, QStringLiteral("Sample Rider"));
    auto* window = forms().find<FitHistoryWindow>(WindowName::kFitHistory);
    ASSERT_NE(window, nullptr);
    auto* listed = childOf<QTreeWidget>(window, QStringLiteral("lstFits"));
    auto* compared = childOf<QTreeWidget>(window, QStringLiteral("lstCompare"));
    ASSERT_EQ(listed->topLevelItemCount(), 1);
    ASSERT_EQ(listed->selectedItems().size(), 1);
    EXPECT_EQ(compared->columnCount(), 2);
    EXPECT_EQ(compared->headerItem()->text(1),
              storedFits()[0].value(QStringLiteral("FittedAt")).toString() + QStringLiteral(" (Velmora Caliper)"));
    ASSERT_GT(compared->topLevelItemCount(), 0);
    EXPECT_EQ(compared->topLevelItem(0)->text(0), QStringLiteral("Saddle height"));
    EXPECT_TRUE(compared->topLevelItem(0)->text(1).endsWith(QStringLiteral(" mm")))
        << compared->topLevelItem(0)->text(1).toStdString();

    list(kStemLengthList)->setCurrentIndex(list(kStemLengthList)->currentIndex() - 1);
    calculateFit();
    ASSERT_TRUE(ShownMessages().empty());
    ASSERT_EQ(listed->topLevelItemCount(), 2);
    ASSERT_EQ(listed->selectedItems().size(), 1);
    EXPECT_EQ(listed->selectedItems()[0], listed->topLevelItem(1));  // the fit that was selected, now the older

    listed->topLevelItem(0)->setSelected(true);
    EXPECT_EQ(compared->columnCount(), 4);
    EXPECT_EQ(compared->headerItem()->text(3), QStringLiteral("Change"));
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
        for (const char* shown : {"Wendy Example", "Key Dimensions", "46.77", "83.00", "32.56", "-7.9", "Lumbrod Setup",
                                  "Centimeters", "Fit Coordinates", "Bikes That Fit"}) {
            EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown << "\n" << text.toStdString();
        }
        // The best production frame of the sample catalogue for this fit, with its setup.
        const ProductionFrameRows catalogue = forms().context().hardware.productionFrames();
        const FrameMatches matches = MatchFrames(catalogue.rows, ComputeFitCoordinates(session()));
        ASSERT_FALSE(matches.matches.empty());
        EXPECT_TRUE(text.contains(matches.matches.front().frame.Model)) << text.toStdString();
        EXPECT_TRUE(text.contains(FrameSetupText(matches.matches.front()))) << text.toStdString();
        EXPECT_LT(QFileInfo(pdf).size(), 300 * 1024);
    }
    EXPECT_TRUE(ShownMessages().empty());
}

}  // namespace
