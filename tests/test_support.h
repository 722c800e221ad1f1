// Shared test helpers (Qt Core only): recorded message boxes, a pinned locale per test, a temporary program
// folder, what a PDF shows, running as an ordinary user, and a disk that fills up.
#pragma once

#include "session/numbers.h"
#include "tests/qt_printers.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every message box a test causes is recorded here instead of shown (the window tests' main installs the hook).
struct ShownMessage {
    QString text;
    QString title;
};
std::vector<ShownMessage>& ShownMessages();
// The answers the windows' questions get, first to last (each question is also recorded in ShownMessages); a
// question without an answer left gets the last button.
std::vector<int>& QuestionAnswers();

// Switches the default locale for one scope (a de_DE case, for example).
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale) : m_saved(QLocale()) {
        QLocale::setDefault(locale);
        UserLocaleChanged();
    }
    ~ScopedLocale() {
        QLocale::setDefault(m_saved);
        UserLocaleChanged();
    }

private:
    QLocale m_saved;
};

// What a reader of a PDF file sees: its text as pdftotext extracts it (empty when it cannot be read).
QString PdfText(const QString& path);
// True when the PDF's first page is wider than it is tall.
bool PdfIsLandscape(const QString& path);

// While alive, the process runs as an ordinary user (nobody) when it is root, as CI is, so that file permissions
// hold for it: a read-only file in `folder` is then one the program cannot write. The folder is opened to that
// user meanwhile. Nothing changes for a process that is not root.
class AsOrdinaryUser {
public:
    explicit AsOrdinaryUser(const QString& folder);
    ~AsOrdinaryUser();
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    QString m_folder;
    bool m_switched = false;
};

// While alive, no file this process writes (nor any program it starts) can grow past `bytes`: a write beyond fails
// as it would on a full disk, where the process would otherwise be ended by a signal. Files already written keep
// their size, so a test sets up its files first.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long m_savedLimit = 0;
    void (*m_savedSignal)(int) = nullptr;
};

// A case's words as a test name: "binary sum just below a half" gives "BinarySumJustBelowAHalf". With `marks`,
// every other character shows as "_" and an empty text as "Empty" (for cases that are texts themselves).
std::string CaseName(const char* words, bool marks = false);

// The name generator for a parameterised suite whose cases have a `what` member.
struct NameFromWhat {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.what);
    }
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

// A command-line program's run: exit status, standard output and standard error.
struct CommandRun {
    int status = -1;
    QByteArray out;
    QString err;
};
// Runs `program` with `arguments`, writing `input` to its standard input, with the C library in `locale`.
CommandRun RunProgram(const QString& program, const QStringList& arguments, const QByteArray& input,
                      const QString& locale = QStringLiteral("C"));
// Runs the other station (tests/reliability/other_station.cpp, built beside the tests): one change to a store made
// by a process of its own, as another fitting station makes it. Status 0 when it was made.
CommandRun RunOtherStation(const QStringList& arguments);
