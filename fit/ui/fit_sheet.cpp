// The fit sheet's page: title, the figure with its dimension marks, then the values in two columns.
#include "fit/ui/fit_sheet.h"

#include "fit/fit_formulas.h"
#include "fit/size_data.h"
#include "graphics/canvas.h"
#include "graphics/painter_canvas.h"
#include "graphics/rider_figure.h"
#include "graphics/rider_points.h"
#include "session/numbers.h"
#include "ui/printed_page.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The figure's own size, whatever the main window's slider says: small enough for a tall rider's head to stay
// inside the picture.
constexpr double kSheetRiderScale = 5 / 2.0;

// A length in mm written in the report's unit and number format, with its unit.
QString Length(double mm, int unitsIndex) {
    // The factor is the millimetres in one output unit, so dividing converts: with a factor of 10,
    // 735 mm becomes 73.5. The same factor picks the number format, so the digits shown suit the
    // unit.
    const double factor = OutputUnitFactorAt(unitsIndex);
    return FormatNumber(mm / factor, UnitFormat(factor)) + QLatin1Char(' ') + UnitAbbreviation(unitsIndex);
}

// One row of the key table. The value is finished text with its unit, so the drawing code converts
// nothing.
struct KeyDimension {
    QString label;
    QString value;
};

// What the fitter sets on the bike, from the fit formulas of the fitted rider.
std::vector<KeyDimension> KeyDimensions(const Session& s, int units) {
    // The order is tied to PaintFitSheet: rows 0 to 3 get the letters A to D, which must match the
    // marks drawn on the figure, and the stem row comes last without one. The stem length stays in
    // mm whatever the report's unit, while its rise follows the unit.
    return {
        {QStringLiteral("Saddle height (bottom bracket to saddle top)"), Length(FitSaddleHeight(s), units)},
        {QStringLiteral("Saddle setback (behind the bottom bracket)"), Length(FitSeatTubeOffset(s), units)},
        {QStringLiteral("Saddle to handlebar drop"), Length(SaddleToHandlebarDrop(s), units)},
        {QStringLiteral("Reach (seat tube to handlebar)"), Length(FitFrontReach(s), units)},
        {QStringLiteral("Stem"), QStringLiteral("%1 mm long, %2 rise")
                                     .arg(GeneralNumber(SelectedStemLength(s)), Length(SelectedStemRise(s), units))}};
}

}  // namespace

// Works down the page with one running position: each block draws at y and then moves y past
// itself. Below the key dimensions it splits into leftY and rightY, so that the two columns grow
// independently.
void PaintFitSheet(QPainter& p, const QRectF& page, const FitSheet& sheet) {
    const SizeDataPage& report = sheet.report;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PrintedPage paper(p, page);
    const auto pt = [&paper](double points) { return paper.pt(points); };
    const QRectF& area = paper.area();
    double y = paper.paintTitle(QStringLiteral("Velmora Fit Sheet"), 20, report.date) + pt(8);

    const QString name = report.riderName.trimmed();
    p.setPen(PrintedPage::kInk);
    p.setFont(paper.font(16, true));
    // Measured after the font is set and for the painter's device, so the height is in the page's
    // own units. An empty name still takes this height, and nothing below shifts.
    const QFontMetricsF nameMetrics(p.font(), p.device());
    p.drawText(QRectF(area.left(), y, area.width(), nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, name);
    y += nameMetrics.height() + pt(6);

    // The rider on the fitted bike, drawn afresh at the page's resolution.
    const double figureHeight = area.width() * Canvas::kHeightTwips / Canvas::kWidthTwips;
    // The height keeps the canvas's proportions, so a canvas position scales by the same factor
    // across and down.
    const QRectF figure(area.left(), y, area.width(), figureHeight);
    // The figure's scale is changed on a copy, leaving the sheet's session alone. The marks must
    // be worked out from this same copy, or they would miss the joints as drawn.
    Session drawn = sheet.session;
    drawn.RiderScale = kSheetRiderScale;
    {
        // The inner save and restore confine the clipping to the figure; without them the rest of
        // the page would be cut off.
        p.save();
        p.setClipRect(figure);
        PainterCanvas canvas(p, figure);
        canvas.clear();
        canvas.setForeColor(Qt::black);
        QString status;
        DrawRider(drawn, canvas, status);
        p.restore();
    }
    p.setPen(QPen(PrintedPage::kGrey, pt(0.5)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(figure);

    // The marks: the points of the figure just drawn, in page coordinates.
    const auto at = [&figure](double x, double yTwips) {
        // Turns a canvas position into a share of the canvas and lays it on the figure: an x of
        // half kWidthTwips lands on the figure's vertical centre line.
        return QPointF(figure.left() + x * figure.width() / Canvas::kWidthTwips,
                       figure.top() + yTwips * figure.height() / Canvas::kHeightTwips);
    };
    const QPointF bb = at(RiderBottomBracketX(drawn), RiderBottomBracketY(drawn));
    const QPointF hip = at(RiderHipX(drawn), RiderHipY(drawn));
    const QPointF bar = at(RiderHandlebarX(drawn), RiderHandlebarY(drawn));
    const std::vector<KeyDimension> keys = KeyDimensions(sheet.session, report.unitsIndex);
    p.setFont(paper.font(8, true));
    // The line gets a ring at each end, open because the brush was switched off above. labelAt is
    // where the text's baseline starts, not a corner of a box.
    const auto mark = [&](QPointF from, QPointF to, const QString& label, QPointF labelAt) {
        p.setPen(QPen(PrintedPage::kAccent, pt(1.2)));
        p.drawLine(from, to);
        for (const QPointF& end : {from, to}) {
            p.drawEllipse(end, pt(1.6), pt(1.6));
        }
        p.drawText(labelAt, label);
    };
    mark(bb, hip, QStringLiteral("A"), (bb + hip) / 2 + QPointF(pt(4), 0));
    // B shows only the horizontal part of the distance, so it is drawn level, 10 points above the
    // hip, from the hip's x to the bottom bracket's. In the same way C stands upright 14 points
    // right of the handlebar and D lies 14 points below it. Page y grows downwards.
    const QPointF setbackEnd(bb.x(), hip.y() - pt(10));
    mark(QPointF(hip.x(), hip.y() - pt(10)), setbackEnd, QStringLiteral("B"),
         (QPointF(hip.x(), hip.y() - pt(10)) + setbackEnd) / 2 + QPointF(0, -pt(3)));
    const QPointF dropTop(bar.x() + pt(14), hip.y());
    mark(dropTop, QPointF(bar.x() + pt(14), bar.y()), QStringLiteral("C"), dropTop + QPointF(pt(3), pt(10)));
    const QPointF reachFrom(hip.x(), bar.y() + pt(14));
    mark(reachFrom, QPointF(bar.x(), bar.y() + pt(14)), QStringLiteral("D"),
         (reachFrom + QPointF(bar.x(), bar.y() + pt(14))) / 2 + QPointF(0, pt(10)));
    y = figure.bottom() + pt(10);

    // Key dimensions, lettered as on the figure.
    const QFont labelFont = paper.font(10, false);
    const QFont valueFont = paper.font(10, true);
    const QFontMetricsF rowMetrics(labelFont, p.device());
    const double rowHeight = rowMetrics.height() + pt(3);
    // Takes top by reference and leaves it under the rule, so the same code serves the full width
    // and either column.
    const auto heading = [&](double left, double width, double& top, const QString& text) {
        p.setPen(PrintedPage::kAccent);
        p.setFont(paper.font(12, true));
        const QFontMetricsF metrics(p.font(), p.device());
        p.drawText(QRectF(left, top, width, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        top += metrics.height() + pt(2);
        p.fillRect(QRectF(left, top, width, pt(0.75)), PrintedPage::kAccent);
        top += pt(3);
    };
    const auto row = [&](double left, double width, double& top, const QString& label, const QString& value,
                         bool shaded) {
        // The shade goes first, since it would cover text already drawn.
        if (shaded) {
            p.fillRect(QRectF(left, top, width, rowHeight), PrintedPage::kShade);
        }
        p.setPen(PrintedPage::kInk);
        p.setFont(labelFont);
        // Label and value share this one rectangle, aligned to opposite sides and inset 4 points
        // from each edge.
        const QRectF line(left + pt(4), top, width - pt(8), rowHeight);
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, label);
        p.setFont(valueFont);
        p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, value);
        top += rowHeight;
    };
    heading(area.left(), area.width(), y, QStringLiteral("Key Dimensions"));
    // Runs parallel to KeyDimensions, with a blank for the stem. A new dimension needs its entry
    // here too, because the loop indexes this array by row.
    const char letters[] = {'A', 'B', 'C', 'D', ' '};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const QString letter = letters[i] == ' ' ? QString() : QString(QLatin1Char(letters[i])) + QStringLiteral("  ");
        row(area.left(), area.width(), y, letter + keys[i].label, keys[i].value, i % 2 == 0);
    }
    y += pt(10);

    // The size data in two columns: frame, stem, crank and saddle at the left; the Lumbrod settings at the right.
    const double gap = pt(18);
    // For an area 500 points wide, each column gets (500 - 18) / 2 = 241, and the right one starts
    // 259 from the left edge.
    const double columnWidth = (area.width() - gap) / 2;
    const double right = area.left() + columnWidth + gap;
    double leftY = y;
    double rightY = y;
    heading(area.left(), columnWidth, leftY,
            QStringLiteral("Frame and Saddle (%1)").arg(QString::fromLatin1(UnitRowAt(report.unitsIndex).text)));
    const auto withUnit = [&](int i) {
        // An empty field stays empty instead of printing a unit alone.
        const QString text = report.texts[static_cast<std::size_t>(i)];
        return text.isEmpty() ? text : text + QLatin1Char(' ') + SizeDataFieldUnit(i, report.unitsIndex);
    };
    const auto label = [](int i) {
        // A label may hold a line break, but a row is one line high.
        return QString::fromLatin1(kSizeDataRows[static_cast<std::size_t>(i)].label)
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
    };
    for (int i = 0; i < kFirstLumbrodField; ++i) {
        row(area.left(), columnWidth, leftY, label(i), withUnit(i), i % 2 == 0);
    }
    heading(right, columnWidth, rightY, QString::fromLatin1(kLumbrodHeading));
    for (int i = kFirstLumbrodField; i < kSizeDataFieldCount; ++i) {
        // Shading counts from the first Lumbrod row, so the right column starts shaded whatever
        // that field's index.
        row(right, columnWidth, rightY, label(i), withUnit(i), (i - kFirstLumbrodField) % 2 == 0);
    }
    // Without advice the heading is left out as well.
    if (!sheet.bikeSetup.empty()) {
        rightY += pt(10);
        heading(right, columnWidth, rightY, QStringLiteral("Your Own Bike"));
        for (std::size_t i = 0; i < sheet.bikeSetup.size(); ++i) {
            row(right, columnWidth, rightY, sheet.bikeSetup[i].first, sheet.bikeSetup[i].second, i % 2 == 0);
        }
    }

    paper.paintFooter(QStringLiteral("Velmora Fit Sheet") +
                      (name.isEmpty() ? QString() : QStringLiteral(" for ") + name));
    p.restore();
}

Printing::Job FitSheetPrintJob(const FitSheet& sheet) {
    Printing::Job job;
    const QString name = sheet.report.riderName.trimmed();
    job.title = QStringLiteral("Velmora Fit Sheet") + (name.isEmpty() ? QString() : QStringLiteral(" ") + name);
    job.orientation = QPageLayout::Portrait;
    // The job holds its own copy of the sheet, so it can still paint after the caller's sheet has
    // changed or gone.
    job.paint = [sheet](QPainter& painter, const QRectF& page) { PaintFitSheet(painter, page, sheet); };
    return job;
}
