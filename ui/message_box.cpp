// Message box seam.
#include "ui/message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {
// Show and AskButtonPosition each look first at a hook of their own, kept for the whole run, and
// open a modal QMessageBox only while it is empty. Setting a hook takes effect from the next call.
MessageBox::Hook& CurrentHook() {
    static MessageBox::Hook hook;
    return hook;
}
MessageBox::AskHook& CurrentAskHook() {
    static MessageBox::AskHook hook;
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

int AskButtonPosition(QWidget* parent, const QString& text, const QString& title, const QStringList& buttons) {
    if (CurrentAskHook()) {
        return CurrentAskHook()(text, title, buttons);
    }
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    std::vector<QAbstractButton*> pressed;
    for (const QString& caption : buttons) {
        // Kept in caption order, since the platform may lay the buttons out differently.
        pressed.push_back(box.addButton(caption, QMessageBox::AcceptRole));
    }
    // Among several AcceptRole buttons Qt finds no escape button itself, and Esc would do nothing.
    if (!pressed.empty()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(pressed.front()));
        box.setEscapeButton(pressed.front());
    }
    box.exec();
    const auto it = std::find(pressed.begin(), pressed.end(), box.clickedButton());
    // The second of three gives 1; no match gives 0, the first.
    return it == pressed.end() ? 0 : static_cast<int>(it - pressed.begin());
}

void SetAskHook(AskHook hook) {
    CurrentAskHook() = std::move(hook);
}

}  // namespace MessageBox
