// Test main: a headless QApplication, the English (US) locale pinned, and no modal box ever opened.
#include "tests/test_support.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // sets the C library's locale from the environment, as the program does
    // A run meant for the German process locale must really have it, or it would pass without testing anything.
    if (qEnvironmentVariable("LC_ALL").startsWith(QLatin1String("de_DE")) && *std::localeconv()->decimal_point != ',') {
        std::fprintf(stderr, "The C library has no de_DE.UTF-8 locale: run scripts/deps.sh to generate it.\n");
        return 1;
    }
    QApplication::setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new NoModalDialogs);
    return RUN_ALL_TESTS();
}
