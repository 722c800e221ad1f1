// "Find Rider": the riders as a list filtered while the fitter types (names or ID), sorted by any column, driven by
// the keyboard; a person measured more than once is listed once, by the latest record, and the list beneath offers
// every measurement of the person chosen. Choosing (Enter, a double click or "Go to Rider") sends riderChosen with
// the measurement selected beneath (the latest, or the one whose ID was typed) and closes the dialog.
#pragma once

#include "storage/store.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;

class FindRiderDialog : public QDialog {
    Q_OBJECT

public:
    // Shown at most this many at a time; typing more narrows the list.
    static constexpr int kShownRiders = 500;

    // The pause in typing after which the list is searched again.
    static constexpr int kTypingPauseMs = 150;

    FindRiderDialog(const Store& store, QWidget* parent);

    // Runs a search typed but not run yet (its pause not over) at once, as Enter does.
    void runPendingSearch();

signals:
    void riderChosen(qint64 id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search();
    // Lists the measurements of the person current in the rider list.
    void showMeasurements();
    void choose();

    Store m_store;
    QTimer* m_typingPause;
    QString m_searched;  // the text the list was found by
    QLineEdit* m_typed;
    QTreeWidget* m_list;
    QTreeWidget* m_measurements;
    QLabel* m_matches;
    QPushButton* m_go;
    RiderColumn m_sortBy = RiderColumn::LastName;
    bool m_ascending = true;
};
