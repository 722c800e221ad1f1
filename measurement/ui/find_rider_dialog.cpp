// The rider finder: each keystroke runs one search of the rider table; the list shows its first page.
#include "measurement/ui/find_rider_dialog.h"

#include "measurement/method_codes.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const char* const kMethodNames[] = {"Caliper", "Lumbrod", "Orvex", "Tape and Dowel", "Manual"};

QString MethodName(const QString& dataSource) {
    const auto code = DecodeMethodCode(dataSource);
    return code ? QString::fromLatin1(kMethodNames[TabPosition(code->method)]) : QString();
}

}  // namespace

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
                             QStringLiteral("Date of Fitting"), QStringLiteral("Method"), QStringLiteral("ID")});
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setSortIndicatorShown(true);
    m_list->header()->setSortIndicator(0, Qt::AscendingOrder);
    m_matches = new QLabel(this);
    m_matches->setObjectName(QStringLiteral("lblMatches"));
    auto* buttons = new QDialogButtonBox(this);
    m_go = buttons->addButton(QStringLiteral("Go to Rider"), QDialogButtonBox::AcceptRole);
    m_go->setObjectName(QStringLiteral("cmdGoToRider"));
    m_go->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(prompt);
    layout->addWidget(m_typed);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_matches);
    layout->addWidget(buttons);
    resize(640, 440);

    connect(m_typed, &QLineEdit::textChanged, this, &FindRiderDialog::search);
    connect(m_list, &QTreeWidget::itemActivated, this, &FindRiderDialog::choose);
    connect(buttons, &QDialogButtonBox::accepted, this, &FindRiderDialog::choose);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A click on a heading sorts the whole table by it (not only the page shown); a second click turns it round.
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        const auto column = static_cast<RiderColumn>(section);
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
        if ((key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown || key == Qt::Key_PageUp) &&
            m_list->topLevelItemCount() > 0) {
            QCoreApplication::sendEvent(m_list, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FindRiderDialog::search() {
    const RiderSearch found = m_store.findRiders(m_typed->text(), m_sortBy, m_ascending, kShownRiders);
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(found.riders.size()));
    for (const FoundRider& rider : found.riders) {
        auto* item = new QTreeWidgetItem({rider.lastName, rider.firstName, rider.dateOfFitting,
                                          MethodName(rider.dataSource), QString::number(rider.id)});
        item->setData(0, Qt::UserRole, rider.id);
        items << item;
    }
    m_list->addTopLevelItems(items);
    if (!items.isEmpty()) {
        m_list->setCurrentItem(items.first());
    }
    const QLocale locale;
    if (!found.error.isEmpty()) {
        m_matches->setText(QStringLiteral("The riders could not be read: %1").arg(found.error));
    } else if (found.matches == 0) {
        m_matches->setText(QStringLiteral("No rider matches \"%1\".").arg(m_typed->text().trimmed()));
    } else if (found.matches > kCountedMatches) {
        m_matches->setText(
            QStringLiteral("The first %1 of more than %2 riders: type more to narrow the list.")
                .arg(locale.toString(static_cast<int>(found.riders.size())), locale.toString(kCountedMatches)));
    } else if (found.matches > static_cast<int>(found.riders.size())) {
        m_matches->setText(
            QStringLiteral("The first %1 of %2 riders: type more to narrow the list.")
                .arg(locale.toString(static_cast<int>(found.riders.size())), locale.toString(found.matches)));
    } else {
        m_matches->setText(found.matches == 1 ? QStringLiteral("1 rider")
                                              : QStringLiteral("%1 riders").arg(locale.toString(found.matches)));
    }
    m_go->setEnabled(!items.isEmpty());
}

void FindRiderDialog::choose() {
    const QTreeWidgetItem* item = m_list->currentItem();
    if (item == nullptr) {
        return;
    }
    emit riderChosen(item->data(0, Qt::UserRole).toLongLong());
    accept();
}
