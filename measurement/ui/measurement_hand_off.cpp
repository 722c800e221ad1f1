// Measurement window: the calculate buttons, which store the converted measurements, and the hand-off of the
// calculated rider to the fit window.
#include "measurement/ui/measurement_window.h"

#include "fit/fit_hand_off.h"
#include "measurement/calculation.h"
#include "measurement/readings.h"
#include "session/current_date.h"
#include "session/numbers.h"
#include "session/session.h"
#include "ui/forms.h"
#include "ui/main_form.h"
#include "ui/message_box.h"
#include "ui/window_names.h"

#include <QLineEdit>

void MeasurementWindow::calculate(MeasuringMethod method) {
    if (m_riders.isEmpty() || !validate(method)) {
        return;
    }
    int unitPosition = -1;
    if (method == MeasuringMethod::Orvex) {
        unitPosition = m_OrvexInputUnitsI;
        m_FitSeatHeight = ParseNumber(field(QStringLiteral("Text67"))->text()).value_or(0);
    } else if (method == MeasuringMethod::TapeDowel) {
        unitPosition = m_DaTInputUnitsI;
    } else if (method == MeasuringMethod::Manual) {
        unitPosition = m_MBMInputUnitsI;
    }
    const std::vector<ReadingDef>& defs = MethodReadings(method);
    const ConversionOutcome outcome = ConvertReadings({method, unitPosition, m_OrvexCaliperMode, [&](char letter) {
                                                           if (letter == 'S') {
                                                               return field(QStringLiteral("Text67"))->text();
                                                           }
                                                           for (const ReadingDef& def : defs) {
                                                               if (def.letter == letter) {
                                                                   return field(def.field)->text();
                                                               }
                                                           }
                                                           return QString();
                                                       }});
    if (!outcome.refused.isEmpty()) {
        MessageBox::Show(this, outcome.refused, kRefusedReadingsTitle);
        return;
    }
    if (!outcome.calculation) {
        return;  // the checks above have already let every reading through
    }
    const Calculation& calculation = *outcome.calculation;
    // A fit still on the picture belongs to the measurements before; end it while the session still describes them.
    // The fit window keeps its choices when it holds this rider.
    if (auto* main = forms().find<MainForm>(WindowName::kMain)) {
        main->endOpenFit(m_riders.value(QStringLiteral("ID")));
    }
    for (const StoredFieldText& stored : calculation.fields) {
        recordField(stored.field)->setText(stored.text);
    }
    m_VmSourceIndex = QString::number(static_cast<int>(method) + 1);
    recordField(QStringLiteral("DataSource"))->setText(calculation.DataSource);
    recordField(QStringLiteral("DateofFitting"))->setText(CurrentDate());
    session().CrotchHt = calculation.SessionCrotchHt;
    MoveDataToVelmora();
}

void MeasurementWindow::MoveDataToVelmora() {
    Session& s = session();
    // The measurements into the session (the button has set CrotchHt).
    const StoredMeasurements stored = storedMeasurements();
    s.Arm = stored.Arm.value_or(0);
    s.Trunk = stored.Trunk.value_or(0);
    s.KneeHt = stored.KneeHt.value_or(0);
    s.Thigh = stored.Thigh.value_or(0);
    s.HipHt = stored.HipHt.value_or(0);
    s.ForeArm = stored.ForeArm.value_or(0);
    s.FootLength = stored.FootLength.value_or(0);

    s.RiderRecordPosition = m_riders.position();
    FitHandOff handOff = MakeFitHandOff(s, m_riders.value(QStringLiteral("ID")));
    handOff.customerId = m_riders.value(QStringLiteral("CustomerID"));
    handOff.firstName = m_firstName->text();
    handOff.lastName = m_lastName->text();
    // A fit window still holding another rider's choices starts afresh, as on its first creation.
    const QString fitName = WindowName::kFitPreferences;
    if (auto* held = forms().find<FitPreferencesInput>(fitName);
        held != nullptr && !held->holdsRider(handOff.riderId)) {
        forms().unload(fitName);
    }
    if (auto* fit = forms().load<FitPreferencesInput>(fitName)) {
        fit->receive(handOff);
    }
    forms().show(fitName);
    if (auto* main = forms().find<MainForm>(WindowName::kMain)) {
        main->setRiderName(m_firstName->text() + QLatin1Char(' ') + m_lastName->text());
    }
    // Unloading stores the record.
    forms().unload(objectName());
}

bool MeasurementWindow::addRiderForContact(const QVariant& customerId, const QString& firstName,
                                           const QString& lastName) {
    return m_riders.addNew({{QStringLiteral("CustomerID"), customerId},
                            {QStringLiteral("DateofFitting"), CurrentDate()},
                            {QStringLiteral("FirstName"), firstName},
                            {QStringLiteral("LastName"), lastName}});
}
