// The hardware catalogue's two windows: confirming a selection (twice, with a pick that holds no number, with an
// empty table, with a text typed as a dimension), and maintaining the rows (the Wheels tab in front, add, delete to the
// previous row, delete the only row, "Apply" and "OK", the production frames' tab), and the frames' import from the
// main window's File menu.
#include "designer/ui/hardware_maintenance_window.h"
#include "designer/ui/hardware_selection_window.h"
#include "storage/ui/bound_table.h"
#include "tests/gui/program_fixture.h"
#include "ui/file_choice.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>

namespace {

// Exercises the catalogue windows against the program's hardware database and checks the result in
// the session, the message list and the tables themselves. Confirming in the selection window
// copies the current record of its groups to the session; the maintenance window edits the rows
// those groups read. The helpers differ on purpose: the selection window is loaded on demand,
// while the maintenance window is merely looked up, so null means it has closed. Queries go
// through the catalogue's own connection, which lets a test change or read rows behind the
// windows.
class HardwareWindowsTest : public ProgramFixture {
protected:
    HardwareSelectionWindow* selection() {
        return forms().load<HardwareSelectionWindow>(WindowName::kHardwareSelection);
    }
    HardwareMaintenanceWindow* maintenance() {
        return forms().find<HardwareMaintenanceWindow>(WindowName::kHardwareMaintenance);
    }
    void confirm() { click(childOf<QPushButton>(selection(), QStringLiteral("cmdDesignParameters"))); }
    // Opens the window by the main window's button, as a user would. It returns void because
    // ASSERT_NE needs that.
    void openMaintenance() {
        click(childOf<QPushButton>(mainWindow(), QStringLiteral("Command8")));
        ASSERT_NE(maintenance(), nullptr);
    }
    QLineEdit* maintained(const char* name) { return childOf<QLineEdit>(maintenance(), QString::fromLatin1(name)); }
    int rowsOf(const char* table) {
        QSqlQuery count(QSqlDatabase::database(forms().context().hardware.connectionName()));
        // A table name cannot be a bound parameter, so it is put into the text, in quotes because
        // names such as "wheel data" hold a space.
        count.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QLatin1String(table)));
        // -1 marks a query that gave no row, which keeps a failure apart from an empty table's 0.
        return count.next() ? count.value(0).toInt() : -1;
    }
};

TEST_F(HardwareWindowsTest, ConfirmingTwiceWithoutMovingGivesTheSameValuesAndHidesTheWindow) {
    forms().show(WindowName::kHardwareSelection);
    // Moves the rear wheel alone. The front wheel stays on its first record, so the two sizes
    // checked below differ although both are wheels.
    selection()->group(kRearWheelGroup).navigator().moveLast();
    confirm();
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_FALSE(selection()->isVisible());
    // A copy, not a reference: the second confirm writes to the same session, and the values must
    // still be there to compare with.
    const Session first = session();
    EXPECT_EQ(first.FrontWheelSize, QStringLiteral("700C x 23"));
    EXPECT_EQ(first.RearWheelSize, QStringLiteral("26 x 1.9"));
    EXPECT_EQ(first.HeadSetUpperStack, 25);
    EXPECT_EQ(first.HeadTubeDiameter, 31.8);
    // The window is hidden by now but still loaded with its positions, so the same records are
    // confirmed again and the computed values must not build up.
    confirm();
    EXPECT_EQ(session().RearWheelRadius, first.RearWheelRadius);
    EXPECT_EQ(session().TopHeadLug, first.TopHeadLug);
    // The numeric fields are bound but never shown.
    EXPECT_TRUE(childOf<QLineEdit>(selection(), QStringLiteral("datLugs/Top Head Lug"))->isHidden());
    // The whole window is hidden at this point, so isVisible would be false for both fields;
    // isHidden tells apart the one hidden on its own.
    EXPECT_FALSE(childOf<QLineEdit>(selection(), QStringLiteral("datLugs/Brand"))->isHidden());
}

TEST_F(HardwareWindowsTest, APickWithoutANumberOrAnEmptyTableIsNamedAndNothingIsCopied) {
    QSqlQuery edit(QSqlDatabase::database(forms().context().hardware.connectionName()));
    // Clears the height in all rows, so the pick has no number whichever crown is current. It runs
    // before confirm() loads the window.
    ASSERT_TRUE(edit.exec(QStringLiteral("UPDATE \"Fork Crown\" SET \"Crown Height\" = NULL")));
    confirm();
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_TRUE(ShownMessages()[0].text.contains(QStringLiteral("\"Crown Height\"")))
        << ShownMessages()[0].text.toStdString();
    EXPECT_TRUE(ShownMessages()[0].text.contains(QStringLiteral("\"Fork Crown\"")));
    // The lugs themselves are in order, yet their values are not copied: one bad pick holds back
    // the whole selection.
    EXPECT_EQ(session().TopHeadLug, 0);
    EXPECT_TRUE(session().HeadLugBrand.isEmpty());

    ASSERT_TRUE(edit.exec(QStringLiteral("DELETE FROM \"Tubing\"")));
    // Unloading makes the next confirm() load a new window that reads the emptied table. The crown
    // heights are still NULL, so the message has to name "Tubing" with a second cause present.
    forms().unload(WindowName::kHardwareSelection);
    ShownMessages().clear();
    confirm();
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_TRUE(ShownMessages()[0].text.contains(QStringLiteral("\"Tubing\"")))
        << ShownMessages()[0].text.toStdString();
}

// A text typed as the bottom bracket's spacing is refused, naming the field, before the catalogue stores it; nothing
// is copied and the window stays.
TEST_F(HardwareWindowsTest, ATextTypedAsADimensionIsRefusedBeforeTheCatalogueStoresIt) {
    forms().show(WindowName::kHardwareSelection);
    QLineEdit* spacing = childOf<QLineEdit>(selection(), QStringLiteral("datBottomBracket/CsSocketSpacing"));
    spacing->setText(QStringLiteral("abc"));
    confirm();
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_TRUE(ShownMessages()[0].text.contains(QStringLiteral("\"CsSocketSpacing\"")))
        << ShownMessages()[0].text.toStdString();
    EXPECT_TRUE(selection()->isVisible());
    EXPECT_EQ(session().ChainStaySocketSpacing, 0);
    // The typed text stays in the field, where the user can correct it.
    EXPECT_EQ(spacing->text(), QStringLiteral("abc"));

    // The window is unloaded before the table is read, so the check also covers anything written
    // on the way out.
    forms().unload(WindowName::kHardwareSelection);
    QSqlQuery stored(QSqlDatabase::database(forms().context().hardware.connectionName()));
    ASSERT_TRUE(stored.exec(QStringLiteral("SELECT \"CsSocketSpacing\" FROM \"BottomBracket\"")));
    while (stored.next()) {
        bool isNumber = false;
        // Parsing sets the flag to false for a text such as "abc", which the zero returned with it
        // would not reveal.
        stored.value(0).toString().toDouble(&isNumber);
        EXPECT_TRUE(isNumber) << stored.value(0).toString().toStdString();
    }
}

TEST_F(HardwareWindowsTest, MaintenanceOpensOnWheelsAndDeletesToThePreviousRow) {
    openMaintenance();
    EXPECT_EQ(maintenance()->windowTitle(), QStringLiteral("Hardware Data Maintenance"));
    EXPECT_EQ(maintenance()->windowModality(), Qt::ApplicationModal);
    auto* tabs = childOf<QTabWidget>(maintenance(), QStringLiteral("SSTab1"));
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Wheels"));
    EXPECT_EQ(childOf<QLabel>(maintenance(), QStringLiteral("Label1"))->text(),
              QStringLiteral("All Dimensions in Millimeters"));

    // Table 4 holds the wheels and table 5 the front hubs; their delete buttons are numbered one
    // higher, Command5 and Command6.
    RecordNavigator& wheels = maintenance()->table(4).navigator();
    wheels.moveLast();
    const int last = wheels.position();
    click(childOf<QPushButton>(maintenance(), QStringLiteral("Command5")));
    // Positions count from 0. Three rows remain, so there were four: the last was at 3, and the
    // delete moves to 2.
    EXPECT_EQ(wheels.position(), last - 1);
    EXPECT_EQ(maintained("Wheels/Wheel Size")->text(), QStringLiteral("650C x 23"));
    EXPECT_EQ(rowsOf("wheel data"), 3);

    // The first row deleted: the next one shows; the only row deleted: empty fields and no delete.
    RecordNavigator& hubs = maintenance()->table(5).navigator();
    click(childOf<QPushButton>(maintenance(), QStringLiteral("Command6")));
    // There is no previous row here, so the position stays 0 and the second hub moves up into it.
    EXPECT_EQ(hubs.position(), 0);
    EXPECT_EQ(maintained("Front Hubs/Hub Width Label")->text(), QStringLiteral("110 mm Tandem"));
    click(childOf<QPushButton>(maintenance(), QStringLiteral("Command6")));
    EXPECT_TRUE(hubs.isEmpty());
    EXPECT_TRUE(maintained("Front Hubs/Hub Width Label")->text().isEmpty());
    // With no row left the delete button is disabled, so a further click cannot ask for a record
    // that is not there.
    EXPECT_FALSE(childOf<QPushButton>(maintenance(), QStringLiteral("Command6"))->isEnabled());
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(HardwareWindowsTest, AddApplyAndOkStoreWithoutAPlaceholderMessage) {
    openMaintenance();
    // Starts a new wheel row, which the three texts below fill.
    click(childOf<QPushButton>(maintenance(), QStringLiteral("cmdAdd5")));
    maintained("Wheels/Wheel Size")->setText(QStringLiteral("29 x 2.2"));
    maintained("Wheels/Rim Radius")->setText(QStringLiteral("311"));
    maintained("Wheels/Wheel Radius")->setText(QStringLiteral("367"));
    click(childOf<QPushButton>(maintenance(), QStringLiteral("cmdApply")));
    // The message list must be empty both here and after "OK": storing is silent.
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_TRUE(maintenance()->isVisible());
    QSqlQuery stored(QSqlDatabase::database(forms().context().hardware.connectionName()));
    // Reads the table and not the field, so this passes only if "Apply" has stored the row while
    // the window is still open.
    ASSERT_TRUE(
        stored.exec(QStringLiteral("SELECT \"Wheel Radius\" FROM \"wheel data\" WHERE \"Wheel Size\" = '29 x 2.2'")));
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.value(0).toDouble(), 367);

    // The new row is still the current one after "Apply", so this edit changes it from 367 to 368
    // for "OK" to store.
    maintained("Wheels/Wheel Radius")->setText(QStringLiteral("368"));
    click(childOf<QPushButton>(maintenance(), QStringLiteral("OKButton")));
    EXPECT_TRUE(ShownMessages().empty());
    // Unlike "Apply", "OK" also unloads the window.
    EXPECT_EQ(maintenance(), nullptr);
    ASSERT_TRUE(
        stored.exec(QStringLiteral("SELECT \"Wheel Radius\" FROM \"wheel data\" WHERE \"Wheel Size\" = '29 x 2.2'")));
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.value(0).toDouble(), 368);
}

// The production frames "Bikes That Fit" matches are kept on a tab of their own, added and deleted as the others.
TEST_F(HardwareWindowsTest, ProductionFramesTabAddsAndDeletesFrames) {
    openMaintenance();
    auto* tabs = childOf<QTabWidget>(maintenance(), QStringLiteral("SSTab1"));
    // Tab positions and button numbers do not run together: the tab at 8 uses cmdAdd10 and
    // Command10.
    EXPECT_EQ(tabs->tabText(8), QStringLiteral("Production Frames"));
    EXPECT_EQ(maintained("Production Frames/Brand")->text(), QStringLiteral("Halvard Cycles"));
    // Counted before the add, so the checks do not depend on how many frames the catalogue starts
    // with.
    const int before = rowsOf("ProductionFrames");
    click(childOf<QPushButton>(maintenance(), QStringLiteral("cmdAdd10")));
    const std::pair<const char*, const char*> typed[] = {
        {"Brand", "Tarnwell"},   {"Model", "Sill"},          {"Size", "M"},
        {"Stack", "560"},        {"Reach", "380"},           {"HeadTubeAngle", "72"},
        {"SeatTubeAngle", "74"}, {"HeadsetUpperStack", "8"}, {"MaxSpacers", "30"}};
    for (const auto& [field, text] : typed) {
        // The joined name is a temporary that lives to the end of this statement, long enough for
        // the lookup to use its characters.
        maintained((QByteArray("Production Frames/") + field).constData())->setText(QString::fromLatin1(text));
    }
    click(childOf<QPushButton>(maintenance(), QStringLiteral("cmdApply")));
    EXPECT_EQ(rowsOf("ProductionFrames"), before + 1);
    // The added frame is still the current record, so the delete removes it and the count returns
    // to where it began.
    click(childOf<QPushButton>(maintenance(), QStringLiteral("Command10")));
    EXPECT_EQ(rowsOf("ProductionFrames"), before);
    EXPECT_TRUE(ShownMessages().empty());
}

// File > "Import Frame Geometry…": a sound file adds and replaces frames, a faulty one names the line and field and
// stores nothing.
TEST_F(HardwareWindowsTest, ImportFrameGeometryFromTheFileMenu) {
    // Taken once for both files. This works because the faulty file comes first and must add
    // nothing.
    const int before = rowsOf("ProductionFrames");
    const struct {
        const char* name;
        QByteArray csv;
        const char* message;
        int added;
    } files[] = {
        {"faulty.csv", "Brand,Model,Size,Stack,Reach,HeadTubeAngle,SeatTubeAngle\nTarnwell,Sill,M,high,380,72,74\n",
         "Line 2, field \"Stack\"", 0},
        {"good.csv",
         "Brand,Model,Size,Stack,Reach,HeadTubeAngle,SeatTubeAngle\nTarnwell,Sill,M,560,380,72,74\n"
         "Corvane,Strale RS,52,528,387,72.5,74\n",
         "1 frame was added; 1 frame was replaced.", 1},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const QString path = m_folder.file(QString::fromLatin1(file.name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.csv);
        // Closing writes out the buffered text before the import opens the file.
        out.close();
        // Cleared for each file, so that exactly one message can be expected in both passes.
        ShownMessages().clear();
        // Answers the file dialog with the path just written. The path is captured by reference
        // and ends with this pass, so another hook replaces this one straight after the import.
        FileChoice::SetHook([&](const QString&, const QString&) { return path; });
        childOf<QAction>(mainWindow(), QStringLiteral("mnuImportFrameGeometry"))->trigger();
        FileChoice::SetHook([](const QString&, const QString&) { return QString(); });
        ASSERT_EQ(ShownMessages().size(), 1u);
        EXPECT_EQ(ShownMessages()[0].title, QStringLiteral("Import Frame Geometry"));
        EXPECT_TRUE(ShownMessages()[0].text.contains(QString::fromUtf8(file.message)))
            << ShownMessages()[0].text.toStdString();
        EXPECT_EQ(rowsOf("ProductionFrames"), before + file.added);
    }
}

// A dimension corrected in "DataBase" is what the selection confirms next, without restarting.
TEST_F(HardwareWindowsTest, TheSelectionReadsTheCatalogueAgainWhenShown) {
    forms().show(WindowName::kHardwareSelection);
    confirm();
    // The radius before the correction, so the last check shows a change and not a value that was
    // there all along.
    EXPECT_EQ(session().FrontWheelRadius, 334);
    openMaintenance();
    // The wheel table opens on its first row, the same wheel the front wheel group has selected.
    maintained("Wheels/Wheel Radius")->setText(QStringLiteral("333.5"));
    click(childOf<QPushButton>(maintenance(), QStringLiteral("OKButton")));
    // The selection window was hidden, not unloaded, by the first confirm. Showing it again has to
    // refresh its records, or the old 334 would be confirmed.
    forms().show(WindowName::kHardwareSelection);
    confirm();
    EXPECT_EQ(session().FrontWheelRadius, 333.5);
}

}  // namespace
