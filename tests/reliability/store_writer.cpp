// For the kill -9 harness (run by hand): stores edits to the riders of a file as fast as it can, one rider after
// another as the fitter's moves store them, and prints "rowid n" for every store that has returned.
#include "storage/database.h"
#include "storage/record_navigator.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: store_writer FILE RUN\n");
        return 2;
    }
    const OpenedDatabase db = OpenDatabase(DatabaseKind::Velmora, arguments[1], QStringLiteral("writer"));
    if (!db.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(db.error));
        return 1;
    }
    RecordNavigator riders(Store(QStringLiteral("writer")), QStringLiteral("anatomicaldata"));
    if (!riders.open()) {
        return 1;
    }
    for (long n = 1;; ++n) {
        riders.setValue(QStringLiteral("LastName"), QStringLiteral("%1-%2").arg(arguments[2]).arg(n));
        const qlonglong id = riders.value(QStringLiteral("ID")).toLongLong();
        if (riders.position() + 1 < riders.count()) {
            riders.moveNext();
        } else {
            riders.moveFirst();
        }
        if (!riders.isDirty()) {  // stored: the move happened
            std::printf("%lld %s-%ld\n", id, qPrintable(arguments[2]), n);
            std::fflush(stdout);
        }
    }
}
