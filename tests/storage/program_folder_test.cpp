// The per-user folder the riders move to when the program folder cannot be written: made for the user alone, and
// announced only once the riders can really be kept there.
#include "storage/program_folder.h"
#include "tests/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The test runs as the owner of what it makes, so Qt's bits for the current user are the owner's.
constexpr QFile::Permissions kOwnerReadWrite =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
constexpr QFile::Permissions kOwnerOnlyFolder = kOwnerReadWrite | QFile::ExeOwner | QFile::ExeUser;

void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

TEST(PerUserFolder, TheFolderAndTheCopiedRidersAreTheUsersAlone) {
    QTemporaryDir root;
    const QString install = root.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(install));
    const QByteArray riders("SQLite format 3\0 riders of the program folder", 45);
    WriteFile(QDir(install).filePath(QStringLiteral("Velmora.mdb")), riders);
    QFile::setPermissions(QDir(install).filePath(QStringLiteral("Velmora.mdb")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const QString data = root.filePath(QStringLiteral("data/Personal Velmora"));

    const DataFolderChoice choice = PrepareDataFolder(install, data, false);
    EXPECT_TRUE(choice.error.isEmpty()) << choice.error.toStdString();
    EXPECT_TRUE(choice.notice.contains(QStringLiteral("from now on"))) << choice.notice.toStdString();
    EXPECT_EQ(QFile::permissions(data), kOwnerOnlyFolder);
    const QString copy = QDir(data).filePath(QStringLiteral("Velmora.mdb"));
    EXPECT_EQ(QFile::permissions(copy), kOwnerReadWrite);
    QFile copied(copy);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), riders);
    EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Velmora.mdb")});
}

// Each case leaves the program folder read-only and the per-user folder unusable in its own way.
struct UnusableCase {
    const char* what;
    const char* why;  // what the message says stops the riders being kept there
    void (*prepare)(const QString& install, const QString& data);
};

void PrintTo(const UnusableCase& unusable, std::ostream* out) {
    *out << unusable.what;
}

class UnusablePerUserFolder : public ::testing::TestWithParam<UnusableCase> {};

INSTANTIATE_TEST_SUITE_P(
    Folders, UnusablePerUserFolder,
    ::testing::Values(UnusableCase{"a file where a folder above it should be", "is a file, not a folder",
                                   [](const QString&, const QString& data) {
                                       WriteFile(QFileInfo(data).absolutePath(), "x");
                                   }},
                      UnusableCase{"a folder that cannot be written", "cannot be written",
                                   [](const QString&, const QString& data) {
                                       ASSERT_TRUE(QDir().mkpath(data));
                                       QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner);
                                   }},
                      UnusableCase{"riders in the program folder that cannot be read", "cannot be copied there",
                                   [](const QString& install, const QString&) {
                                       QFile::setPermissions(QDir(install).filePath(QStringLiteral("Velmora.mdb")), {});
                                   }}),
    NameFromWhat());

TEST_P(UnusablePerUserFolder, SaysWhereAndWhyInsteadOfAnnouncingTheMove) {
    QTemporaryDir root;
    const QString install = root.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(install));
    WriteFile(QDir(install).filePath(QStringLiteral("Velmora.mdb")), "SQLite format 3");
    const QString data = root.filePath(QStringLiteral("data/Personal Velmora"));
    GetParam().prepare(install, data);
    DataFolderChoice choice;
    {
        const AsOrdinaryUser user(root.path());
        choice = PrepareDataFolder(install, data, false);
    }
    EXPECT_TRUE(choice.notice.isEmpty()) << choice.notice.toStdString();
    EXPECT_TRUE(choice.error.contains(QDir::toNativeSeparators(data))) << choice.error.toStdString();
    EXPECT_TRUE(choice.error.contains(QString::fromLatin1(GetParam().why))) << choice.error.toStdString();
    EXPECT_FALSE(choice.error.contains(QStringLiteral("from now on")));
    // No new, empty database is left where the riders would have been looked for at the next start.
    EXPECT_FALSE(QFileInfo::exists(QDir(data).filePath(QStringLiteral("Velmora.mdb"))));
    QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace
