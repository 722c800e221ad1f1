// The rider contact window frmCustomerData ("Rider Data"): browses and edits the rows of Customers and starts a new
// measurement row for the rider shown, linked to the contact row through anatomicaldata.CustomerID.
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
    // "Velmora": after the name checks, a new measurement row for this rider in the measurement window.
    void startMeasurement();
    // The checks of "Velmora" and "Designer": false (focus moved, message shown) when a name is missing.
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

    RecordNavigator m_contacts;
    FieldBinder m_binder;
    std::vector<std::pair<QWidget*, QString>> m_typed;  // every field the fitter types into, with its table field
    QLineEdit* m_firstName = nullptr;
    QLineEdit* m_lastName = nullptr;
    QPushButton* m_velmora = nullptr;
    QPushButton* m_designer = nullptr;
};
