// Size data report and its printed page.
#include "fit/size_data_window.h"

#include "fit/fit_pictures.h"
#include "fit/fit_window.h"
#include "session/current_date.h"
#include "session/session.h"
#include "ui/forms.h"
#include "ui/main_form.h"
#include "ui/printing.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kFirstLumbrodField = 12;  // Text13: fields 13 to 16 form the Lumbrod block
// Used as an exclusive bound on the zero-based index: 9 (Text10) is still read-only, 10 (Text11)
// is the first that accepts typing.
constexpr int kLastReadOnlyField = 10;  // Text1 to Text10 are read-only; the rest accept typing

// The unit a field's value is in on the printed page; empty: the output unit.
const char* FieldUnit(int index) {
    // The entries run parallel to kSizeDataRows, so a row added or moved there needs the same
    // change here. Fixed units belong to rows whose number stays the same in every output unit,
    // such as mm for Text7 and rpm for Text10.
    static constexpr const char* kUnits[kSizeDataFieldCount] = {"",   "",    "", "\u00b0", "",   "",   "mm", "",
                                                                "mm", "rpm", "", "",       "cm", "cm", "cm", "\u00b0"};
    return kUnits[index];
}

QString UnitAbbreviation(int unitsIndex) {
    static constexpr const char* kAbbreviations[] = {"mm", "cm", "in"};
    // The clamp keeps the subscript inside the table: -1 gives "mm" and 5 gives "in".
    return QString::fromLatin1(kAbbreviations[std::clamp(unitsIndex, 0, 2)]);
}

QString UnitName(int unitsIndex) {
    return QString::fromLatin1(kOutputUnitRows[static_cast<std::size_t>(std::clamp(unitsIndex, 0, 2))].text).trimmed();
}

// A printed row reserves one text line for its label, so "Saddle\nHeight" has to become "Saddle
// Height".
QString OneLine(const char* label) {
    return QString::fromLatin1(label).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

}  // namespace

// ---- The printed page ----

void PaintSizeDataPage(QPainter& p, const QRectF& page, const SizeDataPage& content) {
    // Paired with the restore at the end, so the caller gets its pen, font and render hints back.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Lengths on the page in points (1/72 inch) whatever the device's resolution.
    const double dpi = p.device()->logicalDpiY();
    // Turns points into device units: at 300 dpi, 18 points become 75. The vertical resolution
    // serves both directions.
    const auto pt = [dpi](double points) { return points * dpi / 72.0; };
    // Takes plain points, not the result of pt: Qt scales a font's point size to the device
    // itself, and converting first would scale it twice.
    const auto font = [](double points, bool bold) {
        QFont f(QStringLiteral("Helvetica"));
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    };
    const QColor ink(25, 25, 25);
    const QColor accent(22, 58, 110);
    const QColor grey(105, 105, 105);
    const QColor shade(236, 241, 248);

    const QRectF area = page.adjusted(pt(18), pt(10), -pt(18), -pt(10));
    const double left = area.left();
    const double width = area.width();
    // The top of the next thing to draw. The row and heading lambdas below capture it by reference
    // and move it down, so the order of their calls is the layout.
    double y = area.top();

    // Title and the day of printing.
    p.setPen(accent);
    p.setFont(font(20, true));
    // The metrics are given the paint device so that heights come out in its units; metrics for
    // the screen would be too small on a high-resolution printer.
    const QFontMetricsF titleMetrics(p.font(), p.device());
    p.drawText(QRectF(left, y, width * 0.7, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromLatin1(kSizeDataCaption));
    p.setPen(grey);
    p.setFont(font(9, false));
    p.drawText(QRectF(left, y, width, titleMetrics.height()), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Personal Velmora\n") + content.date);
    y += titleMetrics.height() + pt(4);
    p.fillRect(QRectF(left, y, width, pt(2)), accent);
    y += pt(14);

    // The rider and the output unit.
    p.setPen(grey);
    p.setFont(font(9, false));
    const QFontMetricsF smallMetrics(p.font(), p.device());
    p.drawText(QRectF(left, y, width, smallMetrics.height()), Qt::AlignLeft, QStringLiteral("Rider"));
    p.drawText(QRectF(left, y, width, smallMetrics.height()), Qt::AlignRight, QString::fromLatin1(kOutputUnitsLabel));
    y += smallMetrics.height();
    p.setPen(ink);
    p.setFont(font(17, true));
    const QFontMetricsF nameMetrics(p.font(), p.device());
    const QString name = content.riderName.trimmed();
    p.drawText(QRectF(left, y, width * 0.75, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               nameMetrics.elidedText(name, Qt::ElideRight, width * 0.75));
    p.setFont(font(12, false));
    p.drawText(QRectF(left, y, width, nameMetrics.height()), Qt::AlignRight | Qt::AlignVCenter,
               UnitName(content.unitsIndex));
    y += nameMetrics.height() + pt(16);

    // Columns: label, value (right aligned), unit, and the field's explanation.
    const double valueRight = left + pt(240);
    const double unitLeft = valueRight + pt(6);
    const double noteLeft = unitLeft + pt(36);
    const double noteWidth = area.right() - noteLeft - pt(6);
    const QFont labelFont = font(12, false);
    const QFont valueFont = font(12, true);
    const QFont unitFont = font(11, false);
    const QFont noteFont = font(9, false);
    const QFontMetricsF labelMetrics(labelFont, p.device());
    const QFontMetricsF noteMetrics(noteFont, p.device());

    // Draws one field at y and then moves y down by the row's height. It measures the note first,
    // because the shading and the row height depend on how many lines the note wraps to.
    const auto row = [&](int index, bool shaded) {
        const SizeDataRow& def = kSizeDataRows[static_cast<std::size_t>(index)];
        const QString note = def.toolTip == nullptr ? QString() : QString::fromLatin1(def.toolTip).trimmed();
        // The height of 1e6 is no real limit, so only noteWidth decides the wrapping and the
        // result gives the height needed. A row without a note keeps an empty rectangle of height
        // 0.
        const QRectF noteBounds =
            note.isEmpty() ? QRectF() : noteMetrics.boundingRect(QRectF(0, 0, noteWidth, 1e6), Qt::TextWordWrap, note);
        const double padding = pt(5);
        // The taller of label and note sets the height: a 14 point label beside a 21 point note
        // gives 31 points with the padding of 5 above and below.
        const double height = std::max(labelMetrics.height(), noteBounds.height()) + 2 * padding;
        if (shaded) {
            // The shade has to be painted before the texts, or it would cover them.
            p.fillRect(QRectF(left, y, width, height), shade);
        }
        const QRectF line(left, y + padding, width, labelMetrics.height());
        p.setPen(ink);
        p.setFont(labelFont);
        p.drawText(line.adjusted(pt(6), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, OneLine(def.label));
        p.setFont(valueFont);
        // The box starts at the left margin and overlaps the label's, but right alignment makes
        // every value end at valueRight, so the numbers line up whatever their length.
        p.drawText(QRectF(left, line.top(), valueRight - left, line.height()), Qt::AlignRight | Qt::AlignVCenter,
                   content.texts[static_cast<std::size_t>(index)]);
        p.setFont(unitFont);
        const QString unit =
            *FieldUnit(index) == '\0' ? UnitAbbreviation(content.unitsIndex) : QString::fromUtf8(FieldUnit(index));
        p.drawText(QRectF(unitLeft, line.top(), noteLeft - unitLeft, line.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   unit);
        if (!note.isEmpty()) {
            p.setPen(grey);
            p.setFont(noteFont);
            // Lowers the smaller note font by half the height difference, so that its first line
            // sits level with the label: heights of 14 and 10 give a shift of 2. The maximum keeps
            // a taller note font from moving up out of the padding.
            const double top = y + padding + std::max(0.0, (labelMetrics.height() - noteMetrics.height()) / 2);
            p.drawText(QRectF(noteLeft, top, noteWidth, noteBounds.height() + pt(2)), Qt::TextWordWrap, note);
        }
        y += height;
    };
    // Draws a section title with a rule below it and leaves y where the section's first row
    // begins.
    const auto heading = [&](const QString& text) {
        p.setPen(accent);
        p.setFont(font(13, true));
        const QFontMetricsF metrics(p.font(), p.device());
        p.drawText(QRectF(left, y, width, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        y += metrics.height() + pt(3);
        p.fillRect(QRectF(left, y, width, pt(0.75)), accent);
        y += pt(4);
    };

    heading(QStringLiteral("Frame, Stem, Crank and Saddle"));
    for (int i = 0; i < kFirstLumbrodField; ++i) {
        row(i, i % 2 == 0);
    }
    y += pt(18);
    heading(QString::fromLatin1(kLumbrodHeading));
    for (int i = kFirstLumbrodField; i < kSizeDataFieldCount; ++i) {
        // Counts from the block's own first row, so the shading starts afresh under the second
        // heading.
        row(i, (i - kFirstLumbrodField) % 2 == 0);
    }

    // Footer.
    p.setFont(font(8, false));
    const QFontMetricsF footMetrics(p.font(), p.device());
    // Placed from the bottom edge of the area and not from y, so the footer stays in the same spot
    // however tall the rows turn out.
    const double footTop = area.bottom() - footMetrics.height();
    p.fillRect(QRectF(left, footTop - pt(5), width, pt(0.5)), grey);
    p.setPen(grey);
    p.drawText(QRectF(left, footTop, width, footMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Velmora Size Data") + (name.isEmpty() ? QString() : QStringLiteral(" for ") + name));
    p.drawText(QRectF(left, footTop, width, footMetrics.height()), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Personal Velmora"));
    p.restore();
}

// ---- The window ----

SizeDataWindow::SizeDataWindow(Forms& forms) : Form(forms, formName()) {
    setWindowTitle(QString::fromLatin1(kSizeDataCaption));
    buildWindow();
}

// Creates the widgets and their connections but puts no fit data in them: onLoad sets the heading
// and the unit, and fillFields sets the sixteen texts.
void SizeDataWindow::buildWindow() {
    auto* central = new QWidget(this);

    m_heading = new QLabel(central);
    m_heading->setObjectName(QStringLiteral("Label12"));
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.5);
    m_heading->setFont(headingFont);
    m_heading->setAlignment(Qt::AlignCenter);
    // The heading is still empty at this point; the minimum height reserves its line so the layout
    // does not depend on a name being present.
    m_heading->setMinimumHeight(QFontMetrics(headingFont).height() + 6);

    // The sixteen fields: twelve fit values in a column, the Lumbrod readings in a block below.
    auto* values = new QGridLayout;
    values->setHorizontalSpacing(10);
    values->setVerticalSpacing(4);
    auto* lumbrod = new QGroupBox(QString::fromLatin1(kLumbrodHeading), central);
    lumbrod->setObjectName(QStringLiteral("fraLumbrod"));
    lumbrod->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    auto* lumbrodBody = new QWidget(lumbrod);
    // The readings sit in an inner widget with a normal weight of its own, so the bold set on the
    // group box is for its title.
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
        // Text typed into the fields from Text11 on reaches the printed page, since page() reads
        // the widgets. It lasts until fillFields next runs, for example when another unit is
        // selected.
        field->setReadOnly(i < kLastReadOnlyField);
        field->setFixedWidth(84);
        if (def.toolTip != nullptr) {
            field->setToolTip(QString::fromLatin1(def.toolTip));
        }
        auto* label = new QLabel(QString::fromLatin1(def.label), field->parentWidget());
        label->setObjectName(QStringLiteral("lbl") + field->objectName());
        label->setBuddy(field);
        if (inLumbrod) {
            // Text13 (index 12) goes to column 0 and Text16 to column 3, each with its label in
            // the row above.
            const int column = i - kFirstLumbrodField;
            label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            lumbrodGrid->addWidget(label, 0, column, Qt::AlignHCenter | Qt::AlignBottom);
            lumbrodGrid->addWidget(field, 1, column, Qt::AlignHCenter);
        } else {
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            values->addWidget(label, i, 0);
            values->addWidget(field, i, 1);
        }
        // The index is the same as in kSizeDataRows, which lets fillFields and page() copy texts
        // by position.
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
    for (const UnitRow& row : kOutputUnitRows) {
        m_units->addItem(QString::fromLatin1(row.text), row.itemData);
    }
    // A combo box makes its first item current as soon as it is added. Without this reset,
    // selecting position 0 in onLoad would be no change, no signal would come, and onUnitSelected
    // would not store the unit in the session.
    m_units->setCurrentIndex(-1);  // the creation selects millimetres
    unitsLabel->setBuddy(m_units);
    auto* parameters = new QPushButton(QStringLiteral("Velmora Parameters"), central);
    parameters->setObjectName(QStringLiteral("Command2"));
    auto* close = new QPushButton(QStringLiteral("Close"), central);
    close->setObjectName(QStringLiteral("Command3"));
    // Opens the bike setup comparison once that window is part of the program.
    auto* bikeSetup = new QPushButton(QStringLiteral("Bike Setup"), central);
    bikeSetup->setObjectName(QStringLiteral("Command4"));
    bikeSetup->setEnabled(false);
    // The way into the frame designer, hidden like the designer itself.
    auto* designer = new QPushButton(QStringLiteral("Send Data to Designer"), central);
    designer->setObjectName(QStringLiteral("Command1"));
    designer->hide();
    // The designer button is left out because it stays hidden.
    for (QPushButton* button : {parameters, bikeSetup, close}) {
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
    auto* report = new QVBoxLayout;
    report->addLayout(values);
    report->addWidget(lumbrod);
    report->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(side);
    body->addSpacing(12);
    body->addLayout(report, 1);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(m_heading);
    layout->addLayout(body, 1);
    setCentralWidget(central);

    QMenu* printMenu = menuBar()->addMenu(QStringLiteral("&Print"));
    printMenu->setObjectName(QStringLiteral("mnuPrint"));
    QAction* print = printMenu->addAction(QStringLiteral("Print"), this, &SizeDataWindow::print);
    print->setObjectName(QStringLiteral("VmDataOutPrnt"));
    QAction* pdf = printMenu->addAction(QStringLiteral("Save as PDF..."), this, &SizeDataWindow::saveAsPdf);
    pdf->setObjectName(QStringLiteral("VmDataOutPdf"));

    // Connected only after the list is filled and reset, so those index changes do not call
    // onUnitSelected while the window is still being built.
    connect(m_units, &QComboBox::currentIndexChanged, this, &SizeDataWindow::onUnitSelected);
    connect(parameters, &QPushButton::clicked, this, &SizeDataWindow::VelmoraParameters);
    connect(close, &QPushButton::clicked, this, &SizeDataWindow::CloseReport);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape takes the same way out as the Close button and the window's own close control.
    connect(escape, &QShortcut::activated, this, &SizeDataWindow::CloseReport);
}

void SizeDataWindow::onLoad() {
    // Changing from -1 to 0 runs onUnitSelected at once, so the session's unit goes back to
    // position 0 and ShowSizeData is entered before the heading has its name.
    m_units->setCurrentIndex(0);
    // Without a main form the heading stays empty, and the printed page then leaves out the
    // rider's name.
    if (auto* main = forms().find<MainForm>(Forms::mainFormName())) {
        m_heading->setText(main->riderName());
    }
}

void SizeDataWindow::onUnitSelected(int position) {
    // Position -1 means that nothing is selected; it must not reach the session as a unit.
    if (position < 0) {
        return;
    }
    // Must come before ShowSizeData, whose call to fillFields reads the unit from the session and
    // not from the list.
    session().OutputUnitsIndex = static_cast<std::int16_t>(position);
    ShowSizeData(forms());
    // The bike setup comparison follows the report's unit.
    if (Form* bikeSetup = forms().find(QStringLiteral("frmBikeSetup"))) {
        if (auto* units = bikeSetup->findChild<QComboBox*>(QStringLiteral("Combo1"))) {
            // Setting a combo box to the position it already has emits no change signal, so
            // matching lists cause no further round.
            units->setCurrentIndex(position);
        }
    }
}

// Rebuilds all sixteen texts from the session, so anything typed into the editable fields is
// replaced.
void SizeDataWindow::fillFields() {
    const std::array<QString, kSizeDataFieldCount> texts = SizeDataTexts(session());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        m_fields[i]->setText(texts[i]);
        // Setting a text leaves the cursor at its end; moving it to the start shows the beginning
        // of a text wider than the field.
        m_fields[i]->setCursorPosition(0);
    }
}

// Both ways out, VelmoraParameters and CloseReport, call this before they touch any window. The
// main form ends the fit when there is one; otherwise the session's FitComputed is cleared
// directly.
void SizeDataWindow::leaveFit() {
    if (auto* main = forms().find<MainForm>(Forms::mainFormName())) {
        main->endFit();
    } else {
        session().FitComputed = 0;
    }
}

void SizeDataWindow::VelmoraParameters() {
    leaveFit();
    // ShowSizeData only hid the fit window. It is shown again before the report is unloaded, which
    // keeps a window of the fit on screen during the change.
    forms().show(FitWindow::formName());
    forms().unload(objectName());
}

void SizeDataWindow::CloseReport() {
    // Fetched while this window surely exists. Unloading the report may destroy it, so the lines
    // after that use only this reference and static names, no members; keep it that way when
    // adding steps.
    Forms& all = forms();
    leaveFit();
    all.unload(objectName());
    all.unload(FitWindow::formName());
    if (auto* main = all.find<MainForm>(Forms::mainFormName())) {
        main->setRiderName(QString());
    }
}

void SizeDataWindow::closeEvent(QCloseEvent* event) {
    // Qt must not close the window by itself: CloseReport unloads it, together with the fit
    // window, after the fit has been ended.
    event->ignore();
    CloseReport();
}

// Takes a snapshot of what the window shows instead of asking the fit formulas again, so readings
// typed by hand are printed as they stand.
SizeDataPage SizeDataWindow::page() const {
    SizeDataPage content;
    content.riderName = m_heading->text();
    // No selection (-1) counts as position 0, millimetres.
    content.unitsIndex = std::max(0, m_units->currentIndex());
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        content.texts[i] = m_fields[i]->text();
    }
    content.date = CurrentDate();
    return content;
}

namespace {

Printing::Job SizeDataJob(const SizeDataPage& content) {
    Printing::Job job;
    const QString name = content.riderName.trimmed();
    job.title = QString::fromLatin1(kSizeDataCaption) + (name.isEmpty() ? QString() : QStringLiteral(" ") + name);
    job.orientation = QPageLayout::Portrait;
    // The content is captured by value, because print and saveAsPdf pass a temporary and the job
    // must not depend on how long that lives.
    job.paint = [content](QPainter& painter, const QRectF& page) { PaintSizeDataPage(painter, page, content); };
    return job;
}

}  // namespace

void SizeDataWindow::print() {
    // The same job serves paper and PDF, so a change in PaintSizeDataPage shows in both.
    Printing::Print(this, SizeDataJob(page()));
}

void SizeDataWindow::saveAsPdf() {
    Printing::SaveAsPdf(this, SizeDataJob(page()));
}

// Loads the report, fills it, then swaps it for the fit window. It serves both the first opening
// and each change of unit, where filling is the part that matters.
void ShowSizeData(Forms& forms) {
    auto* report = qobject_cast<SizeDataWindow*>(forms.load(SizeDataWindow::formName()));
    // If the load yields no report window, nothing is hidden and the fit window stays as it was.
    if (report == nullptr) {
        return;
    }
    report->fillFields();
    // The fit window goes first, so the report it leaves for ends up the active window.
    forms.hide(FitWindow::formName());
    forms.show(SizeDataWindow::formName());
}
