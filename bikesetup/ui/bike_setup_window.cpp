// Bike setup window.
#include "bikesetup/ui/bike_setup_window.h"

#include "bikesetup/ui/bike_setup_pictures.h"
#include "fit/fit_formulas.h"
#include "fit/size_data.h"
#include "session/numbers.h"
#include "session/session.h"
#include "ui/accessible_names.h"
#include "ui/file_choice.h"
#include "ui/forms.h"
#include "ui/main_form.h"
#include "ui/message_box.h"
#include "ui/printing.h"
#include "ui/warning_red.h"
#include "ui/window_names.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedLayout>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The pixmaps are drawn at this size and their labels are fixed to it, so changing the picture
// never moves the rest of the window.
const QSize kPictureSize(380, 270);  // logical pixels of each help picture
// The tallest the contents open (logical pixels): on a 1024 x 768 screen this leaves room for a title bar, the menu
// bar and a panel. kWindowFrame: what a title bar, the menu bar and a panel take on any screen.
constexpr int kTallestOpening = 620;
// Taken off the screen's available height in scrolled(). With 768 pixels available, 648 remain and
// kTallestOpening decides; with 600 available, 480 remain and this limit decides.
constexpr int kWindowFrame = 120;
// The picture shown while no single dimension is chosen. showPicture leaves every caption upright
// for it.
constexpr int kGeneralPicture = 1;

// A fitted dimension: its field, label, caption, help picture and the field's tool tip.
struct TargetRow {
    // The object name, and also the key in m_fields under which the other methods find the field
    // again. The same struct serves the fitted rows, which are read-only, and the existing bike's
    // rows, which can be typed into.
    const char* field;
    const char* label;
    const char* caption;
    // Counted from 1, like the pictures themselves. A 0 here would make makeLabel leave the
    // caption without a click.
    int picture;
    const char* toolTip;
};
// The row order is the order on screen, not the order of the field names. ShowBikeSetupTargets
// writes to these fields by name, so a name changed here must still match the one BikeSetupTargets
// gives back.
constexpr TargetRow kTargetRows[] = {
    {"Text21", "Label35", "Vertical Saddle Height", 4,
     "Vertical height of the saddle above the center of the bottom bracket"},
    {"Text22", "Label33", "Saddle Setback", 5,
     "Horizontal distance from the center of the bottom bracket to the rear of the saddle"},
    {"Text25", "Label39", kHandlebarReachCaption, 3,
     "Horizontal distance from the center of the bottom bracket to the center of the handlabars."},
    {"Text23", "Label36", "Saddle Handlebar Delta", 2,
     "Vertical Distance from the top of the handlebars to the top of the saddle. Negative numbers indicate bars "
     "higher than the saddle."},
    {"Text24", "Label34", "Saddle Height (to Bottom Bracket)", 6,
     "DIstance from the center of the bottom bracket to the top of the saddle parallel to the seat tube."},
};

// An entry of the existing bicycle, in the order of the window.
constexpr TargetRow kEntryRows[] = {
    {"Text45", "Label27", "Top Tube Height", 7,
     "Top of top tube above ground. For sloping top tube, measure height at back of head tube."},
    {"Text46", "Label28", "Bottom Bracket Height", 8, "Distance from the ground to the center of the crank axle"},
    {"Text48", "Label22", "Top Tube Length", 9,
     "Horizontal distance from the center of the head tube to the center of the seat tube measured at the center "
     "of the top tube"},
    {"Text47", "Label31", "Seat Tube Angle", 10, "If you don't know the seat tube angle, use the calculator."},
};

// A result row: inches and centimetres fields with their tool tips.
struct ResultRow {
    // One caption and one picture serve both fields of the row; the tips are kept apart because
    // the two units may need different explanations.
    const char* label;
    const char* caption;
    int picture;
    const char* inches;
    const char* inchesTip;
    const char* centimetres;
    const char* centimetresTip;
};
// Given to both unit fields of the row as their first tip. A calculation that delivers a rounded
// text replaces it with the unrounded one.
const char* const kStemRiseTip =
    "Stem Rise is the actual distance from the center of the handle bars to the top of the top tube (a level top "
    "tube is assumed";
const char* const kSaddleOffsetTip =
    "Horizontal distance from the centerline of the seat post to the center of the saddle mounting rails. Negative "
    "numbers are in front of the seat post centerline.";
constexpr ResultRow kResultRows[] = {
    {"Label7", "Stem Length", 11, "Text10",
     "Stem Length is based on quill type stems and is the horizontal measurement from the center of the expander "
     "bolt to the center of the handlebar.",
     "Text17",
     "Clamp type stems for use with threadless steerers can be measured in a similar way by measuring from the "
     "center of the handlebars to the center of a line projected up from the center of the steerer clamp."},
    {"Label11", "Stem Rise", 12, "Text11", kStemRiseTip, "Text18", kStemRiseTip},
    {"Label12", "Saddle Offset", 13, "Text19", kSaddleOffsetTip, "Text20", kSaddleOffsetTip},
};

// The working values under their small captions; the unit word Text1 has none.
struct WorkingValue {
    // Like the field names above, a key in m_fields. These fields are made read-only and are found
    // by name when results are written.
    const char* field;
    const char* caption;
};
// The position in this table decides the place in the grid, six to a line, so an entry inserted in
// the middle shifts all those after it.
constexpr WorkingValue kWorkingValues[] = {
    {"Text2", "your hip offset"},  {"Text3", "vm hip offset"},   {"Text4", "your saddle offset"},
    {"Text5", "Vm saddle offset"}, {"Text7", "Your NL"},         {"Text12", "Vm NL"},
    {"Text8", "Y Effective Stem"}, {"Text13", "Effective Stem"}, {"Text9", "Your Frnt TTL"},
    {"Text14", "Reach"},           {"Text16", "VM Stem Rise"},   {"Text1", ""},
};

// The font is changed on a copy and set back, because a label hands out its font as read-only.
QLabel* Heading(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Wrapping keeps a long sentence from forcing the column, and with it the minimum width of the
// window, to the length of the text.
QLabel* Note(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// Builds the window without any values; onLoad later selects the unit and fills in the fitted
// dimensions and the rider's name. CustomizeWindowHint makes the title bar carry just the parts
// listed after it, which is how the maximize button is left out.
BikeSetupWindow::BikeSetupWindow(Forms& forms) : Form(forms, WindowName::kBikeSetup) {
    setWindowTitle(QStringLiteral("Bike Setup"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildWindow();
}

// Makes a field and records it in m_fields, the one register through which the rest of the class
// reaches its fields. The name must be unique, since a second field of the same name would take
// the first one's place there. Callers that leave out `entry` get a read-only field.
QLineEdit* BikeSetupWindow::makeField(QWidget* parent, const QString& name, const QString& toolTip, bool entry) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(80);
    if (!toolTip.isEmpty()) {
        edit->setToolTip(toolTip);
    }
    if (!entry) {
        // Results can be selected and copied, but the Tab key passes them by.
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::ClickFocus);
    }
    m_fields[name] = edit;
    return edit;
}

// Makes a caption that brings up its help picture when clicked. A plain label has no click signal,
// so the click is caught in eventFilter, which needs both the filter and the entry in
// m_dimensionLabels.
QLabel* BikeSetupWindow::makeLabel(QWidget* parent, const QString& name, const QString& caption, int picture) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    if (picture != 0) {
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        // Read in two directions: eventFilter looks up the picture for a clicked label, and
        // showPicture looks for the labels that belong to the picture on view.
        m_dimensionLabels[label] = picture;
    }
    return label;
}

// Puts the panels together, then links the keyboard order and the signals. The panels must come
// first: m_units, m_calculator and the entry fields used further down are created inside
// buildDimensions.
void BikeSetupWindow::buildWindow() {
    auto* central = new QWidget(this);
    auto* forRider = new QLabel(QStringLiteral("Bike Setup Dimensions for"), central);
    forRider->setObjectName(QStringLiteral("Label30"));
    // Empty for now; onLoad and each completed calculation copy the name from the main window.
    m_riderName = Heading(central, QStringLiteral("Label2"), QString());

    auto* left = new QVBoxLayout;
    left->addWidget(forRider);
    left->addWidget(m_riderName);
    left->addWidget(buildDimensions());
    left->addWidget(buildResults());
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addWidget(Note(central, QStringLiteral("Click on descriptions  to view graphic definition of the "
                                                  "demensions.")));
    right->addWidget(buildPictures());
    right->addWidget(Note(central, QStringLiteral("For Alternate Bike Setup, enter your existing bike dimensions, "
                                                  "then Calculate Bike Setup. ")));
    right->addWidget(Note(central, QStringLiteral("If you do not know your seat tube angle, enter the first 3 "
                                                  "dimensions then use the calculator below.")));
    m_stemNote = Note(central, StemCannotBeBuiltNote());
    m_stemNote->setObjectName(QStringLiteral("StemNote"));
    ShowInWarningRed(m_stemNote);
    // Hidden until a calculation finds that the stem cannot be built. CalculateBikeSetup sets its
    // visibility anew on every completed run, so the note also disappears again.
    m_stemNote->hide();
    right->addWidget(m_stemNote);
    right->addStretch(1);

    m_calculate = new QPushButton(QStringLiteral("Calculate Bike Setup"), central);
    m_calculate->setObjectName(QStringLiteral("Command5"));
    QFont bold = m_calculate->font();
    bold.setBold(true);
    m_calculate->setFont(bold);
    auto* close = new QPushButton(QStringLiteral("Close"), central);
    close->setObjectName(QStringLiteral("Command1"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_calculate);
    buttons->addWidget(close);
    right->addLayout(buttons);

    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(top);
    layout->addWidget(buildWorkingValues());
    // Comes after the layouts are filled, because scrolled() measures the contents by their size
    // hint.
    setCentralWidget(scrolled(central));

    // The keyboard road: the unit list, the three lengths, the calculator, the angle, then the two buttons.
    const std::vector<QWidget*> order{m_units,
                                      field(QStringLiteral("Text45")),
                                      field(QStringLiteral("Text46")),
                                      field(QStringLiteral("Text48")),
                                      m_calculator,
                                      field(QStringLiteral("Text47")),
                                      m_calculate,
                                      close};
    // Each call places one widget directly behind the one before, so the pairs have to be linked
    // from front to back. Qt needs both widgets in the same window, which holds here because the
    // contents have already been set as the central widget.
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    // Lets eventFilter notice when the Tab key arrives on these two buttons and run their checks.
    // Their clicks take the separate signal connections below.
    for (QPushButton* button : {m_calculate, m_calculator}) {
        button->installEventFilter(this);
    }

    // The job is put together by a callback, so it reads the rider's name when it is called and
    // not now, while that label is still empty.
    Printing::AddPrintMenu(this, QStringLiteral("frmBikeSetUpPrnt"), QStringLiteral("frmBikeSetUpPdf"), [this] {
        Printing::Job job = Printing::WindowJob(this, windowTitle(), QPageLayout::Portrait);
        job.fileName =
            FileChoice::SuggestedFileName(m_riderName->text(), QStringLiteral("bike setup"), QStringLiteral(".pdf"));
        return job;
    });

    // Connected after the list was filled and cleared, so the selection changes made while
    // building do not reach onUnitSelected. The first one that does is the selection in onLoad.
    connect(m_units, &QComboBox::currentIndexChanged, this, &BikeSetupWindow::onUnitSelected);
    connect(m_calculate, &QPushButton::clicked, this, &BikeSetupWindow::CalculateBikeSetup);
    connect(m_calculator, &QPushButton::clicked, this, &BikeSetupWindow::OpenSeatTubeAngleCalculator);
    // The Close button and the Escape key share this one way out, which has Forms unload the
    // window by its object name.
    const auto closeWindow = [this] { forms().unload(objectName()); };
    connect(close, &QPushButton::clicked, this, closeWindow);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, closeWindow);
}

// Wraps the contents in a scroll area and sets the smallest size at which it opens. The contents
// must already have their layout, or the size hint measured here would be too small.
QWidget* BikeSetupWindow::scrolled(QWidget* contents) {
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("Contents"));
    scroller->setFrameShape(QFrame::NoFrame);
    // Lets the contents grow with the window instead of staying at their size hint.
    scroller->setWidgetResizable(true);
    scroller->setWidget(contents);
    // As wide as the contents; as tall as they are where the screen allows, else the working values at the bottom
    // scroll into view.
    const QSize whole = contents->sizeHint();
    const int bar = scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
    const QScreen* shownOn = screen();
    // Without a screen the fallback equals kTallestOpening, so the minimum below is then decided
    // by the contents and that constant alone.
    const int screenRoom = shownOn == nullptr ? kTallestOpening : shownOn->availableGeometry().height() - kWindowFrame;
    // The scroll bar's width is added so that a vertical bar does not take room from the contents
    // and call up a horizontal one. The height is the smallest of three: contents of 800 with 728
    // available give min(800, 620, 608), so 608.
    scroller->setMinimumSize(whole.width() + bar, std::min({whole.height(), kTallestOpening, screenRoom}));
    return scroller;
}

QWidget* BikeSetupWindow::buildDimensions() {
    // The fitted column, the unit list and the existing bike's entries share one grid, so the fields line up.
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 4, 0, 4);
    int gridRow = 0;
    // Captures gridRow by reference and moves it on after placing the second widget, so label and
    // widget share a row and the next call starts below. Code that places something directly in
    // the grid must advance gridRow itself.
    const auto addRow = [&](QLabel* label, QWidget* widget) {
        grid->addWidget(label, gridRow, 0, Qt::AlignRight);
        grid->addWidget(widget, gridRow++, 1);
    };
    for (const TargetRow& row : kTargetRows) {
        QLineEdit* edit = makeField(box, QString::fromLatin1(row.field), QString::fromLatin1(row.toolTip));
        QLabel* label = makeLabel(box, QString::fromLatin1(row.label), QString::fromLatin1(row.caption), row.picture);
        // Ties the caption to its field, so that assistive tools can name the field by it.
        label->setBuddy(edit);
        if (QLatin1String(row.label) == QLatin1String("Label39")) {
            // The label spells it right, unlike its field's tip.
            label->setToolTip(
                QStringLiteral("Horizontal distance from the center of the bottom bracket to the "
                               "center of the handlebars."));
        }
        addRow(label, edit);
    }

    auto* unitsLabel = new QLabel(QStringLiteral("Select Units"), box);
    m_units = new QComboBox(box);
    m_units->setObjectName(QStringLiteral("Combo1"));
    // onUnitSelected passes on the position in the list, not the item data, so the row order here
    // has to agree with the positions BikeSetupUnitFactorAt expects.
    for (const UnitRow& row : kUnitRows) {  // the report's rows, "Millimeters " with its trailing blank
        m_units->addItem(QString::fromLatin1(row.reportText), row.itemData);
    }
    // A combo box selects its first item by itself when filled. Without this reset,
    // setCurrentIndex(0) in onLoad would change nothing, send no signal, and leave the fitted
    // dimensions blank.
    m_units->setCurrentIndex(-1);  // the creation selects millimetres
    unitsLabel->setBuddy(m_units);
    addRow(unitsLabel, m_units);

    // An empty row as a gap between the fitted dimensions and the existing bike; it uses up a row
    // number like any other.
    grid->setRowMinimumHeight(gridRow++, 8);
    grid->addWidget(Heading(box, QStringLiteral("Label25"), QStringLiteral("Existing Bike Dimensions")), gridRow++, 0,
                    1, 2);
    for (const TargetRow& row : kEntryRows) {
        QLineEdit* edit = makeField(box, QString::fromLatin1(row.field), QString::fromLatin1(row.toolTip), true);
        // The filter shows the field's picture and selects its number when the field gets the
        // focus.
        edit->installEventFilter(this);
        // Being in this map is also how eventFilter tells an entry field from the other widgets it
        // watches.
        m_entryPictures[edit] = row.picture;
        QLabel* label = makeLabel(box, QString::fromLatin1(row.label), QString::fromLatin1(row.caption), row.picture);
        label->setBuddy(edit);
        if (QLatin1String(row.field) == QLatin1String("Text47")) {
            // The calculator stands just above the angle it can find.
            m_calculator = new QPushButton(QStringLiteral("Seat Tube Angle Calculator"), box);
            m_calculator->setObjectName(QStringLiteral("Command2"));
            // Takes a row of its own across both columns before addRow places the angle, which
            // puts the button above it.
            grid->addWidget(m_calculator, gridRow++, 0, 1, 2, Qt::AlignRight);
        }
        addRow(label, edit);
    }
    return box;
}

// Builds the table of results with each value in inches and centimetres. Row 0 holds the heading
// and row 1 the unit names, so the values start at row 2. The fields stay empty until
// CalculateBikeSetup writes to them.
QWidget* BikeSetupWindow::buildResults() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 4, 0, 4);
    grid->addWidget(Heading(box, QStringLiteral("Label26"), QStringLiteral("Alternate Setup Dimensions")), 0, 0, 1, 3);
    auto* inches = new QLabel(QStringLiteral("In"), box);
    inches->setObjectName(QStringLiteral("Label23"));
    auto* centimetres = new QLabel(QStringLiteral("Cm"), box);
    centimetres->setObjectName(QStringLiteral("Label24"));
    grid->addWidget(inches, 1, 1, Qt::AlignHCenter);
    grid->addWidget(centimetres, 1, 2, Qt::AlignHCenter);
    int gridRow = 2;
    for (const ResultRow& row : kResultRows) {
        const QString caption = QString::fromLatin1(row.caption);
        QLineEdit* inInches = makeField(box, QString::fromLatin1(row.inches), QString::fromLatin1(row.inchesTip));
        QLineEdit* inCentimetres =
            makeField(box, QString::fromLatin1(row.centimetres), QString::fromLatin1(row.centimetresTip));
        // Two fields share one caption, and a label can have just one buddy, so each field is
        // named by the caption together with its unit.
        NameInput(inInches, caption, inches->text());
        NameInput(inCentimetres, caption, centimetres->text());
        grid->addWidget(makeLabel(box, QString::fromLatin1(row.label), caption, row.picture), gridRow, 0,
                        Qt::AlignRight);
        grid->addWidget(inInches, gridRow, 1);
        grid->addWidget(inCentimetres, gridRow, 2);
        ++gridRow;
    }
    return box;
}

QWidget* BikeSetupWindow::buildWorkingValues() {
    // Below the advice: the existing bike's dimensions named once more, and the values the advice was worked out
    // from, each under a small caption.
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("LowerArea"));
    // Makes the small captions of this area at 85 percent of the normal font, so 10 points become
    // 8.5.
    const auto caption = [](QWidget* parent, const QString& text) {
        auto* label = new QLabel(text, parent);
        QFont small = label->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        label->setFont(small);
        return label;
    };

    auto* existing = new QGroupBox(QStringLiteral("Existing Bike Data"), area);
    existing->setObjectName(QStringLiteral("ExistingBikeData"));
    auto* existingRows = new QVBoxLayout(existing);
    for (const TargetRow& row : kEntryRows) {
        existingRows->addWidget(caption(existing, QString::fromLatin1(row.caption)));
    }
    existingRows->addStretch(1);

    auto* box = new QGroupBox(QStringLiteral("Recommended Bike Setup"), area);
    box->setObjectName(QStringLiteral("WorkingValues"));
    auto* rows = new QVBoxLayout(box);
    // The saddle move: the direction word between its centimetres and inches.
    auto* moveRow = new QHBoxLayout;
    moveRow->addWidget(new QLabel(QStringLiteral("Saddle Placement"), box));
    QLineEdit* moveCentimetres = makeField(box, QStringLiteral("Text6"), QString());
    NameInput(moveCentimetres, QStringLiteral("Saddle Placement"), QStringLiteral("Centimeters"));
    moveRow->addWidget(moveCentimetres);
    moveRow->addWidget(new QLabel(QStringLiteral("Centimeters"), box));
    QLineEdit* direction = makeField(box, QStringLiteral("Text51"), QString());
    // Replaces the right alignment from makeField, since this field holds a word and not a number.
    direction->setAlignment(Qt::AlignCenter);
    NameInput(direction, QStringLiteral("Saddle Placement"), QStringLiteral("direction"));
    moveRow->addWidget(direction);
    QLineEdit* moveInches = makeField(box, QStringLiteral("Text15"), QString());
    NameInput(moveInches, QStringLiteral("Saddle Placement"), QStringLiteral("Inches"));
    moveRow->addWidget(moveInches);
    moveRow->addWidget(new QLabel(QStringLiteral("Inches"), box));
    moveRow->addStretch(1);
    rows->addLayout(moveRow);
    auto* placement = caption(box, QStringLiteral("This is the horizontal distance from the centerline of the seat "
                                                  "post to the center of the saddle mounting rails."));
    placement->setWordWrap(true);
    rows->addWidget(placement);

    auto* values = new QHBoxLayout;
    auto* grid = new QGridLayout;
    int column = 0;
    for (const WorkingValue& value : kWorkingValues) {
        QLineEdit* field = makeField(box, QString::fromLatin1(value.field), QString());
        // The unit word has no caption: it names the unit of the values beside it.
        NameInput(field, *value.caption != '\0' ? QString::fromLatin1(value.caption) : QStringLiteral("Units"));
        // Each line of six values takes two grid rows, the captions above and the fields below.
        // Text13 has index 7: 7 / 6 is 1 and 7 % 6 is 1, so its caption goes to row 2 and its
        // field to row 3, both in column 1.
        grid->addWidget(caption(box, QString::fromLatin1(value.caption)), (column / 6) * 2, column % 6);
        grid->addWidget(field, (column / 6) * 2 + 1, column % 6);
        ++column;
    }
    values->addLayout(grid);
    // The outline of the stem with the names of its two dimensions.
    auto* stem = new QGroupBox(QStringLiteral("Stem Dimensions"), box);
    stem->setObjectName(QStringLiteral("StemDimensions"));
    auto* stemRows = new QVBoxLayout(stem);
    stemRows->addWidget(caption(stem, QStringLiteral("Length")));
    stemRows->addWidget(caption(stem, QStringLiteral("Rise")));
    values->addWidget(stem, 0, Qt::AlignTop);
    rows->addLayout(values);

    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(existing);
    layout->addWidget(box, 1);
    return area;
}

// Draws all the help pictures once, while the window is being built, and stacks them so that one
// is visible at a time. They are added in number order, which puts picture n at index n - 1;
// showPicture and visiblePicture depend on that.
QWidget* BikeSetupWindow::buildPictures() {
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("Picture1"));
    m_pictures = new QStackedLayout(area);
    // The pixmaps are drawn for the pixel ratio that applies at this moment.
    const qreal ratio = devicePixelRatioF();
    for (int number = 1; number <= kBikeSetupPictureCount; ++number) {
        auto* picture = new QLabel(area);
        picture->setObjectName(QStringLiteral("Image%1").arg(number));
        picture->setPixmap(BikeSetupPicture(number, kPictureSize, ratio));
        picture->setFixedSize(kPictureSize);
        m_pictures->addWidget(picture);
    }
    return area;
}

// Gives nullptr for a name that never went through makeField. The callers in this class use the
// result directly, so the names they pass must be ones that buildWindow has created.
QLineEdit* BikeSetupWindow::field(const QString& name) const {
    const auto it = m_fields.find(name);
    return it == m_fields.end() ? nullptr : it->second;
}

// Collects the four entries as typed, without checking or converting them. The values are matched
// to the struct by position: top tube height, bottom bracket height, top tube length, then seat
// tube angle, so Text48 comes before Text47.
ExistingBikeTexts BikeSetupWindow::entries() const {
    return {field(QStringLiteral("Text45"))->text(), field(QStringLiteral("Text46"))->text(),
            field(QStringLiteral("Text48"))->text(), field(QStringLiteral("Text47"))->text()};
}

void BikeSetupWindow::onLoad() {
    // Goes from no selection to the first unit, which fires onUnitSelected; that stores the unit
    // in the session and fills in the fitted dimensions. Each load therefore starts with the first
    // unit, whatever the session held before.
    m_units->setCurrentIndex(0);
    // If the main window is not open, the name simply stays as it is.
    if (auto* main = forms().find<MainForm>(WindowName::kMain)) {
        m_riderName->setText(main->riderName());
    }
    showPicture(kGeneralPicture);
    m_units->setFocus(Qt::OtherFocusReason);
}

// Takes the same path as a choice by the user, through the signal to onUnitSelected. Setting the
// position already selected sends no signal, so nothing is refreshed then.
void BikeSetupWindow::setUnitsIndex(int position) {
    m_units->setCurrentIndex(position);
}

void BikeSetupWindow::onUnitSelected(int position) {
    // The list reports -1 when nothing is selected; the session then keeps its last unit and the
    // fields their last texts.
    if (position < 0) {
        return;
    }
    Session& s = session();
    // Index and factor go into the session before the fields are refreshed, because
    // ShowBikeSetupTargets takes its values from the session and would otherwise show them in the
    // previous unit.
    s.BikeSetupUnitsIndex = static_cast<std::int16_t>(position);
    s.BikeSetupUnitFactor = BikeSetupUnitFactorAt(position);
    ShowBikeSetupTargets();
}

// Rewrites the fields that BikeSetupTargets names, using the session's current values. A change of
// unit ends here and does not run the calculation again.
void BikeSetupWindow::ShowBikeSetupTargets() {
    for (const FieldText& target : BikeSetupTargets(session())) {
        field(target.field)->setText(target.text);
    }
}

// Puts the angle in as text without checking it; the entries are checked together when the
// calculation is started.
void BikeSetupWindow::receiveSeatTubeAngle(const QString& text) {
    field(QStringLiteral("Text47"))->setText(text);
}

// Turns the outcome of a check into a yes or no and deals with the failure: the message first,
// then the focus on the field at fault. If that is an entry field, the focus makes eventFilter
// show its picture and select a numeric text, ready to be typed over.
bool BikeSetupWindow::passes(const std::optional<EntryCheckFailure>& failure) {
    if (!failure) {
        return true;
    }
    MessageBox::Show(this, failure->message, failure->title);
    field(failure->field)->setFocus(Qt::OtherFocusReason);
    return false;
}

bool BikeSetupWindow::ValidateBikeSetup1() {
    // The leading :: is needed because the member of the same name hides the free function that
    // does the checking.
    return passes(::ValidateBikeSetup1(entries()));
}

bool BikeSetupWindow::ValidateBikeSetup2() {
    return passes(::ValidateBikeSetup2(entries()));
}

// Runs the calculation from the typed entries to the displayed results, and keeps the advice for
// setupAdvice. A failed check returns before anything is changed, so earlier results and advice
// stay in place.
void BikeSetupWindow::CalculateBikeSetup() {
    if (!ValidateBikeSetup2()) {
        return;
    }
    // Read only after the checks have passed, so the conversion works on entries that were
    // accepted.
    const ExistingBike bike = ReadExistingBike(entries());
    for (const FieldText& result : BikeSetupResults(session(), bike)) {
        QLineEdit* edit = field(result.field);
        // A result with a rounded text shows that one and keeps the unrounded text in its tool
        // tip; one without, such as a word, is shown as it is.
        edit->setText(result.rounded.isEmpty() ? result.text : result.rounded);
        if (!result.rounded.isEmpty()) {
            edit->setToolTip(result.text);
        }
        // Setting a text leaves the cursor at its end, which would scroll a long value in the
        // narrow field; this brings its beginning into view.
        edit->setCursorPosition(0);
    }
    m_stemNote->setVisible(StemCannotBeBuilt(session(), bike));
    if (auto* main = forms().find<MainForm>(WindowName::kMain)) {
        m_riderName->setText(main->riderName());
    }
    showPicture(kGeneralPicture);

    // For the rider's fit sheet.
    m_advice = BikeSetupAdvice(session(), bike);
    // These two fit values mark the state of the session for which the advice was worked out.
    // setupAdvice compares them with the current ones, so they must be stored together with
    // m_advice.
    m_adviceSaddleHeight = FitSaddleHeight(session());
    m_adviceFrontReach = FitFrontReach(session());
}

std::vector<std::pair<QString, QString>> BikeSetupWindow::setupAdvice() const {
    // The advice is held back once the saddle height or front reach differs from the stored value.
    // Exact comparison fits here, as both sides come from the same functions. Nothing is erased,
    // so the advice is given again if both values return to what they were.
    if (FitSaddleHeight(session()) != m_adviceSaddleHeight || FitFrontReach(session()) != m_adviceFrontReach) {
        return {};
    }
    return m_advice;
}

// Opens the calculator after the first check has passed and hands it the distance worked out from
// the entries.
void BikeSetupWindow::OpenSeatTubeAngleCalculator() {
    if (!ValidateBikeSetup1()) {
        return;
    }
    // The window is shown before it is looked up, so that find has an open window to return. The
    // lookup goes through an input interface, so this code needs no knowledge of the calculator's
    // own class.
    forms().show(WindowName::kSeatTubeAngle);
    if (auto* calculator = forms().find<SeatTubeAngleCalculatorInput>(WindowName::kSeatTubeAngle)) {
        calculator->receiveDistance(CalculatorDistanceText(entries()));
    }
}

// Turns the index, which starts at 0, back into a picture number: index 3 is picture 4.
int BikeSetupWindow::visiblePicture() const {
    return m_pictures->currentIndex() + 1;
}

// Brings a picture to the front and sets its caption in italics. All captions are gone through, so
// the one marked before becomes upright again. Picture 4, for example, selects index 3 and marks
// "Vertical Saddle Height".
void BikeSetupWindow::showPicture(int number) {
    m_pictures->setCurrentIndex(number - 1);
    for (const auto& [label, picture] : m_dimensionLabels) {
        QFont font = label->font();
        font.setItalic(number != kGeneralPicture && picture == number);
        label->setFont(font);
    }
}

// Handles clicks on captions and the arrival of the focus on entries and buttons. Each event is
// still passed on at the end, so the widgets react to it as usual.
bool BikeSetupWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto* label = qobject_cast<QLabel*>(watched); label != nullptr && m_dimensionLabels.count(label) != 0) {
            showPicture(m_dimensionLabels.at(label));
        }
    } else if (event->type() == QEvent::FocusIn) {
        // The cast is valid because the event type has just been tested. The reason tells the Tab
        // key from a click or a focus set by the program.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit != nullptr && m_entryPictures.count(edit) != 0) {
            showPicture(m_entryPictures.at(edit));
            // An empty or non-numeric text is left unselected, so the user can correct it where
            // the cursor stands.
            if (IsNumeric(edit->text())) {
                // After the click that brought the focus has placed the cursor, so typing replaces the number.
                QTimer::singleShot(0, edit, &QLineEdit::selectAll);
            }
        } else if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            // Tabbing onto a button runs its checks; a click runs them with the button's action instead.
            if (watched == m_calculate) {
                // If the check fails, passes() moves the focus from the button back to the field
                // at fault. It does so with OtherFocusReason, which does not count as tabbing and
                // so starts no further check.
                ValidateBikeSetup2();
            } else if (watched == m_calculator) {
                // Checks less than the other button does, because the seat tube angle may still be
                // unknown when the calculator is opened.
                ValidateBikeSetup1();
            }
        }
    }
    return Form::eventFilter(watched, event);
}
