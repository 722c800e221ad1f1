// The frame data report opened as "Process Frame" opens it, over a stand-in design parameters screen: the five
// tabs, the unit and angle lists changing only their own fields, the way back, and the printed sheet on A4 and
// Letter.
#include "designer/ui/frame_data_window.h"
#include "designer/handling.h"
#include "designer/hardware_variables.h"
#include "tests/designer/road_frame.h"
#include "tests/gui/design_parameters_stand_in.h"
#include "tests/gui/program_fixture.h"
#include "ui/form.h"
#include "ui/printing.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>

#include <map>

namespace {

// Drives the frame data report for one fixed road frame and checks its fields, lists, buttons and
// printed sheet. SetUp fills the program's own session first and opens the report last, because
// the values come from that session and the design passed in. The tests then work the child
// widgets by name and compare snapshots of the field texts from before and after a change. List
// choices are read back from the session.
class FrameDataWindowTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // An ASSERT in the base SetUp returns from that function alone, so a failure or skip there
        // has to be caught here before the session and forms are used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        DesignParametersStandIn::Register(forms());
        Session road = RoadFrameSession();
        Session& s = session();
        // Copies through member pointers just the numbers the table lists; the rest of the
        // program's session stays as the base fixture left it. The three assignments that follow
        // come after the loop so that they win over a copied value.
        for (const HardwareNumber& number : kHardwareNumbers) {
            s.*number.member = road.*number.member;
        }
        s.FrontWheelSize = QStringLiteral("700C");
        s.BrakeAverageReach = 49;
        s.FrontHubWidth = 100;
        SelectStability(s, kDefaultStabilityPosition);
        SelectManeuverability(s, kDefaultManeuverabilityPosition);
        s.DesignSlopeIndex = 30;  // -5 degrees
        // The last argument is the position of the unit list, here 0 for millimetres.
        ShowFrameData(
            forms(),
            FrameDesign{kRoadFrame, QStringLiteral("7"), QStringLiteral("2026-12-15"), QStringLiteral("Ilse Marwick")},
            0);
        ASSERT_NE(report(), nullptr);
    }
    // Looks the window up again at every call, so it gives null once the report is unloaded.
    FrameDataWindow* report() { return forms().find<FrameDataWindow>(WindowName::kFrameData); }
    QComboBox* list(const char* name) { return childOf<QComboBox>(report(), QString::fromLatin1(name)); }

    // Every report field's text by its "Tab/Label" name.
    std::map<QString, QString> fields() {
        // The texts are copied, so a snapshot keeps its values when a list changes the fields
        // later.
        std::map<QString, QString> texts;
        for (const FrameDataRow& row : FrameDataRows()) {
            texts[FrameDataKey(row)] = childOf<QLineEdit>(report(), FrameDataKey(row))->text();
        }
        return texts;
    }
};

TEST_F(FrameDataWindowTest, OpensOnFiveTabsInTheDesignUnitWithDecimalAngles) {
    EXPECT_TRUE(report()->isVisible());
    EXPECT_EQ(report()->windowTitle(), QStringLiteral("Frame Data"));
    EXPECT_EQ(report()->parentWidget(), mainWindow());
    auto* tabs = childOf<QTabWidget>(report(), QStringLiteral("SSTab1"));
    ASSERT_EQ(tabs->count(), 5);
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("Machine Shop Data"));
    // The trailing space belongs to the list entry, and the comparison is exact.
    EXPECT_EQ(list("Combo1")->currentText(), QStringLiteral("Millimeters "));
    EXPECT_EQ(list("Combo2")->currentText(), QStringLiteral("Decimal"));
    const auto shown = fields();
    EXPECT_EQ(shown.at(QStringLiteral("Hardware Data/Front Wheel Radius")), QStringLiteral("340.0"));
    EXPECT_EQ(shown.at(QStringLiteral("Machine Shop Data/Top Tube Slope")), QStringLiteral("-5.000"));
    EXPECT_EQ(shown.at(QStringLiteral("Customer Data/Stability")), QStringLiteral("2"));
    // isHidden tells whether the label itself was hidden; isVisible would also be false for a
    // widget whose parent is not showing.
    EXPECT_TRUE(childOf<QLabel>(report(), QStringLiteral("lblUndefined"))->isHidden());
    EXPECT_TRUE(childOf<QLineEdit>(report(), QStringLiteral("Machine Shop Data/Seat Lug Height"))->isReadOnly());
}

TEST_F(FrameDataWindowTest, EachListChangesOnlyTheFieldsOfItsKind) {
    const auto millimetres = fields();
    list("Combo1")->setCurrentIndex(2);
    EXPECT_EQ(session().FrameDataUnitsIndex, 2);
    const auto inches = fields();
    for (const FrameDataRow& row : FrameDataRows()) {
        const QString key = FrameDataKey(row);
        // The brake size follows the unit list although its row is not of the Length kind, so it
        // is named here.
        const bool moves = row.kind == FrameDataKind::Length || key == QLatin1String("Hardware Data/Brake Size");
        // Comparing two booleans checks both directions: a length that stays the same fails, and
        // so does another field that changes.
        EXPECT_EQ(inches.at(key) != millimetres.at(key), moves) << key.toStdString();
    }
    EXPECT_EQ(inches.at(QStringLiteral("Hardware Data/Rear Hub Width")), QStringLiteral("130"));

    list("Combo2")->setCurrentIndex(1);
    EXPECT_EQ(session().FrameDataAngleIndex, 1);
    // The angle check compares with the inches snapshot because the unit list still stands at 2;
    // against the millimetre snapshot the lengths would count as changed too.
    const auto dms = fields();
    for (const FrameDataRow& row : FrameDataRows()) {
        const QString key = FrameDataKey(row);
        EXPECT_EQ(dms.at(key) != inches.at(key), row.kind == FrameDataKind::Angle) << key.toStdString();
    }
    // Degrees, minutes and seconds: the 5 degree slope gives 5:0:0, without the minus sign that
    // the slope field on the machine shop tab carries.
    EXPECT_EQ(dms.at(QStringLiteral("Fixture Data/Top Tube Angle")), QStringLiteral("5:0:0"));
    EXPECT_EQ(dms.at(QStringLiteral("Customer Data/Seat Sube Angle")), QStringLiteral("73:0:0"));
}

TEST_F(FrameDataWindowTest, AValueThatCannotBeComputedStaysEmptyUnderARedLine) {
    // The report is already open, so this call refills it with another design and moves the unit
    // list to 1.
    ShowFrameData(forms(), FrameDesign{DesignEntries{"830", "275", "0", "560", "10", "170"}, {}, {}, {}}, 1);
    EXPECT_EQ(list("Combo1")->currentIndex(), 1);
    EXPECT_TRUE(childOf<QLineEdit>(report(), QStringLiteral("Fixture Data/Seat Tube Length"))->text().isEmpty());
    auto* line = childOf<QLabel>(report(), QStringLiteral("lblUndefined"));
    EXPECT_FALSE(line->isHidden());
    EXPECT_TRUE(line->text().contains(QStringLiteral("Seat Tube Length"))) << line->text().toStdString();
}

TEST_F(FrameDataWindowTest, DesignParametersHidesTheReportAndCloseUnloadsItKeepingTheLists) {
    list("Combo1")->setCurrentIndex(1);
    list("Combo2")->setCurrentIndex(1);
    click(childOf<QPushButton>(report(), QStringLiteral("Command3")));
    // Still found in the registry but not visible: this button hides the report, whereas Command2
    // below unloads it.
    ASSERT_NE(report(), nullptr);
    EXPECT_FALSE(report()->isVisible());
    EXPECT_TRUE(forms().find(WindowName::kDesignParameters)->isVisible());

    forms().show(WindowName::kFrameData);
    click(childOf<QPushButton>(report(), QStringLiteral("Command2")));
    EXPECT_EQ(report(), nullptr);
    EXPECT_EQ(session().FrameDataUnitsIndex, 1);
    // On reload the angular list starts at "Decimal" again.
    ShowFrameData(forms(), FrameDesign{kRoadFrame, {}, {}, {}}, session().FrameDataUnitsIndex);
    // The angle list was at 1 before the close, so the session value must be reset along with the
    // list.
    EXPECT_EQ(list("Combo2")->currentIndex(), 0);
    EXPECT_EQ(session().FrameDataAngleIndex, 0);
}

// The printed sheet carries every tab's values, the rider and the design, legibly on either paper size.
TEST_F(FrameDataWindowTest, PrintsAMachineShopSheetOnA4AndLetter) {
    for (const QPageSize::PageSizeId size : {QPageSize::A4, QPageSize::Letter}) {
        // The page size number in the name gives each pass its own file, so the second cannot read
        // the first one's sheet.
        const QString pdf = m_folder.file(QStringLiteral("frame-%1.pdf").arg(static_cast<int>(size)));
        Printing::SetHook({});
        // Takes the place of the print dialog: it sets paper and output file, and returning true
        // lets the job go on. It captures loop variables by reference, so it is removed before the
        // pass ends.
        Printing::SetDialogHook([&](QPrinter& printer) {
            printer.setPageSize(QPageSize(size));
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        report()->findChild<QAction*>(QStringLiteral("FrameDataPrnt"))->trigger();
        Printing::SetDialogHook({});
        Printing::SetHook([](const Printing::Job&) { return QString(); });
        EXPECT_FALSE(PdfIsLandscape(pdf));
        const QString text = PdfText(pdf);
        const auto shown = fields();
        for (const char* expected : {"Ilse Marwick", "2026-12-15", "Machine Shop Data", "Fixture Data", "700C"}) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
        }
        // One field from each of the five tabs, compared with the text the window shows rather
        // than with fixed numbers.
        for (const char* key :
             {"Customer Data/WheelBase", "Input Data/Rear Wheel Clearance", "Hardware Data/Brake Size",
              "Machine Shop Data/Chain Stay Length", "Fixture Data/Seat Stay Length"}) {
            EXPECT_TRUE(text.contains(shown.at(QString::fromLatin1(key)))) << key;
        }
    }
    EXPECT_TRUE(ShownMessages().empty());
}

}  // namespace
