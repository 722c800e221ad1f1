// The main window as the fitter finds it at start, its menus, and the end of the program.
#include "app/main_window.h"
#include "app/application.h"
#include "fit/calculate_fit.h"
#include "graphics/surface.h"
#include "storage/record_navigator.h"
#include "storage/ui/field_binder.h"
#include "tests/fit/worked_example.h"
#include "tests/gui/program_fixture.h"
#include "tests/test_support.h"
#include "ui/file_choice.h"
#include "ui/form.h"
#include "ui/printing.h"
#include "ui/window_names.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QSqlQuery>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A window with one bound record field, to show that closing the program stores what is pending.
class RecordForm : public Form {
public:
    explicit RecordForm(Forms& forms)
        : Form(forms, QStringLiteral("probeRecordForm")),
          m_riders(forms.context().riders, QStringLiteral("anatomicaldata")),
          m_binder(m_riders) {
        m_lastName = new QLineEdit(this);
        m_lastName->setObjectName(QStringLiteral("Text39"));
        setCentralWidget(m_lastName);
        m_binder.bind(m_lastName, QStringLiteral("LastName"));
    }
    void onLoad() override { m_riders.open(); }
    void onUnload() override { m_riders.store(); }

private:
    RecordNavigator m_riders;
    FieldBinder m_binder;
    QLineEdit* m_lastName;
};

class MainWindowTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        m_main = mainWindow();
    }
    template <class T>
    T* child(const char* name) const {
        return childOf<T>(m_main, QString::fromLatin1(name));
    }
    QAction* action(const char* name) const { return child<QAction>(name); }

    MainWindow* m_main = nullptr;
};

// The measurement window and the designer's windows stay above the main window for the window manager too, so a
// click on the main window hides none of them (X11 window managers read the owner of dialog-type windows only).
TEST_F(MainWindowTest, OwnedWindowsStayAboveTheMainWindowForTheWindowManager) {
    for (const QString& name : {WindowName::kBodyMeasurements, WindowName::kDesignParameters}) {
        SCOPED_TRACE(name.toStdString());
        Form* owned = forms().show(name);
        ASSERT_NE(owned, nullptr);
        ASSERT_NE(owned->windowHandle(), nullptr);
        EXPECT_EQ(owned->windowHandle()->transientParent(), m_main->windowHandle());
        EXPECT_EQ(owned->windowType(), Qt::Dialog);
    }
}

TEST_F(MainWindowTest, StartsWithTheLayoutAndStateOfANewSession) {
    EXPECT_EQ(m_main->windowTitle(), QStringLiteral("Personal Velmora "));
    EXPECT_FALSE(child<QPushButton>("cmdDrawRider")->isEnabled());
    EXPECT_EQ(child<QPushButton>("Command5")->text(), QStringLiteral("Velmora"));
    EXPECT_EQ(child<QPushButton>("Command2")->text(), QStringLiteral("Clear Graphics"));
    EXPECT_TRUE(child<QPushButton>("Command4")->isVisible());
    // The designer's buttons are shown; "Draw Bike" waits for a processed frame; the rest stay hidden.
    EXPECT_TRUE(child<QPushButton>("Command1")->isVisible());
    EXPECT_FALSE(child<QPushButton>("Command1")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("Command6")->isVisible());
    EXPECT_TRUE(child<QPushButton>("Command8")->isVisible());
    EXPECT_FALSE(child<QPushButton>("Command3")->isVisible());
    EXPECT_FALSE(child<QPushButton>("Command7")->isVisible());
    auto* slider = child<QSlider>("Slider1");
    EXPECT_EQ(slider->value(), 7);
    EXPECT_EQ(slider->minimum(), 1);
    EXPECT_EQ(slider->maximum(), 13);
    EXPECT_EQ(slider->pageStep(), 2);
    EXPECT_TRUE(child<QLineEdit>("Text1")->text().isEmpty());
    EXPECT_EQ(m_app->session().FitComputed, 0);
    EXPECT_EQ(m_app->session().DesignComputed, 0);
    EXPECT_EQ(m_app->session().RiderRecordSource, QStringLiteral("anatomicaldata"));
    EXPECT_FALSE(m_app->forms().isLoaded(WindowName::kSplash));
    EXPECT_TRUE(m_app->forms().isLoaded(WindowName::kBodyMeasurements));
    for (const ShownMessage& message : ShownMessages()) {
        ADD_FAILURE() << "unexpected message: " << message.title.toStdString() << ": " << message.text.toStdString();
    }
}

// The session as "Calculate Fit" leaves it for the worked example's rider.
void FitTheWorkedExample(Session& session) {
    session = WorkedExampleSession();
    ASSERT_TRUE(CalculateFit(session));
    session.FitComputed = 1;
}

TEST_F(MainWindowTest, DrawRiderUsesHalfTheSliderPositionAsScale) {
    FitTheWorkedExample(m_app->session());
    m_app->session().FitComputed = 0;
    auto* draw = child<QPushButton>("cmdDrawRider");
    auto* slider = child<QSlider>("Slider1");
    slider->setValue(1);  // no fit on the picture: the slider only moves
    EXPECT_TRUE(m_main->surface().isBlank());
    draw->setEnabled(true);
    QTest::mouseClick(draw, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(m_app->session().RiderScale, 0.5);
    EXPECT_EQ(m_app->session().FitComputed, 1);
    EXPECT_EQ(child<QLineEdit>("Text2")->text(),
              QStringLiteral("Pedal Positions in Static Mode are at Minimum and Maximum Stroke"));
    slider->setValue(13);  // drawn: the slider erases and redraws at the new scale
    EXPECT_DOUBLE_EQ(m_app->session().RiderScale, 6.5);
    slider->setValue(7);
    QTest::mouseClick(draw, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(m_app->session().RiderScale, 3.5);
}

TEST_F(MainWindowTest, SliderAfterAFitDrawsAndRedrawsWithoutTraces) {
    FitTheWorkedExample(m_app->session());
    auto* slider = child<QSlider>("Slider1");
    slider->setValue(9);  // a fit but nothing drawn yet: the slider draws the rider
    EXPECT_FALSE(m_main->surface().isBlank());
    slider->setValue(7);
    const QImage atSeven = m_main->surface().image().copy();
    QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);
    EXPECT_TRUE(m_main->surface().isBlank());
    EXPECT_TRUE(child<QLineEdit>("Text2")->text().isEmpty());
    slider->setValue(9);  // the fit is still there: a slider click draws again
    slider->setValue(7);
    EXPECT_EQ(m_main->surface().image(), atSeven);
}

TEST_F(MainWindowTest, SaveDrawingWritesAPngAndAnSvgFromTheFit) {
    action("mnuSaveDrawing")->trigger();
    ASSERT_EQ(ShownMessages().size(), 1u);  // nothing to save before a fit
    FitTheWorkedExample(m_app->session());  // not drawn yet: the figure takes the slider's size
    for (const char* name : {"rider.png", "rider.svg"}) {
        const QString path = m_folder.file(QString::fromLatin1(name));
        FileChoice::SetHook([&](const QString&, const QString&) { return path; });
        action("mnuSaveDrawing")->trigger();
        EXPECT_GT(QFileInfo(path).size(), 500) << name;
    }
    FileChoice::SetHook([](const QString&, const QString&) { return QString(); });
    QImage png(m_folder.file(QStringLiteral("rider.png")));
    EXPECT_EQ(png.width(), 3 * 703);
    // The crank circle's top (170 mm above the bottom bracket at 3.5 twips per mm) is drawn, not only the ground.
    int dark = 0;
    for (int y = 0; y < png.height() * 3 / 4; ++y) {
        for (int x = 0; x < png.width(); ++x) {
            dark += qGray(png.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 1000);
    EXPECT_EQ(ShownMessages().size(), 1u);
}

// What the main window saves (the drawing, the graphics as PDF, the riders as CSV) replaces a file only when it is
// complete: on a disk that fills up the earlier file stays byte for byte, and a folder is refused rather than a
// file made beside it. Either way one message names what was chosen and says what became of it.
enum class SaveFault { FullDisk, Folder };
struct FailedSave {
    const char* what;
    const char* action;  // the File menu's entry
    const char* name;    // what the fitter chooses in the file dialog
    SaveFault fault;
};
void PrintTo(const FailedSave& save, std::ostream* out) {
    *out << save.what;
}

class MainWindowFailedSave : public MainWindowTest, public ::testing::WithParamInterface<FailedSave> {};

INSTANTIATE_TEST_SUITE_P(
    Saves, MainWindowFailedSave,
    ::testing::Values(FailedSave{"png drawing on a full disk", "mnuSaveDrawing", "rider.png", SaveFault::FullDisk},
                      FailedSave{"svg drawing on a full disk", "mnuSaveDrawing", "rider.svg", SaveFault::FullDisk},
                      FailedSave{"graphics pdf on a full disk", "mnuGraphicsPdf", "graphics.pdf", SaveFault::FullDisk},
                      FailedSave{"riders csv on a full disk", "mnuExportRiders", "riders.csv", SaveFault::FullDisk},
                      FailedSave{"drawing named as a folder", "mnuSaveDrawing", "pictures", SaveFault::Folder},
                      FailedSave{"graphics pdf named as a folder", "mnuGraphicsPdf", "pictures", SaveFault::Folder},
                      FailedSave{"riders csv named as a folder", "mnuExportRiders", "pictures", SaveFault::Folder}),
    NameFromWhat());

TEST_P(MainWindowFailedSave, KeepsTheEarlierFileAndSaysWhy) {
    const FailedSave& save = GetParam();
    FitTheWorkedExample(m_app->session());
    const QString path = m_folder.file(QString::fromLatin1(save.name));
    const QByteArray earlier = "what an earlier save wrote";
    if (save.fault == SaveFault::Folder) {
        ASSERT_TRUE(QDir().mkdir(path));
    } else {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    const QStringList before = QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    FileChoice::SetHook([&](const QString&, const QString&) { return path; });
    Printing::SetHook([&](const Printing::Job&) { return path; });
    if (save.fault == SaveFault::FullDisk) {
        const FileSizeLimit limit(256);  // bytes: less than any of the files takes
        action(save.action)->trigger();
    } else {
        action(save.action)->trigger();
    }
    FileChoice::SetHook([](const QString&, const QString&) { return QString(); });
    Printing::SetHook([](const Printing::Job&) { return QString(); });

    ASSERT_EQ(ShownMessages().size(), 1u);
    const QString& text = ShownMessages()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("\"%1\"").arg(path))) << text.toStdString();
    if (save.fault == SaveFault::Folder) {
        EXPECT_TRUE(text.contains(QStringLiteral("is a folder"))) << text.toStdString();
        EXPECT_TRUE(QDir(path).isEmpty());
    } else {
        EXPECT_TRUE(text.contains(QStringLiteral("The earlier file of that name is unchanged."))) << text.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), earlier);
    }
    // Nothing half-written, and no file beside the folder.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

TEST_F(MainWindowTest, ClearGraphicsBeforeDrawingLeavesABlankSurface) {
    QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);
    const QImage& image = m_main->surface().image();
    EXPECT_EQ(image.pixelColor(10, 10), m_main->surface().backColor());
    EXPECT_TRUE(child<QLineEdit>("Text2")->text().isEmpty());
}

// "Check Database" reads the rider database and the catalogue whole, whenever the fitter asks, and says what it found
// in each.
TEST_F(MainWindowTest, CheckDatabaseSaysWhatItFoundInEachDatabase) {
    action("mnuCheckDatabase")->trigger();
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].title, QStringLiteral("Check Database"));
    const QString found = m_store.shop() ? QStringLiteral("kept by its server") : QStringLiteral("no damage was found");
    EXPECT_EQ(ShownMessages()[0].text.count(found), 2) << ShownMessages()[0].text.toStdString();
}

TEST_F(MainWindowTest, AboutShowsProductAndVersion) {
    action("mnuHelpAbout")->trigger();
    Form* about = m_app->forms().find(WindowName::kAbout);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Personal Velmora "));
    EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 2.4.2"));
    EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Personal Velmora"));
    QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_FALSE(m_app->forms().isLoaded(WindowName::kAbout));
}

TEST_F(MainWindowTest, HelpMenusOpenTheirFilesAndAMissingFileIsReported) {
    action("mnuHelpMain")->trigger();
    auto* help = m_main->findChild<QTextBrowser*>(QStringLiteral("help:personal velmora help.hlp"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("Velmora")));
    QFile::remove(m_folder.file(QStringLiteral("welcome.hlp")));
    action("mnuWelcome")->trigger();
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_TRUE(ShownMessages()[0].text.contains(QStringLiteral("welcome.hlp")));
}

TEST_F(MainWindowTest, PrintedFigureIsDrawnAtThePagesResolution) {
    FitTheWorkedExample(m_app->session());
    m_main->drawRider();
    Printing::Job printed;
    Printing::SetHook([&](const Printing::Job& job) {
        printed = job;
        return QString();
    });
    action("mnuGraphicsPrint")->trigger();
    Printing::SetHook([](const Printing::Job&) { return QString(); });
    ASSERT_TRUE(printed.paint);
    // A page four times the window's size: enlarged screen pixels would make the ground line four pixels thick.
    QImage page(m_main->size() * 4, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        printed.paint(painter, QRectF(QPointF(0, 0), QSizeF(page.size())));
    }
    auto* picture = child<QWidget>("Picture2");
    const QPoint origin = picture->mapTo(m_main, QPoint(0, 0)) * 4;
    const int column = origin.x() + 4 * 10;  // left of the status text, right of the ground line's start
    const int groundRow = origin.y() + qRound(4 * 6080 / 15.0);
    int thickness = 0;
    for (int y = groundRow - 12; y <= groundRow + 12; ++y) {
        thickness += qGray(page.pixel(column, y)) < 128 ? 1 : 0;
    }
    EXPECT_GE(thickness, 1);
    EXPECT_LE(thickness, 2);
}

TEST_F(MainWindowTest, PrintGraphicsWritesALandscapeColourPageWithTheRidersName) {
    FitTheWorkedExample(m_app->session());
    m_main->setRiderName(QStringLiteral("Wendy Example"));
    m_main->drawRider();
    const QString pdf = m_folder.file(QStringLiteral("graphics.pdf"));
    Printing::Job printed;
    Printing::SetHook([&](const Printing::Job& job) {
        printed = job;
        return pdf;
    });
    action("mnuGraphicsPrint")->trigger();
    Printing::SetHook([](const Printing::Job&) { return QString(); });
    EXPECT_EQ(printed.orientation, QPageLayout::Landscape);
    EXPECT_TRUE(printed.colour);
    EXPECT_TRUE(PdfIsLandscape(pdf));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Wendy Example"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Draw Rider"))) << text.toStdString();
    // Drawn as vectors, not as the window enlarged to the printer's resolution.
    EXPECT_LT(QFileInfo(pdf).size(), 500 * 1024);
}

// The print dialog opens with the window's own settings, and what the fitter chooses there is what prints.
TEST_F(MainWindowTest, ThePrintDialogOffersLandscapeColourAndTheFittersChoiceStands) {
    const QString pdf = m_folder.file(QStringLiteral("chosen.pdf"));
    bool offeredLandscape = false;
    bool offeredColour = false;
    Printing::SetHook({});
    Printing::SetDialogHook([&](QPrinter& printer) {
        offeredLandscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
        offeredColour = printer.colorMode() == QPrinter::Color;
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    action("mnuGraphicsPrint")->trigger();
    Printing::SetDialogHook({});
    Printing::SetHook([](const Printing::Job&) { return QString(); });
    EXPECT_TRUE(offeredLandscape);
    EXPECT_TRUE(offeredColour);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_FALSE(PdfIsLandscape(pdf));
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(MainWindowTest, ExitStoresAPendingEditAndEndsTheProgram) {
    m_app->forms().registerForm(QStringLiteral("probeRecordForm"), [](Forms& forms) { return new RecordForm(forms); });
    Form* probe = m_app->forms().show(QStringLiteral("probeRecordForm"));
    auto* lastName = probe->findChild<QLineEdit*>(QStringLiteral("Text39"));
    lastName->clear();
    QTest::keyClicks(lastName, QStringLiteral("Stored"));
    bool ended = false;
    QObject::connect(&m_app->forms(), &Forms::programEnded, [&] { ended = true; });
    action("mnuExit")->trigger();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(m_app->forms().isLoaded(WindowName::kMain));
    QSqlQuery query(QSqlDatabase::database(Application::velmoraConnection()));
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT \"LastName\" FROM anatomicaldata WHERE \"ID\" = 1")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("Stored"));
}

TEST(Startup, AFileThatIsNotADatabaseStopsStartUpWithAMessage) {
    ShownMessages().clear();
    ProgramFolder folder;
    QFile file(folder.file(QStringLiteral("Velmora.mdb")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a database");
    file.close();
    {
        Application app(folder.path(), folder.path());
        EXPECT_FALSE(app.Main());
    }
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_TRUE(ShownMessages()[0].text.contains(QStringLiteral("Velmora.mdb")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("not a database"));
}

// A damaged file is reported and left as it is; no new database takes its place, at this start or the next.
TEST(Startup, ADamagedDatabaseStopsStartUpAndIsNeverReplaced) {
    ShownMessages().clear();
    ProgramFolder folder;
    QFile file(folder.file(QStringLiteral("Velmora.mdb")));
    const QByteArray damaged = QByteArray("SQLite format 3\0", 16) + QByteArray(1500, '\x5a');
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();
    for (int start = 0; start < 2; ++start) {
        Application app(folder.path(), folder.path());
        EXPECT_FALSE(app.Main());
    }
    ASSERT_EQ(ShownMessages().size(), 2u);
    EXPECT_TRUE(ShownMessages()[0].text.contains(QStringLiteral("is damaged")))
        << ShownMessages()[0].text.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
}

}  // namespace
