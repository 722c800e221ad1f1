// Test stores: a temporary folder for files, a schema per test on the test server.
#include "tests/test_stores.h"

#include "storage/database.h"
#include "storage/shop_database.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlQuery>
#include <QUrl>

namespace {

// The process ID keeps test programs that run side by side apart on the shared server, and the
// counter keeps the stores within one process apart: process 4711 gets velmora_test_4711_0, then
// velmora_test_4711_1.
QString NewSchemaName() {
    static QAtomicInt next = 0;
    return QStringLiteral("velmora_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(next.fetchAndAddRelaxed(1));
}

// The option is percent-encoded so that its own equals sign cannot be read as part of the query:
// for schema s1 the value becomes -csearch_path%3Ds1.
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
    if (OpenShopConnection(TestServerAddress(), connection).isEmpty()) {
        // The query is a temporary that is gone at the end of this line, so it no longer holds the
        // connection when CloseDatabase runs.
        ran = QSqlQuery(QSqlDatabase::database(connection)).exec(statement);
    }
    CloseDatabase(connection);
    return ran;
}

TestStore::TestStore(StoreKind kind) : m_kind(kind) {
    if (kind != StoreKind::ShopDatabase) {
        return;
    }
    m_available = !TestServerAddress().isEmpty();
    // Availability means only that an address is set. If the schemas then cannot be created, the
    // test fails here rather than being skipped.
    if (m_available) {
        m_schema = NewSchemaName();
        m_otherSchema = NewSchemaName();
        EXPECT_TRUE(RunOnTestServer(QStringLiteral("CREATE SCHEMA %1; CREATE SCHEMA %2").arg(m_schema, m_otherSchema)));
    }
}

TestStore::~TestStore() {
    // The names are set only when a server address was found, so a local or unavailable store has
    // nothing to drop. CASCADE takes the tables along with the schemas.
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
