// Placeholder window.
#include "app/placeholder_window.h"

#include <QLabel>

PlaceholderWindow::PlaceholderWindow(Forms& forms, const QString& name, const QString& caption) : Form(forms, name) {
    setWindowTitle(caption);
    auto* label = new QLabel(caption, this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    resize(420, 300);
}
