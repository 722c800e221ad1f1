// A database opened for as long as an object lives, under a connection name of its own: for velmora-cli's
// commands and for tests, which open a store, work on it and close it again.
#pragma once

#include "storage/schema.h"
#include "storage/store.h"

#include <QString>

class OpenedStore {
public:
    // Opens (or creates) the file or shop database at `location`; see OpenDatabase.
    OpenedStore(DatabaseKind kind, const QString& location);
    ~OpenedStore();
    OpenedStore(const OpenedStore&) = delete;
    OpenedStore& operator=(const OpenedStore&) = delete;

    bool ok() const { return m_error.isEmpty(); }
    // Why the database cannot be used; empty when it is open.
    const QString& error() const { return m_error; }
    const Store& store() const { return m_store; }

private:
    Store m_store;
    QString m_error;
};
