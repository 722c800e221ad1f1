// File choice seam.
#include "ui/file_choice.h"

#include "storage/store_choice.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kSaveFolderKey = QStringLiteral("Files/LastSaveFolder");

// Shared by SetHook, which assigns through the reference, and both Ask functions; an empty
// function tests false and so selects the real dialogs.
FileChoice::Hook& CurrentHook() {
    static FileChoice::Hook hook;
    return hook;
}

}  // namespace

namespace FileChoice {

QString SuggestedPath(const QString& suggested) {
    // "out/fit.pdf" has the file name "fit.pdf", which differs, so it is returned untouched.
    if (suggested.isEmpty() || QFileInfo(suggested).fileName() != suggested) {  // empty, or with a folder of its own
        return suggested;
    }
    QString folder = ProgramSettings().value(kSaveFolderKey).toString();
    // The kept folder may have been deleted or unmounted since it was stored.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    return folder.isEmpty() ? suggested : QDir(folder).filePath(suggested);
}

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter) {
    const QString chosen = CurrentHook()
                               ? CurrentHook()(caption, filter)
                               : QFileDialog::getSaveFileName(parent, caption, SuggestedPath(suggested), filter);
    // Cancelling leaves the kept folder as it was; a hook's answer is stored just like a dialog's.
    if (!chosen.isEmpty()) {
        ProgramSettings().setValue(kSaveFolderKey, QFileInfo(chosen).absolutePath());
    }
    return chosen;
}

QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& filter) {
    // Opening neither reads nor changes the kept save folder.
    if (CurrentHook()) {
        return CurrentHook()(caption, filter);
    }
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString SuggestedFileName(const QString& riderName, const QString& what, const QString& suffix, const QDate& date) {
    QStringList parts;
    // A name of blanks alone simplifies to empty and counts as no rider, so the result never
    // starts with a space.
    if (const QString rider = riderName.simplified(); !rider.isEmpty()) {
        parts << rider;
    }
    parts << date.toString(Qt::ISODate) << what;
    // Characters no file system takes in a name go; a rider's name may hold a slash ("Anna/Ben").
    QString name = parts.join(QLatin1Char(' ')) + suffix;
    // Applied to the joined name, so `what` and `suffix` are covered too: "Anna/Ben" becomes
    // "Anna-Ben", and SuggestedPath sees no folder in it.
    for (const QChar forbidden : QStringLiteral("/\\:*?\"<>|")) {
        name.replace(forbidden, QLatin1Char('-'));
    }
    return name;
}

// Passing an empty Hook brings the dialogs back.
void SetHook(Hook hook) {
    CurrentHook() = std::move(hook);
}

}  // namespace FileChoice
