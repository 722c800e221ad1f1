// Size data report and its printed page.
#include "fit/ui/size_data_window.h"

#include "bikesetup/bike_setup_units.h"
#include "fit/design_hand_off.h"
#include "fit/fit_coordinates.h"
#include "fit/fit_hand_off.h"
#include "fit/frame_match.h"
#include "fit/ui/bikes_that_fit_window.h"
#include "fit/ui/fit_history_window.h"
#include "fit/ui/fit_pictures.h"
#include "fit/ui/fit_window.h"
#include "fit/ui/report_print_jobs.h"
#include "session/current_date.h"
#include "session/session.h"
#include "ui/forms.h"
#include "ui/main_form.h"
#include "ui/printing.h"
#include "ui/window_names.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shows a computed fit and lets the user change its unit, print it, or pass it on to the bike
// setup and design windows. ShowSizeData loads the window, fills it from the session and puts it
// in place of the fit preferences, which are hidden, not unloaded. Choosing a unit stores its
// position in the session and goes through ShowSizeData again, so the session stays the source of
// the shown values. Printing takes the field texts as they stand on screen. Both ways out call
// leaveFit before the report is unloaded.
constexpr int kLastReadOnlyField = 10;  // Text1 to Text10 are read-only; the rest accept typing

}  // namespace

SizeDataWindow::SizeDataWindow(Forms& forms) : Form(forms, WindowName::kSizeData) {
    setWindowTitle(QString::fromLatin1(kSizeDataCaption));
    buildWindow();
}

void SizeDataWindow::buildWindow() {
    auto* central = new QWidget(this);

    m_heading = new QLabel(central);
    m_heading->setObjectName(QStringLiteral("Label12"));
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.5);
    m_heading->setFont(headingFont);
    m_heading->setAlignment(Qt::AlignCenter);
    // The minimum height keeps the heading's row from shrinking when there is no rider name to
    // show.
    m_heading->setMinimumHeight(QFontMetrics(headingFont).height() + 6);

    // The sixteen fields: twelve fit values in a column, the Lumbrod readings in a block below.
    auto* values = new QGridLayout;
    values->setHorizontalSpacing(10);
    values->setVerticalSpacing(4);
    auto* lumbrod = new QGroupBox(QString::fromLatin1(kLumbrodHeading), central);
    lumbrod->setObjectName(QStringLiteral("fraLumbrod"));
    lumbrod->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    auto* lumbrodBody = new QWidget(lumbrod);
    // Children inherit the group box's bold font, so this inner widget sets the weight back to
    // normal and only the title stays bold.
    lumbrodBody->setStyleSheet(QStringLiteral("font-weight: normal;"));
    auto* lumbrodGrid = new QGridLayout(lumbrodBody);
    lumbrodGrid->setContentsMargins(0, 0, 0, 0);
    auto* lumbrodLayout = new QVBoxLayout(lumbrod);
    lumbrodLayout->addWidget(lumbrodBody);
    for (int i = 0; i < kSizeDataFieldCount; ++i) {
        const SizeDataRow& def = kSizeDataRows[static_cast<std::size_t>(i)];
        const bool inLumbrod = i >= kFirstLumbrodField;
        auto* field = new QLineEdit(inLumbrod ? lumbrodBody : central);
        field->setObjectName(QString::fromLatin1(def.field));
        field->setAlignment(Qt::AlignRight);
        // The index counts from zero: i = 9 is the tenth field and still read-only, i = 10 is the
        // first that accepts typing. Typed text reaches the printed page through page(), but the
        // next fillFields overwrites it.
        field->setReadOnly(i < kLastReadOnlyField);
        field->setFixedWidth(84);
        if (def.toolTip != nullptr) {
            field->setToolTip(QString::fromLatin1(def.toolTip));
        }
        auto* label = new QLabel(QString::fromLatin1(def.label), field->parentWidget());
        label->setObjectName(QStringLiteral("lbl") + field->objectName());
        label->setBuddy(field);
        if (inLumbrod) {
            // Lumbrod fields sit side by side, label above field, with columns counted from the
            // block's first field: kFirstLumbrodField itself gets column 0.
            const int column = i - kFirstLumbrodField;
            label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            lumbrodGrid->addWidget(label, 0, column, Qt::AlignHCenter | Qt::AlignBottom);
            lumbrodGrid->addWidget(field, 1, column, Qt::AlignHCenter);
        } else {
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            values->addWidget(label, i, 0);
            values->addWidget(field, i, 1);
        }
        m_fields[static_cast<std::size_t>(i)] = field;
    }

    // The unit list under its picture, and the buttons.
    auto* picture = new QLabel(central);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(SizeDataPicture());
    picture->setAlignment(Qt::AlignCenter);
    auto* unitsLabel = new QLabel(QString::fromLatin1(kOutputUnitsLabel), central);
    m_units = new QComboBox(central);
    m_units->setObjectName(QStringLiteral("Combo1"));
    // The position in this list, not the item data, is what onUnitSelected stores and page()
    // passes on, so the order of kUnitRows decides which unit an index means.
    for (const UnitRow& row : kUnitRows) {
        m_units->addItem(QString::fromLatin1(row.reportText), row.itemData);
    }
    m_units->setCurrentIndex(-1);  // the creation selects millimetres
    unitsLabel->setBuddy(m_units);
    auto* parameters = new QPushButton(QStringLiteral("Velmora Parameters"), central);
    parameters->setObjectName(QStringLiteral("Command2"));
    auto* close = new QPushButton(QStringLiteral("Close"), central);
    close->setObjectName(QStringLiteral("Command3"));
    auto* bikeSetup = new QPushButton(QStringLiteral("Bike Setup"), central);
    bikeSetup->setObjectName(QStringLiteral("Command4"));
    // The way into the frame designer with the fitted frame.
    auto* designer = new QPushButton(QStringLiteral("Send Data to Designer"), central);
    designer->setObjectName(QStringLiteral("Command1"));
    for (QPushButton* button : {parameters, bikeSetup, close, designer}) {
        button->setMinimumHeight(30);
    }

    auto* side = new QVBoxLayout;
    side->addWidget(picture);
    side->addWidget(unitsLabel);
    side->addWidget(m_units);
    side->addSpacing(16);
    side->addWidget(parameters);
    side->addWidget(bikeSetup);
    side->addWidget(close);
    side->addWidget(designer);
    side->addStretch(1);
    // Where the fit puts the saddle and the handlebar from the bottom bracket, in stack-and-reach terms.
    auto* coordinates = new QGroupBox(QStringLiteral("Fit Coordinates"), central);
    coordinates->setObjectName(QStringLiteral("fraFitCoordinates"));
    auto* coordinateGrid = new QGridLayout(coordinates);
    coordinateGrid->setVerticalSpacing(4);
    for (std::size_t i = 0; i < kFitCoordinateRows.size(); ++i) {
        auto* field = new QLineEdit(coordinates);
        field->setObjectName(QString::fromLatin1(kFitCoordinateRows[i].key));
        field->setAlignment(Qt::AlignRight);
        field->setReadOnly(true);
        field->setFixedWidth(84);
        auto* label = new QLabel(QString::fromLatin1(kFitCoordinateRows[i].label), coordinates);
        label->setBuddy(field);
        // Five rows to a block, and each block takes two grid columns, one for labels and one for
        // fields. For i = 7 the row is 2 and the label column 2, with the field in column 3.
        const int row = static_cast<int>(i % 5);
        const int column = static_cast<int>(i / 5) * 2;
        coordinateGrid->addWidget(label, row, column, Qt::AlignRight | Qt::AlignVCenter);
        coordinateGrid->addWidget(field, row, column + 1);
        m_coordinates[i] = field;
    }
    auto* report = new QVBoxLayout;
    report->addLayout(values);
    report->addWidget(lumbrod);
    report->addWidget(coordinates);
    report->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(side);
    body->addSpacing(12);
    body->addLayout(report, 1);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(m_heading);
    layout->addLayout(body, 1);
    setCentralWidget(central);

    // The job is built inside the lambda, so it reads the fields when the lambda is called and not
    // while the window is being built.
    Printing::AddPrintMenu(this, QStringLiteral("VmDataOutPrnt"), QStringLiteral("VmDataOutPdf"),
                           [this] { return SizeDataPrintJob(page()); });

    // An addition: the rider's stored fits, this one newest.
    QMenu* fits = menuBar()->addMenu(QStringLiteral("&Fits"));
    fits->setObjectName(QStringLiteral("mnuFits"));
    QAction* history =
        fits->addAction(QStringLiteral("Fit History"), this, [this] { ShowFitHistoryOfFitRider(this->forms()); });
    history->setObjectName(QStringLiteral("mnuFitHistory"));
    QAction* bikes =
        fits->addAction(QStringLiteral("Bikes That Fit"), this, [this] { ShowBikesThatFit(this->forms()); });
    bikes->setObjectName(QStringLiteral("mnuBikesThatFit"));
    fits->addSeparator();
    QAction* printSheet = fits->addAction(QStringLiteral("Print Fit Sheet\u2026"), this,
                                          [this] { Printing::Print(this, fitSheetJob()); });
    printSheet->setObjectName(QStringLiteral("mnuPrintFitSheet"));
    Printing::AddPreviewAction(
        fits, this, QStringLiteral("mnuFitSheetPreview"), [this] { return fitSheetJob(); },
        QStringLiteral("Fit Sheet Print Preview\u2026"));
    QAction* pdfSheet = fits->addAction(QStringLiteral("Save Fit Sheet as PDF\u2026"), this,
                                        [this] { Printing::SaveAsPdf(this, fitSheetJob()); });
    pdfSheet->setObjectName(QStringLiteral("mnuFitSheetPdf"));

    // Connected only after the list is filled and set to -1, so building the window never runs
    // onUnitSelected, which would load and show the report from its own constructor.
    connect(m_units, &QComboBox::currentIndexChanged, this, &SizeDataWindow::onUnitSelected);
    connect(parameters, &QPushButton::clicked, this, &SizeDataWindow::VelmoraParameters);
    connect(bikeSetup, &QPushButton::clicked, this, &SizeDataWindow::BikeSetup);
    connect(close, &QPushButton::clicked, this, &SizeDataWindow::CloseReport);
    connect(designer, &QPushButton::clicked, this, &SizeDataWindow::SendDataToDesigner);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &SizeDataWindow::CloseReport);
}

void SizeDataWindow::onLoad() {
    // The change from -1 to 0 fires onUnitSelected, which sets the session's unit to the first one
    // and fills the fields through ShowSizeData. Had the list been left at 0, no change would be
    // signalled and the session would keep its former unit.
    m_units->setCurrentIndex(0);
    if (auto* main = forms().find<MainForm>(WindowName::kMain)) {
        m_heading->setText(main->riderName());
    }
}

void SizeDataWindow::onUnitSelected(int position) {
    // Qt reports -1 when a list has no selection; that must not reach the session as a unit
    // position.
    if (position < 0) {
        return;
    }
    // The unit has to be in the session before ShowSizeData, because fillFields takes its texts
    // from the session and not from the list.
    session().OutputUnitsIndex = static_cast<std::int16_t>(position);
    ShowSizeData(forms());
    // The bike setup comparison follows the report's unit; it is created for that when it does not exist yet.
    if (auto* bikeSetup = forms().load<BikeSetupUnits>(WindowName::kBikeSetup)) {
        bikeSetup->setUnitsIndex(position);
    }
}

void SizeDataWindow::fillFields() {
    const std::array<QString, kSizeDataFieldCount> texts = SizeDataTexts(session());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        m_fields[i]->setText(texts[i]);
        // setText leaves the cursor at the end, so a text wider than the box would show its tail;
        // position 0 brings its start into view.
        m_fields[i]->setCursorPosition(0);
    }
    const auto coordinates = FitCoordinateTexts(session());
    for (std::size_t i = 0; i < coordinates.size(); ++i) {
        m_coordinates[i]->setText(coordinates[i]);
    }
}

void SizeDataWindow::leaveFit() {
    // The main window ends the fit when it is there; without it only the session's flag is left to
    // clear.
    if (auto* main = forms().find<MainForm>(WindowName::kMain)) {
        main->endFit();
    } else {
        session().FitComputed = 0;
    }
}

void SizeDataWindow::BikeSetup() {
    // The window is shown first, so that the lookup after it can find it; then it gets the
    // report's unit before its targets are shown.
    forms().show(WindowName::kBikeSetup);
    if (auto* bikeSetup = forms().find<BikeSetupUnits>(WindowName::kBikeSetup)) {
        bikeSetup->setUnitsIndex(session().OutputUnitsIndex);
        bikeSetup->ShowBikeSetupTargets();
    }
}

void SizeDataWindow::SendDataToDesigner() {
    // The rider the fit was handed for: the measured row's contact and names.
    FitHandOff rider;
    // This lookup works while the report is up because ShowSizeData only hides the fit
    // preferences. If that window is not loaded, the design starts with an empty hand-off: the
    // fit's values, but no rider details.
    if (const auto* fit = forms().find<FitPreferencesInput>(WindowName::kFitPreferences)) {
        rider = fit->heldRider();
    }
    forms().show(WindowName::kDesignParameters);
    if (auto* design = forms().find<DesignParametersInput>(WindowName::kDesignParameters)) {
        design->startNewDesign(MakeDesignFromFit(session(), rider));
    }
}

void SizeDataWindow::VelmoraParameters() {
    leaveFit();
    forms().show(WindowName::kFitPreferences);
    // Unloading comes last, since the steps before it still use this window's session and forms.
    forms().unload(objectName());
}

void SizeDataWindow::CloseReport() {
    // The reference is taken before anything is unloaded, so the steps after unload(objectName())
    // no longer go through a member of this window.
    Forms& all = forms();
    leaveFit();
    all.unload(objectName());
    all.unload(WindowName::kFitPreferences);
    if (auto* main = all.find<MainForm>(WindowName::kMain)) {
        main->setRiderName(QString());
    }
}

void SizeDataWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps Qt from closing the window by itself; CloseReport then unloads it
    // along with the fit preferences and ends the fit.
    event->ignore();
    CloseReport();
}

SizeDataPage SizeDataWindow::page() const {
    SizeDataPage content;
    content.riderName = m_heading->text();
    // With no unit selected the list gives -1, which becomes 0, the first unit, so the page always
    // has a position that is not negative.
    content.unitsIndex = std::max(0, m_units->currentIndex());
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        content.texts[i] = m_fields[i]->text();
    }
    content.date = CurrentDate();
    return content;
}

Printing::Job SizeDataWindow::fitSheetJob() const {
    FitSheet sheet{page(), session(), {}};
    // The three production frames that fit best, when the catalogue holds any.
    const ProductionFrameRows catalogue = forms().context().hardware.productionFrames();
    // If the catalogue reports an error, the sheet is still made, with its list of best frames
    // left empty.
    if (catalogue.error.isEmpty()) {
        // The match is computed from the session, so text typed into a report field changes the
        // sheet's report part but not the frames chosen.
        sheet.bestFrames = MatchFrames(catalogue.rows, ComputeFitCoordinates(session())).matches;
    }
    if (const auto* bikeSetup = forms().find<BikeSetupUnits>(WindowName::kBikeSetup)) {
        sheet.bikeSetup = bikeSetup->setupAdvice();
    }
    return FitSheetPrintJob(sheet);
}

void ShowSizeData(Forms& forms) {
    auto* report = qobject_cast<SizeDataWindow*>(forms.load(WindowName::kSizeData));
    // When the report cannot be loaded, nothing is hidden, so the user stays on the fit
    // preferences.
    if (report == nullptr) {
        return;
    }
    report->fillFields();
    // The fit window goes first, so the report it leaves for ends up the active window.
    forms.hide(WindowName::kFitPreferences);
    forms.show(WindowName::kSizeData);
}

void ReturnToFitPreferences(Forms& forms) {
    // This only looks for a report and does not create one. An open report must leave by
    // VelmoraParameters so that leaveFit runs; merely showing the preferences would leave the fit
    // marked as computed.
    if (auto* report = qobject_cast<SizeDataWindow*>(forms.find(WindowName::kSizeData))) {
        report->VelmoraParameters();
        return;
    }
    forms.show(WindowName::kFitPreferences);
}
