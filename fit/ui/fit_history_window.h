// "Fit History": a rider's stored fits, newest first; two selected are shown side by side with what changed, and
// "Open" puts a stored fit's choices back into the fit window holding the same rider.
#pragma once

#include "ui/form.h"

#include <QVariantMap>

#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

class FitHistoryWindow : public Form {
    Q_OBJECT

public:
    explicit FitHistoryWindow(Forms& forms);

    // Reads the rider's fits anew and shows them.
    void showRider(qint64 riderId, const QString& riderName);

private:
    void showSelection();
    void openSelected();
    std::vector<QVariantMap> selectedFits() const;  // oldest first

    qint64 m_riderId = 0;
    std::vector<QVariantMap> m_fits;  // newest first, as listed
    QLabel* m_rider;
    QTreeWidget* m_list;
    QTreeWidget* m_comparison;
    QLabel* m_hint;
    QPushButton* m_open;
};

// Shows the history of a rider.
void ShowFitHistory(Forms& forms, qint64 riderId, const QString& riderName);
// Shows the history of the rider the fit window holds; false when it holds none.
bool ShowFitHistoryOfFitRider(Forms& forms);
