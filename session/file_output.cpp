// Whole-or-nothing file output through QSaveFile, and the failure sentences the user sees.
#include "session/file_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString FileTargetRefusal(const QString& path) {
    if (path.isEmpty()) {
        return QStringLiteral("No file name was given.");
    }
    if (QFileInfo(path).isDir()) {
        return QStringLiteral("\"%1\" is a folder: give the name of a file to write.")
            .arg(QDir::toNativeSeparators(path));
    }
    return {};
}

QString WithFileSuffix(const QString& path, const QString& suffix) {
    if (path.endsWith(suffix, Qt::CaseInsensitive) || QFileInfo::exists(path)) {
        return path;
    }
    return path + suffix;
}

namespace {

// Writes every byte, unbuffered: a buffered QSaveFile flushes in commit(), where a short write goes unnoticed and
// a cut-off file replaces the earlier one. A write that stops short (the disk filled up) is tried again for the
// rest, so that the system says why it stopped and errorString() gives the reason rather than "Unknown error".
bool WriteAll(QFileDevice& file, const QByteArray& bytes) {
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 now = file.write(bytes.constData() + written, bytes.size() - written);
        if (now <= 0) {
            return false;
        }
        written += now;
    }
    return true;
}

}  // namespace

QString WriteFileWhole(const QString& path, const QByteArray& bytes) {
    if (const QString refusal = FileTargetRefusal(path); !refusal.isEmpty()) {
        return refusal;
    }
    constexpr QIODevice::OpenMode kMode = QIODevice::WriteOnly | QIODevice::Unbuffered;
    // A device or a pipe (/dev/stdout, /dev/full) has no contents to keep, and a file written beside it and renamed
    // over it would replace the device itself, so it gets the bytes directly. QFileInfo follows links.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        QFile device(path);
        if (!device.open(kMode) || !WriteAll(device, bytes)) {
            return FileWriteFailure(path, device.errorString());
        }
        return {};
    }
    QSaveFile file(path);
    if (!file.open(kMode) || !WriteAll(file, bytes) || !file.commit()) {
        return FileWriteFailure(path, file.errorString());  // the file beside it goes with `file`
    }
    return {};
}

QString FileWriteFailure(const QString& path, const QString& reason) {
    QString text = QStringLiteral("The file \"%1\" could not be written").arg(QDir::toNativeSeparators(path));
    if (!reason.isEmpty()) {
        text += QStringLiteral(": ") + reason;
    }
    text += QLatin1Char('.');
    if (QFileInfo(path).isFile()) {
        text += QStringLiteral(" The earlier file of that name is unchanged.");
    }
    return text;
}
