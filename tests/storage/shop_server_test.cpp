// A shop database server that goes away while a fitter edits a rider, and comes back: the fitter is told which
// server failed, the edit stays in the window, and the next store reaches the server that is back. The test stops
// the test server itself, so ctest runs it alone.
#include "storage/database.h"
#include "storage/fit_history.h"
#include "storage/record_navigator.h"
#include "tests/test_stores.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

bool RunCommand(const char* variable) {
    const QByteArray command = qgetenv(variable);
    return !command.isEmpty() && std::system(command.constData()) == 0;
}

// Starts the server again when the test leaves early, so the tests after it find it running.
struct ServerStartedAgain {
    bool stopped = false;
    ~ServerStartedAgain() {
        if (stopped) {
            RunCommand("VELMORA_TEST_POSTGRES_START");
        }
    }
};

QString StoredFirstName(const QString& connection) {
    QSqlQuery query(QSqlDatabase::database(connection));
    query.exec(QStringLiteral("SELECT \"FirstName\" FROM anatomicaldata ORDER BY \"ID\" LIMIT 1"));
    return query.next() ? query.value(0).toString() : QString();
}

TEST(ShopServer, AnEditMadeWhileTheServerIsDownIsKeptAndStoredWhenItIsBack) {
    TestStore store(StoreKind::ShopDatabase);
    SKIP_WITHOUT_SERVER(store);
    const QString station = QStringLiteral("station");
    ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, store.location(), station).ok());
    {
        RecordNavigator riders(Store(station), QStringLiteral("anatomicaldata"));
        ASSERT_TRUE(riders.open());
        QStringList failures;
        QObject::connect(&riders, &RecordNavigator::storeFailed, [&](const QString& text) { failures << text; });

        ServerStartedAgain guard;
        ASSERT_TRUE(guard.stopped = RunCommand("VELMORA_TEST_POSTGRES_STOP"));
        riders.setValue(QStringLiteral("FirstName"), QStringLiteral("Wren"));
        riders.moveNext();
        ASSERT_EQ(failures.size(), 1);
        EXPECT_TRUE(failures[0].contains(QStringLiteral("FirstName: Wren"))) << failures[0].toStdString();
        EXPECT_TRUE(failures[0].contains(QStringLiteral("cannot be reached"))) << failures[0].toStdString();
        EXPECT_TRUE(failures[0].contains(QStringLiteral("socket folder"))) << failures[0].toStdString();
        EXPECT_TRUE(riders.isDirty());
        EXPECT_EQ(riders.value(QStringLiteral("FirstName")).toString(), QStringLiteral("Wren"));

        // A station starting meanwhile names the server and what failed.
        const OpenedDatabase starting = OpenDatabase(DatabaseKind::Velmora, store.location(), QStringLiteral("new"));
        EXPECT_TRUE(starting.error.contains(QStringLiteral("cannot be reached"))) << starting.error.toStdString();
        CloseDatabase(QStringLiteral("new"));

        ASSERT_TRUE(RunCommand("VELMORA_TEST_POSTGRES_START"));
        guard.stopped = false;
        EXPECT_TRUE(riders.store());
        EXPECT_FALSE(riders.isDirty());
    }
    ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, store.location(), QStringLiteral("check")).ok());
    EXPECT_EQ(StoredFirstName(QStringLiteral("check")), QStringLiteral("Wren"));
    CloseDatabase(QStringLiteral("check"));
    CloseDatabase(station);
}

// A server restarted in the middle of a transaction has undone its first half: the second half is refused, never
// run alone on a new connection, and the rider keeps its fits.
TEST(ShopServer, AServerRestartedInsideATransactionStoresNoHalfOfIt) {
    TestStore store(StoreKind::ShopDatabase);
    SKIP_WITHOUT_SERVER(store);
    const QString station = QStringLiteral("station");
    ASSERT_TRUE(OpenDatabase(DatabaseKind::Velmora, store.location(), station).ok());
    {
        QSqlDatabase db = QSqlDatabase::database(station);
        RecordNavigator riders(Store(station), QStringLiteral("anatomicaldata"));
        ASSERT_TRUE(riders.open());
        ASSERT_TRUE(riders.addNew({{QStringLiteral("FirstName"), QStringLiteral("Ives")}}));
        const qint64 id = riders.value(QStringLiteral("ID")).toLongLong();
        ASSERT_EQ(StoreFit(db, {{QStringLiteral("RiderID"), id}, {QStringLiteral("FittedAt"), QStringLiteral("x")}}),
                  QString());

        ASSERT_TRUE(db.transaction());
        EXPECT_EQ(DeleteFitsOfRider(db, id), QString());
        {
            ServerStartedAgain guard;
            ASSERT_TRUE(guard.stopped = RunCommand("VELMORA_TEST_POSTGRES_STOP"));
            ASSERT_TRUE(RunCommand("VELMORA_TEST_POSTGRES_START"));
            guard.stopped = false;
        }
        EXPECT_FALSE(riders.deleteCurrent());
        EXPECT_TRUE(riders.lastError().contains(QStringLiteral("cannot be reached")))
            << riders.lastError().toStdString();
        db.rollback();

        RecordNavigator again(Store(station), QStringLiteral("anatomicaldata"));
        ASSERT_TRUE(again.open());  // the connection is opened again outside the transaction
        EXPECT_EQ(again.count(), 2);
        EXPECT_EQ(FitsOfRider(db, id).fits.size(), 1u);
    }
    CloseDatabase(station);
}

}  // namespace
