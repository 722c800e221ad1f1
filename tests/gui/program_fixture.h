// The whole program started in a temporary folder, as the window tests need it: the main window and the
// measurement window open on the sample rider, no message box shown, everything unloaded afterwards.
#pragma once

#include "app/application.h"
#include "app/main_window.h"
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
        seed();
        if (HasFatalFailure()) {
            return;
        }
        m_app = std::make_unique<Application>(m_folder.path(), m_folder.path());
        ASSERT_TRUE(m_app->Main());
        ASSERT_NE(mainWindow(), nullptr);
    }
    void TearDown() override {
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Rows a test needs in the database files before the program opens them (none by default).
    virtual void seed() {}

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
    std::unique_ptr<Application> m_app;
};
