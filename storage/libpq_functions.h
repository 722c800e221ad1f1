// libpq, loaded when the program first needs it rather than at every start: linked directly, it and the twenty
// libraries it needs (Kerberos, LDAP, TLS…) would be loaded before the first window even when the riders are kept
// in local files. Qt's PostgreSQL driver loads the same library for its own connections, so once a shop database
// is open these functions are those of the connection's own libpq.
#pragma once

#include <libpq-fe.h>  // the types only: nothing of libpq is linked

#include <QString>

struct LibpqFunctions {
    decltype(&PQconninfoParse) conninfoParse;
    decltype(&PQconninfoFree) conninfoFree;
    decltype(&PQfreemem) freemem;
    decltype(&PQstatus) status;
    decltype(&PQtransactionStatus) transactionStatus;
    decltype(&PQexec) exec;
    decltype(&PQresultStatus) resultStatus;
    decltype(&PQresultErrorMessage) resultErrorMessage;
    decltype(&PQerrorMessage) errorMessage;
    decltype(&PQclear) clear;
    decltype(&PQputCopyData) putCopyData;
    decltype(&PQputCopyEnd) putCopyEnd;
    decltype(&PQgetResult) getResult;
};

// libpq's functions, loaded on the first call; null when libpq cannot be loaded, with `error` (when given) saying
// so in words for the fitter. A failed load is tried again at the next call (the package may have been installed
// meanwhile).
const LibpqFunctions* Libpq(QString* error = nullptr);
