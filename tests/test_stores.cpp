// Test stores: a temporary folder for files, a schema per test on the test server.
#include "tests/test_stores.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

namespace {

QString NewSchemaName() {
    static QAtomicInt next = 0;
    return QStringLiteral("velmora_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(next.fetchAndAddRelaxed(1));
}

QString AddressInSchema(const QString& schema) {
    const QString server = TestServerAddress();
    // The schema goes first on the search path, so the store's tables are made and found there.
    return server + (server.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) +
           QStringLiteral("options=") +
           QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("-csearch_path=") + schema));
}

}  // namespace

std::vector<StoreCase> BothStores() {
    return {{"local file", StoreKind::LocalFile}, {"shop database", StoreKind::ShopDatabase}};
}

QString TestServerAddress() {
    return qEnvironmentVariable("VELMORA_TEST_POSTGRES");
}

bool RunOnTestServer(const QString& statement) {
    const QString connection = QStringLiteral("test server");
    bool ran = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        const QUrl url(TestServerAddress());
        db.setUserName(url.userName());
        db.setDatabaseName(url.path().mid(1));
        db.setHostName(QUrlQuery(url).queryItemValue(QStringLiteral("host")));
        ran = db.open() && QSqlQuery(db).exec(QStringLiteral("SET client_min_messages TO warning")) &&
              QSqlQuery(db).exec(statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ran;
}

TestStore::TestStore(StoreKind kind) : m_kind(kind) {
    if (kind != StoreKind::ShopDatabase) {
        return;
    }
    m_available = !TestServerAddress().isEmpty();
    if (m_available) {
        m_schema = NewSchemaName();
        m_otherSchema = NewSchemaName();
        EXPECT_TRUE(RunOnTestServer(QStringLiteral("CREATE SCHEMA %1; CREATE SCHEMA %2").arg(m_schema, m_otherSchema)));
    }
}

TestStore::~TestStore() {
    if (!m_schema.isEmpty()) {
        RunOnTestServer(QStringLiteral("DROP SCHEMA %1 CASCADE; DROP SCHEMA %2 CASCADE").arg(m_schema, m_otherSchema));
    }
}

QString TestStore::location(DatabaseKind kind) const {
    if (shop()) {
        return AddressInSchema(m_schema);
    }
    return m_dir.filePath(DatabaseFileName(kind));
}

QString TestStore::otherLocation() const {
    if (shop()) {
        return AddressInSchema(m_otherSchema);
    }
    return m_dir.filePath(QStringLiteral("other.mdb"));
}
