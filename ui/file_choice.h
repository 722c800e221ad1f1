// The one way the program asks for a file to write or read: the file dialogs, or in tests a hook that answers
// instead of any dialog.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace FileChoice {

// The file to write, offering `suggested`; empty when the user cancels.
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter);
// The file to read; empty when the user cancels.
QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& filter);

// Test hook: when set, both answer with what it returns (empty: cancelled).
using Hook = std::function<QString(const QString& caption, const QString& filter)>;
void SetHook(Hook hook);

}  // namespace FileChoice
