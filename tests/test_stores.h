// The two stores the storage tests run on: a temporary local file, and a fresh schema of its own on the throwaway
// PostgreSQL server the test command starts (scripts/with-postgres names it in VELMORA_TEST_POSTGRES).
#pragma once

#include "storage/schema.h"
#include "tests/qt_printers.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

enum class StoreKind { LocalFile, ShopDatabase };

struct StoreCase {
    const char* what;
    StoreKind kind;
};
std::vector<StoreCase> BothStores();
inline void PrintTo(const StoreCase& store, std::ostream* out) {
    *out << store.what;
}

// One test's empty store. A shop database store is unavailable when the tests run without a test server; the
// test then skips (GTEST_SKIP_WITHOUT_SERVER).
class TestStore {
public:
    explicit TestStore(StoreKind kind);
    ~TestStore();
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    bool available() const { return m_available; }
    bool shop() const { return m_kind == StoreKind::ShopDatabase; }
    // What OpenDatabase takes: the file's path, or the shop database address.
    QString location(DatabaseKind kind = DatabaseKind::Velmora) const;
    // Another store of the same kind, empty (an import target, say).
    QString otherLocation() const;

private:
    StoreKind m_kind;
    bool m_available = true;
    QTemporaryDir m_dir;
    QString m_schema;
    QString m_otherSchema;
};

// The test server's address, or empty.
QString TestServerAddress();
// Runs a statement as the test server's superuser, outside any store of a test (creating schemas, say).
bool RunOnTestServer(const QString& statement);

#define SKIP_WITHOUT_SERVER(store)                                                                                 \
    if (!(store).available()) {                                                                                    \
        GTEST_SKIP() << "no PostgreSQL test server: run the tests with scripts/with-postgres (scripts/test does)"; \
    }
