// Handling window.
#include "designer/ui/handling_window.h"

#include "designer/handling.h"
#include "designer/ui/handling_hand_off.h"
#include "session/numbers.h"
#include "ui/accessible_names.h"
#include "ui/forms.h"
#include "ui/labelled_rows.h"
#include "ui/message_box.h"
#include "ui/window_names.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Adds the items in array order, so a row's position in the list is also its index in the array.
// The selection handlers pass on that position; itemData is only kept with the row under
// Qt::UserRole.
template <std::size_t N>
QListWidget* HandlingList(QWidget* parent, const char* name, const std::array<HandlingItem, N>& items) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    for (const HandlingItem& item : items) {
        auto* row = new QListWidgetItem(QString::fromLatin1(item.text), list);
        row->setData(Qt::UserRole, item.itemData);
    }
    return list;
}

QLineEdit* OutputField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    // Tab passes over the results, while a click still reaches them, for instance to select and
    // copy a value.
    field->setFocusPolicy(Qt::ClickFocus);
    field->setAlignment(Qt::AlignRight);
    QFont bold = field->font();
    bold.setBold(true);
    field->setFont(bold);
    return field;
}

QLabel* Heading(QWidget* parent, const char* text) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

}  // namespace

// The lists write each selection straight into the session, and the calculation reads it from
// there, so the window keeps no copy of the choice. onLoad notes the handling in force, and
// onUnload puts it back unless ReturnToDesignParameters has handed over a new one.
HandlingWindow::HandlingWindow(Forms& forms) : Form(forms, WindowName::kKestraneHandling) {
    setWindowTitle(QStringLiteral("Kestrane Handling"));
    // Blocks the program's other windows while this one is open, so the design cannot be edited
    // while the session holds handling choices that are only being tried out.
    setWindowModality(Qt::ApplicationModal);
    auto* central = new QWidget(this);

    m_stability = HandlingList(central, "List1", kStabilityItems);
    m_maneuverability = HandlingList(central, "List2", kManeuverabilityItems);
    auto* lists = new QGridLayout;
    QLabel* stabilityHeading = Heading(central, "Stability Rating");
    QLabel* maneuverabilityHeading = Heading(central, "Event /  Maneuverability Requirements");
    // A list view takes no name from a label; each is named by its heading and the index caption under it.
    NameInput(m_stability, stabilityHeading->text(), QStringLiteral("Index"));
    NameInput(m_maneuverability, maneuverabilityHeading->text(), QStringLiteral("Index"));
    lists->addWidget(stabilityHeading, 0, 0);
    lists->addWidget(maneuverabilityHeading, 0, 1);
    lists->addWidget(new QLabel(QStringLiteral("Index"), central), 1, 0);
    lists->addWidget(new QLabel(QStringLiteral(" Index"), central), 1, 1);
    lists->addWidget(m_stability, 2, 0);
    lists->addWidget(m_maneuverability, 2, 1);

    m_rake = OutputField(central, "Text1");
    m_trail = OutputField(central, "Text2");
    m_headTubeAngle = OutputField(central, "Text3");
    auto* results = new QGridLayout;
    AddLabelledRows(results, central,
                    {{QStringLiteral("Rake"), m_rake},
                     {QStringLiteral("Trail"), m_trail},
                     {QStringLiteral("Head Tube Angle"), m_headTubeAngle}},
                    0);

    m_calculate = new QPushButton(QStringLiteral("Calculate Front End Geometry"), central);
    m_calculate->setObjectName(QStringLiteral("Command2"));
    auto* back = new QPushButton(QStringLiteral("Return To Design Parameters"), central);
    back->setObjectName(QStringLiteral("Command1"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_calculate);
    buttons->addWidget(back);

    // The credit line with its picture at the top, the notice at the bottom.
    auto* credit = new QLabel(QStringLiteral("Bicycle Handling Characteristics Provided by: "), central);
    credit->setObjectName(QStringLiteral("lblCredit"));
    auto* picture = new QLabel(central);
    picture->setObjectName(QStringLiteral("picCredit"));
    // Scaled to fit within 48 by 48 with its proportions kept: a 96 by 48 picture becomes 48 by
    // 24. A file that cannot be read gives a null pixmap, and the label stays blank.
    picture->setPixmap(QPixmap(QDir(forms.context().installFolder).filePath(QStringLiteral("mylogo.bmp")))
                           .scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* creditLine = new QHBoxLayout;
    creditLine->addWidget(credit);
    creditLine->addWidget(picture);
    creditLine->addStretch(1);
    auto* notice = new QLabel(QStringLiteral("The handling ratings are offered as a guide only, without any "
                                             "warranty. Whoever builds a frame from them answers for how it steers: "
                                             "ride every new front end before the bicycle is handed over."),
                              central);
    notice->setObjectName(QStringLiteral("lblNotice"));
    notice->setWordWrap(true);

    auto* layout = new QVBoxLayout(central);
    layout->addLayout(creditLine);
    layout->addLayout(lists, 1);
    layout->addLayout(results);
    layout->addLayout(buttons);
    layout->addWidget(notice);
    setCentralWidget(central);

    // A position of -1 means that no row is current; it is ignored, and the session keeps its last
    // choice.
    connect(m_stability, &QListWidget::currentRowChanged, this, [this](int position) {
        if (position >= 0) {
            SelectStability(session(), position);
        }
    });
    connect(m_maneuverability, &QListWidget::currentRowChanged, this, [this](int position) {
        if (position >= 0) {
            SelectManeuverability(session(), position);
        }
    });
    connect(m_calculate, &QPushButton::clicked, this, &HandlingWindow::CalculateFrontEndGeometry);
    connect(back, &QPushButton::clicked, this, &HandlingWindow::ReturnToDesignParameters);
}

void HandlingWindow::onLoad() {
    // Must come before the two selections below: their handlers write the defaults into the
    // session, and a copy taken later would hold those instead of the design's own handling.
    m_designHandling = CurrentHandling(session());
    // The defaults, each through its list's selection, so the session holds them from the start.
    m_stability->setCurrentRow(kDefaultStabilityPosition);
    m_maneuverability->setCurrentRow(kDefaultManeuverabilityPosition);
}

void HandlingWindow::onUnload() {
    // Closed without handing back: the design keeps the handling it was given, which its fields still show.
    if (!m_handedBack) {
        // Undoes the defaults set on loading as well as anything chosen since, so merely opening
        // and closing the window leaves the design's handling as it was.
        RestoreHandling(session(), m_designHandling);
    }
}

void HandlingWindow::CalculateFrontEndGeometry() {
    // The leading :: picks the free function of the same name; without it the name would mean this
    // method, which takes no session. The results go only into this window's fields, and the
    // design screen receives nothing until the return.
    const FrontEndTexts shown = ::CalculateFrontEndGeometry(session());
    m_headTubeAngle->setText(shown.headTubeAngle);
    m_trail->setText(shown.trail);
    m_rake->setText(shown.rake);
}

void HandlingWindow::ReturnToDesignParameters() {
    // The angle field starts empty and is read-only, so a number in it shows that the calculation
    // has been run. Without one the window stays open and nothing is handed back.
    if (!IsNumeric(m_headTubeAngle->text())) {
        // Focus is moved before the message, so that the Calculate button has it once the message
        // is closed.
        m_calculate->setFocus(Qt::OtherFocusReason);
        MessageBox::Show(this, QStringLiteral("Please Calculate HeadTube Angle and Rake."), QStringLiteral("Kestrane"));
        return;
    }
    // Computed afresh from the lists as they stand, which a change after the calculation may have moved.
    if (auto* design = forms().find<HandlingInput>(WindowName::kDesignParameters)) {
        design->receiveHandling(HandBackToDesign(session()));
    }
    // Has to be set before the unload, which runs onUnload. Otherwise the earlier handling would
    // be put back into the session while the design's fields already show the new one.
    m_handedBack = true;
    forms().unload(objectName());
}
