// Loading libpq by its shared-object name and finding the few functions the shop database code calls.
#include "storage/libpq_functions.h"

#include <QMutex>
#include <QMutexLocker>

#include <dlfcn.h>

#include <optional>

namespace {

// The name the system's libpq package installs, the one Qt's PostgreSQL driver links.
constexpr const char* kLibpq = "libpq.so.5";

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<LibpqFunctions> Load(QString* reason) {
    // Local: the program's own symbols never resolve to libpq's, nor the other way round.
    void* library = dlopen(kLibpq, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        *reason = QString::fromLocal8Bit(dlerror());
        return std::nullopt;
    }
    LibpqFunctions f{};
    const bool found = Find(library, "PQconninfoParse", f.conninfoParse) &&
                       Find(library, "PQconninfoFree", f.conninfoFree) && Find(library, "PQfreemem", f.freemem) &&
                       Find(library, "PQstatus", f.status) &&
                       Find(library, "PQtransactionStatus", f.transactionStatus) && Find(library, "PQexec", f.exec) &&
                       Find(library, "PQresultStatus", f.resultStatus) &&
                       Find(library, "PQresultErrorMessage", f.resultErrorMessage) &&
                       Find(library, "PQerrorMessage", f.errorMessage) && Find(library, "PQclear", f.clear) &&
                       Find(library, "PQputCopyData", f.putCopyData) && Find(library, "PQputCopyEnd", f.putCopyEnd) &&
                       Find(library, "PQgetResult", f.getResult);
    if (!found) {
        *reason = QString::fromLocal8Bit(dlerror());
        dlclose(library);
        return std::nullopt;
    }
    return f;  // the library stays loaded for the rest of the run
}

}  // namespace

const LibpqFunctions* Libpq(QString* error) {
    static QMutex mutex;
    static std::optional<LibpqFunctions> loaded;
    const QMutexLocker lock(&mutex);
    if (!loaded) {
        QString reason;
        loaded = Load(&reason);
        if (!loaded) {
            if (error != nullptr) {
                *error = QStringLiteral(
                             "PostgreSQL's client library (%1) cannot be loaded, so the shop database cannot be used: "
                             "%2. Install the package libpq5, or switch back to local files.")
                             .arg(QString::fromLatin1(kLibpq), reason.trimmed());
            }
            return nullptr;
        }
    }
    return &*loaded;
}
