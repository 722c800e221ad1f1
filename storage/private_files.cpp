// Private files and folders: new ones are created with the owner's access only, so there is no moment at which
// another user of the computer could open them.
#include "storage/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOwnersBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

}  // namespace

bool MakePrivate(const QString& path) {
    return QFile::setPermissions(path, QFile::permissions(path) & kOwnersBits);
}

bool MakePrivateFolder(const QString& path) {
    const QFileInfo folder(path);
    if (folder.isDir()) {
        return MakePrivate(path) || QFileInfo(path).isDir();
    }
    QDir().mkpath(folder.absolutePath());
    return QDir().mkdir(folder.absoluteFilePath(), kOwnersBits) || QFileInfo(path).isDir();
}

bool CreatePrivateFile(const QString& path) {
    QFile file(path);
    // NewOnly: a file made meanwhile by another copy of the program is not truncated.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly) || QFileInfo(path).isFile();
}

QString CopyPrivately(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        return source.errorString();
    }
    // Written beside the target under a passing name and renamed when complete: a copy cut short by a full disk
    // or a crash is never taken for the file itself.
    QTemporaryFile copy(QDir(QFileInfo(to).absolutePath()).filePath(QStringLiteral(".copy-XXXXXX")));
    if (!copy.open() || !copy.setPermissions(kOwnerOnly)) {
        return copy.errorString();
    }
    while (!source.atEnd()) {
        const QByteArray block = source.read(1 << 20);
        if (block.isEmpty() && source.error() != QFileDevice::NoError) {
            return source.errorString();
        }
        if (copy.write(block) != block.size()) {
            return copy.errorString();
        }
    }
    if (!copy.flush()) {
        return copy.errorString();
    }
    if (QFileInfo::exists(to)) {
        return QStringLiteral("a file of that name is there already");
    }
    // QFile::rename never replaces an existing file.
    if (!copy.rename(to)) {
        return copy.errorString();
    }
    copy.setAutoRemove(false);  // it is the copy now, no longer a passing file
    return {};
}
