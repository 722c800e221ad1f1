// Personal Velmora: starts the program and runs its windows until the main window closes.
#include "app/application.h"
#include "storage/program_folder.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Personal Velmora"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setQuitOnLastWindowClosed(false);
    Application app(InstallFolder(), DataFolder());
    if (!app.Main()) {
        return 1;
    }
    QObject::connect(&app.forms(), &Forms::programEnded, &qtApp, &QApplication::quit, Qt::QueuedConnection);
    return QApplication::exec();
}
