// Reading a shop database address and opening the connection; the values become libpq keywords, each quoted, so no
// text of an address can add a keyword of its own.
#include "storage/shop_database.h"

#include <libpq-fe.h>

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace {

constexpr int kConnectTimeoutSeconds = 5;  // a server that does not answer is reported, not waited for

QString Decoded(const QString& part) {
    return QUrl::fromPercentEncoding(part.toUtf8());
}

// A libpq keyword value in single quotes, with backslashes and quotes escaped.
QString Quoted(QString value) {
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

const QString kNoPassword = QStringLiteral(
    "The shop database address holds a password. Personal Velmora never keeps a password: remove it from the "
    "address and put it in the file .pgpass in your home folder (or log in with another of PostgreSQL's own "
    "means, such as a service file or a certificate).");

// The connection Qt's PostgreSQL driver holds, or null.
PGconn* Connection(const QSqlDatabase& db) {
    if (!db.isOpen()) {
        return nullptr;
    }
    const QVariant handle = db.driver()->handle();
    // Qt names the handle after libpq's struct behind the PGconn typedef.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0)) {
        return nullptr;
    }
    return *static_cast<PGconn* const*>(handle.constData());
}

}  // namespace

bool ShopConnectionLost(const QSqlDatabase& db) {
    if (!db.isOpen()) {
        return true;  // not opened again after the server went away
    }
    PGconn* connection = Connection(db);
    return connection != nullptr && PQstatus(connection) == CONNECTION_BAD;
}

bool ShopTransactionOpen(const QSqlDatabase& db) {
    PGconn* connection = Connection(db);
    if (connection == nullptr) {
        return false;
    }
    const PGTransactionStatusType status = PQtransactionStatus(connection);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

ShopDatabaseAddress ReadShopDatabaseAddress(const QString& text) {
    ShopDatabaseAddress address;
    const QString trimmed = text.trimmed();
    const qsizetype schemeEnd = trimmed.indexOf(QStringLiteral("://"));
    const QString scheme = trimmed.left(schemeEnd).toLower();
    if (schemeEnd < 0 || (scheme != QLatin1String("postgresql") && scheme != QLatin1String("postgres"))) {
        // The text itself is not repeated: it may hold a password.
        address.error = QStringLiteral(
            "This is not a shop database address. Write it as postgresql://user@server:port/database, for example "
            "postgresql://fitter@shopserver:5432/velmora.");
        return address;
    }
    QString rest = trimmed.mid(schemeEnd + 3);
    QString query;
    if (const qsizetype mark = rest.indexOf(QLatin1Char('?')); mark >= 0) {
        query = rest.mid(mark + 1);
        rest = rest.left(mark);
    }
    // A password (or a key's pass phrase) is refused before anything else is read, so no message repeats it.
    for (const QString& pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        if (Decoded(pair.left(pair.indexOf(QLatin1Char('='))))
                .contains(QLatin1String("password"), Qt::CaseInsensitive)) {
            address.error = kNoPassword;
            return address;
        }
    }
    QString authority = rest;
    if (const qsizetype slash = rest.indexOf(QLatin1Char('/')); slash >= 0) {
        address.database = Decoded(rest.mid(slash + 1));
        authority = rest.left(slash);
    }
    if (const qsizetype at = authority.lastIndexOf(QLatin1Char('@')); at >= 0) {
        const QString user = authority.left(at);
        if (user.contains(QLatin1Char(':'))) {
            address.error = kNoPassword;
            return address;
        }
        address.user = Decoded(user);
        authority = authority.mid(at + 1);
    }
    // host, host:port or [v6 address]:port
    const qsizetype colon = authority.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0 && colon > authority.lastIndexOf(QLatin1Char(']'))) {
        bool ok = false;
        address.port = authority.mid(colon + 1).toInt(&ok);
        if (!ok || address.port <= 0 || address.port > 65535) {
            address.error = QStringLiteral("The port of the shop database address is not a number from 1 to 65535.");
            return address;
        }
        authority = authority.left(colon);
    }
    if (authority.startsWith(QLatin1Char('[')) && authority.endsWith(QLatin1Char(']'))) {
        authority = authority.mid(1, authority.size() - 2);
    }
    address.host = Decoded(authority);

    static const QRegularExpression keyword(QStringLiteral("^[a-z_]+$"));
    bool timeoutGiven = false;
    for (const QString& pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QString key = Decoded(pair.left(equals)).toLower();
        const QString value = equals < 0 ? QString() : Decoded(pair.mid(equals + 1));
        // Qt hands the further keywords to libpq with every ';' made a blank, so a value holding one could not
        // reach the server as written.
        if (!keyword.match(key).hasMatch() || value.contains(QLatin1Char(';'))) {
            address.error = QStringLiteral(
                                "\"%1\" in the shop database address is not a PostgreSQL connection "
                                "setting Personal Velmora can use.")
                                .arg(pair);
            return address;
        }
        if (key == QLatin1String("host")) {
            address.host = value;
        } else if (key == QLatin1String("port")) {
            address.port = value.toInt();
        } else if (key == QLatin1String("user")) {
            address.user = value;
        } else if (key == QLatin1String("dbname")) {
            address.database = value;
        } else {
            timeoutGiven = timeoutGiven || key == QLatin1String("connect_timeout");
            address.options << key + QLatin1Char('=') + Quoted(value);
        }
    }
    if (!timeoutGiven) {
        address.options << QStringLiteral("connect_timeout=%1").arg(kConnectTimeoutSeconds);
    }
    return address;
}

QString ShownShopDatabase(const ShopDatabaseAddress& address) {
    QString server = address.host.isEmpty() ? QStringLiteral("this computer") : address.host;
    if (address.host.startsWith(QLatin1Char('/'))) {
        server = QStringLiteral("this computer (socket folder %1)").arg(address.host);
    } else if (address.port > 0) {
        server += QLatin1Char(':') + QString::number(address.port);
    }
    return QStringLiteral("\"%1\" on %2").arg(address.database.isEmpty() ? address.user : address.database, server);
}

bool OpenShopSession(QSqlDatabase& db) {
    if (!db.open()) {
        return false;
    }
    // The server's notices ("relation already exists, skipping") are no news to the fitter.
    QSqlQuery(db).exec(QStringLiteral("SET client_min_messages TO warning"));
    return true;
}

QString OpenShopConnection(const QString& text, const QString& connectionName) {
    const ShopDatabaseAddress address = ReadShopDatabaseAddress(text);
    if (!address.ok()) {
        return address.error;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        return QStringLiteral(
            "This computer lacks PostgreSQL support for Qt, so the shop database cannot be used. Install the "
            "package libqt6sql6-psql, or switch back to local files.");
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(address.host);
    db.setPort(address.port);
    db.setUserName(address.user);
    db.setDatabaseName(address.database);
    db.setConnectOptions(address.options.join(QLatin1Char(';')));
    if (!OpenShopSession(db)) {
        return QStringLiteral("The shop database %1 cannot be reached: %2")
            .arg(ShownShopDatabase(address), db.lastError().text().simplified());
    }
    return {};
}
