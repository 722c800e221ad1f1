// The whole program started in a temporary folder, as the window tests need it: the main window and the
// measurement window open on the sample rider, no message box shown, everything unloaded afterwards.
#pragma once

#include "app/application.h"
#include "app/main_window.h"
#include "storage/store_choice.h"
#include "tests/test_stores.h"
#include "tests/test_support.h"
#include "ui/forms.h"
#include "ui/window_names.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ShownMessages().clear();
        // Each test's windows first show where a new installation puts them, whatever an earlier test left.
        ProgramSettings().remove(QStringLiteral("windows"));
        SKIP_WITHOUT_SERVER(m_store);
        seed();
        if (HasFatalFailure()) {
            return;
        }
        m_app = newProgram();
        ASSERT_TRUE(m_app->Main());
        ASSERT_NE(mainWindow(), nullptr);
    }
    void TearDown() override {
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Rows a test needs in the database files before the program opens them (none by default).
    virtual void seed() {}
    // The program on the test's folder and store, not yet started (a restart makes a new one).
    std::unique_ptr<Application> newProgram() const {
        return std::make_unique<Application>(m_folder.path(), m_folder.path(),
                                             m_store.shop() ? m_store.location() : QString());
    }
    // Where the program keeps its riders in this run: its folder's file, or (when the tests run with
    // VELMORA_TEST_PROGRAM_STORE=shop, as ctest's ".shop" runs do) a shop database of the test's own.
    QString riderStore(DatabaseKind kind = DatabaseKind::Velmora) const {
        return m_store.shop() ? m_store.location(kind) : m_folder.file(DatabaseFileName(kind));
    }

    Forms& forms() const { return m_app->forms(); }
    Session& session() const { return m_app->session(); }
    MainWindow* mainWindow() const { return forms().find<MainWindow>(WindowName::kMain); }

    // A named child of a window; the test fails when there is none.
    template <class T>
    static T* childOf(const QObject* window, const QString& name) {
        T* found = window == nullptr ? nullptr : window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Makes a window the active one, as the fitter's click on it would, so that focus changes reach it.
    static bool activate(QWidget* window) {
        QCoreApplication::processEvents();
        window->raise();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window) && QApplication::activeWindow() == window;
    }

    ProgramFolder m_folder;
    TestStore m_store{qEnvironmentVariable("VELMORA_TEST_PROGRAM_STORE") == QLatin1String("shop")
                          ? StoreKind::ShopDatabase
                          : StoreKind::LocalFile};
    std::unique_ptr<Application> m_app;
};
