// Hardware selection.
#include "designer/ui/hardware_selection_window.h"

#include "storage/ui/bound_table.h"
#include "storage/ui/navigator_guard.h"
#include "ui/accessible_names.h"
#include "ui/forms.h"
#include "ui/message_box.h"
#include "ui/window_names.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The catalogue tables this window never writes; the bottom bracket and tubing rows may be edited here.
bool ReadOnlyGroup(int group) {
    // Depends on the order of kHardwareGroups: index 7, the last hub group, is read-only, while 8
    // and 9 can be edited.
    return group < 8;
}

// What a shown field holds, in words a screen reader can say.
QString FieldCaption(QLatin1String field) {
    // Matches exact column names; a column not listed here is spoken under its own name.
    if (field == QLatin1String("CsSocketSpacing")) {
        return QStringLiteral("Chain Stay Socket Spacing");
    }
    if (field == QLatin1String("Hub Width Label")) {
        return QStringLiteral("Hub Width");
    }
    return field;
}

}  // namespace

// Builds one bound table per entry of kHardwareGroups, then places the boxes by fixed index. A
// reordered kHardwareGroups therefore needs the grid below and ReadOnlyGroup changed with it.
HardwareSelectionWindow::HardwareSelectionWindow(Forms& forms) : Form(forms, WindowName::kHardwareSelection) {
    setWindowTitle(QStringLiteral("Hardware Selection"));
    auto* central = new QWidget(this);
    const Store& catalogue = forms.context().hardware;

    std::array<QGroupBox*, kHardwareGroups.size()> boxes{};
    for (std::size_t i = 0; i < kHardwareGroups.size(); ++i) {
        const HardwareGroup& def = kHardwareGroups[i];
        auto* box = new QGroupBox(QString::fromLatin1(def.heading), central);
        // Swaps the first three characters of the object name for "fra": a name like "abcCrown"
        // would give "fraCrown".
        box->setObjectName(QStringLiteral("fra") + QString::fromLatin1(def.objectName).mid(3));
        const QString name = QString::fromLatin1(def.objectName);
        m_groups[i] = std::make_unique<BoundTable>(catalogue, QString::fromLatin1(def.table), name,
                                                   QString::fromLatin1(def.caption), box);
        auto* layout = new QVBoxLayout(box);
        layout->setSpacing(2);
        layout->addWidget(m_groups[i]->bar());
        for (const char* field : def.shown) {
            // The field lists end at the first null, or at the end of the array when it is full.
            if (field == nullptr) {
                break;
            }
            QLineEdit* edit =
                m_groups[i]->field(name + QLatin1Char('/') + QLatin1String(field), QLatin1String(field), box);
            edit->setFrame(false);
            edit->setReadOnly(ReadOnlyGroup(static_cast<int>(i)));
            edit->setStyleSheet(QStringLiteral("background: transparent;"));
            NameInput(edit, QString::fromLatin1(def.caption), FieldCaption(QLatin1String(field)));
            layout->addWidget(edit);
        }
        for (const char* field : def.hidden) {
            if (field == nullptr) {
                break;
            }
            // The explicit hide() matters: a child widget that was never hidden appears along with
            // its parent, and this one has no place in the layout.
            m_groups[i]->field(name + QLatin1Char('/') + QLatin1String(field), QLatin1String(field), box)->hide();
        }
        layout->addStretch(1);
        boxes[i] = box;
    }

    // The wheels and the hubs each under one heading, front beside rear.
    const auto pair = [central](const QString& heading, const QString& name, QGroupBox* front, QGroupBox* rear) {
        auto* box = new QGroupBox(heading, central);
        box->setObjectName(name);
        auto* layout = new QHBoxLayout(box);
        // Adding the two boxes to this layout moves them from central into the new box, which then
        // takes their place in the grid.
        layout->addWidget(front);
        layout->addWidget(rear);
        return box;
    };
    auto* grid = new QGridLayout;
    grid->addWidget(boxes[0], 0, 0);
    grid->addWidget(boxes[1], 0, 1);
    grid->addWidget(boxes[2], 0, 2);
    grid->addWidget(boxes[3], 1, 0);
    // The last four numbers are row 1, column 1, one row high and two columns wide, so the wheels
    // fill columns 1 and 2 beside the group at column 0.
    grid->addWidget(pair(QStringLiteral("Wheels"), QStringLiteral("fraWheels"), boxes[4], boxes[5]), 1, 1, 1, 2);
    grid->addWidget(pair(QStringLiteral("Hubs"), QStringLiteral("fraHubs"), boxes[6], boxes[7]), 2, 0, 1, 2);
    grid->addWidget(boxes[8], 2, 2);
    grid->addWidget(boxes[9], 3, 0);
    for (int column = 0; column < 3; ++column) {
        grid->setColumnMinimumWidth(column, 210);
    }

    auto* confirm = new QPushButton(QStringLiteral("Design Parameters"), central);
    confirm->setObjectName(QStringLiteral("cmdDesignParameters"));
    confirm->setMinimumHeight(30);
    connect(confirm, &QPushButton::clicked, this, &HardwareSelectionWindow::DesignParameters);
    grid->addWidget(confirm, 3, 2, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(central);
    layout->addLayout(grid);
    setCentralWidget(central);

    for (std::size_t i = 0; i < kHardwareGroups.size(); ++i) {
        new NavigatorGuard(this, m_groups[i]->navigator());
        // A dimension typed into an editable group is a number in mm, or it is refused before the catalogue
        // stores it.
        const QString table = QString::fromLatin1(kHardwareGroups[i].table);
        // The handler runs long after this loop has ended, so it captures the table name by value.
        m_groups[i]->binder().refuseTextInNumbers([this, table](QLineEdit* edit) {
            MessageBox::Show(this,
                             QStringLiteral("\"%1\" is no number. The field \"%2\" of the table \"%3\" holds a "
                                            "dimension in mm.")
                                 .arg(edit->text(), edit->objectName().section(QLatin1Char('/'), 1), table),
                             windowTitle());
        });
    }
}

// Must stay in this file, where BoundTable is complete; the header only declares it.
HardwareSelectionWindow::~HardwareSelectionWindow() = default;

void HardwareSelectionWindow::onLoad() {
    for (auto& table : m_groups) {
        // A failed open is reported and the remaining groups are still opened.
        if (!table->navigator().open()) {
            MessageBox::Show(this,
                             QStringLiteral("The hardware table \"%1\" could not be read: %2")
                                 .arg(table->navigator().table(), table->navigator().lastError()),
                             windowTitle());
        }
    }
}

void HardwareSelectionWindow::showEvent(QShowEvent* event) {
    // The catalogue may have been edited in "DataBase" since: every group reads its table again, staying on the
    // row it showed.
    if (m_shownBefore) {
        // Skipped at the first showing, since onLoad does the initial opening of the tables.
        for (auto& table : m_groups) {
            RecordNavigator& navigator = table->navigator();
            // Read before refresh(), which may move the current row, and set again after it.
            const int position = navigator.position();
            navigator.refresh();
            navigator.setPosition(position);
        }
    }
    m_shownBefore = true;
    Form::showEvent(event);
}

void HardwareSelectionWindow::onUnload() {
    // Goes through the read-only groups as well, so the loop need not know which ones can be
    // edited.
    for (auto& table : m_groups) {
        NavigatorGuard::StoreBeforeClosing(this, table->navigator());
    }
}

void HardwareSelectionWindow::DesignParameters() {
    // All groups are checked before the first one is stored. A bad number in the last group thus
    // ends the call while no group has been written and the session is unchanged.
    for (auto& table : m_groups) {
        if (!table->binder().checkNumbers()) {
            return;
        }
    }
    // Holds one set of field values per group, in the order of kHardwareGroups.
    PickedHardware picked;
    for (std::size_t i = 0; i < kHardwareGroups.size(); ++i) {
        RecordNavigator& navigator = m_groups[i]->navigator();
        navigator.store();  // an edited bottom bracket or tubing row is what is picked
        if (navigator.isEmpty()) {
            // An empty table leaves its entry in picked without values, and ConfirmHardware
            // decides what that means.
            continue;
        }
        for (const QString& field : navigator.fields()) {
            picked[i].insert(field, navigator.value(field));
        }
    }
    // A returned text means the picks were refused; it is shown and the window stays open for
    // another choice.
    if (const auto failure = ConfirmHardware(session(), picked)) {
        MessageBox::Show(this, *failure, windowTitle());
        return;
    }
    // Hides rather than unloads, so the groups keep their rows for the next showing, when
    // showEvent reads the tables again.
    forms().hide(objectName());
}
