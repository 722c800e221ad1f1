// "Find Rider": the riders as a list filtered while the fitter types (names or ID), sorted by any column, driven by
// the keyboard. Choosing a rider (Enter, a double click or "Go to Rider") sends riderChosen and closes the dialog.
#pragma once

#include "storage/store.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class FindRiderDialog : public QDialog {
    Q_OBJECT

public:
    // Shown at most this many at a time; typing more narrows the list.
    static constexpr int kShownRiders = 500;

    FindRiderDialog(const Store& store, QWidget* parent);

signals:
    void riderChosen(qint64 id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search();
    void choose();

    Store m_store;
    QLineEdit* m_typed;
    QTreeWidget* m_list;
    QLabel* m_matches;
    QPushButton* m_go;
    RiderColumn m_sortBy = RiderColumn::LastName;
    bool m_ascending = true;
};
