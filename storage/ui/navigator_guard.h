// How a window keeps the edits of its record navigator safe: a failed store is shown (the edits stay in the
// window), a record another copy of the program has stored since is asked about, the current record is read again
// whenever the window becomes active, and closing asks before edits that cannot be stored are dropped.
#pragma once

#include <QObject>

class QWidget;
class RecordNavigator;

class NavigatorGuard : public QObject {
    Q_OBJECT

public:
    // Watches `navigator` for `window` (its parent) and answers through the message box seam.
    NavigatorGuard(QWidget* window, RecordNavigator& navigator);

    // Stores the pending edits before the window goes; while they cannot be stored the fitter chooses to try
    // again or to discard them. Nothing is discarded without that answer.
    static void StoreBeforeClosing(QWidget* window, RecordNavigator& navigator);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    RecordNavigator& m_navigator;
};
