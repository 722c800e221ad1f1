// Reading a shop database address with libpq's own parser and opening the connection; the values become libpq
// keywords, each quoted, so no text of an address can add a keyword of its own.
#include "storage/shop_database.h"

#include "storage/libpq_functions.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <memory>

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

const QString kNotAnAddress = QStringLiteral(
    "This is not a shop database address. Write it as postgresql://user@server:port/database, for example "
    "postgresql://fitter@shopserver:5432/velmora.");

const QString kNoPassword = QStringLiteral(
    "The shop database address holds a password. Personal Velmora never keeps a password: remove it from the "
    "address and put it in the file .pgpass in your home folder (or log in with another of PostgreSQL's own "
    "means, such as a service file or a certificate).");

// True for a URI whose part before the server holds a colon, "user:password@": libpq finds that password itself,
// unless it holds a "/" (or another character that ends the server part) written as it is, when libpq reads the
// password as a server name or a database name instead.
bool PasswordBeforeServer(const QString& text) {
    const qsizetype schemeEnd = text.indexOf(QLatin1String("://"));
    if (schemeEnd < 0) {
        return false;
    }
    const QString rest = text.mid(schemeEnd + 3).section(QLatin1Char('?'), 0, 0);
    const qsizetype at = rest.lastIndexOf(QLatin1Char('@'));
    return at >= 0 && rest.left(at).contains(QLatin1Char(':'));
}

// libpq's port list, one for every server or one for all: each a number from 1 to 65535, or empty for the default.
bool ReadPorts(const QString& value, ShopDatabaseAddress& address) {
    const QStringList ports = value.split(QLatin1Char(','));
    for (const QString& port : ports) {
        bool ok = false;
        const int number = port.toInt(&ok);
        if (!port.isEmpty() && (!ok || number <= 0 || number > 65535)) {
            return false;
        }
    }
    if (ports.size() == 1) {
        address.port = value.isEmpty() ? -1 : value.toInt();
    } else {
        address.ports = ports;
    }
    return true;
}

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
    // An open connection of Qt's driver means libpq is loaded already.
    const LibpqFunctions* pq = connection == nullptr ? nullptr : Libpq();
    return pq != nullptr && pq->status(connection) == CONNECTION_BAD;
}

bool ShopTransactionOpen(const QSqlDatabase& db) {
    PGconn* connection = Connection(db);
    const LibpqFunctions* pq = connection == nullptr ? nullptr : Libpq();
    if (pq == nullptr) {
        return false;
    }
    const PGTransactionStatusType status = pq->transactionStatus(connection);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

ShopDatabaseAddress ReadShopDatabaseAddress(const QString& text) {
    ShopDatabaseAddress address;
    const QString trimmed = text.trimmed();
    if (PasswordBeforeServer(trimmed)) {
        address.error = kNoPassword;
        return address;
    }
    const LibpqFunctions* pq = Libpq(&address.error);
    if (pq == nullptr) {
        return address;
    }
    char* message = nullptr;
    const QByteArray utf8 = trimmed.toUtf8();
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
        trimmed.isEmpty() ? nullptr : pq->conninfoParse(utf8.constData(), &message), pq->conninfoFree);
    if (!options) {
        const QString reason = QString::fromUtf8(message).trimmed();
        pq->freemem(message);
        // libpq's reason may repeat the text, and a text it cannot read may still hold a password: it is shown
        // only when the word is nowhere in the text.
        if (Decoded(trimmed).contains(QLatin1String("password"), Qt::CaseInsensitive)) {
            address.error = kNoPassword;
        } else {
            address.error = kNotAnAddress;
            if (!reason.isEmpty()) {
                address.error += QStringLiteral(" PostgreSQL cannot read it: %1.").arg(reason);
            }
        }
        return address;
    }
    // A password (or a key's pass phrase) is refused before anything else is read, so no message repeats it.
    for (const PQconninfoOption* option = options.get(); option->keyword != nullptr; ++option) {
        if (option->val != nullptr && QLatin1String(option->keyword).contains(QLatin1String("password"))) {
            address.error = kNoPassword;
            return address;
        }
    }
    bool timeoutGiven = false;
    for (const PQconninfoOption* option = options.get(); option->keyword != nullptr; ++option) {
        if (option->val == nullptr) {
            continue;
        }
        const QString key = QString::fromLatin1(option->keyword);
        const QString value = QString::fromUtf8(option->val);
        if (key == QLatin1String("host")) {
            address.host = value;
        } else if (key == QLatin1String("port")) {
            if (!ReadPorts(value, address)) {
                address.error =
                    QStringLiteral("The port of the shop database address is not a number from 1 to 65535.");
                return address;
            }
        } else if (key == QLatin1String("user")) {
            address.user = value;
        } else if (key == QLatin1String("dbname")) {
            address.database = value;
        } else if (value.contains(QLatin1Char(';'))) {
            // Qt hands the further keywords to libpq with every ';' made a blank, so such a value could not reach
            // the server as written.
            address.error = QStringLiteral(
                                "\"%1\" in the shop database address is not a PostgreSQL connection "
                                "setting Personal Velmora can use.")
                                .arg(key + QLatin1Char('=') + value);
            return address;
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
    QStringList servers;
    const QStringList hosts = address.host.split(QLatin1Char(','));
    for (qsizetype i = 0; i < hosts.size(); ++i) {
        const QString& host = hosts[i];
        QString server = host.isEmpty() ? QStringLiteral("this computer") : host;
        const QString port = address.port > 0 ? QString::number(address.port) : address.ports.value(i);
        if (host.startsWith(QLatin1Char('/'))) {
            server = QStringLiteral("this computer (socket folder %1)").arg(host);
        } else if (!port.isEmpty()) {
            server += QLatin1Char(':') + port;
        }
        servers << server;
    }
    return QStringLiteral("\"%1\" on %2")
        .arg(address.database.isEmpty() ? address.user : address.database, servers.join(QStringLiteral(", ")));
}

bool OpenShopSession(QSqlDatabase& db) {
    if (!db.open()) {
        return false;
    }
    // The server's notices ("relation already exists, skipping") are no news to the fitter.
    QSqlQuery(db).exec(QStringLiteral("SET client_min_messages TO warning"));
    // The program's statements each read a page or a few rows: compiling one to machine code (which the server
    // does for a plan it costs high, a search walking the whole name index, say) takes longer than running it.
    QSqlQuery(db).exec(QStringLiteral("SET jit TO off"));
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
    QStringList options = address.options;
    if (!address.ports.isEmpty()) {
        options << QStringLiteral("port=") + Quoted(address.ports.join(QLatin1Char(',')));
    }
    db.setConnectOptions(options.join(QLatin1Char(';')));
    if (!OpenShopSession(db)) {
        return QStringLiteral("The shop database %1 cannot be reached: %2")
            .arg(ShownShopDatabase(address), db.lastError().text().simplified());
    }
    return {};
}

namespace {

// The libpq error of a connection or of a result, as the fitter reads it.
QString CopyError(const char* message) {
    return QString::fromUtf8(message).trimmed();
}

}  // namespace

ShopCopyIn::ShopCopyIn(const QSqlDatabase& db, const QString& statement) : m_connection(Connection(db)) {
    if (m_connection == nullptr) {
        m_error = QStringLiteral("The shop database connection is not open.");
        return;
    }
    m_libpq = Libpq(&m_error);
    if (m_libpq == nullptr) {
        return;
    }
    PGresult* started = m_libpq->exec(m_connection, statement.toUtf8().constData());
    if (m_libpq->resultStatus(started) == PGRES_COPY_IN) {
        m_open = true;
    } else {
        m_error = CopyError(m_libpq->resultErrorMessage(started));
    }
    m_libpq->clear(started);
}

ShopCopyIn::~ShopCopyIn() {
    if (m_open) {
        m_libpq->putCopyEnd(m_connection, "the load was called off");
        while (PGresult* result = m_libpq->getResult(m_connection)) {
            m_libpq->clear(result);
        }
    }
}

bool ShopCopyIn::send(QByteArrayView rows) {
    if (!m_open) {
        return false;
    }
    if (!rows.isEmpty() && m_libpq->putCopyData(m_connection, rows.data(), static_cast<int>(rows.size())) != 1) {
        m_error = CopyError(m_libpq->errorMessage(m_connection));
        return false;
    }
    return true;
}

bool ShopCopyIn::finish() {
    if (!m_open) {
        return false;
    }
    m_open = false;
    if (m_libpq->putCopyEnd(m_connection, nullptr) != 1) {
        m_error = CopyError(m_libpq->errorMessage(m_connection));
    }
    // The load's outcome, then the end of the results (a connection with results left cannot run a statement).
    while (PGresult* result = m_libpq->getResult(m_connection)) {
        if (m_libpq->resultStatus(result) != PGRES_COMMAND_OK && m_error.isEmpty()) {
            m_error = CopyError(m_libpq->resultErrorMessage(result));
        }
        m_libpq->clear(result);
    }
    return m_error.isEmpty();
}

void AppendCopyText(QByteArray& row, QByteArrayView utf8) {
    qsizetype plain = 0;  // the start of the bytes not yet appended, which need no escape
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        const char escaped = c == '\\' ? '\\' : c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : '\0';
        if (escaped != '\0') {
            row.append(utf8.sliced(plain, i - plain));
            row.append('\\');
            row.append(escaped);
            plain = i + 1;
        }
    }
    row.append(utf8.sliced(plain));
}
