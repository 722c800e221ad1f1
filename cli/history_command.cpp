// velmora-cli history: a rider's stored fits as JSON, newest first, read from the program's rider database.
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/json_lines.h"
#include "cli/rider_database.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// The rider is looked up before the fits so that an unknown ID ends with status 3, while a known
// rider without fits gets an empty "fits" list and status 0.
int WriteHistory(const Store& store, qint64 riderId, bool pretty) {
    const RiderLookup rider = store.rider(riderId);
    // Tested before `found`, so that a failed read is reported as a database error and not as a
    // rider who does not exist.
    if (!rider.error.isEmpty()) {
        return Fail(kExitDatabase, QStringLiteral("The riders cannot be read: %1").arg(rider.error));
    }
    if (!rider.found) {
        return Fail(kExitNoFit, QStringLiteral("There is no rider with the ID %1.").arg(riderId));
    }
    const RiderFits stored = store.fitsOfRider(riderId);
    if (!stored.error.isEmpty()) {
        return Fail(kExitDatabase, QStringLiteral("The fit history cannot be read: %1").arg(stored.error));
    }
    QJsonArray fits;
    for (const QVariantMap& fit : stored.fits) {
        // The map's keys become the member names unchanged, and the fits keep the order in which
        // the store returned them.
        fits.append(QJsonObject::fromVariantMap(fit));
    }
    // QJsonObject keeps its keys sorted, so the written order is FirstName, LastName, RiderID,
    // fits, whatever the order here.
    const QJsonObject answer{{QStringLiteral("RiderID"), riderId},
                             {QStringLiteral("FirstName"), rider.firstName},
                             {QStringLiteral("LastName"), rider.lastName},
                             {QStringLiteral("fits"), fits}};
    return WriteAnswer(answer, pretty);
}

}  // namespace

int RunHistory(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a rider's stored fits as one JSON object: RiderID, FirstName, LastName and \"fits\", newest first, "
        "each with ID, RiderID, FittedAt (local time, yyyy-MM-dd HH:mm:ss), the measurements used (mm), the "
        "eight list positions, SuggestedCrankLengthMin/Max (mm), SuggestedSeatTubeAngle (degrees) and the size "
        "data report's values (mm; degrees for the angles; the Lumbrod readings in cm).\n\n"
        "Exit status: 0 done (also for a rider with no fits); 2 a bad rider ID or option, or no database at the "
        "location; 3 the database holds no rider with the ID; 4 the database cannot be opened or read."));
    parser.addHelpOption();
    const QCommandLineOption database = RiderDatabaseOption();
    const QCommandLineOption pretty = PrettyOption();
    parser.addOptions({database, pretty});
    parser.addPositionalArgument(QStringLiteral("RIDER_ID"), QStringLiteral("The rider's ID."));
    // parse, unlike process, does not end the program on a bad option or on --help, so both are
    // handled here with this program's own statuses.
    if (!parser.parse(arguments)) {
        return Fail(kExitInput, parser.errorText());
    }
    // Checked before the rider ID, so that --help works without one.
    if (parser.isSet(QStringLiteral("help"))) {
        ShowSubcommandHelp(parser, QStringLiteral("velmora-cli history [--database LOCATION] [--pretty] RIDER_ID"));
        return 0;
    }
    const std::optional<qint64> riderId = RiderIdArgument(parser.positionalArguments());
    if (!riderId) {
        return Fail(kExitInput, QStringLiteral("give one rider ID, a whole number of 1 or more"));
    }
    int status = 0;
    // `opened` must outlive WriteHistory, which works on the store taken from it. When nothing was
    // opened, `status` holds the exit status to return.
    const auto opened = OpenRiderDatabase(RiderDatabaseLocation(parser.value(database)), status);
    return opened ? WriteHistory(opened->store(), *riderId, parser.isSet(pretty)) : status;
}
