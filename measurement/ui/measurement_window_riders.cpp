// The measurement window's rider additions: finding a rider, deleting a person with every record kept of them, and
// the rider the program starts on.
#include "fit/fit_hand_off.h"
#include "fit/fit_history_view.h"
#include "measurement/ui/customer_window.h"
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

namespace {

// "2 measurement records", "1 stored fit": a count with its noun.
QString Counted(int count, const QString& one, const QString& many) {
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

// What the person's deletion takes, as the question names it: "2 measurement records, 3 stored fits and the contact
// in Rider Data".
QString WhatGoes(const PersonRecords& records) {
    QStringList parts{Counted(records.measurementRecords, QStringLiteral("measurement record"),
                              QStringLiteral("measurement records"))};
    if (records.fits > 0) {
        parts << Counted(records.fits, QStringLiteral("stored fit"), QStringLiteral("stored fits"));
    }
    if (records.designs > 0) {
        parts << Counted(records.designs, QStringLiteral("frame design"), QStringLiteral("frame designs"));
    }
    if (records.contacts > 0) {
        parts << QStringLiteral("the contact in Rider Data");
    }
    const QString last = parts.takeLast();
    return parts.isEmpty() ? last : parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

enum class DeleteChoice { Cancel, Everything, KeepContact };

}  // namespace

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
    // The person's records as they are now: the sample rider never goes with them, and a fit of any of them ends.
    const PersonMeasurements person = store.measurementsOfPerson(id);
    const PersonDeletion preview = store.deletePerson(id, false, true);
    const QString error = person.error.isEmpty() ? preview.error : person.error;
    if (!error.isEmpty()) {
        MessageBox::Show(this,
                         QStringLiteral("The rider %1 could not be read, and nothing was deleted: %2").arg(name, error),
                         title);
        return;
    }
    const auto& records = person.records;
    if (std::any_of(records.begin(), records.end(),
                    [](const MeasurementRecord& r) { return r.id == kSampleRiderId; })) {
        MessageBox::Show(
            this,
            QStringLiteral("The rider %1 shares the contact of the sample rider, which cannot be deleted.").arg(name),
            title);
        return;
    }
    const QString shownName = name.isEmpty() ? QStringLiteral("without a name") : name;
    DeleteChoice choice = DeleteChoice::Cancel;
    if (preview.outcome == PersonDeletion::Outcome::Deleted) {
        QString question = QStringLiteral("Delete the rider %1 (ID %2) with everything kept of this person: %3?")
                               .arg(shownName)
                               .arg(id)
                               .arg(WhatGoes(preview.records));
        if (preview.records.contacts > 0) {
            question += QStringLiteral(" \"Delete, Keep Contact\" keeps the contact for a rider who stays a customer.");
        }
        question += QStringLiteral(" This cannot be undone.");
        choice =
            preview.records.contacts > 0
                ? MessageBox::Ask<DeleteChoice>(this, question, title,
                                                {{QStringLiteral("Cancel"), DeleteChoice::Cancel},
                                                 {QStringLiteral("Delete All"), DeleteChoice::Everything},
                                                 {QStringLiteral("Delete, Keep Contact"), DeleteChoice::KeepContact}})
                : MessageBox::Ask<DeleteChoice>(this, question, title,
                                                {{QStringLiteral("Cancel"), DeleteChoice::Cancel},
                                                 {QStringLiteral("Delete"), DeleteChoice::Everything}});
        if (choice == DeleteChoice::Cancel) {
            return;
        }
    }
    const bool keepContact = choice == DeleteChoice::KeepContact;
    // Everything of the person goes together or not at all, and a rider another copy has stored since it was shown
    // here is not deleted without a second question.
    PersonDeletion deletion = preview.outcome == PersonDeletion::Outcome::Deleted
                                  ? store.deletePerson(id, keepContact, false, m_riders.currentVersion())
                                  : preview;
    if (deletion.outcome == PersonDeletion::Outcome::ChangedElsewhere) {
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
        deletion = store.deletePerson(id, keepContact);
    }
    switch (deletion.outcome) {
        case PersonDeletion::Outcome::Failed:
            MessageBox::Show(
                this,
                QStringLiteral("The rider %1 could not be deleted, and nothing was: %2").arg(name, deletion.error),
                title);
            return;
        case PersonDeletion::Outcome::NoSuchRider:
            MessageBox::Show(
                this, QStringLiteral("The rider %1 had already been deleted by another copy of the program.").arg(name),
                title);
            break;
        default:
            break;
    }
    // Every record of the person leaves the navigator, which shows the rider before the current one's place.
    m_riders.rowsDeleted();
    if (deletion.records.contacts > 0) {
        if (auto* contacts = forms().find<CustomerWindow>(WindowName::kCustomerData)) {
            contacts->contacts().rowsDeleted();
        }
    }
    // No window goes on showing a record deleted: a fit of any of them ends, and a fit history shows none is left.
    const auto* fit = forms().find<FitPreferencesInput>(WindowName::kFitPreferences);
    if (fit != nullptr && std::any_of(records.begin(), records.end(),
                                      [fit](const MeasurementRecord& record) { return fit->holdsRider(record.id); })) {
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
