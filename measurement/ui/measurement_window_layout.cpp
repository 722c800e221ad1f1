// Measurement window: the widgets and their layout (names and ID, navigator, the five method tabs, the hidden
// record fields, the menu).
#include "measurement/ui/measurement_window.h"

#include "measurement/readings.h"
#include "measurement/ui/measurement_window_texts.h"
#include "measurement/ui/pictures.h"
#include "session/units.h"
#include "storage/ui/navigator_bar.h"
#include "ui/accessible_names.h"
#include "ui/file_choice.h"
#include "ui/printing.h"
#include "ui/warning_red.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace MeasurementWindowTexts;

namespace {

// Builds the window's widgets once and connects them to the display step and the calculations.
// Line edits are entered by name in m_fields as they are made, and the rest of the class finds
// them by that name. The order of building matters: a field comes before its label, and the header
// and tabs come before the record area, which binds fields of both. The caliper layout is applied
// at the end, when the labels, the unit list and the fields it shows or hides exist.
constexpr int kReadingFieldWidth = 96;  // pixels: room for "1750.000"

void MakeRed(QLabel* label) {
    ShowInWarningRed(label);
    // An unwrapped note would force the window to be at least as wide as its whole text.
    label->setWordWrap(true);
}

}  // namespace

// The parent owns the edit and m_fields only points to it. Names must be unique: a second field of
// the same name would take the first one's place in the map.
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
    // The field has to be made before its label. Otherwise the label is left without a buddy.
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
    // The item data is what UnitFactor takes, but a record's code refers to a unit by its row.
    // Reordering the rows would show stored records in another unit, and would change what row 0
    // means to the caliper box.
    for (const UnitRow& row : kUnitRows) {
        list->addItem(QString::fromLatin1(row.text), row.itemData);
    }
    // The handler is connected after this, so filling the list does not run the display step while
    // its fields are still missing. The unit variables are therefore not set here either.
    list->setCurrentIndex(0);
    // Only a change counts: selecting the row already shown emits nothing.
    connect(list, &QComboBox::currentIndexChanged, this, [this, list](int position) {
        // Qt reports -1 when no row is current, and that has no unit.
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
    // The window's eventFilter runs the method's checks when the focus arrives here by Tab. It
    // finds the button through m_buttons, so the caller has to enter it there.
    button->installEventFilter(this);
    // The method is looked up at the click because the button is entered in m_buttons only after
    // this function has returned it.
    connect(button, &QPushButton::clicked, this, [this, button] { calculate(methodOfButton(button)); });
    return button;
}

void MeasurementWindow::buildWindow() {
    auto* central = new QWidget(this);
    QLayout* header = buildRiderHeader(central);
    m_tabs = buildTabs(central);
    // Comes after the header and the tabs, because it binds the ID, the names and Text67, which
    // they create.
    QWidget* recordArea = buildRecordArea();
    recordArea->setParent(central);
    // Hidden edits still hold their text, so the display step can read the record from them.
    recordArea->hide();

    // Names and ID on top, the navigator, then the tabs; the record area stays hidden below.
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(header);
    layout->addWidget(m_noRiders);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(recordArea);
    setCentralWidget(central);

    // The job is put together in the callback, so the title and the suggested file name are those
    // of the rider shown when it runs.
    Printing::AddPrintMenu(this, QStringLiteral("mnuVMBodyMeasurePrint"), QStringLiteral("mnuVMBodyMeasurePdf"),
                           [this] {
                               Printing::Job job = Printing::WindowJob(this, windowTitle(), QPageLayout::Portrait);
                               job.fileName = FileChoice::SuggestedFileName(
                                   currentRiderName(), QStringLiteral("measurements"), QStringLiteral(".pdf"));
                               return job;
                           });

    // Design state of the box: ticked (caliper mode); the window's load clears it.
    showCaliperMode(1);
}

QLayout* MeasurementWindow::buildRiderHeader(QWidget* central) {
    m_firstName = makeField(central, QStringLiteral("Text38"));
    m_lastName = makeField(central, QStringLiteral("Text39"));
    m_id = makeField(central, QStringLiteral("Text36"));
    // The ID is a line edit so that it can be bound like the other record fields. The frame, focus
    // and background settings make it look and behave like plain text.
    m_id->setFrame(false);
    m_id->setReadOnly(true);
    m_id->setFocusPolicy(Qt::NoFocus);
    m_id->setAlignment(Qt::AlignCenter);
    m_id->setToolTip(QStringLiteral("Rider ID from database"));
    // The ID has no label beside it to name it for assistive tools.
    NameInput(m_id, QStringLiteral("Rider ID"));
    m_id->setMaximumWidth(70);
    m_id->setStyleSheet(QStringLiteral("background: transparent;"));
    QFont idFont = m_id->font();
    idFont.setBold(true);
    m_id->setFont(idFont);
    auto* firstLabel = makeLabel(central, QStringLiteral("First Name"), QStringLiteral("Text38"));
    auto* lastLabel = makeLabel(central, QStringLiteral("Last Name"), QStringLiteral("Text39"));
    // These labels stand above their fields, so the right alignment makeLabel gives is replaced.
    firstLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    lastLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);

    auto* scrollLabel = new QLabel(QStringLiteral("Scroll to Select Rider"), central);
    scrollLabel->setObjectName(QStringLiteral("lblData1"));
    auto* navigator = new NavigatorBar(QStringLiteral("Data1"), QStringLiteral("Data1"), central);
    navigator->setNavigator(&m_riders);
    m_noRiders = new QLabel(kNoRidersNote, central);
    m_noRiders->setObjectName(QStringLiteral("NoRidersNote"));
    MakeRed(m_noRiders);
    m_noRiders->hide();

    auto* names = new QGridLayout;
    names->setHorizontalSpacing(10);
    names->setVerticalSpacing(2);
    names->addWidget(firstLabel, 0, 0);
    names->addWidget(lastLabel, 0, 1);
    names->addWidget(m_firstName, 1, 0);
    names->addWidget(m_lastName, 1, 1);
    names->addWidget(m_id, 1, 2);
    // The two names share the spare width equally, while the ID column keeps its own small width.
    names->setColumnStretch(0, 1);
    names->setColumnStretch(1, 1);
    auto* navigatorBox = new QVBoxLayout;
    navigatorBox->setSpacing(2);
    navigatorBox->addWidget(scrollLabel);
    navigatorBox->addWidget(navigator);
    auto* header = new QVBoxLayout;
    header->addLayout(names);
    header->addLayout(navigatorBox);
    return header;
}

QTabWidget* MeasurementWindow::buildTabs(QWidget* central) {
    // The method tabs, in their positions 0 to 4.
    auto* tabs = new QTabWidget(central);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    tabs->setUsesScrollButtons(false);  // the window is as wide as the five captions
    // The order of the addTab calls has to agree with TabPosition, which the display step and the
    // tab lock use to choose a tab.
    tabs->addTab(buildReadingsTab(MeasuringMethod::Caliper, QStringLiteral("Command2"), kCaliperNote),
                 QStringLiteral("Velmora Caliper"));
    tabs->addTab(buildReadingsTab(MeasuringMethod::Lumbrod, QStringLiteral("Command3"), kLumbrodNote),
                 QStringLiteral("Lumbrod"));
    tabs->addTab(buildOrvexTab(), QStringLiteral(" Orvex"));
    tabs->addTab(buildReadingsTab(MeasuringMethod::TapeDowel, QStringLiteral("Command8"), QString()),
                 QStringLiteral(" Tape and  Dowel "));
    tabs->addTab(buildReadingsTab(MeasuringMethod::Manual, QStringLiteral("Command5"), QString()),
                 QStringLiteral("Manual Method"));
    // The height entry chooses the unit when the fitter moves on to the next field.
    for (const char* name : {"Text16", "Text23", "Text52"}) {
        // Each of these fields follows a height: Text15 before Text16, Text22 before Text23,
        // Text51 before Text52. The pairs are repeated in eventFilter and have to be changed there
        // too.
        field(QString::fromLatin1(name))->installEventFilter(this);
    }
    // The first tab is chosen before the signal is connected. onTabSelected reads Text34, and the
    // record area has not been built at this point.
    tabs->setCurrentIndex(TabPosition(MeasuringMethod::Orvex));
    connect(tabs, &QTabWidget::currentChanged, this, &MeasurementWindow::onTabSelected);
    return tabs;
}

// Builds the tab of any method but Orvex, which has its own builder; names.at would throw for it.
// The unit list, the picture and the note are added just for the methods that have them.
QWidget* MeasurementWindow::buildReadingsTab(MeasuringMethod method, const QString& buttonName, const QString& note) {
    static const std::map<MeasuringMethod, QString> names{{MeasuringMethod::Caliper, QStringLiteral("tabCaliper")},
                                                          {MeasuringMethod::Lumbrod, QStringLiteral("tabLumbrod")},
                                                          {MeasuringMethod::TapeDowel, QStringLiteral("tabTapeDowel")},
                                                          {MeasuringMethod::Manual, QStringLiteral("tabManual")}};
    // Made without a parent, as addTab hands the page to the tab widget.
    auto* tab = new QWidget;
    tab->setObjectName(names.at(method));
    QComboBox* unitList = nullptr;
    if (method == MeasuringMethod::TapeDowel) {
        // The member is kept because setUnitVariables tells the lists apart by pointer.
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
    // The last widget in the Tab order so far. The chain runs from the unit list, if there is one,
    // through the readings to the button. With no list it is still null at the first reading,
    // which then has nothing to follow.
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
    // Takes the spare height, so the rows stay together at the top.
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
        // Cuts the leading "tab" from the page's name: "tabCaliper" gives "lblNoteCaliper".
        noteLabel->setObjectName(QStringLiteral("lblNote") + names.at(method).mid(3));
        MakeRed(noteLabel);
        bottom->addWidget(noteLabel, 1);
    } else {
        // Without a note the stretch fills its place and keeps the button at the right.
        bottom->addStretch(1);
    }
    bottom->addWidget(button, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(upper, 1);
    layout->addLayout(bottom);
    return tab;
}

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
        // applyCaliperLayout looks these labels up with at(), which throws when one is missing.
        m_labels[reading.field] = label;
        // The dowel readings stand where the hand and elbow heights stand; one pair shows per mode.
        int at = row;
        // Remembers where the caliper readings begin. If they stand in rows 5 and 6, dowelRow
        // becomes 5, and the two manual readings later go to 5 and 6 while row stays at 7. This
        // needs the caliper readings to come before the manual ones, in one run and not in row 0,
        // since 0 means none found yet.
        if (reading.modes == OrvexModes::CaliperOnly && dowelRow == 0) {
            dowelRow = row;
        } else if (reading.modes == OrvexModes::ManualOnly) {
            at = dowelRow++;
        }
        readings->addWidget(label, at, 0);
        readings->addWidget(edit, at, 1);
        // Both pairs are in the Tab order. Qt passes over the hidden one, so the chain need not
        // change with the mode.
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, edit);
        }
        previous = edit;
        if (reading.modes != OrvexModes::ManualOnly) {
            ++row;
        }
    }

    // The seat height is made by hand, not from the reading table. buildRecordArea binds it to
    // VMHT, so the name has to match there.
    QLineEdit* seat = makeField(tab, QStringLiteral("Text67"));
    seat->setFixedWidth(kReadingFieldWidth);
    seat->setToolTip(QStringLiteral("Height of 'Measuring Seat' Must be in same units as selected below."));
    QLabel* seatLabel = makeLabel(tab, QStringLiteral("Measuring Seat Height"), QStringLiteral("Text67"));
    seatLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_check1 = new QCheckBox(QStringLiteral("Velmora Caliper"), tab);
    m_check1->setObjectName(QStringLiteral("Check1"));
    // The handler uses m_combo4, which is made next, so the box must not be toggled in between.
    connect(m_check1, &QCheckBox::toggled, this, &MeasurementWindow::onCaliperBoxToggled);
    m_combo4 = makeUnitList(tab, QStringLiteral("Combo4"));
    m_combo4Label = new QLabel(QStringLiteral("Units"), tab);
    m_combo4Label->setObjectName(QStringLiteral("lblCombo4"));
    m_combo4Label->setBuddy(m_combo4);
    // This text stands until applyCaliperLayout sets the note of the current mode.
    m_label61 = new QLabel(QStringLiteral("When Velmora Caliper is checked"), tab);
    m_label61->setObjectName(QStringLiteral("Label61"));
    MakeRed(m_label61);
    m_label61->setMinimumWidth(150);
    // Reserves three lines, so changing between notes of up to that length does not move the
    // widgets around them.
    m_label61->setMinimumHeight(m_label61->fontMetrics().lineSpacing() * 3);
    m_label61->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* button = makeCalculateButton(tab, QStringLiteral("Command15"), QStringLiteral("Velmora Parameters"));
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    m_buttons[MeasuringMethod::Orvex] = button;
    // The seat height, the box and the unit list come after the readings in the Tab order, with
    // the button last.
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
        // Three label and field pairs stand in each grid row. The fifth field has row 4, so it
        // goes to grid row 1, with its label in column 2 and its edit in column 3.
        grid->addWidget(makeLabel(area, QString::fromLatin1(bound.label), edit->objectName()), row / 3, (row % 3) * 2);
        grid->addWidget(edit, row / 3, (row % 3) * 2 + 1);
        m_binder.bind(edit, QString::fromLatin1(bound.tableField));
        ++row;
    }
    // Text28 has to exist by now, so this stands after the loop that makes the hidden fields.
    field(QStringLiteral("Text28"))
        ->setToolTip(QStringLiteral(
            "This is provided as a check on the measurements provided. If this number varies significantly from "
            "your femur length, remeasure, paying particular attention to the crotch height measurement."));
    // These fields are visible elsewhere in the window but belong to the same record, so they are
    // bound here with the hidden ones.
    m_binder.bind(m_id, QStringLiteral("ID"));
    m_binder.bind(m_firstName, QStringLiteral("FirstName"));
    m_binder.bind(m_lastName, QStringLiteral("LastName"));
    m_binder.bind(field(QStringLiteral("Text67")), QStringLiteral("VMHT"));
    return area;
}

// Record binding and the display step.
