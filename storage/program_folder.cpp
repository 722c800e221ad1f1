// Program folder lookup.
#include "storage/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString InstallFolder() {
    return QCoreApplication::applicationDirPath();
}

QString DataFolder() {
    const QString install = InstallFolder();
    if (QFileInfo(install).isWritable()) {
        return install;
    }
    const QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(perUser);
    return perUser;
}

QString DataFilePath(const QString& fileName) {
    const QString folder = DataFolder();
    const QString path = QDir(folder).filePath(fileName);
    const QString installed = QDir(InstallFolder()).filePath(fileName);
    if (folder != InstallFolder() && !QFileInfo::exists(path) && QFileInfo::exists(installed)) {
        QFile::copy(installed, path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    return path;
}
