// Placeholder window.
#include "app/placeholder_window.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Builds a plain window from a caption and a list of field names: the caption centred on top, then
// one read-only line per name. Each name serves as both row label and object name, so rewording a
// label also changes the name by which other code finds that field.
PlaceholderWindow::PlaceholderWindow(Forms& forms, const QString& name, const QString& caption,
                                     const QStringList& fields)
    : Form(forms, name) {
    setWindowTitle(caption);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* label = new QLabel(caption, central);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    auto* form = new QFormLayout;
    for (const QString& field : fields) {
        auto* edit = new QLineEdit(central);
        edit->setObjectName(field);
        edit->setReadOnly(true);
        form->addRow(field, edit);
    }
    layout->addLayout(form);
    setCentralWidget(central);
    resize(420, 300);
}
