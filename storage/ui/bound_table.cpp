// A navigator with its bar and bound fields.
#include "storage/ui/bound_table.h"

#include <QLineEdit>

// The binder is built on the navigator, so m_navigator must stay declared before m_binder in the
// class.
BoundTable::BoundTable(const Store& store, const QString& table, const QString& barName, const QString& caption,
                       QWidget* parent)
    : QObject(parent),
      m_navigator(store, table),
      m_binder(m_navigator),
      m_bar(new NavigatorBar(barName, caption, parent)) {
    m_bar->setNavigator(&m_navigator);
    // Gives the bar the binder's number check as a callback, since the bar is handed the navigator
    // but not the binder.
    m_bar->setMoveCheck([this] { return m_binder.checkNumbers(); });
}

QLineEdit* BoundTable::field(const QString& objectName, const QString& field, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    m_binder.bind(edit, field);
    return edit;
}
