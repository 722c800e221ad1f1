// velmora-cli delete: a person forgotten, as a customer may ask: every measurement record of the rider's contact,
// their stored fits, the contact's frame designs and (unless kept) the contact, in one transaction.
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/json_lines.h"
#include "cli/rider_database.h"

#include <QCommandLineParser>
#include <QJsonObject>

// Checks the options and the rider ID before it opens the database, so a mistyped command ends
// without reaching it. The deletion itself is a single call to deletePerson on the opened store;
// this function turns its outcome into an exit status, or into the counts of removed rows. The
// steps must keep this order, since each one uses what the one before has checked.
int RunDelete(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Deletes the person of a rider: every measurement record of the rider's contact, their stored fits, the "
        "contact's frame designs and the contact itself (kept with --keep-contact, for a person who stays a "
        "customer), all together or nothing. Writes what went as one JSON object: {\"anatomicaldata\": N, "
        "\"FitHistory\": N, \"FrameData\": N, \"Customers\": N}.\n\n"
        "Exit status: 0 done; 2 a bad rider ID or option, or no database at the location; 3 the database holds no "
        "rider with the ID; 4 the database cannot be opened or refused the deletion (nothing was deleted)."));
    parser.addHelpOption();
    const QCommandLineOption database = RiderDatabaseOption();
    parser.addOption(database);
    const QCommandLineOption keepContact(QStringLiteral("keep-contact"),
                                         QStringLiteral("Keep the contact (name, address, phone, e-mail)."));
    const QCommandLineOption pretty = PrettyOption();
    parser.addOptions({keepContact, pretty});
    parser.addPositionalArgument(QStringLiteral("RIDER_ID"), QStringLiteral("The rider's ID."));
    // parse() returns on an error where process() would end the program itself, so the failure can
    // carry this program's own status and prefix.
    if (!parser.parse(arguments)) {
        return Fail(kExitInput, parser.errorText());
    }
    // Help is answered before the ID is looked at, so --help works without one.
    if (parser.isSet(QStringLiteral("help"))) {
        ShowSubcommandHelp(
            parser, QStringLiteral("velmora-cli delete [--database LOCATION] [--keep-contact] [--pretty] RIDER_ID"));
        return 0;
    }
    const std::optional<qint64> riderId = RiderIdArgument(parser.positionalArguments());
    if (!riderId) {
        return Fail(kExitInput, QStringLiteral("give one rider ID, a whole number of 1 or more"));
    }
    int status = 0;
    const auto opened = OpenRiderDatabase(RiderDatabaseLocation(parser.value(database)), status);
    // On failure the open has put the exit status in `status`; no message is added here.
    if (!opened) {
        return status;
    }
    const PersonDeletion deletion = opened->store().deletePerson(*riderId, parser.isSet(keepContact));
    if (deletion.outcome == PersonDeletion::Outcome::NoSuchRider) {
        return Fail(kExitNoFit, QStringLiteral("There is no rider with the ID %1; nothing was deleted.").arg(*riderId));
    }
    // Testing for anything but Deleted means that an outcome added later is reported as a failure,
    // not as a success.
    if (deletion.outcome != PersonDeletion::Outcome::Deleted) {
        return Fail(kExitDatabase, QStringLiteral("Nothing was deleted: %1").arg(deletion.error));
    }
    const QJsonObject answer{{QStringLiteral("anatomicaldata"), deletion.records.measurementRecords},
                             {QStringLiteral("FitHistory"), deletion.records.fits},
                             {QStringLiteral("FrameData"), deletion.records.designs},
                             {QStringLiteral("Customers"), deletion.records.contacts}};
    return WriteAnswer(answer, parser.isSet(pretty));
}
