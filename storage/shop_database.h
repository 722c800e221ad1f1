// A shop database address, in any form libpq reads ("postgresql://user@host:port/dbname?key=value", several
// servers as "postgresql://user@host1:5998,host2:5999/dbname", or "host=... dbname=..."), read by libpq itself into
// the parts of a Qt SQL connection. No password is ever taken from it: logging in goes through PostgreSQL's own
// means (~/.pgpass, PGPASSFILE, a service file, peer or certificate login), as with every PostgreSQL client.
#pragma once

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct pg_conn;  // libpq's connection, behind its PGconn typedef
struct LibpqFunctions;

struct ShopDatabaseAddress {
    QString host;         // a server name, or a Unix socket folder ("/run/postgresql"); several, comma-separated,
                          // are tried in turn; empty: libpq's default
    int port = -1;        // the port of every server; -1: libpq's default, or the servers' own ones in `ports`
    QStringList ports;    // one per server, when several servers are given ports of their own (empty: default)
    QString user;         // empty: libpq's default (the login name)
    QString database;     // empty: libpq's default (the user name)
    QStringList options;  // further connection keywords, each "key='value'" quoted for libpq
    QString error;        // why the address cannot be used; empty when it can
    bool ok() const { return error.isEmpty(); }
};

// An address holding a password, in any of the ways one can be written, is refused with a message that never
// repeats it.
ShopDatabaseAddress ReadShopDatabaseAddress(const QString& address);

// How the address is named to the fitter: "\"velmora\" on shopserver:5432", or with several servers
// "\"velmora\" on host1:5998, host2:5999".
QString ShownShopDatabase(const ShopDatabaseAddress& address);

// What libpq knows of a connection without asking the server: whether it has gone (or was never opened again after
// going), and whether a transaction is open on it.
bool ShopConnectionLost(const QSqlDatabase& db);
bool ShopTransactionOpen(const QSqlDatabase& db);

// Opens a set-up PostgreSQL connection (again, after the server went away); false when it cannot.
bool OpenShopSession(QSqlDatabase& db);

// Opens a PostgreSQL connection to the address under `connectionName`. Empty when open; otherwise what went wrong,
// naming the database and its server.
QString OpenShopConnection(const QString& address, const QString& connectionName);

// Rows loaded into a table of a shop database by COPY … FROM STDIN, inside the transaction open on the connection:
// one stream for the whole load where an INSERT a row would wait for the server once a row.
class ShopCopyIn {
public:
    // Starts `statement`, a COPY … FROM STDIN in COPY's text format.
    ShopCopyIn(const QSqlDatabase& db, const QString& statement);
    // A load that was not finished is called off: the server stores none of it, and the transaction fails.
    ~ShopCopyIn();
    ShopCopyIn(const ShopCopyIn&) = delete;
    ShopCopyIn& operator=(const ShopCopyIn&) = delete;

    // Sends rows in COPY's text format (see AppendCopyText), any number at a time; false (with error()) when the
    // load cannot go on.
    bool send(QByteArrayView rows);
    // Ends the load; false (with error()) when the server refused it.
    bool finish();
    const QString& error() const { return m_error; }

private:
    pg_conn* m_connection = nullptr;
    const LibpqFunctions* m_libpq = nullptr;  // null when libpq could not be loaded
    bool m_open = false;                      // the server takes rows
    QString m_error;
};

// Appends a text to a row in COPY's text format: the backslash, tab, line feed and carriage return, which that
// format gives meanings of its own, are escaped.
void AppendCopyText(QByteArray& row, QByteArrayView utf8);
