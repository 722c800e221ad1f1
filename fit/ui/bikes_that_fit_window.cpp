// The "Bikes That Fit" window: reads the catalogue through the hardware store, matches with MatchFrames, shows rows.
#include "fit/ui/bikes_that_fit_window.h"

#include "session/session.h"
#include "ui/accessible_names.h"
#include "ui/forms.h"
#include "ui/message_box.h"
#include "ui/window_names.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>

// Matches the catalogue's production frames to the session's fit and lists them in a table that
// narrows as the fitter types. ShowBikesThatFit loads the window, has matchCatalogue fill
// m_matches and m_readError, and then shows it. Filtering and printing both take their frames from
// shownMatches, so neither reads the catalogue again and paper follows the screen. The pointers it
// returns point into m_matches and hold only until the next matchCatalogue.
BikesThatFitWindow::BikesThatFitWindow(Forms& forms) : Form(forms, WindowName::kBikesThatFit) {
    setWindowTitle(QStringLiteral("Bikes That Fit"));
    auto* central = new QWidget(this);
    m_filter = new QLineEdit(central);
    m_filter->setObjectName(QStringLiteral("txtFilter"));
    m_filter->setPlaceholderText(QStringLiteral("Brand or model"));
    m_filter->setClearButtonEnabled(true);
    NameInput(m_filter, QStringLiteral("Show Frames of Brand or Model"));
    m_table = new QTableWidget(0, static_cast<int>(kFrameMatchColumns.size()), central);
    m_table->setObjectName(QStringLiteral("lstFrames"));
    QStringList headers;
    for (const FrameMatchColumn& column : kFrameMatchColumns) {
        headers << QString::fromLatin1(column.label);
    }
    m_table->setHorizontalHeaderLabels(headers);
    NameInput(m_table, QStringLiteral("Production Frames That Fit"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_note = new QLabel(central);
    m_note->setObjectName(QStringLiteral("lblNote"));
    m_note->setWordWrap(true);
    auto* explanation = new QLabel(
        QStringLiteral("Each frame with the spacers and stem that bring the handlebar closest to the fit's (mm, "
                       "degrees). Saddle Move: how far the fit's saddle sits behind the frame's seat tube line; "
                       "frames within %1 mm come first.")
            .arg(kSaddleMoveRangeMm),
        central);
    explanation->setWordWrap(true);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(explanation);
    layout->addWidget(m_filter);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_note);
    setCentralWidget(central);
    resize(1100, 480);

    // Passed as a callable, not a finished job: no frames are matched yet while the constructor
    // runs.
    Printing::AddPrintMenu(this, QStringLiteral("mnuBikesThatFitPrint"), QStringLiteral("mnuBikesThatFitPdf"),
                           [this] { return printJob(); });
    connect(m_filter, &QLineEdit::textChanged, this, &BikesThatFitWindow::showFiltered);
}

void BikesThatFitWindow::matchCatalogue() {
    const ProductionFrameRows read = forms().context().hardware.productionFrames();
    m_readError = read.error;
    // Rows that arrive together with an error are still matched. Replacing m_matches ends the life
    // of every pointer shownMatches gave out before.
    m_matches = MatchFrames(read.rows, ComputeFitCoordinates(session()));
    if (!m_readError.isEmpty()) {
        MessageBox::Show(this, QStringLiteral("The production frames cannot be read: %1").arg(m_readError),
                         windowTitle());
    }
    // Runs after a failed read too, so rows of an earlier match leave the table and the note keeps
    // the error in view.
    showFiltered();
}

std::vector<const FrameMatch*> BikesThatFitWindow::shownMatches() const {
    // Trimmed, so a filter of blanks alone counts as empty and shows every match.
    const QString typed = m_filter->text().trimmed();
    std::vector<const FrameMatch*> shown;
    for (const FrameMatch& match : m_matches.matches) {
        if (typed.isEmpty() || match.frame.Brand.contains(typed, Qt::CaseInsensitive) ||
            match.frame.Model.contains(typed, Qt::CaseInsensitive)) {
            // The address of the element in m_matches itself; the loop variable must stay a
            // reference, or the pointer would dangle after each turn.
            shown.push_back(&match);
        }
    }
    return shown;
}

void BikesThatFitWindow::showFiltered() {
    const std::vector<const FrameMatch*> shown = shownMatches();
    // Cuts surplus rows together with their items; the rows that stay get new items below, and
    // setItem deletes the ones they replace.
    m_table->setRowCount(static_cast<int>(shown.size()));
    for (std::size_t r = 0; r < shown.size(); ++r) {
        for (std::size_t c = 0; c < kFrameMatchColumns.size(); ++c) {
            auto* item = new QTableWidgetItem(FrameMatchText(*shown[r], c));
            // The type of the value, not its text, picks the alignment: anything but a string is
            // set to the right, so that digits stand under each other.
            if (FrameMatchValue(*shown[r], c).typeId() != QMetaType::QString) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            m_table->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    m_table->resizeColumnsToContents();
    QStringList notes;
    if (!m_readError.isEmpty()) {
        // A read error takes the place of the note about the matches, which would say little about
        // a catalogue that was not fully read.
        notes << QStringLiteral("The production frames cannot be read: %1").arg(m_readError);
    } else if (const QString note = FrameMatchesNote(m_matches); !note.isEmpty()) {
        notes << note;
    }
    // Only when the filter hides everything: 12 matches and none containing the typed text give
    // this line, while an empty match list does not blame the filter.
    if (shown.empty() && !m_matches.matches.empty()) {
        notes << QStringLiteral("No frame's brand or model contains \"%1\".").arg(m_filter->text().trimmed());
    }
    m_note->setText(notes.join(QLatin1Char('\n')));
    m_note->setVisible(!notes.isEmpty());
}

// A page of the frames shown, in the window's order: a heading, the column headers and one line per frame, with
// the window's note under them.
Printing::Job BikesThatFitWindow::printJob() const {
    Printing::Job job;
    job.title = windowTitle();
    job.orientation = QPageLayout::Landscape;
    std::vector<QStringList> lines;
    QStringList headers;
    for (const FrameMatchColumn& column : kFrameMatchColumns) {
        headers << QString::fromLatin1(column.label);
    }
    for (const FrameMatch* match : shownMatches()) {
        QStringList line;
        for (std::size_t c = 0; c < kFrameMatchColumns.size(); ++c) {
            line << FrameMatchText(*match, c);
        }
        lines.push_back(line);
    }
    // isVisible is also false while the window itself is hidden, so the note is printed only when
    // it stands on the screen.
    const QString note = m_note->isVisible() ? m_note->text() : QString();
    const QString heading = windowTitle();
    // Everything is captured by value, so the job can be painted after the filter has changed or
    // the window has gone.
    job.paint = [lines, headers, note, heading](QPainter& painter, const QRectF& page) {
        QFont font = painter.font();
        font.setPointSizeF(7.5);
        painter.setFont(font);
        // Measured for the painter's device: screen metrics would give widths and line heights
        // that do not fit a printer's resolution.
        const QFontMetricsF metrics(font, painter.device());
        const double lineHeight = metrics.height() * 1.3;
        std::vector<double> widths(headers.size());
        for (qsizetype c = 0; c < headers.size(); ++c) {
            // Each column is as wide as its widest text: a header of 40 with cells of 55 and 30
            // gives 55, and the next column starts two blanks further on.
            widths[c] = metrics.horizontalAdvance(headers[c]);
            for (const QStringList& line : lines) {
                widths[c] = std::max(widths[c], metrics.horizontalAdvance(line[c]));
            }
        }
        // drawText with a point takes y as the baseline, so the first line starts one line height
        // down; at page.top() the heading would stand above the page area.
        double y = page.top() + lineHeight;
        painter.drawText(QPointF(page.left(), y), heading);
        y += lineHeight * 1.5;
        const auto drawLine = [&](const QStringList& texts) {
            double x = page.left();
            for (qsizetype c = 0; c < texts.size(); ++c) {
                painter.drawText(QPointF(x, y), texts[c]);
                x += widths[c] + metrics.horizontalAdvance(QStringLiteral("  "));
            }
            y += lineHeight;
        };
        drawLine(headers);
        for (const QStringList& line : lines) {
            drawLine(line);
        }
        if (!note.isEmpty()) {
            y += lineHeight;
            // Here y is the top of a rectangle, not a baseline; the note wraps within the height
            // left on the page.
            painter.drawText(QRectF(page.left(), y, page.width(), page.bottom() - y), Qt::TextWordWrap, note);
        }
    };
    return job;
}

bool ShowBikesThatFit(Forms& forms) {
    // Checked before loading, so no window is created when there is no fit to match.
    if (forms.session().FitComputed == 0) {
        return false;
    }
    auto* window = forms.load<BikesThatFitWindow>(WindowName::kBikesThatFit);
    if (window == nullptr) {
        return false;
    }
    // Matched before showing, so the table is filled when it appears, and again on each call, so a
    // window already loaded follows the present fit.
    window->matchCatalogue();
    forms.show(WindowName::kBikesThatFit);
    return true;
}
