// The frame designer's whole road from a fit: the report's "Send Data to Designer", the hardware selection, the
// checks of "Process Frame", Kestrane, the frame data report, "Draw Bike", the slider, the way back and "Clear
// Graphics"; a design found again after the program is started anew; and every number, name and figure staying
// with the design it belongs to (Kestrane closed, another front wheel, text in a number, a design without rider).
#include "designer/handling.h"
#include "designer/ui/design_parameters_window.h"
#include "designer/ui/frame_data_window.h"
#include "designer/ui/hardware_selection_window.h"
#include "fit/fit_formulas.h"
#include "fit/fit_hand_off.h"
#include "graphics/bike_figure.h"
#include "session/entry_checks.h"
#include "session/numbers.h"
#include "storage/ui/bound_table.h"
#include "tests/graphics/picture_ink.h"
#include "tests/gui/fit_test_fixture.h"
#include "ui/file_choice.h"
#include "ui/printing.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include <ostream>

namespace {

class DesignerRoadTest : public FitFixture {
protected:
    void SetUp() override {
        FitFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The fit is handed for the sample rider, as the measurement window hands it.
        FitHandOff rider = MakeFitHandOff(session(), 1);
        rider.customerId = 1;
        rider.firstName = QStringLiteral("Sample");
        rider.lastName = QStringLiteral("Rider");
        fit()->receive(rider);
        fitWorkedExample();
    }

    DesignParametersWindow* design() { return forms().find<DesignParametersWindow>(WindowName::kDesignParameters); }
    HardwareSelectionWindow* selection() {
        return forms().find<HardwareSelectionWindow>(WindowName::kHardwareSelection);
    }
    QLineEdit* designField(const char* name) { return childOf<QLineEdit>(design(), QString::fromLatin1(name)); }
    QPushButton* designButton(const char* name) { return childOf<QPushButton>(design(), QString::fromLatin1(name)); }
    QPushButton* mainButton(const char* name) { return childOf<QPushButton>(mainWindow(), QString::fromLatin1(name)); }
    QSlider* slider() { return childOf<QSlider>(mainWindow(), QStringLiteral("Slider1")); }
    const QImage& picture() { return mainWindow()->surface().image(); }

    // From the report into the designer, the rear wheel one row on from the front, the parts confirmed.
    void sendAndPickHardware() {
        click(childOf<QPushButton>(report(), QStringLiteral("Command1")));
        ASSERT_NE(design(), nullptr);
        ASSERT_NE(selection(), nullptr);
        selection()->group(kRearWheelGroup).navigator().moveNext();
        click(childOf<QPushButton>(selection(), QStringLiteral("cmdDesignParameters")));
        ASSERT_TRUE(ShownMessages().empty()) << ShownMessages()[0].text.toStdString();
    }
    // Kestrane, calculated and handed back; the lists at their defaults unless positions are given.
    void chooseHandling(int stability = -1, int maneuverability = -1) {
        click(designButton("Command2"));
        QWidget* handling = forms().find(WindowName::kKestraneHandling);
        ASSERT_NE(handling, nullptr);
        if (stability >= 0) {
            childOf<QListWidget>(handling, QStringLiteral("List1"))->setCurrentRow(stability);
            childOf<QListWidget>(handling, QStringLiteral("List2"))->setCurrentRow(maneuverability);
        }
        click(childOf<QPushButton>(handling, QStringLiteral("Command2")));
        click(childOf<QPushButton>(handling, QStringLiteral("Command1")));
    }
};

TEST_F(DesignerRoadTest, FromTheFitToTheDrawnFrameAndBack) {
    click(drawRider());
    ASSERT_EQ(session().FitComputed, 1);
    sendAndPickHardware();

    // The new design holds the fitted frame in mm and the rider.
    EXPECT_TRUE(design()->isVisible());
    EXPECT_EQ(designField("Text12")->text(), QStringLiteral("1"));
    EXPECT_EQ(designField("Text13")->text(), QStringLiteral("Sample"));
    EXPECT_EQ(designField("Text14")->text(), QStringLiteral("Rider"));
    EXPECT_EQ(designField("Text1")->text(), GeneralNumber(FitTopTubeHeight(session())));
    EXPECT_EQ(designField("Text4")->text(), FormatNumber(FitTopTubeLength(session()), QStringLiteral("0.0")));
    EXPECT_EQ(designField("Text7")->text(), QStringLiteral("170"));
    EXPECT_EQ(childOf<QComboBox>(design(), QStringLiteral("Combo1"))->currentText(), QStringLiteral("Millimeters "));
    EXPECT_EQ(childOf<QComboBox>(design(), QStringLiteral("Combo2"))->currentText(), QStringLiteral("0   Horizontal"));
    // Two cursors on one wheel table: the rear wheel is another row.
    EXPECT_FALSE(selection()->isVisible());
    EXPECT_EQ(session().FrontWheelRadius, 334);
    EXPECT_EQ(session().RearWheelRadius, 336);

    // Neither the handling nor the rear wheel clearance yet: two messages in a row, the focus on the entry.
    click(designButton("Command1"));
    ASSERT_EQ(ShownMessages().size(), 2u);
    EXPECT_EQ(ShownMessages()[0].text, QStringLiteral("Please Use Kestrane to Determine HeadTube Angle and Rake."));
    EXPECT_EQ(ShownMessages()[0].title, QStringLiteral("Kestrane"));
    EXPECT_EQ(ShownMessages()[1].text, QStringLiteral("Please Enter Rear Wheel Clearance."));
    EXPECT_EQ(design()->focusWidget(), designField("Text6"));
    EXPECT_FALSE(forms().isLoaded(WindowName::kFrameData));
    ShownMessages().clear();

    designField("Text6")->setText(QStringLiteral("10"));
    chooseHandling();
    EXPECT_EQ(designField("Text8")->text(), QStringLiteral("73"));
    EXPECT_EQ(designField("Text9")->text(), HandBackToDesign(session()).forkRake);  // for the 334 mm front wheel
    click(designButton("Command1"));
    ASSERT_TRUE(ShownMessages().empty()) << ShownMessages()[0].text.toStdString();
    auto* report = forms().find<FrameDataWindow>(WindowName::kFrameData);
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_FALSE(design()->isVisible());
    EXPECT_EQ(session().DesignComputed, 1);
    EXPECT_TRUE(mainButton("Command1")->isEnabled());
    EXPECT_EQ(childOf<QLineEdit>(report, QStringLiteral("Hardware Data/Rear Wheel Radius"))->text(),
              QStringLiteral("336.0"));

    // "Draw Bike", then the slider: erasing at the old size leaves no trace of either figure.
    click(mainButton("Command1"));
    EXPECT_DOUBLE_EQ(session().BikeScale, 3.5);
    const QPoint ground(5000 / 15, 6080 / 15);  // twips to pixels on the ground line, left of the wheels
    // The bicycle, drawn last, lays its green ground line over the rider's.
    EXPECT_EQ(picture().pixelColor(ground * mainWindow()->surface().image().devicePixelRatio()), kBikeGroundColor);
    slider()->setValue(9);
    const QImage moved = picture().copy();
    mainWindow()->surface().clear();
    mainWindow()->drawBike();
    mainWindow()->drawRider();
    EXPECT_EQ(picture(), moved);

    // Back to the design screen, then "Clear Graphics": the rider's erased ground line takes the green one with it.
    click(childOf<QPushButton>(report, QStringLiteral("Command3")));
    EXPECT_TRUE(design()->isVisible());
    EXPECT_FALSE(report->isVisible());
    click(mainButton("Command2"));
    EXPECT_TRUE(mainWindow()->surface().isBlank());
}

// Kestrane opened once more and closed by its close box: the report shows the handling the design holds.
TEST_F(DesignerRoadTest, KestraneClosedByItsCloseBoxLeavesTheDesignsHandling) {
    sendAndPickHardware();
    designField("Text6")->setText(QStringLiteral("10"));
    chooseHandling(0, 20);  // stability 6, maneuverability 10: 68 degrees
    ASSERT_EQ(designField("Text8")->text(), QStringLiteral("68"));
    click(designButton("Command2"));
    QWidget* handling = forms().find(WindowName::kKestraneHandling);
    ASSERT_NE(handling, nullptr);
    handling->close();
    ASSERT_FALSE(forms().isLoaded(WindowName::kKestraneHandling));

    click(designButton("Command1"));
    ASSERT_TRUE(ShownMessages().empty()) << ShownMessages()[0].text.toStdString();
    auto* report = forms().find<FrameDataWindow>(WindowName::kFrameData);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(childOf<QLineEdit>(report, QStringLiteral("Customer Data/Head Tube Angle"))->text(),
              QStringLiteral("68.000"));
    EXPECT_EQ(childOf<QLineEdit>(report, QStringLiteral("Customer Data/Fork Rake"))->text(),
              FormatNumber(designField("Text9")->text().toDouble(), QStringLiteral("0.0")));
}

// The handling was computed for one front wheel: after another one is confirmed "Process Frame" asks for Kestrane
// again, and the rake handed back then is the new wheel's.
TEST_F(DesignerRoadTest, AnotherFrontWheelAsksForKestraneAgain) {
    sendAndPickHardware();
    designField("Text6")->setText(QStringLiteral("10"));
    chooseHandling();
    const QString oldRake = designField("Text9")->text();
    click(designButton("cmdDPHardware"));
    selection()->group(kFrontWheelGroup).navigator().moveNext();
    click(childOf<QPushButton>(selection(), QStringLiteral("cmdDesignParameters")));
    ASSERT_EQ(session().FrontWheelRadius, 336);
    ShownMessages().clear();

    click(designButton("Command1"));
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].title, QStringLiteral("Kestrane"));
    EXPECT_FALSE(forms().isLoaded(WindowName::kFrameData));

    ShownMessages().clear();
    chooseHandling();
    EXPECT_NE(designField("Text9")->text(), oldRake);
    click(designButton("Command1"));
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_TRUE(forms().isLoaded(WindowName::kFrameData));
}

// With a fit open but "Draw Rider" never pressed, "Process Frame" draws nothing.
TEST_F(DesignerRoadTest, ProcessFrameDrawsOnlyWhatWasDrawn) {
    ASSERT_EQ(session().FitComputed, 1);
    sendAndPickHardware();
    designField("Text6")->setText(QStringLiteral("10"));
    chooseHandling();
    click(designButton("Command1"));
    ASSERT_EQ(session().DesignComputed, 1);
    EXPECT_TRUE(mainWindow()->surface().isBlank());
    EXPECT_EQ(InkOffTheGround(picture()), 0);
}

// "Design" with no rider: no contact's name on the screen or on the machine-shop sheet.
TEST_F(DesignerRoadTest, ADesignWithoutARiderShowsNoRidersName) {
    click(mainButton("Command6"));
    ASSERT_NE(design(), nullptr);
    EXPECT_TRUE(designField("Text13")->text().isEmpty());
    EXPECT_TRUE(designField("Text14")->text().isEmpty());

    click(childOf<QPushButton>(selection(), QStringLiteral("cmdDesignParameters")));
    const std::pair<const char*, const char*> entries[] = {{"Text1", "830"}, {"Text2", "275"}, {"Text3", "73"},
                                                           {"Text4", "560"}, {"Text6", "10"},  {"Text7", "170"}};
    for (const auto& [name, text] : entries) {
        designField(name)->setText(QString::fromLatin1(text));
    }
    chooseHandling();
    click(designButton("Command1"));
    ASSERT_TRUE(ShownMessages().empty()) << ShownMessages()[0].text.toStdString();
    auto* report = forms().find<FrameDataWindow>(WindowName::kFrameData);
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->sheet().design.riderName.trimmed().isEmpty()) << report->sheet().design.riderName.toStdString();
    EXPECT_FALSE(FrameDataPrintJob(report->sheet()).title.contains(QStringLiteral("Sample")));
}

TEST_F(DesignerRoadTest, ProcessFrameAsksForHardwareAndASeatTubeThatMeetsTheTopTube) {
    click(childOf<QPushButton>(report(), QStringLiteral("Command1")));
    ASSERT_NE(selection(), nullptr);
    forms().hide(WindowName::kHardwareSelection);  // closed without confirming
    designField("Text6")->setText(QStringLiteral("10"));
    chooseHandling();
    ShownMessages().clear();
    click(designButton("Command1"));
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].title, QStringLiteral("Select Hardware"));
    EXPECT_FALSE(forms().isLoaded(WindowName::kFrameData));

    click(designButton("cmdDPHardware"));
    click(childOf<QPushButton>(selection(), QStringLiteral("cmdDesignParameters")));
    chooseHandling();  // the handling chosen without a front wheel does not hold for the one picked now
    for (const char* leaningForward : {"180", "95"}) {
        designField("Text3")->setText(QString::fromLatin1(leaningForward));
        ShownMessages().clear();
        click(designButton("Command1"));
        ASSERT_EQ(ShownMessages().size(), 1u);
        EXPECT_EQ(ShownMessages()[0].text, SeatTubeAngleTooSteepMessage());
        EXPECT_EQ(ShownMessages()[0].title, QStringLiteral("Seat Tube Angle"));
        EXPECT_FALSE(forms().isLoaded(WindowName::kFrameData));
    }
}

TEST_F(DesignerRoadTest, ADesignIsStoredWithItsSlopeAndFoundAgainAfterARestart) {
    sendAndPickHardware();
    designField("Text6")->setText(QStringLiteral("12"));
    childOf<QComboBox>(design(), QStringLiteral("Combo2"))->setCurrentIndex(30);  // -5 degrees
    chooseHandling();
    click(designButton("Command1"));
    ASSERT_TRUE(ShownMessages().empty());
    const QString topTubeHeight = designField("Text1")->text();

    m_app.reset();
    m_app = newProgram();
    ASSERT_TRUE(m_app->Main());
    click(mainButton("Command6"));  // "Design"
    ASSERT_NE(design(), nullptr);
    EXPECT_TRUE(design()->isVisible());
    EXPECT_EQ(designField("Text1")->text(), topTubeHeight);
    EXPECT_EQ(designField("Text6")->text(), QStringLiteral("12"));
    EXPECT_EQ(designField("Text13")->text(), QStringLiteral("Sample"));
    EXPECT_EQ(childOf<QComboBox>(design(), QStringLiteral("Combo2"))->currentText(), QStringLiteral("-5  Rear"));
    EXPECT_TRUE(selection()->isVisible());
    EXPECT_EQ(selection()->windowModality(), Qt::ApplicationModal);
}

// The rider contact window's "Designer" starts a design for its rider; "Add New Rider" ends the drawn design.
TEST_F(DesignerRoadTest, TheRiderDataDesignerStartsADesignAndANewRiderEndsIt) {
    sendAndPickHardware();
    designField("Text6")->setText(QStringLiteral("10"));
    chooseHandling();
    click(designButton("Command1"));
    click(mainButton("Command1"));
    ASSERT_EQ(session().DesignComputed, 1);
    forms().unload(WindowName::kFrameData);
    const int designs = design()->designs().navigator().count();

    QWidget* contacts = forms().show(WindowName::kCustomerData);
    ASSERT_NE(contacts, nullptr);
    click(childOf<QPushButton>(contacts, QStringLiteral("cmdDesigner")));
    EXPECT_FALSE(contacts->isVisible());
    EXPECT_TRUE(design()->isVisible());
    EXPECT_EQ(design()->designs().navigator().count(), designs + 1);
    EXPECT_EQ(designField("Text12")->text(), QStringLiteral("1"));
    EXPECT_EQ(designField("Text13")->text(), QStringLiteral("Sample"));
    EXPECT_TRUE(designField("Text1")->text().isEmpty());
    EXPECT_EQ(mainWindow()->riderName(), QStringLiteral("Sample Rider"));

    forms().show(WindowName::kCustomerData);
    click(childOf<QPushButton>(contacts, QStringLiteral("cmdAddNew")));
    EXPECT_EQ(session().DesignComputed, 0);
    EXPECT_FALSE(mainButton("Command1")->isEnabled());
    // The bicycle is erased; its green ground line stays, as erasing a bicycle leaves it.
    EXPECT_EQ(InkOffTheGround(picture()), 0);
}

// The saved drawing holds what the picture holds: the designed bicycle with the rider. Another design asks for its
// own handling step before it can be processed.
TEST_F(DesignerRoadTest, SaveDrawingKeepsTheBicycleAndAnotherDesignNeedsItsHandling) {
    sendAndPickHardware();
    designField("Text6")->setText(QStringLiteral("10"));
    chooseHandling();
    click(designButton("Command1"));
    const QString alone = m_folder.file(QStringLiteral("alone.png"));
    const QString both = m_folder.file(QStringLiteral("both.png"));
    FileChoice::SetHook([&](const QString&, const QString&) { return alone; });
    mainWindow()->saveDrawing();
    click(mainButton("Command1"));
    FileChoice::SetHook([&](const QString&, const QString&) { return both; });
    mainWindow()->saveDrawing();
    FileChoice::SetHook({});
    EXPECT_NE(QImage(alone), QImage(both));

    forms().show(WindowName::kDesignParameters);
    ASSERT_TRUE(design()->designs().navigator().addNew());
    ShownMessages().clear();
    click(designButton("Command1"));
    ASSERT_FALSE(ShownMessages().empty());
    EXPECT_EQ(ShownMessages()[0].title, QStringLiteral("Kestrane"));
}

// "Design" before any design exists gives a row to type into, dated today, with the hardware selection over it.
TEST_F(DesignerRoadTest, DesignWithNoDesignYetStartsOne) {
    click(mainButton("Command6"));
    ASSERT_NE(design(), nullptr);
    EXPECT_EQ(design()->designs().navigator().count(), 1);
    EXPECT_FALSE(designField("Text16")->text().isEmpty());
    EXPECT_EQ(designField("Text11")->text(), QStringLiteral("0"));
    ASSERT_NE(selection(), nullptr);
    EXPECT_TRUE(selection()->isVisible());
    EXPECT_EQ(selection()->parentWidget(), design());
}

// A number entry left holding text is refused by its own name: the focus stays, the click that left it does
// not act, the close box does not close, and the text is never stored.
enum class Leaving { ByTab, ByClickOnSelectHardware, ByCloseBox };
struct TextInNumberCase {
    const char* label;
    const char* field;
    const char* column;
    const char* text;
    Leaving leaving;
    const char* title;
};
void PrintTo(const TextInNumberCase& c, std::ostream* out) {
    *out << c.label;
}

class TextInNumberTest : public DesignerRoadTest, public ::testing::WithParamInterface<TextInNumberCase> {};

TEST_P(TextInNumberTest, IsRefusedByTheFieldsNameAndNeverStored) {
    const TextInNumberCase& c = GetParam();
    sendAndPickHardware();
    // The hidden hardware selection gives up being the active window only when events have run.
    ASSERT_TRUE(QTest::qWaitFor([this] { return activate(design()); }));
    QLineEdit* entry = designField(c.field);
    RecordNavigator& designs = design()->designs().navigator();
    const QVariant stored = designs.value(QLatin1String(c.column));
    entry->setFocus(Qt::OtherFocusReason);
    entry->setText(QString::fromLatin1(c.text));
    switch (c.leaving) {
        case Leaving::ByTab:
            QTest::keyClick(entry, Qt::Key_Tab);
            break;
        case Leaving::ByClickOnSelectHardware:
            click(designButton("cmdDPHardware"));
            EXPECT_FALSE(selection()->isVisible());
            break;
        case Leaving::ByCloseBox:
            design()->close();
            EXPECT_TRUE(design()->isVisible());
            break;
    }
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, NumberExpectedMessage(QString::fromLatin1(c.title)));
    EXPECT_EQ(ShownMessages()[0].title, QString::fromLatin1(c.title));
    EXPECT_EQ(design()->focusWidget(), entry);
    EXPECT_EQ(entry->text(), QString::fromLatin1(c.text));
    ASSERT_TRUE(designs.store());
    designs.rereadCurrent();
    EXPECT_EQ(designs.value(QLatin1String(c.column)), stored);
}

INSTANTIATE_TEST_SUITE_P(
    DesignEntries, TextInNumberTest,
    ::testing::Values(TextInNumberCase{"TopTubeHeightLeftByTab", "Text1", "TopTubeHeight", "eight hundred",
                                       Leaving::ByTab, "Top Tube Height"},
                      TextInNumberCase{"RiderIdLeftByAClick", "Text12", "CustomerID", "abc",
                                       Leaving::ByClickOnSelectHardware, "Rider ID"},
                      TextInNumberCase{"RearWheelClearanceAtTheCloseBox", "Text6", "RearWheelClearance", "ten",
                                       Leaving::ByCloseBox, "Rear Wheel Clearance"}),
    [](const ::testing::TestParamInfo<TextInNumberCase>& info) { return std::string(info.param.label); });

}  // namespace
