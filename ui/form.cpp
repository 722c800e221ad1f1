// Window life cycle hooks.
#include "ui/form.h"

#include "ui/forms.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPushButton>

Form::Form(Forms& forms, const QString& name) : m_forms(forms) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Session& Form::session() const {
    return m_forms.session();
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        onActivate();
    }
    return QMainWindow::event(event);
}

void Form::closeEvent(QCloseEvent* event) {
    event->ignore();
    m_forms.requestClose(objectName());
}

void Form::keyPressEvent(QKeyEvent* event) {
    // Enter on a focused button presses it, as Space does; outside dialogs a button lets the key through to here.
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && button != nullptr && button->isEnabled() &&
        button->isVisible()) {
        button->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Form::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) {
        m_forms.rememberGeometry(*this);
    }
    QMainWindow::hideEvent(event);
}
