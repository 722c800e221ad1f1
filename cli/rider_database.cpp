// Finding and opening the rider database from the command line.
#include "cli/rider_database.h"

#include "cli/exit_status.h"
#include "storage/program_folder.h"
#include "storage/sql_dialect.h"
#include "storage/store_choice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Where the program keeps its riders: its own folder when it can write there, else the user's data folder, which
// the program names after itself.
QString ProgramDatabase() {
    if (!IsInstalled() && QFileInfo(InstallFolder()).isWritable()) {
        return QDir(InstallFolder()).filePath(DatabaseFileName(DatabaseKind::Velmora));
    }
    const QString ownName = QCoreApplication::applicationName();
    const QString ownOrganisation = QCoreApplication::organizationName();
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Personal Velmora"));
    const QString folder = PerUserFolder();
    QCoreApplication::setOrganizationName(ownOrganisation);
    QCoreApplication::setApplicationName(ownName);
    return QDir(folder).filePath(DatabaseFileName(DatabaseKind::Velmora));
}

}  // namespace

QCommandLineOption RiderDatabaseOption() {
    return {QStringLiteral("database"),
            QStringLiteral("The rider database: a file, or a shop database as postgresql://user@server:port/database "
                           "(default: the one the program uses)."),
            QStringLiteral("location")};
}

QString RiderDatabaseLocation(const QString& given) {
    if (!given.isEmpty()) {
        return given;
    }
    const QString shop = KeptShopDatabase();
    return shop.isEmpty() ? ProgramDatabase() : shop;
}

std::unique_ptr<OpenedStore> OpenRiderDatabase(const QString& location, int& status) {
    if (!IsShopDatabaseAddress(location) && !QFileInfo(location).isFile()) {
        status = Fail(kExitNoFit,
                      QStringLiteral("There is no rider database at \"%1\".").arg(QDir::toNativeSeparators(location)));
        return nullptr;
    }
    auto opened = std::make_unique<OpenedStore>(DatabaseKind::Velmora, location);
    if (!opened->ok()) {
        status = Fail(kExitNoFit, opened->error());
        return nullptr;
    }
    status = 0;
    return opened;
}
