// Opened stores: each takes the next free connection name, so several can be open at once.
#include "storage/opened_store.h"

#include "storage/database.h"

#include <atomic>

namespace {

QString NextConnectionName() {
    static std::atomic<int> opened{0};
    return QStringLiteral("opened store %1").arg(++opened);
}

}  // namespace

OpenedStore::OpenedStore(DatabaseKind kind, const QString& location) : m_store(NextConnectionName()) {
    m_error = OpenDatabase(kind, location, m_store.connectionName()).error;
}

OpenedStore::~OpenedStore() {
    CloseDatabase(m_store.connectionName());
}
