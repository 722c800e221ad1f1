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

// Where the program keeps its database files: its own folder when it can write there, else the user's data folder,
// which the program names after itself.
QString ProgramDatabase(DatabaseKind kind) {
    if (!IsInstalled() && QFileInfo(InstallFolder()).isWritable()) {
        return QDir(InstallFolder()).filePath(DatabaseFileName(kind));
    }
    const QString ownName = QCoreApplication::applicationName();
    const QString ownOrganisation = QCoreApplication::organizationName();
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Personal Velmora"));
    const QString folder = PerUserFolder();
    QCoreApplication::setOrganizationName(ownOrganisation);
    QCoreApplication::setApplicationName(ownName);
    return QDir(folder).filePath(DatabaseFileName(kind));
}

// What a database kind is called in messages.
QString DatabaseWord(DatabaseKind kind) {
    return kind == DatabaseKind::Velmora ? QStringLiteral("rider database") : QStringLiteral("hardware database");
}

}  // namespace

QCommandLineOption RiderDatabaseOption(DatabaseKind kind) {
    return {QStringLiteral("database"),
            QStringLiteral("The %1: a file, or a shop database as postgresql://user@server:port/database "
                           "(default: the one the program uses).")
                .arg(DatabaseWord(kind)),
            QStringLiteral("location")};
}

QString RiderDatabaseLocation(const QString& given, DatabaseKind kind) {
    if (!given.isEmpty()) {
        return given;
    }
    const QString shop = KeptShopDatabase();
    return shop.isEmpty() ? ProgramDatabase(kind) : shop;
}

std::unique_ptr<OpenedStore> OpenStoredDatabase(const QString& location, DatabaseKind kind, LineFailure& failure) {
    if (!IsShopDatabaseAddress(location) && !QFileInfo(location).isFile()) {
        // A location that names no file is a mistake in what was asked for.
        failure = {
            kExitInput,
            QStringLiteral("There is no %1 at \"%2\".").arg(DatabaseWord(kind), QDir::toNativeSeparators(location))};
        return nullptr;
    }
    auto opened = std::make_unique<OpenedStore>(kind, location);
    if (!opened->ok()) {
        failure = {kExitDatabase, opened->error()};
        return nullptr;
    }
    return opened;
}

std::unique_ptr<OpenedStore> OpenRiderDatabase(const QString& location, int& status, DatabaseKind kind) {
    LineFailure failure;
    auto opened = OpenStoredDatabase(location, kind, failure);
    status = opened ? 0 : Fail(failure.status, failure.message);
    return opened;
}

std::optional<qint64> RiderIdArgument(const QStringList& positional) {
    bool ok = false;
    const qint64 riderId = positional.size() == 1 ? positional.first().toLongLong(&ok) : 0;
    return ok && riderId > 0 ? std::optional<qint64>(riderId) : std::nullopt;
}
