// velmora-cli copy: everything one place keeps (riders, contacts, fits, frame designs and the hardware catalogue)
// copied into another, such as a station's local files into the shop database, all together or nothing.
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/json_lines.h"
#include "storage/database_copy.h"
#include "storage/opened_store.h"
#include "storage/sql_dialect.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

#include <memory>

namespace {

const QString kUsage = QStringLiteral("velmora-cli copy [--pretty] --from LOCATION --to LOCATION");

// Where a location keeps a database kind: a shop database holds both; a folder holds "Velmora.mdb" and
// "HardwareData.mdb"; a rider database file has its catalogue file beside it.
QString KindLocation(const QString& location, DatabaseKind kind) {
    if (IsShopDatabaseAddress(location)) {
        return location;
    }
    const QFileInfo given(location);
    if (given.isDir()) {
        return QDir(location).filePath(DatabaseFileName(kind));
    }
    return kind == DatabaseKind::Velmora ? location : given.dir().filePath(DatabaseFileName(kind));
}

// Both stores of a location, open: the source's must exist, the target's are created when missing (with the sample
// rows a new database starts with, which a copy of the same rows then skips).
struct OpenedPlace {
    std::unique_ptr<OpenedStore> riders;
    std::unique_ptr<OpenedStore> hardware;
    QString error;
    int status = 0;  // the exit status when a store cannot be opened
    StorePair stores() const { return {riders->store(), hardware->store()}; }
};

OpenedPlace OpenPlace(const QString& location, bool mustExist) {
    OpenedPlace place;
    for (const DatabaseKind kind : {DatabaseKind::Velmora, DatabaseKind::Hardware}) {
        const QString at = KindLocation(location, kind);
        if (mustExist && !IsShopDatabaseAddress(at) && !QFileInfo(at).isFile()) {
            // A location that names nothing is a mistake in what was asked for.
            place.error = QStringLiteral("There is no %1 at \"%2\".")
                              .arg(kind == DatabaseKind::Velmora ? QStringLiteral("rider database")
                                                                 : QStringLiteral("hardware database"),
                                   QDir::toNativeSeparators(at));
            place.status = kExitInput;
            return place;
        }
        auto opened = std::make_unique<OpenedStore>(kind, at);
        if (!opened->ok()) {
            place.error = opened->error();
            place.status = kExitDatabase;
            return place;
        }
        (kind == DatabaseKind::Velmora ? place.riders : place.hardware) = std::move(opened);
    }
    return place;
}

}  // namespace

int RunCopy(const QStringList& arguments) {
    SetCommandName(QStringLiteral("copy"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Copies everything one place keeps into another: the riders (anatomicaldata), contacts (Customers), fits "
        "(FitHistory) and frame designs (FrameData) of the rider database, and every table of the hardware "
        "catalogue. A LOCATION is a shop database (postgresql://user@server:port/database), a folder holding "
        "Velmora.mdb and HardwareData.mdb, or a rider database file with HardwareData.mdb beside it; the target's "
        "files are created when missing. Copied rows take new IDs in the target and keep their links (a fit its "
        "rider, a rider and a design their contact); a row the target holds already, equal in every field but its "
        "ID, is skipped. Everything is copied in one transaction, or nothing. Writes {\"TABLE\": {\"copied\": N, "
        "\"skipped\": M}, …} for every table on standard output.\n\n"
        "Exit status: 0 done; 2 a bad option, a source location that holds no database, or the same database "
        "twice; 4 a database that cannot be opened, or a copy the target refused (nothing was copied; standard "
        "error names the table and the row)."));
    parser.addHelpOption();
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("Where to copy from."),
                                  QStringLiteral("location"));
    const QCommandLineOption to(QStringLiteral("to"), QStringLiteral("Where to copy into."),
                                QStringLiteral("location"));
    const QCommandLineOption pretty = PrettyOption();
    parser.addOptions({from, to, pretty});
    if (!parser.parse(arguments)) {
        return Fail(kExitInput, parser.errorText());
    }
    if (parser.isSet(QStringLiteral("help"))) {
        ShowSubcommandHelp(parser, kUsage);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty() || parser.value(from).isEmpty() || parser.value(to).isEmpty()) {
        return Fail(kExitInput, QStringLiteral("give the two locations: ") + kUsage);
    }
    const OpenedPlace source = OpenPlace(parser.value(from), true);
    if (!source.error.isEmpty()) {
        return Fail(source.status, source.error);
    }
    const OpenedPlace target = OpenPlace(parser.value(to), false);
    if (!target.error.isEmpty()) {
        return Fail(target.status, target.error);
    }
    if (SharesAStore(source.stores(), target.stores())) {
        return Fail(kExitInput, QStringLiteral("--from and --to name the same database"));
    }
    const DatabaseCopy copy = CopyDatabase(source.stores(), target.stores());
    if (!copy.ok()) {
        return Fail(kExitDatabase, copy.error + QStringLiteral(" Nothing was copied."));
    }
    QJsonObject summary;
    for (const TableCopyCount& count : copy.tables) {
        summary.insert(count.table, QJsonObject{{QStringLiteral("copied"), count.copied},
                                                {QStringLiteral("skipped"), count.skipped}});
    }
    return WriteAnswer(summary, parser.isSet(pretty));
}
