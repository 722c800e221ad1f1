// The rider contact window frmCustomerData ("Rider Data"): browses and edits the rows of Customers, opens the latest
// measurement record of the rider shown, and starts a new one linked to the contact row through
// anatomicaldata.CustomerID.
#pragma once

#include "storage/record_navigator.h"
#include "storage/ui/field_binder.h"
#include "ui/form.h"

#include <utility>
#include <vector>

class QLineEdit;
class QPushButton;

class CustomerWindow : public Form {
    Q_OBJECT

public:
    explicit CustomerWindow(Forms& forms);

    // "Add New Rider": a new contact row dated today; the new rider has no fit and no design yet.
    void addNewRider();
    // "Velmora": after the name checks, the rider's latest measurement record in the measurement window, or a new
    // one when the rider has none yet.
    void openMeasurement();
    // "Measure Again": after the name checks, a new measurement record for this rider in the measurement window.
    void startMeasurement();
    // The checks of "Velmora", "Measure Again" and "Designer": false (focus moved, message shown) when a name is
    // missing.
    bool ValidateRiderName();

    RecordNavigator& contacts() { return m_contacts; }

protected:
    void onLoad() override;
    void onUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* makeField(const QString& name, const QString& tableField);
    void startDesign();
    // The contact "Velmora" and "Designer" go on with: the current row, or on an empty table a new row holding what
    // the fitter typed. False (the navigator has said why) when no row can be added.
    bool ensureContact();
    // The name checks and the contact stored, before the rider goes to another window; false when it cannot.
    bool contactReady();
    // The rider goes on in another window: the main window's name line shows the rider, and this window hides.
    void riderHandedOn(const QString& firstName, const QString& lastName);

    RecordNavigator m_contacts;
    FieldBinder m_binder;
    std::vector<std::pair<QWidget*, QString>> m_typed;  // every field the fitter types into, with its table field
    QLineEdit* m_firstName = nullptr;
    QLineEdit* m_lastName = nullptr;
    QPushButton* m_velmora = nullptr;
    QPushButton* m_measureAgain = nullptr;
    QPushButton* m_designer = nullptr;
};
