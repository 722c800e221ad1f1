// The size data report's printed page.
#include "graphics/size_data_page.h"

#include "fit/preference_lists.h"
#include "graphics/printed_page.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

// The unit a field's value is in on the printed page; empty: the output unit.
const char* FieldUnit(int index) {
    // Indexed by field number, in the order of kSizeDataRows: field 3 is in degrees, field 9 in
    // rpm, and field 0 is empty and so follows the output unit. A new field needs an entry here
    // too, since a missing one would be a null pointer that SizeDataFieldUnit reads through.
    static constexpr const char* kUnits[kSizeDataFieldCount] = {"",   "",    "", "\u00b0", "",   "",   "mm", "",
                                                                "mm", "rpm", "", "",       "cm", "cm", "cm", "\u00b0"};
    return kUnits[index];
}

QString UnitName(int unitsIndex) {
    return QString::fromLatin1(UnitRowAt(unitsIndex).text);
}

}  // namespace

QString SizeDataLabel(int index) {
    return QString::fromLatin1(kSizeDataRows[static_cast<std::size_t>(index)].label)
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString UnitAbbreviation(int unitsIndex) {
    return QString::fromLatin1(UnitRowAt(unitsIndex).abbreviation);
}

QString SizeDataFieldUnit(int index, int unitsIndex) {
    // Decoded as UTF-8 because of the degree sign, which takes two bytes there and would come out
    // as two characters if read as Latin-1.
    return *FieldUnit(index) == '\0' ? UnitAbbreviation(unitsIndex) : QString::fromUtf8(FieldUnit(index));
}

void PaintSizeDataPage(QPainter& p, const QRectF& page, const SizeDataPage& content) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PrintedPage sheet(p, page);
    // All spacing below goes through this, so the layout keeps its size on paper at any device
    // resolution.
    const auto pt = [&sheet](double points) { return sheet.pt(points); };
    const auto font = [&sheet](double points, bool bold) { return sheet.font(points, bold); };
    const QColor& ink = PrintedPage::kInk;
    const QColor& accent = PrintedPage::kAccent;
    const QColor& grey = PrintedPage::kGrey;
    const QColor& shade = PrintedPage::kShade;
    const QRectF& area = sheet.area();
    const double left = area.left();
    const double width = area.width();
    // `y` is the top of the next free strip. Each block draws at it and then moves it down, as do
    // the `row` and `heading` lambdas, which hold it by reference; the calls must therefore run in
    // page order.
    double y = sheet.paintTitle(QString::fromLatin1(kSizeDataCaption), 20, content.date) + pt(12);

    // The rider and the output unit.
    p.setPen(grey);
    p.setFont(font(9, false));
    // Metrics are taken for the painter's device, since those for the screen would give heights in
    // the wrong resolution for a printer.
    const QFontMetricsF smallMetrics(p.font(), p.device());
    p.drawText(QRectF(left, y, width, smallMetrics.height()), Qt::AlignLeft, QStringLiteral("Rider"));
    p.drawText(QRectF(left, y, width, smallMetrics.height()), Qt::AlignRight, QString::fromLatin1(kOutputUnitsLabel));
    y += smallMetrics.height();
    p.setPen(ink);
    p.setFont(font(17, true));
    const QFontMetricsF nameMetrics(p.font(), p.device());
    const QString name = content.riderName.trimmed();
    // The name may fill three quarters of the width and is cut with an ellipsis beyond that,
    // leaving the right quarter for the unit name.
    p.drawText(QRectF(left, y, width * 0.75, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               nameMetrics.elidedText(name, Qt::ElideRight, width * 0.75));
    p.setFont(font(12, false));
    // The smaller unit name uses the height of the rider's name, so both are centred on one line.
    p.drawText(QRectF(left, y, width, nameMetrics.height()), Qt::AlignRight | Qt::AlignVCenter,
               UnitName(content.unitsIndex));
    y += nameMetrics.height() + pt(16);

    // Columns: label, value (right aligned), unit, and the field's explanation.
    const double valueRight = left + pt(240);
    const double unitLeft = valueRight + pt(6);
    const double noteLeft = unitLeft + pt(36);
    // What is left after the fixed columns: these take 240 + 6 + 36 = 282 pt, so an area 500 pt
    // wide leaves 500 - 282 - 6 = 212 pt for the notes.
    const double noteWidth = area.right() - noteLeft - pt(6);
    const QFont labelFont = font(12, false);
    const QFont valueFont = font(12, true);
    const QFont unitFont = font(11, false);
    const QFont noteFont = font(9, false);
    const QFontMetricsF labelMetrics(labelFont, p.device());
    const QFontMetricsF noteMetrics(noteFont, p.device());

    // Draws one field and moves `y` below it. The height follows the wrapped note, so it has to be
    // measured before anything is painted.
    const auto row = [&](int index, bool shaded) {
        const SizeDataRow& def = kSizeDataRows[static_cast<std::size_t>(index)];
        const QString note = def.toolTip == nullptr ? QString() : QString::fromLatin1(def.toolTip).trimmed();
        // The huge height lets the note wrap by width alone, and the result tells how tall it
        // becomes.
        const QRectF noteBounds =
            note.isEmpty() ? QRectF() : noteMetrics.boundingRect(QRectF(0, 0, noteWidth, 1e6), Qt::TextWordWrap, note);
        const double padding = pt(5);
        const double height = std::max(labelMetrics.height(), noteBounds.height()) + 2 * padding;
        if (shaded) {
            // The shade is filled first, as it would cover text already drawn.
            p.fillRect(QRectF(left, y, width, height), shade);
        }
        const QRectF line(left, y + padding, width, labelMetrics.height());
        // Set anew for each row, because a heading leaves the accent colour in the pen and a note
        // leaves grey.
        p.setPen(ink);
        p.setFont(labelFont);
        p.drawText(line.adjusted(pt(6), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, SizeDataLabel(index));
        p.setFont(valueFont);
        p.drawText(QRectF(left, line.top(), valueRight - left, line.height()), Qt::AlignRight | Qt::AlignVCenter,
                   content.texts[static_cast<std::size_t>(index)]);
        p.setFont(unitFont);
        const QString unit = SizeDataFieldUnit(index, content.unitsIndex);
        p.drawText(QRectF(unitLeft, line.top(), noteLeft - unitLeft, line.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   unit);
        if (!note.isEmpty()) {
            p.setPen(grey);
            p.setFont(noteFont);
            // The note's first line is centred on the label's line: with heights of 14 and 11 pt
            // it starts 1.5 pt lower. The lower bound of 0 keeps it from rising into the padding.
            const double top = y + padding + std::max(0.0, (labelMetrics.height() - noteMetrics.height()) / 2);
            p.drawText(QRectF(noteLeft, top, noteWidth, noteBounds.height() + pt(2)), Qt::TextWordWrap, note);
        }
        y += height;
    };
    const auto heading = [&](const QString& text) {
        p.setPen(accent);
        p.setFont(font(13, true));
        const QFontMetricsF metrics(p.font(), p.device());
        p.drawText(QRectF(left, y, width, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        // The rule is a filled strip 0.75 pt thick inside the 4 pt added after it, so the first
        // row starts 3.25 pt below the rule.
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
        // Counted from the start of this group, so its first row is shaded whatever the number of
        // rows above.
        row(i, (i - kFirstLumbrodField) % 2 == 0);
    }

    // `name` is already trimmed, so a rider name of blanks alone also leaves out the " for " part.
    sheet.paintFooter(QStringLiteral("Velmora Size Data") +
                      (name.isEmpty() ? QString() : QStringLiteral(" for ") + name));
    // Pairs with the save at the top and gives the caller back its own pen, font and render hints.
    p.restore();
}
