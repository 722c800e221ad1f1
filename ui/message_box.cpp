// Message box seam.
#include "ui/message_box.h"

#include <QMessageBox>

namespace {
MessageBox::Hook& CurrentHook() {
    static MessageBox::Hook hook;
    return hook;
}
}  // namespace

namespace MessageBox {

void Show(QWidget* parent, const QString& text, const QString& title) {
    if (CurrentHook()) {
        CurrentHook()(text, title);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void SetHook(Hook hook) {
    CurrentHook() = std::move(hook);
}

}  // namespace MessageBox
