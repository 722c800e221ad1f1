// Marks of the copies of the program that have a local database file open, and the note of a check owed.
#include "storage/open_marks.h"

#include "storage/private_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <filesystem>
#include <map>
#include <memory>

namespace {

QString MarkPrefix(const QString& path) {
    return QFileInfo(path).fileName() + QStringLiteral("-open-");
}

QString OwedCheckNote(const QString& path) {
    return QFileInfo(path).absoluteFilePath() + QStringLiteral("-unchecked");
}

// A mark is judged by its process alone: how old it is says nothing, as a copy keeps a file open all day.
std::unique_ptr<QLockFile> Mark(const QString& path) {
    auto mark = std::make_unique<QLockFile>(path);
    mark->setStaleLockTime(0);
    return mark;
}

struct HeldMark {
    QString path;  // of the database file
    std::unique_ptr<QLockFile> lock;
};

// The marks this process holds, by connection; connections are opened and closed on one thread.
std::map<QString, HeldMark>& HeldMarks() {
    static std::map<QString, HeldMark> held;
    return held;
}

// How the file was when the last copy closed it: its size and the time of its last write, to the nanosecond where
// the file system keeps it.
QString ClosedRecord(const QString& path) {
    return QFileInfo(path).absoluteFilePath() + QStringLiteral("-closed");
}

QByteArray FileState(const QString& path) {
    std::error_code failed;
    const std::filesystem::path file(path.toStdWString());
    const auto size = std::filesystem::file_size(file, failed);
    const auto written = std::filesystem::last_write_time(file, failed);
    if (failed) {
        return {};
    }
    return QByteArray::number(static_cast<qulonglong>(size)) + ' ' +
           QByteArray::number(static_cast<qlonglong>(written.time_since_epoch().count()));
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

bool MarkFileOpen(const QString& path, const QString& connectionName) {
    UnmarkFileOpen(connectionName);
    const QDir folder = QFileInfo(path).absoluteDir();
    const QString note = OwedCheckNote(path);
    bool othersOpen = false;
    for (const QString& name : folder.entryList({MarkPrefix(path) + QLatin1Char('*')}, QDir::Files | QDir::Hidden)) {
        if (name.endsWith(QLatin1String(".rmlock"))) {
            continue;  // QLockFile's own lock while it removes a left mark
        }
        // Taking a mark succeeds only when no running copy holds it; the mark then goes with `left`.
        const auto left = Mark(folder.filePath(name));
        if (left->tryLock(0)) {
            CreatePrivateFile(note);
        } else {
            othersOpen = true;
        }
    }
    // With no copy running, a file written since the last copy closed it was changed by something else (a copy of
    // the file put back, another program): it is read whole too, as is a file no copy has closed here yet (one
    // brought from elsewhere, or kept by an earlier version of the program).
    const QByteArray closed = ReadFile(ClosedRecord(path));
    if (!othersOpen && QFileInfo::exists(path) && (closed.isEmpty() || closed != FileState(path))) {
        CreatePrivateFile(note);
    }
    static int opened = 0;
    auto own = Mark(folder.filePath(MarkPrefix(path) +
                                    QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(++opened)));
    if (own->tryLock(0)) {
        MakePrivate(own->fileName());
        HeldMarks()[connectionName] = HeldMark{QFileInfo(path).absoluteFilePath(), std::move(own)};
    }
    return QFileInfo::exists(note);
}

void UnmarkFileOpen(const QString& connectionName) {
    const auto it = HeldMarks().find(connectionName);
    if (it == HeldMarks().end()) {
        return;
    }
    const QString path = it->second.path;
    HeldMarks().erase(it);  // the lock's end removes its file
    const QString record = ClosedRecord(path);
    QFile::remove(record);
    const QByteArray state = FileState(path);
    QFile file(record);
    if (!state.isEmpty() &&
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) {
        file.write(state);
    }
}

void NoteFileCheck(const QString& path, bool passed) {
    if (passed) {
        QFile::remove(OwedCheckNote(path));
    } else {
        CreatePrivateFile(OwedCheckNote(path));
    }
}
