// Window life cycle hooks.
#include "ui/form.h"

#include "ui/forms.h"

#include <QCloseEvent>
#include <QEvent>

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
