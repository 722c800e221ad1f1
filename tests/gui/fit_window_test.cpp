// The fit preferences window as the fitter uses it after the measurement hand-off: the lists and their defaults,
// "Calculate", the checks of "Calculate Fit" and of leaving a list, the help buttons, "Measurements", and the
// riders the model cannot fit.
#include "fit/calculate_fit.h"
#include "session/angles.h"
#include "tests/gui/fit_test_fixture.h"
#include "ui/window_names.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLocale>
#include <QScreen>

#include <functional>
#include <vector>

namespace {

using FitWindowTest = FitFixture;

// The tables in kPreferenceLists are the reference: each list on the screen must repeat its table
// in text, number, tool tip and starting position. The second half checks that filling the window
// also wrote the defaults to the session, since the fit reads its choices from there.
TEST_F(FitWindowTest, OpensWithEveryListFilledAndOnlyTheDefaultsChosen) {
    EXPECT_EQ(fit()->windowTitle(), QStringLiteral("Velmora Parameters"));
    for (const PreferenceList* preferences : kPreferenceLists) {
        SCOPED_TRACE(preferences->objectName);
        QComboBox* combo = list(*preferences);
        // This has to stop the test rather than only note a failure, because the loop below uses
        // the combo box's own count to index the table, and a longer combo box would read past the
        // table's end.
        ASSERT_EQ(combo->count(), static_cast<int>(preferences->items.size()));
        for (int i = 0; i < combo->count(); ++i) {
            EXPECT_EQ(combo->itemText(i), QString::fromLatin1(preferences->items[static_cast<std::size_t>(i)].text));
            EXPECT_EQ(combo->itemData(i).toInt(), preferences->items[static_cast<std::size_t>(i)].itemData);
        }
        EXPECT_EQ(combo->toolTip(), QString::fromLatin1(preferences->toolTip));
        // A table without a default expects -1, Qt's index for "nothing chosen". Crank length is
        // such a list, which is why a new window asks for it first.
        EXPECT_EQ(combo->currentIndex(), preferences->defaultPosition.value_or(-1));
    }
    EXPECT_EQ(list(kCrankRpmList)->currentText(), QStringLiteral("90"));
    EXPECT_EQ(list(kBackFlexList)->itemText(3), QStringLiteral("Less  Flexibility"));
    EXPECT_EQ(list(kCrankRpmList)->itemData(0).toInt(), 28);

    // Every default went through its list's selection into the session.
    const Session& s = session();
    // The session keeps the position in the list, and for back flexibility the angle in radians as
    // well. Position 2 stands for -3 degrees here; the next test moves to position 5 and gets +3.
    EXPECT_EQ(s.BackFlexIndex, 2);
    EXPECT_DOUBLE_EQ(s.BackFlexAngle, Radians(-3));
    EXPECT_EQ(s.StemLengthIndex, 6);
    EXPECT_EQ(s.StemRiseIndex, 20);
    EXPECT_EQ(s.CrankRpmIndex, 5);
    EXPECT_EQ(s.StackHeightIndex, 7);

    EXPECT_EQ(fitField("Text3")->text(), QStringLiteral("000"));
    EXPECT_EQ(fitField("Text5")->text(), QStringLiteral("00.000"));
    EXPECT_TRUE(fitField("Text2")->text().isEmpty());
    // The hidden field holds its own name as text until a crank length is chosen, so this value
    // shows that no choice has been written yet.
    EXPECT_EQ(fitField("Text7")->text(), QStringLiteral("Text7"));
    EXPECT_FALSE(fitField("Text4")->isVisible());
    EXPECT_FALSE(fitField("Text7")->isVisible());
    EXPECT_EQ(fitButton("Command2")->text(), QStringLiteral("Calculate"));
    EXPECT_EQ(fitButton("VmCalcTTL")->text(), QStringLiteral("Calculate Fit"));
    EXPECT_EQ(fitButton("Command3")->text(), QStringLiteral("Measurements"));
}

TEST_F(FitWindowTest, ChoosingACrankLengthWritesItsLengthIntoTheHiddenField) {
    // Setting the index from code runs the same handler as a choice by the fitter, so no click is
    // needed. Position 13 is 172.5 mm, one step after the 170 mm at position 12 that the worked
    // example uses.
    list(kCrankLengthList)->setCurrentIndex(13);
    EXPECT_EQ(fitField("Text7")->text(), QStringLiteral("172.5"));
    EXPECT_EQ(session().CrankLengthIndex, 13);
    list(kBackFlexList)->setCurrentIndex(5);
    EXPECT_DOUBLE_EQ(session().BackFlexAngle, Radians(3));
}

// "Calculate Fit" with every choice missing: each press names the first missing one and puts the focus on it.
TEST_F(FitWindowTest, CalculateFitWalksItsEightChecksInOrder) {
    // The lists with a default cannot be emptied by the fitter; emptying them here shows their checks' places.
    for (const PreferenceList* preferences : {&kCrankRpmList, &kBackFlexList, &kStemLengthList, &kStemRiseList}) {
        // An index of -1 takes the choice away, so that these four checks have something to
        // report. The stack height list is left alone because none of the eight messages below
        // asks for it.
        list(*preferences)->setCurrentIndex(-1);
    }
    // A step holds what one press must show, where the focus must land, and the action that
    // satisfies that check so the next press can get to the following one.
    struct Step {
        const char* text;
        const char* title;
        const char* focus;
        std::function<void()> fix;
    };
    // The order of this table is the order of the checks and cannot be shuffled. The seat tube
    // angle takes two steps, first the suggestion and then the choice from the list, and the press
    // of "Calculate" in the third step works only because the first two steps have already set the
    // crank length and cadence.
    const std::vector<Step> steps{
        {"Please Select Desired Crank Length.", "Crank Length", "CrankLengthCB",
         [&] { list(kCrankLengthList)->setCurrentIndex(12); }},
        {"Please Select Desired Crank RPM.", "Crank RPM", "Combo2", [&] { list(kCrankRpmList)->setCurrentIndex(5); }},
        {"Please Calculate Seat Tube Angle.", "Seat Tube Angle", "Command2", [&] { click(fitButton("Command2")); }},
        {"Please Select Desired Seat Tube Angle.", "Seat Tube Angle", "Combo3",
         [&] { list(kSeatTubeAngleList)->setCurrentIndex(6); }},
        {"Please Select Required Ground Clearance.", "Ground Clearance", "GroundClearanceCB",
         [&] { list(kGroundClearanceList)->setCurrentIndex(3); }},
        {"Please Select Appropriate Back Flexability.", "Back Flexability", "BackFlexabilityCB",
         [&] { list(kBackFlexList)->setCurrentIndex(2); }},
        {"Please Select Desired Stem Length.", "Stem Length", "StemLength",
         [&] { list(kStemLengthList)->setCurrentIndex(6); }},
        {"Please Select Desired Stem Rise.", "Stem Rise", "StemRise",
         [&] { list(kStemRiseList)->setCurrentIndex(20); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        // Messages collect until they are cleared, so without this the count of one below would
        // fail from the second step on.
        ShownMessages().clear();
        calculateFit();
        ASSERT_EQ(ShownMessages().size(), 1u);
        EXPECT_EQ(ShownMessages()[0].text, QString::fromLatin1(step.text));
        EXPECT_EQ(ShownMessages()[0].title, QString::fromLatin1(step.title));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(step.focus));
        // A refused press must leave nothing half done: no report is opened and the session still
        // counts as having no fit.
        EXPECT_EQ(report(), nullptr);
        EXPECT_EQ(session().FitComputed, 0);
        // The repair comes after the expectations, so each press sees exactly the steps before it
        // as done. After the first round, for example, only the crank length is set and the
        // cadence is the next thing missing.
        step.fix();
    }
    ShownMessages().clear();
    calculateFit();
    EXPECT_TRUE(ShownMessages().empty());
    ASSERT_NE(report(), nullptr);
    EXPECT_TRUE(report()->isVisible());
    EXPECT_FALSE(fit()->isVisible());  // hidden, not destroyed
    EXPECT_EQ(session().FitComputed, 1);
    EXPECT_TRUE(drawRider()->isEnabled());
}

// Nothing is touched after opening, so crank length, the suggested angle, the seat tube angle and
// the ground clearance are all missing. One message for the first of them shows that the checks
// stop at the first failure.
TEST_F(FitWindowTest, AFreshWindowAsksForTheCrankLengthFirstThoughTheOtherListsHoldDefaults) {
    calculateFit();
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, QStringLiteral("Please Select Desired Crank Length."));
    EXPECT_EQ(QApplication::focusWidget(), list(kCrankLengthList));
}

TEST_F(FitWindowTest, CalculateChecksCrankLengthThenCadenceThenFillsTheSuggestedAngle) {
    QLineEdit* angle = fitField("Text2");
    click(fitButton("Command2"));
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, QStringLiteral("Please Select Desired Crank Length."));
    EXPECT_EQ(ShownMessages()[0].title, QStringLiteral("Crank Length"));
    EXPECT_EQ(QApplication::focusWidget(), list(kCrankLengthList));
    EXPECT_TRUE(angle->text().isEmpty());

    list(kCrankLengthList)->setCurrentIndex(12);
    list(kCrankRpmList)->setCurrentIndex(-1);
    ShownMessages().clear();
    // Only the focus moves here and nothing is pressed, yet one message is expected. The crank
    // length was set just above, so the check gets past it and stops at the emptied cadence list,
    // which then takes the focus from the button.
    fitButton("Command2")->setFocus(Qt::TabFocusReason);  // reaching the button already checks
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, QStringLiteral("Please Select Desired Crank RPM."));
    EXPECT_EQ(ShownMessages()[0].title, QStringLiteral("Crank RPM"));
    EXPECT_EQ(QApplication::focusWidget(), list(kCrankRpmList));
    EXPECT_TRUE(angle->text().isEmpty());

    list(kCrankRpmList)->setCurrentIndex(5);
    ShownMessages().clear();
    click(fitButton("Command2"));
    EXPECT_TRUE(ShownMessages().empty());
    // This is the suggestion for the worked example's rider with a 170 mm crank and the default
    // cadence of 90. Other tests compare with the same number, so a change to the example's
    // measurements or the default cadence shows up in all of them.
    EXPECT_EQ(angle->text(), QStringLiteral("74.22"));
    // Two integer digits at least, two decimals: the cadence only moves the angle.
    list(kCrankRpmList)->setCurrentIndex(0);
    // Changing the cadence has already emptied the field, so the new value can only come from this
    // second press. With the crank unchanged the angle drops from 74.22 to 72.33.
    click(fitButton("Command2"));
    EXPECT_EQ(angle->text(), QStringLiteral("72.33"));
}

// A suggestion worked out for one crank and cadence is no answer for another: "Calculate" must be pressed again.
TEST_F(FitWindowTest, ChangingTheCrankLengthOrCadenceClearsTheSuggestedSeatTubeAngle) {
    // The cadence has to come last. chooseWorkedExample sets the crank length again but not the
    // cadence, so a cadence moved from position 5 to 6 in an earlier round would carry over into
    // the next round's check for 74.22.
    for (const PreferenceList* changed : {&kCrankLengthList, &kCrankRpmList}) {
        chooseWorkedExample();
        ASSERT_EQ(fitField("Text2")->text(), QStringLiteral("74.22"));
        list(*changed)->setCurrentIndex(list(*changed)->currentIndex() + 1);
        EXPECT_EQ(fitField("Text2")->text(), QString());
        ShownMessages().clear();
        // The seat tube angle list still holds its choice at this point. The press is refused all
        // the same, because the check for a suggestion comes before the check of the list and the
        // suggestion is now empty.
        calculateFit();
        ASSERT_EQ(ShownMessages().size(), 1u);
        EXPECT_EQ(ShownMessages()[0].text, QStringLiteral("Please Calculate Seat Tube Angle."));
        EXPECT_FALSE(forms().isLoaded(WindowName::kSizeData));
    }
}

// Enter on a focused button presses it, as Space does: "Calculate" here, "Calculate Fit" on to the report.
TEST_F(FitWindowTest, EnterOnAFocusedButtonPressesIt) {
    list(kCrankLengthList)->setCurrentIndex(12);
    QPushButton* calculate = fitButton("Command2");
    calculate->setFocus(Qt::OtherFocusReason);
    // Qt treats the main Return key and the keypad's Enter as two different keys, so the test uses
    // one on each button to cover both.
    QTest::keyClick(calculate, Qt::Key_Return);
    EXPECT_EQ(fitField("Text2")->text(), QStringLiteral("74.22"));
    list(kSeatTubeAngleList)->setCurrentIndex(6);
    list(kGroundClearanceList)->setCurrentIndex(3);
    // This local variable hides the fixture's method of the same name for the rest of the test, so
    // the fit can be started here only through the key press below.
    QPushButton* calculateFit = fitButton("VmCalcTTL");
    calculateFit->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(calculateFit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_TRUE(forms().isLoaded(WindowName::kSizeData));
}

// The list may be entered only once there is a suggested angle. The test tries it by keyboard with
// no crank length, by mouse with one, and at last after "Calculate", when the list may keep the
// focus.
TEST_F(FitWindowTest, EnteringTheSeatTubeAngleListBeforeCalculateGoesToCalculate) {
    QComboBox* angles = list(kSeatTubeAngleList);
    angles->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(ShownMessages().size(), 1u);  // "Calculate" checks the crank length first
    EXPECT_EQ(ShownMessages()[0].text, QStringLiteral("Please Select Desired Crank Length."));
    EXPECT_EQ(QApplication::focusWidget(), list(kCrankLengthList));

    // With a crank length chosen and the cadence at its default, the check on reaching "Calculate"
    // has nothing to say, so the focus stays on that button. Being sent there is not a press, so
    // the suggested angle is still empty afterwards.
    list(kCrankLengthList)->setCurrentIndex(12);
    ShownMessages().clear();
    click(angles);  // no pop-up: the focus is sent on to "Calculate"
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_EQ(QApplication::focusWidget(), fitButton("Command2"));
    EXPECT_FALSE(angles->view()->isVisible());
    EXPECT_TRUE(fitField("Text2")->text().isEmpty());

    click(fitButton("Command2"));
    angles->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), angles);
    EXPECT_TRUE(ShownMessages().empty());
}

// The check of a list when the fitter leaves it by the keyboard.
struct LeavingCase {
    // The object name of the list, used both to find the combo box in the window and to name the
    // test case.
    const char* list;
    bool calculateFirst;  // the seat tube angle list can only be entered after "Calculate"
    const char* text;
    const char* title;
    // Whether the message holds the fitter in the list. When false, the message is shown but the
    // focus moves on.
    bool keepsFocus;
};

// GoogleTest finds this by the argument's type and uses it to print the case in its output, where
// it would otherwise dump the struct's bytes. It has to stay in the same namespace as the struct.
void PrintTo(const LeavingCase& c, std::ostream* os) {
    *os << c.list;
}

class LeavingAList : public FitWindowTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingAList, WithoutAChoiceShowsItsMessage) {
    const LeavingCase& c = GetParam();
    if (c.calculateFirst) {
        // Without these two steps the seat tube angle list would pass the focus on to "Calculate",
        // and the Tab key below would not be leaving the list at all.
        list(kCrankLengthList)->setCurrentIndex(12);
        click(fitButton("Command2"));
    }
    auto* combo = fitChild<QComboBox>(c.list);
    // The cadence and back flexibility lists open with a default, so the choice is removed first.
    // The messages are cleared after the focus is set, which leaves only what the Tab key causes
    // to be counted.
    combo->setCurrentIndex(-1);
    combo->setFocus(Qt::TabFocusReason);
    ShownMessages().clear();
    QTest::keyClick(combo, Qt::Key_Tab);
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, QString::fromLatin1(c.text));
    EXPECT_EQ(ShownMessages()[0].title, QString::fromLatin1(c.title));
    // Comparing two truth values covers both kinds of list in one line: the focus must stay when
    // keepsFocus is true and must have gone when it is false.
    EXPECT_EQ(QApplication::focusWidget() == combo, c.keepsFocus);

    // With a choice the focus leaves without a word.
    combo->setCurrentIndex(1);
    combo->setFocus(Qt::TabFocusReason);
    ShownMessages().clear();
    QTest::keyClick(combo, Qt::Key_Tab);
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_NE(QApplication::focusWidget(), combo);
}

// Ground clearance is the one case here that lets the focus go. The last argument turns the list's
// name into the test's name, so the names must be unique and made of letters, digits or
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Lists, LeavingAList,
    ::testing::Values(
        LeavingCase{"Combo2", false, "Please Select Desired Crank RPM.", "Crank RPM", true},
        LeavingCase{"Combo3", true, "Please Select Seat Tube Angle.", "Seat Tube Angle", true},
        LeavingCase{"GroundClearanceCB", false, "Please Select Ground Clearance.", "Ground Clearance", false},
        LeavingCase{"BackFlexabilityCB", false, "Please Select Back Flexability.", "Back Flexability", true}),
    [](const auto& info) { return std::string(info.param.list); });

TEST_F(FitWindowTest, AClickThatALeavingCheckStopsDoesNotAct) {
    list(kCrankLengthList)->setCurrentIndex(12);
    click(fitButton("Command2"));
    QComboBox* angles = list(kSeatTubeAngleList);
    angles->setFocus(Qt::TabFocusReason);
    ShownMessages().clear();
    calculateFit();
    ASSERT_EQ(ShownMessages().size(), 1u);  // the list's own message, not the checks of "Calculate Fit"
    // The wording tells which check answered. "Calculate Fit" would ask for the "Desired Seat Tube
    // Angle", while the check on leaving the list leaves that word out.
    EXPECT_EQ(ShownMessages()[0].text, QStringLiteral("Please Select Seat Tube Angle."));
    EXPECT_EQ(QApplication::focusWidget(), angles);
    ShownMessages().clear();
    click(fitButton("Command4"));
    ASSERT_EQ(ShownMessages().size(), 1u);  // no help either, only the list's message again
    // The title decides it here: the help of this button is headed "Crank Length", so "Seat Tube
    // Angle" shows that the list's check came up in its place.
    EXPECT_EQ(ShownMessages()[0].title, QStringLiteral("Seat Tube Angle"));

    // The ground clearance list lets the focus go, but the press it answered does not act either.
    angles->setCurrentIndex(6);
    QComboBox* ground = list(kGroundClearanceList);
    ground->setFocus(Qt::TabFocusReason);
    ShownMessages().clear();
    calculateFit();
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, QStringLiteral("Please Select Ground Clearance."));
    EXPECT_EQ(QApplication::focusWidget(), fitButton("VmCalcTTL"));
    // Events still waiting from the stopped press are handled before the next one, so that the
    // press below counts as a new press and not as part of the one that was stopped.
    QCoreApplication::processEvents();
    ShownMessages().clear();
    calculateFit();  // the next press acts: the checks of "Calculate Fit" ask for the ground clearance
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, QStringLiteral("Please Select Required Ground Clearance."));
    EXPECT_EQ(QApplication::focusWidget(), ground);
}

// Title and text are compared whole, so any change of wording in a help message has to be made in
// this table too.
struct HelpCase {
    const char* button;
    const char* title;
    const char* text;
};

void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << c.button;
}

class HelpButton : public FitWindowTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpButton, ShowsItsText) {
    QPushButton* button = fitButton(GetParam().button);
    EXPECT_TRUE(button->text().isEmpty());
    EXPECT_FALSE(button->icon().isNull());
    click(button);
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].title, QString::fromLatin1(GetParam().title));
    EXPECT_EQ(ShownMessages()[0].text, QString::fromLatin1(GetParam().text));
}

// The compiler joins neighbouring string pieces without adding anything, so the space at the end
// of each piece belongs to the message. The texts are read as Latin-1, which leaves no room for
// characters outside that set.
INSTANTIATE_TEST_SUITE_P(
    Buttons, HelpButton,
    ::testing::Values(
        HelpCase{"Command4", "Crank Length",
                 "If the suggested crank length appears to be inappropriate, please measure your thigh length from "
                 "the head of the femur to the center of rotation of the knee. If your femur length is within 3/8 "
                 "inch or 10 mm of the length indicated above then continue. If your femur length is not within this "
                 "range, return to the measurements form and re-measure paying particular attention to the measured "
                 "crotch height. Excessive pressure will produce longer than actual thigh lengths while insufficient "
                 "pressure will appear as shorter than your actual thigh length."},
        HelpCase{"Command5", "Crank RPM's",
                 "Start with the crank RPM that you would like to spin, not the speed that you currently spin. Both "
                 "seat tube angle and crank length influence your ability to spin at a given RPM."},
        HelpCase{"Command6", "Seat Tube Angle",
                 "Select the seat tube angle closest to that suggested. Small differences can easily be adjusted for "
                 "by moving the saddle forward or rearward on the seat post."},
        HelpCase{"Command7", "Ground Clearance",
                 "Ideal bottom bracket height is based on the crank length selected and the type of riding that the "
                 "bike will be used for. Selecting a ground clearance option that is higher or lower than required "
                 "for your type of riding is not advised."},
        HelpCase{"Command8", "Back Flexibility",
                 "Back Flexibility is not a reflection of your ability to touch your toes. It refers to your lower "
                 "back flexibility. Most cyclists fall in the average category. Less Flexible, Slightly Stiff and "
                 "Very Stiff refer to infirmities such as injuries that effect the flexibility of the lower back."},
        HelpCase{"Command9", "Stem Length",
                 "Stem Length is based on quill type stems and is the horizontal measurement from the center of the "
                 "expander bolt to the center of the handlebar. Clamp type stems for use with thread less steerers "
                 "can be measured in a similar way by measuring from the center of the handlebars to the center of a "
                 "line projected up from the center of the steerer clamp. This measurement will be shorter than the "
                 "size marked if the stem is installed to provide a rise."},
        HelpCase{"Command10", "Stem Rise",
                 "Stem Rise is the actual distance from the top of the handle bars to the top of the top tube (a "
                 "level top tube is assumed). 105 mm is a good starting point."},
        HelpCase{"Command11", "Pedal Shoe Stack Height",
                 "The Pedal Shoe Stack Height is the combined height of the pedal, cleat and shoe thickness above "
                 "the center of the pedal axel."}),
    [](const auto& info) { return std::string(info.param.button); });

// Half millimetres and half degrees are written with a point in the lists; a decimal-comma desktop must still
// count them as numbers.
TEST_F(FitWindowTest, HalfStepChoicesPassTheChecksWithADecimalComma) {
    // The window was opened in SetUp, before the locale changed, so its lists still show "142.5"
    // while the field filled on choosing shows "142,5". That mix is the point of the test: the
    // checks must accept both forms as numbers.
    ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    list(kCrankLengthList)->setCurrentIndex(1);  // 142.5
    EXPECT_EQ(fitField("Text7")->text(), QStringLiteral("142,5"));
    click(fitButton("Command2"));
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_TRUE(fitField("Text2")->text().contains(QLatin1Char(',')));
    list(kSeatTubeAngleList)->setCurrentIndex(7);  // 73.5
    list(kGroundClearanceList)->setCurrentIndex(3);
    calculateFit();
    EXPECT_TRUE(ShownMessages().empty());
    ASSERT_NE(report(), nullptr);
    // The half steps have to reach the report unharmed. A value cut off at the separator would
    // show here as 73 or 142.
    EXPECT_EQ(report()->findChild<QLineEdit*>(QStringLiteral("Text4"))->text(), QStringLiteral("73,5"));
    EXPECT_EQ(report()->findChild<QLineEdit*>(QStringLiteral("Text9"))->text(), QStringLiteral("142,5"));
}

// "Draw Rider" follows "Calculate Fit": the report opens beside the main window's buttons, not over them.
TEST_F(FitWindowTest, TheReportLeavesTheMainWindowsButtonsFree) {
    mainWindow()->move(0, 0);  // at the top of the screen, where the report centred on it would cover them
    fitWorkedExample();
    ASSERT_TRUE(report()->isVisible());
    // The frame geometry includes the title bar and borders, so a report whose title bar alone
    // covers a button fails too.
    const QRect reportFrame = report()->frameGeometry();
    EXPECT_TRUE(report()->screen()->availableGeometry().contains(reportFrame));
    // The search also returns buttons of windows that are children of the main window, so only
    // visible buttons whose own window is the main one count. Their positions are turned into
    // screen coordinates, because the report's frame is given in those.
    for (QPushButton* button : mainWindow()->findChildren<QPushButton*>()) {
        if (button->isVisible() && button->window() == mainWindow()) {
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_FALSE(reportFrame.intersects(onScreen)) << button->text().toStdString();
        }
    }
}

// On a decimal-comma desktop the lists write their half steps as the crank length field beside them does.
TEST_F(FitWindowTest, ListsOfNumbersShowTheDesktopsDecimalSeparator) {
    ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    // The lists take their texts when the window is built, so the window from SetUp would still
    // show points. It is unloaded and opened again under the new locale.
    forms().unload(WindowName::kFitPreferences);
    openFitWindow();
    EXPECT_EQ(list(kSeatTubeAngleList)->itemText(7), QStringLiteral("73,5"));
    list(kCrankLengthList)->setCurrentIndex(13);
    EXPECT_EQ(list(kCrankLengthList)->currentText(), QStringLiteral("172,5"));
    EXPECT_EQ(fitField("Text7")->text(), list(kCrankLengthList)->currentText());
    click(fitButton("Command2"));
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(FitWindowTest, MeasurementsGoesBackAndANewWindowStartsFromTheDefaults) {
    chooseWorkedExample();
    for (const PreferenceList* preferences :
         {&kCrankRpmList, &kBackFlexList, &kStemLengthList, &kStemRiseList, &kStackHeightList}) {
        // None of these five lists has position 0 as its default, so after this loop a default
        // seen in the next window can only have been set by that window and not left over from
        // this one.
        list(*preferences)->setCurrentIndex(0);
    }
    click(fitButton("Command3"));
    EXPECT_EQ(fit(), nullptr);
    Form* measurement = forms().find(WindowName::kBodyMeasurements);
    ASSERT_NE(measurement, nullptr);
    EXPECT_TRUE(measurement->isVisible());
    // A single space, not an empty string, is what the main window's name line holds once the
    // rider has been let go.
    EXPECT_EQ(nameLine(), QStringLiteral(" "));
    EXPECT_TRUE(ShownMessages().empty());

    // The hand-off of the next rider opens a new window.
    forms().unload(WindowName::kBodyMeasurements);
    openFitWindow();
    for (const PreferenceList* preferences : kPreferenceLists) {
        EXPECT_EQ(list(*preferences)->currentIndex(), preferences->defaultPosition.value_or(-1))
            << preferences->objectName;
    }
    // Opening the window writes the defaults over the zeros chosen before. The crank length has no
    // default to write, so its old position 12 stays in the session while the list itself shows no
    // choice.
    EXPECT_EQ(session().StemLengthIndex, 6);
    EXPECT_EQ(session().CrankRpmIndex, 5);
    EXPECT_EQ(session().CrankLengthIndex, 12);  // kept in the session, but the window asks again
    EXPECT_TRUE(fitField("Text2")->text().isEmpty());
    EXPECT_EQ(fitField("Text7")->text(), QStringLiteral("Text7"));
    calculateFit();
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, QStringLiteral("Please Select Desired Crank Length."));
}

// Riders the model cannot fit: their message, and every window as it was.
struct UnfitCase {
    const char* label;
    // Changes the measurements directly in the session, without passing through the measurement
    // window.
    std::function<void(Session&)> change;
    bool atCalculate;  // "Calculate" already refuses
    const char* title;
    const char* textStart;
};

void PrintTo(const UnfitCase& c, std::ostream* os) {
    *os << c.label;
}

class UnfitRider : public FitWindowTest, public ::testing::WithParamInterface<UnfitCase> {};

TEST_P(UnfitRider, GetsItsMessageAndNoReport) {
    const UnfitCase& c = GetParam();
    // For a rider refused only at "Calculate Fit", the choices are made while the measurements are
    // still the worked example's, so "Calculate" gives its suggestion. Only then are the
    // measurements spoiled.
    if (!c.atCalculate) {
        chooseWorkedExample();
    }
    c.change(session());
    // Three different values that serve as marks. A refused fit must not have written any back
    // angle, and a partial write would show as a changed mark at the end.
    session().LowerBackAngle = 1;
    session().MidBackAngle = 2;
    session().UpperBackAngle = 3;
    ShownMessages().clear();
    if (c.atCalculate) {
        list(kCrankLengthList)->setCurrentIndex(12);
        click(fitButton("Command2"));
        EXPECT_TRUE(fitField("Text2")->text().isEmpty());
    } else {
        calculateFit();
    }
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].title, QString::fromLatin1(c.title));
    // Only the start of the message is fixed, so its closing advice can be reworded freely. The
    // whole text is printed when the start differs.
    EXPECT_TRUE(ShownMessages()[0].text.startsWith(QString::fromLatin1(c.textStart)))
        << ShownMessages()[0].text.toStdString();
    EXPECT_EQ(report(), nullptr);
    EXPECT_TRUE(fit()->isVisible());
    EXPECT_EQ(session().FitComputed, 0);
    EXPECT_FALSE(drawRider()->isEnabled());
    EXPECT_EQ(session().LowerBackAngle, 1);
    EXPECT_EQ(session().MidBackAngle, 2);
    EXPECT_EQ(session().UpperBackAngle, 3);
}

// The first two riders differ in when they are refused: a thigh of 160 mm still gets a suggested
// angle and fails at "Calculate Fit", while one of 90 mm already fails at "Calculate". The
// messages quote the session's numbers, so 540 is the worked example's knee height and 170 the
// crank at position 12.
INSTANTIATE_TEST_SUITE_P(
    Riders, UnfitRider,
    ::testing::Values(UnfitCase{"ThighShorterThanTheCrankAtTheTopOfTheStroke", [](Session& s) { s.Thigh = 160; }, false,
                                "Measurements Do Not Fit",
                                "The thigh (160 mm), knee height (540 mm) and crank length (170 mm)"},
                      UnfitCase{"ThighTooShortToReachTheForwardKnee", [](Session& s) { s.Thigh = 90; }, true,
                                "Measurements Do Not Fit",
                                "The thigh (90 mm), knee height (540 mm) and crank length (170 mm)"},
                      UnfitCase{"HandNeverComesDownToTheBar",
                                [](Session& s) {
                                    // With no trunk and no arm there is no length left to reach
                                    // down from a hip 2000 mm high, so the handlebar check must
                                    // refuse whichever stem is chosen.
                                    s.Trunk = 0;
                                    s.Arm = 0;
                                    s.HipHt = 2000;
                                },
                                false, "Handlebar Out of Reach",
                                "The hand cannot reach the handlebar with these measurements and stems"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
