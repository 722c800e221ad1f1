// The program's logo, read once.
#include "ui/program_logo.h"

#include <QDir>
#include <QImageReader>

#include <map>

QPixmap ProgramLogo(const QString& installFolder) {
    // Windows are made on one thread; a folder is read once however often its windows are loaded.
    static std::map<QString, QPixmap> read;
    const auto it = read.find(installFolder);
    if (it != read.end()) {
        return it->second;
    }
    QImageReader reader(QDir(installFolder).filePath(QStringLiteral("mylogo.bmp")), "bmp");
    reader.setAutoDetectImageFormat(false);
    return read[installFolder] = QPixmap::fromImage(reader.read());
}
