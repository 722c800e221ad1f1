// Keeping a window's record edits safe.
#include "storage/navigator_guard.h"

#include "storage/record_navigator.h"
#include "ui/message_box.h"

#include <QEvent>
#include <QWidget>

// Ties a window to its RecordNavigator. A failed store is shown in a box, a conflict becomes a
// choice of three buttons, and activating the window rereads the current record. The guard is the
// window's child and goes with it, while the navigator's resolver captures the guard and must not
// run after that. StoreBeforeClosing uses only its arguments.
NavigatorGuard::NavigatorGuard(QWidget* window, RecordNavigator& navigator)
    : QObject(window), m_window(window), m_navigator(navigator) {
    connect(&navigator, &RecordNavigator::storeFailed, this,
            [this](const QString& message) { MessageBox::Show(m_window, message, m_window->windowTitle()); });
    navigator.setConflictResolver([this](const QString& message) {
        switch (MessageBox::Ask(m_window, message, m_window->windowTitle(),
                                {QStringLiteral("Keep My Changes"), QStringLiteral("Show Other Values"),
                                 QStringLiteral("Store My Changes")})) {
            // Answers count the buttons from 0. Keep My Changes, and an answer outside the list,
            // reach the default, so no value is dropped without a choice.
            case 1:
                return RecordNavigator::ConflictChoice::ShowTheirs;
            case 2:
                return RecordNavigator::ConflictChoice::StoreMine;
            default:
                return RecordNavigator::ConflictChoice::KeepEditing;
        }
    });
    window->installEventFilter(this);
}

bool NavigatorGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::WindowActivate) {
        m_navigator.rereadCurrent();  // another copy of the program may have stored this record meanwhile
    }
    return QObject::eventFilter(watched, event);
}

void NavigatorGuard::StoreBeforeClosing(QWidget* window, RecordNavigator& navigator) {
    // Ends only when the store succeeds or the fitter discards; an answer other than 1 tries
    // again.
    while (!navigator.store(false)) {
        // The cut at "They are kept" depends on the navigator's wording; a message without it is
        // shown whole.
        const int answer =
            MessageBox::Ask(window,
                            navigator.pendingMessage().section(QStringLiteral("\n\nThey are kept"), 0, 0) +
                                QStringLiteral("\n\nTry to store them again, or discard them?"),
                            window->windowTitle(), {QStringLiteral("Try Again"), QStringLiteral("Discard Changes")});
        if (answer == 1) {
            navigator.discardPending();
            return;
        }
    }
}
