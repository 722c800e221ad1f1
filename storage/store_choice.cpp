// The store choice, kept under the program's own name so that velmora-cli finds the same one.
#include "storage/store_choice.h"

#include "storage/private_files.h"
#include "storage/shop_database.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString kShopDatabaseKey = QStringLiteral("Database/ShopDatabase");

const QString kOrganisation = QStringLiteral("Velmora");
const QString kProgram = QStringLiteral("Personal Velmora");

}  // namespace

QString KeptShopDatabase() {
    return QSettings(kOrganisation, kProgram).value(kShopDatabaseKey).toString();
}

QString KeepShopDatabase(const QString& address) {
    if (!address.isEmpty()) {
        if (const ShopDatabaseAddress read = ReadShopDatabaseAddress(address); !read.ok()) {
            return read.error;
        }
    }
    KeepSettingsPrivate();
    QSettings settings(kOrganisation, kProgram);
    if (address.isEmpty()) {
        settings.remove(kShopDatabaseKey);
    } else {
        settings.setValue(kShopDatabaseKey, address);
    }
    return {};
}

QSettings ProgramSettings() {
    return QSettings(kOrganisation, kProgram);
}

void KeepSettingsPrivate() {
#if !defined(Q_OS_WIN)  // the registry keeps Windows settings, in a part only the user can read
    const QString file = QSettings(kOrganisation, kProgram).fileName();
    // Qt replaces the file on every write with one of the same permissions. The folder may be one of all programs'
    // settings, so it is only made, never changed.
    if (QDir().mkpath(QFileInfo(file).absolutePath()) && CreatePrivateFile(file)) {
        MakePrivate(file);
    }
#endif
}

QString DatabaseLocation(DatabaseKind kind, const QString& shopDatabase, const QString& dataFolder) {
    return shopDatabase.isEmpty() ? QDir(dataFolder).filePath(DatabaseFileName(kind)) : shopDatabase;
}
