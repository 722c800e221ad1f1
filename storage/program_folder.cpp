// Program folder lookup.
#include "storage/program_folder.h"

#include "storage/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {

QString SharedFilesFolder() {
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../share/velmora"));
}

}  // namespace

bool IsInstalled() {
    const QString help = QStringLiteral("personal velmora help.hlp");
    return !QFileInfo::exists(QDir(QCoreApplication::applicationDirPath()).filePath(help)) &&
           QFileInfo::exists(QDir(SharedFilesFolder()).filePath(help));
}

QString InstallFolder() {
    return IsInstalled() ? QDir::cleanPath(SharedFilesFolder()) : QCoreApplication::applicationDirPath();
}

QString PerUserFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

DataFolderChoice PrepareDataFolder(const QString& installFolder, const QString& perUserFolder, bool installWritable) {
    if (installWritable) {
        return {installFolder, {}};
    }
    QDir().mkpath(perUserFolder);
    const QString riders = QDir(perUserFolder).filePath(DatabaseFileName(DatabaseKind::Velmora));
    const bool firstUse = !QFileInfo::exists(riders);
    QStringList copied;
    for (const DatabaseKind kind : {DatabaseKind::Velmora, DatabaseKind::Hardware}) {
        const QString name = DatabaseFileName(kind);
        const QString target = QDir(perUserFolder).filePath(name);
        const QString installed = QDir(installFolder).filePath(name);
        if (!QFileInfo::exists(target) && QFileInfo(installed).isFile() && QFile::copy(installed, target)) {
            QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            copied << name;
        }
    }
    if (!firstUse) {
        return {perUserFolder, {}};  // told before
    }
    QString notice = QStringLiteral(
                         "The program folder \"%1\" cannot be written, so Personal Velmora keeps your "
                         "riders in \"%2\" from now on.")
                         .arg(QDir::toNativeSeparators(installFolder), QDir::toNativeSeparators(perUserFolder));
    if (copied.contains(DatabaseFileName(DatabaseKind::Velmora))) {
        notice += QStringLiteral(" The riders stored in the program folder were copied there.");
    }
    return {perUserFolder, notice};
}
