// Help viewer window over QTextBrowser.
#include "ui/help_viewer.h"

#include "ui/message_box.h"

#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QUrl>

namespace HelpViewer {

QWidget* Open(QWidget* owner, const QString& folder, const QString& fileName) {
    const QString path = QDir(folder).filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageBox::Show(owner,
                         QStringLiteral("The help file \"%1\" cannot be opened. Reinstall Personal Velmora to "
                                        "restore it.")
                             .arg(QDir::toNativeSeparators(path)),
                         QStringLiteral("Help"));
        return nullptr;
    }
    const QString objectName = QStringLiteral("help:") + fileName;
    if (owner != nullptr) {
        if (auto* existing = owner->findChild<QTextBrowser*>(objectName)) {
            existing->show();
            existing->raise();
            existing->activateWindow();
            return existing;
        }
    }
    auto* browser = new QTextBrowser(owner);
    browser->setObjectName(objectName);
    browser->setWindowFlag(Qt::Window);
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setOpenExternalLinks(false);
    browser->setSearchPaths({folder});
    browser->setHtml(QString::fromUtf8(file.readAll()));
    browser->setWindowTitle(browser->documentTitle().isEmpty() ? QStringLiteral("Personal Velmora Help")
                                                               : browser->documentTitle());
    browser->resize(720, 640);
    browser->show();
    return browser;
}

}  // namespace HelpViewer
