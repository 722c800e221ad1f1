// Another fitting station, as a process of its own, for the tests of two stations on one store: it opens the store
// as the program does, makes one change through the same record navigator and store, prints "done" and ends.
//   other_station LOCATION KIND set TABLE POSITION FIELD VALUE   store a field of the row at POSITION (0-based)
//   other_station LOCATION KIND replace-last TABLE FIELD VALUE   delete the last row, then add one with FIELD
//   other_station LOCATION KIND delete-rider ID                  delete a rider with the rider's fits
// KIND is "riders" or "hardware"; LOCATION a file path or a shop database address.
#include "storage/database.h"
#include "storage/record_navigator.h"
#include "storage/store.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

int Fail(const QString& why) {
    std::fprintf(stderr, "other_station: %s\n", qPrintable(why));
    return 1;
}

// A field's value as the windows store it: a number where the text is one.
QVariant Value(const QString& text) {
    bool number = false;
    const double value = text.toDouble(&number);
    return number ? QVariant(value) : QVariant(text);
}

int Change(const QStringList& arguments) {
    const QString& command = arguments[3];
    const Store store(QStringLiteral("station"));
    if (command == QLatin1String("delete-rider") && arguments.size() == 5) {
        const RiderDeletion deletion = store.deleteRider(arguments[4].toLongLong());
        return deletion.outcome == RiderDeletion::Outcome::Deleted ? 0 : Fail(deletion.error);
    }
    if (arguments.size() < 7) {
        return Fail(QStringLiteral("too few arguments"));
    }
    RecordNavigator rows(store, arguments[4]);
    if (!rows.open()) {
        return Fail(rows.lastError());
    }
    if (command == QLatin1String("set") && arguments.size() == 8) {
        rows.setPosition(arguments[5].toInt());
        rows.setValue(arguments[6], Value(arguments[7]));
        return rows.store() ? 0 : Fail(rows.pendingMessage());
    }
    if (command == QLatin1String("replace-last")) {
        rows.moveLast();
        if (!rows.deleteCurrent()) {
            return Fail(rows.lastError());
        }
        return rows.addNew({{arguments[5], Value(arguments[6])}}) ? 0 : Fail(rows.lastError());
    }
    return Fail(QStringLiteral("unknown command \"%1\"").arg(command));
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 5) {
        return Fail(QStringLiteral("usage: other_station LOCATION KIND COMMAND ..."));
    }
    const DatabaseKind kind =
        arguments[2] == QLatin1String("hardware") ? DatabaseKind::Hardware : DatabaseKind::Velmora;
    const OpenedDatabase db = OpenDatabase(kind, arguments[1], QStringLiteral("station"));
    if (!db.ok()) {
        return Fail(db.error);
    }
    const int status = Change(arguments);
    CloseDatabase(QStringLiteral("station"));
    if (status == 0) {
        std::printf("done\n");
    }
    return status;
}
