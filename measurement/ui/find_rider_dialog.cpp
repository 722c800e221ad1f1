// The rider finder: a pause in typing runs one search of the rider table, so a fast typist's keystrokes never wait
// on one; the list shows its first page.
#include "measurement/ui/find_rider_dialog.h"

#include "measurement/method_codes.h"
#include "ui/accessible_names.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

// Builds the dialog and runs its search, selection and choice. Typing restarts a single-shot
// timer; its timeout, Enter or a click on a sortable heading leads to search(), which asks the
// store for one page and refills the upper list. Making a row current there triggers
// showMeasurements(), which fills the lower list and preselects a record. choose() takes the lower
// list's current row first, then the upper's. Rows in both lists carry their record ID under
// Qt::UserRole in column 0, so choose() reads either the same way.
FindRiderDialog::FindRiderDialog(const Store& store, QWidget* parent) : QDialog(parent), m_store(store) {
    setObjectName(QStringLiteral("dlgFindRider"));
    setWindowTitle(QStringLiteral("Find Rider"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(QStringLiteral("Type part of a name, or a rider's ID:"), this);
    m_typed = new QLineEdit(this);
    m_typed->setObjectName(QStringLiteral("txtFind"));
    m_typed->setClearButtonEnabled(true);
    prompt->setBuddy(m_typed);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstRiders"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({QStringLiteral("Last Name"), QStringLiteral("First Name"),
                             QStringLiteral("Date of Fitting"), QStringLiteral("Method"), QStringLiteral("ID"),
                             QStringLiteral("Measurements")});
    NameInput(m_list, QStringLiteral("Riders Found"));
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setSortIndicatorShown(true);
    m_list->header()->setSortIndicator(0, Qt::AscendingOrder);
    auto* measurementsLabel = new QLabel(QStringLiteral("Measurements of this rider, latest first:"), this);
    m_measurements = new QTreeWidget(this);
    m_measurements->setObjectName(QStringLiteral("lstMeasurements"));
    m_measurements->setRootIsDecorated(false);
    m_measurements->setHeaderLabels(
        {QStringLiteral("Date of Fitting"), QStringLiteral("Method"), QStringLiteral("ID")});
    measurementsLabel->setBuddy(m_measurements);
    NameInput(m_measurements, QStringLiteral("Measurements of this rider, latest first"));
    m_matches = new QLabel(this);
    m_matches->setObjectName(QStringLiteral("lblMatches"));
    auto* buttons = new QDialogButtonBox(this);
    m_go = buttons->addButton(QStringLiteral("Go to Rider"), QDialogButtonBox::AcceptRole);
    m_go->setObjectName(QStringLiteral("cmdGoToRider"));
    m_go->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(prompt);
    layout->addWidget(m_typed);
    layout->addWidget(m_list, 3);
    layout->addWidget(m_matches);
    layout->addWidget(measurementsLabel);
    layout->addWidget(m_measurements, 1);
    layout->addWidget(buttons);
    resize(640, 560);

    m_typingPause = new QTimer(this);
    m_typingPause->setSingleShot(true);
    m_typingPause->setInterval(kTypingPauseMs);
    connect(m_typingPause, &QTimer::timeout, this, &FindRiderDialog::search);
    // Each change restarts the running timer: with a pause of 150 ms, keys at 0, 100 and 200 ms
    // give one search, at 350 ms.
    connect(m_typed, &QLineEdit::textChanged, m_typingPause, qOverload<>(&QTimer::start));
    connect(m_list, &QTreeWidget::itemActivated, this, &FindRiderDialog::choose);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &FindRiderDialog::showMeasurements);
    connect(m_measurements, &QTreeWidget::itemActivated, this, &FindRiderDialog::choose);
    connect(buttons, &QDialogButtonBox::accepted, this, &FindRiderDialog::choose);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A click on a heading sorts the whole table by it (not only the page shown); a second click turns it round.
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        // The section number is cast straight to RiderColumn, so the heading order must match that
        // enum up to Id. QHeaderView moves its arrow on a click by itself, hence the reset for the
        // last column.
        if (section > static_cast<int>(RiderColumn::Id)) {
            // The count of measurements is no order of the table: the order stays as it was.
            m_list->header()->setSortIndicator(static_cast<int>(m_sortBy),
                                               m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
            return;
        }
        const auto column = static_cast<RiderColumn>(section);
        // Compared before m_sortBy is overwritten, otherwise every click would count as a repeat.
        // From Last Name ascending, clicking Last Name gives descending, then clicking ID gives
        // ascending.
        m_ascending = column == m_sortBy ? !m_ascending : true;
        m_sortBy = column;
        m_list->header()->setSortIndicator(section, m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        search();
    });
    m_typed->installEventFilter(this);
    search();
}

bool FindRiderDialog::eventFilter(QObject* watched, QEvent* event) {
    // Up and down in the typing field walk the list, so the fitter never has to leave the keyboard.
    if (watched == m_typed && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter chooses from the list of what was typed last, not from the one before it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The key is not consumed here: it goes on to the field and then to the dialog's
            // default button, which calls choose() on the refreshed lists.
            runPendingSearch();
        }
        if ((key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown || key == Qt::Key_PageUp) &&
            m_list->topLevelItemCount() > 0) {
            // The list handles the key while the focus stays in the field; returning true keeps
            // the field from handling it too.
            QCoreApplication::sendEvent(m_list, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// An active timer means the text has changed since the last search; otherwise the list is current
// and nothing is queried.
void FindRiderDialog::runPendingSearch() {
    if (m_typingPause->isActive()) {
        search();
    }
}

void FindRiderDialog::search() {
    // Stopping the timer first keeps a search started by Enter or a heading from being repeated
    // when the pause ends.
    m_typingPause->stop();
    // Set before any row becomes current, because showMeasurements() compares record IDs with this
    // text.
    m_searched = m_typed->text();
    const RiderSearch found = m_store.findRiders(m_searched, m_sortBy, m_ascending, kShownRiders);
    m_list->clear();
    // The upper list has no current row now, so this empties the lower one, which stays empty when
    // nothing is found.
    showMeasurements();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(found.riders.size()));
    for (const FoundRider& rider : found.riders) {
        // The listed record is not among olderRecords, hence the one added: two older records show
        // as 3.
        auto* item =
            new QTreeWidgetItem({rider.lastName, rider.firstName, rider.dateOfFitting, MethodName(rider.dataSource),
                                 QString::number(rider.id), QString::number(rider.olderRecords + 1)});
        item->setData(0, Qt::UserRole, rider.id);
        items << item;
    }
    m_list->addTopLevelItems(items);
    if (!items.isEmpty()) {
        // Selecting the first row fills the lower list through currentItemChanged and lets Enter
        // choose without a move into the list.
        m_list->setCurrentItem(items.first());
    }
    const QLocale locale;
    // The error is tested first, so a failed read is not reported as a search without matches.
    // Above kCountedMatches only that bound is shown, not a total.
    if (!found.error.isEmpty()) {
        m_matches->setText(QStringLiteral("The riders could not be read: %1").arg(found.error));
    } else if (found.matches == 0) {
        m_matches->setText(QStringLiteral("No rider matches \"%1\".").arg(m_searched.trimmed()));
    } else if (found.matches > kCountedMatches) {
        m_matches->setText(
            QStringLiteral("The first %1 of more than %2 riders: type more to narrow the list.")
                .arg(locale.toString(static_cast<int>(found.riders.size())), locale.toString(kCountedMatches)));
    } else if (found.matches > static_cast<int>(found.riders.size())) {
        // With 700 matches, a page of 500 and a kCountedMatches of at least 700, this reads "The
        // first 500 of 700 riders".
        m_matches->setText(
            QStringLiteral("The first %1 of %2 riders: type more to narrow the list.")
                .arg(locale.toString(static_cast<int>(found.riders.size())), locale.toString(found.matches)));
    } else {
        m_matches->setText(found.matches == 1 ? QStringLiteral("1 rider")
                                              : QStringLiteral("%1 riders").arg(locale.toString(found.matches)));
    }
    m_go->setEnabled(!items.isEmpty());
}

void FindRiderDialog::showMeasurements() {
    m_measurements->clear();
    const QTreeWidgetItem* person = m_list->currentItem();
    if (person == nullptr) {
        return;
    }
    const PersonMeasurements read = m_store.measurementsOfPerson(person->data(0, Qt::UserRole).toLongLong());
    bool isNumber = false;
    // A name such as "Smith" leaves isNumber false, so the 0 returned for it is never compared
    // with a record ID.
    const qint64 typedId = m_searched.trimmed().toLongLong(&isNumber);
    QTreeWidgetItem* selected = nullptr;
    for (const MeasurementRecord& record : read.records) {
        auto* item = new QTreeWidgetItem(
            m_measurements, {record.dateOfFitting, MethodName(record.dataSource), QString::number(record.id)});
        item->setData(0, Qt::UserRole, record.id);
        // The first record is the default and a typed ID replaces it: for records 90, 57 and 12,
        // typing 57 selects 57, while typing 5 leaves 90.
        if (selected == nullptr || (isNumber && record.id == typedId)) {
            selected = item;
        }
    }
    // Without records this passes null, leaving no current row, and choose() falls back to the
    // upper list.
    m_measurements->setCurrentItem(selected);
}

void FindRiderDialog::choose() {
    // The measurement selected beneath; a person whose measurements could not be read goes to the record listed.
    const QTreeWidgetItem* item =
        m_measurements->currentItem() != nullptr ? m_measurements->currentItem() : m_list->currentItem();
    // With nothing current in either list, no signal is sent and the dialog stays open.
    if (item == nullptr) {
        return;
    }
    // Sent before accept(), so directly connected receivers run while the dialog is still open.
    emit riderChosen(item->data(0, Qt::UserRole).toLongLong());
    accept();
}
