// Test helpers.
#include "tests/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <sys/resource.h>
#include <unistd.h>

#include <cctype>
#include <csignal>

std::vector<ShownMessage>& ShownMessages() {
    static std::vector<ShownMessage> messages;
    return messages;
}

// The question hook takes answers from the front, one per question. With none left it picks the
// last button, index 2 of three.
std::vector<int>& QuestionAnswers() {
    static std::vector<int> answers;
    return answers;
}

ProgramFolder::ProgramFolder() {
    // The build puts the run-time files beside the test executables.
    const QDir bin(QCoreApplication::applicationDirPath());
    for (const QString& name :
         {QStringLiteral("personal velmora help.hlp"), QStringLiteral("welcome.hlp"), QStringLiteral("mylogo.bmp")}) {
        QFile::copy(bin.filePath(name), m_dir.filePath(name));
    }
}

namespace {

// A program that cannot start, runs past 30 seconds or exits with an error gives an empty string,
// which callers cannot tell from empty output.
QString PopplerOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QString PdfText(const QString& path) {
    // The final dash sends the text to standard output, where PopplerOutput reads it.
    return PopplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

bool PdfIsLandscape(const QString& path) {
    // A page of 842 x 595 counts as landscape, 595 x 842 does not. A square page, or a failed
    // pdfinfo run with no size to match, also gives false.
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"))
                                             .match(PopplerOutput(QStringLiteral("pdfinfo"), {path}));
    return size.hasMatch() && size.captured(1).toDouble() > size.captured(2).toDouble();
}

AsOrdinaryUser::AsOrdinaryUser(const QString& folder) : m_folder(folder) {
    if (geteuid() != 0) {
        return;
    }
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNoGroup = 65534;
    // Done while still root, since the user switched to below could not change the permissions of
    // a folder it does not own.
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                        QFile::WriteOther | QFile::ExeOther);
    // The group goes too (root's group would read the folder's group bits). The saved IDs stay root, so the
    // destructor can switch back.
    if (setresgid(kNoGroup, kNoGroup, 0) != 0) {
        return;
    }
    // The user changes last: without root's user ID the process could no longer take on an
    // unrelated group.
    m_switched = setresuid(kNobody, kNobody, 0) == 0;
    if (!m_switched) {
        // The group has already changed by now, so it is put back rather than leaving the process
        // half switched.
        setresgid(0, 0, 0);
    }
}

AsOrdinaryUser::~AsOrdinaryUser() {
    if (m_switched) {
        // The user comes back first, through the saved ID, because resetting the permissions of
        // root's folder needs root again.
        setresuid(0, 0, 0);
        setresgid(0, 0, 0);
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

FileSizeLimit::FileSizeLimit(long long bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is saved and changed. The hard limit stays as it was, so even an
    // ordinary user may raise the soft one again afterwards.
    m_savedLimit = limit.rlim_cur;
    // Without a handler, SIGXFSZ ends the process; ignored, the write fails with EFBIG, as ENOSPC on a full disk.
    m_savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

// The limit is lifted before the signal's old handling returns, so no write in between can end the
// process.
FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_savedLimit);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_savedSignal);
}

// Builds a test name from free text. Without marks, "no rider, 2 items" becomes NoRider2Items;
// with marks, each other character turns into an underscore and only the first letter is raised,
// so "a-b" gives A_b and stays distinct from "ab".
std::string CaseName(const char* words, bool marks) {
    std::string name;
    bool capital = true;
    for (const char* c = words; *c != '\0'; ++c) {
        // isalnum and toupper are undefined for negative values, which a plain char may hold for
        // bytes above 127.
        const unsigned char ch = static_cast<unsigned char>(*c);
        if (std::isalnum(ch)) {
            name += capital ? static_cast<char>(std::toupper(ch)) : static_cast<char>(ch);
            capital = false;
        } else if (marks) {
            name += '_';
        } else {
            capital = true;
        }
    }
    return name.empty() ? std::string("Empty") : name;
}

CommandRun RunProgram(const QString& program, const QStringList& arguments, const QByteArray& input,
                      const QString& locale) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides the other locale variables; the rest of the environment is inherited.
    environment.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        return {};
    }
    process.write(input);
    // Marks the end of the input once it is written; a program that reads to the end would
    // otherwise wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

CommandRun RunOtherStation(const QStringList& arguments) {
    return RunProgram(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("other_station")), arguments,
                      QByteArray());
}
