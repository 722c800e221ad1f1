// Frame data report.
#include "designer/ui/frame_data_window.h"

#include "session/current_date.h"
#include "session/session.h"
#include "ui/forms.h"
#include "ui/main_form.h"
#include "ui/printing.h"
#include "ui/window_names.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

// Shows a processed design as read-only texts, one field for each row of FrameDataRows, spread
// over the tabs. ShowFrameData loads the window, gives the design to processFrame and only then
// shows it. The two lists at the bottom store their position in the session and refill their share
// of the fields: the linear list those that are not angles, the angular list the angles. Both go
// through fill, which combines the session's values with the entries of the design held here. For
// printing, sheet collects the texts as displayed instead of computing them again.
FrameDataWindow::FrameDataWindow(Forms& forms) : Form(forms, WindowName::kFrameData) {
    setWindowTitle(QStringLiteral("Frame Data"));
    buildWindow();
}

void FrameDataWindow::buildWindow() {
    auto* central = new QWidget(this);
    auto* tabs = new QTabWidget(central);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    const auto rows = FrameDataRows();
    // Sized before the loop because the fields are created tab by tab but stored under their row
    // index. fill and sheet rely on m_fields[i] belonging to row i.
    m_fields.resize(rows.size());
    for (std::size_t tab = 0; tab < kFrameDataTabs.size(); ++tab) {
        auto* page = new QWidget(tabs);
        auto* grid = new QGridLayout(page);
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(4);
        const int tabIndex = static_cast<int>(tab);
        const auto count =
            std::count_if(rows.begin(), rows.end(), [tabIndex](const FrameDataRow& r) { return r.tab == tabIndex; });
        const int columns = FrameDataTabColumns(tabIndex);
        // Rounded up, so the last column is the one left short: 11 rows in 2 columns give (11 + 1)
        // / 2 = 6, then 6 and 5.
        const int perColumn = static_cast<int>((count + columns - 1) / columns);
        int placed = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].tab != tabIndex) {
                continue;
            }
            auto* field = new QLineEdit(page);
            field->setObjectName(FrameDataKey(rows[i]));
            field->setReadOnly(true);
            field->setAlignment(rows[i].kind == FrameDataKind::Text ? Qt::AlignLeft : Qt::AlignRight);
            field->setFixedWidth(rows[i].kind == FrameDataKind::Text ? 120 : 80);
            auto* label = new QLabel(QString::fromLatin1(rows[i].label), page);
            label->setBuddy(field);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (rows[i].toolTip != nullptr) {
                field->setToolTip(QString::fromLatin1(rows[i].toolTip));
                label->setToolTip(field->toolTip());
            }
            const int column = placed / perColumn;
            grid->addWidget(label, placed % perColumn, column * 3);
            grid->addWidget(field, placed % perColumn, column * 3 + 1);
            if (column + 1 < columns) {
                grid->setColumnMinimumWidth(column * 3 + 2, 18);
            }
            m_fields[i] = field;
            ++placed;
        }
        // The empty line below the last row takes up the spare height, which keeps the fields
        // together at the top of the page.
        grid->setRowStretch(perColumn, 1);
        tabs->addTab(page, QString::fromLatin1(kFrameDataTabs[tab]));
    }

    // What cannot be computed, under the tabs.
    m_undefined = new QLabel(central);
    m_undefined->setObjectName(QStringLiteral("lblUndefined"));
    m_undefined->setWordWrap(true);
    m_undefined->setStyleSheet(QStringLiteral("color: #b41414; font-weight: bold;"));
    m_undefined->hide();

    auto* unitsLabel = new QLabel(QStringLiteral("Select Desired Output Units"), central);
    m_linear = new QComboBox(central);
    m_linear->setObjectName(QStringLiteral("Combo1"));
    for (const UnitRow& row : kUnitRows) {
        m_linear->addItem(QString::fromLatin1(row.reportText), row.itemData);
    }
    m_angular = new QComboBox(central);
    m_angular->setObjectName(QStringLiteral("Combo2"));
    for (const AngleFormatRow& row : kFrameDataAngleRows) {
        m_angular->addItem(QString::fromLatin1(row.text), row.itemData);
    }
    auto* linearLabel = new QLabel(QStringLiteral("Linear"), central);
    linearLabel->setBuddy(m_linear);
    auto* angularLabel = new QLabel(QStringLiteral("Angular"), central);
    angularLabel->setBuddy(m_angular);
    auto* parameters = new QPushButton(QStringLiteral("Design Parameters"), central);
    parameters->setObjectName(QStringLiteral("Command3"));
    auto* close = new QPushButton(QStringLiteral("Close"), central);
    close->setObjectName(QStringLiteral("Command2"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(unitsLabel);
    bottom->addSpacing(8);
    bottom->addWidget(linearLabel);
    bottom->addWidget(m_linear);
    bottom->addSpacing(8);
    bottom->addWidget(angularLabel);
    bottom->addWidget(m_angular);
    bottom->addStretch(1);
    bottom->addWidget(parameters);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(tabs, 1);
    layout->addWidget(m_undefined);
    layout->addLayout(bottom);
    setCentralWidget(central);

    // The sheet is built when the callback runs, so it has the units and texts shown at that time,
    // not those from when the menu was made.
    Printing::AddPrintMenu(this, QStringLiteral("FrameDataPrnt"), QStringLiteral("FrameDataPdf"),
                           [this] { return FrameDataPrintJob(sheet()); });

    // Connected only after the lists are filled: the first addItem moves a combo box from -1 to 0,
    // which would otherwise overwrite the position kept in the session.
    connect(m_linear, &QComboBox::currentIndexChanged, this, [this](int position) {
        if (position >= 0) {
            // Stored before the refill, because fill passes the session on to FrameDataText.
            session().FrameDataUnitsIndex = static_cast<std::int16_t>(position);
            FillFrameDataLengths();
        }
    });
    connect(m_angular, &QComboBox::currentIndexChanged, this, [this](int position) {
        if (position >= 0) {
            session().FrameDataAngleIndex = static_cast<std::int16_t>(position);
            FillFrameDataAngles();
        }
    });
    connect(parameters, &QPushButton::clicked, this, &FrameDataWindow::DesignParameters);
    connect(close, &QPushButton::clicked, this, &FrameDataWindow::CloseReport);
}

void FrameDataWindow::onLoad() {
    // The linear list keeps its position from an earlier report until the next "Process Frame" sets it; the
    // angular list starts at "Decimal", and that choice fills the angles.
    {
        // Blocked so that setting the position does not trigger a fill before the new design has
        // arrived. The clamp keeps a stored position within the three units.
        const QSignalBlocker quiet(m_linear);
        m_linear->setCurrentIndex(std::clamp<int>(session().FrameDataUnitsIndex, 0, 2));
    }
    {
        const QSignalBlocker quiet(m_angular);
        // The list already stands at 0 once it has been filled, and Qt signals only a change.
        // Going through -1 silently makes the next line a real change, which stores the format and
        // fills the angles.
        m_angular->setCurrentIndex(-1);
    }
    m_angular->setCurrentIndex(0);
}

void FrameDataWindow::fill(bool angles) {
    Session& s = session();
    const auto rows = FrameDataRows();
    const DesignNumbers numbers(m_design.entries);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // With angles true this picks the Angle rows, with false all the others, so the two calls
        // together cover each row exactly once.
        if ((rows[i].kind == FrameDataKind::Angle) == angles) {
            m_fields[i]->setText(FrameDataText(s, numbers, rows[i]));
            // Shows a text that is too long for its field from its beginning instead of its end.
            m_fields[i]->setCursorPosition(0);
        }
    }
    // Renewed on either kind of fill; an empty line hides the label, so it takes no room under the
    // tabs.
    const QString line = UndefinedFrameDataLine(s, m_design.entries);
    m_undefined->setText(line);
    m_undefined->setVisible(!line.isEmpty());
}

void FrameDataWindow::FillFrameDataLengths() {
    fill(false);
}

void FrameDataWindow::FillFrameDataAngles() {
    fill(true);
}

// The design is stored first, since moving the linear list can run its handler at once, and that
// fills from m_design. Both fills are still called afterwards: an unchanged position sends no
// signal, and the angles need the new design too.
void FrameDataWindow::processFrame(const FrameDesign& design, int unitsPosition) {
    m_design = design;
    m_linear->setCurrentIndex(std::clamp(unitsPosition, 0, 2));
    FillFrameDataLengths();
    FillFrameDataAngles();
}

void FrameDataWindow::DesignParameters() {
    if (auto* main = forms().find<MainForm>(WindowName::kMain)) {
        main->clearGraphics();
    }
    // Hidden and not unloaded, so the window keeps its design and angle format. Closing the report
    // is what unloads it.
    forms().hide(WindowName::kFrameData);
    forms().show(WindowName::kDesignParameters);
}

void FrameDataWindow::CloseReport() {
    forms().unload(WindowName::kFrameData);
}

FrameDataSheet FrameDataWindow::sheet() {
    // The window as shown: its texts, also when the session has moved on since they were filled.
    FrameDataSheet sheet;
    sheet.design = m_design;
    sheet.unitsIndex = m_linear->currentIndex();
    // Position 1 of the angular list is the degrees:minutes:seconds format, so the order of
    // kFrameDataAngleRows matters here.
    sheet.dms = m_angular->currentIndex() == 1;
    for (const QLineEdit* field : m_fields) {
        sheet.texts.push_back(field->text());
    }
    sheet.undefinedLine = m_undefined->text();
    sheet.printed = CurrentDate();
    return sheet;
}

void ShowFrameData(Forms& forms, const FrameDesign& design, int unitsPosition) {
    // Filled before it is shown, so the report never appears with the texts of an earlier design.
    // If the load yields no window, nothing is shown.
    if (auto* report = forms.load<FrameDataWindow>(WindowName::kFrameData)) {
        report->processFrame(design, unitsPosition);
        forms.show(WindowName::kFrameData);
    }
}
