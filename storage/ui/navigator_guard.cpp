// Keeping a window's record edits safe.
#include "storage/ui/navigator_guard.h"

#include "storage/record_navigator.h"
#include "ui/message_box.h"

#include <QEvent>
#include <QWidget>

// Ties a record navigator to the message boxes of one window. The constructor installs the answers
// to failed stores, conflicts and deleted records, then watches the window so that its activation
// rereads the current record. StoreBeforeClosing stands apart from these and needs no guard
// object, only the window and its navigator.
NavigatorGuard::NavigatorGuard(QWidget* window, RecordNavigator& navigator)
    : QObject(window), m_window(window), m_navigator(navigator) {
    connect(&navigator, &RecordNavigator::storeFailed, this,
            [this](const QString& message) { MessageBox::Show(m_window, message, m_window->windowTitle()); });
    navigator.setConflictResolver([this](const QString& message) {
        using Choice = RecordNavigator::ConflictChoice;
        return MessageBox::Ask<Choice>(m_window, message, m_window->windowTitle(),
                                       {{QStringLiteral("Keep My Changes"), Choice::KeepEditing},
                                        {QStringLiteral("Show Other Values"), Choice::ShowTheirs},
                                        {QStringLiteral("Store My Changes"), Choice::StoreMine}});
    });
    navigator.setDeletedResolver([this](const QString& message) {
        using Choice = RecordNavigator::DeletedChoice;
        QString noun = m_navigator.recordNoun();
        // Changes a local copy only: a noun "record" gives the button "Keep as New Record". The
        // noun must hold at least one character.
        noun[0] = noun[0].toUpper();
        return MessageBox::Ask<Choice>(m_window, message, m_window->windowTitle(),
                                       {{QStringLiteral("Keep as New %1").arg(noun), Choice::KeepAsNew},
                                        {QStringLiteral("Drop My Changes"), Choice::Drop},
                                        {QStringLiteral("Keep My Changes"), Choice::KeepEditing}});
    });
    window->installEventFilter(this);
}

bool NavigatorGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::WindowActivate) {
        m_navigator.rereadCurrent();  // another copy of the program may have stored this record meanwhile
    }
    // The base class answers false, so the window still handles its own activation.
    return QObject::eventFilter(watched, event);
}

void NavigatorGuard::StoreBeforeClosing(QWidget* window, RecordNavigator& navigator) {
    while (!navigator.store(false)) {
        // The message is cut where it says that the edits are kept, since the question added here
        // offers to discard them; without that marker the whole message stays. "Try Again" gives
        // false, so the loop calls store again.
        const bool discard = MessageBox::Ask<bool>(
            window,
            navigator.pendingMessage().section(QStringLiteral("\n\nThey are kept"), 0, 0) +
                QStringLiteral("\n\nTry to store them again, or discard them?"),
            window->windowTitle(), {{QStringLiteral("Try Again"), false}, {QStringLiteral("Discard Changes"), true}});
        if (discard) {
            navigator.discardPending();
            return;
        }
    }
}
