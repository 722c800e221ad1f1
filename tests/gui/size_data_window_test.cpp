// The size data report after "Calculate Fit" on the worked example: its texts in the three units, the way back to
// the fit preferences, "Close" (and its close box and Escape), the creation in millimetres, the printed page, and
// the roads that put another rider on the screen, each of which ends the fit with its report and bike setup.
#include "fit/fit_coordinates.h"
#include "fit/fit_hand_off.h"
#include "graphics/surface.h"
#include "measurement/ui/find_rider_dialog.h"
#include "measurement/ui/measurement_window.h"
#include "storage/database.h"
#include "tests/gui/fit_test_fixture.h"
#include "ui/printing.h"
#include "ui/window_names.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace {

class SizeDataWindowTest : public FitFixture {
protected:
    void SetUp() override {
        FitFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        fitWorkedExample();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
    }

    QLineEdit* field(int number) { return report()->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(number)); }
    std::array<QString, kSizeDataFieldCount> texts() {
        std::array<QString, kSizeDataFieldCount> shown;
        for (int i = 0; i < kSizeDataFieldCount; ++i) {
            shown[static_cast<std::size_t>(i)] = field(i + 1)->text();
        }
        return shown;
    }
    QComboBox* units() { return report()->findChild<QComboBox*>(QStringLiteral("Combo1")); }
    QPushButton* reportButton(const char* name) { return report()->findChild<QPushButton*>(QString::fromLatin1(name)); }
    // Pixels of the main window's picture that are not the background.
    int drawnPixels() {
        const Surface& surface = mainWindow()->surface();
        const QImage& image = surface.image();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixelColor(x, y) != surface.backColor() ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(SizeDataWindowTest, ShowsTheRiderTheFieldsAndTheButtons) {
    EXPECT_EQ(report()->windowTitle(), QStringLiteral("Velmora Size Data"));
    EXPECT_TRUE(report()->isVisible());
    EXPECT_EQ(report()->findChild<QLabel*>(QStringLiteral("Label12"))->text(), QStringLiteral("Wendy Example"));
    ASSERT_EQ(units()->count(), 3);
    EXPECT_EQ(units()->itemText(0), QStringLiteral("Millimeters "));
    EXPECT_EQ(units()->itemText(1), QStringLiteral("Centimeters"));
    EXPECT_EQ(units()->itemText(2), QStringLiteral("Inches"));
    EXPECT_EQ(units()->itemData(2).toInt(), 254);
    for (int i = 0; i < kSizeDataFieldCount; ++i) {
        const SizeDataRow& row = kSizeDataRows[static_cast<std::size_t>(i)];
        SCOPED_TRACE(row.field);
        QLineEdit* edit = field(i + 1);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->toolTip(), row.toolTip == nullptr ? QString() : QString::fromLatin1(row.toolTip));
        EXPECT_EQ(edit->isReadOnly(), i < 10);
    }
    EXPECT_EQ(reportButton("Command2")->text(), QStringLiteral("Velmora Parameters"));
    EXPECT_EQ(reportButton("Command3")->text(), QStringLiteral("Close"));
    EXPECT_TRUE(reportButton("Command4")->isVisible());
    EXPECT_TRUE(reportButton("Command4")->isEnabled());
    // The report's first unit choice has created the bike setup window, hidden, to follow it.
    ASSERT_TRUE(forms().isLoaded(WindowName::kBikeSetup));
    EXPECT_FALSE(forms().find(WindowName::kBikeSetup)->isVisible());
    EXPECT_EQ(reportButton("Command1")->text(), QStringLiteral("Send Data to Designer"));
    EXPECT_TRUE(reportButton("Command1")->isVisible());
    EXPECT_NE(report()->findChild<QAction*>(QStringLiteral("VmDataOutPrnt")), nullptr);
}

struct UnitCase {
    int position;
    const char* name;
    std::array<const char*, kSizeDataFieldCount> texts;
};

void PrintTo(const UnitCase& c, std::ostream* os) {
    *os << c.name;
}

class ReportUnits : public SizeDataWindowTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(ReportUnits, ShowTheWorkedExample) {
    units()->setCurrentIndex(GetParam().position);
    EXPECT_EQ(session().OutputUnitsIndex, GetParam().position);
    const std::array<QString, kSizeDataFieldCount> shown = texts();
    for (int i = 0; i < kSizeDataFieldCount; ++i) {
        EXPECT_EQ(shown[static_cast<std::size_t>(i)],
                  QString::fromLatin1(GetParam().texts[static_cast<std::size_t>(i)]))
            << "Text" << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(WorkedExample, ReportUnits,
                         ::testing::Values(UnitCase{0,
                                                    "Millimeters",
                                                    {"830.0", "275.0", "567.1", "73", "165.8", "579.4", "90", "105.0",
                                                     "170", "90", "766.0", "177.5", "32.56", "93.05", "47.21", "-7.9"}},
                                           UnitCase{1,
                                                    "Centimeters",
                                                    {"83.00", "27.50", "56.71", "73", "16.58", "57.94", "90", "10.50",
                                                     "170", "90", "76.60", "17.75", "32.56", "93.05", "47.21", "-7.9"}},
                                           UnitCase{
                                               2,
                                               "Inches",
                                               {"32.677", "10.827", "22.326", "73", "6.527", "22.813", "90", "4.134",
                                                "170", "90", "30.157", "6.989", "32.56", "93.05", "47.21", "-7.9"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The worked example's fit coordinates in the report's unit and number format: the saddle 766 up a 73 degree seat
// tube (224.0 back, 732.5 up), the frame 830 - 275 = 555 high, the bars 105 above it and 467.7 ahead.
TEST_F(SizeDataWindowTest, ShowsTheFitCoordinatesInTheReportsUnit) {
    const auto shown = [this] {
        QStringList texts;
        for (const FitCoordinateRow& row : kFitCoordinateRows) {
            texts << report()->findChild<QLineEdit*>(QString::fromLatin1(row.key))->text();
        }
        return texts;
    };
    ASSERT_NE(report()->findChild<QGroupBox*>(QStringLiteral("fraFitCoordinates")), nullptr);
    EXPECT_EQ(report()->findChild<QGroupBox*>(QStringLiteral("fraFitCoordinates"))->title(),
              QStringLiteral("Fit Coordinates"));
    EXPECT_EQ(shown(), (QStringList{"766.0", "224.0", "732.5", "555.0", "413.7", "660.0", "467.7", "72.5", "691.6"}));
    units()->setCurrentIndex(1);
    EXPECT_EQ(shown(), (QStringList{"76.60", "22.40", "73.25", "55.50", "41.37", "66.00", "46.77", "7.25", "69.16"}));
}

TEST_F(SizeDataWindowTest, VelmoraParametersKeepsEveryChoiceAndTheNextReportStartsInMillimetres) {
    units()->setCurrentIndex(2);
    click(drawRider());
    ASSERT_GT(drawnPixels(), 0);
    click(reportButton("Command2"));

    EXPECT_EQ(report(), nullptr);
    ASSERT_NE(fit(), nullptr);
    EXPECT_TRUE(fit()->isVisible());
    const int chosen[] = {12, 5, 6, 3, 2, 6, 20, 7};
    for (std::size_t i = 0; i < kPreferenceLists.size(); ++i) {
        EXPECT_EQ(list(*kPreferenceLists[i])->currentIndex(), chosen[i]) << kPreferenceLists[i]->objectName;
    }
    EXPECT_EQ(fitField("Text2")->text(), QStringLiteral("74.22"));
    EXPECT_EQ(fitField("Text7")->text(), QStringLiteral("170"));
    EXPECT_EQ(drawnPixels(), 0);  // the rider was erased before the flag went down
    EXPECT_EQ(session().FitComputed, 0);
    EXPECT_FALSE(drawRider()->isEnabled());
    EXPECT_EQ(nameLine(), QStringLiteral("Wendy Example"));

    calculateFit();
    ASSERT_NE(report(), nullptr);
    EXPECT_EQ(units()->currentIndex(), 0);
    EXPECT_EQ(session().OutputUnitsIndex, 0);
    EXPECT_EQ(field(1)->text(), QStringLiteral("830.0"));
    EXPECT_EQ(session().FitComputed, 1);
    EXPECT_TRUE(drawRider()->isEnabled());
    EXPECT_TRUE(ShownMessages().empty());
}

// "Close", Escape (the window's cancel key) and the close box all end the fit the same way.
struct CloseCase {
    const char* label;
    std::function<void(SizeDataWindow*)> close;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.label;
}

class ClosingTheReport : public SizeDataWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingTheReport, EndsTheFitAndANewFitStartsInMillimetres) {
    units()->setCurrentIndex(1);
    click(drawRider());
    ASSERT_GT(drawnPixels(), 0);
    GetParam().close(report());

    EXPECT_EQ(report(), nullptr);
    EXPECT_EQ(fit(), nullptr);
    EXPECT_EQ(drawnPixels(), 0);
    EXPECT_EQ(session().FitComputed, 0);
    EXPECT_FALSE(drawRider()->isEnabled());
    EXPECT_TRUE(nameLine().isEmpty());

    // The next rider's hand-off, choices and fit.
    mainWindow()->setRiderName(QStringLiteral("Next Rider"));
    openFitWindow();
    chooseWorkedExample();
    calculateFit();
    ASSERT_NE(report(), nullptr);
    EXPECT_EQ(units()->currentIndex(), 0);
    EXPECT_EQ(session().OutputUnitsIndex, 0);
    EXPECT_EQ(field(1)->text(), QStringLiteral("830.0"));
    EXPECT_EQ(report()->findChild<QLabel*>(QStringLiteral("Label12"))->text(), QStringLiteral("Next Rider"));
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingTheReport,
                         ::testing::Values(CloseCase{"CloseButton",
                                                     [](SizeDataWindow* w) {
                                                         QTest::mouseClick(
                                                             w->findChild<QPushButton*>(QStringLiteral("Command3")),
                                                             Qt::LeftButton);
                                                     }},
                                           CloseCase{"Escape",
                                                     [](SizeDataWindow* w) {
                                                         // The cancel key works in the active report.
                                                         ASSERT_TRUE(QTest::qWaitFor(
                                                             [w] { return QApplication::activeWindow() == w; }));
                                                         QTest::keyClick(w, Qt::Key_Escape);
                                                     }},
                                           CloseCase{"CloseBox", [](SizeDataWindow* w) { w->close(); }}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SizeDataWindowTest, PrintAndSaveAsPdfWriteTheLaidOutPage) {
    units()->setCurrentIndex(1);
    for (const char* action : {"VmDataOutPrnt", "VmDataOutPdf"}) {
        SCOPED_TRACE(action);
        const QString pdf = m_folder.file(QString::fromLatin1(action) + QStringLiteral(".pdf"));
        Printing::Job printed;
        Printing::SetHook([&](const Printing::Job& job) {
            printed = job;
            return pdf;
        });
        report()->findChild<QAction*>(QString::fromLatin1(action))->trigger();
        Printing::SetHook([](const Printing::Job&) { return QString(); });
        EXPECT_EQ(printed.title, QStringLiteral("Velmora Size Data Wendy Example"));
        EXPECT_EQ(printed.orientation, QPageLayout::Portrait);
        const QString text = PdfText(pdf);
        for (const char* shown : {"Wendy Example", "83.00", "32.56", "-7.9"}) {
            EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown << "\n" << text.toStdString();
        }
    }
    // The page takes what the window shows.
    const SizeDataPage page = report()->page();
    EXPECT_EQ(page.riderName, QStringLiteral("Wendy Example"));
    EXPECT_EQ(page.unitsIndex, 1);
    EXPECT_EQ(page.texts[0], QStringLiteral("83.00"));
    EXPECT_EQ(page.texts[15], QStringLiteral("-7.9"));
    EXPECT_TRUE(ShownMessages().empty());
}

}  // namespace

namespace {

// Another rider replacing the fit while its figure is on the picture: the figure goes first, erased while the
// session still describes it, and the report of the rider before closes.
class AnotherRiderWhileTheFitIsDrawn : public SizeDataWindowTest {
protected:
    void SetUp() override {
        SizeDataWindowTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        click(drawRider());
        ASSERT_GT(drawnPixels(), 0);
    }
    void expectTheFitEnded() {
        EXPECT_EQ(drawnPixels(), 0);
        EXPECT_EQ(report(), nullptr);
        EXPECT_EQ(session().FitComputed, 0);
        EXPECT_FALSE(drawRider()->isEnabled());
    }
};

TEST_F(AnotherRiderWhileTheFitIsDrawn, AddNewRiderErasesTheFigure) {
    click(mainWindow()->findChild<QPushButton*>(QStringLiteral("Command4")));
    Form* contacts = forms().find(WindowName::kCustomerData);
    ASSERT_NE(contacts, nullptr);
    click(contacts->findChild<QPushButton*>(QStringLiteral("cmdAddNew")));
    expectTheFitEnded();
}

TEST_F(AnotherRiderWhileTheFitIsDrawn, AHandOffErasesTheFigure) {
    Form* measurement = forms().show(WindowName::kBodyMeasurements);
    ASSERT_NE(measurement, nullptr);
    click(measurement->findChild<QPushButton*>(QStringLiteral("Command2")));  // the sample rider's caliper readings
    expectTheFitEnded();
    EXPECT_NE(fit(), nullptr);
    EXPECT_EQ(nameLine(), QStringLiteral("Sample Rider"));
}

}  // namespace

namespace {

// IDs 2 and 3 after the sample rider.
constexpr qint64 kFitRider = 2;
constexpr qint64 kOtherRider = 3;

// The fit of rider 2 with its report, its bike setup calculated and the rider drawn. Every road that puts another
// rider on the screen ends that fit the one way "Add New Rider" does: no report, bike setup or fit window goes on
// showing it, the figure is erased, "Draw Rider" waits for the next fit, and the name line never names another
// rider over it.
class TheFitFollowsTheRider : public SizeDataWindowTest {
protected:
    void seed() override {
        const QString connection = QStringLiteral("seed");
        ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, riderStore(), connection).ok());
        {
            QSqlQuery insert(QSqlDatabase::database(connection));
            insert.prepare(QStringLiteral("INSERT INTO anatomicaldata (\"FirstName\", \"LastName\") VALUES (?, ?)"));
            for (const char* const* rider : {kRiders[0], kRiders[1]}) {
                insert.addBindValue(QString::fromLatin1(rider[0]));
                insert.addBindValue(QString::fromLatin1(rider[1]));
                ASSERT_TRUE(insert.exec());
            }
        }
        CloseDatabase(connection);
    }
    void SetUp() override {
        SizeDataWindowTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        FitHandOff rider = MakeFitHandOff(session(), kFitRider);
        rider.firstName = QStringLiteral("Wendy");
        rider.lastName = QStringLiteral("Example");
        fit()->receive(rider);
        click(reportButton("Command4"));  // "Bike Setup"
        ASSERT_NE(bikeSetup(), nullptr);
        const std::pair<const char*, const char*> entries[] = {
            {"Text45", "820"}, {"Text46", "270"}, {"Text48", "560"}, {"Text47", "74"}};
        for (const auto& [name, value] : entries) {
            childOf<QLineEdit>(bikeSetup(), QString::fromLatin1(name))->setText(QString::fromLatin1(value));
        }
        click(childOf<QPushButton>(bikeSetup(), QStringLiteral("Command5")));  // "Calculate Bike Setup"
        click(drawRider());
        ASSERT_GT(drawnPixels(), 0);
        ASSERT_TRUE(ShownMessages().empty());
    }

    Form* bikeSetup() { return forms().find(WindowName::kBikeSetup); }
    MeasurementWindow* measurement() { return forms().find<MeasurementWindow>(WindowName::kBodyMeasurements); }
    QAction* mainAction(const char* name) { return childOf<QAction>(mainWindow(), QString::fromLatin1(name)); }
    FindRiderDialog* finder() {
        return measurement() == nullptr ? nullptr
                                        : measurement()->findChild<FindRiderDialog*>(QStringLiteral("dlgFindRider"));
    }
    // Types into the open finder and chooses the first rider listed.
    void find(const char* typed) {
        ASSERT_NE(finder(), nullptr);
        QTest::keyClicks(childOf<QLineEdit>(finder(), QStringLiteral("txtFind")), QString::fromLatin1(typed));
        QTest::keyClick(childOf<QLineEdit>(finder(), QStringLiteral("txtFind")), Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void expectTheFitEnded() {
        EXPECT_EQ(report(), nullptr);
        EXPECT_EQ(bikeSetup(), nullptr);
        EXPECT_EQ(fit(), nullptr);
        EXPECT_EQ(drawnPixels(), 0);
        EXPECT_EQ(session().FitComputed, 0);
        EXPECT_FALSE(drawRider()->isEnabled());
    }
    void expectTheFitStands() {
        EXPECT_NE(report(), nullptr);
        EXPECT_NE(bikeSetup(), nullptr);
        EXPECT_NE(fit(), nullptr);
        EXPECT_GT(drawnPixels(), 0);
        EXPECT_EQ(session().FitComputed, 1);
        EXPECT_TRUE(drawRider()->isEnabled());
        EXPECT_EQ(nameLine(), QStringLiteral("Wendy Example"));
    }

    static constexpr const char* kRiders[][2] = {{"Wendy", "Example"}, {"Otto", "Lindqvist"}};
};

TEST_F(TheFitFollowsTheRider, RiderDataVelmoraForAnotherContactEndsIt) {
    click(mainWindow()->findChild<QPushButton*>(QStringLiteral("Command4")));  // "Rider Data": the sample contact
    Form* contacts = forms().find(WindowName::kCustomerData);
    ASSERT_NE(contacts, nullptr);
    click(childOf<QPushButton>(contacts, QStringLiteral("cmdVelmora")));
    EXPECT_TRUE(ShownMessages().empty());
    expectTheFitEnded();
    EXPECT_EQ(nameLine(), QStringLiteral("Sample Rider"));
}

TEST_F(TheFitFollowsTheRider, FindRiderMovingToAnotherRiderEndsIt) {
    mainAction("mnuFindRider")->trigger();
    find("3");
    ASSERT_NE(measurement(), nullptr);
    EXPECT_EQ(measurement()->currentRiderId(), kOtherRider);
    expectTheFitEnded();
    EXPECT_TRUE(nameLine().trimmed().isEmpty());
}

TEST_F(TheFitFollowsTheRider, FindRiderFindingTheFitsOwnRiderKeepsIt) {
    mainAction("mnuFindRider")->trigger();
    find("2");
    ASSERT_NE(measurement(), nullptr);
    EXPECT_EQ(measurement()->currentRiderId(), kFitRider);
    expectTheFitStands();
}

TEST_F(TheFitFollowsTheRider, DeleteRiderOfTheFitEndsIt) {
    forms().show(WindowName::kBodyMeasurements);
    ASSERT_TRUE(measurement()->goToRider(kFitRider));
    expectTheFitStands();
    QuestionAnswers() = {1};  // "Delete"
    mainAction("mnuDeleteRider")->trigger();
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_FALSE(measurement()->goToRider(kFitRider));
    expectTheFitEnded();
    EXPECT_TRUE(nameLine().trimmed().isEmpty());
}

TEST_F(TheFitFollowsTheRider, DeletingAnotherRiderKeepsIt) {
    forms().show(WindowName::kBodyMeasurements);
    ASSERT_TRUE(measurement()->goToRider(kOtherRider));
    QuestionAnswers() = {1};  // "Delete"
    mainAction("mnuDeleteRider")->trigger();
    ASSERT_EQ(ShownMessages().size(), 1u);
    expectTheFitStands();
}

// The Find key opens the rider finder from each window of the fitter's road.
TEST_F(TheFitFollowsTheRider, TheFindKeyOpensTheFinderFromEveryWindowOfTheRoad) {
    forms().load(WindowName::kBodyMeasurements);
    const std::pair<const char*, QString> windows[] = {{"main", WindowName::kMain},
                                                       {"measurement", WindowName::kBodyMeasurements},
                                                       {"fit", WindowName::kFitPreferences},
                                                       {"report", WindowName::kSizeData},
                                                       {"bike setup", WindowName::kBikeSetup}};
    for (const auto& [what, name] : windows) {
        Form* window = forms().show(name);
        ASSERT_NE(window, nullptr) << what;
        ASSERT_TRUE(activate(window)) << what;
        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        FindRiderDialog* dialog = finder();
        ASSERT_NE(dialog, nullptr) << what;
        EXPECT_TRUE(dialog->isVisible()) << what;
        dialog->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(finder(), nullptr) << what;
    }
    EXPECT_TRUE(ShownMessages().empty());
}

}  // namespace
