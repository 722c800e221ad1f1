// The measurement window's rider additions: finding a rider, deleting one with its stored fits, and the rider the
// program starts on.
#include "fit/fit_hand_off.h"
#include "fit/fit_history_view.h"
#include "measurement/ui/find_rider_dialog.h"
#include "measurement/ui/measurement_window.h"
#include "ui/forms.h"
#include "ui/main_form.h"
#include "ui/message_box.h"
#include "ui/window_names.h"

#include <QSettings>

#include <algorithm>

namespace {

// The sample rider: locked on the window, and never deleted.
constexpr qint64 kSampleRiderId = 1;

const QString kLastRiderKey = QStringLiteral("Riders/LastRiderID");
const QString kLastRiderFileKey = QStringLiteral("Riders/LastRiderFile");

}  // namespace

void MeasurementWindow::findRider() {
    auto* dialog = new FindRiderDialog(forms().context().riders, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &FindRiderDialog::riderChosen, this, [this](qint64 id) {
        if (goToRider(id)) {
            endFitOfAnotherRider(id);
        }
    });
    dialog->open();
}

void MeasurementWindow::endFitOfAnotherRider(const QVariant& riderId) {
    const auto* fit = forms().find<FitPreferencesInput>(WindowName::kFitPreferences);
    if (fit != nullptr && riderId.isValid() && fit->holdsRider(riderId)) {
        return;  // the rider of the fit: it stays
    }
    if (auto* main = forms().find<MainForm>(WindowName::kMain)) {
        main->endOpenFit(riderId);
    }
}

bool MeasurementWindow::goToRider(qint64 id) {
    int position = m_riders.find(QStringLiteral("ID"), id);
    if (position < 0 && m_riders.store()) {
        // A rider added since the riders were read (by another station of a shop database, or an import).
        const qint64 current = currentRiderId();
        if (m_riders.refresh()) {
            position = m_riders.find(QStringLiteral("ID"), id);
            if (position < 0) {
                m_riders.setPosition(std::max(0, m_riders.find(QStringLiteral("ID"), current)));
            }
        }
    }
    if (position < 0) {
        return false;
    }
    m_riders.setPosition(position);
    return m_riders.position() == position;
}

void MeasurementWindow::readRidersAgain() {
    const qint64 current = currentRiderId();
    if (m_riders.refresh()) {
        goToRider(current);
    }
}

qint64 MeasurementWindow::currentRiderId() const {
    return m_riders.position() < 0 ? 0 : m_riders.value(QStringLiteral("ID")).toLongLong();
}

QString MeasurementWindow::currentRiderName() const {
    return QStringLiteral("%1 %2")
        .arg(m_riders.value(QStringLiteral("FirstName")).toString(),
             m_riders.value(QStringLiteral("LastName")).toString())
        .simplified();
}

void MeasurementWindow::deleteRider() {
    if (m_riders.position() < 0) {
        return;
    }
    const qint64 id = currentRiderId();
    const QString name = currentRiderName();
    const QString title = QStringLiteral("Delete Rider");
    if (id == kSampleRiderId) {
        MessageBox::Show(this, QStringLiteral("The sample rider cannot be deleted."), title);
        return;
    }
    const Store& store = forms().context().riders;
    const std::size_t fits = store.fitsOfRider(id).fits.size();
    const QString question = QStringLiteral("Delete the rider %1 (ID %2)%3? This cannot be undone.")
                                 .arg(name.isEmpty() ? QStringLiteral("without a name") : name)
                                 .arg(id)
                                 .arg(fits == 0   ? QString()
                                      : fits == 1 ? QStringLiteral(" and the fit stored for this rider")
                                                  : QStringLiteral(" and the %1 fits stored for this rider").arg(fits));
    if (!MessageBox::Ask<bool>(this, question, title,
                               {{QStringLiteral("Cancel"), false}, {QStringLiteral("Delete"), true}})) {
        return;
    }
    // The rider and the fits go together or not at all, and a rider another copy has stored since it was shown
    // here is not deleted without a second question.
    RiderDeletion deletion = store.deleteRider(id, m_riders.currentVersion());
    if (deletion.outcome == RiderDeletion::Outcome::ChangedElsewhere) {
        const bool anyway = MessageBox::Ask<bool>(
            this,
            QStringLiteral("Another copy of the program has changed the rider %1 since it was shown here. Delete "
                           "the rider all the same?")
                .arg(name),
            title, {{QStringLiteral("Keep the Rider"), false}, {QStringLiteral("Delete"), true}});
        if (!anyway) {
            m_riders.rereadCurrent();  // the other copy's values, unless edits of this window's are pending
            return;
        }
        deletion = store.deleteRider(id);
    }
    switch (deletion.outcome) {
        case RiderDeletion::Outcome::Failed:
            MessageBox::Show(this, QStringLiteral("The rider %1 could not be deleted: %2").arg(name, deletion.error),
                             title);
            return;
        case RiderDeletion::Outcome::AlreadyGone:
            MessageBox::Show(
                this, QStringLiteral("The rider %1 had already been deleted by another copy of the program.").arg(name),
                title);
            break;
        default:
            break;
    }
    m_riders.forgetCurrent();
    // No window goes on showing the rider deleted: its fit ends, and a fit history of it shows that none is left.
    if (const auto* fit = forms().find<FitPreferencesInput>(WindowName::kFitPreferences);
        fit != nullptr && fit->holdsRider(id)) {
        endFitOfAnotherRider(QVariant());
    }
    if (auto* history = forms().find<FitHistoryView>(WindowName::kFitHistory)) {
        history->fitsChanged(id);
    }
}

void MeasurementWindow::rememberCurrentRider() {
    if (m_riders.position() < 0) {
        return;
    }
    QSettings settings;
    settings.setValue(kLastRiderKey, m_riders.value(QStringLiteral("ID")));
    settings.setValue(kLastRiderFileKey, forms().context().riders.identity());
}

std::optional<qint64> MeasurementWindow::rememberedRider() const {
    const QSettings settings;
    bool ok = false;
    const qint64 id = settings.value(kLastRiderKey).toLongLong(&ok);
    if (!ok || settings.value(kLastRiderFileKey).toString() != forms().context().riders.identity()) {
        return std::nullopt;
    }
    return id;
}
