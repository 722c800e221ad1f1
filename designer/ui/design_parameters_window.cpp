// Design parameters screen.
#include "designer/ui/design_parameters_window.h"

#include "designer/design_lists.h"
#include "designer/hardware_selection.h"
#include "designer/ui/frame_data_window.h"
#include "session/current_date.h"
#include "session/entry_checks.h"
#include "session/numbers.h"
#include "session/session.h"
#include "storage/ui/navigator_guard.h"
#include "ui/forms.h"
#include "ui/labelled_rows.h"
#include "ui/main_form.h"
#include "ui/message_box.h"
#include "ui/window_names.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The six entries "Process Frame" checks, in order, with the message and title of a missing one.
struct EntryCheck {
    // The object name of the entry, by which both the check and the refusal of a text find their
    // row.
    const char* name;
    const char* message;
    const char* title;
};
// The order decides which entry is reported first, since the check stops at the first failure. The
// head tube angle and the rake are not listed: they are read-only here and come with the handling
// step.
constexpr EntryCheck kEntryChecks[] = {
    {"Text1", "Please Enter Top Tube Height.", "Top Tube Height"},
    {"Text2", "Please Enter Bottom Bracket Height.", "Bottom Bracket Height"},
    {"Text3", "Please Enter Seat Tube Angle.", "Seat Tube Angle"},
    {"Text4", "Please Enter Top Tube Length.", "Top Tube Length"},
    {"Text6", "Please Enter Rear Wheel Clearance.", "Rear Wheel Clearance"},
    {"Text7", "Please Enter Crank Length.", "Crank Length"},
};
// The other number the fitter types here.
constexpr EntryCheck kRiderIdCheck{"Text12", "Please Enter Rider ID.", "Rider ID"};

// What a number entry holding other text is refused with: the entry's own name.
const EntryCheck& NumberCheck(const QString& name) {
    for (const EntryCheck& check : kEntryChecks) {
        if (name == QLatin1String(check.name)) {
            return check;
        }
    }
    // Names outside the table end here, so another number entry added to the screen would be
    // reported as the Rider ID until it has a row of its own.
    return kRiderIdCheck;
}

}  // namespace

// Entries made with entry() are bound to the design row, while the names and the trail are plain
// edits that the code fills. The lists and navigators are connected here, so the slots are in
// place when onLoad sets the lists and opens the tables.
DesignParametersWindow::DesignParametersWindow(Forms& forms)
    : Form(forms, WindowName::kDesignParameters),
      m_designs(forms.context().riders, QStringLiteral("FrameData"), QStringLiteral("Data1"),
                QStringLiteral("Frame Data"), this),
      m_riders(forms.context().riders, QStringLiteral("Customers"), QStringLiteral("Data2"),
               QStringLiteral("     Rider Data"), this) {
    setWindowTitle(QStringLiteral("Frame Design Parameters"));
    auto* central = new QWidget(this);

    QLineEdit* designNumber = entry(QStringLiteral("Text17"), QStringLiteral("ID"));
    designNumber->setReadOnly(true);
    designNumber->setFocusPolicy(Qt::NoFocus);
    // The rider's names come from the Customers row and are never written back.
    m_firstName = new QLineEdit(central);
    m_firstName->setObjectName(QStringLiteral("Text13"));
    m_lastName = new QLineEdit(central);
    m_lastName->setObjectName(QStringLiteral("Text14"));
    for (QLineEdit* name : {m_firstName, m_lastName}) {
        name->setReadOnly(true);
        name->setFocusPolicy(Qt::NoFocus);
    }
    const std::vector<LabelledRow> design{
        {QStringLiteral("Design No."), designNumber},
        {QStringLiteral("Design Date"), entry(QStringLiteral("Text16"), QStringLiteral("DesignDate"))},
        {QStringLiteral("Rider ID"), entry(QStringLiteral("Text12"), QStringLiteral("CustomerID"))},
        {QStringLiteral("First Name"), m_firstName},
        {QStringLiteral("Last Name"), m_lastName},
    };
    m_units = new QComboBox(central);
    m_units->setObjectName(QStringLiteral("Combo1"));
    for (const UnitRow& row : kUnitRows) {
        // The design stores the position in this list and not the item data, so reordering
        // kUnitRows would change the unit of designs already stored.
        m_units->addItem(QString::fromLatin1(row.reportText), row.itemData);
    }
    m_slope = new QComboBox(central);
    m_slope->setObjectName(QStringLiteral("Combo2"));
    for (int position = 0; position < kSlopeItemCount; ++position) {
        m_slope->addItem(SlopeItemText(position), SlopeItemData(position));
    }
    QLineEdit* headTubeAngle = entry(QStringLiteral("Text8"), QStringLiteral("HeadTubeAngle"));
    QLineEdit* forkRake = entry(QStringLiteral("Text9"), QStringLiteral("ForkRake"));
    for (QLineEdit* handled : {headTubeAngle, forkRake}) {
        handled->setReadOnly(true);  // written by the handling window
        handled->setToolTip(QStringLiteral("From Kestrane"));
    }
    const std::vector<LabelledRow> frame{
        {QStringLiteral("Top Tube Height"), entry(QStringLiteral("Text1"), QStringLiteral("TopTubeHeight"))},
        {QStringLiteral("Bottom Bracket Height"),
         entry(QStringLiteral("Text2"), QStringLiteral("BottomBracketHeight"))},
        {QStringLiteral("Seat Tube Angle"), entry(QStringLiteral("Text3"), QStringLiteral("SeatTubeAngle"))},
        {QStringLiteral("Top Tube Length"), entry(QStringLiteral("Text4"), QStringLiteral("TopTubeLength"))},
        {QStringLiteral("Rear Wheel Clearance"), entry(QStringLiteral("Text6"), QStringLiteral("RearWheelClearance"))},
        {QStringLiteral("Crank Length in mm."), entry(QStringLiteral("Text7"), QStringLiteral("CrankLength"))},
    };
    const std::vector<LabelledRow> lists{
        {QStringLiteral("Design Units"), m_units},
        {QStringLiteral("Top Tube Slope"), m_slope},
        {QStringLiteral("Head Tube Angle"), headTubeAngle},
        {QStringLiteral("Fork Rake"), forkRake},
    };
    // This hidden entry carries the list's position into the design row, as the combo box itself
    // is not bound to a field.
    m_unitsIndex = entry(QStringLiteral("Text11"), QStringLiteral("DesignUnitsIndex"));
    m_unitsIndex->hide();
    // The trail is not bound, so it is not stored with the design. A number in it also marks the
    // handling step as done, which ValidateProcessFrame relies on.
    m_trail = new QLineEdit(central);
    m_trail->setObjectName(QStringLiteral("Text15"));
    m_trail->hide();

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    AddLabelledRows(grid, central, design, 0);
    grid->setColumnStretch(2, 1);
    auto* dimensions = new QGridLayout;
    dimensions->setHorizontalSpacing(8);
    dimensions->setVerticalSpacing(4);
    AddLabelledRows(dimensions, central, frame, 0);
    AddLabelledRows(dimensions, central, lists, 2);
    dimensions->setColumnMinimumWidth(2, 110);

    m_hardware = new QPushButton(QStringLiteral("Select Hardware"), central);
    m_hardware->setObjectName(QStringLiteral("cmdDPHardware"));
    m_kestrane = new QPushButton(QStringLiteral("Kestrane"), central);
    m_kestrane->setObjectName(QStringLiteral("Command2"));
    m_process = new QPushButton(QStringLiteral("Process Frame"), central);
    m_process->setObjectName(QStringLiteral("Command1"));
    auto* notes = new QPushButton(QStringLiteral("Design Notes"), central);
    notes->setObjectName(QStringLiteral("Command3"));
    notes->setToolTip(QStringLiteral("Not available"));
    notes->setEnabled(false);  // it has no action
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_hardware, m_kestrane, m_process, notes}) {
        button->setAutoDefault(false);
        button->setMinimumHeight(30);
        buttons->addWidget(button);
    }
    // The filter lets the checks run as soon as the button is reached with the keyboard, before it
    // is pressed.
    m_process->installEventFilter(this);

    auto* layout = new QVBoxLayout(central);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(dimensions);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->addWidget(m_designs.bar());
    layout->addWidget(m_riders.bar());
    setCentralWidget(central);

    connect(m_units, &QComboBox::currentIndexChanged, this, [this](int position) {
        // The position is -1 when the list has no current item, and that must not reach the design
        // row.
        if (position >= 0) {
            m_unitsIndex->setText(QString::number(position));
        }
    });
    connect(m_hardware, &QPushButton::clicked, this, &DesignParametersWindow::SelectHardware);
    connect(m_kestrane, &QPushButton::clicked, this, &DesignParametersWindow::Kestrane);
    connect(m_process, &QPushButton::clicked, this, &DesignParametersWindow::ProcessFrame);
    connect(&m_designs.navigator(), &RecordNavigator::currentChanged, this, &DesignParametersWindow::onDesignChanged);
    connect(&m_riders.navigator(), &RecordNavigator::currentChanged, this, &DesignParametersWindow::showDesignRider);
    new NavigatorGuard(this, m_designs.navigator());
    // A design is numbers: a text in one of them is refused when it is left, and never stored.
    m_designs.binder().refuseTextInNumbers([this](QLineEdit* edit) {
        const EntryCheck& check = NumberCheck(edit->objectName());
        const QString title = QString::fromLatin1(check.title);
        MessageBox::Show(this, NumberExpectedMessage(title), title);
    });
}

// Makes an edit bound to a field of the design and keeps it by name, so that field() finds it.
// Setting the text of such an edit is how the other methods put values into the design.
QLineEdit* DesignParametersWindow::entry(const QString& name, const QString& field) {
    QLineEdit* edit = m_designs.field(name, field, this);
    edit->setMinimumWidth(120);
    m_fields.insert(name, edit);
    return edit;
}

QLineEdit* DesignParametersWindow::field(const char* name) const {
    // A name that did not go through entry(), such as Text13 to Text15, gives a null pointer. The
    // callers use the result unchecked, so they may ask for bound entries only.
    return m_fields.value(QLatin1String(name));
}

void DesignParametersWindow::onLoad() {
    // Millimetres and a level top tube, unless the first design says otherwise.
    m_units->setCurrentIndex(0);
    // The defaults are set before the tables open, so that a design's own unit and slope can
    // replace them and not the other way round.
    m_slope->setCurrentIndex(kLevelSlopePosition);
    // A table that cannot be opened is reported and the loop goes on, so one failure does not keep
    // the other table shut.
    for (BoundTable* table : {&m_designs, &m_riders}) {
        if (!table->navigator().open()) {
            MessageBox::Show(this,
                             QStringLiteral("The table \"%1\" could not be read: %2")
                                 .arg(table->navigator().table(), table->navigator().lastError()),
                             windowTitle());
        }
    }
}

void DesignParametersWindow::onUnload() {
    NavigatorGuard::StoreBeforeClosing(this, m_designs.navigator());
}

void DesignParametersWindow::closeEvent(QCloseEvent* event) {
    // The screen is loaded once and then shown and hidden: its close box stores the design and hides it, so the
    // drawing of the design and its hardware and handling windows stay.
    event->ignore();
    // A click on the close box may leave the focus in the entry, so the check made on leaving it
    // is made here too. The event is already ignored, so returning keeps the window open with the
    // refused text in view.
    if (!m_designs.binder().checkNumbers()) {
        return;
    }
    m_designs.navigator().store();
    forms().hide(objectName());
}

void DesignParametersWindow::onDesignChanged() {
    // Another design needs its own handling step: the trail handed back belongs to the design it was chosen for.
    m_trail->clear();
    // A design reopened shows its unit, its slope and its rider; a row without them keeps the lists as they are.
    RecordNavigator& designs = m_designs.navigator();
    bool isNumber = false;
    // The value is read as text and then converted, so that a missing unit, which converts to 0,
    // is told apart from a stored 0 by isNumber.
    const int units = designs.value(QStringLiteral("DesignUnitsIndex")).toString().toInt(&isNumber);
    // A stored position beyond the list is treated like a missing one: the list stays as it is and
    // its position is written into the row.
    if (isNumber && units >= 0 && units < m_units->count()) {
        m_units->setCurrentIndex(units);
    } else if (!designs.isEmpty()) {
        // Written directly because the list has not changed and so sends no signal. With no design
        // at all there is no row to write to, hence the isEmpty test.
        m_unitsIndex->setText(QString::number(m_units->currentIndex()));  // the list's position, as a choice writes it
    }
    const QVariant slope = designs.value(QStringLiteral("TopTubeSlope"));
    // A null would convert to 0 and set the list to level, although the row says nothing about its
    // slope.
    if (!slope.isNull() && slope.isValid()) {
        // Positions run against the slope: 0 selects the level position, 2 the one two places
        // before it and -2 the one two places after it. Slopes beyond the list's ends go to its
        // first or last item.
        m_slope->setCurrentIndex(std::clamp(kLevelSlopePosition - slope.toInt(), 0, kSlopeItemCount - 1));
    }
    followRider(designs.value(QStringLiteral("CustomerID")));
}

void DesignParametersWindow::followRider(const QVariant& customerId) {
    // The key column is CustomeID in Customers and CustomerID in FrameData, and each string has to
    // match its own table.
    const int rider = m_riders.navigator().find(QStringLiteral("CustomeID"), customerId);
    if (rider >= 0) {
        m_riders.navigator().setPosition(rider);
    }
    // Needed without a match as well: the riders then stay on a row that is not this design's, and
    // the names have to be cleared.
    showDesignRider();
}

void DesignParametersWindow::showDesignRider() {
    // The names are the design's rider's: a design without one, or a contact that is not its rider, shows none.
    const RecordNavigator& riders = m_riders.navigator();
    const QVariant designRider = m_designs.navigator().value(QStringLiteral("CustomerID"));
    const QVariant contact = riders.value(QStringLiteral("CustomeID"));
    // The keys are compared as text, so a number 12 and a text 12 match even if the two columns
    // differ in type. The null tests come first because two missing keys would both read as empty
    // text and count as equal.
    const bool ours = !designRider.isNull() && !contact.isNull() && designRider.toString() == contact.toString();
    m_firstName->setText(ours ? riders.value(QStringLiteral("FirstName")).toString() : QString());
    m_lastName->setText(ours ? riders.value(QStringLiteral("LastName")).toString() : QString());
}

void DesignParametersWindow::showRider(const QVariant& customerId, const QString& firstName, const QString& lastName) {
    // This goes first because it ends by setting or clearing the names itself. The names passed in
    // then replace them, which also covers a rider who is not found in the table.
    followRider(customerId);
    m_firstName->setText(firstName);
    m_lastName->setText(lastName);
}

// Adds a design row for a rider and, when a fitting came with it, fills in the fitted dimensions
// and goes on to the hardware.
void DesignParametersWindow::startNewDesign(const NewDesign& design) {
    QVariantMap initial{{QStringLiteral("DesignDate"), design.date}};
    if (!design.customerId.isNull()) {
        initial.insert(QStringLiteral("CustomerID"), design.customerId);
    }
    if (!m_designs.navigator().addNew(initial)) {
        return;  // the navigator has said why
    }
    // The rider is shown after the row is added, because the names are judged against the rider of
    // the current design.
    showRider(design.customerId, design.firstName, design.lastName);
    // An empty top tube height stands for a design without a fitting: the row and the rider are
    // set, and the rest is left to be typed.
    if (design.topTubeHeight.isEmpty()) {
        return;
    }
    // Text6, the rear wheel clearance, is not among the fitted values, so it still has to be typed
    // before the frame can be processed.
    const std::pair<const char*, const QString*> fitted[] = {{"Text1", &design.topTubeHeight},
                                                             {"Text2", &design.bottomBracketHeight},
                                                             {"Text3", &design.seatTubeAngle},
                                                             {"Text4", &design.topTubeLength},
                                                             {"Text7", &design.crankLength}};
    for (const auto& [name, text] : fitted) {
        field(name)->setText(*text);
    }
    // Position 0 is millimetres, so the fitted numbers are read in that unit whatever the list
    // showed before.
    m_units->setCurrentIndex(0);
    showHardwareSelection(true);
}

void DesignParametersWindow::openDesign() {
    forms().show(objectName());
    // A frame builder starting from nothing gets a design row to type into, dated today.
    if (m_designs.navigator().isEmpty()) {
        m_designs.navigator().addNew({{QStringLiteral("DesignDate"), CurrentDate()}});
    }
    showHardwareSelection(true);
}

// Starting or opening a design shows the selection as a modal window, so the parts come before the
// design. The button shows it beside this window, which stays usable.
void DesignParametersWindow::showHardwareSelection(bool modal) {
    if (Form* selection = forms().load(WindowName::kHardwareSelection)) {
        selection->hide();  // a shown window takes a new modality only when shown again
        selection->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
        forms().show(WindowName::kHardwareSelection);
    }
}

void DesignParametersWindow::SelectHardware() {
    showHardwareSelection(false);
}

void DesignParametersWindow::Kestrane() {
    // The unit has to be in the session before the handling window opens, since HandBackToDesign
    // converts the rake from the session alone. A list without a choice gives -1, which is taken
    // as position 0.
    session().DesignUnitsIndex = static_cast<std::int16_t>(std::max(0, m_units->currentIndex()));
    forms().show(WindowName::kKestraneHandling);
}

// The angle and the rake go into bound entries and so into the design, while the trail and the
// wheel radius stay with this window and serve to decide whether the handling is still valid.
void DesignParametersWindow::receiveHandling(const HandlingHandBack& handling) {
    field("Text8")->setText(handling.headTubeAngle);
    field("Text9")->setText(handling.forkRake);
    m_trail->setText(handling.trail);
    m_handledFrontWheelRadius = handling.frontWheelRadius;
}

DesignEntries DesignParametersWindow::designEntries() const {
    const auto text = [this](const char* name) { return field(name)->text(); };
    // The values are matched to the members of DesignEntries by position, so the order here must
    // follow its declaration. The texts are passed on as typed, without conversion.
    return {text("Text1"), text("Text2"), text("Text3"), text("Text4"), text("Text6"), text("Text7")};
}

bool DesignParametersWindow::ValidateDesignParameters() {
    for (const EntryCheck& check : kEntryChecks) {
        // This local variable hides the method of the same name within the loop.
        QLineEdit* field = findChild<QLineEdit*>(QLatin1String(check.name));
        if (!IsNumeric(field->text())) {
            // The focus moves before the message is shown, so that the fitter is back in the entry
            // at fault once it is closed.
            field->setFocus(Qt::OtherFocusReason);
            const QString title = QString::fromLatin1(check.title);
            MessageBox::Show(this, EntryCheckMessage(field->text(), QString::fromLatin1(check.message), title), title);
            return false;
        }
    }
    return true;
}

// Checks in turn the handling step, the typed entries, the hardware and the seat tube angle. The
// first two are both reported in one run; after that the first failure ends it.
bool DesignParametersWindow::ValidateProcessFrame() {
    // The rake and the trail were computed for the front wheel of that time: another wheel needs the handling
    // step again.
    if (session().FrontWheelRadius != m_handledFrontWheelRadius) {
        m_trail->clear();
    }
    bool valid = true;
    if (!IsNumeric(m_trail->text())) {
        m_kestrane->setFocus(Qt::OtherFocusReason);
        MessageBox::Show(this, QStringLiteral("Please Use Kestrane to Determine HeadTube Angle and Rake."),
                         QStringLiteral("Kestrane"));
        valid = false;
    }
    // The call stands on the left so that it runs even when the handling step is missing. With the
    // operands swapped, a false value would skip it and the entries would go unreported.
    valid = ValidateDesignParameters() && valid;
    if (!valid) {
        return false;
    }
    // Without hardware or with a seat tube that never meets the top tube the frame's numbers would be undefined.
    if (!HardwareSelected(session())) {
        m_hardware->setFocus(Qt::OtherFocusReason);
        MessageBox::Show(this,
                         QStringLiteral("No hardware has been selected for this frame yet. Press \"Select "
                                        "Hardware\", pick the parts and press \"Design Parameters\"."),
                         QStringLiteral("Select Hardware"));
        return false;
    }
    QLineEdit* angle = field("Text3");
    // A text that cannot be parsed becomes 0 and is refused below together with angles of 0 or
    // less.
    const double degrees = ParseNumber(angle->text()).value_or(0);
    if (degrees <= 0 || SeatTubeAngleTooSteep(degrees)) {
        angle->setFocus(Qt::OtherFocusReason);
        MessageBox::Show(this,
                         degrees <= 0 ? QStringLiteral("The Seat Tube Angle must be more than 0\u00b0.")
                                      : SeatTubeAngleTooSteepMessage(),
                         QStringLiteral("Seat Tube Angle"));
        return false;
    }
    return true;
}

bool DesignParametersWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_process && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Tabbing onto the button runs the checks; a mouse press runs them with the click.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            // The result is not used: this run only shows the messages, and the click checks again
            // before anything is computed.
            ValidateProcessFrame();
        }
    }
    // The event is passed on in either case, so the button still gets the focus.
    return Form::eventFilter(watched, event);
}

void DesignParametersWindow::ProcessFrame() {
    // The checks run again on each click, since the entries, the wheel or the hardware may have
    // changed since the button was reached by keyboard.
    if (!ValidateProcessFrame()) {
        return;
    }
    Session& s = session();
    s.DesignSlopeIndex = m_slope->currentIndex();
    // The slope is kept with the design, so that a reopened design is the same frame.
    m_designs.navigator().setValue(QStringLiteral("TopTubeSlope"), SlopeItemData(m_slope->currentIndex()));
    // A design without a rider gives a name of a single blank here, not an empty text.
    const QString riderName = m_firstName->text() + QLatin1Char(' ') + m_lastName->text();
    // The design number is read from the row and the date from its entry, so the frame data get
    // the date as it stands on the screen.
    const FrameDesign frame{designEntries(), m_designs.navigator().value(QStringLiteral("ID")).toString(),
                            field("Text16")->text(), riderName};
    // The unit is passed as the list's position, the same number that the design row keeps.
    ShowFrameData(forms(), frame, m_units->currentIndex());
    forms().hide(objectName());
    if (auto* main = forms().find<MainForm>(WindowName::kMain)) {
        main->designProcessed();
    } else {
        // Without a main window to tell, the session is marked here directly so that the design
        // still counts as computed.
        s.DesignComputed = 1;
    }
}
