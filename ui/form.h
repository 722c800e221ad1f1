// The base of every window: the three moments of its life that the program hangs work on (load once, activate
// each time it becomes the active window, unload before it goes away, which stores pending record edits).
#pragma once

#include <QMainWindow>
#include <QString>

class Forms;
struct Session;

class Form : public QMainWindow {
    Q_OBJECT

public:
    Form(Forms& forms, const QString& name);

    Forms& forms() const { return m_forms; }
    Session& session() const;

protected:
    friend class Forms;
    // Once, after the window is created and before it is first shown.
    virtual void onLoad() {}
    // Each time the window becomes the program's active window.
    virtual void onActivate() {}
    // Before the window is destroyed: store what is pending.
    virtual void onUnload() {}

    bool event(QEvent* event) override;
    // The close box unloads the window (the main window's close ends the program, see Forms::unloadAll).
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Hidden or closed by the program (not minimised): its place and size are kept for the next time it shows.
    void hideEvent(QHideEvent* event) override;

private:
    Forms& m_forms;
};
