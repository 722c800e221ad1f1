// The measurement window frmVmBodyMeasurements: the rider record (names, ID, and the stored measurements in a
// hidden area), the navigator under "Scroll to Select Rider", the five method tabs with their readings, unit lists
// and calculate buttons, the checks, and the hand-off of a calculated rider to the fit window.
#pragma once

#include "measurement/display.h"
#include "measurement/method_codes.h"
#include "storage/record_navigator.h"
#include "storage/ui/field_binder.h"
#include "ui/form.h"
#include "ui/rider_actions.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;

class MeasurementWindow : public Form, public RiderActions {
    Q_OBJECT

public:
    explicit MeasurementWindow(Forms& forms);

    // The display step: empties every tab, then fills the tab of the record's method code from the stored fields
    // in the code's unit and mode, and applies the lock of record 1.
    void PopulateMeasurementDataForms();
    void ClearDataForms();
    void PopulateVmCaliperForm();
    void PopulateVmLumbrodForm();
    void PopulateOrvexCaliperForm();
    void PopulateVmTapeDowelForm();
    void PopulateVmMBMForm();

    // The checks of the calculate buttons. At the first failing field: focus on it, its message, and false.
    bool ValidateCaliper();
    bool ValidateLumbrod();
    bool ValidateOrvexCaliper();
    bool ValidateOrvexManual();
    bool ValidatePendraTapeAndDowel();
    bool ValidateManualMethod();

    // Hands the calculated rider to the fit window and unloads this window, which stores the record.
    void MoveDataToVelmora();

    // Adds a measurement row for a rider contact and makes it current ("Velmora" of the rider contact window).
    bool addRiderForContact(const QVariant& customerId, const QString& firstName, const QString& lastName);

    RecordNavigator& riders() { return m_riders; }

    // The rider menu's additions: find a rider (also Ctrl+F here), delete one with its stored fits, go to one.
    void findRider() override;
    void deleteRider() override;
    bool goToRider(qint64 id) override;
    qint64 currentRiderId() const override;
    QString currentRiderName() const override;
    void readRidersAgain() override;
    // The rider on the screen becomes `riderId` (none when invalid): a fit of another rider ends, with its report,
    // bike setup, fit window and name line, as on "Add New Rider".
    void endFitOfAnotherRider(const QVariant& riderId);
    // The rider the program goes back to at its next start: the current one, kept in the user's settings.
    void rememberCurrentRider();
    // The rider remembered for this rider file, or nothing.
    std::optional<qint64> rememberedRider() const;

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    QLayout* buildRiderHeader(QWidget* central);  // names, ID, navigator and the note for an empty table
    QTabWidget* buildTabs(QWidget* central);
    QWidget* buildReadingsTab(MeasuringMethod method, const QString& buttonName, const QString& note);
    QWidget* buildOrvexTab();
    QWidget* buildRecordArea();
    QLineEdit* makeField(QWidget* parent, const QString& name);
    QLabel* makeLabel(QWidget* parent, const QString& text, const QString& buddyName);
    QComboBox* makeUnitList(QWidget* parent, const QString& name);
    QPushButton* makeCalculateButton(QWidget* parent, const QString& name, const QString& caption);
    QLineEdit* field(const QString& name) const;
    QLineEdit* recordField(const QString& tableField) const;

    void onCurrentChanged();
    void onTabSelected(int index);
    void onUnitSelected(QComboBox* list, int position);
    void onCaliperBoxToggled(bool ticked);
    void setUnitVariables(QComboBox* list, int position);
    // Puts a list or the box into a state without running its handler (the display step restores a code's state).
    void showUnit(QComboBox* list, int position);
    void showCaliperMode(std::int16_t mode);
    void applyCaliperLayout();
    void applyRecordOneLock();
    void updateRecordAvailability();
    StoredMeasurements storedMeasurements() const;
    void showReadings(MeasuringMethod method, const ReadingTexts& readings);
    void firstActivation();
    void unitFromHeight(QLineEdit* height, QComboBox* list);
    // Moves the focus to a field whose check failed; its own focus checks run as for the fitter's move.
    void moveFocusForCheck(QWidget* target);

    bool validate(MeasuringMethod method);
    bool checksPass(MeasuringMethod method, std::int16_t caliperMode);
    // `text`: what the failing reading holds, which decides between its two messages (CheckMessageFor).
    void failCheck(QWidget* field, const QString& key, const QString& text = QString());
    void calculate(MeasuringMethod method);
    MeasuringMethod methodOfButton(QObject* button) const;

    RecordNavigator m_riders;
    FieldBinder m_binder;

    QTabWidget* m_tabs = nullptr;
    std::map<QString, QLineEdit*> m_fields;  // every text field by its name
    std::map<QString, QLabel*> m_labels;     // the labels of the reading fields by field name
    QLineEdit* m_firstName = nullptr;
    QLineEdit* m_lastName = nullptr;
    QLineEdit* m_id = nullptr;
    QComboBox* m_combo1 = nullptr;  // tape and dowel units
    QComboBox* m_combo2 = nullptr;  // manual method units
    QComboBox* m_combo4 = nullptr;  // Orvex units
    QLabel* m_combo4Label = nullptr;
    QCheckBox* m_check1 = nullptr;  // "Velmora Caliper": Orvex caliper mode
    QLabel* m_label61 = nullptr;    // the red note under the box
    QLabel* m_noRiders = nullptr;
    std::map<MeasuringMethod, QPushButton*> m_buttons;

    // Window variables of the conversions: list positions and millimetres per input unit.
    std::int16_t m_DaTInputUnitsI = 0;
    double m_DaTInputUnits = 1;
    std::int16_t m_MBMInputUnitsI = 0;
    double m_MBMInputUnits = 1;
    std::int16_t m_OrvexInputUnitsI = 0;
    double m_OrvexInputUnits = 1;
    std::int16_t m_OrvexCaliperMode = 1;
    double m_FitSeatHeight = 0;
    QString m_VmSourceIndex;  // the method code being decoded

    bool m_activated = false;
    bool m_recordOneLocked = false;
    bool m_inTabLock = false;
    bool m_focusByCheck = false;  // a check is moving the focus
};
