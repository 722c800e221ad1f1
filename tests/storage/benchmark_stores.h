// The stores the storage benchmarks measure on: a local file, and a schema of its own on a shop database server
// when one is named (scripts/with-postgres names its throwaway one).
#pragma once

#include "storage/database.h"
#include "storage/shop_database.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

// The shop database server to measure on as well, or empty.
inline QString BenchmarkServer() {
    return qEnvironmentVariable("VELMORA_TEST_POSTGRES");
}

// Opens (as the connection `name`) an empty store: a file named after it in `folder`, or a schema of that name on
// the server, made anew.
inline void OpenBenchmarkStore(const QTemporaryDir& folder, const QString& name, bool shop) {
    QString location = folder.filePath(name + QStringLiteral(".mdb"));
    if (shop) {
        const QString server = QStringLiteral("schema setup");
        OpenShopConnection(BenchmarkServer(), server);
        QSqlQuery(QSqlDatabase::database(server))
            .exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1").arg(name));
        CloseDatabase(server);
        location = BenchmarkServer() +
                   (BenchmarkServer().contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) +
                   QStringLiteral("options=") +
                   QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("-csearch_path=") + name));
    }
    const OpenedDatabase db = OpenDatabase(DatabaseKind::Velmora, location, name);
    if (!db.ok()) {
        qFatal("%s", qPrintable(db.error));
    }
}
