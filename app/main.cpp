// Personal Velmora: starts the program and runs its windows until the main window closes.
#include "app/application.h"
#include "app/termination_signals.h"
#include "app/version.h"
#include "storage/program_folder.h"
#include "storage/store_choice.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    // Answered before the application exists: a script asking the version has no display to open and no database
    // to touch.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0) {
            std::printf("%s %s\n", qPrintable(ProductName()), qPrintable(VersionNumber()));
            return 0;
        }
    }
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Personal Velmora"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Before anything is written there: the settings name the shop database and the last rider.
    KeepSettingsPrivate();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Personal Velmora, a bicycle-fitting workstation."));
    parser.addHelpOption();
    parser.addVersionOption();  // answered above; listed in the help
    const QCommandLineOption database(
        QStringLiteral("database"),
        QStringLiteral("Keep the riders in a shop database, postgresql://user@server:port/database (logging in "
                       "through ~/.pgpass or PostgreSQL's other means), or \"local\" for the files on this "
                       "computer. The choice is kept for the next starts."),
        QStringLiteral("location"));
    parser.addOption(database);
    parser.process(qtApp);
    if (parser.isSet(database)) {
        const QString location = parser.value(database).trimmed();
        if (location.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0) {
            KeepShopDatabase(QString());
        } else if (const QString refused = KeepShopDatabase(location); !refused.isEmpty()) {
            MessageBox::Show(nullptr, refused, QStringLiteral("Personal Velmora"));
            return 2;
        }
    }
    // An installed program keeps its riders per user from the start; a program folder of its own keeps them there
    // while it can be written.
    const DataFolderChoice data =
        IsInstalled() ? DataFolderChoice{PerUserFolder(), {}, PreparePerUserFolder(PerUserFolder())}
                      : PrepareDataFolder(InstallFolder(), PerUserFolder(), QFileInfo(InstallFolder()).isWritable());
    if (!data.error.isEmpty()) {
        MessageBox::Show(nullptr, data.error, QStringLiteral("Personal Velmora"));
        return 1;
    }
    if (!data.notice.isEmpty()) {
        MessageBox::Show(nullptr, data.notice, QStringLiteral("Personal Velmora"));
    }
    Application app(InstallFolder(), data.folder, KeptShopDatabase());
    if (!app.Main()) {
        return 1;
    }
    QObject::connect(&app.forms(), &Forms::programEnded, &qtApp, &QApplication::quit, Qt::QueuedConnection);
    EndOnTerminationSignals(app.forms());
    return QApplication::exec();
}
