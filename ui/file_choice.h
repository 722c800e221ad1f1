// The one way the program asks for a file to write or read: the file dialogs, or in tests a hook that answers
// instead of any dialog.
#pragma once

#include <QDate>
#include <QString>

#include <functional>

class QWidget;

namespace FileChoice {

// The file to write, offering the name `suggested` in the folder a file was last saved in (else the user's
// documents folder) unless it names a folder of its own; empty when the user cancels. The chosen file's folder is
// kept for the next time.
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter);
// The file to read; empty when the user cancels.
QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& filter);

// A file name that says whose it is and from when: "Anna Becker 2026-12-15 fit sheet.pdf"; without a rider,
// "2026-12-15 fit sheet.pdf".
QString SuggestedFileName(const QString& riderName, const QString& what, const QString& suffix,
                          const QDate& date = QDate::currentDate());
// Where the save dialog opens `suggested` (a bare file name), as above.
QString SuggestedPath(const QString& suggested);

// Test hook: when set, both answer with what it returns (empty: cancelled).
using Hook = std::function<QString(const QString& caption, const QString& filter)>;
void SetHook(Hook hook);

}  // namespace FileChoice
