// The program's windows by name, and their life cycle in one place: load (create once), show (modeless, owned by
// the main window), hide, unload (store pending edits, then destroy), and the unloading of all at exit.
#pragma once

#include "storage/store.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>

class Form;
struct Session;

// Where the program's files are and which stores its windows use.
struct FormsContext {
    QString installFolder;  // help files and pictures
    Store riders;           // "Velmora.mdb": riders, contacts, fits, frame designs
    Store hardware;         // "HardwareData.mdb": the hardware catalogue
};

class Forms : public QObject {
    Q_OBJECT

public:
    using Factory = std::function<Form*(Forms&)>;

    Forms(Session& session, FormsContext context);
    ~Forms() override;

    Session& session() const { return m_session; }
    const FormsContext& context() const { return m_context; }

    // Where a window first shows: over the middle of its owner, or beside the main window's buttons (the report
    // that "Draw Rider" follows), each as far as the screen allows.
    enum class Placement { OverOwner, BesideMainButtons };

    // A window's factory and the window that owns it (the main window unless another is named): an owned window
    // stands above its owner, for the window manager as well, and is unloaded before it.
    void registerForm(const QString& name, Factory factory, const QString& owner = QString(),
                      Placement placement = Placement::OverOwner);

    // The loaded window of that name, or nullptr; as T, the window or one of the interfaces it implements.
    Form* find(const QString& name) const;
    template <class T>
    T* find(const QString& name) const {
        return dynamic_cast<T*>(find(name));
    }
    template <class T>
    T* load(const QString& name) {
        return dynamic_cast<T*>(load(name));
    }
    bool isLoaded(const QString& name) const { return find(name) != nullptr; }

    // Creates the window when it is not loaded (its onLoad runs once) and returns it, hidden.
    Form* load(const QString& name);
    // Loads and shows the window, modeless, above its owner, and makes it the active window.
    Form* show(const QString& name);
    void hide(const QString& name);
    // Runs the window's onUnload (which stores its pending edits) and destroys it.
    void unload(const QString& name);
    // Unloads every window, the main window last.
    void unloadAll();

    // The close box of a window: the main window's ends the program; any other window is unloaded.
    void requestClose(const QString& name);

    // Keeps where the window stands and its size in the user's settings under its name, for the next time it shows
    // (Form calls this when it hides).
    void rememberGeometry(const Form& form) const;

signals:
    // Sent when the main window has been closed and every window unloaded: the program ends.
    void programEnded();

private:
    // Sizes a window to its contents and stands it where its placement asks, when it first shows.
    void placeFirst(const QString& name, Form& form) const;
    // Stands the window where it was last; false when it has never been kept.
    bool restoreGeometry(Form& form) const;
    // A window restored to a screen that is gone or smaller now moves onto the primary screen, no larger than it.
    static void keepOnScreen(Form& form);

    Session& m_session;
    FormsContext m_context;
    std::map<QString, Factory> m_factories;
    std::map<QString, QString> m_owners;  // window name -> the name of the window that owns it
    std::map<QString, Placement> m_placements;
    std::map<QString, QPointer<Form>> m_loaded;
    bool m_ending = false;
};
