// Hardware data maintenance.
#include "designer/ui/hardware_maintenance_window.h"

#include "storage/ui/bound_table.h"
#include "storage/ui/navigator_guard.h"
#include "ui/forms.h"
#include "ui/labelled_rows.h"
#include "ui/message_box.h"
#include "ui/warning_red.h"
#include "ui/window_names.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

namespace {

// Turns a constant description of the hardware tables into tabs of editable records. The
// constructor walks that description once, builds for each table a group box with bound fields, a
// navigation bar and two record buttons, and keeps the result in m_tables. Loading, storing and
// closing later walk that same list. The widgets exist before any table is opened, since opening
// waits for onLoad. Edits go through each table's navigator: Apply stores the tables of the
// current tab, Ok stores all of them and then unloads the window.
struct MaintainedField {
    const char* label;
    // Column name in the table, which may differ from the label: "Height" is shown for "Crown
    // Height", "Style" for "Type" of the brakes.
    const char* field;
};

// One data control: its tab, table, caption and labelled fields.
struct MaintainedTable {
    // Index into kTabs. Two entries may share it: front and rear hubs both have 5.
    int tab;
    const char* table;
    // Heads the bar and starts the object names of the fields, so it must differ between tables
    // with equal columns: "Front Hubs/Hub Width" and "Rear Hubs/Hub Width".
    const char* caption;
    // The unused tail is null because aggregate initialization zeroes it. "Production Frames"
    // fills all ten places and has no null at the end, so a loop over the fields must also stop at
    // the array's size.
    std::array<MaintainedField, 10> fields;  // null past the last
};

// "Production Frames" is an addition: the frames sold in sizes that "Bikes That Fit" matches a fit with.
const std::array<const char*, 9> kTabs{"Lugs", "Fork Crowns",    "Headsets", "Brakes",           "Wheels",
                                       "Hubs", "Bottom Bracket", "Tubing",   "Production Frames"};
// Has to match the place of "Wheels" in kTabs; a tab inserted before it shifts this number and the
// tab numbers in kMaintained.
constexpr int kWheelsTab = 4;

// The order here fixes both the index for table() and the numbered object names. Because two
// entries share the hubs tab, index and tab part ways after it: "Bottom Bracket" is on tab 6 but
// has index 7 and the name "Data8".
const MaintainedTable kMaintained[] = {
    {0,
     "Head Lugs",
     "Head Lugs",
     {{{"Brand", "Brand"},
       {"Model", "Model"},
       {"Top Head Lug", "Top Head Lug"},
       {"Bottom Head Lug", "Bottom Head Lug"}}}},
    {1, "Fork Crown", "Fork Crowns", {{{"Brand", "Brand"}, {"Model", "Model"}, {"Height", "Crown Height"}}}},
    {2,
     "Head Set",
     "Head Sets",
     {{{"Brand", "Brand"},
       {"Model", "Model"},
       {"Lower Stack Height", "Lower Stack Height"},
       {"Upper Stack Height", "Upper Stack Height"},
       {"Total Stack Height", "Total Stack Height"}}}},
    {3,
     "Brakes",
     "Brakes",
     {{{"Brand", "Brand"},
       {"Model", "Model"},
       {"Style", "Type"},
       {"Average Reach", "Average Reach"},
       {"Max Reach", "Reach Max"},
       {"Min Reach", "Reach Min"}}}},
    {4,
     "wheel data",
     "Wheels",
     {{{"Wheel Size", "Wheel Size"}, {"Rim Radius", "Rim Radius"}, {"Wheel Radius", "Wheel Radius"}}}},
    {5,
     "Front Hub Width",
     "Front Hubs",
     {{{"Front Hub Width Label", "Hub Width Label"}, {"Front Hub Width", "Hub Width"}}}},
    {5,
     "Rear Hub Width",
     "Rear Hubs",
     {{{"Rear Hub Width Label", "Hub Width Label"}, {"Rear Hub Width", "Hub Width"}}}},
    {6,
     "BottomBracket",
     "Bottom Bracket",
     {{{"Brand", "Brand"}, {"Model", "Model"}, {"Chain Stay Socket Spacing", "CsSocketSpacing"}}}},
    {7,
     "Tubing",
     "Tubing",
     {{{"Brand", "Brand"},
       {"Style", "Style"},
       {"Top Tube Diameter", "TopTubeDiameter"},
       {"Seat Tube Diameter", "SeatTubeDiameter"},
       {"Down Tube Diameter", "DownTubeDiameter"}}}},
    {8,
     "ProductionFrames",
     "Production Frames",
     {{{"Brand", "Brand"},
       {"Model", "Model"},
       {"Size", "Size"},
       {"Stack", "Stack"},
       {"Reach", "Reach"},
       {"Head Tube Angle", "HeadTubeAngle"},
       {"Seat Tube Angle", "SeatTubeAngle"},
       {"Headset Upper Stack", "HeadsetUpperStack"},
       {"Max Spacers", "MaxSpacers"},
       {"Notes", "Notes"}}}},
};

}  // namespace

HardwareMaintenanceWindow::HardwareMaintenanceWindow(Forms& forms) : Form(forms, WindowName::kHardwareMaintenance) {
    setWindowTitle(QStringLiteral("Hardware Data Maintenance"));
    auto* central = new QWidget(this);
    m_tabs = new QTabWidget(central);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->setUsesScrollButtons(false);  // every table's tab in sight
    // Page layouts are kept by tab index so that a later table can be added to a page that already
    // holds one.
    std::array<QVBoxLayout*, kTabs.size()> pages{};
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        auto* page = new QWidget(m_tabs);
        pages[i] = new QVBoxLayout(page);
        m_tabs->addTab(page, QString::fromLatin1(kTabs[i]));
    }

    const Store& catalogue = forms.context().hardware;
    // Counts from 1 for the object names, while the index into m_tables counts from 0.
    int number = 1;
    for (const MaintainedTable& def : kMaintained) {
        QWidget* page = m_tabs->widget(def.tab);
        auto* box = new QGroupBox(page);
        auto table =
            std::make_unique<BoundTable>(catalogue, QString::fromLatin1(def.table),
                                         QStringLiteral("Data%1").arg(number), QString::fromLatin1(def.caption), box);
        std::vector<LabelledRow> rows;
        for (const MaintainedField& field : def.fields) {
            if (field.label == nullptr) {
                break;
            }
            const QString name =
                QStringLiteral("%1/%2").arg(QString::fromLatin1(def.caption), QLatin1String(field.field));
            QLineEdit* edit = table->field(name, QString::fromLatin1(field.field), box);
            edit->setMinimumWidth(180);
            rows.push_back({QString::fromLatin1(field.label), edit});
        }
        auto* grid = new QGridLayout;
        AddLabelledRows(grid, box, rows, 0);
        auto* remove = new QPushButton(QStringLiteral("Delete Record"), box);
        remove->setObjectName(QStringLiteral("Command%1").arg(number));
        auto* add = new QPushButton(QStringLiteral("Add Record"), box);
        add->setObjectName(QStringLiteral("cmdAdd%1").arg(number));
        for (QPushButton* button : {remove, add}) {
            button->setAutoDefault(false);
        }
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(remove);
        buttons->addStretch(1);
        auto* layout = new QVBoxLayout(box);
        layout->addLayout(grid);
        layout->addWidget(table->bar());
        layout->addLayout(buttons);
        pages[static_cast<std::size_t>(def.tab)]->addWidget(box);

        new NavigatorGuard(this, table->navigator());
        connect(&table->navigator(), &RecordNavigator::currentChanged, this,
                &HardwareMaintenanceWindow::updateDeleteButtons);
        // The local pointer is null after this move, so everything that needs table, such as the
        // guard and the signal connection, has to come before it.
        m_tables.push_back({def.tab, std::move(table), remove});
        // The button handlers capture this index rather than a reference to the entry: a later
        // push_back may reallocate the vector and leave references dangling. The index stays right
        // because entries are only appended.
        const std::size_t index = m_tables.size() - 1;
        connect(remove, &QPushButton::clicked, this, [this, index] { deleteRecord(m_tables[index]); });
        connect(add, &QPushButton::clicked, this, [this, index] { addRecord(m_tables[index]); });
        ++number;
    }
    // The stretch is added once all tables are placed. Added inside the loop above, it would push
    // the front and rear hubs apart on their shared page.
    for (QVBoxLayout* page : pages) {
        page->addStretch(1);
    }

    auto* millimetres = new QLabel(QStringLiteral("All Dimensions in Millimeters"), central);
    millimetres->setObjectName(QStringLiteral("Label1"));
    QFont bold = millimetres->font();
    bold.setBold(true);
    millimetres->setFont(bold);
    ShowInWarningRed(millimetres);
    auto* ok = new QPushButton(QStringLiteral("OK"), central);
    ok->setObjectName(QStringLiteral("OKButton"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), central);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    auto* apply = new QPushButton(QStringLiteral("&Apply"), central);
    apply->setObjectName(QStringLiteral("cmdApply"));
    auto* lower = new QHBoxLayout;
    lower->addWidget(millimetres);
    lower->addStretch(1);
    lower->addWidget(ok);
    lower->addWidget(cancel);
    lower->addWidget(apply);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(lower);
    setCentralWidget(central);

    connect(ok, &QPushButton::clicked, this, &HardwareMaintenanceWindow::Ok);
    connect(apply, &QPushButton::clicked, this, &HardwareMaintenanceWindow::Apply);
    // "Cancel" and Esc close the window; the data controls store their pending edits as it closes.
    connect(cancel, &QPushButton::clicked, this, [this] { this->forms().unload(objectName()); });
    // Esc clicks the Cancel button instead of unloading by itself, so both take the same way out.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, cancel, &QPushButton::click);
}

// Defined here because the header only forward-declares BoundTable, and unique_ptr needs the
// complete type to delete it.
HardwareMaintenanceWindow::~HardwareMaintenanceWindow() = default;

void HardwareMaintenanceWindow::onLoad() {
    for (TableOnTab& entry : m_tables) {
        RecordNavigator& navigator = entry.table->navigator();
        // A table that fails to open is reported by name and the loop goes on, so one unreadable
        // table does not keep the others from loading.
        if (!navigator.open()) {
            MessageBox::Show(this,
                             QStringLiteral("The hardware table \"%1\" could not be read: %2")
                                 .arg(navigator.table(), navigator.lastError()),
                             windowTitle());
        }
    }
    m_tabs->setCurrentIndex(kWheelsTab);
    // Sets the buttons once for all tables, whether or not opening them has signalled a change of
    // row.
    updateDeleteButtons();
}

void HardwareMaintenanceWindow::onUnload() {
    // Covers every tab, not just the visible one, since edits may be pending in a table the user
    // has moved away from.
    for (TableOnTab& entry : m_tables) {
        NavigatorGuard::StoreBeforeClosing(this, entry.table->navigator());
    }
}

bool HardwareMaintenanceWindow::Apply() {
    bool stored = true;
    for (TableOnTab& entry : m_tables) {
        if (entry.tab == m_tabs->currentIndex()) {
            // store() stands left of && so that it runs even after an earlier failure. On the hubs
            // tab, if the front table fails, the rear one is still stored and the result stays
            // false.
            stored = entry.table->navigator().store() && stored;
        }
    }
    return stored;
}

void HardwareMaintenanceWindow::Ok() {
    for (TableOnTab& entry : m_tables) {
        // Stops at the first failure. If the brakes at index 3 fail, tables 0 to 2 are already
        // stored, 4 to 9 have not been tried, and the window stays open.
        if (!entry.table->navigator().store()) {
            return;
        }
    }
    forms().unload(objectName());
}

void HardwareMaintenanceWindow::addRecord(TableOnTab& entry) {
    if (entry.table->navigator().addNew()) {
        // The bar's parent is the table's group box, because adding the bar to the box's layout
        // reparents it. Searching from there keeps the focus in this table and off the other one
        // on the hubs tab.
        if (auto* first = entry.table->bar()->parentWidget()->findChild<QLineEdit*>()) {
            first->setFocus(Qt::OtherFocusReason);
        }
    }
}

void HardwareMaintenanceWindow::deleteRecord(TableOnTab& entry) {
    // Needs a current row; updateDeleteButtons keeps the button disabled while the table is empty.
    entry.table->navigator().deleteCurrent();
}

void HardwareMaintenanceWindow::updateDeleteButtons() {
    // Any change of row in one table refreshes the buttons of all, so the slot need not know which
    // navigator sent the signal.
    for (TableOnTab& entry : m_tables) {
        entry.deleteButton->setEnabled(!entry.table->navigator().isEmpty());
    }
}
