// Personal Velmora: starts the program and runs its windows until the main window closes.
#include "app/application.h"
#include "storage/program_folder.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Personal Velmora"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setQuitOnLastWindowClosed(false);
    const DataFolderChoice data =
        PrepareDataFolder(InstallFolder(), PerUserFolder(), QFileInfo(InstallFolder()).isWritable());
    if (!data.notice.isEmpty()) {
        MessageBox::Show(nullptr, data.notice, QStringLiteral("Personal Velmora"));
    }
    Application app(InstallFolder(), data.folder);
    if (!app.Main()) {
        return 1;
    }
    QObject::connect(&app.forms(), &Forms::programEnded, &qtApp, &QApplication::quit, Qt::QueuedConnection);
    return QApplication::exec();
}
