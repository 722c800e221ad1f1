// The one way the program shows a message: a text, a title and an OK button, or a question with buttons of its
// own. Tests install hooks that record what would be shown, and answer questions, instead of opening a modal box.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace MessageBox {

using Hook = std::function<void(const QString& text, const QString& title)>;

// Shows the message modally (or hands it to the hook when one is installed).
void Show(QWidget* parent, const QString& text, const QString& title);

// Installs a hook in place of the modal box; an empty hook restores the box.
void SetHook(Hook hook);

// Asks a question with these buttons and gives the index of the one pressed. The first is the default and also the
// answer when the box is closed, so put the safe choice first.
int Ask(QWidget* parent, const QString& text, const QString& title, const QStringList& buttons);

using AskHook = std::function<int(const QString& text, const QString& title, const QStringList& buttons)>;
void SetAskHook(AskHook hook);

}  // namespace MessageBox
