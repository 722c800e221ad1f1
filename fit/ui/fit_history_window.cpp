// The fit history window.
#include "fit/ui/fit_history_window.h"

#include "fit/fit_comparison.h"
#include "fit/fit_hand_off.h"
#include "fit/fit_record.h"
#include "fit/ui/size_data_window.h"
#include "measurement/method_codes.h"
#include "session/numbers.h"
#include "ui/accessible_names.h"
#include "ui/forms.h"
#include "ui/message_box.h"
#include "ui/window_names.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// Lists a person's stored fits, shows the values of one or the differences between two, and puts a
// stored fit's choices back into the fit window. showRider and fitsChanged both lead to readFits,
// which fills m_fits and the list in the same order, so a row number is also the index into
// m_fits. Each change of selection runs showSelection, which sets the hint, the comparison and the
// "Open" button. openSelected reaches the fit window through FitPreferencesInput and ends the
// current fit before handing over the stored one.
const QString kTitle = QStringLiteral("Fit History");

// The values a fitter recognises a fit by, in the list of fits (mm).
struct ListedValue {
    const char* heading;
    FitColumn column;
};
// The constructor's headings and the rows in readFits both run over this array after "Fitted" and
// "Method", so an entry added here gets its heading and its values in the same column.
constexpr ListedValue kListedValues[] = {{"Saddle height", FitColumn::SaddleHeight},
                                         {"Top tube length", FitColumn::TopTubeLength},
                                         {"Stem length", FitColumn::StemLength},
                                         {"Crank length", FitColumn::CrankLength}};

// When a fit was made and by which measuring method its record was measured: how the window names a fit.
QString FitLabel(const QVariantMap& fit) {
    const QString fittedAt = fit.value(QStringLiteral("FittedAt")).toString();
    const QString method = MethodName(fit.value(QStringLiteral("DataSource")).toString());
    // Without a method name the label is the date alone, so no empty brackets follow it.
    return method.isEmpty() ? fittedAt : QStringLiteral("%1 (%2)").arg(fittedAt, method);
}

}  // namespace

FitHistoryWindow::FitHistoryWindow(Forms& forms) : Form(forms, WindowName::kFitHistory) {
    setWindowTitle(kTitle);
    auto* central = new QWidget(this);
    m_rider = new QLabel(central);
    m_rider->setObjectName(QStringLiteral("lblRider"));
    m_list = new QTreeWidget(central);
    m_list->setObjectName(QStringLiteral("lstFits"));
    m_list->setRootIsDecorated(false);
    // Lets Ctrl+click pick two fits. It also allows three or more, which showSelection treats like
    // no selection.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QStringList headings{QStringLiteral("Fitted"), QStringLiteral("Method")};
    for (const auto& value : kListedValues) {
        headings << QString::fromLatin1(value.heading) + QStringLiteral(" (mm)");
    }
    m_list->setHeaderLabels(headings);
    NameInput(m_list, QStringLiteral("Stored Fits"));
    m_hint = new QLabel(central);
    m_hint->setObjectName(QStringLiteral("lblHint"));
    m_comparison = new QTreeWidget(central);
    m_comparison->setObjectName(QStringLiteral("lstCompare"));
    m_comparison->setRootIsDecorated(false);
    m_comparison->setHeaderLabels(
        {QStringLiteral("Value"), QStringLiteral("Older"), QStringLiteral("Newer"), QStringLiteral("Change")});
    NameInput(m_comparison, QStringLiteral("Comparison of Two Fits"));
    m_open = new QPushButton(QStringLiteral("Open"), central);
    m_open->setObjectName(QStringLiteral("cmdOpen"));
    m_open->setToolTip(QStringLiteral("Puts the selected fit's choices back into the fit window for this rider."));
    auto* close = new QPushButton(QStringLiteral("Close"), central);
    close->setObjectName(QStringLiteral("cmdClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_open);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(m_rider);
    layout->addWidget(m_list, 2);
    layout->addWidget(m_hint);
    layout->addWidget(m_comparison, 3);
    layout->addLayout(buttons);
    setCentralWidget(central);
    // Windows open at their size hint, which lists would leave too narrow for dates and values side by side.
    setMinimumSize(720, 640);

    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &FitHistoryWindow::showSelection);
    connect(m_open, &QPushButton::clicked, this, &FitHistoryWindow::openSelected);
    // this-> is needed: inside the constructor, plain forms names the parameter, which the lambda
    // does not capture.
    connect(close, &QPushButton::clicked, this, [this] { this->forms().unload(objectName()); });
}

void FitHistoryWindow::showRider(qint64 riderId, const QString& riderName) {
    m_riderId = riderId;
    // Outer blanks go and inner runs shrink to one, so a name joined from an empty first or last
    // name shows no stray blank.
    m_riderName = riderName.simplified();
    readFits({});
}

void FitHistoryWindow::fitsChanged(qint64 /*riderId*/) {
    // The rider whose fits changed may be any measurement record of the person shown: the list is read again.
    if (m_riderId == 0) {
        // 0 means showRider has not yet given the window a rider, so there is nothing to read
        // again.
        return;
    }
    // Kept by ID, not by row: a newly stored fit goes on top, so the fit selected in row 0 is
    // found in row 1 afterwards.
    QVariantList selected;
    for (const QVariantMap& fit : selectedFits()) {
        selected << fit.value(QStringLiteral("ID"));
    }
    readFits(selected);
}

void FitHistoryWindow::readFits(const QVariantList& selectedIds) {
    const RiderFits read = forms().context().riders.fitsOfPerson(m_riderId);
    m_fits = read.fits;
    m_rider->setText(QStringLiteral("Fits of %1 (ID %2) from every measurement of this rider, newest first")
                         .arg(m_riderName)
                         .arg(m_riderId));
    // Without it, clear() and the selecting below would run showSelection while list and m_fits
    // are out of step. It lasts until the method returns.
    const QSignalBlocker quiet(m_list);  // one showing of the selection, at the end
    m_list->clear();
    for (const QVariantMap& fit : m_fits) {
        QStringList texts{fit.value(QStringLiteral("FittedAt")).toString(),
                          MethodName(fit.value(QStringLiteral("DataSource")).toString())};
        for (const auto& value : kListedValues) {
            texts << GeneralNumber(RoundHalfEven(fit.value(FitColumnName(value.column)).toDouble(), 1));
        }
        m_list->addTopLevelItem(new QTreeWidgetItem(texts));
    }
    // Shown after the list is filled, so fits that were read in spite of the error are listed.
    if (!read.error.isEmpty()) {
        MessageBox::Show(this, QStringLiteral("The fit history cannot be read: %1").arg(read.error), kTitle);
    }
    m_list->header()->resizeSections(QHeaderView::ResizeToContents);
    bool anySelected = false;
    for (std::size_t row = 0; row < m_fits.size(); ++row) {
        if (selectedIds.contains(m_fits[row].value(QStringLiteral("ID")))) {
            QTreeWidgetItem* item = m_list->topLevelItem(static_cast<int>(row));
            // setCurrentItem clears the selection before it selects its item, so it is called for
            // the first match only; the others are added with setSelected. Called for each, it
            // would leave just the last one selected.
            if (!anySelected) {
                m_list->setCurrentItem(item);
            }
            item->setSelected(true);
            anySelected = true;
        }
    }
    // Row 0 is the newest fit. It is taken when no IDs were asked for or none of them is in the
    // list any more.
    if (!anySelected && m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(m_list->topLevelItem(0));
    }
    // Called directly because the list's own signal is still blocked here.
    showSelection();
}

std::vector<QVariantMap> FitHistoryWindow::selectedFits() const {
    std::vector<int> rows;
    for (QTreeWidgetItem* item : m_list->selectedItems()) {
        rows.push_back(m_list->indexOfTopLevelItem(item));
    }
    // Sorting through reverse iterators puts the highest row first: rows 0 and 3 become 3 and 0,
    // the older fit before the newer. selectedItems() promises no order of its own.
    std::sort(rows.rbegin(), rows.rend());  // the list is newest first
    std::vector<QVariantMap> fits;
    for (int row : rows) {
        fits.push_back(m_fits[static_cast<std::size_t>(row)]);
    }
    return fits;
}

void FitHistoryWindow::showSelection() {
    const std::vector<QVariantMap> fits = selectedFits();
    m_open->setEnabled(fits.size() == 1);
    // Tested first, since an empty list also has no selection and would otherwise ask the fitter
    // to select two fits.
    if (m_fits.empty()) {
        m_hint->setText(QStringLiteral("No fit has been stored for this rider yet: each \"Calculate Fit\" is kept."));
    } else if (fits.size() == 2) {
        // Both labels go in with one arg call, so a percent sign within the first is not taken for
        // a place marker.
        m_hint->setText(QStringLiteral("%1 and %2 side by side; what changed is in bold.")
                            .arg(FitLabel(fits[0]), FitLabel(fits[1])));
    } else {
        m_hint->setText(QStringLiteral("Select two fits (Ctrl+click) to see them side by side."));
    }
    m_comparison->clear();
    if (fits.size() == 1) {
        // One fit: its values in one column, headed by when it was fitted.
        m_comparison->setColumnCount(2);
        m_comparison->setHeaderLabels({QStringLiteral("Value"), FitLabel(fits[0])});
        // Compared with an empty record, so only the newer column carries this fit's values and
        // the others are left out.
        for (const FitComparisonRow& row : CompareFits(QVariantMap(), fits[0])) {
            m_comparison->addTopLevelItem(new QTreeWidgetItem({row.label, row.newer}));
        }
        m_comparison->header()->resizeSections(QHeaderView::ResizeToContents);
        return;
    }
    // Sets back the two columns that a single selected fit leaves behind.
    m_comparison->setColumnCount(4);
    m_comparison->setHeaderLabels(
        {QStringLiteral("Value"), QStringLiteral("Older"), QStringLiteral("Newer"), QStringLiteral("Change")});
    // With none or more than two selected, the headings stay over an empty table.
    if (fits.size() != 2) {
        return;
    }
    for (const FitComparisonRow& row : CompareFits(fits[0], fits[1])) {
        auto* item = new QTreeWidgetItem({row.label, row.older, row.newer, row.change});
        // An empty change text marks a value that is the same in both fits; only the other rows
        // are set in bold, across all four columns.
        if (!row.change.isEmpty()) {
            QFont bold = item->font(0);
            bold.setBold(true);
            for (int column = 0; column < 4; ++column) {
                item->setFont(column, bold);
            }
        }
        m_comparison->addTopLevelItem(item);
    }
    m_comparison->header()->resizeSections(QHeaderView::ResizeToContents);
}

void FitHistoryWindow::openSelected() {
    const std::vector<QVariantMap> fits = selectedFits();
    std::array<int, 8> positions{};
    // The positions are used only as a test that the stored choices can be read; openStoredFit
    // gets the whole record. A failed test ends here without a message.
    if (fits.size() != 1 || !StoredPreferencePositions(fits.front(), positions)) {
        return;
    }
    auto* fit = forms().find<FitPreferencesInput>(WindowName::kFitPreferences);
    // The choices belong to one person's fit, so the fit window must be loaded and hold the rider
    // shown here; otherwise nothing is changed and the current fit goes on.
    if (fit == nullptr || !fit->holdsRider(m_riderId)) {
        MessageBox::Show(this,
                         QStringLiteral("A stored fit opens in the fit window of the same rider. Choose the rider in "
                                        "the measurement window and calculate the measurements, then open the fit "
                                        "again."),
                         kTitle);
        return;
    }
    // The report and its bike setup show the fit calculated before: they go, and the fit ends, as on the report's
    // "Velmora Parameters"; the stored fit's choices then stand in the fit window, ready for "Calculate Fit".
    ReturnToFitPreferences(forms());
    // The pointer was found before ReturnToFitPreferences ran, so that call must leave the fit
    // window loaded.
    fit->openStoredFit(fits.front());
    forms().show(WindowName::kFitPreferences);
}

void ShowFitHistory(Forms& forms, qint64 riderId, const QString& riderName) {
    // The cast gives null when no window was shown or it is of another type; then no fits are
    // read.
    if (auto* window = qobject_cast<FitHistoryWindow*>(forms.show(WindowName::kFitHistory))) {
        window->showRider(riderId, riderName);
    }
}

bool ShowFitHistoryOfFitRider(Forms& forms) {
    const auto* fit = forms.find<FitPreferencesInput>(WindowName::kFitPreferences);
    // A loaded fit window without a rider ID counts as holding no rider.
    if (fit == nullptr || fit->heldRider().riderId.isNull()) {
        return false;
    }
    const FitHandOff rider = fit->heldRider();
    ShowFitHistory(forms, rider.riderId.toLongLong(), rider.firstName + QLatin1Char(' ') + rider.lastName);
    return true;
}
