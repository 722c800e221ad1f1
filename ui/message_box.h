// The one way the program shows a message: a text, a title and an OK button. Tests install a hook that records
// what would be shown instead of opening a modal box.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace MessageBox {

using Hook = std::function<void(const QString& text, const QString& title)>;

// Shows the message modally (or hands it to the hook when one is installed).
void Show(QWidget* parent, const QString& text, const QString& title);

// Installs a hook in place of the modal box; an empty hook restores the box.
void SetHook(Hook hook);

}  // namespace MessageBox
