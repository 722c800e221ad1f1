// The running program: the fit session, the windows, the two database connections, and the start-up `Main`.
#pragma once

#include "session/session.h"
#include "ui/forms.h"

#include <QString>

#include <memory>

class Application {
public:
    // `installFolder` holds the help files and the logo; `dataFolder` the database files, unless `shopDatabase`
    // names a shop database to keep the riders and the catalogue in.
    Application(const QString& installFolder, const QString& dataFolder, const QString& shopDatabase = {});
    ~Application();

    // Start-up: opens the databases, shows the splash, the main window and the measurement window.
    // False when "Velmora.mdb" cannot be used; the user has been told why.
    bool Main();

    Session& session() { return m_session; }
    Forms& forms() { return *m_forms; }

    static QString velmoraConnection() { return QStringLiteral("velmora"); }
    static QString hardwareConnection() { return QStringLiteral("hardware"); }

private:
    void registerForms();

    Session m_session;
    QString m_installFolder;
    QString m_dataFolder;
    QString m_shopDatabase;
    std::unique_ptr<Forms> m_forms;
    bool m_hardwareOpen = false;
    bool m_velmoraOpen = false;
};
