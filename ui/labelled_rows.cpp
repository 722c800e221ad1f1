// Labelled rows of a window's grid.
#include "ui/labelled_rows.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

// Lays out rows by index, so a row's position in `rows` is also its grid row; labels and widgets
// become children of `parent`, which then deletes them.
std::vector<QLabel*> AddLabelledRows(QGridLayout* grid, QWidget* parent, const std::vector<LabelledRow>& rows,
                                     int column) {
    std::vector<QLabel*> labels;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        QWidget* widget = rows[static_cast<std::size_t>(i)].widget;
        widget->setParent(parent);
        auto* label = new QLabel(rows[static_cast<std::size_t>(i)].caption, parent);
        // The name is read once, here: a widget already named "Height" gives "lblHeight", and a
        // later rename is not followed.
        label->setObjectName(QStringLiteral("lbl") + widget->objectName());
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(widget);
        grid->addWidget(label, i, column);
        grid->addWidget(widget, i, column + 1, Qt::AlignLeft);
        labels.push_back(label);
    }
    return labels;
}
