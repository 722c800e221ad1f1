// Test main, built three ways: for calculations a QCoreApplication (no GUI module loaded), for painting a
// QGuiApplication, for windows a headless QApplication with no modal box or print dialog ever opened. All pin the
// English (US) locale; a run under a German process locale checks that the C library really has it.
#include "tests/test_support.h"

#if defined(VELMORA_TEST_WINDOWS)
#include "ui/file_choice.h"
#include "ui/message_box.h"
#include "ui/printing.h"

#include <QApplication>
using TestApplication = QApplication;
#elif defined(VELMORA_TEST_PAINTING)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

namespace {

#if defined(VELMORA_TEST_WINDOWS)
class NoModalDialogs : public ::testing::Environment {
public:
    void SetUp() override {
        MessageBox::SetHook([](const QString& text, const QString& title) {
            ShownMessages().push_back({text, title});
        });
        MessageBox::SetAskHook([](const QString& text, const QString& title, const QStringList& buttons) {
            ShownMessages().push_back({text, title});
            std::vector<int>& answers = QuestionAnswers();
            if (answers.empty()) {
                return static_cast<int>(buttons.size()) - 1;
            }
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
        // Printing without a hook of the test's own is cancelled rather than waiting on a dialog.
        Printing::SetHook([](const Printing::Job&) { return QString(); });
        FileChoice::SetHook([](const QString&, const QString&) { return QString(); });
    }
};
#endif

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);  // settings go to a test folder, never the user's own
    // ... and one of each test process's own: ctest runs tests side by side, and a remembered rider or store choice
    // of one must never reach another.
    const QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    TestApplication app(argc, argv);  // sets the C library's locale from the environment, as the program does
    // A run meant for the German process locale must really have it, or it would pass without testing anything.
    if (qEnvironmentVariable("LC_ALL").startsWith(QLatin1String("de_DE")) && *std::localeconv()->decimal_point != ',') {
        std::fprintf(stderr, "The C library has no de_DE.UTF-8 locale: run scripts/deps.sh to generate it.\n");
        return 1;
    }
#if defined(VELMORA_TEST_WINDOWS)
    QApplication::setQuitOnLastWindowClosed(false);
#endif
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    UserLocaleChanged();
    ::testing::InitGoogleTest(&argc, argv);
#if defined(VELMORA_TEST_WINDOWS)
    ::testing::AddGlobalTestEnvironment(new NoModalDialogs);
#endif
    return RUN_ALL_TESTS();
}
