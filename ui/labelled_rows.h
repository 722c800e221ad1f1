// Windows that are mostly labelled fields are laid out from a table of rows: each row a caption and the widget it
// labels, in a grid column pair.
#pragma once

#include <QString>

#include <vector>

class QGridLayout;
class QLabel;
class QWidget;

struct LabelledRow {
    QString caption;
    QWidget* widget;
};

// Puts each row's caption, right-aligned, in `column` (a QLabel named "lbl" + the widget's objectName, whose buddy
// is the widget) and its widget in `column` + 1, from grid row 0 down. Returns the labels in row order.
std::vector<QLabel*> AddLabelledRows(QGridLayout* grid, QWidget* parent, const std::vector<LabelledRow>& rows,
                                     int column);
