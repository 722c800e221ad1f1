// Shared test helpers: recorded message boxes, a pinned locale per test, a temporary program folder.
#pragma once

#include <QLocale>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

// Every message box a test causes is recorded here instead of shown.
struct ShownMessage {
    QString text;
    QString title;
};
std::vector<ShownMessage>& ShownMessages();

class NoModalDialogs : public ::testing::Environment {
public:
    void SetUp() override;
};

// Switches the default locale for one scope (a de_DE case, for example).
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale) : m_saved(QLocale()) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

// A temporary program folder with the run-time files (help, logo) beside where the databases will be made.
class ProgramFolder {
public:
    ProgramFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
