// Shop database addresses read by libpq's own parser: every form it takes is understood, and a password, in any
// form, is refused without ever being repeated, shown or kept.
#include "storage/shop_database.h"
#include "storage/database.h"
#include "storage/store_choice.h"
#include "tests/test_stores.h"
#include "tests/test_support.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

struct RefusedCase {
    const char* what;
    const char* address;  // each holds the password "secret"
};

void PrintTo(const RefusedCase& refused, std::ostream* out) {
    *out << refused.what;
}

class AddressWithAPassword : public ::testing::TestWithParam<RefusedCase> {
protected:
    void TearDown() override { KeepShopDatabase(QString()); }
};

INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressWithAPassword,
    ::testing::Values(
        RefusedCase{"before the server", "postgresql://fitter:secret@shopserver/velmora"},
        RefusedCase{"before the server holding a slash", "postgresql://fitter:12/secret@shopserver/velmora"},
        RefusedCase{"before the server of a URI libpq cannot read", "postgresql://fitter:secret@[::1/velmora"},
        RefusedCase{"in the query", "postgresql://fitter@shopserver/velmora?password=secret"},
        RefusedCase{"in the query percent encoded", "postgresql://fitter@shopserver/velmora?p%61ssword=secret"},
        RefusedCase{"as a key pass phrase", "postgresql://fitter@shopserver:54x/velmora?sslpassword=secret"},
        RefusedCase{"as a keyword", "host=shopserver dbname=velmora password=secret"},
        RefusedCase{"as a keyword libpq cannot read", "host=shopserver dbname=velmora password=my secret"}),
    NameFromWhat());

TEST_P(AddressWithAPassword, IsRefusedWithoutRepeatingItAndNeverKept) {
    const QString address = QString::fromLatin1(GetParam().address);
    const ShopDatabaseAddress read = ReadShopDatabaseAddress(address);
    EXPECT_TRUE(read.error.contains(QStringLiteral("never keeps a password"))) << read.error.toStdString();
    EXPECT_FALSE(read.error.contains(QStringLiteral("secret"))) << read.error.toStdString();

    const QString refused = KeepShopDatabase(address);
    EXPECT_EQ(refused, read.error);
    EXPECT_TRUE(KeptShopDatabase().isEmpty());
    QFile settings(QSettings(QStringLiteral("Velmora"), QStringLiteral("Personal Velmora")).fileName());
    if (settings.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(settings.readAll().contains("secret"));
    }
}

struct ReadCase {
    const char* what;
    const char* address;
    const char* host;
    int port;
    const char* ports;  // the servers' own ports, comma-separated
    const char* user;
    const char* database;
    const char* shown;
};

void PrintTo(const ReadCase& read, std::ostream* out) {
    *out << read.what;
}

class AddressForm : public ::testing::TestWithParam<ReadCase> {};

INSTANTIATE_TEST_SUITE_P(
    Forms, AddressForm,
    ::testing::Values(ReadCase{"one server", "postgresql://fitter@shopserver:5432/velmora", "shopserver", 5432, "",
                               "fitter", "velmora", "\"velmora\" on shopserver:5432"},
                      ReadCase{"several servers with ports of their own",
                               "postgresql://fitter@host1:5998,host2:5999/velmora", "host1,host2", -1, "5998,5999",
                               "fitter", "velmora", "\"velmora\" on host1:5998, host2:5999"},
                      ReadCase{"several servers on one port", "host=host1,host2 port=5998 dbname=velmora",
                               "host1,host2", 5998, "", "", "velmora", "\"velmora\" on host1:5998, host2:5998"},
                      ReadCase{"keywords", "host=shopserver port=5433 user=fitter dbname='velmora shop'", "shopserver",
                               5433, "", "fitter", "velmora shop", "\"velmora shop\" on shopserver:5433"},
                      ReadCase{"a socket folder in the query", "postgres://fitter@/velmora?host=/run/postgresql",
                               "/run/postgresql", -1, "", "fitter", "velmora",
                               "\"velmora\" on this computer (socket folder /run/postgresql)"}),
    NameFromWhat());

TEST_P(AddressForm, IsReadIntoItsParts) {
    const ReadCase& form = GetParam();
    const ShopDatabaseAddress read = ReadShopDatabaseAddress(QString::fromLatin1(form.address));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.host, QString::fromLatin1(form.host));
    EXPECT_EQ(read.port, form.port);
    EXPECT_EQ(read.ports.join(QLatin1Char(',')), QString::fromLatin1(form.ports));
    EXPECT_EQ(read.user, QString::fromLatin1(form.user));
    EXPECT_EQ(read.database, QString::fromLatin1(form.database));
    EXPECT_EQ(ShownShopDatabase(read), QString::fromLatin1(form.shown));
}

// libpq tries the servers of a list in turn: the first one away, the test server second.
TEST(ServerList, ReachesTheServerThatAnswers) {
    if (TestServerAddress().isEmpty()) {
        GTEST_SKIP() << "no PostgreSQL test server: run the tests with scripts/with-postgres";
    }
    const ShopDatabaseAddress server = ReadShopDatabaseAddress(TestServerAddress());
    ASSERT_TRUE(server.ok()) << server.error.toStdString();
    const QString address =
        QStringLiteral("host=/nonexistent-folder,%1 user=%2 dbname=%3")
            .arg(server.host.isEmpty() ? QStringLiteral("localhost") : server.host, server.user, server.database);
    EXPECT_EQ(TryShopDatabase(address), QString());
}

TEST(KeptShopDatabase, TheSettingsFileIsTheUsersAlone) {
    ASSERT_EQ(KeepShopDatabase(QStringLiteral("postgresql://fitter@shopserver/velmora")), QString());
    EXPECT_EQ(KeptShopDatabase(), QStringLiteral("postgresql://fitter@shopserver/velmora"));
    const QString file = QSettings(QStringLiteral("Velmora"), QStringLiteral("Personal Velmora")).fileName();
    // The test runs as the file's owner, so Qt's bits for the current user are the owner's.
    EXPECT_EQ(QFile::permissions(file), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    KeepShopDatabase(QString());
}

}  // namespace
