// Accessible names for inputs without a label of their own.
#include "ui/accessible_names.h"

#include <QWidget>

void NameInput(QWidget* input, const QString& caption, const QString& column) {
    const QString name = caption.simplified();
    input->setAccessibleName(column.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, column.simplified()));
}
