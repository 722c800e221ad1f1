// Names a screen reader announces for inputs whose caption is not a label beside them: a column heading with its
// row's caption, the words of a sentence around a field, a list headed by its group.
#pragma once

#include <QString>

class QWidget;

// Names `input` "caption" or, when the input stands in one of several columns, "caption (column)"; the blanks some
// captions are padded with are not read.
void NameInput(QWidget* input, const QString& caption, const QString& column = QString());
