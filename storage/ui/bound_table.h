// A table shown in a window the way a data control shows it: a record navigator, its bar, and line edits bound to
// the current row's fields.
#pragma once

#include "storage/record_navigator.h"
#include "storage/ui/field_binder.h"
#include "storage/ui/navigator_bar.h"

#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

class BoundTable : public QObject {
    Q_OBJECT

public:
    // The navigator works on `table` of the store; the bar (named `barName`, showing `caption`) is a child of
    // `parent`. Call navigator().open() when the window loads.
    BoundTable(const Store& store, const QString& table, const QString& barName, const QString& caption,
               QWidget* parent);

    RecordNavigator& navigator() { return m_navigator; }
    FieldBinder& binder() { return m_binder; }
    NavigatorBar* bar() const { return m_bar; }

    // A line edit named `objectName`, child of `parent`, bound to `field`.
    QLineEdit* field(const QString& objectName, const QString& field, QWidget* parent);

private:
    RecordNavigator m_navigator;
    FieldBinder m_binder;
    NavigatorBar* m_bar;
};
