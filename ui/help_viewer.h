// The help viewer: opens one of the program's help files (HTML, whatever their extension) at its first page.
#pragma once

#include <QString>

class QWidget;

namespace HelpViewer {

// Opens the help file `fileName` from `folder` in a help window. A missing file is reported to the user.
// Returns the window shown, or nullptr.
QWidget* Open(QWidget* owner, const QString& folder, const QString& fileName);

}  // namespace HelpViewer
