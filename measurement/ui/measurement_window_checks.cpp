// Measurement window: the checks that run when a calculate button is reached or pressed, and the unit a typed
// height implies.
#include "measurement/ui/measurement_window.h"

#include "measurement/calculation.h"
#include "measurement/readings.h"
#include "ui/message_box.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

void MeasurementWindow::moveFocusForCheck(QWidget* target) {
    m_focusByCheck = true;
    target->setFocus(Qt::OtherFocusReason);
    m_focusByCheck = false;
}

void MeasurementWindow::unitFromHeight(QLineEdit* height, QComboBox* list) {
    const QString kept = height->text();
    if (const std::optional<double> value = ParseReading(kept)) {
        list->setCurrentIndex(InputUnitForHeight(*value));
    } else {
        moveFocusForCheck(height);
        const CheckMessage message = CheckMessageFor(QStringLiteral("Rider Height"), kept);
        MessageBox::Show(this, message.text, message.title);
    }
    // A new unit runs the display step, which empties the tab of a rider never calculated; the height stays.
    height->setText(kept);
}

bool MeasurementWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only the fitter moving on (keyboard, mouse, shortcut) or a check sending the focus to its field counts;
        // a tab page handing the focus back while riders are scrolled, or the window regaining it, does not.
        const bool moved = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                           reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
                           (reason == Qt::OtherFocusReason && m_focusByCheck);
        if (moved && watched == field(QStringLiteral("Text16"))) {
            unitFromHeight(field(QStringLiteral("Text15")), m_combo2);
        } else if (moved && watched == field(QStringLiteral("Text23"))) {
            unitFromHeight(field(QStringLiteral("Text22")), m_combo1);
        } else if (moved && watched == field(QStringLiteral("Text52"))) {
            unitFromHeight(field(QStringLiteral("Text51")), m_combo4);
        } else if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            // Tabbing onto a calculate button runs its checks; a mouse press runs them with the click instead.
            for (const auto& [method, button] : m_buttons) {
                if (watched == button) {
                    validate(method);
                }
            }
        }
    }
    return Form::eventFilter(watched, event);
}

// Checks and calculation.

void MeasurementWindow::failCheck(QWidget* failing, const QString& key, const QString& text) {
    moveFocusForCheck(failing);
    const CheckMessage message = CheckMessageFor(key, text);
    MessageBox::Show(this, message.text, message.title);
}

bool MeasurementWindow::checksPass(MeasuringMethod method, std::int16_t caliperMode) {
    for (const ReadingDef& check : ReadingChecks(method, caliperMode)) {
        QLineEdit* edit = field(check.field);
        if (!ParseReading(edit->text())) {
            failCheck(edit, check.checkKey, edit->text());
            return false;
        }
    }
    if (m_firstName->text().isEmpty()) {
        failCheck(m_firstName, QStringLiteral("First Name"));
        return false;
    }
    if (m_lastName->text().isEmpty()) {
        failCheck(m_lastName, QStringLiteral("Last Name"));
        return false;
    }
    return true;
}

bool MeasurementWindow::ValidateCaliper() {
    return checksPass(MeasuringMethod::Caliper, 0);
}
bool MeasurementWindow::ValidateLumbrod() {
    return checksPass(MeasuringMethod::Lumbrod, 0);
}
bool MeasurementWindow::ValidateOrvexCaliper() {
    return checksPass(MeasuringMethod::Orvex, 1);
}
bool MeasurementWindow::ValidateOrvexManual() {
    return checksPass(MeasuringMethod::Orvex, 0);
}
bool MeasurementWindow::ValidatePendraTapeAndDowel() {
    return checksPass(MeasuringMethod::TapeDowel, 0);
}
bool MeasurementWindow::ValidateManualMethod() {
    return checksPass(MeasuringMethod::Manual, 0);
}

bool MeasurementWindow::validate(MeasuringMethod method) {
    switch (method) {
        case MeasuringMethod::Caliper:
            return ValidateCaliper();
        case MeasuringMethod::Lumbrod:
            return ValidateLumbrod();
        case MeasuringMethod::Orvex:
            return m_OrvexCaliperMode == 1 ? ValidateOrvexCaliper() : ValidateOrvexManual();
        case MeasuringMethod::TapeDowel:
            return ValidatePendraTapeAndDowel();
        case MeasuringMethod::Manual:
            return ValidateManualMethod();
    }
    return false;
}
