// Main window.
#include "app/main_window.h"

#include "app/database_copy_action.h"
#include "app/rider_csv_actions.h"
#include "app/shop_database_dialog.h"

#include "app/version.h"
#include "designer/designed_frame_source.h"
#include "fit/design_hand_off.h"
#include "fit/fit_hand_off.h"
#include "fit/ui/fit_history_window.h"
#include "fit/ui/size_data_window.h"
#include "graphics/rider_figure.h"
#include "graphics/rider_picture.h"
#include "graphics/ui/drawing_area.h"
#include "session/current_date.h"
#include "session/file_output.h"
#include "session/session.h"
#include "ui/accessible_names.h"
#include "ui/file_choice.h"
#include "ui/forms.h"
#include "ui/help_viewer.h"
#include "ui/message_box.h"
#include "ui/printing.h"
#include "ui/program_logo.h"
#include "ui/rider_actions.h"
#include "ui/window_names.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Lays out the main window and runs the picture in it: the buttons, the size slider and the menus
// lead to methods that draw the rider and the designed bicycle on one shared surface or erase
// them. The session's FitComputed and DesignComputed say which figures may be drawn, and its
// scales say how large they were drawn. Erasing needs the values used for drawing, so a figure is
// cleared before its scale or flag changes, and `m_drawnBike` keeps a copy of the session and
// entries behind the last bicycle.
const QString kHelpMain = QStringLiteral("personal velmora help.hlp");
const QString kWelcomeHelp = QStringLiteral("welcome.hlp");

// Device pixels per logical pixel of the drawing, so the figure is crisp on high-density screens.
double DrawingPixelRatio() {
    // Without a screen the ratio is 1.0, and a lower one is raised to that: 1.5 stays 1.5, while
    // 0.75 becomes 1.0.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? 1.0 : std::max(1.0, screen->devicePixelRatio());
}
}  // namespace

MainWindow::MainWindow(Forms& forms) : MainForm(forms, WindowName::kMain), m_surface(DrawingPixelRatio()) {
    setWindowTitle(QStringLiteral("Personal Velmora "));

    auto* central = new QWidget(this);
    auto* velmora = button(QStringLiteral("Command5"), QStringLiteral("Velmora"), true);
    auto* draw = button(QStringLiteral("cmdDrawRider"), QStringLiteral("Draw Rider"), true);
    // Stays disabled until setDrawRiderEnabled() is called, which finds the button by its object
    // name.
    draw->setEnabled(false);
    auto* clear = button(QStringLiteral("Command2"), QStringLiteral("Clear Graphics"), true);
    auto* riderData = button(QStringLiteral("Command4"), QStringLiteral("Rider Data"), true);
    // The frame designer's way in, in a row of its own; "Draw Bike" waits for a processed frame.
    auto* design = button(QStringLiteral("Command6"), QStringLiteral("Design"), true);
    auto* database = button(QStringLiteral("Command8"), QStringLiteral("DataBase"), true);
    m_drawBike = button(QStringLiteral("Command1"), QStringLiteral("Draw Bike"), true);
    m_drawBike->setEnabled(false);
    button(QStringLiteral("Command3"), QStringLiteral("Animate Cranks"), false);
    button(QStringLiteral("Command7"), QStringLiteral("Reports"), false);
    auto* handPosition = new QLabel(QStringLiteral("Hand Position"), central);
    handPosition->setObjectName(QStringLiteral("Label5"));
    handPosition->hide();
    const QStringList hands{QStringLiteral("Top"), QStringLiteral("Hoods"), QStringLiteral("Drops"),
                            QStringLiteral("Aero")};
    for (int i = 0; i < hands.size(); ++i) {
        auto* option = new QRadioButton(hands[i], central);
        option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        option->hide();
    }
    auto* designerLabel = new QLabel(QStringLiteral("Designer"), central);
    designerLabel->setObjectName(QStringLiteral("Label7"));
    m_hiddenLogo = new QLabel(central);
    m_hiddenLogo->setObjectName(QStringLiteral("Image2"));
    m_hiddenLogo->hide();

    auto* sliderTitle = new QLabel(QStringLiteral("Image Size"), central);
    sliderTitle->setObjectName(QStringLiteral("Label1"));
    sliderTitle->setAlignment(Qt::AlignCenter);
    auto* small = new QLabel(QStringLiteral("S"), central);
    small->setObjectName(QStringLiteral("Label2"));
    auto* large = new QLabel(QStringLiteral("L"), central);
    large->setObjectName(QStringLiteral("Label3"));
    m_slider = new QSlider(Qt::Horizontal, central);
    m_slider->setObjectName(QStringLiteral("Slider1"));
    // The drawing methods halve the position, so 1 to 13 stands for scales from 0.5 to 6.5 in
    // steps of 0.5, and the starting position 7 gives 3.5. The value is set before the signals are
    // connected, so it draws nothing.
    m_slider->setRange(1, 13);
    m_slider->setValue(7);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(2);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(1);
    m_slider->setMinimumWidth(200);
    sliderTitle->setBuddy(m_slider);

    // The drawing area works on the window's own `m_surface`, the one the drawing methods write
    // to. The two text lines below are its children, laid transparently over the figure.
    m_picture = new DrawingArea(m_surface, central);
    m_picture->setObjectName(QStringLiteral("Picture2"));
    m_nameLine = new QLineEdit(m_picture);
    m_nameLine->setObjectName(QStringLiteral("Text1"));
    m_nameLine->setFrame(false);
    m_nameLine->setReadOnly(true);
    m_nameLine->setFocusPolicy(Qt::NoFocus);
    m_nameLine->setFont(QFont(QStringLiteral("Arial"), 20));
    m_nameLine->setStyleSheet(QStringLiteral("background: transparent;"));
    // Placed by hand, not by a layout, so the picture must have its final size by now: the line
    // keeps a margin of 8 on each side, and a picture 600 wide would give it 584.
    m_nameLine->setGeometry(8, 6, m_picture->width() - 16, 44);
    NameInput(m_nameLine, QStringLiteral("Rider Name"));
    m_statusLine = new QLineEdit(m_picture);
    m_statusLine->setObjectName(QStringLiteral("Text2"));
    NameInput(m_statusLine, QStringLiteral("Drawing Status"));
    m_statusLine->setFrame(false);
    m_statusLine->setReadOnly(true);
    m_statusLine->setFocusPolicy(Qt::NoFocus);
    m_statusLine->setAlignment(Qt::AlignCenter);
    m_statusLine->setStyleSheet(QStringLiteral("background: transparent;"));
    // Sits at the bottom edge: it starts 28 above it and is 24 high, which leaves 4 free below.
    m_statusLine->setGeometry(8, m_picture->height() - 28, m_picture->width() - 16, 24);

    auto* personal = new QLabel(QStringLiteral("Personal"), central);
    personal->setObjectName(QStringLiteral("Label6"));
    personal->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    personal->setAlignment(Qt::AlignCenter);
    auto* logo = new QLabel(central);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setPixmap(ProgramLogo(forms.context().installFolder));
    logo->setAlignment(Qt::AlignCenter);

    auto* fitting = new QHBoxLayout;
    fitting->addWidget(velmora);
    fitting->addWidget(draw);
    fitting->addWidget(clear);
    fitting->addWidget(riderData);
    fitting->addStretch(1);
    auto* designer = new QHBoxLayout;
    designer->addWidget(designerLabel);
    designer->addWidget(design);
    designer->addWidget(database);
    designer->addWidget(m_drawBike);
    designer->addStretch(1);
    auto* rows = new QVBoxLayout;
    rows->addLayout(fitting);
    rows->addLayout(designer);
    auto* buttons = new QHBoxLayout;
    buttons->addLayout(rows, 1);
    auto* sliderBox = new QGridLayout;
    sliderBox->addWidget(sliderTitle, 0, 0, 1, 3);
    sliderBox->addWidget(small, 1, 0);
    sliderBox->addWidget(m_slider, 1, 1);
    sliderBox->addWidget(large, 1, 2);
    buttons->addLayout(sliderBox);

    auto* side = new QVBoxLayout;
    side->addWidget(personal);
    side->addWidget(logo);
    side->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(side);
    body->addWidget(m_picture, 0, Qt::AlignTop);

    auto* layout = new QVBoxLayout(central);
    layout->addLayout(buttons);
    layout->addLayout(body, 1);
    setCentralWidget(central);

    // These lambdas say this->forms() because the constructor's parameter `forms` hides the
    // method, and only `this` is captured.
    connect(velmora, &QPushButton::clicked, this, [this] { this->forms().show(WindowName::kBodyMeasurements); });
    connect(draw, &QPushButton::clicked, this, &MainWindow::drawRider);
    connect(clear, &QPushButton::clicked, this, &MainWindow::clearGraphics);
    connect(riderData, &QPushButton::clicked, this, [this] { this->forms().show(WindowName::kCustomerData); });
    connect(design, &QPushButton::clicked, this, [this] {
        // The window is only loaded here, not shown by this handler; openDesign() takes over from
        // there. If load() yields no window of this type, the click does nothing.
        if (auto* screen = this->forms().load<DesignParametersInput>(WindowName::kDesignParameters)) {
            screen->openDesign();
        }
    });
    connect(database, &QPushButton::clicked, this, [this] {
        // Loaded first and shown second, because Qt applies a modality only when a window is
        // shown; set on a visible window it would have no effect until the next time.
        if (Form* catalogue = this->forms().load(WindowName::kHardwareMaintenance)) {
            catalogue->setWindowModality(Qt::ApplicationModal);
            this->forms().show(WindowName::kHardwareMaintenance);
        }
    });
    connect(m_drawBike, &QPushButton::clicked, this, &MainWindow::drawBike);
    // With Qt's default tracking the signal comes at each new position while the handle is
    // dragged, so the figures are erased and redrawn along the way.
    connect(m_slider, &QSlider::valueChanged, this, &MainWindow::sliderMoved);
    // A click on the handle that leaves the position as it was draws too (after a fit, before "Draw Rider").
    connect(m_slider, &QSlider::sliderReleased, this, [this] { sliderMoved(m_slider->value()); });

    buildMenus();
    buildStatusBar();
    HelpViewer::InstallContextHelp(this, forms.context().installFolder, kHelpMain);
}

// The object name is the handle by which other code finds a button, so it must not change with the
// caption. The button starts as a child of the window; adding it to the central widget's layouts
// moves it under that widget.
QPushButton* MainWindow::button(const QString& name, const QString& caption, bool visible) {
    auto* pushButton = new QPushButton(caption, this);
    pushButton->setObjectName(name);
    pushButton->setVisible(visible);
    if (!visible) {
        pushButton->hide();
    }
    return pushButton;
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* print = file->addAction(QStringLiteral("Print Graphics"), this, &MainWindow::printGraphics);
    print->setObjectName(QStringLiteral("mnuGraphicsPrint"));
    print->setShortcut(QKeySequence::Print);
    // Passes a function instead of a finished job, so the job can be made from the window as it
    // looks when the preview is asked for.
    Printing::AddPreviewAction(file, this, QStringLiteral("mnuGraphicsPrintPreview"), [this] { return graphicsJob(); });
    QAction* pdf = file->addAction(QStringLiteral("Save Graphics as PDF\u2026"), this, &MainWindow::saveGraphicsAsPdf);
    pdf->setObjectName(QStringLiteral("mnuGraphicsPdf"));
    QAction* drawing = file->addAction(QStringLiteral("Save Drawing…"), this, &MainWindow::saveDrawing);
    drawing->setObjectName(QStringLiteral("mnuSaveDrawing"));
    // The rider's fit sheet, of the fit the size data report shows.
    const auto withSheet = [this](bool (*hand)(QWidget*, const Printing::Job&)) {
        // Only looks for a report that is already loaded. Without one there is no calculated fit
        // to print, and the fitter is told how to get one.
        if (const auto* report = this->forms().find<SizeDataWindow>(WindowName::kSizeData)) {
            hand(this, report->fitSheetJob());
            return;
        }
        MessageBox::Show(this,
                         QStringLiteral("The fit sheet shows a calculated fit. Choose \"Calculate Fit\" in the fit "
                                        "window first."),
                         QStringLiteral("Fit Sheet"));
    };
    // `withSheet` is captured by value because it is a local of buildMenus(), which has returned
    // long before the action is chosen. The three sheet actions differ only in the Printing
    // function they hand over.
    QAction* printSheet =
        file->addAction(QStringLiteral("Print Fit Sheet\u2026"), this, [withSheet] { withSheet(Printing::Print); });
    printSheet->setObjectName(QStringLiteral("mnuPrintFitSheet"));
    QAction* previewSheet = file->addAction(QStringLiteral("Fit Sheet Print Preview\u2026"), this,
                                            [withSheet] { withSheet(Printing::Preview); });
    previewSheet->setObjectName(QStringLiteral("mnuFitSheetPreview"));
    QAction* pdfSheet = file->addAction(QStringLiteral("Save Fit Sheet as PDF\u2026"), this,
                                        [withSheet] { withSheet(Printing::SaveAsPdf); });
    pdfSheet->setObjectName(QStringLiteral("mnuFitSheetPdf"));
    // Riders in and out as CSV, and the store the riders are kept in.
    file->addSeparator();
    QAction* exportRiders = file->addAction(QStringLiteral("Export Riders…"), this,
                                            [this] { ExportRidersToFile(this, this->forms().context().riders); });
    exportRiders->setObjectName(QStringLiteral("mnuExportRiders"));
    // The measurement window is looked up when the action runs, not when the menu is built. The
    // pointer is null while that window is not loaded, so the import has to cope with having no
    // window to tell.
    QAction* importRiders = file->addAction(QStringLiteral("Import Riders…"), this, [this] {
        ImportRidersFromFile(this, this->forms().context().riders,
                             this->forms().find<RiderActions>(WindowName::kBodyMeasurements));
    });
    importRiders->setObjectName(QStringLiteral("mnuImportRiders"));
    QAction* importGeometry = file->addAction(QStringLiteral("Import Frame Geometry…"), this, [this] {
        ImportFrameGeometryFromFile(this, this->forms().context().hardware);
    });
    importGeometry->setObjectName(QStringLiteral("mnuImportFrameGeometry"));
    QAction* shopDatabase = file->addAction(QStringLiteral("Shop Database…"), this, [this] {
        // open() returns at once and leaves the dialog running, so it cannot be a local object;
        // WA_DeleteOnClose frees it when it closes.
        auto* dialog = new ShopDatabaseDialog(this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
    shopDatabase->setObjectName(QStringLiteral("mnuShopDatabase"));
    QAction* copyToShop = file->addAction(QStringLiteral("Copy Local Files to Shop Database…"), this, [this] {
        CopyLocalFilesToShopDatabase(this, this->forms().context().riders, this->forms().context().hardware);
    });
    copyToShop->setObjectName(QStringLiteral("mnuCopyToShopDatabase"));
    // Start-up reads a database file whole only after a copy of the program ended without closing it; the fitter
    // may ask for it at any time.
    QAction* check = file->addAction(QStringLiteral("Check Database"), this, [this] {
        QStringList found;
        // Both stores are checked before anything is shown, so the fitter gets one message with a
        // blank line between the two results.
        for (const Store& store : {this->forms().context().riders, this->forms().context().hardware}) {
            if (const QString result = store.checkDatabase(); !result.isEmpty()) {
                found << result;
            }
        }
        MessageBox::Show(this, found.join(QStringLiteral("\n\n")), QStringLiteral("Check Database"));
    });
    check->setObjectName(QStringLiteral("mnuCheckDatabase"));
    file->addSeparator();
    // Closes the window instead of quitting the application, so the window's own close handling
    // runs first.
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, [this] { close(); });
    exit->setObjectName(QStringLiteral("mnuExit"));
    // Ctrl+Q from any of the program's windows ends it the way "Exit" does, storing what is pending. The desktop's
    // own quit keys where it has them; Windows' key scheme has none, and neither has a bare session.
    const QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
    exit->setShortcuts(quitKeys.isEmpty() ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Q)} : quitKeys);
    exit->setShortcutContext(Qt::ApplicationShortcut);

    QMenu* velmora = menuBar()->addMenu(QStringLiteral("&Velmora"));
    velmora->setObjectName(QStringLiteral("mnuVelmora"));
    QAction* measure = velmora->addAction(QStringLiteral("Measure"), this,
                                          [this] { this->forms().show(WindowName::kBodyMeasurements); });
    measure->setObjectName(QStringLiteral("mnuMeasure"));
    // Rider additions, on the measurement window's riders: it is shown first, as "Measure" shows it.
    velmora->addSeparator();
    const auto onRiders = [this](void (RiderActions::*action)()) {
        // show() returns a general window, and the cast asks whether it offers the rider actions.
        // If it does not, or nothing could be shown, the menu entry does nothing.
        if (auto* riders = dynamic_cast<RiderActions*>(this->forms().show(WindowName::kBodyMeasurements))) {
            (riders->*action)();
        }
    };
    QAction* findRider = velmora->addAction(QStringLiteral("Find Rider…"), this, [this] { FindRider(this->forms()); });
    findRider->setObjectName(QStringLiteral("mnuFindRider"));
    findRider->setShortcut(QKeySequence::Find);
    QAction* deleteRider =
        velmora->addAction(QStringLiteral("Delete Rider…"), this, [onRiders] { onRiders(&RiderActions::deleteRider); });
    deleteRider->setObjectName(QStringLiteral("mnuDeleteRider"));
    QAction* history = velmora->addAction(QStringLiteral("Fit History"), this, [this] { showFitHistory(); });
    history->setObjectName(QStringLiteral("mnuFitHistory"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* helpMain = help->addAction(QStringLiteral("Help Main"), this, &MainWindow::showHelpMain);
    helpMain->setObjectName(QStringLiteral("mnuHelpMain"));
    QAction* welcome = help->addAction(QStringLiteral("Welcome Help"), this, &MainWindow::showWelcomeHelp);
    welcome->setObjectName(QStringLiteral("mnuWelcome"));
    QAction* about = help->addAction(QStringLiteral("About"), this, [this] { this->forms().show(WindowName::kAbout); });
    about->setObjectName(QStringLiteral("mnuHelpAbout"));
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    auto* text = new QLabel(bar);
    text->setObjectName(QStringLiteral("Panel1"));
    auto* date = new QLabel(bar);
    date->setObjectName(QStringLiteral("Panel2"));
    auto* time = new QLabel(bar);
    time->setObjectName(QStringLiteral("Panel3"));
    // Which store the riders are kept in, so a fitter at a shop station sees whether fits reach the shop database.
    auto* store = new QLabel(forms().context().riders.shownName(), bar);
    store->setObjectName(QStringLiteral("lblStore"));
    bar->addWidget(text, 1);
    bar->addPermanentWidget(store);
    bar->addPermanentWidget(date);
    bar->addPermanentWidget(time);
    // Captures the two labels by value, since the local pointers are gone when the timer fires.
    // The window is the parent of the timer and the context of its connection, so the ticking ends
    // with it.
    const auto tick = [date, time] {
        date->setText(CurrentDate());
        time->setText(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat));
    };
    // Called once directly, otherwise date and time would stay blank until the timer's first
    // signal a second later.
    tick();
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, tick);
    clock->start(1000);
}

// The session lives outside this window, so its flags are cleared on loading: until a fit or a
// design is computed, moving the slider must not draw anything.
void MainWindow::onLoad() {
    session().DesignComputed = 0;
    session().FitComputed = 0;
    // The hidden logo; a missing file leaves it empty and does not stop start-up.
    m_hiddenLogo->setPixmap(ProgramLogo(forms().context().installFolder));
}

QColor MainWindow::figureColor() const {
    // Black on the white picture, as in the usual colour scheme: erasing depends on the pair, and a dark desktop
    // theme's light button text would vanish on the white picture.
    return QColor(Qt::black);
}

void MainWindow::setStatusLine(const QString& text) {
    m_statusLine->setText(text);
}

// Draws the rider at the slider's size. The scale is written to the session and stays there,
// because clearGraphics() later needs the same one to erase this figure.
void MainWindow::drawRider() {
    m_surface.setForeColor(figureColor());
    // The division is by 2.0 so that odd positions keep their half: position 7 gives 3.5, where an
    // integer division would give 3.
    session().RiderScale = m_slider->value() / 2.0;
    QString status = m_statusLine->text();
    // `status` goes in with the text now on the status line, and whatever DrawRider leaves in it
    // is shown afterwards.
    DrawRider(session(), m_surface, status);
    setStatusLine(status);
    m_riderDrawn = true;
}

// Erases with the session's present scales and flags, so callers change those only afterwards. The
// bicycle is erased from the copy kept when it was drawn, since the design entries may have been
// edited since; null says that none was drawn.
void MainWindow::clearGraphics() {
    QString status = m_statusLine->text();
    ClearGraphics(session(), m_surface, status, m_drawnBike ? &*m_drawnBike : nullptr);
    m_surface.forgetIfBlank();
    setStatusLine(status);
    // Tells designProcessed() that there is no rider to redraw. `m_drawnBike` is kept on purpose:
    // saveDrawing() still uses it, and only endDesign() drops it.
    m_riderDrawn = false;
}

// Draws the bicycle of the design window's present entries at the slider's size. When that window
// is not loaded there is nothing to read, and picture and session stay as they are.
void MainWindow::drawBike() {
    const auto* design = forms().find<DesignedFrameSource>(WindowName::kDesignParameters);
    if (design == nullptr) {
        return;
    }
    Session& s = session();
    m_surface.setForeColor(figureColor());
    s.BikeScale = m_slider->value() / 2.0;
    // The entries are read once, so that the bicycle drawn and the copy kept for erasing it cannot
    // differ.
    const DesignEntries entries = design->designEntries();
    DrawBike(s, entries, m_surface);
    // Taken after the new scale is set and the bicycle is drawn. The session is copied, not
    // referred to, so later changes to it do not reach what is needed for erasing.
    m_drawnBike = DrawnBike{s, entries};
}

// The position passed in is not used, as the drawing methods read the slider themselves.
void MainWindow::sliderMoved(int /*position*/) {
    // Erase what is drawn at the old scale, then draw it again at the new one.
    clearGraphics();
    // Up to here the session still holds the old scales; the calls below write the new ones. Going
    // from position 7 to 9, the figures are erased at 3.5 and drawn at 4.5. The flags decide, not
    // what was visible, so a computed fit appears even if "Draw Rider" was never pressed.
    if (session().DesignComputed == 1) {
        drawBike();
    }
    if (session().FitComputed == 1) {
        drawRider();
    }
}

// Called for a processed design, which makes the bicycle available to "Draw Bike" but does not
// draw it.
void MainWindow::designProcessed() {
    Session& s = session();
    // A rider drawn with its level top tube is erased so, then drawn again without it; a rider not on the picture
    // stays off it.
    const bool redrawRider = s.DesignComputed == 0 && s.FitComputed == 1 && m_riderDrawn;
    if (redrawRider) {
        clearGraphics();
    }
    // Has to stand between erasing and redrawing: set earlier, the rider would be erased without
    // the top tube it was drawn with, and that line would remain.
    s.DesignComputed = 1;
    if (redrawRider) {
        drawRider();
    }
    m_drawBike->setEnabled(true);
}

// Does nothing unless a design is computed, so calling it twice does no harm.
void MainWindow::endDesign() {
    if (session().DesignComputed != 1) {
        return;
    }
    // Comes before the flag and the kept bicycle are reset, because erasing relies on both. It
    // clears the rider too, and this method does not draw it again.
    clearGraphics();
    session().DesignComputed = 0;
    m_drawnBike.reset();
    m_drawBike->setEnabled(false);
}

// Closes what belongs to the open fit before another rider's turn. `nextRiderId` may be an invalid
// QVariant, which means that no next rider is known; the fit window is then closed in any case.
void MainWindow::endOpenFit(const QVariant& nextRiderId) {
    if (session().FitComputed == 1) {
        endFit();
    }
    // Noted before the report is unloaded, since the test at the end would otherwise find it gone.
    const bool reportOpen = forms().isLoaded(WindowName::kSizeData);
    forms().unload(WindowName::kSizeData);  // with the bike setup it owns
    const auto* fit = forms().find<FitPreferencesInput>(WindowName::kFitPreferences);
    if (fit != nullptr && nextRiderId.isValid() && fit->holdsRider(nextRiderId)) {
        return;  // the same rider again: the choices and the name stay
    }
    // If only the report was open, the name is still cleared, as it belonged to that fit. If
    // neither window was open, the name stays as it is.
    if (fit != nullptr || reportOpen) {
        forms().unload(WindowName::kFitPreferences);
        setRiderName(QString());
    }
}

Printing::Job MainWindow::graphicsJob() {
    // The window as it appears; the drawing area draws the figure afresh at the page's resolution.
    Printing::Job job = Printing::WindowJob(this, ProductName(), QPageLayout::Landscape);
    job.fileName = FileChoice::SuggestedFileName(riderName(), QStringLiteral("graphics"), QStringLiteral(".pdf"));
    return job;
}

void MainWindow::printGraphics() {
    Printing::Print(this, graphicsJob());
}

void MainWindow::saveGraphicsAsPdf() {
    Printing::SaveAsPdf(this, graphicsJob());
}

// Saves the figure from the session's data, not from the pixels on screen. A computed fit is
// therefore enough, even if the picture is blank.
void MainWindow::saveDrawing() {
    if (session().FitComputed != 1) {
        MessageBox::Show(this,
                         QStringLiteral("There is no rider figure to save yet. Calculate a fit, then press "
                                        "\"Draw Rider\"."),
                         QStringLiteral("Save Drawing"));
        return;
    }
    const QString chosen = FileChoice::AskSaveFileName(
        this, QStringLiteral("Save Drawing"),
        FileChoice::SuggestedFileName(riderName(), QStringLiteral("drawing"), QStringLiteral(".png")),
        QStringLiteral("PNG picture (*.png);;SVG drawing (*.svg)"));
    // An empty name means that the fitter cancelled, so this ends without a message.
    if (chosen.isEmpty()) {
        return;
    }
    // The ending of the name decides, not the filter picked in the dialog: "rider.SVG" is saved as
    // SVG, while "rider" or "rider.pdf" is saved as PNG.
    const PictureFormat format =
        chosen.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) ? PictureFormat::Svg : PictureFormat::Png;
    const QString path = format == PictureFormat::Svg ? chosen : WithFileSuffix(chosen, QStringLiteral(".png"));
    // At the slider's size, also when the figure has not been drawn since "Calculate Fit"; three times the
    // drawing area's width is sharp on paper and in documents, and SVG scales to any size.
    Session figure = session();
    // Set on the copy only. The session must keep the scale at which the figure on screen was
    // drawn, or the next clearGraphics() would erase it at the wrong size.
    figure.RiderScale = m_slider->value() / 2.0;
    // The designed bicycle as the picture shows it; without one the rider keeps the level top tube.
    std::optional<DrawnBike> bike;
    if (figure.DesignComputed == 1 && m_drawnBike) {
        bike = m_drawnBike;
        // `bike` is a copy as well, so `m_drawnBike` keeps the scale of the bicycle on screen
        // while the saved one gets the rider's.
        bike->session.BikeScale = figure.RiderScale;
    } else {
        // Also reached when a design is computed but its bicycle was never drawn; the copy then
        // counts as having no design.
        figure.DesignComputed = 0;
    }
    // A drawing area 600 wide gives a picture 1800 wide. The last argument is null when no bicycle
    // goes with the rider.
    const QString failure =
        WriteRiderPicture(figure, path, format, 3 * m_surface.logicalSize().width(), bike ? &*bike : nullptr);
    if (!failure.isEmpty()) {
        MessageBox::Show(this, failure, QStringLiteral("Save Drawing"));
    }
}

void MainWindow::showFitHistory() {
    // The rider being fitted, else the one chosen in the measurement window.
    if (ShowFitHistoryOfFitRider(forms())) {
        return;
    }
    // Showing the measurement window is part of this path, so it comes up even if no rider is
    // chosen in it.
    if (auto* riders = dynamic_cast<RiderActions*>(forms().show(WindowName::kBodyMeasurements))) {
        // An id of 0 or less stands for no current rider, and no history is opened for it.
        if (riders->currentRiderId() > 0) {
            ShowFitHistory(forms(), riders->currentRiderId(), riders->currentRiderName());
        }
    }
}

void MainWindow::showHelpMain() {
    HelpViewer::Open(this, forms().context().installFolder, kHelpMain);
}

void MainWindow::showWelcomeHelp() {
    HelpViewer::Open(this, forms().context().installFolder, kWelcomeHelp);
}

// Reads back what setRiderName() put into the name line. An emptied line therefore also takes the
// name out of the file names suggested for saving.
QString MainWindow::riderName() const {
    return m_nameLine->text();
}

void MainWindow::setRiderName(const QString& name) {
    m_nameLine->setText(name);
}

// The smallest rectangle, in screen coordinates, around the visible buttons. A null rectangle adds
// nothing in Qt's union, so the first button sets the area, and with no button visible the result
// is null. For example, buttons 80 wide at x 10 and x 100 give an area from x 10 that is 170 wide.
QRect MainWindow::buttonsArea() const {
    QRect area;
    for (const QPushButton* shown : findChildren<QPushButton*>()) {
        // findChildren() searches all levels and so also reaches buttons inside windows that have
        // this one as parent.
        if (shown->isVisible() && shown->window() == this) {  // not those of the windows it owns
            area |= QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size());
        }
    }
    return area;
}

void MainWindow::setDrawRiderEnabled(bool enabled) {
    // The name must match the one given in the constructor, because the result is used directly;
    // renaming the button there means renaming it here.
    findChild<QPushButton*>(QStringLiteral("cmdDrawRider"))->setEnabled(enabled);
}
