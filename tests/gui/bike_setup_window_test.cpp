// The bike setup road after "Calculate Fit" on the worked example: the report's "Bike Setup", the fitted column,
// the entries and their checks, the seat tube angle calculator and back, "Calculate Bike Setup", the pictures,
// the unit hand-off from the report, printing and closing.
#include "bikesetup/ui/bike_setup_window.h"
#include "bikesetup/ui/bike_setup_pictures.h"
#include "bikesetup/ui/seat_tube_angle_window.h"
#include "session/entry_checks.h"
#include "session/numbers.h"
#include "tests/gui/fit_test_fixture.h"
#include "ui/printing.h"
#include "ui/window_names.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include <map>

namespace {

class BikeSetupWindowTest : public FitFixture {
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
        click(childOf<QPushButton>(report(), QStringLiteral("Command4")));
        ASSERT_NE(bikeSetup(), nullptr);
        ASSERT_TRUE(bikeSetup()->isVisible());
        ASSERT_TRUE(activate(bikeSetup()));
        ShownMessages().clear();
    }

    BikeSetupWindow* bikeSetup() { return forms().find<BikeSetupWindow>(WindowName::kBikeSetup); }
    SeatTubeAngleWindow* calculator() { return forms().find<SeatTubeAngleWindow>(WindowName::kSeatTubeAngle); }
    template <class T = QLineEdit>
    T* child(const char* name) {
        return childOf<T>(bikeSetup(), QString::fromLatin1(name));
    }
    QString text(const char* name) { return child(name)->text(); }
    void enter(const std::map<QString, QString>& entries) {
        for (const auto& [name, value] : entries) {
            QLineEdit* edit = childOf<QLineEdit>(bikeSetup(), name);
            edit->clear();
            QTest::keyClicks(edit, value);
        }
    }
    void enterWorkedExample(const QString& angle = QStringLiteral("74")) {
        enter({{"Text45", "820"}, {"Text46", "270"}, {"Text48", "560"}, {"Text47", angle}});
    }
};

TEST_F(BikeSetupWindowTest, OpensFromTheReportWithTheFittedColumnInItsUnit) {
    EXPECT_EQ(bikeSetup()->windowTitle(), QStringLiteral("Bike Setup"));
    EXPECT_EQ(bikeSetup()->parentWidget(), report());  // owned by the report
    // Taller than the main window it is centred on, yet its top stays on the screen.
    EXPECT_GE(bikeSetup()->frameGeometry().top(), bikeSetup()->screen()->availableGeometry().top());
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("Wendy Example"));
    EXPECT_EQ(child<QComboBox>("Combo1")->currentText(), QStringLiteral("Millimeters "));
    const std::map<const char*, const char*> fitted{
        {"Text23", "72.5"}, {"Text25", "467.7"}, {"Text21", "732.5"}, {"Text22", "325.6"}, {"Text24", "766.0"}};
    for (const auto& [name, value] : fitted) {
        EXPECT_EQ(text(name), QString::fromLatin1(value)) << name;
    }
    for (const char* entry : {"Text45", "Text46", "Text48", "Text47", "Text10", "Text51"}) {
        EXPECT_TRUE(text(entry).isEmpty()) << entry;
    }
    EXPECT_EQ(bikeSetup()->visiblePicture(), 1);
    EXPECT_EQ(
        child<QLabel>("Label39")->toolTip(),
        QStringLiteral("Horizontal distance from the center of the bottom bracket to the center of the handlebars."));
    EXPECT_EQ(
        child("Text25")->toolTip(),
        QStringLiteral("Horizontal distance from the center of the bottom bracket to the center of the handlabars."));
}

TEST_F(BikeSetupWindowTest, CalculateBikeSetupGivesTheWorkedExamplesAdvice) {
    enterWorkedExample();
    click(child<QPushButton>("Command5"));
    EXPECT_TRUE(ShownMessages().empty());
    const std::map<const char*, const char*> advice{{"Text51", "rearward"},  {"Text6", "1.3"},    {"Text15", "0.505"},
                                                    {"Text20", "3.8"},       {"Text19", "1.505"}, {"Text17", "9.9"},
                                                    {"Text10", "3.898"},     {"Text18", "11.0"},  {"Text11", "4.331"},
                                                    {"Text1", "millimeters"}};
    for (const auto& [name, value] : advice) {
        EXPECT_EQ(text(name), QString::fromLatin1(value)) << name;
    }
    EXPECT_FALSE(child<QLabel>("StemNote")->isVisible());
    EXPECT_EQ(bikeSetup()->visiblePicture(), 1);

    // The rider's fit sheet carries the advice while the fit it was calculated for stands, and not after.
    const auto sheetAdvice = bikeSetup()->setupAdvice();
    ASSERT_EQ(sheetAdvice.size(), 4u);
    EXPECT_EQ(sheetAdvice[0], std::make_pair(QStringLiteral("Move the saddle"), QStringLiteral("1.3 cm rearward")));
    EXPECT_EQ(sheetAdvice[2], std::make_pair(QStringLiteral("Stem length to fit"), QStringLiteral("9.9 cm")));
    session().Arm += 40;
    EXPECT_TRUE(bikeSetup()->setupAdvice().empty());
}

struct FailingEntry {
    const char* what;
    const char* topTubeHeight;
    const char* angle;
    const char* button;  // Command2 the calculator, Command5 the calculation
    const char* message;
    const char* focus;
};

// Named in a failure by what the case shows.
void PrintTo(const FailingEntry& c, std::ostream* out) {
    *out << c.what;
}

class BikeSetupChecks : public BikeSetupWindowTest, public ::testing::WithParamInterface<FailingEntry> {};

TEST_P(BikeSetupChecks, ShowTheMessageAndPutTheFocusInTheEntry) {
    const FailingEntry& c = GetParam();
    enter({{"Text45", c.topTubeHeight}, {"Text46", "270"}, {"Text48", "560"}, {"Text47", c.angle}});
    ASSERT_TRUE(activate(bikeSetup()));
    child<QPushButton>(c.button)->setFocus(Qt::TabFocusReason);  // reaching the button checks already
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(QApplication::focusWidget(), child(c.focus));
    ShownMessages().clear();
    click(child<QPushButton>(c.button));  // and so does pressing it, which then does nothing
    EXPECT_EQ(ShownMessages().size(), 1u);
    EXPECT_TRUE(text("Text10").isEmpty());
    EXPECT_EQ(calculator(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Entries, BikeSetupChecks,
                         ::testing::Values(FailingEntry{"half a millimetre", "0.5", "74", "Command5",
                                                        "Please Provide Top Tube Height.", "Text45"},
                                           FailingEntry{"no angle to calculate with", "820", "", "Command5",
                                                        "Please Provide Seat Tube Angle.", "Text47"},
                                           FailingEntry{"an angle leaning forward", "820", "92", "Command5",
                                                        "The Seat Tube Angle must be below 90\u00b0.", "Text47"},
                                           FailingEntry{"no height for the calculator", "", "", "Command2",
                                                        "Please Provide Top Tube Height.", "Text45"}),
                         NameFromWhat());

// Each window of the road says which window owns it, so the window manager keeps it above that one: a click on
// the main window does not bury the report, the bike setup or the calculator. X11 window managers read the owner
// of dialog-type windows only.
TEST_F(BikeSetupWindowTest, EachWindowStaysAboveItsOwnerForTheWindowManager) {
    enter({{"Text45", "820"}, {"Text46", "270"}, {"Text48", "560"}});
    click(child<QPushButton>("Command2"));
    ASSERT_NE(calculator(), nullptr);
    const std::pair<QWidget*, QWidget*> owned[] = {
        {report(), mainWindow()}, {bikeSetup(), report()}, {calculator(), bikeSetup()}};
    for (const auto& [window, owner] : owned) {
        SCOPED_TRACE(window->objectName().toStdString());
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(window->windowHandle()->transientParent(), owner->windowHandle());
        EXPECT_EQ(window->windowType(), Qt::Dialog);
    }
    EXPECT_TRUE(bikeSetup()->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));  // its own buttons kept
    EXPECT_FALSE(bikeSetup()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

// A German fitter who types a point is told the comma the field reads, by the window and by the calculator.
TEST_F(BikeSetupWindowTest, ADecimalPointOnAGermanDesktopIsNamedAsSuch) {
    ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    enter({{"Text45", "80.5"}, {"Text46", "27"}, {"Text48", "56"}, {"Text47", "74"}});
    click(child<QPushButton>("Command5"));
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, NumberExpectedMessage(QStringLiteral("Top Tube Height")));
    EXPECT_TRUE(ShownMessages()[0].text.contains(QStringLiteral("80,5")));
    EXPECT_EQ(QApplication::focusWidget(), child("Text45"));

    ShownMessages().clear();
    enter({{"Text45", "82"}});
    click(child<QPushButton>("Command2"));
    ASSERT_NE(calculator(), nullptr);
    QTest::keyClicks(childOf<QLineEdit>(calculator(), QStringLiteral("Text2")), QStringLiteral("16.5"));
    click(childOf<QPushButton>(calculator(), QStringLiteral("Command1")));
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, NumberExpectedMessage(QStringLiteral("Seat Tube Offset")));
}

// The lower area names the existing bike's dimensions again and outlines the advice's parts.
TEST_F(BikeSetupWindowTest, TheLowerAreaCarriesItsCaptionsAndOutlines) {
    std::map<QString, int> shown;
    for (const QLabel* label : bikeSetup()->findChildren<QLabel*>()) {
        ++shown[label->text()];
    }
    for (const QGroupBox* box : bikeSetup()->findChildren<QGroupBox*>()) {
        ++shown[box->title()];
    }
    const std::map<const char*, int> expected{
        {"Existing Bike Data", 1},
        {"Top Tube Height", 2},
        {"Bottom Bracket Height", 2},
        {"Top Tube Length", 2},
        {"Seat Tube Angle", 2},
        {"Recommended Bike Setup", 1},
        {"Saddle Placement", 1},
        {"This is the horizontal distance from the centerline of the seat post to the center of the saddle mounting "
         "rails.",
         1},
        {"Inches", 1},
        {"Centimeters", 1},
        {"Stem Dimensions", 1},
        {"Length", 1},
        {"Rise", 1}};
    for (const auto& [text, count] : expected) {
        EXPECT_EQ(shown[QString::fromLatin1(text)], count) << text;
    }
}

// The values the advice is worked out from read as the report's millimetres, whole in their fields; the full
// number is in the tool tip. The window opens whole on a 1024 x 768 screen with a title bar and a panel.
TEST_F(BikeSetupWindowTest, WorkingValuesShowTheReportsPrecisionAndTheWindowFitsASmallScreen) {
    EXPECT_LE(bikeSetup()->frameGeometry().width(), 1024);
    EXPECT_LE(bikeSetup()->frameGeometry().height(), 768 - 60);
    enterWorkedExample();
    click(child<QPushButton>("Command5"));
    const ExistingBike bike{820, 270, 560, 74};
    for (const FieldText& result : BikeSetupResults(session(), bike)) {
        if (result.rounded.isEmpty()) {
            continue;
        }
        QLineEdit* edit = child(result.field.toLatin1().constData());
        SCOPED_TRACE(result.field.toStdString());
        EXPECT_EQ(edit->text(), FormatNumber(ParseNumber(result.text).value_or(0), QStringLiteral("0.0")));
        EXPECT_EQ(edit->toolTip(), result.text);
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), edit->contentsRect().width() - 8);
    }
}

// The rider does not know the angle: the calculator finds it from the tube's legs and hands it back.
TEST_F(BikeSetupWindowTest, TheCalculatorFindsTheAngleAndHandsItBack) {
    enter({{"Text45", "820"}, {"Text46", "270"}, {"Text48", "560"}});
    click(child<QPushButton>("Command2"));
    EXPECT_TRUE(ShownMessages().empty());
    ASSERT_NE(calculator(), nullptr);
    ASSERT_TRUE(activate(calculator()));
    EXPECT_EQ(calculator()->parentWidget(), bikeSetup());
    const auto calc = [&](const char* name) { return childOf<QLineEdit>(calculator(), QString::fromLatin1(name)); };
    EXPECT_EQ(calc("Text1")->text(), QStringLiteral("550"));
    EXPECT_EQ(childOf<QLabel>(calculator(), QStringLiteral("Label5"))->text(), QStringLiteral("Millimeters"));

    click(childOf<QPushButton>(calculator(), QStringLiteral("Command1")));
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, QStringLiteral("Please Enter Seat Tube Offset."));
    EXPECT_EQ(QApplication::focusWidget(), calc("Text2"));
    ShownMessages().clear();
    calc("Text1")->setText(QStringLiteral("540"));
    QTest::keyClicks(calc("Text2"), QStringLiteral("165"));
    click(childOf<QPushButton>(calculator(), QStringLiteral("Command1")));
    EXPECT_EQ(calc("Text3")->text(), QStringLiteral("73.01"));
    click(childOf<QPushButton>(calculator(), QStringLiteral("Command2")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(calculator(), nullptr);
    EXPECT_EQ(text("Text47"), QStringLiteral("73.01"));

    click(child<QPushButton>("Command5"));
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_EQ(text("Text51"), QStringLiteral("rearward"));  // 73.01 is a little steeper than the fitted 73
    EXPECT_EQ(text("Text6"), QStringLiteral("0.0"));
}

TEST_F(BikeSetupWindowTest, TheReportsUnitCarriesOverAndTheEntriesAreReadInIt) {
    childOf<QComboBox>(report(), QStringLiteral("Combo1"))->setCurrentIndex(1);
    EXPECT_EQ(child<QComboBox>("Combo1")->currentIndex(), 1);
    EXPECT_EQ(session().BikeSetupUnitFactor, 10);
    EXPECT_EQ(text("Text21"), QStringLiteral("73.25"));
    enter({{"Text45", "82"}, {"Text46", "27"}, {"Text48", "56"}, {"Text47", "74"}});
    click(child<QPushButton>("Command5"));
    EXPECT_EQ(text("Text10"), QStringLiteral("3.898"));  // the same bike, typed in centimetres
    EXPECT_EQ(text("Text1"), QStringLiteral("centimeters"));
}

TEST_F(BikeSetupWindowTest, LabelsAndEntriesShowTheirPicturesAndTheLabelInItalics) {
    click(child<QLabel>("Label27"));
    EXPECT_EQ(bikeSetup()->visiblePicture(), 7);
    EXPECT_TRUE(child<QLabel>("Label27")->font().italic());
    click(child<QLabel>("Label12"));
    EXPECT_EQ(bikeSetup()->visiblePicture(), 13);
    EXPECT_FALSE(child<QLabel>("Label27")->font().italic());
    ASSERT_TRUE(activate(bikeSetup()));
    child("Text46")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(bikeSetup()->visiblePicture(), 8);
    EXPECT_TRUE(child<QLabel>("Label28")->font().italic());
    enterWorkedExample();
    click(child<QPushButton>("Command5"));
    EXPECT_EQ(bikeSetup()->visiblePicture(), 1);
    for (const char* label : {"Label27", "Label28", "Label22", "Label31", "Label12"}) {
        EXPECT_FALSE(child<QLabel>(label)->font().italic()) << label;
    }
}

// Each dimension's picture is the general one with that dimension marked in blue; the saddle offset's a close-up.
TEST(BikeSetupPictures, EachMarksItsDimensionInBlueOnTheGeneralDrawing) {
    const auto bluePixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.blue() > 150 && c.red() < 100 ? 1 : 0;
            }
        }
        return count;
    };
    const QImage general = BikeSetupPicture(1, QSize(380, 270), 2).toImage();
    EXPECT_EQ(general.size(), QSize(760, 540));  // twice as sharp on a high-density screen
    EXPECT_EQ(bluePixels(general), 0);
    for (int number = 2; number <= kBikeSetupPictureCount; ++number) {
        const QImage marked = BikeSetupPicture(number, QSize(380, 270), 1).toImage();
        EXPECT_GT(bluePixels(marked), 100) << number;
    }
}

TEST_F(BikeSetupWindowTest, PrintsWhatItShowsAndEscapeClosesIt) {
    enterWorkedExample();
    click(child<QPushButton>("Command5"));
    const QString pdf = m_folder.file(QStringLiteral("bikesetup.pdf"));
    Printing::SetHook([&](const Printing::Job&) { return pdf; });
    child<QAction>("frmBikeSetUpPrnt")->trigger();
    Printing::SetHook([](const Printing::Job&) { return QString(); });
    const QString printed = PdfText(pdf);
    for (const char* shown : {"Wendy Example", "rearward", "3.898", "Alternate Setup Dimensions"}) {
        EXPECT_TRUE(printed.contains(QString::fromLatin1(shown))) << shown;
    }
    ASSERT_TRUE(activate(bikeSetup()));
    QTest::keyClick(bikeSetup(), Qt::Key_Escape);
    EXPECT_FALSE(forms().isLoaded(WindowName::kBikeSetup));
    EXPECT_TRUE(forms().isLoaded(WindowName::kSizeData));
}

}  // namespace
