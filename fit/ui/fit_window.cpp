// Fit preferences window.
#include "fit/ui/fit_window.h"

#include "fit/calculate_fit.h"
#include "fit/fit_formulas.h"
#include "fit/fit_hand_off.h"
#include "fit/fit_history_view.h"
#include "fit/fit_record.h"
#include "fit/preference_lists.h"
#include "fit/ui/fit_pictures.h"
#include "fit/ui/size_data_window.h"
#include "session/numbers.h"
#include "session/session.h"
#include "ui/accessible_names.h"
#include "ui/forms.h"
#include "ui/main_form.h"
#include "ui/message_box.h"
#include "ui/warning_red.h"
#include "ui/window_names.h"

#include <QComboBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace {

// A help button's object name, message title and message. The title also goes into the button's
// accessible name, as in "Help on Crank Length". The texts are read as Latin-1, so other
// characters would come out wrong.
struct HelpButton {
    const char* name;
    const char* title;
    const char* text;
};

const HelpButton kCrankLengthHelp{
    "Command4", "Crank Length",
    "If the suggested crank length appears to be inappropriate, please measure your thigh length from the head of "
    "the femur to the center of rotation of the knee. If your femur length is within 3/8 inch or 10 mm of the length "
    "indicated above then continue. If your femur length is not within this range, return to the measurements form "
    "and re-measure paying particular attention to the measured crotch height. Excessive pressure will produce "
    "longer than actual thigh lengths while insufficient pressure will appear as shorter than your actual thigh "
    "length."};
const HelpButton kCrankRpmHelp{
    "Command5", "Crank RPM's",
    "Start with the crank RPM that you would like to spin, not the speed that you currently spin. Both seat tube "
    "angle and crank length influence your ability to spin at a given RPM."};
const HelpButton kSeatTubeAngleHelp{
    "Command6", "Seat Tube Angle",
    "Select the seat tube angle closest to that suggested. Small differences can easily be adjusted for by moving "
    "the saddle forward or rearward on the seat post."};
const HelpButton kGroundClearanceHelp{
    "Command7", "Ground Clearance",
    "Ideal bottom bracket height is based on the crank length selected and the type of riding that the bike will be "
    "used for. Selecting a ground clearance option that is higher or lower than required for your type of riding is "
    "not advised."};
const HelpButton kBackFlexHelp{
    "Command8", "Back Flexibility",
    "Back Flexibility is not a reflection of your ability to touch your toes. It refers to your lower back "
    "flexibility. Most cyclists fall in the average category. Less Flexible, Slightly Stiff and Very Stiff refer to "
    "infirmities such as injuries that effect the flexibility of the lower back."};
const HelpButton kStemLengthHelp{
    "Command9", "Stem Length",
    "Stem Length is based on quill type stems and is the horizontal measurement from the center of the expander bolt "
    "to the center of the handlebar. Clamp type stems for use with thread less steerers can be measured in a similar "
    "way by measuring from the center of the handlebars to the center of a line projected up from the center of the "
    "steerer clamp. This measurement will be shorter than the size marked if the stem is installed to provide a "
    "rise."};
const HelpButton kStemRiseHelp{
    "Command10", "Stem Rise",
    "Stem Rise is the actual distance from the top of the handle bars to the top of the top tube (a level top tube "
    "is assumed). 105 mm is a good starting point."};
const HelpButton kStackHeightHelp{
    "Command11", "Pedal Shoe Stack Height",
    "The Pedal Shoe Stack Height is the combined height of the pedal, cleat and shoe thickness above the center of "
    "the pedal axel."};

// The focus-leaving checks of the lists: the message, its title, and whether the focus stays in the list.
struct LeavingCheck {
    // Compared by address through FitWindow::list, so it must point at the shared list object and
    // not at a copy.
    const PreferenceList* list;
    bool needsNumber;  // else: needs a selection
    const char* text;
    const char* title;
    bool keepFocus;
};
// Lists missing from this table can be left freely; checkLeaving lets them pass. Ground clearance
// is the one entry that shows its message but lets the focus go on.
const LeavingCheck kLeavingChecks[] = {
    {&kCrankRpmList, true, "Please Select Desired Crank RPM.", "Crank RPM", true},
    {&kSeatTubeAngleList, true, "Please Select Seat Tube Angle.", "Seat Tube Angle", true},
    {&kGroundClearanceList, false, "Please Select Ground Clearance.", "Ground Clearance", false},
    {&kBackFlexList, false, "Please Select Back Flexability.", "Back Flexability", true},
};

// The fitter moving the focus, as opposed to the program, the window's activation or a list's own pop-up.
bool MovedByUser(Qt::FocusReason reason) {
    // The window's own focus moves use Qt::OtherFocusReason, which is not among these. That keeps
    // a move made by fail or checkLeaving from setting off another leaving check.
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

QLabel* MakeLabel(QWidget* parent, const char* text, QWidget* buddy = nullptr) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setBuddy(buddy);
    return label;
}

QGroupBox* MakeGroup(QWidget* parent, const QString& name, const char* title) {
    auto* group = new QGroupBox(QString::fromLatin1(title), parent);
    group->setObjectName(name);
    QFont font = group->font();
    // Child widgets inherit this bold font, which is why the controls go into the widget from
    // GroupBody and not straight into the group.
    font.setBold(true);
    group->setFont(font);
    return group;
}

// A group's contents stand in normal type under the bold caption.
QWidget* GroupBody(QGroupBox* group) {
    // Controls must take this body as their parent to get the normal weight. The group's own
    // layout holds only the body, leaving the caller free to give the body a layout of its own.
    auto* body = new QWidget(group);
    QFont font = body->font();
    font.setBold(false);
    body->setFont(font);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addWidget(body);
    return body;
}

}  // namespace

bool ListHoldsNumber(const QComboBox* list) {
    // The text is first read in the user's number format. The second attempt takes a decimal point
    // whatever the desktop's format, so "172.5" passes there too, but only as a selected entry. An
    // empty text fails that second reading.
    if (IsNumeric(list->currentText())) {
        return true;
    }
    bool ok = false;
    QLocale::c().toDouble(list->currentText().trimmed(), &ok);
    return ok && list->currentIndex() >= 0;
}

FitWindow::FitWindow(Forms& forms) : Form(forms, WindowName::kFitPreferences) {
    setWindowTitle(QStringLiteral("Velmora Parameters"));
    buildWindow();
}

// Builds the combo box of one preference list, registers it for list() and sends its selections to
// onSelected. The preferences are kept by address in the map and by reference in the connection,
// so they must outlive the window.
QComboBox* FitWindow::makeList(QWidget* parent, const PreferenceList& preferences) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(preferences.objectName));
    for (const PreferenceItem& item : preferences.items) {
        // "172.5" as the desktop writes it, like the computed fields beside the list.
        combo->addItem(UserNumberText(QString::fromLatin1(item.text)), item.itemData);
    }
    // Adding the first entry to an empty combo box selects it, hence the reset. It stands before
    // the connect so that neither change reaches the session.
    combo->setCurrentIndex(-1);  // no choice until the window's load or the fitter makes one
    combo->setToolTip(QString::fromLatin1(preferences.toolTip));
    // The list's caption (the label beside it is its buddy too; the crank RPM list has only its group's title).
    QString caption = QString::fromLatin1(preferences.labels[0]);
    if (preferences.labels[1] != nullptr) {
        caption += QLatin1Char(' ') + QString::fromLatin1(preferences.labels[1]);
    }
    NameInput(combo, caption);
    combo->setMaxVisibleItems(17);
    // The filter sees focus changes, presses and wheel turns before the list does, which lets
    // eventFilter check the list being left or hold an event back.
    combo->installEventFilter(this);
    connect(combo, &QComboBox::currentIndexChanged, this,
            [this, &preferences](int position) { onSelected(preferences, position); });
    m_lists[&preferences] = combo;
    return combo;
}

// The program writes these fields and the fitter only reads them, so they are read-only and Tab
// passes them by. Their text can still steer the window: a number in Text2 means a seat tube angle
// has been suggested.
QLineEdit* FitWindow::makeField(QWidget* parent, const QString& name, const QString& text) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignCenter);
    field->setMaximumWidth(70);
    return field;
}

QPushButton* FitWindow::makeHelpButton(QWidget* parent, const QString& name, const QString& title,
                                       const QString& text) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(HelpIcon());
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(26, 24);
    NameInput(button, QStringLiteral("Help on %1").arg(title));
    // The press that follows a leaving check's message may land on a help button, so eventFilter
    // must be able to swallow it here too.
    button->installEventFilter(this);
    // Text and title are captured by value, because the parameters are gone by the time of a
    // click.
    connect(button, &QPushButton::clicked, this, [this, text, title] { MessageBox::Show(this, text, title); });
    return button;
}

// Every list that list() is asked for must be made here. The controls are created before the
// layouts that place them, so moving an addWidget call changes the look without changing the Tab
// order.
void FitWindow::buildWindow() {
    auto* central = new QWidget(this);
    const auto help = [this](QWidget* parent, const HelpButton& b) {
        return makeHelpButton(parent, QString::fromLatin1(b.name), QString::fromLatin1(b.title),
                              QString::fromLatin1(b.text));
    };

    // Crank Length: the thigh sentence, the suggested range and the crank length list.
    QGroupBox* crankGroup = MakeGroup(central, QStringLiteral("fraCrankLength"), "Crank Length");
    QWidget* crank = GroupBody(crankGroup);
    m_text3 = makeField(crank, QStringLiteral("Text3"), QStringLiteral("000"));
    m_text5 = makeField(crank, QStringLiteral("Text5"), QStringLiteral("00.000"));
    // These two fields stand inside the sentence, so they lose frame and background to read as
    // running text. The width of 56 replaces the 70 from makeField.
    for (QLineEdit* gap : {m_text3, m_text5}) {
        gap->setFrame(false);
        gap->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
        ShowInWarningRed(gap);
        gap->setMaximumWidth(56);
    }
    m_text1 = makeField(crank, QStringLiteral("Text1"), QString());
    m_text6 = makeField(crank, QStringLiteral("Text6"), QString());
    QComboBox* crankLength = makeList(crank, kCrankLengthList);
    NameInput(m_text3, QStringLiteral("Thigh Length"), QStringLiteral("millimeters"));
    NameInput(m_text5, QStringLiteral("Thigh Length"), QStringLiteral("inches"));
    NameInput(m_text1, QStringLiteral("Suggested Range"), QStringLiteral("shortest"));
    NameInput(m_text6, QStringLiteral("Suggested Range"), QStringLiteral("longest"));
    auto* sentence = new QGridLayout;
    sentence->setHorizontalSpacing(4);
    // Spanning all five columns keeps this long line from widening column 0, which would push
    // "millimeters or" away from its number. The empty column 4 takes up the spare width.
    sentence->addWidget(MakeLabel(crank, "Suggested crank length range is based on a calculated thigh length of"), 0, 0,
                        1, 5);
    sentence->addWidget(m_text3, 1, 0);
    sentence->addWidget(MakeLabel(crank, "millimeters or"), 1, 1);
    sentence->addWidget(m_text5, 1, 2);
    sentence->addWidget(MakeLabel(crank, "inches."), 1, 3);
    sentence->setColumnStretch(4, 1);
    auto* crankRow = new QGridLayout;
    crankRow->addWidget(MakeLabel(crank, "Suggested Range"), 0, 0);
    auto* range = new QHBoxLayout;
    range->addWidget(m_text1);
    range->addWidget(m_text6);
    range->addStretch(1);
    crankRow->addLayout(range, 0, 1);
    crankRow->addWidget(MakeLabel(crank, kCrankLengthList.labels[0], crankLength), 1, 0);
    crankRow->addWidget(crankLength, 1, 1, Qt::AlignLeft);
    crankRow->setColumnStretch(1, 1);
    auto* crankTop = new QHBoxLayout;
    crankTop->addLayout(sentence, 1);
    crankTop->addWidget(help(crank, kCrankLengthHelp), 0, Qt::AlignTop);
    auto* crankLayout = new QVBoxLayout(crank);
    crankLayout->setContentsMargins(0, 0, 0, 0);
    crankLayout->addLayout(crankTop);
    crankLayout->addLayout(crankRow);

    // Desired Crank RPM.
    QGroupBox* rpmGroup = MakeGroup(central, QStringLiteral("fraCrankRpm"), kCrankRpmList.labels[0]);
    QWidget* rpm = GroupBody(rpmGroup);
    auto* rpmLayout = new QHBoxLayout(rpm);
    rpmLayout->setContentsMargins(0, 0, 0, 0);
    rpmLayout->addWidget(makeList(rpm, kCrankRpmList), 0, Qt::AlignTop);
    rpmLayout->addStretch(1);
    rpmLayout->addWidget(help(rpm, kCrankRpmHelp), 0, Qt::AlignTop);

    // Seat Tube Angle: "Calculate" with its result, "Select" with the list.
    QGroupBox* angleGroup = MakeGroup(central, QStringLiteral("fraSeatTubeAngle"), kSeatTubeAngleList.labels[0]);
    QWidget* angle = GroupBody(angleGroup);
    m_calculate = new QPushButton(QStringLiteral("Calculate"), angle);
    m_calculate->setObjectName(QStringLiteral("Command2"));
    m_calculate->installEventFilter(this);
    m_text2 = makeField(angle, QStringLiteral("Text2"), QString());
    QComboBox* seatTubeAngle = makeList(angle, kSeatTubeAngleList);
    NameInput(m_text2, QStringLiteral("Calculated Seat Tube Angle"));
    auto* angleLayout = new QGridLayout(angle);
    angleLayout->setContentsMargins(0, 0, 0, 0);
    angleLayout->addWidget(m_calculate, 0, 0);
    angleLayout->addWidget(m_text2, 0, 1);
    angleLayout->addWidget(help(angle, kSeatTubeAngleHelp), 0, 3, Qt::AlignTop | Qt::AlignRight);
    angleLayout->addWidget(MakeLabel(angle, kSeatTubeAngleList.labels[1], seatTubeAngle), 1, 0, Qt::AlignRight);
    angleLayout->addWidget(seatTubeAngle, 1, 1);
    // Column 2 is empty and takes the spare width, which pushes the help button in column 3 to the
    // right edge.
    angleLayout->setColumnStretch(2, 1);

    // Other Preferences: a help button beside each list.
    QGroupBox* otherGroup = MakeGroup(central, QStringLiteral("fraOtherPreferences"), "Other Preferences");
    QWidget* other = GroupBody(otherGroup);
    auto* otherLayout = new QGridLayout(other);
    otherLayout->setContentsMargins(0, 0, 0, 0);
    otherLayout->setHorizontalSpacing(6);
    // Each list is made just before its help button: the order they are made in is the order Tab visits them.
    QComboBox* groundClearance = makeList(other, kGroundClearanceList);
    otherLayout->addWidget(MakeLabel(other, kGroundClearanceList.labels[0], groundClearance), 0, 0);
    otherLayout->addWidget(groundClearance, 1, 0);
    otherLayout->addWidget(help(other, kGroundClearanceHelp), 1, 1);
    QComboBox* backFlex = makeList(other, kBackFlexList);
    otherLayout->addWidget(MakeLabel(other, kBackFlexList.labels[0], backFlex), 2, 0);
    otherLayout->addWidget(backFlex, 3, 0);
    otherLayout->addWidget(help(other, kBackFlexHelp), 3, 1);
    // An empty column as a gap: ground clearance and back flexibility to its left, stem and stack
    // height to its right.
    otherLayout->setColumnMinimumWidth(2, 16);
    auto* stemHeading = MakeLabel(other, kStemLengthList.labels[0]);
    QFont stemFont = stemHeading->font();
    stemFont.setBold(true);
    stemHeading->setFont(stemFont);
    otherLayout->addWidget(stemHeading, 0, 3, 1, 4);
    QComboBox* stemLength = makeList(other, kStemLengthList);
    otherLayout->addWidget(MakeLabel(other, kStemLengthList.labels[1], stemLength), 1, 3);
    otherLayout->addWidget(stemLength, 1, 4);
    otherLayout->addWidget(help(other, kStemLengthHelp), 1, 5);
    QComboBox* stemRise = makeList(other, kStemRiseList);
    otherLayout->addWidget(MakeLabel(other, kStemRiseList.labels[0], stemRise), 2, 3);
    otherLayout->addWidget(stemRise, 2, 4);
    otherLayout->addWidget(help(other, kStemRiseHelp), 2, 5);
    // The two label parts become one caption. It exists before its list here, so the buddy is set
    // afterwards.
    auto* stack = new QLabel(QString::fromLatin1(kStackHeightList.labels[0]) + QLatin1Char(' ') +
                                 QString::fromLatin1(kStackHeightList.labels[1]),
                             other);
    QComboBox* stackHeight = makeList(other, kStackHeightList);
    stack->setBuddy(stackHeight);
    otherLayout->addWidget(stack, 3, 3);
    otherLayout->addWidget(stackHeight, 3, 4);
    otherLayout->addWidget(help(other, kStackHeightHelp), 3, 5);
    otherLayout->setColumnStretch(0, 1);

    // Hidden: the record position of the rider (written by the hand-off) and the chosen crank length.
    m_text4 = new QLineEdit(central);
    m_text4->setObjectName(QStringLiteral("Text4"));
    m_text4->hide();
    // The starting text is deliberately no number: CheckCalculateFit reads this field and fails
    // until onSelected has written a crank length into it.
    m_text7 = new QLineEdit(QStringLiteral("Text7"), central);
    m_text7->setObjectName(QStringLiteral("Text7"));
    m_text7->hide();

    auto* measurements = new QPushButton(QStringLiteral("Measurements"), central);
    measurements->setObjectName(QStringLiteral("Command3"));
    // Filtered like the lists, because a leaving check has to stop the press on the control being
    // clicked, not on the list being left.
    measurements->installEventFilter(this);
    m_calculateFit = new QPushButton(QStringLiteral("Calculate Fit"), central);
    m_calculateFit->setObjectName(QStringLiteral("VmCalcTTL"));
    m_calculateFit->installEventFilter(this);
    QFont bold = m_calculateFit->font();
    bold.setBold(true);
    m_calculateFit->setFont(bold);
    for (QPushButton* button : {measurements, m_calculateFit}) {
        button->setMinimumSize(130, 32);
    }

    auto* picture = new QLabel(central);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(FitSidePicture(84, 470));
    picture->setAlignment(Qt::AlignTop);

    auto* middle = new QHBoxLayout;
    middle->addWidget(rpmGroup, 1);
    middle->addWidget(angleGroup, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(measurements);
    bottom->addStretch(1);
    bottom->addWidget(m_calculateFit);
    auto* groups = new QVBoxLayout;
    groups->addWidget(crankGroup);
    groups->addLayout(middle);
    groups->addWidget(otherGroup);
    groups->addStretch(1);
    groups->addLayout(bottom);
    auto* layout = new QHBoxLayout(central);
    layout->addWidget(picture);
    layout->addLayout(groups, 1);
    setCentralWidget(central);

    connect(m_calculate, &QPushButton::clicked, this, &FitWindow::Calculate);
    connect(m_calculateFit, &QPushButton::clicked, this, &FitWindow::CalculateFit);
    connect(measurements, &QPushButton::clicked, this, &FitWindow::Measurements);
}

QComboBox* FitWindow::list(const PreferenceList& preferences) const {
    // The lookup is by address, and at() throws for a list that makeList never registered.
    return m_lists.at(&preferences);
}

void FitWindow::onLoad() {
    // The defaults, each through its list's selection, so the session holds them from the start.
    for (const PreferenceList* preferences :
         {&kBackFlexList, &kStemLengthList, &kStemRiseList, &kCrankRpmList, &kStackHeightList}) {
        // Moving from no selection to the default emits the change signal, and onSelected then
        // writes the session. The default is dereferenced unchecked, so only lists that have one
        // belong in this loop. Crank length, seat tube angle and ground clearance are left for the
        // fitter to choose.
        list(*preferences)->setCurrentIndex(*preferences->defaultPosition);
    }
}

bool FitWindow::holdsRider(const QVariant& riderId) const {
    // A null id matches nothing, not even another null, so a fit without a stored rider never
    // counts as held.
    return !m_rider.riderId.isNull() && m_rider.riderId == riderId;
}

// Puts a stored fit's choices back into the lists and asks for the angle suggestion again. If the
// positions cannot be read it returns false before touching anything. Call it after receive, which
// would otherwise clear the remembered fit.
bool FitWindow::openStoredFit(const QVariantMap& fit) {
    std::array<int, 8> positions{};
    if (!StoredPreferencePositions(fit, positions)) {
        return false;
    }
    for (std::size_t i = 0; i < kPreferenceLists.size(); ++i) {
        // positions[i] belongs to kPreferenceLists[i], so the two must keep the same order. Each
        // change runs onSelected and so reaches the session.
        list(*kPreferenceLists[i])->setCurrentIndex(positions[i]);
    }
    // Has to follow the loop: selecting a crank length or RPM clears the suggested angle, and the
    // calculation reads the choices from the session.
    Calculate();
    // Remembered so that keepInHistory can tell an unchanged recalculation from a new fit.
    m_openedFit = fit;
    return true;
}

void FitWindow::receive(const FitHandOff& handOff) {
    // Kept whole, since holdsRider and keepInHistory need the rider's id later and the message
    // about a deleted rider needs the names.
    m_rider = handOff;
    m_openedFit.clear();  // measured again: the fit is computed from other measurements
    m_text1->setText(handOff.crankLengthMin);
    m_text6->setText(handOff.crankLengthMax);
    m_text3->setText(handOff.thighMm);
    m_text5->setText(handOff.thighInches);
    m_text4->setText(handOff.recordPosition);
}

// The one path from a list to the session, taken alike for the fitter's choices, the defaults and
// a stored fit. A cleared selection (-1) is ignored, so the session keeps its last choice.
void FitWindow::onSelected(const PreferenceList& preferences, int position) {
    if (position < 0) {
        return;
    }
    Session& s = session();
    preferences.setPosition(s, position);
    // With Text2 empty, CheckCalculateFit fails, and eventFilter sends the focus from the angle
    // list to "Calculate" until there is a new suggestion.
    if (&preferences == &kCrankLengthList || &preferences == &kCrankRpmList) {
        // The suggested seat tube angle was worked out for the crank and cadence before: it must be asked again.
        m_text2->clear();
    }
    if (&preferences == &kCrankLengthList) {
        m_text7->setText(GeneralNumber(SelectedCrankLength(s)));
    } else if (&preferences == &kBackFlexList) {
        BackFlexDegrees(s);  // stores BackFlexAngle
    }
}

void FitWindow::fail(QWidget* focus, const QString& text, const QString& title) {
    // The focus moves before the message opens, so the fitter comes back to the control that needs
    // an answer.
    focus->setFocus(Qt::OtherFocusReason);
    MessageBox::Show(this, text, title);
}

// Covers just the two choices that have to precede a suggested angle, and reports only the first
// one missing. Calculate relies on the result; eventFilter calls it for the message alone.
bool FitWindow::CheckCalculate() {
    if (!ListHoldsNumber(list(kCrankLengthList))) {
        fail(list(kCrankLengthList), QStringLiteral("Please Select Desired Crank Length."),
             QStringLiteral("Crank Length"));
        return false;
    }
    if (!ListHoldsNumber(list(kCrankRpmList))) {
        fail(list(kCrankRpmList), QStringLiteral("Please Select Desired Crank RPM."), QStringLiteral("Crank RPM"));
        return false;
    }
    return true;
}

void FitWindow::Calculate() {
    if (!CheckCalculate()) {
        return;
    }
    const SeatTubeAngleSuggestion suggestion = SuggestSeatTubeAngle(session());
    if (!suggestion) {
        MessageBox::Show(this, suggestion.error->text, suggestion.error->title);
        return;
    }
    // This text is also the sign that a suggestion exists: CheckCalculateFit and eventFilter test
    // whether it is numeric.
    m_text2->setText(FormatNumber(suggestion.degrees, QStringLiteral("00.00")));
}

bool FitWindow::CheckCalculateFit() {
    struct Check {
        bool holds;
        QWidget* focus;
        const char* text;
        const char* title;
    };
    // The conditions are all worked out here, but the loop reports only the first that fails, so
    // the order is the order in which the fitter is led through the window. The suggestion comes
    // before the angle list because eventFilter turns the focus away from that list while Text2
    // holds no number. Ground clearance and back flexibility need only some text, not a number.
    const Check checks[] = {
        {IsNumeric(m_text7->text()), list(kCrankLengthList), "Please Select Desired Crank Length.", "Crank Length"},
        {ListHoldsNumber(list(kCrankRpmList)), list(kCrankRpmList), "Please Select Desired Crank RPM.", "Crank RPM"},
        {IsNumeric(m_text2->text()), m_calculate, "Please Calculate Seat Tube Angle.", "Seat Tube Angle"},
        {ListHoldsNumber(list(kSeatTubeAngleList)), list(kSeatTubeAngleList), "Please Select Desired Seat Tube Angle.",
         "Seat Tube Angle"},
        {!list(kGroundClearanceList)->currentText().isEmpty(), list(kGroundClearanceList),
         "Please Select Required Ground Clearance.", "Ground Clearance"},
        {!list(kBackFlexList)->currentText().isEmpty(), list(kBackFlexList),
         "Please Select Appropriate Back Flexability.", "Back Flexability"},
        {ListHoldsNumber(list(kStemLengthList)), list(kStemLengthList), "Please Select Desired Stem Length.",
         "Stem Length"},
        {ListHoldsNumber(list(kStemRiseList)), list(kStemRiseList), "Please Select Desired Stem Rise.", "Stem Rise"},
    };
    for (const Check& check : checks) {
        if (!check.holds) {
            fail(check.focus, QString::fromLatin1(check.text), QString::fromLatin1(check.title));
            return false;
        }
    }
    return true;
}

void FitWindow::CalculateFit() {
    if (!CheckCalculateFit()) {
        return;
    }
    // The leading :: is needed, since inside this class the bare name means this method and not
    // the calculation.
    const FitOutcome outcome = ::CalculateFit(session());
    if (!outcome) {
        // A rider the model cannot place: every window stays as it was.
        MessageBox::Show(this, outcome.error->text, outcome.error->title);
        return;
    }
    // The size data is shown before the fit is stored, because the messages of keepInHistory tell
    // the fitter that the fit is shown. A failure to store it does not stop the steps after it.
    ShowSizeData(forms());
    keepInHistory();
    session().FitComputed = 1;
    // The main window may not be open, in which case there is nothing to enable.
    if (auto* main = forms().find<MainForm>(WindowName::kMain)) {
        main->setDrawRiderEnabled(true);
    }
}

void FitWindow::keepInHistory() {
    if (m_rider.riderId.isNull()) {
        return;  // a fit of no stored rider has nobody to belong to
    }
    const Store& riders = forms().context().riders;
    const QVariantMap fit = FitRecord(session(), m_rider.riderId, QDateTime::currentDateTime());
    // The same fit again (the stored fit just opened, or the newest, with nothing changed) is kept already.
    if (!m_openedFit.isEmpty() && SameFitValues(fit, m_openedFit)) {
        return;
    }
    // The newest fit is at the front. The empty test must come first, as an empty list has no
    // front.
    if (const RiderFits kept = riders.fitsOfRider(m_rider.riderId.toLongLong());
        !kept.fits.empty() && SameFitValues(fit, kept.fits.front())) {
        return;
    }
    const FitStorage storage = riders.storeFit(fit);
    if (storage.stored()) {
        // The stored fit is now the one to compare with. Say fit A was opened, changed to B and
        // stored: going back to A must be stored again, which a remembered A would prevent. If
        // storing fails, the opened fit stays remembered.
        m_openedFit.clear();
        // An open history window is told which rider's fits changed; if none is open, this step is
        // skipped.
        if (auto* history = forms().find<FitHistoryView>(WindowName::kFitHistory)) {
            history->fitsChanged(m_rider.riderId.toLongLong());
        }
    }
    if (storage.riderGone) {
        // Both values go into one arg call, so a "%2" inside a name is not taken for the ID's
        // place. Trimming removes the stray blank when the first or last name is missing.
        MessageBox::Show(this,
                         QStringLiteral("The fit is shown, but it was not kept: the rider \"%1\" (ID %2) was "
                                        "deleted at another station, so the fit would belong to nobody. To keep "
                                        "fits of this rider, enter the rider again in Rider Data.")
                             .arg(QStringList{m_rider.firstName, m_rider.lastName}.join(QLatin1Char(' ')).trimmed(),
                                  m_rider.riderId.toString()),
                         QStringLiteral("Fit History"));
    } else if (!storage.stored()) {
        MessageBox::Show(this,
                         QStringLiteral("The fit is shown, but it could not be kept in the rider's fit history: %1")
                             .arg(storage.error),
                         QStringLiteral("Fit History"));
    }
}

void FitWindow::Measurements() {
    forms().show(WindowName::kBodyMeasurements);
    if (auto* main = forms().find<MainForm>(WindowName::kMain)) {
        main->setRiderName(QStringLiteral(" "));
    }
    // Unloading stays last, so that nothing here uses the window once it is being taken down.
    forms().unload(objectName());
}

// Finds the check for the list being left and shows its message if the list has no valid choice. A
// list without an entry passes.
bool FitWindow::checkLeaving(QComboBox* leaving) {
    for (const LeavingCheck& check : kLeavingChecks) {
        if (list(*check.list) != leaving) {
            continue;
        }
        const bool passes = check.needsNumber ? ListHoldsNumber(leaving) : leaving->currentIndex() >= 0;
        if (passes) {
            return true;
        }
        if (check.keepFocus) {
            // This move has a reason that MovedByUser rejects, so it sets off no further leaving
            // check.
            leaving->setFocus(Qt::OtherFocusReason);
        }
        // A mouse press that moved the focus arrives after this message: it must not act. A focus change by the
        // keyboard has no press to follow, so the mark goes when the event loop next runs (after the message box's
        // own loop, which would otherwise clear it too early).
        m_pressAnswered = true;
        MessageBox::Show(this, QString::fromLatin1(check.text), QString::fromLatin1(check.title));
        // Passing this window as the timer's context drops the call if the window is destroyed
        // first.
        QTimer::singleShot(0, this, [this] { m_pressAnswered = false; });
        return false;
    }
    return true;
}

bool FitWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    QComboBox* seatTubeAngle = list(kSeatTubeAngleList);
    switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Coming back from another window, a message box or a list's pop-up is not a new
            // visit. Without this exit, closing a check's message could run the same check again.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
                break;
            }
            // Setting the focus on "Calculate" brings a nested FocusIn with another reason than
            // Tab, so the branch below stays out and the checks run once, from here.
            if (watched == seatTubeAngle && !IsNumeric(m_text2->text())) {
                // No angle before its suggestion: on to "Calculate", whose checks run.
                m_calculate->setFocus(Qt::OtherFocusReason);
                CheckCalculate();
            } else if (watched == m_calculate && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
                // Tabbing onto "Calculate" runs its checks; a click runs them with the calculation instead.
                CheckCalculate();
            }
            break;
        }
        case QEvent::FocusOut: {
            // Buttons are filtered too; for them the cast gives null and no check runs.
            auto* leaving = qobject_cast<QComboBox*>(watched);
            if (leaving != nullptr && MovedByUser(static_cast<QFocusEvent*>(event)->reason())) {
                checkLeaving(leaving);
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The press gives the control the focus before it reaches the control. When a leaving check answered
            // it, or a check sent the focus elsewhere, the press must not act (no click, no pop-up).
            if (m_pressAnswered ||
                (widget != nullptr && (widget->focusPolicy() & Qt::ClickFocus) && focusWidget() != widget)) {
                m_pressAnswered = false;
                return true;
            }
            break;
        case QEvent::Wheel:
            // The wheel changes a combo box's selection without any press, so the rule for presses
            // does not cover it.
            if (watched == seatTubeAngle && !IsNumeric(m_text2->text())) {
                return true;  // no angle chosen past "Calculate"
            }
            break;
        default:
            break;
    }
    // Whatever was not swallowed above still goes through the base form's own filter.
    return Form::eventFilter(watched, event);
}
