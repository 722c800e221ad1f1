// What the desktop expects of every window: Ctrl+Q to quit, F1 for the window's help, windows standing where they
// were left, and the program's icon.
#include "app/main_window.h"
#include "app/termination_signals.h"
#include "storage/store_choice.h"
#include "tests/gui/program_fixture.h"
#include "ui/file_choice.h"
#include "ui/form.h"
#include "ui/help_viewer.h"
#include "ui/window_names.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace {

const QString kHelpWindow = QStringLiteral("help:personal velmora help.hlp");

// A window with nothing but a line edit: a pending edit to store, and a window to press keys in.
class ProbeForm : public Form {
public:
    explicit ProbeForm(Forms& forms) : Form(forms, QStringLiteral("probeForm")) {
        auto* line = new QLineEdit(this);
        line->setObjectName(QStringLiteral("txtProbe"));
        setCentralWidget(line);
    }
};

class DesktopConventions : public ProgramFixture {
protected:
    QTextBrowser* help() const { return mainWindow()->findChild<QTextBrowser*>(kHelpWindow); }
    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // Where the anchor `name` starts in the help text, if the help has it.
    static std::optional<int> anchorPosition(const QTextDocument& document, const QString& name) {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (block.charFormat().anchorNames().contains(name)) {
                return block.position();
            }
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                if (fragment.fragment().charFormat().anchorNames().contains(name)) {
                    return fragment.fragment().position();
                }
            }
        }
        return std::nullopt;
    }
};

TEST_F(DesktopConventions, CtrlQInAnyWindowStoresWhatIsPendingAndEndsTheProgram) {
    QAction* exit = childOf<QAction>(mainWindow(), QStringLiteral("mnuExit"));
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));

    Form* measurement = forms().show(WindowName::kBodyMeasurements);
    ASSERT_NE(measurement, nullptr);
    auto* lastName = childOf<QLineEdit>(measurement, QStringLiteral("Text39"));
    ASSERT_NE(lastName, nullptr);
    lastName->setText(QStringLiteral("Quitting"));
    ASSERT_TRUE(activate(measurement));
    bool ended = false;
    QObject::connect(&forms(), &Forms::programEnded, [&] { ended = true; });
    QTest::keyClick(lastName, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(forms().isLoaded(WindowName::kMain));
    QSqlQuery query(QSqlDatabase::database(Application::velmoraConnection()));
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT \"LastName\" FROM anatomicaldata WHERE \"LastName\" = 'Quitting'")));
    EXPECT_TRUE(query.next());
}

// Log-out ends the programs still running with SIGTERM: Velmora ends as Exit ends it, storing the edit pending in
// the measurement window; a second signal would end it at once.
TEST_F(DesktopConventions, TheSessionsSigtermStoresWhatIsPendingAndEndsTheProgram) {
    EndOnTerminationSignals(forms());
    Form* measurement = forms().show(WindowName::kBodyMeasurements);
    ASSERT_NE(measurement, nullptr);
    auto* lastName = childOf<QLineEdit>(measurement, QStringLiteral("Text39"));
    ASSERT_NE(lastName, nullptr);
    lastName->setText(QStringLiteral("Terminated"));
    bool ended = false;
    QObject::connect(&forms(), &Forms::programEnded, [&] { ended = true; });
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    EXPECT_FALSE(forms().isLoaded(WindowName::kMain));
    QSqlQuery query(QSqlDatabase::database(Application::velmoraConnection()));
    ASSERT_TRUE(
        query.exec(QStringLiteral("SELECT \"LastName\" FROM anatomicaldata WHERE \"LastName\" = 'Terminated'")));
    EXPECT_TRUE(query.next());
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// Every window with a topic names an anchor the help file has: a renamed anchor would open the help at its top.
TEST_F(DesktopConventions, EveryWindowsTopicIsAnAnchorOfTheHelpFile) {
    QTextDocument document;
    QFile file(m_folder.file(QStringLiteral("personal velmora help.hlp")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    document.setHtml(QString::fromUtf8(file.readAll()));
    for (const QString& window :
         {WindowName::kMain, WindowName::kBodyMeasurements, WindowName::kFitPreferences, WindowName::kSizeData,
          WindowName::kBikeSetup, WindowName::kSeatTubeAngle, WindowName::kFitHistory, QStringLiteral("dlgFindRider"),
          WindowName::kCustomerData, WindowName::kBikesThatFit, WindowName::kDesignParameters,
          WindowName::kKestraneHandling, WindowName::kFrameData, WindowName::kHardwareSelection,
          WindowName::kHardwareMaintenance, QStringLiteral("dlgShopDatabase")}) {
        SCOPED_TRACE(window.toStdString());
        const QString topic = HelpViewer::TopicOf(window);
        ASSERT_FALSE(topic.isEmpty());
        EXPECT_TRUE(anchorPosition(document, topic).has_value()) << topic.toStdString();
    }
}

// F1 opens the help scrolled to the active window's topic; a window without one (About) takes its owner's.
TEST_F(DesktopConventions, F1OpensTheHelpAtTheActiveWindowsTopic) {
    struct Case {
        QString window;
        QString topic;
    };
    for (const Case& row : {Case{WindowName::kMain, QStringLiteral("main")},
                            Case{WindowName::kBodyMeasurements, QStringLiteral("measure")},
                            Case{WindowName::kCustomerData, QStringLiteral("riderdata")},
                            Case{WindowName::kAbout, QStringLiteral("main")}}) {
        SCOPED_TRACE(row.window.toStdString());
        Form* window = forms().show(row.window);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(activate(window));
        QTest::keyClick(window, Qt::Key_F1);
        QTextBrowser* browser = help();
        ASSERT_NE(browser, nullptr);
        const auto anchor = anchorPosition(*browser->document(), row.topic);
        ASSERT_TRUE(anchor.has_value());
        QTextCursor cursor(browser->document());
        cursor.setPosition(*anchor);
        // The topic's first line is at the top of the page, or on it when the help ends before a page more.
        const int top = browser->cursorRect(cursor).top();
        const QScrollBar* scroll = browser->verticalScrollBar();
        EXPECT_GE(top, 0);
        EXPECT_LT(top, browser->viewport()->height());
        if (scroll->value() < scroll->maximum()) {
            EXPECT_LT(top, browser->fontMetrics().height() * 2);
        }
        if (row.topic != QStringLiteral("main")) {
            EXPECT_GT(scroll->value(), 0);
        }
    }
}

TEST_F(DesktopConventions, TheHelpWindowOpensWhollyOnTheScreen) {
    mainWindow()->showHelpMain();
    ASSERT_NE(help(), nullptr);
    EXPECT_TRUE(available().contains(help()->frameGeometry()))
        << help()->frameGeometry().width() << "x" << help()->frameGeometry().height();
}

TEST_F(DesktopConventions, AWindowShowsWhereItWasLeftAlsoAfterARestart) {
    Form* about = forms().show(WindowName::kAbout);
    ASSERT_NE(about, nullptr);
    const QRect left(available().topLeft() + QPoint(30, 40), about->size());
    about->setGeometry(left);
    forms().unload(WindowName::kAbout);
    about = forms().show(WindowName::kAbout);
    EXPECT_EQ(about->geometry(), left);

    m_app.reset();
    m_app = newProgram();
    ASSERT_TRUE(m_app->Main());
    about = forms().show(WindowName::kAbout);
    EXPECT_EQ(about->geometry(), left);
}

// Left on a screen that is no longer there (or larger than today's): it comes back wholly on the primary screen.
TEST_F(DesktopConventions, AWindowLeftOffTheScreenComesBackOnIt) {
    forms().registerForm(QStringLiteral("probeForm"), [](Forms& forms) { return new ProbeForm(forms); });
    for (const QRect& left : {QRect(available().right() + 500, available().bottom() + 400, 300, 200),
                              QRect(available().topLeft(), available().size() + QSize(400, 300))}) {
        SCOPED_TRACE(left.width());
        Form* probe = forms().show(QStringLiteral("probeForm"));
        ASSERT_NE(probe, nullptr);
        probe->setGeometry(left);
        forms().unload(QStringLiteral("probeForm"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        probe = forms().show(QStringLiteral("probeForm"));
        EXPECT_TRUE(available().contains(probe->frameGeometry()))
            << probe->frameGeometry().x() << "," << probe->frameGeometry().y() << " " << probe->frameGeometry().width()
            << "x" << probe->frameGeometry().height();
        forms().unload(QStringLiteral("probeForm"));
    }
}

// Built into the program, so it shows before the program is installed and wherever its folder is copied.
TEST_F(DesktopConventions, EveryWindowCarriesTheProgramsIcon) {
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/icons/velmora.svg")));
    for (const QString& name : {WindowName::kMain, WindowName::kBodyMeasurements, WindowName::kAbout}) {
        SCOPED_TRACE(name.toStdString());
        Form* window = forms().show(name);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->windowIcon().pixmap(32, 32).isNull());
    }
}

TEST_F(DesktopConventions, TheStatusBarSaysWhichStoreKeepsTheRiders) {
    auto* store = childOf<QLabel>(mainWindow(), QStringLiteral("lblStore"));
    ASSERT_NE(store, nullptr);
    if (m_store.shop()) {
        EXPECT_TRUE(store->text().startsWith(QLatin1Char('"'))) << store->text().toStdString();
        EXPECT_TRUE(store->text().contains(QStringLiteral(" on "))) << store->text().toStdString();
    } else {
        EXPECT_EQ(store->text(), QStringLiteral("Local files"));
    }
    EXPECT_TRUE(mainWindow()->windowTitle().startsWith(QStringLiteral("Personal Velmora")));
}

TEST(SaveFileNames, SayWhoseAndFromWhenWithoutCharactersFileSystemsRefuse) {
    struct Case {
        const char* label;
        QString rider;
        QString expected;
    };
    const QDate date(2026, 12, 15);
    for (const Case& row :
         {Case{"a rider", QStringLiteral("Anna Becker"), QStringLiteral("Anna Becker 2026-12-15 fit sheet.pdf")},
          Case{"no rider", QStringLiteral("  "), QStringLiteral("2026-12-15 fit sheet.pdf")},
          Case{"blanks and a slash", QStringLiteral(" Anna/Ben  Becker "),
               QStringLiteral("Anna-Ben Becker 2026-12-15 fit sheet.pdf")}}) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(FileChoice::SuggestedFileName(row.rider, QStringLiteral("fit sheet"), QStringLiteral(".pdf"), date),
                  row.expected);
    }
}

// The documents folder first, then wherever a file was saved last; a name with a folder of its own keeps it.
TEST(SaveFileNames, TheSaveDialogStartsInTheFolderLastSavedIn) {
    ProgramSettings().remove(QStringLiteral("Files"));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(FileChoice::SuggestedPath(QStringLiteral("a.pdf")), QDir(documents).filePath(QStringLiteral("a.pdf")));

    const QTemporaryDir elsewhere;
    const QString chosen = QDir(elsewhere.path()).filePath(QStringLiteral("chosen.pdf"));
    FileChoice::SetHook([&](const QString&, const QString&) { return chosen; });
    EXPECT_EQ(FileChoice::AskSaveFileName(nullptr, QStringLiteral("Save"), QStringLiteral("a.pdf"), QString()), chosen);
    FileChoice::SetHook([](const QString&, const QString&) { return QString(); });
    EXPECT_EQ(FileChoice::SuggestedPath(QStringLiteral("b.pdf")),
              QDir(elsewhere.path()).filePath(QStringLiteral("b.pdf")));
    EXPECT_EQ(FileChoice::SuggestedPath(QStringLiteral("/srv/b.pdf")), QStringLiteral("/srv/b.pdf"));
    // A cancelled dialog leaves the folder as it was.
    EXPECT_TRUE(
        FileChoice::AskSaveFileName(nullptr, QStringLiteral("Save"), QStringLiteral("c.pdf"), QString()).isEmpty());
    EXPECT_EQ(FileChoice::SuggestedPath(QStringLiteral("c.pdf")),
              QDir(elsewhere.path()).filePath(QStringLiteral("c.pdf")));
    ProgramSettings().remove(QStringLiteral("Files"));
}

// An item whose dialog asks something more before anything is done ends with "…"; one that acts or shows a window
// at once does not.
TEST_F(DesktopConventions, MenuItemsThatAskMoreEndWithAnEllipsis) {
    struct Case {
        const char* action;
        bool asksMore;
    };
    for (const Case& row :
         {Case{"mnuSaveDrawing", true}, Case{"mnuExportRiders", true}, Case{"mnuImportRiders", true},
          Case{"mnuShopDatabase", true}, Case{"mnuFindRider", true}, Case{"mnuDeleteRider", true},
          Case{"mnuGraphicsPdf", true}, Case{"mnuGraphicsPrintPreview", true}, Case{"mnuPrintFitSheet", true},
          Case{"mnuFitSheetPreview", true}, Case{"mnuFitSheetPdf", true}, Case{"mnuFitHistory", false},
          Case{"mnuMeasure", false}, Case{"mnuExit", false}}) {
        SCOPED_TRACE(row.action);
        const QAction* action = childOf<QAction>(mainWindow(), QString::fromLatin1(row.action));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text().endsWith(QChar(0x2026)), row.asksMore) << action->text().toStdString();
    }
}

}  // namespace
