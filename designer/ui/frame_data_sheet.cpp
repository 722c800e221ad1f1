// The frame data report's printed sheet.
#include "designer/ui/frame_data_sheet.h"

#include "graphics/printed_page.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace {

// The unit printed beside a row's value: lengths in the linear unit, hub widths and the crank always in mm,
// decimal angles in degrees; stability and the design unit factor are bare numbers.
QString RowUnit(const FrameDataRow& row, const FrameDataSheet& sheet) {
    // Taken from the sheet, not the session, so the printed units belong to the same moment as the
    // printed texts.
    const QString linear = QString::fromLatin1(UnitRowAt(sheet.unitsIndex).abbreviation);
    const QString label = QString::fromLatin1(row.label);
    switch (row.kind) {
        case FrameDataKind::Length:
            return linear;
        case FrameDataKind::Angle:
            return sheet.dms ? QStringLiteral("d:m:s") : QStringLiteral("\u00b0");
        case FrameDataKind::Number:
            // Number rows carry no unit of their own, so it is told from the label text. A label
            // reworded in the row table must be reworded here too, or its "mm" disappears from the
            // sheet.
            if (label.endsWith(QLatin1String("Hub Width")) || label == QLatin1String("Crank Length")) {
                return QStringLiteral("mm");
            }
            // Brake Size is a Number row that still follows the chosen linear unit; the remaining
            // Number rows print bare.
            return label == QLatin1String("Brake Size") ? linear : QString();
        default:
            return {};
    }
}

}  // namespace

// Works down the page with y as the top edge of the next block: title, heads, the red line if
// there is one, then the two columns. The footer is painted before the columns because its top
// edge limits their height. Painter state changed on the way is undone by the closing restore.
void PaintFrameDataSheet(QPainter& p, const QRectF& pageRect, const FrameDataSheet& sheet) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PrintedPage page(p, pageRect);
    // Fixed distances go through pt, which turns points into device units, so the layout keeps its
    // proportions at whatever resolution the page is painted.
    const auto pt = [&page](double points) { return page.pt(points); };
    const auto font = [&page](double points, bool bold) { return page.font(points, bold); };
    const QColor& ink = PrintedPage::kInk;
    const QColor& accent = PrintedPage::kAccent;
    const QColor& grey = PrintedPage::kGrey;
    const QColor& shade = PrintedPage::kShade;
    const QColor red(180, 20, 20);
    const QRectF& area = page.area();
    const double left = area.left();
    const double width = area.width();
    double y = page.paintTitle(QStringLiteral("Frame Data"), 18, QStringLiteral("Printed ") + sheet.printed) + pt(6);

    // Rider, design number, design date and units, each a small caption over its value.
    const QString angles = sheet.dms ? QStringLiteral("degrees:minutes:seconds") : QStringLiteral("decimal degrees");
    const std::array<std::pair<QString, QString>, 4> heads{{
        {QStringLiteral("Rider"), sheet.design.riderName.trimmed()},
        {QStringLiteral("Design No."), sheet.design.designNumber},
        {QStringLiteral("Design Date"), sheet.design.designDate},
        {QStringLiteral("Units"),
         QString::fromLatin1(UnitRowAt(sheet.unitsIndex).text) + QStringLiteral(", ") + angles},
    }};
    // Shares of the page width, matched to heads by index and adding up to 1 (0.34 + 0.14 + 0.16 +
    // 0.36). A further head needs its own share, taken from the others.
    const std::array<double, 4> widths{0.34, 0.14, 0.16, 0.36};
    p.setFont(font(8, false));
    // Measured against the painter's device, since text heights at printer resolution differ from
    // those on the screen.
    const QFontMetricsF captionMetrics(p.font(), p.device());
    const QFont valueHeadFont = font(12, true);
    const QFontMetricsF valueHeadMetrics(valueHeadFont, p.device());
    double x = left;
    for (std::size_t i = 0; i < heads.size(); ++i) {
        const double w = width * widths[i];
        p.setPen(grey);
        p.setFont(font(8, false));
        p.drawText(QRectF(x, y, w, captionMetrics.height()), Qt::AlignLeft, heads[i].first);
        p.setPen(ink);
        // Units, at index 3, has the longest text and gets a smaller plain font. It is still drawn
        // in the height of the bold font and centred there, so the four values stay on one line.
        p.setFont(i == 3 ? font(10, false) : valueHeadFont);
        const QFontMetricsF metrics(p.font(), p.device());
        // A long value is cut with an ellipsis 6 pt short of its share, so a long rider name
        // cannot run into the design number.
        p.drawText(QRectF(x, y + captionMetrics.height(), w - pt(6), valueHeadMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(heads[i].second, Qt::ElideRight, w - pt(6)));
        x += w;
    }
    y += captionMetrics.height() + valueHeadMetrics.height() + pt(6);

    // What cannot be computed, in red, as the window says it.
    if (!sheet.undefinedLine.isEmpty()) {
        p.setPen(red);
        p.setFont(font(9, true));
        // The height of 1e6 is as good as unlimited: it lets the wrapped text be measured in full,
        // and the measured height then moves y down for the columns.
        const QRectF bounds = p.boundingRect(QRectF(left, y, width, 1e6), Qt::TextWordWrap, sheet.undefinedLine);
        p.drawText(QRectF(left, y, width, bounds.height()), Qt::TextWordWrap, sheet.undefinedLine);
        y += bounds.height() + pt(6);
    }

    const QString name = sheet.design.riderName.trimmed();
    const double footTop = page.paintFooter(QStringLiteral("Frame Data, design No. ") + sheet.design.designNumber +
                                            (name.isEmpty() ? QString() : QStringLiteral(" for ") + name));

    // Two columns of tabs: the rider's summary, the inputs and the machine shop on the left, the hardware and the
    // fixture on the right, each row label, value and unit. The row height shrinks to fit the longer column.
    const std::array<std::vector<int>, 2> columns{{{0, 1, 3}, {2, 4}}};
    const auto rows = FrameDataRows();
    // Height of a column counted in row heights: 1.6 for each tab heading and 1 for each of its
    // rows. Three tabs with 30 rows between them give 3 * 1.6 + 30 = 34.8.
    const auto lines = [&rows](const std::vector<int>& tabs) {
        double count = 0;
        for (int tab : tabs) {
            count += 1.6 + static_cast<double>(std::count_if(rows.begin(), rows.end(),
                                                             [tab](const FrameDataRow& r) { return r.tab == tab; }));
        }
        return count;
    };
    const double available = footTop - pt(4) - y;
    // Both columns share one row height, set by the longer one and capped at 15 pt. With 700 pt
    // available, 50 lines give 14 pt, while 40 would give 17.5 and are held at 15.
    const double rowHeight = std::min(pt(15), available / std::max(lines(columns[0]), lines(columns[1])));
    const double gap = pt(14);
    const double columnWidth = (width - gap) / 2;
    // Dividing by pt(1) turns the row height back into points, so the text shrinks with its row. A
    // 15 pt row gets 9.3 pt text and a 10.5 pt heading, a 10 pt row 6.2 and 7.
    const QFont labelFont = font(std::min(9.5, rowHeight / pt(1) * 0.62), false);
    const QFont valueFont = font(std::min(9.5, rowHeight / pt(1) * 0.62), true);
    const QFont headingFont = font(std::min(10.5, rowHeight / pt(1) * 0.7), true);
    const double top = y;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const double cx = left + static_cast<double>(c) * (columnWidth + gap);
        const double unitWidth = pt(34);
        // Values are right-aligned to this edge, which leaves 4 pt and then the unit column, so
        // the units line up whatever the length of the values.
        const double valueRight = cx + columnWidth - unitWidth - pt(4);
        double cy = top;
        for (int tab : columns[c]) {
            // A gap of 0.3 and a bar of 1.3 row heights make up the 1.6 that cy advances below and
            // that the line count above allows for. Change the three together, or the columns no
            // longer fit above the footer.
            const QRectF heading(cx, cy + rowHeight * 0.3, columnWidth, rowHeight * 1.3);
            p.fillRect(heading, accent);
            p.setPen(Qt::white);
            p.setFont(headingFont);
            p.drawText(heading.adjusted(pt(5), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromLatin1(kFrameDataTabs[static_cast<std::size_t>(tab)]));
            cy += rowHeight * 1.6;
            // Starts again for each tab, so the first row under a heading is plain and every
            // second one shaded.
            bool shaded = false;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (rows[i].tab != tab) {
                    continue;
                }
                const QRectF line(cx, cy, columnWidth, rowHeight);
                if (shaded) {
                    p.fillRect(line, shade);
                }
                shaded = !shaded;
                p.setPen(ink);
                p.setFont(labelFont);
                p.drawText(line.adjusted(pt(5), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                           QString::fromLatin1(rows[i].label));
                p.setFont(valueFont);
                // The texts are matched to the rows by index, in the order of FrameDataRows. A row
                // beyond the end of the texts prints an empty value.
                p.drawText(QRectF(cx, cy, valueRight - cx, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                           i < sheet.texts.size() ? sheet.texts[i] : QString());
                p.setPen(grey);
                p.setFont(labelFont);
                p.drawText(QRectF(valueRight + pt(4), cy, unitWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                           RowUnit(rows[i], sheet));
                cy += rowHeight;
            }
        }
    }
    p.restore();
}

Printing::Job FrameDataPrintJob(const FrameDataSheet& sheet) {
    Printing::Job job;
    // A part without a visible character is dropped before joining, so a design without a rider
    // name gives "Frame Data 12" with no trailing space.
    const QStringList parts{QStringLiteral("Frame Data"), sheet.design.designNumber.trimmed(),
                            sheet.design.riderName.trimmed()};
    job.title = parts.filter(QRegularExpression(QStringLiteral("\\S"))).join(QLatin1Char(' '));
    job.orientation = QPageLayout::Portrait;
    // The sheet is captured by value because the job is painted after this function has returned,
    // when the reference may no longer be valid.
    job.paint = [sheet](QPainter& painter, const QRectF& page) { PaintFrameDataSheet(painter, page, sheet); };
    return job;
}
