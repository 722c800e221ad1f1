// Measurement window: the display step (a stored record shown as its method's readings), the unit lists, the
// Orvex caliper box and the tab lock.
#include "measurement/ui/measurement_window.h"

#include "measurement/readings.h"
#include "measurement/ui/measurement_window_texts.h"
#include "session/numbers.h"
#include "session/units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>

using namespace MeasurementWindowTexts;

// Shows the stored record as readings on the tab of the method that measured it. The code in
// Text34 picks the tab, and with it the unit and the Orvex mode, which have to be in place before
// a form is filled because the conversions read them from members. The unit lists feed back into
// this: a change by the fitter sets the members and runs the display step again. The step itself
// sets the lists and the caliper box with their signals blocked, so it does not start itself anew.
void MeasurementWindow::ClearDataForms() {
    for (MeasuringMethod method : {MeasuringMethod::Caliper, MeasuringMethod::Lumbrod, MeasuringMethod::Orvex,
                                   MeasuringMethod::TapeDowel, MeasuringMethod::Manual}) {
        for (const ReadingDef& reading : MethodReadings(method)) {
            field(reading.field)->clear();
        }
    }
}

void MeasurementWindow::PopulateMeasurementDataForms() {
    ClearDataForms();
    m_VmSourceIndex = field(QStringLiteral("Text34"))->text();
    if (const std::optional<MethodCode> code = DecodeMethodCode(m_VmSourceIndex)) {
        switch (code->method) {
            case MeasuringMethod::Caliper:
                PopulateVmCaliperForm();
                break;
            case MeasuringMethod::Lumbrod:
                PopulateVmLumbrodForm();
                break;
            case MeasuringMethod::Orvex:
                showUnit(m_combo4, code->unitPosition);
                showCaliperMode(code->caliperMode);
                PopulateOrvexCaliperForm();
                // The record's mode and unit cannot be changed on the tab.
                m_check1->setEnabled(false);
                // This has to follow showCaliperMode, whose layout step enables the list again in
                // manual mode.
                m_combo4->setEnabled(false);
                break;
            case MeasuringMethod::TapeDowel:
                showUnit(m_combo1, code->unitPosition);
                PopulateVmTapeDowelForm();
                break;
            case MeasuringMethod::Manual:
                showUnit(m_combo2, code->unitPosition);
                PopulateVmMBMForm();
                break;
        }
    } else if (m_VmSourceIndex.trimmed().isEmpty()) {
        // An empty code is a rider never calculated, whose mode and unit are still open. Text that
        // is neither empty nor a known code leaves both widgets as the previous record had them.
        m_check1->setEnabled(true);
        m_combo4->setEnabled(true);
    }
    // The lock comes last because it needs the new record's ID and the hidden state the caliper
    // layout has just set.
    applyRecordOneLock();
}

StoredMeasurements MeasurementWindow::storedMeasurements() const {
    return ReadStoredMeasurements([this](const QString& tableField) {
        // A table field without an edit is read as empty text, so the record can be read without
        // every field being bound.
        const QLineEdit* edit = recordField(tableField);
        return edit == nullptr ? QString() : edit->text();
    });
}

// Pairs texts with fields by letter, not by position. A letter the method does not define is
// skipped, and a field without a text stays as ClearDataForms left it.
void MeasurementWindow::showReadings(MeasuringMethod method, const ReadingTexts& readings) {
    const std::vector<ReadingDef>& defs = MethodReadings(method);
    for (const ReadingText& reading : readings) {
        for (const ReadingDef& def : defs) {
            if (def.letter == reading.letter) {
                field(def.field)->setText(reading.text);
                break;
            }
        }
    }
}

void MeasurementWindow::PopulateVmCaliperForm() {
    // Changing the tab runs onTabSelected, which finds the same method in Text34 and so stays on
    // this tab.
    m_tabs->setCurrentIndex(TabPosition(MeasuringMethod::Caliper));
    showReadings(MeasuringMethod::Caliper, VmCaliperDisplay(storedMeasurements()));
}

void MeasurementWindow::PopulateVmLumbrodForm() {
    m_tabs->setCurrentIndex(TabPosition(MeasuringMethod::Lumbrod));
    showReadings(MeasuringMethod::Lumbrod, VmLumbrodDisplay(storedMeasurements()));
}

// Needs showUnit and showCaliperMode to have run for this record, since the unit factor and the
// mode come from the members they set.
void MeasurementWindow::PopulateOrvexCaliperForm() {
    m_tabs->setCurrentIndex(TabPosition(MeasuringMethod::Orvex));
    showReadings(MeasuringMethod::Orvex,
                 OrvexCaliperDisplay(storedMeasurements(), m_OrvexInputUnits, m_OrvexCaliperMode));
}

void MeasurementWindow::PopulateVmTapeDowelForm() {
    m_tabs->setCurrentIndex(TabPosition(MeasuringMethod::TapeDowel));
    showReadings(MeasuringMethod::TapeDowel, VmTapeDowelDisplay(storedMeasurements(), m_DaTInputUnits));
}

void MeasurementWindow::PopulateVmMBMForm() {
    m_tabs->setCurrentIndex(TabPosition(MeasuringMethod::Manual));
    showReadings(MeasuringMethod::Manual, VmMBMDisplay(storedMeasurements(), m_MBMInputUnits));
}

void MeasurementWindow::applyRecordOneLock() {
    m_recordOneLocked = m_id->text() == QLatin1String("1");
    for (const char* name : kLockedOrvexFields) {
        // The test is isHidden, not isVisible: a field on a tab that is not in front is not
        // visible either, and would be disabled by mistake.
        QLineEdit* edit = field(QString::fromLatin1(name));
        // The hand and elbow heights stay disabled while manual mode hides them.
        edit->setEnabled(!m_recordOneLocked && !edit->isHidden());
    }
    updateRecordAvailability();
}

// Unit lists and the caliper box.

void MeasurementWindow::setUnitVariables(QComboBox* list, int position) {
    // The row's item data, not its position, gives the factor. The position is kept beside it.
    const double factor = UnitFactor(list->itemData(position).toInt());
    if (list == m_combo1) {
        m_DaTInputUnitsI = static_cast<std::int16_t>(position);
        m_DaTInputUnits = factor;
    } else if (list == m_combo2) {
        m_MBMInputUnitsI = static_cast<std::int16_t>(position);
        m_MBMInputUnits = factor;
    } else if (list == m_combo4) {
        m_OrvexInputUnitsI = static_cast<std::int16_t>(position);
        m_OrvexInputUnits = factor;
    }
}

void MeasurementWindow::onUnitSelected(QComboBox* list, int position) {
    // The factor has to be set before the display step converts with it. For a record measured
    // with this list's method, the step then puts the record's own unit back.
    setUnitVariables(list, position);
    PopulateMeasurementDataForms();
}

void MeasurementWindow::showUnit(QComboBox* list, int position) {
    // Without the blocker a changed row would run onUnitSelected and so the display step inside
    // itself. The blocked signal is why the variables are set by hand below.
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(position);
    setUnitVariables(list, position);
}

void MeasurementWindow::onCaliperBoxToggled(bool ticked) {
    // The mode is stored first, as the layout and a display step started by the unit list both
    // read it.
    m_OrvexCaliperMode = ticked ? 1 : 0;
    applyCaliperLayout();
    // Both modes start on millimetres; a change runs the unit list's own handler.
    m_combo4->setCurrentIndex(0);
}

// Shows a mode without the side effects of a click: the unit list keeps its row, and the layout is
// applied even when the box already stood right.
void MeasurementWindow::showCaliperMode(std::int16_t mode) {
    {
        const QSignalBlocker blocker(m_check1);
        m_check1->setChecked(mode == 1);
    }
    m_OrvexCaliperMode = mode;
    applyCaliperLayout();
}

void MeasurementWindow::applyCaliperLayout() {
    const bool caliper = m_OrvexCaliperMode == 1;
    for (const ReadingDef& reading : MethodReadings(MeasuringMethod::Orvex)) {
        if (reading.modes == OrvexModes::Both) {
            continue;
        }
        // Shown when the reading's mode matches the current one. In manual mode a ManualOnly
        // reading gives false == false, so it shows, and a CaliperOnly one gives true == false, so
        // it hides.
        const bool shown = (reading.modes == OrvexModes::CaliperOnly) == caliper;
        QLineEdit* edit = field(reading.field);
        edit->setVisible(shown);
        m_labels.at(reading.field)->setVisible(shown);
        // Keeps the lock of record 1 through a change of mode, which would otherwise enable its
        // caliper fields again.
        const bool locked = m_recordOneLocked && reading.modes == OrvexModes::CaliperOnly;
        edit->setEnabled(shown && !locked);
        m_labels.at(reading.field)->setEnabled(shown);
    }
    m_combo4->setVisible(!caliper);
    m_combo4Label->setVisible(!caliper);
    m_combo4->setEnabled(!caliper);
    m_label61->setText(caliper ? kCaliperNote : kManualModeNote);
}

void MeasurementWindow::onTabSelected(int) {
    if (m_inTabLock) {
        return;
    }
    // A calculated rider can only be measured again with the method (and Orvex mode and unit) that measured it.
    const std::optional<MethodCode> code = DecodeMethodCode(field(QStringLiteral("Text34"))->text());
    if (!code) {
        return;
    }
    // Setting the box, the list and the tab below can each lead back to this handler through their
    // signals. The guard makes those inner calls return at once.
    const QScopedValueRollback guard(m_inTabLock, true);
    if (code->method == MeasuringMethod::Orvex) {
        // The box goes before the list because a toggle sends the list to row 0.
        m_check1->setChecked(code->caliperMode == 1);
        m_combo4->setCurrentIndex(code->unitPosition);
    }
    m_tabs->setCurrentIndex(TabPosition(code->method));
}
