// Measurement window: the record binding, the display step, the tab lock, the unit lists and caliper box, the
// checks, the calculate buttons and the hand-off. The numbers come from the calculation library.
#include "measurement/measurement_window.h"

#include "fit/fit_hand_off.h"
#include "measurement/calculation.h"
#include "measurement/pictures.h"
#include "measurement/readings.h"
#include "session/current_date.h"
#include "session/numbers.h"
#include "session/session.h"
#include "session/units.h"
#include "storage/navigator_bar.h"
#include "ui/forms.h"
#include "ui/main_form.h"
#include "ui/message_box.h"
#include "ui/printing.h"
#include "ui/window_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The record fields of anatomicaldata and the window fields bound to them.
struct BoundField {
    // Column name in the rider table. buildRecordArea binds by it and recordField searches by it,
    // so its spelling has to match the column.
    const char* tableField;
    // Object name of the line edit and at the same time its key in m_fields.
    const char* windowField;
    const char* label;
};
// These fields sit in the hidden record area and act as the window's copy of the current row.
// Text34 (DataSource) steers the display step and the tab lock. ID, the two names and VMHT are
// bound one by one in buildRecordArea, because their fields are visible ones.
constexpr BoundField kHiddenFields[] = {
    {"CustomerID", "Text35", "Rider ID"},    {"DateofFitting", "Text37", "Date of Fitting"},
    {"DataSource", "Text34", "FormIndex"},   {"Height", "Text31", "Height"},
    {"CrotchHt", "Text27", "Crotch Height"}, {"Trunk", "Text25", "Trunk Length"},
    {"Arm", "Text26", "Arm Length"},         {"ForeArm", "Text30", "Forearm Length"},
    {"Thigh", "Text28", "Thigh Length"},     {"KneeHt", "Text29", "Knee Height"},
    {"HipHt", "Text32", "Hip Height"},       {"FootLength", "Text33", "Foot Length"},
};

// Used twice: as the fixed note of the Velmora Caliper tab, and by applyCaliperLayout on the Orvex
// tab while the box is ticked.
const QString kCaliperNote = QStringLiteral("Dimensions must be entered in millimeters!");
const QString kLumbrodNote = QStringLiteral("Dimensions must be entered in centimeters!");
const QString kManualModeNote = QStringLiteral("Select units above or enter height to set automaticaly.");
const QString kNoRidersNote = QStringLiteral(
    "There are no riders yet. To add one, open \"Rider Data\" on the main window, press \"Add New Rider\", "
    "type the rider's name and press \"Velmora\".");

// The Orvex fields that the lock of record 1 disables (the dowel fields are not among them).
const char* const kLockedOrvexFields[] = {"Text51", "Text52", "Text53", "Text54", "Text56",
                                          "Text57", "Text58", "Text59", "Text67"};

constexpr int kReadingFieldWidth = 96;  // pixels: room for "1750.000"

// Word wrap matters here as much as the colour: it lets a long note break into lines instead of
// widening the whole tab.
void MakeRed(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    label->setWordWrap(true);
}

}  // namespace

// Data runs in a circle through this window. A row fills the bound fields,
// PopulateMeasurementDataForms turns these into readings on one tab, and calculate converts the
// readings back into the bound fields. MoveDataToVelmora then passes the result to the session and
// the fit window, and onUnload stores the row. Without a record source in the session the
// navigator reads "anatomicaldata".
MeasurementWindow::MeasurementWindow(Forms& forms)
    : Form(forms, WindowName::kBodyMeasurements),
      m_riders(forms.context().velmoraConnection, forms.session().RiderRecordSource.isEmpty()
                                                      ? QStringLiteral("anatomicaldata")
                                                      : forms.session().RiderRecordSource),
      m_binder(m_riders) {
    setWindowTitle(QStringLiteral("Velmora Body Measurements"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Has to come before the connections below: onCurrentChanged uses the tabs, the buttons and
    // fields looked up by name, and buildWindow creates them all. The bindings are made in it too.
    buildWindow();

    // The binder fills the fields first, so the display step reads the new record's texts.
    connect(&m_riders, &RecordNavigator::currentChanged, this, &MeasurementWindow::onCurrentChanged);
    connect(&m_riders, &RecordNavigator::storeFailed, this,
            [this](const QString& message) { MessageBox::Show(this, message, windowTitle()); });
}

// The parent widget owns the field; m_fields only remembers it by name. Names must be unique in
// the window, as a second field of the same name would replace the first in the lookup.
QLineEdit* MeasurementWindow::makeField(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    m_fields[name] = edit;
    return edit;
}

QLabel* MeasurementWindow::makeLabel(QWidget* parent, const QString& text, const QString& buddyName) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lbl") + buddyName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The buddy is found by name, so the field has to be created before its label. For an unknown
    // name the label simply stays without a buddy.
    if (QLineEdit* buddy = field(buddyName)) {
        label->setBuddy(buddy);
    }
    return label;
}

QComboBox* MeasurementWindow::makeUnitList(QWidget* parent, const QString& name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    const QSignalBlocker blocker(list);
    for (const UnitRow& row : kUnitRows) {
        list->addItem(QString::fromLatin1(row.text), row.itemData);
    }
    list->setCurrentIndex(0);
    // Only a change counts: selecting the row already shown emits nothing.
    connect(list, &QComboBox::currentIndexChanged, this, [this, list](int position) {
        // Qt reports position -1 when a list has no selection; there is no unit to look up for it.
        if (position >= 0) {
            onUnitSelected(list, position);
        }
    });
    return list;
}

QPushButton* MeasurementWindow::makeCalculateButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(CalculateIcon(), caption, parent);
    button->setObjectName(name);
    button->setIconSize(QSize(24, 24));
    button->setAutoDefault(false);
    // The filter lets eventFilter see the focus arriving by Tab, which runs the method's checks
    // before the button is pressed.
    button->installEventFilter(this);
    // The method is looked up at the click and not here, because the callers enter the button in
    // m_buttons only after this function has returned.
    connect(button, &QPushButton::clicked, this, [this, button] { calculate(methodOfButton(button)); });
    return button;
}

// Gives a null pointer for an unknown name. Most callers use the result unchecked, so a field
// named in the code must have been created by buildWindow.
QLineEdit* MeasurementWindow::field(const QString& name) const {
    const auto it = m_fields.find(name);
    return it == m_fields.end() ? nullptr : it->second;
}

// Maps a table column to its line edit, for example "CrotchHt" to Text27. VMHT is handled apart
// because its field stands on the Orvex tab and not in kHiddenFields. Other columns, the names and
// ID included, give a null pointer.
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

void MeasurementWindow::buildWindow() {
    auto* central = new QWidget(this);

    // Names and ID.
    m_firstName = makeField(central, QStringLiteral("Text38"));
    m_lastName = makeField(central, QStringLiteral("Text39"));
    // Shows the row's ID and cannot be edited. applyRecordOneLock compares this text with "1" to
    // decide whether the record is locked.
    m_id = makeField(central, QStringLiteral("Text36"));
    m_id->setFrame(false);
    m_id->setReadOnly(true);
    m_id->setFocusPolicy(Qt::NoFocus);
    m_id->setAlignment(Qt::AlignCenter);
    m_id->setToolTip(QStringLiteral("Rider ID from database"));
    m_id->setMaximumWidth(70);
    m_id->setStyleSheet(QStringLiteral("background: transparent;"));
    QFont idFont = m_id->font();
    idFont.setBold(true);
    m_id->setFont(idFont);
    auto* firstLabel = makeLabel(central, QStringLiteral("First Name"), QStringLiteral("Text38"));
    auto* lastLabel = makeLabel(central, QStringLiteral("Last Name"), QStringLiteral("Text39"));
    firstLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    lastLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);

    // Navigator.
    auto* scrollLabel = new QLabel(QStringLiteral("Scroll to Select Rider"), central);
    scrollLabel->setObjectName(QStringLiteral("lblData1"));
    auto* navigator = new NavigatorBar(QStringLiteral("Data1"), QStringLiteral("Data1"), central);
    navigator->setNavigator(&m_riders);

    m_noRiders = new QLabel(kNoRidersNote, central);
    m_noRiders->setObjectName(QStringLiteral("NoRidersNote"));
    MakeRed(m_noRiders);
    m_noRiders->hide();

    // The method tabs, in their positions 0 to 4.
    m_tabs = new QTabWidget(central);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->setUsesScrollButtons(false);  // the window is as wide as the five captions
    // The order of these addTab calls fixes the page numbers, and TabPosition has to return the
    // same ones. Moving a tab here without changing TabPosition would bring the wrong page to the
    // front.
    m_tabs->addTab(buildReadingsTab(MeasuringMethod::Caliper, QStringLiteral("Command2"), kCaliperNote),
                   QStringLiteral("Velmora Caliper"));
    m_tabs->addTab(buildReadingsTab(MeasuringMethod::Lumbrod, QStringLiteral("Command3"), kLumbrodNote),
                   QStringLiteral("Lumbrod"));
    m_tabs->addTab(buildOrvexTab(), QStringLiteral(" Orvex"));
    m_tabs->addTab(buildReadingsTab(MeasuringMethod::TapeDowel, QStringLiteral("Command8"), QString()),
                   QStringLiteral(" Tape and  Dowel "));
    m_tabs->addTab(buildReadingsTab(MeasuringMethod::Manual, QStringLiteral("Command5"), QString()),
                   QStringLiteral("Manual Method"));
    // The height entry chooses the unit when the fitter moves on to the next field.
    for (const char* name : {"Text16", "Text23", "Text52"}) {
        field(QString::fromLatin1(name))->installEventFilter(this);
    }
    m_tabs->setCurrentIndex(TabPosition(MeasuringMethod::Orvex));
    // Connected only after the tabs are filled and the first page is chosen, since both emit
    // currentChanged. onTabSelected reads Text34, which does not exist until buildRecordArea has
    // run just below.
    connect(m_tabs, &QTabWidget::currentChanged, this, &MeasurementWindow::onTabSelected);

    // Must follow the name fields and the Orvex tab, because it also binds Text36, Text38, Text39
    // and Text67. The area is never shown, but its fields still hold the texts that the display
    // step and calculate work on.
    QWidget* recordArea = buildRecordArea();
    recordArea->setParent(central);
    recordArea->hide();

    // Layout: names and ID on top, the navigator, then the tabs; the record area stays hidden below.
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(10);
    top->setVerticalSpacing(2);
    top->addWidget(firstLabel, 0, 0);
    top->addWidget(lastLabel, 0, 1);
    top->addWidget(m_firstName, 1, 0);
    top->addWidget(m_lastName, 1, 1);
    top->addWidget(m_id, 1, 2);
    top->setColumnStretch(0, 1);
    top->setColumnStretch(1, 1);
    auto* navigatorBox = new QVBoxLayout;
    navigatorBox->setSpacing(2);
    navigatorBox->addWidget(scrollLabel);
    navigatorBox->addWidget(navigator);

    auto* layout = new QVBoxLayout(central);
    layout->addLayout(top);
    layout->addLayout(navigatorBox);
    layout->addWidget(m_noRiders);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(recordArea);
    setCentralWidget(central);

    QMenu* printMenu = menuBar()->addMenu(QStringLiteral("&Print"));
    printMenu->setObjectName(QStringLiteral("mnuPrint"));
    QAction* print = printMenu->addAction(QStringLiteral("Print"), this, &MeasurementWindow::print);
    print->setObjectName(QStringLiteral("mnuVMBodyMeasurePrint"));
    QAction* pdf = printMenu->addAction(QStringLiteral("Save as PDF..."), this, &MeasurementWindow::saveAsPdf);
    pdf->setObjectName(QStringLiteral("mnuVMBodyMeasurePdf"));

    // Design state of the box: ticked (caliper mode); the window's load clears it.
    showCaliperMode(1);
}

// Builds a tab from the method's reading list: one row per reading, with the unit list above them
// for the two methods that have one. Each widget is chained to the one before, so Tab goes from
// the unit list through the readings to the button. The rows also fill m_fields, m_labels and
// m_buttons, on which the rest of the window relies.
QWidget* MeasurementWindow::buildReadingsTab(MeasuringMethod method, const QString& buttonName, const QString& note) {
    // There is no entry for Orvex, so at() would throw for it; that method has its own
    // buildOrvexTab.
    static const std::map<MeasuringMethod, QString> names{{MeasuringMethod::Caliper, QStringLiteral("tabCaliper")},
                                                          {MeasuringMethod::Lumbrod, QStringLiteral("tabLumbrod")},
                                                          {MeasuringMethod::TapeDowel, QStringLiteral("tabTapeDowel")},
                                                          {MeasuringMethod::Manual, QStringLiteral("tabManual")}};
    auto* tab = new QWidget;
    tab->setObjectName(names.at(method));
    QComboBox* unitList = nullptr;
    if (method == MeasuringMethod::TapeDowel) {
        // The member has to be set as well as the local pointer: setUnitVariables tells the lists
        // apart by comparing pointers.
        unitList = m_combo1 = makeUnitList(tab, QStringLiteral("Combo1"));
    } else if (method == MeasuringMethod::Manual) {
        unitList = m_combo2 = makeUnitList(tab, QStringLiteral("Combo2"));
    }
    QLabel* picture = nullptr;
    if (method == MeasuringMethod::Lumbrod) {
        picture = new QLabel(tab);
        picture->setObjectName(QStringLiteral("Picture1"));
        picture->setPixmap(LumbrodPicture());
    }
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    int row = 0;
    QWidget* previous = nullptr;
    if (unitList != nullptr) {
        auto* unitLabel = new QLabel(QStringLiteral("Units"), tab);
        unitLabel->setObjectName(QStringLiteral("lbl") + unitList->objectName());
        unitLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        unitLabel->setBuddy(unitList);
        grid->addWidget(unitLabel, row, 0);
        grid->addWidget(unitList, row, 1);
        ++row;
        previous = unitList;
    }
    for (const ReadingDef& reading : MethodReadings(method)) {
        QLineEdit* edit = makeField(tab, reading.field);
        edit->setFixedWidth(kReadingFieldWidth);
        if (!reading.toolTip.isEmpty()) {
            edit->setToolTip(reading.toolTip);
        }
        QLabel* label = makeLabel(tab, reading.label, reading.field);
        m_labels[reading.field] = label;
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        // Nothing stands before the first reading on a tab without a unit list, so there is no
        // pair to chain yet.
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, edit);
        }
        previous = edit;
        ++row;
    }
    QPushButton* button = makeCalculateButton(tab, buttonName, QStringLiteral("Velmora Calculations"));
    m_buttons[method] = button;
    QWidget::setTabOrder(previous, button);
    auto* readings = new QVBoxLayout;
    readings->addLayout(grid);
    readings->addStretch(1);
    auto* upper = new QHBoxLayout;
    upper->addLayout(readings);
    upper->addStretch(1);
    if (picture != nullptr) {
        upper->addWidget(picture, 0, Qt::AlignTop);
    }

    auto* bottom = new QHBoxLayout;
    if (!note.isEmpty()) {
        auto* noteLabel = new QLabel(note, tab);
        // mid(3) drops the leading "tab": "tabLumbrod" gives the object name "lblNoteLumbrod".
        noteLabel->setObjectName(QStringLiteral("lblNote") + names.at(method).mid(3));
        MakeRed(noteLabel);
        bottom->addWidget(noteLabel, 1);
    } else {
        bottom->addStretch(1);
    }
    bottom->addWidget(button, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(upper, 1);
    layout->addLayout(bottom);
    return tab;
}

// Unlike the other tabs, this one holds readings for two modes. Fields of both modes are created
// here, and applyCaliperLayout later shows one set and hides the other.
QWidget* MeasurementWindow::buildOrvexTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabOrvex"));
    auto* readings = new QGridLayout;
    readings->setVerticalSpacing(4);
    int row = 0;
    int dowelRow = 0;  // the rows of the hand and elbow heights, which the dowel readings share
    QWidget* previous = nullptr;
    for (const ReadingDef& reading : MethodReadings(MeasuringMethod::Orvex)) {
        QLineEdit* edit = makeField(tab, reading.field);
        edit->setFixedWidth(kReadingFieldWidth);
        edit->setToolTip(reading.toolTip);
        QLabel* label = makeLabel(tab, reading.label, reading.field);
        m_labels[reading.field] = label;
        // The dowel readings stand where the hand and elbow heights stand; one pair shows per mode.
        int at = row;
        // The first caliper-only reading marks the shared row, and each manual-only reading then
        // takes the next shared row. With the order H, N, P, E, A, R, Q, for instance, P and E
        // take rows 2 and 3, A and R go into 2 and 3 again, and Q gets row 4. Zero means "not
        // marked yet", so a caliper-only reading must not stand in row 0, and the caliper-only
        // readings must precede the manual-only ones.
        if (reading.modes == OrvexModes::CaliperOnly && dowelRow == 0) {
            dowelRow = row;
        } else if (reading.modes == OrvexModes::ManualOnly) {
            at = dowelRow++;
        }
        readings->addWidget(label, at, 0);
        readings->addWidget(edit, at, 1);
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, edit);
        }
        previous = edit;
        // A manual-only reading has used a row that was already counted, so the next free row
        // stays the same.
        if (reading.modes != OrvexModes::ManualOnly) {
            ++row;
        }
    }

    QLineEdit* seat = makeField(tab, QStringLiteral("Text67"));
    seat->setFixedWidth(kReadingFieldWidth);
    seat->setToolTip(QStringLiteral("Height of 'Measuring Seat' Must be in same units as selected below."));
    QLabel* seatLabel = makeLabel(tab, QStringLiteral("Measuring Seat Height"), QStringLiteral("Text67"));
    seatLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_check1 = new QCheckBox(QStringLiteral("Velmora Caliper"), tab);
    m_check1->setObjectName(QStringLiteral("Check1"));
    connect(m_check1, &QCheckBox::toggled, this, &MeasurementWindow::onCaliperBoxToggled);
    m_combo4 = makeUnitList(tab, QStringLiteral("Combo4"));
    m_combo4Label = new QLabel(QStringLiteral("Units"), tab);
    m_combo4Label->setObjectName(QStringLiteral("lblCombo4"));
    m_combo4Label->setBuddy(m_combo4);
    // This first text is replaced as soon as buildWindow calls showCaliperMode, which sets the
    // note of the mode.
    m_label61 = new QLabel(QStringLiteral("When Velmora Caliper is checked"), tab);
    m_label61->setObjectName(QStringLiteral("Label61"));
    MakeRed(m_label61);
    m_label61->setMinimumWidth(150);
    // Room for three lines of text, because the notes that applyCaliperLayout swaps in differ in
    // length and wrap.
    m_label61->setMinimumHeight(m_label61->fontMetrics().lineSpacing() * 3);
    m_label61->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* button = makeCalculateButton(tab, QStringLiteral("Command15"), QStringLiteral("Velmora Parameters"));
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    m_buttons[MeasuringMethod::Orvex] = button;
    QWidget::setTabOrder(previous, seat);
    QWidget::setTabOrder(seat, m_check1);
    QWidget::setTabOrder(m_check1, m_combo4);
    QWidget::setTabOrder(m_combo4, button);

    auto* side = new QVBoxLayout;
    side->setSpacing(4);
    side->addWidget(seatLabel);
    side->addWidget(seat);
    side->addSpacing(8);
    side->addWidget(m_check1);
    side->addWidget(m_combo4Label);
    side->addWidget(m_combo4);
    side->addWidget(m_label61);
    side->addStretch(1);
    side->addWidget(button, 0, Qt::AlignRight);

    auto* layout = new QHBoxLayout(tab);
    auto* left = new QVBoxLayout;
    left->addLayout(readings);
    left->addStretch(1);
    layout->addLayout(left);
    layout->addSpacing(12);
    layout->addLayout(side, 1);
    return tab;
}

QWidget* MeasurementWindow::buildRecordArea() {
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("RecordFields"));
    auto* grid = new QGridLayout(area);
    int row = 0;
    for (const BoundField& bound : kHiddenFields) {
        QLineEdit* edit = makeField(area, QString::fromLatin1(bound.windowField));
        edit->setFocusPolicy(Qt::NoFocus);
        // Three fields share a grid row, and each takes two columns, label then field. The fifth
        // entry, CrotchHt with index 4, lands in grid row 1 with its label in column 2 and its
        // field in column 3.
        grid->addWidget(makeLabel(area, QString::fromLatin1(bound.label), edit->objectName()), row / 3, (row % 3) * 2);
        grid->addWidget(edit, row / 3, (row % 3) * 2 + 1);
        m_binder.bind(edit, QString::fromLatin1(bound.tableField));
        ++row;
    }
    field(QStringLiteral("Text28"))
        ->setToolTip(QStringLiteral(
            "This is provided as a check on the measurements provided. If this number varies significantly from "
            "your femur length, remeasure, paying particular attention to the crotch height measurement."));
    m_binder.bind(m_id, QStringLiteral("ID"));
    m_binder.bind(m_firstName, QStringLiteral("FirstName"));
    m_binder.bind(m_lastName, QStringLiteral("LastName"));
    // The seat height is typed directly into the record's field. It therefore needs no display
    // formula, and ClearDataForms leaves it alone.
    m_binder.bind(field(QStringLiteral("Text67")), QStringLiteral("VMHT"));
    return area;
}

// Record binding and the display step.

void MeasurementWindow::onLoad() {
    if (!m_riders.open()) {
        MessageBox::Show(this, QStringLiteral("The riders could not be read: %1").arg(m_riders.lastError()),
                         windowTitle());
        // After a failed open the display step is run by hand, so that the buttons, the note about
        // missing riders and the fields agree with what the navigator now holds.
        onCurrentChanged();
    }
    // Every list on centimetres and the box cleared, each with the effects of the fitter's own selection.
    m_combo1->setCurrentIndex(1);
    m_combo2->setCurrentIndex(1);
    m_combo4->setCurrentIndex(1);
    m_check1->setChecked(false);
    adjustSize();
}

// Both showing and activating the window lead to firstActivation. Whichever happens first does the
// work, and m_activated turns the other into a no-op.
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
    // MoveDataToVelmora leaves the rider's position here when it closes the window. With no
    // position, or with 0, no move is made.
    const int forward = session().RiderRecordPosition.value_or(0);
    if (forward != 0) {
        m_riders.move(forward);  // never past the last row
    }
    // Run explicitly because no move takes place for position 0.
    PopulateMeasurementDataForms();
}

void MeasurementWindow::onUnload() {
    m_riders.store();
}

// Runs for every change of row, after the binder has filled the fields. The first call may still
// use the lock state of the rider before; PopulateMeasurementDataForms ends in applyRecordOneLock,
// which works the lock out anew and refreshes the availability again.
void MeasurementWindow::onCurrentChanged() {
    updateRecordAvailability();
    PopulateMeasurementDataForms();
    if (field(QStringLiteral("Text34"))->text().trimmed().isEmpty()) {
        // A rider never calculated is offered the Orvex method in manual mode, in centimetres.
        m_tabs->setCurrentIndex(TabPosition(MeasuringMethod::Orvex));
        // The box goes before the unit list: clearing a ticked box runs onCaliperBoxToggled, which
        // puts the list on position 0. In the opposite order the rider would start in millimetres.
        m_check1->setChecked(false);
        m_combo4->setCurrentIndex(1);
    }
}

// The single place that combines the two reasons for disabling the names and the seat height: no
// rider at all, or the locked record 1. The calculate buttons depend only on there being a rider.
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

// Empties the readings of all five methods, not just those of the tab in front, so no value of the
// previous rider stays on another page. The bound record fields are not touched, and the display
// step reads them straight afterwards.
void MeasurementWindow::ClearDataForms() {
    for (MeasuringMethod method : {MeasuringMethod::Caliper, MeasuringMethod::Lumbrod, MeasuringMethod::Orvex,
                                   MeasuringMethod::TapeDowel, MeasuringMethod::Manual}) {
        for (const ReadingDef& reading : MethodReadings(method)) {
            field(reading.field)->clear();
        }
    }
}

// The display step. It empties every tab, decodes Text34 and fills the one tab of the method that
// measured the rider, in the unit and mode of the code. With no recognised code the tabs stay
// empty. It also runs after each unit change, so typed readings that have not been calculated are
// lost then.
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
                // Unit and mode go in before the readings, because the Orvex formulas use
                // m_OrvexInputUnits and m_OrvexCaliperMode. The disabling has to follow
                // showCaliperMode, since applyCaliperLayout enables Combo4 again in manual mode.
                showUnit(m_combo4, code->unitPosition);
                showCaliperMode(code->caliperMode);
                PopulateOrvexCaliperForm();
                // The record's mode and unit cannot be changed on the tab.
                m_check1->setEnabled(false);
                m_combo4->setEnabled(false);
                break;
            case MeasuringMethod::TapeDowel:
                // Sets m_DaTInputUnits, which the display formula on the next line needs.
                showUnit(m_combo1, code->unitPosition);
                PopulateVmTapeDowelForm();
                break;
            case MeasuringMethod::Manual:
                showUnit(m_combo2, code->unitPosition);
                PopulateVmMBMForm();
                break;
        }
    } else if (m_VmSourceIndex.trimmed().isEmpty()) {
        // For a rider without a code the fitter may choose mode and unit freely, which undoes the
        // disabling left by an Orvex rider shown before.
        m_check1->setEnabled(true);
        m_combo4->setEnabled(true);
    }
    applyRecordOneLock();
}

// Reads the texts of the bound fields and not the row itself, so values that calculate has just
// written are seen before they are stored. A column without a field counts as empty.
StoredMeasurements MeasurementWindow::storedMeasurements() const {
    return ReadStoredMeasurements([this](const QString& tableField) {
        const QLineEdit* edit = recordField(tableField);
        return edit == nullptr ? QString() : edit->text();
    });
}

// Pairs the readings with the fields by letter, because the same letter belongs to a different
// field on each tab. Letters without a reading keep the empty text that ClearDataForms gave them.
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
    // Changing the page calls onTabSelected, which decodes the same Text34 and arrives at this
    // same tab, so the selection holds.
    m_tabs->setCurrentIndex(TabPosition(MeasuringMethod::Caliper));
    showReadings(MeasuringMethod::Caliper, VmCaliperDisplay(storedMeasurements()));
}

void MeasurementWindow::PopulateVmLumbrodForm() {
    m_tabs->setCurrentIndex(TabPosition(MeasuringMethod::Lumbrod));
    showReadings(MeasuringMethod::Lumbrod, VmLumbrodDisplay(storedMeasurements()));
}

// Expects showUnit and showCaliperMode to have run. When the page change then reaches
// onTabSelected, the box and the list already match the code, so setting them again emits nothing
// and the display step is not started a second time.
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

// Works out the lock from the ID of the row now shown, so it has to run after the binder has
// filled Text36. PopulateMeasurementDataForms calls it last, since the mode change before it also
// enables and disables some of these fields.
void MeasurementWindow::applyRecordOneLock() {
    m_recordOneLocked = m_id->text() == QLatin1String("1");
    for (const char* name : kLockedOrvexFields) {
        QLineEdit* edit = field(QString::fromLatin1(name));
        // The hand and elbow heights stay disabled while manual mode hides them.
        edit->setEnabled(!m_recordOneLocked && !edit->isHidden());
    }
    updateRecordAvailability();
}

// Unit lists and the caliper box.

void MeasurementWindow::setUnitVariables(QComboBox* list, int position) {
    // Both forms of the unit are kept in step: the display formulas take the factor, while
    // calculate passes on the position in the list.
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

// For a rider never calculated this empties the tabs and leaves the new unit in place. For a
// calculated rider the display step puts the method's own list back: if a tape and dowel record
// was measured with position 1, choosing position 0 ends on position 1 again, variables included.
void MeasurementWindow::onUnitSelected(QComboBox* list, int position) {
    setUnitVariables(list, position);
    PopulateMeasurementDataForms();
}

// Sets a list from the record without the effects of a selection by the fitter. The signal is
// blocked because onUnitSelected would start the display step from within itself, and for that
// reason the unit variables have to be set by hand.
void MeasurementWindow::showUnit(QComboBox* list, int position) {
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(position);
    setUnitVariables(list, position);
}

void MeasurementWindow::onCaliperBoxToggled(bool ticked) {
    // The mode has to be set before the unit list changes, because that change can run the display
    // step, which uses it.
    m_OrvexCaliperMode = ticked ? 1 : 0;
    applyCaliperLayout();
    // Both modes start on millimetres; a change runs the unit list's own handler.
    m_combo4->setCurrentIndex(0);
}

void MeasurementWindow::showCaliperMode(std::int16_t mode) {
    {
        // Unblocked, the toggle would run onCaliperBoxToggled and move Combo4 to position 0,
        // losing the record's unit that showUnit has just set. The inner block ends the blocking
        // right after the change.
        const QSignalBlocker blocker(m_check1);
        m_check1->setChecked(mode == 1);
    }
    m_OrvexCaliperMode = mode;
    applyCaliperLayout();
}

// Brings the tab into line with m_OrvexCaliperMode. It touches only the readings that belong to
// one mode, along with the unit list and the note.
void MeasurementWindow::applyCaliperLayout() {
    const bool caliper = m_OrvexCaliperMode == 1;
    for (const ReadingDef& reading : MethodReadings(MeasuringMethod::Orvex)) {
        if (reading.modes == OrvexModes::Both) {
            continue;
        }
        // True when the reading's mode and the current mode agree. In manual mode a manual-only
        // reading gives false == false and is shown, while a caliper-only one gives true == false
        // and is hidden.
        const bool shown = (reading.modes == OrvexModes::CaliperOnly) == caliper;
        QLineEdit* edit = field(reading.field);
        edit->setVisible(shown);
        m_labels.at(reading.field)->setVisible(shown);
        // Only the caliper-only fields follow the record lock here; the dowel fields stay open
        // even for record 1.
        const bool locked = m_recordOneLocked && reading.modes == OrvexModes::CaliperOnly;
        edit->setEnabled(shown && !locked);
        m_labels.at(reading.field)->setEnabled(shown);
    }
    // Caliper readings are taken in millimetres, as the note says, so there is no unit to choose
    // in that mode.
    m_combo4->setVisible(!caliper);
    m_combo4Label->setVisible(!caliper);
    m_combo4->setEnabled(!caliper);
    m_label61->setText(caliper ? kCaliperNote : kManualModeNote);
}

// Sends the fitter back to the tab named by the rider's code. A rider whose text gives no code may
// use any tab.
void MeasurementWindow::onTabSelected(int) {
    if (m_inTabLock) {
        return;
    }
    // A calculated rider can only be measured again with the method (and Orvex mode and unit) that measured it.
    const std::optional<MethodCode> code = DecodeMethodCode(field(QStringLiteral("Text34"))->text());
    if (!code) {
        return;
    }
    // The setters below can emit signals that come back to this function, directly through the
    // page change or by way of the display step. The guard makes those calls return at once, and
    // it resets the flag on every way out.
    const QScopedValueRollback guard(m_inTabLock, true);
    if (code->method == MeasuringMethod::Orvex) {
        m_check1->setChecked(code->caliperMode == 1);
        m_combo4->setCurrentIndex(code->unitPosition);
    }
    m_tabs->setCurrentIndex(TabPosition(code->method));
}

// Qt delivers the focus event within setFocus while the window is active, so the flag needs to be
// up only during that call. It lets eventFilter tell this move from other focus changes that carry
// the same reason.
void MeasurementWindow::moveFocusForCheck(QWidget* target) {
    m_focusByCheck = true;
    target->setFocus(Qt::OtherFocusReason);
    m_focusByCheck = false;
}

// Picks the unit from the size of the typed height. Selecting the unit already shown changes
// nothing; a different one runs onUnitSelected and with it the display step. A text that is not a
// usable number leaves the list as it is, puts the focus back on the height and shows the message.
void MeasurementWindow::unitFromHeight(QLineEdit* height, QComboBox* list) {
    const QString kept = height->text();
    if (const std::optional<double> value = ParseReading(kept)) {
        list->setCurrentIndex(InputUnitForHeight(*value));
    } else {
        moveFocusForCheck(height);
        const CheckMessage message = CheckMessageFor(QStringLiteral("Rider Height"));
        MessageBox::Show(this, message.text, message.title);
    }
    // A new unit runs the display step, which empties the tab of a rider never calculated; the height stays.
    height->setText(kept);
}

// Watches the calculate buttons and the three fields that follow a height. It acts only on an
// arriving focus and passes the event on afterwards, so the widget still receives it.
bool MeasurementWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only the fitter moving on (keyboard, mouse, shortcut) or a check sending the focus to its field counts;
        // a tab page handing the focus back while riders are scrolled, or the window regaining it, does not.
        const bool moved = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                           reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
                           (reason == Qt::OtherFocusReason && m_focusByCheck);
        // The watched field is the one being entered; the height to judge is in the field before
        // it. The pairs are Text16 after Text15, Text23 after Text22 and Text52 after Text51, each
        // with the unit list of its own tab.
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
                    // The result is not needed, since a failed check has already moved the focus
                    // and shown its message. calculate runs the checks again when the button is
                    // pressed.
                    validate(method);
                }
            }
        }
    }
    return Form::eventFilter(watched, event);
}

// Checks and calculation.

void MeasurementWindow::failCheck(QWidget* failing, const QString& key) {
    // The focus moves before the message opens. When the message closes, the window regains the
    // focus on the failing field with a reason that eventFilter ignores, so no further check
    // starts.
    moveFocusForCheck(failing);
    const CheckMessage message = CheckMessageFor(key);
    MessageBox::Show(this, message.text, message.title);
}

// Stops at the first failure, so the fitter sees one message at a time. The readings come first,
// in the order given by ReadingChecks, then the first and the last name.
bool MeasurementWindow::checksPass(MeasuringMethod method, std::int16_t caliperMode) {
    for (const ReadingDef& check : ReadingChecks(method, caliperMode)) {
        QLineEdit* edit = field(check.field);
        if (!ParseReading(edit->text())) {
            failCheck(edit, check.checkKey);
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
    // The second argument selects the readings to check: 1 for the caliper mode, 0 for the manual
    // mode. The other methods have no modes and pass 0.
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
            // Follows the mode now shown on the tab, so the hidden readings of the other mode are
            // not demanded.
            return m_OrvexCaliperMode == 1 ? ValidateOrvexCaliper() : ValidateOrvexManual();
        case MeasuringMethod::TapeDowel:
            return ValidatePendraTapeAndDowel();
        case MeasuringMethod::Manual:
            return ValidateManualMethod();
    }
    // Reached only for a value outside the five methods; it then counts as a failed check.
    return false;
}

// Order matters throughout: check, convert, end the open fit, write the record fields, then hand
// over. A failed check or conversion returns before any record field has been changed.
void MeasurementWindow::calculate(MeasuringMethod method) {
    if (m_riders.isEmpty() || !validate(method)) {
        return;
    }
    // Stays at -1 for the Velmora caliper and Lumbrod, which have no unit list.
    int unitPosition = -1;
    if (method == MeasuringMethod::Orvex) {
        unitPosition = m_OrvexInputUnitsI;
        // An empty seat height is allowed and counts as 0.
        m_FitSeatHeight = ParseNumber(field(QStringLiteral("Text67"))->text()).value_or(0);
    } else if (method == MeasuringMethod::TapeDowel) {
        unitPosition = m_DaTInputUnitsI;
    } else if (method == MeasuringMethod::Manual) {
        unitPosition = m_MBMInputUnitsI;
    }
    const std::vector<ReadingDef>& defs = MethodReadings(method);
    // The conversion asks for each reading by letter and gets the text as typed. 'S' stands for
    // the seat height, which is not in the method's reading list; an unknown letter gets an empty
    // text. The function refers to local variables, so it must not be kept beyond this call.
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
    if (!outcome.calculation) {
        return;  // the checks above have already let every reading through
    }
    const Calculation& calculation = *outcome.calculation;
    // A fit still on the picture belongs to the rider before; end it while the session still describes it.
    if (auto* main = forms().find<MainForm>(WindowName::kMain)) {
        main->endOpenFit();
    }
    for (const StoredFieldText& stored : calculation.fields) {
        // The pointer is used unchecked, so every name in calculation.fields has to be one that
        // recordField knows.
        recordField(stored.field)->setText(stored.text);
    }
    m_VmSourceIndex = QString::number(static_cast<int>(method) + 1);
    // From here on Text34 holds a code, so this rider is tied to the method, mode and unit just
    // used.
    recordField(QStringLiteral("DataSource"))->setText(calculation.DataSource);
    recordField(QStringLiteral("DateofFitting"))->setText(CurrentDate());
    // Set here from the calculation's own value, because MoveDataToVelmora does not copy the
    // crotch height from the record field.
    session().CrotchHt = calculation.SessionCrotchHt;
    MoveDataToVelmora();
}

// Passes the calculated rider on and ends with unloading this window. It expects calculate to have
// written the record fields, since it reads the measurements back from their texts. A measurement
// that is empty or not a number reaches the session as 0.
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

    // firstActivation uses this position to return to the same rider when the window is next
    // loaded.
    s.RiderRecordPosition = m_riders.position();
    // Built from the session, so all the assignments above have to be done first.
    const FitHandOff handOff = MakeFitHandOff(s, m_riders.value(QStringLiteral("ID")));
    // A fit window still holding another rider's choices starts afresh, as on its first creation.
    const QString fitName = WindowName::kFitPreferences;
    if (auto* held = forms().find<FitPreferencesInput>(fitName);
        held != nullptr && !held->holdsRider(handOff.riderId)) {
        // Unloading comes before the load below, so that load does not return the window with the
        // other rider's choices. A window that already holds this rider is kept.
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

// Adds a row for a contact from the rider data and returns what the navigator reports. No
// DataSource is passed; while that field is empty, onCurrentChanged offers the rider the Orvex
// method in manual mode.
bool MeasurementWindow::addRiderForContact(const QVariant& customerId, const QString& firstName,
                                           const QString& lastName) {
    return m_riders.addNew({{QStringLiteral("CustomerID"), customerId},
                            {QStringLiteral("DateofFitting"), CurrentDate()},
                            {QStringLiteral("FirstName"), firstName},
                            {QStringLiteral("LastName"), lastName}});
}

// Printing and saving as PDF use the same job, built from this window in portrait, so a change to
// one should be made to both.
void MeasurementWindow::print() {
    Printing::Print(this, Printing::WindowJob(this, windowTitle(), QPageLayout::Portrait));
}

void MeasurementWindow::saveAsPdf() {
    Printing::SaveAsPdf(this, Printing::WindowJob(this, windowTitle(), QPageLayout::Portrait));
}
