// The help viewer: opens one of the program's help files (HTML, whatever their extension) at its first page or at
// one of its topics, and F1 in any window opens the help at that window's topic.
#pragma once

#include <QString>

class QWidget;

namespace HelpViewer {

// Opens the help file `fileName` from `folder` in a help window, scrolled to the anchor `topic` when one is given.
// A missing file is reported to the user. Returns the window shown, or nullptr.
QWidget* Open(QWidget* owner, const QString& folder, const QString& fileName, const QString& topic = QString());

// The help file's anchor that describes the window of that objectName, or empty when it has none.
QString TopicOf(const QString& windowName);

// From now on F1 in any of the program's windows opens `fileName` at the topic of the active window (or of the
// nearest window that owns it and has one); the filter goes away with `owner`.
void InstallContextHelp(QWidget* owner, const QString& folder, const QString& fileName);

}  // namespace HelpViewer
