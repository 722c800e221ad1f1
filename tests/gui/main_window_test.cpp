// The main window as the fitter finds it at start, its menus, and the end of the program.
#include "app/main_window.h"
#include "app/application.h"
#include "storage/record_navigator.h"
#include "tests/test_support.h"
#include "ui/field_binder.h"
#include "ui/form.h"
#include "ui/printing.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSqlQuery>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// A window with one bound record field, to show that closing the program stores what is pending.
class RecordForm : public Form {
public:
    explicit RecordForm(Forms& forms)
        : Form(forms, QStringLiteral("frmRecordProbe")),
          m_riders(forms.context().velmoraConnection, QStringLiteral("anatomicaldata")),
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

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ShownMessages().clear();
        m_app = std::make_unique<Application>(m_folder.path(), m_folder.path());
        ASSERT_TRUE(m_app->Main());
        m_main = m_app->forms().find<MainWindow>(QStringLiteral("frmMain"));
        ASSERT_NE(m_main, nullptr);
    }
    void TearDown() override {
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class T>
    T* child(const char* name) const {
        return m_main->findChild<T*>(QString::fromLatin1(name));
    }
    QAction* action(const char* name) const { return child<QAction>(name); }

    ProgramFolder m_folder;
    std::unique_ptr<Application> m_app;
    MainWindow* m_main = nullptr;
};

TEST_F(MainWindowTest, StartsWithTheLayoutAndStateOfANewSession) {
    EXPECT_EQ(m_main->windowTitle(), QStringLiteral("Personal Velmora "));
    EXPECT_FALSE(child<QPushButton>("cmdDrawRider")->isEnabled());
    EXPECT_EQ(child<QPushButton>("Command5")->text(), QStringLiteral("Velmora"));
    EXPECT_EQ(child<QPushButton>("Command2")->text(), QStringLiteral("Clear Graphics"));
    EXPECT_TRUE(child<QPushButton>("Command4")->isVisible());
    EXPECT_FALSE(child<QPushButton>("Command1")->isVisible());
    EXPECT_FALSE(child<QPushButton>("Command6")->isVisible());
    auto* slider = child<QSlider>("Slider1");
    EXPECT_EQ(slider->value(), 7);
    EXPECT_EQ(slider->minimum(), 1);
    EXPECT_EQ(slider->maximum(), 13);
    EXPECT_EQ(slider->pageStep(), 2);
    EXPECT_TRUE(child<QLineEdit>("Text1")->text().isEmpty());
    EXPECT_EQ(m_app->session().FitComputed, 0);
    EXPECT_EQ(m_app->session().DesignComputed, 0);
    EXPECT_EQ(m_app->session().RiderRecordSource, QStringLiteral("anatomicaldata"));
    EXPECT_FALSE(m_app->forms().isLoaded(QStringLiteral("frmSplash")));
    EXPECT_TRUE(m_app->forms().isLoaded(QStringLiteral("frmVmBodyMeasurements")));
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(MainWindowTest, DrawRiderUsesHalfTheSliderPositionAsScale) {
    auto* draw = child<QPushButton>("cmdDrawRider");
    auto* slider = child<QSlider>("Slider1");
    draw->setEnabled(true);
    QTest::mouseClick(draw, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(m_app->session().RiderScale, 3.5);
    m_app->session().FitComputed = 0;
    slider->setValue(1);  // no fit: the slider only moves
    EXPECT_DOUBLE_EQ(m_app->session().RiderScale, 3.5);
    QTest::mouseClick(draw, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(m_app->session().RiderScale, 0.5);
    slider->setValue(13);  // drawn: the slider redraws at the new scale
    EXPECT_DOUBLE_EQ(m_app->session().RiderScale, 6.5);
}

TEST_F(MainWindowTest, ClearGraphicsBeforeDrawingLeavesABlankSurface) {
    QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);
    const QImage& image = m_main->surface().image();
    EXPECT_EQ(image.pixelColor(10, 10), m_main->surface().backColor());
    EXPECT_TRUE(child<QLineEdit>("Text2")->text().isEmpty());
}

TEST_F(MainWindowTest, AboutShowsProductAndVersion) {
    action("mnuHelpAbout")->trigger();
    Form* about = m_app->forms().find(QStringLiteral("frmAbout"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Personal Velmora "));
    EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 2.4.2"));
    EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Personal Velmora"));
    QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_FALSE(m_app->forms().isLoaded(QStringLiteral("frmAbout")));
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

TEST_F(MainWindowTest, PrintGraphicsWritesALandscapeColourPage) {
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
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

TEST_F(MainWindowTest, ExitStoresAPendingEditAndEndsTheProgram) {
    m_app->forms().registerForm(QStringLiteral("frmRecordProbe"), [](Forms& forms) { return new RecordForm(forms); });
    Form* probe = m_app->forms().show(QStringLiteral("frmRecordProbe"));
    auto* lastName = probe->findChild<QLineEdit*>(QStringLiteral("Text39"));
    lastName->clear();
    QTest::keyClicks(lastName, QStringLiteral("Stored"));
    bool ended = false;
    QObject::connect(&m_app->forms(), &Forms::programEnded, [&] { ended = true; });
    action("mnuExit")->trigger();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(m_app->forms().isLoaded(QStringLiteral("frmMain")));
    QSqlQuery query(QSqlDatabase::database(Application::velmoraConnection()));
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT LastName FROM anatomicaldata WHERE ID = 1")));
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

}  // namespace
