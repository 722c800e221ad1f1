// Measurement window: its life cycle, the record navigation and binding, and the window's own fields.
#include "measurement/ui/measurement_window.h"

#include "measurement/ui/measurement_window_texts.h"
#include "session/session.h"
#include "storage/ui/navigator_guard.h"
#include "ui/forms.h"
#include "ui/message_box.h"
#include "ui/window_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

using namespace MeasurementWindowTexts;

MeasurementWindow::MeasurementWindow(Forms& forms)
    : Form(forms, WindowName::kBodyMeasurements),
      m_riders(forms.context().riders, forms.session().RiderRecordSource.isEmpty() ? QStringLiteral("anatomicaldata")
                                                                                   : forms.session().RiderRecordSource),
      m_binder(m_riders) {
    setWindowTitle(QStringLiteral("Velmora Body Measurements"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildWindow();

    // The binder fills the fields first, so the display step reads the new record's texts.
    connect(&m_riders, &RecordNavigator::currentChanged, this, &MeasurementWindow::onCurrentChanged);
    m_riders.setRecordNoun(QStringLiteral("rider"));
    new NavigatorGuard(this, m_riders);
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, &MeasurementWindow::findRider);
}

QLineEdit* MeasurementWindow::field(const QString& name) const {
    const auto it = m_fields.find(name);
    return it == m_fields.end() ? nullptr : it->second;
}

QLineEdit* MeasurementWindow::recordField(const QString& tableField) const {
    if (tableField == QLatin1String("VMHT")) {
        return field(QStringLiteral("Text67"));
    }
    for (const BoundField& bound : kHiddenFields) {
        if (tableField == QLatin1String(bound.tableField)) {
            return field(QString::fromLatin1(bound.windowField));
        }
    }
    return nullptr;
}

MeasuringMethod MeasurementWindow::methodOfButton(QObject* button) const {
    for (const auto& [method, candidate] : m_buttons) {
        if (candidate == button) {
            return method;
        }
    }
    return MeasuringMethod::Caliper;
}

void MeasurementWindow::onLoad() {
    if (!m_riders.open()) {
        MessageBox::Show(this, QStringLiteral("The riders could not be read: %1").arg(m_riders.lastError()),
                         windowTitle());
        onCurrentChanged();
    }
    // Every list on centimetres and the box cleared, each with the effects of the fitter's own selection.
    m_combo1->setCurrentIndex(1);
    m_combo2->setCurrentIndex(1);
    m_combo4->setCurrentIndex(1);
    m_check1->setChecked(false);
    adjustSize();
}

void MeasurementWindow::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    firstActivation();
}

void MeasurementWindow::onActivate() {
    firstActivation();
}

void MeasurementWindow::firstActivation() {
    // Only the first activation after a load returns to the rider last handed to the fit window; later ones (the
    // fitter comes back from another window or a message) keep the rider and what has been typed.
    if (m_activated) {
        return;
    }
    m_activated = true;
    const int forward = session().RiderRecordPosition.value_or(0);
    if (forward != 0) {
        m_riders.move(forward);  // never past the last row
    }
    PopulateMeasurementDataForms();
}

void MeasurementWindow::onUnload() {
    NavigatorGuard::StoreBeforeClosing(this, m_riders);
    rememberCurrentRider();
}

void MeasurementWindow::onCurrentChanged() {
    updateRecordAvailability();
    PopulateMeasurementDataForms();
    if (field(QStringLiteral("Text34"))->text().trimmed().isEmpty()) {
        // A rider never calculated is offered the Orvex method in manual mode, in centimetres.
        m_tabs->setCurrentIndex(TabPosition(MeasuringMethod::Orvex));
        m_check1->setChecked(false);
        m_combo4->setCurrentIndex(1);
    }
}

void MeasurementWindow::updateRecordAvailability() {
    const bool any = !m_riders.isEmpty();
    m_noRiders->setVisible(!any);
    for (const auto& [method, button] : m_buttons) {
        button->setEnabled(any);
    }
    // Without a row there is nothing to type a name or seat height into.
    m_firstName->setEnabled(any && !m_recordOneLocked);
    m_lastName->setEnabled(any && !m_recordOneLocked);
    field(QStringLiteral("Text67"))->setEnabled(any && !m_recordOneLocked);
}
