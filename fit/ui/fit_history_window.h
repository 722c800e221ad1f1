// "Fit History": a person's stored fits (those of every measurement record of the rider's contact), newest first,
// each named by its date and measuring method; one selected shows its values, two are shown side by side
// with what changed, and "Open" puts a stored fit's choices back into the fit window holding the same rider, as
// the report's "Velmora Parameters" goes back to it. A fit kept while the window is open is listed at once.
#pragma once

#include "fit/fit_history_view.h"
#include "ui/form.h"

#include <QVariantMap>

#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

class FitHistoryWindow : public Form, public FitHistoryView {
    Q_OBJECT

public:
    explicit FitHistoryWindow(Forms& forms);

    // Reads the fits of the rider's person anew and shows them, the newest selected.
    void showRider(qint64 riderId, const QString& riderName);
    // A rider's fits changed (perhaps of the person shown): the fits are read again, the fits selected stay selected.
    void fitsChanged(qint64 riderId) override;

private:
    // Reads the fits of m_riderId and lists them; the fits with these IDs are selected, else the newest.
    void readFits(const QVariantList& selectedIds);
    void showSelection();
    void openSelected();
    std::vector<QVariantMap> selectedFits() const;  // oldest first

    qint64 m_riderId = 0;
    QString m_riderName;
    std::vector<QVariantMap> m_fits;  // newest first, as listed, each with its record's "DataSource"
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
