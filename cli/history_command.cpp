// velmora-cli history: a rider's stored fits as JSON, newest first, read from the program's rider database.
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/rider_database.h"
#include "storage/database.h"
#include "storage/fit_history.h"
#include "storage/schema.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

// The rider's names, or nothing when no rider has the ID.
std::optional<QJsonObject> Rider(const QSqlDatabase& db, qint64 riderId) {
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                      .arg(QuotedField(db, QStringLiteral("FirstName")), QuotedField(db, QStringLiteral("LastName")),
                           QuotedTable(db, QStringLiteral("anatomicaldata")), QuotedField(db, QStringLiteral("ID"))));
    query.addBindValue(riderId);
    if (!query.exec() || !query.next()) {
        return std::nullopt;
    }
    return QJsonObject{{QStringLiteral("RiderID"), riderId},
                       {QStringLiteral("FirstName"), query.value(0).toString()},
                       {QStringLiteral("LastName"), query.value(1).toString()}};
}

int WriteHistory(const QString& connection, qint64 riderId) {
    const QSqlDatabase db = QSqlDatabase::database(connection, false);
    std::optional<QJsonObject> answer = Rider(db, riderId);
    if (!answer) {
        return Fail(kExitNoFit, QStringLiteral("There is no rider with the ID %1.").arg(riderId));
    }
    const RiderFits stored = FitsOfRider(db, riderId);
    if (!stored.error.isEmpty()) {
        return Fail(kExitNoFit, QStringLiteral("The fit history cannot be read: %1").arg(stored.error));
    }
    QJsonArray fits;
    for (const QVariantMap& fit : stored.fits) {
        fits.append(QJsonObject::fromVariantMap(fit));
    }
    answer->insert(QStringLiteral("fits"), fits);
    const QByteArray text = QJsonDocument(*answer).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    return 0;
}

}  // namespace

int RunHistory(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a rider's stored fits as one JSON object: RiderID, FirstName, LastName and \"fits\", newest first, "
        "each with ID, RiderID, FittedAt (local time, yyyy-MM-dd HH:mm:ss), the measurements used (mm), the "
        "eight list positions, SuggestedCrankLengthMin/Max (mm), SuggestedSeatTubeAngle (degrees) and the size "
        "data report's values (mm; degrees for the angles; the Lumbrod readings in cm).\n\n"
        "Exit status: 0 done (also for a rider with no fits); 2 a bad rider ID or option; 3 the database cannot be "
        "read or holds no rider with the ID."));
    parser.addHelpOption();
    const QCommandLineOption database = RiderDatabaseOption();
    parser.addOption(database);
    parser.addPositionalArgument(QStringLiteral("RIDER_ID"), QStringLiteral("The rider's ID."));
    if (!parser.parse(arguments)) {
        return Fail(kExitInput, parser.errorText());
    }
    if (parser.isSet(QStringLiteral("help"))) {
        ShowSubcommandHelp(parser, QStringLiteral("velmora-cli history [--database LOCATION] RIDER_ID"));
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    bool ok = false;
    const qint64 riderId = positional.size() == 1 ? positional.first().toLongLong(&ok) : 0;
    if (!ok || riderId <= 0) {
        return Fail(kExitInput, QStringLiteral("give one rider ID, a whole number of 1 or more"));
    }
    const QString connection = QStringLiteral("history");
    int status = OpenRiderDatabase(RiderDatabaseLocation(parser.value(database)), connection);
    if (status == 0) {
        status = WriteHistory(connection, riderId);
    }
    CloseDatabase(connection);
    return status;
}
