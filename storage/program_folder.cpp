// Program folder lookup, and the per-user folder the riders move to when the program folder cannot be written.
#include "storage/program_folder.h"

#include "storage/private_files.h"
#include "storage/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

namespace {

// For a program in PREFIX/bin this is PREFIX/bin/../share/velmora. The ".." stays in the path,
// which is why InstallFolder cleans it before handing it out.
QString SharedFilesFolder() {
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../share/velmora"));
}

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Why a folder cannot be made: the nearest folder above it that is there, and what stops a new one in it.
QString WhyNoFolder(const QString& path) {
    // Starts at the parent and climbs. For /data/a/b with only /data present, it goes from /data/a
    // to /data and names that. Comparing a path with its own parent ends the climb where there is
    // nothing higher.
    QFileInfo above(QFileInfo(path).absolutePath());
    while (!above.exists() && !above.isRoot() && above.absoluteFilePath() != above.absolutePath()) {
        above = QFileInfo(above.absolutePath());
    }
    if (above.exists() && !above.isDir()) {
        return QStringLiteral("\"%1\" is a file, not a folder").arg(Shown(above.absoluteFilePath()));
    }
    return QStringLiteral("the folder \"%1\" cannot be written").arg(Shown(above.absoluteFilePath()));
}

// `why` is set after a colon and followed by a full stop, so callers pass a clause without a
// capital or closing stop.
QString CannotKeepRiders(const QString& perUserFolder, const QString& why) {
    return QStringLiteral(
               "Personal Velmora cannot keep your riders in \"%1\": %2. Give your user account write "
               "access there and start Personal Velmora again.")
        .arg(Shown(perUserFolder), why);
}

}  // namespace

// A help file beside the executable wins: a build or copied folder counts as not installed even
// when the shared folder has the file too.
bool IsInstalled() {
    const QString help = QStringLiteral("personal velmora help.hlp");
    return !QFileInfo::exists(QDir(QCoreApplication::applicationDirPath()).filePath(help)) &&
           QFileInfo::exists(QDir(SharedFilesFolder()).filePath(help));
}

QString InstallFolder() {
    return IsInstalled() ? QDir::cleanPath(SharedFilesFolder()) : QCoreApplication::applicationDirPath();
}

QString PerUserFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString PreparePerUserFolder(const QString& perUserFolder) {
    // The folder has to exist before the trial below, which creates its file inside it.
    if (!MakePrivateFolder(perUserFolder)) {
        return CannotKeepRiders(perUserFolder,
                                QStringLiteral("the folder cannot be made, as %1").arg(WhyNoFolder(perUserFolder)));
    }
    // Tried rather than asked: an administrator's account may pass every permission check and still meet a
    // read-only disk.
    QTemporaryFile trial(QDir(perUserFolder).filePath(QStringLiteral(".write-trial-XXXXXX")));
    // The trial file is removed when `trial` goes out of scope, so a successful test leaves
    // nothing behind.
    if (!trial.open()) {
        return CannotKeepRiders(perUserFolder,
                                QStringLiteral("the folder cannot be written (%1)").arg(trial.errorString()));
    }
    return {};
}

DataFolderChoice PrepareDataFolder(const QString& installFolder, const QString& perUserFolder, bool installWritable) {
    // With a writable program folder the per-user folder is neither made nor looked at.
    if (installWritable) {
        return {installFolder, {}, {}};
    }
    const QString programFolderReadOnly =
        QStringLiteral("The program folder \"%1\" cannot be written. ").arg(Shown(installFolder));
    // The choice still names the per-user folder when it fails, so a caller has to look at `error`
    // before using `folder`.
    if (const QString error = PreparePerUserFolder(perUserFolder); !error.isEmpty()) {
        return {perUserFolder, {}, programFolderReadOnly + error};
    }
    const QString riders = QDir(perUserFolder).filePath(DatabaseFileName(DatabaseKind::Velmora));
    // Must be read before the loop, which may create this very file; asked afterwards, a first
    // start that copied the riders would look like a later one and give no notice.
    const bool firstUse = !QFileInfo::exists(riders);
    QStringList copied;
    for (const DatabaseKind kind : {DatabaseKind::Velmora, DatabaseKind::Hardware}) {
        const QString name = DatabaseFileName(kind);
        const QString target = QDir(perUserFolder).filePath(name);
        const QString installed = QDir(installFolder).filePath(name);
        // This runs at each start with a read-only program folder. A file already in the per-user
        // folder is kept, and one the program folder lacks is passed over without an error. A
        // hardware file missing from the per-user folder is thus copied again later.
        if (QFileInfo::exists(target) || !QFileInfo(installed).isFile()) {
            continue;
        }
        // Without the copy the program would start on a new, empty file there and the riders would seem lost.
        if (const QString error = CopyPrivately(installed, target); !error.isEmpty()) {
            return {perUserFolder,
                    {},
                    programFolderReadOnly +
                        CannotKeepRiders(
                            perUserFolder,
                            QStringLiteral("\"%1\" cannot be copied there (%2)").arg(Shown(installed), error))};
        }
        copied << name;
    }
    // Only the riders' file decides this, so a hardware file copied on a later start brings no
    // notice.
    if (!firstUse) {
        return {perUserFolder, {}, {}};  // told before
    }
    QString notice = QStringLiteral(
                         "The program folder \"%1\" cannot be written, so Personal Velmora keeps your "
                         "riders in \"%2\" from now on.")
                         .arg(Shown(installFolder), Shown(perUserFolder));
    // Without a riders' file in the program folder nothing was copied, and the notice only tells
    // where the riders will be kept.
    if (copied.contains(DatabaseFileName(DatabaseKind::Velmora))) {
        notice += QStringLiteral(" The riders stored in the program folder were copied there.");
    }
    return {perUserFolder, notice, {}};
}
