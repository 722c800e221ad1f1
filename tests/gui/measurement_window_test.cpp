// The measurement window as the fitter uses it, from the program's start in a temporary folder: the display of each
// kind of record, the locks, the units, the checks, the calculation and the hand-off to the fit window.
#include "measurement/ui/measurement_window.h"
#include "app/application.h"
#include "app/main_window.h"
#include "fit/preference_lists.h"
#include "fit/ui/fit_window.h"
#include "session/current_date.h"
#include "session/entry_checks.h"
#include "session/numbers.h"
#include "storage/database.h"
#include "storage/record_navigator.h"
#include "tests/gui/program_fixture.h"
#include "tests/test_support.h"
#include "ui/printing.h"
#include "ui/window_names.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <map>

namespace {

// Drives the real window through its widgets and navigator and checks the result in three places:
// the widgets, the rows in the database and the session handed to the fit window. The fixture
// seeds a fixed list of riders whose positions are named by an enum, so tests scroll to a kind of
// record by name. A test usually goes to a rider, sets tab, mode and unit, types readings, clicks
// the tab's button and then reads back messages, focus and stored columns. Order matters: a change
// of mode or unit can empty readings, so texts are typed last. Positions count from 0 and database
// IDs from 1, hence the "+ 1" wherever a row is read back.
const QString kWindow = WindowName::kBodyMeasurements;

// The riders of the test file, by 0-based position (the seeded sample rider, ID 1, is position 0).
enum Rider {
    kSample = 0,
    kLumbrod,
    kOrvexCaliper,
    kOrvexManualCm,
    kTapeDowelInches,
    kManualMm,
    kNew,
    // Code 311: the readings of caliper mode, as for code 301, but shown in centimetres.
    kCaliperAfterUnitSwitch,
    kCaliperNoValues,
    kTapeDowelLetters,
    kSecondNew,
    kUnrecognisedCode,
    // Stays last so that it equals the number of rows: the sample rider plus the eleven of
    // SeedRiders(), 12 in all. A rider added to the list needs a name at the same place here, or
    // the later names point at the wrong rows.
    kRiderCount
};

// One row to insert. The ID is left out because the database gives it in order of insertion, which
// keeps ID equal to position plus one.
struct SeedRider {
    const char* first;
    const char* last;
    // The method code as the window writes it on a calculation. An invalid QVariant is stored as
    // NULL and stands for a rider never calculated.
    QVariant code;
    // Ten entries, bound by position, so their order has to match the column list of the INSERT in
    // seed().
    std::vector<QVariant> values;  // Height CrotchHt Trunk Arm ForeArm Thigh KneeHt HipHt FootLength VMHT
};

// The order follows the Rider enum from kLumbrod on. Values are stored in millimetres whatever the
// code's unit, except VMHT, which is 450 beside code 301 and 45 beside the centimetre codes 310
// and 311. In the rows that hold numbers, Thigh and KneeHt add up to HipHt, for example 441.35 +
// 500 = 941.35; keep that when changing one of them.
std::vector<SeedRider> SeedRiders() {
    const QVariant none;
    const QVariant letters(QStringLiteral("abc"));
    return {
        {"Lou", "Brod", QStringLiteral("2"), {1750, 850, 365.5, 680, 340.7, 475.214, 468.286, 943.5, 265, none}},
        {"Ora", "Vex", QStringLiteral("301"), {1750, 1337.3, 488.65, 680, 330, 441.35, 500, 941.35, 270, 450}},
        {"Orin", "Dowel", QStringLiteral("310"), {1750, 1350, 495, 612.7, 312.7, 435, 500, 935, 270, 45}},
        {"Tad",
         "Tape",
         QStringLiteral("42"),
         {1778, 838.2, 517.398, 685.8, 330.2, 445.008, 485.394, 930.402, 266.7, none}},
        {"Manny", "Hand", QStringLiteral("50"), {1750, 850, 486.5, 612.7, 287.3, 452.1, 491.4, 943.5, 270, none}},
        {"Cleo", "New", none, {none, none, none, none, none, none, none, none, none, none}},
        {"Una", "Known", QStringLiteral("311"), {1750, 1223, 374.35, 680, 330, 555.65, 500, 1055.65, 270, 45}},
        {"Emma", "Empty", QStringLiteral("1"), {none, none, none, none, none, none, none, none, none, none}},
        {"Nora",
         "Number",
         QStringLiteral("41"),
         {letters, letters, letters, letters, letters, letters, letters, letters, letters, letters}},
        {"Dana", "Fresh", none, {none, none, none, none, none, none, none, none, none, none}},
        {"Ursa", "Odd", QStringLiteral("312"), {1750, 850, 486.5, 612.7, 287.3, 452.1, 491.4, 943.5, 270, none}},
    };
}

// Starts the program on a seeded store and gives the tests short ways to the window's fields, the
// database and the fit window. Nothing is cached: window() looks the form up at every call,
// because a successful calculation closes it and a test may open a new one.
class MeasurementWindowTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // A fatal assertion in the base SetUp() only returns from that function, so it has to be
        // asked for here before the window is touched.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        ASSERT_NE(window(), nullptr);
        window()->activateWindow();
        // The focus tests read QApplication::focusWidget(), which is null while no window of the
        // program is active, so the tests wait until the window manager has really activated this
        // one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
        // Tests count messages exactly, so whatever start-up showed is dropped here.
        ShownMessages().clear();
    }

    // The riders the tests walk through, after the sample rider the new file starts with.
    void seed() override {
        // A connection of its own, closed again at the end, keeps the seeding apart from the
        // connection the program works on.
        const QString connection = QStringLiteral("seed");
        ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, riderStore(), connection).ok());
        {
            // The inner block ends the query's life before the connection is closed. Qt reports a
            // connection as still in use when a query on it outlives its removal.
            QSqlQuery insert(QSqlDatabase::database(connection));
            for (const SeedRider& rider : SeedRiders()) {
                // Thirteen placeholders: two names, the code and the ten measurements. They are
                // positional, so the binding order below is the column order.
                insert.prepare(
                    QStringLiteral("INSERT INTO anatomicaldata (\"FirstName\", \"LastName\", \"DataSource\", "
                                   "\"Height\", \"CrotchHt\", \"Trunk\", \"Arm\", "
                                   "\"ForeArm\", \"Thigh\", \"KneeHt\", \"HipHt\", \"FootLength\", \"VMHT\") VALUES "
                                   "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
                insert.addBindValue(QString::fromLatin1(rider.first));
                insert.addBindValue(QString::fromLatin1(rider.last));
                insert.addBindValue(rider.code);
                for (const QVariant& value : rider.values) {
                    // Letters in a measurement, as an older file may hold, cannot be in a shop database: empty.
                    const bool letters = value.typeId() == QMetaType::QString;
                    // A shop database gets NULL instead of the letters. The display case for this
                    // rider expects empty fields, which holds for both kinds of store.
                    insert.addBindValue(letters && m_store.shop() ? QVariant() : value);
                }
                // The assertion returns from seed() at the first row that fails; a row left out
                // would shift the positions of all the riders after it.
                ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
            }
        }
        CloseDatabase(connection);
    }

    // Null once the window has been closed, which handOff() below relies on.
    MeasurementWindow* window() const { return m_app->forms().find<MeasurementWindow>(kWindow); }
    template <class T = QLineEdit>
    T* child(const QString& name) const {
        return childOf<T>(window(), name);
    }
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(QString::fromLatin1(name)); }
    QTabWidget* tabs() const { return child<QTabWidget>(QStringLiteral("SSTab1")); }
    QCheckBox* caliperBox() const { return child<QCheckBox>(QStringLiteral("Check1")); }
    QComboBox* list(const char* name) const { return child<QComboBox>(QString::fromLatin1(name)); }
    QPushButton* button(const char* name) const { return child<QPushButton>(QString::fromLatin1(name)); }

    // Moves the window's own navigator, as scrolling does. Leaving a record stores its pending
    // edits first, and when that store is refused the position stays where it was, so a test that
    // provokes a refusal checks position() afterwards.
    void goTo(int position) { window()->riders().setPosition(position); }
    // Sets the texts directly, without key presses or moves of the focus, so the checks that run
    // on leaving a field stay out of the way. Tests about keystrokes or focus use QTest::keyClicks
    // and keyClick instead.
    void type(const std::map<QString, QString>& texts) {
        for (const auto& [name, text] : texts) {
            child<QLineEdit>(name)->setText(text);
        }
    }
    // Reads the row with a query of its own, so it sees what has reached the database and not what
    // the window still holds. The ID counts from 1.
    QVariant stored(int id, const char* field) const {
        QSqlQuery query(QSqlDatabase::database(Application::velmoraConnection()));
        // A column name cannot be bound as a value, so it is put into the text; the ID is bound.
        query.prepare(
            QStringLiteral("SELECT \"%1\" FROM anatomicaldata WHERE \"ID\" = ?").arg(QString::fromLatin1(field)));
        query.addBindValue(id);
        if (!query.exec() || !query.next()) {
            // A text rather than an empty QVariant, so a missing row cannot pass a test that
            // expects NULL in a column.
            return QStringLiteral("<no row>");
        }
        return query.value(0);
    }
    // The two marker texts keep a missing window or field apart from a field that is there and
    // empty.
    QString fitText(const char* name) const {
        Form* fit = m_app->forms().find(WindowName::kFitPreferences);
        if (fit == nullptr) {
            return QStringLiteral("<no fit window>");
        }
        // A text field or a label: whatever the fit window shows the text in.
        auto* field = fit->findChild<QWidget*>(QString::fromLatin1(name));
        return field == nullptr ? QStringLiteral("<no field>") : field->property("text").toString();
    }
    QString riderNameLine() const { return m_app->forms().find<MainWindow>(WindowName::kMain)->riderName(); }
    // True when the fields that take readings on the five tabs are empty. The number is cut from
    // the object name, "Text36" giving 36; a name without a number gives 0, which no range holds.
    // Left out on purpose are the fields that may be filled for a rider without readings, such as
    // the ID in Text36, the names in Text38 and Text39 and the stored measurements such as Text27.
    // The seat height in Text67 is not looked at either.
    bool readingsAllEmpty() const {
        for (QLineEdit* field : window()->findChildren<QLineEdit*>()) {
            const int number = field->objectName().mid(4).toInt();
            const bool reading = (number >= 1 && number <= 24) || (number >= 40 && number <= 43) ||
                                 (number >= 51 && number <= 59) || number == 64;
            if (reading && !field->text().isEmpty()) {
                return false;
            }
        }
        return true;
    }
};

// Pins captions, tool tips and list data letter for letter, including the odd spaces in two tab
// captions. A tidied caption in the window fails here.
TEST_F(MeasurementWindowTest, OpensOnTheFirstRiderWithTheWindowsLayout) {
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Velmora Body Measurements"));
    EXPECT_FALSE(window()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window()->riders().position(), 0);
    EXPECT_EQ(edit("Text36")->text(), QStringLiteral("1"));
    EXPECT_EQ(edit("Text36")->toolTip(), QStringLiteral("Rider ID from database"));
    EXPECT_EQ(edit("Text38")->text(), QStringLiteral("Sample"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblData1"))->text(), QStringLiteral("Scroll to Select Rider"));
    // Fatal, because the loop below reads five captions by index.
    ASSERT_EQ(tabs()->count(), 5);
    const QStringList captions{QStringLiteral("Velmora Caliper"), QStringLiteral("Lumbrod"), QStringLiteral(" Orvex"),
                               QStringLiteral(" Tape and  Dowel "), QStringLiteral("Manual Method")};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tabs()->tabText(i), captions[i]);
    }
    EXPECT_EQ(button("Command2")->text(), QStringLiteral("Velmora Calculations"));
    EXPECT_EQ(button("Command15")->text(), QStringLiteral("Velmora Parameters"));
    EXPECT_TRUE(button("Command15")->font().bold());
    EXPECT_EQ(list("Combo1")->itemText(2), QStringLiteral("Inches"));
    EXPECT_EQ(list("Combo1")->itemData(2).toInt(), 254);
    EXPECT_EQ(edit("Text58")->toolTip(),
              QStringLiteral("Place center of lower bar even with the center of the knee at the side of the knee."));
    EXPECT_EQ(edit("Text67")->toolTip(),
              QStringLiteral("Height of 'Measuring Seat' Must be in same units as selected below."));
    // The stored measurements lie outside the visible window.
    EXPECT_FALSE(edit("Text27")->isVisible());
    // Filled though hidden: the field holds the stored 862.7 while the Caliper tab shows the
    // reading 850 for the same rider, as the display case "Caliper" expects.
    EXPECT_EQ(edit("Text27")->text(), QStringLiteral("862.7"));
    EXPECT_TRUE(ShownMessages().empty());
}

// The display step for each kind of record: the tab, the readings, and the unit list and box.
struct DisplayCase {
    const char* name;
    int rider;
    int tab;
    std::map<QString, QString> readings;
};

// Named in a failure by what the case shows.
void PrintTo(const DisplayCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds the parameter without a second test base class, since the fixture
// already is a Google Test fixture. The parametrised classes further down are built the same way.
class RecordDisplay : public MeasurementWindowTest, public ::testing::WithParamInterface<DisplayCase> {};

// Goes through a rider without readings first, so that text left over from the rider on screen at
// start cannot pass for the text of the case.
TEST_P(RecordDisplay, ShowsTheReadingsOfTheMethodThatMeasuredTheRider) {
    const DisplayCase& c = GetParam();
    goTo(kNew);  // start from a rider with nothing shown
    goTo(c.rider);
    EXPECT_EQ(tabs()->currentIndex(), c.tab);
    // Counts the expected fields that were really found. Without it a renamed or missing field
    // would be skipped silently, because the loop runs over the window's fields and not over the
    // expected ones.
    int shown = 0;
    for (QLineEdit* field : window()->findChildren<QLineEdit*>()) {
        const auto expected = c.readings.find(field->objectName());
        if (expected != c.readings.end()) {
            EXPECT_EQ(field->text(), expected->second) << field->objectName().toStdString();
            ++shown;
        }
        // Checked on all line edits, expected or not: a conversion of an empty or lettered column
        // must end as an empty field and not as a printed "nan".
        EXPECT_FALSE(field->text().contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    }
    EXPECT_EQ(shown, static_cast<int>(c.readings.size()));
}

// The readings are worked back from the stored millimetres. For the inch rider the height is 1778
// / 25.4 = 70.000, and the third reading is Trunk plus HipHt, (517.398 + 930.402) / 25.4 = 57.000.
// On the Orvex, Tape and Dowel and Manual tabs the number of decimals follows the unit: one for
// millimetres, two for centimetres, three for inches. The Caliper and Lumbrod tabs show plain
// numbers. A rider without a code expects no reading at all, only the Orvex tab in front.
INSTANTIATE_TEST_SUITE_P(
    EveryCodeFamily, RecordDisplay,
    ::testing::Values(DisplayCase{"Caliper",
                                  kSample,
                                  0,
                                  {{"Text1", "1750"},
                                   {"Text2", "850"},
                                   {"Text3", "1430"},
                                   {"Text4", "750"},
                                   {"Text5", "1100"},
                                   {"Text6", "540"},
                                   {"Text7", "270"},
                                   {"Text8", ""}}},
                      DisplayCase{"Lumbrod",
                                  kLumbrod,
                                  1,
                                  {{"Text8", "175"},
                                   {"Text9", "85"},
                                   {"Text10", "52"},
                                   {"Text11", "68"},
                                   {"Text12", "33"},
                                   {"Text13", "54"},
                                   {"Text14", "27"},
                                   {"Text1", ""}}},
                      DisplayCase{"OrvexCaliperMode",
                                  kOrvexCaliper,
                                  2,
                                  {{"Text51", "1750.0"},
                                   {"Text52", "1430.0"},
                                   {"Text53", "750.0"},
                                   {"Text54", "1100.0"},
                                   {"Text56", "1350.0"},
                                   {"Text57", "620.0"},
                                   {"Text58", "500.0"},
                                   {"Text59", "270.0"},
                                   {"Text67", "450"}}},
                      DisplayCase{"OrvexCaliperModeCentimetres",
                                  kCaliperAfterUnitSwitch,
                                  2,
                                  {{"Text51", "175.00"},
                                   {"Text52", "143.00"},
                                   {"Text53", "75.00"},
                                   {"Text54", "110.00"},
                                   {"Text57", "62.00"},
                                   {"Text58", "50.00"},
                                   {"Text59", "27.00"},
                                   {"Text67", "45"}}},
                      DisplayCase{"OrvexManualCentimetres",
                                  kOrvexManualCm,
                                  2,
                                  {{"Text51", "175.00"},
                                   {"Text52", "143.00"},
                                   {"Text55", "60.00"},
                                   {"Text64", "30.00"},
                                   {"Text56", "135.00"},
                                   {"Text57", "62.00"},
                                   {"Text58", "50.00"},
                                   {"Text59", "27.00"}}},
                      DisplayCase{"TapeAndDowelInches",
                                  kTapeDowelInches,
                                  3,
                                  {{"Text22", "70.000"},
                                   {"Text23", "33.000"},
                                   {"Text24", "57.000"},
                                   {"Text40", "27.000"},
                                   {"Text41", "13.000"},
                                   {"Text42", "21.000"},
                                   {"Text43", "10.500"}}},
                      DisplayCase{"ManualMillimetres",
                                  kManualMm,
                                  4,
                                  {{"Text15", "1750.0"},
                                   {"Text16", "850.0"},
                                   {"Text17", "1430.0"},
                                   {"Text18", "600.0"},
                                   {"Text19", "300.0"},
                                   {"Text20", "540.0"},
                                   {"Text21", "270.0"},
                                   {"Text8", ""}}},
                      DisplayCase{"NeverCalculated", kNew, 2, {}},
                      DisplayCase{"KnownCodeWithEmptyFields",
                                  kCaliperNoValues,
                                  0,
                                  {{"Text1", ""}, {"Text2", ""}, {"Text3", ""}, {"Text6", ""}, {"Text7", ""}}},
                      DisplayCase{"KnownCodeWithLettersInItsFields",
                                  kTapeDowelLetters,
                                  3,
                                  {{"Text22", ""}, {"Text24", ""}, {"Text43", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Visits caliper mode, then manual mode, then another method, then a new rider, so each step has
// to undo what the one before it locked or hid.
TEST_F(MeasurementWindowTest, EachCodeRestoresItsUnitAndModeAndLocksThemForOrvex) {
    goTo(kOrvexCaliper);
    EXPECT_TRUE(caliperBox()->isChecked());
    EXPECT_FALSE(caliperBox()->isEnabled());
    EXPECT_EQ(list("Combo4")->currentIndex(), 0);
    EXPECT_FALSE(list("Combo4")->isEnabled());
    // isHidden() tells whether the widget itself was hidden. isVisible() would also be false for a
    // field on a tab page that is not in front.
    EXPECT_TRUE(list("Combo4")->isHidden());
    EXPECT_FALSE(edit("Text53")->isHidden());
    EXPECT_TRUE(edit("Text55")->isHidden());
    EXPECT_EQ(child<QLabel>(QStringLiteral("Label61"))->text(),
              QStringLiteral("Dimensions must be entered in millimeters!"));

    goTo(kOrvexManualCm);
    EXPECT_FALSE(caliperBox()->isChecked());
    EXPECT_FALSE(caliperBox()->isEnabled());
    EXPECT_EQ(list("Combo4")->currentIndex(), 1);
    EXPECT_FALSE(list("Combo4")->isEnabled());
    EXPECT_FALSE(list("Combo4")->isHidden());
    EXPECT_TRUE(edit("Text53")->isHidden());
    EXPECT_FALSE(edit("Text55")->isHidden());
    EXPECT_EQ(child<QLabel>(QStringLiteral("Label61"))->text(),
              QStringLiteral("Select units above or enter height to set automaticaly."));

    goTo(kTapeDowelInches);
    EXPECT_EQ(list("Combo1")->currentIndex(), 2);
    // Millimetres on an inch record converts nothing: the display step puts the record's own unit back.
    list("Combo1")->setCurrentIndex(0);
    EXPECT_EQ(list("Combo1")->currentIndex(), 2);
    EXPECT_EQ(edit("Text22")->text(), QStringLiteral("70.000"));

    // A rider never calculated: every tab empty, the Orvex tab in front, manual mode in centimetres, all free.
    goTo(kNew);
    // The step from an inch record to an empty one also shows that the readings of the last rider
    // do not stay behind.
    EXPECT_TRUE(readingsAllEmpty());
    EXPECT_EQ(tabs()->currentIndex(), 2);
    EXPECT_FALSE(caliperBox()->isChecked());
    EXPECT_TRUE(caliperBox()->isEnabled());
    EXPECT_EQ(list("Combo4")->currentIndex(), 1);
    EXPECT_TRUE(list("Combo4")->isEnabled());
}

// Uses a rider never calculated, because the box is locked for the calculated Orvex riders.
TEST_F(MeasurementWindowTest, TheCaliperBoxSetsMillimetresAndShowsTheReadingsOfItsMode) {
    goTo(kNew);
    caliperBox()->setChecked(true);
    EXPECT_EQ(list("Combo4")->currentIndex(), 0);
    EXPECT_TRUE(list("Combo4")->isHidden());
    EXPECT_FALSE(edit("Text53")->isHidden());
    EXPECT_FALSE(edit("Text54")->isHidden());
    EXPECT_TRUE(edit("Text55")->isHidden());
    EXPECT_TRUE(edit("Text64")->isHidden());
    list("Combo4")->setCurrentIndex(2);  // the height entry may still switch the hidden list
    caliperBox()->setChecked(false);
    // Unchecking returns the list to millimetres, position 0, whatever the hidden list was
    // switched to in between; here that was position 2.
    EXPECT_EQ(list("Combo4")->currentIndex(), 0);
    EXPECT_FALSE(list("Combo4")->isHidden());
    EXPECT_TRUE(list("Combo4")->isEnabled());
    EXPECT_FALSE(edit("Text55")->isHidden());
    EXPECT_TRUE(edit("Text53")->isHidden());
}

// Code 312 stands on a row with a full set of measurements, the same ones as the manual rider's.
// The empty fields therefore come from the code and not from missing data.
TEST_F(MeasurementWindowTest, AnUnrecognisedCodeShowsNothingAndLeavesEveryTabFree) {
    goTo(kUnrecognisedCode);
    EXPECT_TRUE(readingsAllEmpty());
    // Tab 2 comes last, so the test ends on a real change to it even if it was the one in front at
    // the beginning.
    for (int tab : {0, 1, 3, 4, 2}) {
        tabs()->setCurrentIndex(tab);
        EXPECT_EQ(tabs()->currentIndex(), tab);
    }
}

// The lock depends on the record, so the test also scrolls on to the next rider and expects the
// same nine fields to be free again. A lock that is set but not lifted would block every rider
// visited after the sample.
TEST_F(MeasurementWindowTest, RecordOneIsShownLocked) {
    goTo(kSample);
    for (const char* name :
         {"Text38", "Text39", "Text51", "Text52", "Text56", "Text57", "Text58", "Text59", "Text67"}) {
        EXPECT_FALSE(edit(name)->isEnabled()) << name;
    }
    // The dowel fields and the other tabs are not locked.
    EXPECT_TRUE(edit("Text55")->isEnabled());
    EXPECT_TRUE(edit("Text64")->isEnabled());
    EXPECT_TRUE(edit("Text1")->isEnabled());
    goTo(kLumbrod);
    for (const char* name :
         {"Text38", "Text39", "Text51", "Text52", "Text56", "Text57", "Text58", "Text59", "Text67"}) {
        EXPECT_TRUE(edit(name)->isEnabled()) << name;
    }
}

// The window lets the tab change happen and then puts the method's own tab back, so the index is
// read after setCurrentIndex() has returned. For a rider without a code the same calls must stick.
TEST_F(MeasurementWindowTest, ACalculatedRiderKeepsTheTabOfItsMethod) {
    goTo(kManualMm);
    tabs()->setCurrentIndex(1);
    EXPECT_EQ(tabs()->currentIndex(), 4);
    goTo(kOrvexManualCm);
    tabs()->setCurrentIndex(0);
    EXPECT_EQ(tabs()->currentIndex(), 2);
    // Being sent back to the tab must not disturb the unit: the record is still in centimetres.
    EXPECT_EQ(list("Combo4")->currentIndex(), 1);
    goTo(kNew);
    for (int tab : {0, 1, 3, 4, 2}) {
        tabs()->setCurrentIndex(tab);
        EXPECT_EQ(tabs()->currentIndex(), tab);
    }
    // Scrolling from a Lumbrod rider to a manual one shows the manual readings and empties the Lumbrod tab.
    goTo(kLumbrod);
    goTo(kManualMm);
    EXPECT_EQ(tabs()->currentIndex(), 4);
    EXPECT_TRUE(edit("Text8")->text().isEmpty());
    EXPECT_EQ(edit("Text15")->text(), QStringLiteral("1750.0"));
}

// The automatic input unit: moving on from the height picks the unit from the number typed.
struct HeightCase {
    const char* height;
    int position;
};

// Named in a failure by what the case shows.
void PrintTo(const HeightCase& c, std::ostream* out) {
    *out << c.height;
}

// Runs one height through the three tabs that have a unit list.
class UnitFromHeight : public MeasurementWindowTest, public ::testing::WithParamInterface<HeightCase> {};

// Leaves the height field with a real Tab key, since the unit is picked when the focus moves on
// and not while typing.
TEST_P(UnitFromHeight, PicksTheUnitAndKeepsTheHeight) {
    goTo(kNew);
    const struct {
        int tab;
        const char* height;
        const char* next;
        const char* unitList;
        const char* other;
    } tabsWithUnits[] = {{4, "Text15", "Text16", "Combo2", "Text17"},
                         {3, "Text22", "Text23", "Combo1", "Text24"},
                         {2, "Text51", "Text52", "Combo4", "Text56"}};
    for (const auto& t : tabsWithUnits) {
        tabs()->setCurrentIndex(t.tab);
        // Selecting the entry a list already shows changes nothing, so the list starts from a unit
        // other than the expected one: inches when centimetres are expected, otherwise
        // centimetres.
        list(t.unitList)->setCurrentIndex(GetParam().position == 1 ? 2 : 1);  // start from another unit
        edit(t.height)->setText(QString::fromLatin1(GetParam().height));
        // Typed after the starting unit is set, as that change may empty the field too. The 42
        // must be gone once the height has picked the new unit.
        edit(t.other)->setText(QStringLiteral("42"));
        edit(t.height)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit(t.height), Qt::Key_Tab);
        // The change of unit must not hold the focus back: it goes to the next field in tab order.
        EXPECT_EQ(QApplication::focusWidget(), edit(t.next)) << t.next;
        EXPECT_EQ(list(t.unitList)->currentIndex(), GetParam().position) << t.unitList;
        EXPECT_EQ(edit(t.height)->text(), QString::fromLatin1(GetParam().height)) << t.height;
        // A new unit empties the other readings of a rider never calculated.
        EXPECT_TRUE(edit(t.other)->text().isEmpty()) << t.other;
    }
    EXPECT_TRUE(ShownMessages().empty());
}

// The values sit on the edges. 1750 is read as millimetres, but 1000 still as centimetres; 100 is
// centimetres and 99.9 inches. So exactly 1000 and exactly 100 both belong to the middle range.
INSTANTIATE_TEST_SUITE_P(Thresholds, UnitFromHeight,
                         ::testing::Values(HeightCase{"1750", 0}, HeightCase{"175", 1}, HeightCase{"69", 2},
                                           HeightCase{"1000", 1}, HeightCase{"100", 1}, HeightCase{"99.9", 2}),
                         [](const auto& info) {
                             std::string name = std::string("Height") + info.param.height;
                             // Google Test allows no dot in a test name, so 99.9 becomes
                             // "Height99_9".
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// Unlike a valid height, these give no unit: the message appears once, the focus returns to the
// field and the typed text stays for correction.
TEST_F(MeasurementWindowTest, AHeightOfLettersOrBelowZeroAsksForTheHeightAndKeepsTheText) {
    // Letters are told a number is wanted; a number below zero is asked for again.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("tall"), NumberExpectedMessage(QStringLiteral("Rider Height"))},
        {QStringLiteral("-175"), QStringLiteral("Please Provide Rider Height.")}};
    for (const auto& [height, message] : cases) {
        ShownMessages().clear();
        goTo(kNew);
        tabs()->setCurrentIndex(4);
        // Remembered before typing. Taken as a plain number, -175 lies below 100 and would select
        // inches, which the last check rules out.
        const int unit = list("Combo2")->currentIndex();
        edit("Text15")->setText(height);
        edit("Text15")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit("Text15"), Qt::Key_Tab);
        ASSERT_EQ(ShownMessages().size(), 1u) << height.toStdString();
        EXPECT_EQ(ShownMessages()[0].text, message);
        EXPECT_EQ(ShownMessages()[0].title, QStringLiteral("Rider Height"));
        EXPECT_EQ(QApplication::focusWidget(), edit("Text15"));
        EXPECT_EQ(edit("Text15")->text(), height);
        EXPECT_EQ(list("Combo2")->currentIndex(), unit) << "no switch to inches";
    }
}

// The route mixes the locked sample rider, an empty one and a calculated one, so the window locks
// fields and changes tabs under the focus, which is where a false "moved on" could arise.
TEST_F(MeasurementWindowTest, ScrollingRidersAsksForNoHeight) {
    // The fitter typed a height and moved on, then browses: the tab pages hand the focus back as riders change,
    // which is not the fitter moving on from the height.
    goTo(kNew);
    edit("Text51")->setText(QStringLiteral("175"));
    edit("Text51")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit("Text51"), Qt::Key_Tab);
    ASSERT_TRUE(ShownMessages().empty());
    goTo(kSample);
    goTo(kSecondNew);
    goTo(kLumbrod);
    goTo(kNew);
    EXPECT_TRUE(ShownMessages().empty());
}

// The checks of each calculate button: the first failing field gets the focus and its message; nothing is stored.
struct CheckCase {
    const char* name;
    int tab;
    bool caliperMode;
    std::map<QString, QString> texts;
    const char* failing;
    const char* message;
    const char* title;
};

// Named in a failure by what the case shows.
void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

// A full set of readings for the Caliper tab; the cases take one away so that a single check can
// fail.
const std::map<QString, QString> kCaliperTexts{{"Text1", "1750"}, {"Text2", "850"}, {"Text3", "1430"}, {"Text4", "750"},
                                               {"Text5", "1100"}, {"Text6", "540"}, {"Text7", "270"}};

// Works on a copy, so the shared set stays whole. A field not in the set is added:
// Without(kCaliperTexts, "Text39") puts in an empty last name, which then blanks the seeded one.
std::map<QString, QString> Without(std::map<QString, QString> texts, const char* field, const char* replacement = "") {
    texts[QString::fromLatin1(field)] = QString::fromLatin1(replacement);
    return texts;
}

// The index is the tab's position, 0 to 4, and is not checked. The same list of buttons is
// expected to be disabled in the test of the empty table.
const char* ButtonOfTab(int tab) {
    static const char* const buttons[] = {"Command2", "Command3", "Command15", "Command8", "Command5"};
    return buttons[tab];
}

class FailingCheck : public MeasurementWindowTest, public ::testing::WithParamInterface<CheckCase> {};

// The mode is set before the texts because the box changes unit and fields. Messages are cleared
// just before the click, so the one counted comes from the button.
TEST_P(FailingCheck, ShowsItsMessageMovesTheFocusAndStoresNothing) {
    const CheckCase& c = GetParam();
    goTo(kNew);
    tabs()->setCurrentIndex(c.tab);
    caliperBox()->setChecked(c.caliperMode);
    type(c.texts);
    ShownMessages().clear();
    QTest::mouseClick(button(ButtonOfTab(c.tab)), Qt::LeftButton);
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, QString::fromLatin1(c.message));
    EXPECT_EQ(ShownMessages()[0].title, QString::fromLatin1(c.title));
    EXPECT_EQ(window()->focusWidget(), edit(c.failing));
    // Fatal, since the lines below use the window, which a calculation that went through would
    // have closed.
    ASSERT_TRUE(m_app->forms().isLoaded(kWindow));
    EXPECT_FALSE(m_app->forms().isLoaded(WindowName::kFitPreferences));
    // Stores on purpose whatever the record holds. If the failed calculation had already put
    // values into it, they would now reach the database and show up as a code or a crotch height
    // that is not NULL.
    window()->riders().store();
    EXPECT_TRUE(stored(kNew + 1, "DataSource").isNull());
    EXPECT_TRUE(stored(kNew + 1, "CrotchHt").isNull());
}

// Several cases leave more than one field empty and so pin the order of the checks: with the
// forearm and everything after it missing, only the forearm is asked for, and with the whole
// Manual tab empty only the height. Both seat cases fill all the other readings, so that check is
// reached last; its title differs between caliper and manual mode. Letters get the longer message
// about numbers, while a value below zero is treated like an empty field.
INSTANTIATE_TEST_SUITE_P(
    EveryMethod, FailingCheck,
    ::testing::Values(
        CheckCase{"CaliperCrotchEmpty", 0, false, Without(kCaliperTexts, "Text2"), "Text2",
                  "Please Provide Crotch Height.", "Crotch Height"},
        CheckCase{"CaliperLastNameEmpty", 0, false, Without(kCaliperTexts, "Text39"), "Text39",
                  "Please Provide Last Name.", "Last Name"},
        CheckCase{"CaliperFirstNameEmpty", 0, false, Without(kCaliperTexts, "Text38"), "Text38",
                  "Please Provide First Name.", "First Name"},
        CheckCase{"LumbrodTorsoLetters",
                  1,
                  false,
                  {{"Text8", "175"}, {"Text9", "85"}, {"Text10", "fifty"}, {"Text11", "68"}},
                  "Text10",
                  "Torso Length must be a number, written with this desktop's decimal separator \".\" (for example "
                  "80.5).",
                  "Torso Length"},
        CheckCase{"OrvexCaliperSeatEmpty",
                  2,
                  true,
                  {{"Text51", "1750"},
                   {"Text52", "1430"},
                   {"Text53", "750"},
                   {"Text54", "1100"},
                   {"Text56", "1350"},
                   {"Text57", "620"},
                   {"Text58", "500"},
                   {"Text59", "270"}},
                  "Text67",
                  "Please Provide Measuring Seat Height.",
                  "Seat Height"},
        CheckCase{"OrvexManualSeatEmpty",
                  2,
                  false,
                  {{"Text51", "175"},
                   {"Text52", "143"},
                   {"Text55", "60"},
                   {"Text64", "30"},
                   {"Text56", "135"},
                   {"Text57", "62"},
                   {"Text58", "50"},
                   {"Text59", "27"}},
                  "Text67",
                  "Please Provide Measuring Seat Height.",
                  "Measuring Seat Height"},
        CheckCase{"OrvexManualForearmEmpty",
                  2,
                  false,
                  {{"Text51", "175"}, {"Text52", "143"}, {"Text55", "60"}},
                  "Text64",
                  "Please Provide Forearm Length.",
                  "Forearm Length"},
        CheckCase{"OrvexCaliperThighEmpty",
                  2,
                  true,
                  {{"Text51", "1750"}, {"Text52", "1430"}, {"Text53", "750"}, {"Text54", "1100"}, {"Text56", "1350"}},
                  "Text57",
                  "Please Provide Thigh Height.",
                  "Thigh Height"},
        CheckCase{"TapeAndDowelArmEmpty",
                  3,
                  false,
                  {{"Text22", "70"}, {"Text23", "33"}, {"Text24", "57"}},
                  "Text40",
                  "Please Provide Arm Length.",
                  "Arm Length"},
        CheckCase{"ManualKneeEmpty",
                  4,
                  false,
                  {{"Text15", "175"},
                   {"Text16", "85"},
                   {"Text17", "143"},
                   {"Text18", "60"},
                   {"Text19", "30"},
                   {"Text21", "27"}},
                  "Text20",
                  "Please Provide Top Knee Height.",
                  "Top Knee Height"},
        CheckCase{"ManualHeightEmpty", 4, false, {}, "Text15", "Please Provide Rider Height.", "Rider Height"},
        CheckCase{"TapeAndDowelForearmBelowZero",
                  3,
                  false,
                  {{"Text22", "70"}, {"Text23", "33"}, {"Text24", "57"}, {"Text40", "27"}, {"Text41", "-13"}},
                  "Text41",
                  "Please Provide Forearm Length.",
                  "Forearm Length"}),
    [](const auto& info) { return std::string(info.param.name); });

// No click is made: the checks already run when the button receives the focus. Exactly one message
// is expected, so sending the focus back to the elbow height must not start the checks again.
TEST_F(MeasurementWindowTest, TabbingOntoTheButtonWithAReadingMissingAlreadyShowsTheMessage) {
    goTo(kNew);
    tabs()->setCurrentIndex(0);
    type(Without(kCaliperTexts, "Text5"));
    edit("Text7")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit("Text7"), Qt::Key_Tab);
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, QStringLiteral("Please Provide Elbow Height."));
    EXPECT_EQ(ShownMessages()[0].title, QStringLiteral("Elbow Height"));
    EXPECT_EQ(QApplication::focusWidget(), edit("Text5"));
    EXPECT_TRUE(m_app->forms().isLoaded(kWindow));
}

TEST_F(MeasurementWindowTest, CaliperCalculationHandsTheRiderToTheFitWindow) {
    goTo(kNew);
    tabs()->setCurrentIndex(0);
    const std::pair<const char*, const char*> readings[] = {{"Text1", "1750"}, {"Text2", "850"},  {"Text3", "1430"},
                                                            {"Text4", "750"},  {"Text5", "1100"}, {"Text6", "540"},
                                                            {"Text7", "270"}};
    // Typed key by key, as a fitter does, and not through type(), so the handling of keystrokes is
    // part of this run.
    for (const auto& [name, text] : readings) {
        QTest::keyClicks(edit(name), QString::fromLatin1(text));
    }
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    EXPECT_TRUE(ShownMessages().empty());

    // The record: nine measurements, the method code and today's date.
    const int id = kNew + 1;
    EXPECT_EQ(stored(id, "DataSource").toString(), QStringLiteral("1"));
    EXPECT_EQ(stored(id, "DateofFitting").toString(), CurrentDate());
    // The expected values agree with these sums: crotch 850 + 12.7 = 862.7, hip 862.7 x 1.11 =
    // 957.597, knee (540 - 12.7) x 0.91 = 479.843, thigh 957.597 - 479.843 = 477.754, trunk 1430 -
    // 957.597 = 472.403, arm 1430 - 750 = 680 and forearm 1430 - 1100 = 330. An error in the
    // crotch height therefore shows in hip, thigh and trunk as well.
    const std::pair<const char*, const char*> fields[] = {
        {"Height", "1750"},   {"CrotchHt", "862.7"}, {"Trunk", "472.403"}, {"Arm", "680"},       {"ForeArm", "330"},
        {"Thigh", "477.754"}, {"KneeHt", "479.843"}, {"HipHt", "957.597"}, {"FootLength", "270"}};
    for (const auto& [field, text] : fields) {
        // Compared as formatted text, so the last binary digits of a sum such as 850 + 12.7 do not
        // matter.
        EXPECT_EQ(GeneralNumber(stored(id, field).toDouble()), QString::fromLatin1(text)) << field;
    }
    // The session, the fit window, the name line; the measurement window is gone.
    const Session& s = m_app->session();
    EXPECT_DOUBLE_EQ(s.CrotchHt, 862.7);
    EXPECT_DOUBLE_EQ(s.Thigh, 477.754);
    EXPECT_DOUBLE_EQ(s.Arm, 680);
    EXPECT_DOUBLE_EQ(s.Trunk, 472.403);
    EXPECT_DOUBLE_EQ(s.KneeHt, 479.843);
    EXPECT_DOUBLE_EQ(s.HipHt, 957.597);
    EXPECT_DOUBLE_EQ(s.ForeArm, 330);
    EXPECT_DOUBLE_EQ(s.FootLength, 270);
    // Fatal, because the next line reads the optional's value.
    ASSERT_TRUE(s.RiderRecordPosition.has_value());
    EXPECT_EQ(*s.RiderRecordPosition, kNew);
    // The fit window's fields all come from the thigh of 477.754: 0.3937 x 477.754 = 188.09, shown
    // as 188.1; 0.41 x 477.754 = 195.88, shown as 195.9; rounded it is 478, and 477.754 / 25.4 =
    // 18.809.
    EXPECT_EQ(fitText("Text1"), QStringLiteral("188.1"));   // 0.3937 x thigh
    EXPECT_EQ(fitText("Text6"), QStringLiteral("195.9"));   // 0.41 x thigh
    EXPECT_EQ(fitText("Text3"), QStringLiteral("478"));     // whole millimetres
    EXPECT_EQ(fitText("Text5"), QStringLiteral("18.809"));  // inches
    // The fit window shows the 0-based position, 6 here, and not the ID 7.
    EXPECT_EQ(fitText("Text4"), QString::number(kNew));
    EXPECT_TRUE(m_app->forms().find(WindowName::kFitPreferences)->isVisible());
    EXPECT_EQ(riderNameLine(), QStringLiteral("Cleo New"));
    // Checked last: the hand-off closes the measurement window, and window() is null from here on.
    EXPECT_FALSE(m_app->forms().isLoaded(kWindow));
}

// The fit window stays loaded behind the report; the fitter goes back to the riders (as the main window's button
// does) and hands over a rider again.
TEST_F(MeasurementWindowTest, AnotherRiderStartsTheFitWindowAfreshAndTheSameRiderKeepsItsChoices) {
    // Opens the window again if the last hand-off closed it. The rider's code brings its tab to
    // the front, so the current tab tells which button to click.
    const auto handOff = [&](int rider) {
        if (window() == nullptr) {
            m_app->forms().show(kWindow);
        }
        goTo(rider);
        QTest::mouseClick(button(ButtonOfTab(tabs()->currentIndex())), Qt::LeftButton);
        auto* fit = m_app->forms().find<FitWindow>(WindowName::kFitPreferences);
        // Not fatal, because ASSERT_NE cannot be used in a function that returns a value. The
        // callers make the fatal check on the returned pointer.
        EXPECT_NE(fit, nullptr);
        return fit;
    };
    FitWindow* fit = handOff(kSample);
    ASSERT_NE(fit, nullptr);
    fit->list(kCrankLengthList)->setCurrentIndex(12);
    fit->Calculate();
    // Chosen after the calculation, so both a choice that went into the result and one made later
    // have to survive the return.
    fit->list(kGroundClearanceList)->setCurrentIndex(0);
    ASSERT_FALSE(fitText("Text2").isEmpty());

    // The same rider again: the choices and the calculated text in Text2 must still be there.
    fit = handOff(kSample);
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(fit->list(kCrankLengthList)->currentIndex(), 12);
    EXPECT_EQ(fit->list(kGroundClearanceList)->currentIndex(), 0);
    EXPECT_FALSE(fitText("Text2").isEmpty());

    fit = handOff(kManualMm);
    ASSERT_NE(fit, nullptr);
    // -1 is Qt's index for no selection, so the other rider starts with nothing chosen and not
    // with the first entry.
    EXPECT_EQ(fit->list(kCrankLengthList)->currentIndex(), -1);
    EXPECT_EQ(fit->list(kGroundClearanceList)->currentIndex(), -1);
    EXPECT_EQ(fitText("Text2"), QString());
    EXPECT_EQ(fitText("Text4"), QString::number(kManualMm));
    EXPECT_TRUE(ShownMessages().empty());
}

// Each method's button: the code it writes, the crotch height it stores and the one it hands to the fit.
struct CalculationCase {
    const char* name;
    int tab;
    bool caliperMode;
    // -1 leaves the unit list alone, for the Lumbrod tab without one and for caliper mode, where
    // the box sets millimetres itself.
    int unitPosition;
    std::map<QString, QString> texts;
    const char* code;
    const char* storedCrotch;
    // Differs from the stored crotch height for the Orvex method, where the record keeps another
    // height in that column.
    double sessionCrotch;
};

// Named in a failure by what the case shows.
void PrintTo(const CalculationCase& c, std::ostream* out) {
    *out << c.name;
}

class MethodCalculation : public MeasurementWindowTest, public ::testing::WithParamInterface<CalculationCase> {};

// Mode, then unit, then texts: the caliper box resets the Orvex unit to millimetres, and a new
// unit empties the readings of a rider never calculated. In another order the unit or the readings
// would be lost before the click.
TEST_P(MethodCalculation, StoresTheCodeAndHandsOnTheCrotchHeight) {
    const CalculationCase& c = GetParam();
    goTo(kSecondNew);
    tabs()->setCurrentIndex(c.tab);
    caliperBox()->setChecked(c.caliperMode);
    if (c.unitPosition >= 0) {
        // Each of the three tabs with units has its own list; the last branch is the Manual tab.
        list(c.tab == 2 ? "Combo4" : c.tab == 3 ? "Combo1" : "Combo2")->setCurrentIndex(c.unitPosition);
    }
    type(c.texts);
    QTest::mouseClick(button(ButtonOfTab(c.tab)), Qt::LeftButton);
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_FALSE(m_app->forms().isLoaded(kWindow));
    const int id = kSecondNew + 1;
    EXPECT_EQ(stored(id, "DataSource").toString(), QString::fromLatin1(c.code));
    EXPECT_EQ(GeneralNumber(stored(id, "CrotchHt").toDouble()), QString::fromLatin1(c.storedCrotch));
    EXPECT_DOUBLE_EQ(m_app->session().CrotchHt, c.sessionCrotch);
    EXPECT_EQ(riderNameLine(), QStringLiteral("Dana Fresh"));
}

// For the Orvex cases the crotch height handed on agrees with height less sitting height above the
// seat: 1750 - (1350 - 450) = 850 in manual mode, and 1750 - (1337.3 - 450) = 862.7 in caliper
// mode, where 1337.3 is the reading 1350 less 12.7. The inch case gives 33 x 25.4 = 838.2. The
// last digit of the expected codes follows the unit: 310 and 51 for centimetres, 42 for inches.
INSTANTIATE_TEST_SUITE_P(EveryMethod, MethodCalculation,
                         ::testing::Values(CalculationCase{"Lumbrod",
                                                           1,
                                                           false,
                                                           -1,
                                                           {{"Text8", "175"},
                                                            {"Text9", "85"},
                                                            {"Text10", "52"},
                                                            {"Text11", "68"},
                                                            {"Text12", "33"},
                                                            {"Text13", "54"},
                                                            {"Text14", "27"}},
                                                           "2",
                                                           "850",
                                                           850},
                                           CalculationCase{"OrvexManualCentimetres",
                                                           2,
                                                           false,
                                                           1,
                                                           {{"Text51", "175"},
                                                            {"Text52", "143"},
                                                            {"Text55", "60"},
                                                            {"Text64", "30"},
                                                            {"Text56", "135"},
                                                            {"Text57", "62"},
                                                            {"Text58", "50"},
                                                            {"Text59", "27"},
                                                            {"Text67", "45"}},
                                                           "310",
                                                           "1350",  // the seated height; the fit gets the crotch height
                                                           850},
                                           CalculationCase{"OrvexCaliper",
                                                           2,
                                                           true,
                                                           -1,
                                                           {{"Text51", "1750"},
                                                            {"Text52", "1430"},
                                                            {"Text53", "750"},
                                                            {"Text54", "1100"},
                                                            {"Text56", "1350"},
                                                            {"Text57", "620"},
                                                            {"Text58", "500"},
                                                            {"Text59", "270"},
                                                            {"Text67", "450"}},
                                                           "301",
                                                           "1337.3",
                                                           862.7},
                                           CalculationCase{"TapeAndDowelInches",
                                                           3,
                                                           false,
                                                           2,
                                                           {{"Text22", "70"},
                                                            {"Text23", "33"},
                                                            {"Text24", "57"},
                                                            {"Text40", "27"},
                                                            {"Text41", "13"},
                                                            {"Text42", "21"},
                                                            {"Text43", "10.5"}},
                                                           "42",
                                                           "838.2",
                                                           838.2},
                                           CalculationCase{"ManualCentimetres",
                                                           4,
                                                           false,
                                                           1,
                                                           {{"Text15", "175"},
                                                            {"Text16", "85"},
                                                            {"Text17", "143"},
                                                            {"Text18", "60"},
                                                            {"Text19", "30"},
                                                            {"Text20", "54"},
                                                            {"Text21", "27"}},
                                                           "51",
                                                           "850",
                                                           850}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeasurementWindowTest, ReopeningShowsTheSameRiderAndLaterActivationsKeepTheRider) {
    goTo(kManualMm);
    type({{"Text38", QStringLiteral("Manfred")}});
    QTest::mouseClick(button("Command5"), Qt::LeftButton);
    ASSERT_FALSE(m_app->forms().isLoaded(kWindow));
    EXPECT_EQ(stored(kManualMm + 1, "FirstName").toString(), QStringLiteral("Manfred"));
    // A delete put off with deleteLater() waits for the event loop, which does not run between
    // these lines. Carrying it out here makes sure the window found next is a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    auto* main = m_app->forms().find<MainWindow>(WindowName::kMain);
    // The main window has a Command5 too; it is the one that opens the measurements, not the
    // Manual tab's button of the same name.
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("Command5")), Qt::LeftButton);
    ASSERT_NE(window(), nullptr);
    // The new window has no memory of its own, so the position comes from the session, where the
    // calculation left it.
    EXPECT_EQ(window()->riders().position(), kManualMm);
    EXPECT_EQ(edit("Text38")->text(), QStringLiteral("Manfred"));
    EXPECT_EQ(tabs()->currentIndex(), 4);

    // Coming back to the window later keeps the rider on screen and what has been typed.
    goTo(kNew);
    tabs()->setCurrentIndex(0);
    edit("Text1")->setText(QStringLiteral("1750"));
    // Sent straight to the window, so its handler runs without depending on a window manager. A
    // handler that went back to the session's position would jump to the manual rider and lose the
    // 1750.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window(), &activate);
    EXPECT_EQ(window()->riders().position(), kNew);
    EXPECT_EQ(edit("Text1")->text(), QStringLiteral("1750"));
}

// Text typed into a field and not yet stored is the fitter's edit from the first keystroke: another station's
// store of the same rider does not replace it when the window is activated, and storing it asks first.
TEST_F(MeasurementWindowTest, TypedTextOutlivesAnotherStationsStoreAndStoringItAsksFirst) {
    goTo(kLumbrod);
    // The keys are added after the seeded "Lou", which makes "Louise". Real keystrokes matter
    // here, as the edit is to count from the first one, before the field is left.
    QTest::keyClicks(edit("Text38"), QStringLiteral("ise"));
    // Another station, a process of its own, stores the same rider meanwhile.
    const CommandRun other = RunOtherStation({riderStore(), QStringLiteral("riders"), QStringLiteral("set"),
                                              QStringLiteral("anatomicaldata"), QString::number(kLumbrod),
                                              QStringLiteral("LastName"), QStringLiteral("Brodsky")});
    ASSERT_EQ(other.status, 0) << other.err.toStdString();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window(), &activate);
    EXPECT_EQ(edit("Text38")->text(), QStringLiteral("Louise"));

    // Answers the question that the coming move raises, so it has to be set before goTo(). The
    // number is the button's place in that question.
    QuestionAnswers() = {0};  // "Keep My Changes"
    goTo(kOrvexCaliper);
    // The move was refused: the rider with the open question stays on screen.
    EXPECT_EQ(window()->riders().position(), kLumbrod);
    ASSERT_FALSE(ShownMessages().empty());
    EXPECT_TRUE(ShownMessages().front().text.contains(QStringLiteral("another copy")));
    EXPECT_EQ(edit("Text38")->text(), QStringLiteral("Louise"));
    // The database keeps the other station's last name and the old first name, so neither side's
    // work was overwritten.
    EXPECT_EQ(stored(kLumbrod + 1, "LastName").toString(), QStringLiteral("Brodsky"));
    EXPECT_EQ(stored(kLumbrod + 1, "FirstName").toString(), QStringLiteral("Lou"));
}

TEST_F(MeasurementWindowTest, ReopeningWithFewerRowsThanTheRememberedPositionLandsOnTheLastRow) {
    m_app->forms().unload(kWindow);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Set after the unload, since closing the window may write the position itself. It lies far
    // beyond the 12 rows.
    m_app->session().RiderRecordPosition = 500;  // riders deleted by another program
    m_app->forms().show(kWindow);
    ASSERT_NE(window(), nullptr);
    // Position 11, the last row, and neither an empty window nor the first rider.
    EXPECT_EQ(window()->riders().position(), kRiderCount - 1);
    EXPECT_EQ(edit("Text38")->text(), QStringLiteral("Ursa"));
}

TEST_F(MeasurementWindowTest, EditsAreStoredOnLeavingTheRecordAndAFailedStoreIsReported) {
    goTo(kLumbrod);
    edit("Text39")->setText(QStringLiteral("Brodsky"));
    goTo(kOrvexCaliper);
    EXPECT_EQ(stored(kLumbrod + 1, "LastName").toString(), QStringLiteral("Brodsky"));
    EXPECT_TRUE(ShownMessages().empty());

    edit("Text39")->setText(QStringLiteral("Vexler"));
    QSqlQuery remove(QSqlDatabase::database(Application::velmoraConnection()));
    // Deletes the row behind the window's back while "Vexler" is still pending, so the store on
    // leaving finds nothing to update.
    ASSERT_TRUE(remove.exec(QStringLiteral("DELETE FROM anatomicaldata WHERE \"ID\" = %1").arg(kOrvexCaliper + 1)));
    // Here the same wording is answer 2, as this question offers other buttons than the one about
    // a changed rider.
    QuestionAnswers() = {2};  // "Keep My Changes"
    goTo(kOrvexManualCm);
    // First the question, then the report that the edit was not stored.
    ASSERT_EQ(ShownMessages().size(), 2u);
    EXPECT_TRUE(ShownMessages()[0].text.startsWith(QStringLiteral("The rider")))
        << ShownMessages()[0].text.toStdString();
    EXPECT_TRUE(ShownMessages()[0].text.contains(QStringLiteral("was deleted by another copy")));
    EXPECT_TRUE(ShownMessages()[0].text.contains(QStringLiteral("LastName: Vexler")));
    EXPECT_EQ(ShownMessages()[0].title, QStringLiteral("Velmora Body Measurements"));
    // What was not saved stays in the window, with no advice to try a store that cannot succeed.
    EXPECT_TRUE(ShownMessages()[1].text.contains(QStringLiteral("LastName: Vexler")));
    EXPECT_FALSE(ShownMessages()[1].text.contains(QStringLiteral("try again")));
    EXPECT_EQ(edit("Text39")->text(), QStringLiteral("Vexler"));

    ShownMessages().clear();
    // The same move once more, now with the other answer: the pending values become a new row.
    QuestionAnswers() = {0};  // "Keep as New Rider"
    goTo(kOrvexManualCm);
    ASSERT_EQ(ShownMessages().size(), 1u);
    // 12 riders less the deleted one plus the new one is 12 again.
    EXPECT_EQ(window()->riders().count(), kRiderCount);
    QSqlQuery newest(QSqlDatabase::database(Application::velmoraConnection()));
    // The new row has the highest ID, so it is looked up from the end and not under the deleted
    // rider's ID 3.
    ASSERT_TRUE(newest.exec(QStringLiteral("SELECT \"LastName\" FROM anatomicaldata ORDER BY \"ID\" DESC LIMIT 1")));
    ASSERT_TRUE(newest.next());
    EXPECT_EQ(newest.value(0).toString(), QStringLiteral("Vexler"));
}

TEST_F(MeasurementWindowTest, PrintWritesTheWindowAsShown) {
    goTo(kLumbrod);
    const QString pdf = m_folder.file(QStringLiteral("measurements.pdf"));
    // The hook stands in for the print dialog and names the file to write. It holds a reference to
    // the local path, so it is replaced again right after the print.
    Printing::SetHook([&](const Printing::Job&) { return pdf; });
    window()->findChild<QAction*>(QStringLiteral("mnuVMBodyMeasurePrint"))->trigger();
    Printing::SetHook([](const Printing::Job&) { return QString(); });
    const QString text = PdfText(pdf);
    for (const char* shown : {"Lou", "Brod", "Lumbrod", "Crotch Height", "85"}) {
        // Found only if the page was written as text; a picture of the window would give no words
        // to extract. The size limit below points the same way.
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown << "\n" << text.toStdString();
    }
    EXPECT_FALSE(PdfIsLandscape(pdf));
    EXPECT_LT(QFileInfo(pdf).size(), 500 * 1024);
    EXPECT_TRUE(ShownMessages().empty());
}

// A new file whose rider table is empty.
class EmptyRiderTable : public MeasurementWindowTest {
protected:
    // Replaces the seeding of the base class, so the test riders are not added, and removes the
    // sample rider as well. The query is a temporary that is gone at the end of its statement, so
    // the connection can be closed without an inner block.
    void seed() override {
        const QString connection = QStringLiteral("seed");
        ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, riderStore(), connection).ok());
        QSqlQuery(QSqlDatabase::database(connection)).exec(QStringLiteral("DELETE FROM anatomicaldata"));
        CloseDatabase(connection);
    }
};

// With no current record there is nothing to calculate or store into, so the five calculate
// buttons are off and a note in the window, not a message box, names the way out.
TEST_F(EmptyRiderTable, OpensEmptyWithTheButtonsDisabledAndSaysHowToAddARider) {
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_TRUE(readingsAllEmpty());
    EXPECT_TRUE(edit("Text38")->text().isEmpty());
    EXPECT_TRUE(edit("Text36")->text().isEmpty());
    for (const char* name : {"Command2", "Command3", "Command15", "Command8", "Command5"}) {
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    }
    auto* note = child<QLabel>(QStringLiteral("NoRidersNote"));
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QStringLiteral("Add New Rider")));
    EXPECT_TRUE(note->text().contains(QStringLiteral("Rider Data")));
}

}  // namespace
