// The store choice, kept under the program's own name so that velmora-cli finds the same one.
#include "storage/store_choice.h"

#include <QDir>
#include <QSettings>

namespace {

const QString kShopDatabaseKey = QStringLiteral("Database/ShopDatabase");

const QString kOrganisation = QStringLiteral("Velmora");
const QString kProgram = QStringLiteral("Personal Velmora");

}  // namespace

QString KeptShopDatabase() {
    return QSettings(kOrganisation, kProgram).value(kShopDatabaseKey).toString();
}

void KeepShopDatabase(const QString& address) {
    QSettings settings(kOrganisation, kProgram);
    if (address.isEmpty()) {
        settings.remove(kShopDatabaseKey);
    } else {
        settings.setValue(kShopDatabaseKey, address);
    }
}

QString DatabaseLocation(DatabaseKind kind, const QString& shopDatabase, const QString& dataFolder) {
    return shopDatabase.isEmpty() ? QDir(dataFolder).filePath(DatabaseFileName(kind)) : shopDatabase;
}
