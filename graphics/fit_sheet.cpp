// The fit sheet's page: title, the figure with its dimension marks, then the values in two columns; and the
// key dimensions it marks, placed on the figure's own points.
#include "graphics/fit_sheet.h"

#include "fit/fit_coordinates.h"

#include "bikesetup/bike_setup_texts.h"
#include "fit/fit_formulas.h"
#include "fit/size_data.h"
#include "graphics/canvas.h"
#include "graphics/painter_canvas.h"
#include "graphics/printed_page.h"
#include "graphics/rider_figure.h"
#include "graphics/rider_points.h"
#include "session/numbers.h"
#include "session/units.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <array>
#include <cmath>
#include <utility>

namespace {

// The size data report's fields the sheet marks, by their place in the report.
constexpr int kSeatTubeLengthField = 2;  // Text3
constexpr int kSeatTubeOffsetField = 4;  // Text5
constexpr int kTopTubeLengthField = 5;   // Text6
constexpr int kStemLengthField = 6;      // Text7
constexpr int kStemRiseField = 7;        // Text8

// How far a marker stands off the tube it measures, so the tube stays visible under it (mm on the figure).
constexpr double kMarkerClearanceMm = 30;

QString WithUnit(const QString& text, const QString& unit) {
    return text.isEmpty() ? text : text + QLatin1Char(' ') + unit;
}

// The bike setup's text of one fitted dimension, in the sheet's unit rather than the bike setup's.
QString BikeSetupTarget(const Session& fitted, int unitsIndex, const char* field) {
    Session inUnit = fitted;
    inUnit.BikeSetupUnitFactor = UnitFactorAt(unitsIndex);
    for (const FieldText& target : BikeSetupTargets(inUnit)) {
        if (target.field == QLatin1String(field)) {
            return target.text;
        }
    }
    return {};
}

}  // namespace

std::vector<KeyDimension> KeyDimensions(const Session& s, int unitsIndex) {
    const double scale = s.RiderScale;
    const QPointF bb(RiderBottomBracketX(s), RiderBottomBracketY(s));
    const QPointF seatTubeTop(RiderSeatTubeTopX(s), RiderSeatTubeTopY(s));
    const QPointF topTubeFront(RiderTopTubeFrontX(s), RiderTopTubeFrontY(s));
    const QPointF steererTop(RiderSteererTopX(s), RiderSteererTopY(s));
    const QPointF handlebar(RiderHandlebarX(s), RiderHandlebarY(s));
    const double clearance = scale * kMarkerClearanceMm;
    // The horizontal distances from the bottom bracket run in the clear band between the crank circle and the
    // ground line, backwards to the seat tube and forwards to the handlebar.
    const double belowCranks = (bb.y() + scale * SelectedCrankLength(s) + s.RiderGroundY) / 2;
    // The seat tube's marker runs beside it, on the side away from the rider's thigh.
    const QPointF seatTube = seatTubeTop - bb;
    const double seatTubeLength = std::hypot(seatTube.x(), seatTube.y());
    const QPointF behindSeatTube =
        seatTubeLength > 0 ? QPointF(-seatTube.y(), seatTube.x()) * (clearance / seatTubeLength) : QPointF();

    const std::array<QString, kSizeDataFieldCount> texts = SizeDataTexts(s, unitsIndex);
    const auto report = [&](int field) {
        return WithUnit(texts[static_cast<std::size_t>(field)], SizeDataFieldUnit(field, unitsIndex));
    };
    const auto horizontal = [](QPointF start, QPointF end, double y) {
        return std::pair{QPointF(start.x(), y), QPointF(end.x(), y)};
    };
    const auto vertical = [](QPointF start, QPointF end, double x) {
        return std::pair{QPointF(x, start.y()), QPointF(x, end.y())};
    };
    const auto key = [](const char* letter, const QString& label, const QString& value, QPointF start, QPointF end,
                        std::pair<QPointF, QPointF> marker) {
        return KeyDimension{QString::fromLatin1(letter), label, value, start, end, marker.first, marker.second};
    };
    return {
        key("A", SizeDataLabel(kSeatTubeLengthField), report(kSeatTubeLengthField), bb, seatTubeTop,
            {bb + behindSeatTube, seatTubeTop + behindSeatTube}),
        key("B", SizeDataLabel(kSeatTubeOffsetField), report(kSeatTubeOffsetField), bb, seatTubeTop,
            horizontal(bb, seatTubeTop, belowCranks)),
        key("C", SizeDataLabel(kTopTubeLengthField), report(kTopTubeLengthField), seatTubeTop, topTubeFront,
            horizontal(seatTubeTop, topTubeFront, seatTubeTop.y() - clearance)),
        key("D", QString::fromLatin1(kHandlebarReachCaption),
            WithUnit(BikeSetupTarget(s, unitsIndex, "Text25"), UnitAbbreviation(unitsIndex)), bb, handlebar,
            horizontal(bb, handlebar, belowCranks)),
        key("E", SizeDataLabel(kStemRiseField), report(kStemRiseField), topTubeFront, steererTop,
            vertical(topTubeFront, steererTop, topTubeFront.x() - clearance)),
        key("F", SizeDataLabel(kStemLengthField), report(kStemLengthField), steererTop, handlebar,
            horizontal(steererTop, handlebar, steererTop.y() - clearance)),
    };
}

QString FitSheetTitle(const FitSheet& sheet) {
    const QString name = sheet.report.riderName.trimmed();
    return QStringLiteral("Velmora Fit Sheet") + (name.isEmpty() ? QString() : QStringLiteral(" ") + name);
}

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
    const QFontMetricsF nameMetrics(p.font(), p.device());
    p.drawText(QRectF(area.left(), y, area.width(), nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, name);
    y += nameMetrics.height() + pt(6);

    // The rider on the fitted bike, drawn afresh at the page's resolution.
    // At the sheet's scale the canvas's top fifth stays empty, even above a tall rider's head: it is cut off, and
    // the figure takes four fifths of the page's width, so the values below find room on the page. `figure` is the
    // whole canvas, `shown` the part on the page.
    constexpr double kEmptyTopShare = 0.2;
    constexpr double kWidthShare = 0.8;
    const double figureWidth = kWidthShare * area.width();
    const double figureLeft = area.left() + (area.width() - figureWidth) / 2;
    const double figureHeight = figureWidth * Canvas::kHeightTwips / Canvas::kWidthTwips;
    const QRectF figure(figureLeft, y - kEmptyTopShare * figureHeight, figureWidth, figureHeight);
    const QRectF shown(figureLeft, y, figureWidth, (1 - kEmptyTopShare) * figureHeight);
    Session drawn = sheet.session;
    drawn.RiderScale = kSheetRiderScale;
    {
        p.save();
        p.setClipRect(shown);
        PainterCanvas canvas(p, figure);
        canvas.clear();
        canvas.setForeColor(Qt::black);
        QString status;
        DrawRider(drawn, canvas, status);
        p.restore();
    }
    p.setPen(QPen(PrintedPage::kGrey, pt(0.5)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(shown);

    // The marks, at the points of the figure just drawn: thin extension lines from the points that define a
    // dimension to its marker where the marker stands off them, the marker, and its letter.
    const auto at = [&figure](QPointF twips) {
        return QPointF(figure.left() + twips.x() * figure.width() / Canvas::kWidthTwips,
                       figure.top() + twips.y() * figure.height() / Canvas::kHeightTwips);
    };
    const std::vector<KeyDimension> keys = KeyDimensions(drawn, report.unitsIndex);
    p.setFont(paper.font(8, true));
    const QFontMetricsF letterMetrics(p.font(), p.device());
    for (const KeyDimension& key : keys) {
        const QPointF from = at(key.from);
        const QPointF to = at(key.to);
        QPen extension(PrintedPage::kGrey, pt(0.4), Qt::DashLine);
        p.setPen(extension);
        p.drawLine(at(key.start), from);
        p.drawLine(at(key.end), to);
        p.setPen(QPen(PrintedPage::kAccent, pt(1.2)));
        p.drawLine(from, to);
        for (const QPointF& end : {from, to}) {
            p.drawEllipse(end, pt(1.6), pt(1.6));
        }
        // The letter above a level marker, in front of an upright or sloping one.
        const QPointF middle = (from + to) / 2;
        const bool level = std::abs(to.x() - from.x()) >= std::abs(to.y() - from.y());
        const QPointF letterAt =
            level ? middle + QPointF(-letterMetrics.horizontalAdvance(key.letter) / 2, -pt(3))
                  : middle + QPointF(-letterMetrics.horizontalAdvance(key.letter) - pt(4), letterMetrics.ascent() / 2);
        p.drawText(letterAt, key.letter);
    }
    y = shown.bottom() + pt(10);

    // Key dimensions, lettered as on the figure.
    const QFont labelFont = paper.font(10, false);
    const QFont valueFont = paper.font(10, true);
    const QFontMetricsF rowMetrics(labelFont, p.device());
    const double rowHeight = rowMetrics.height() + pt(3);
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
        if (shaded) {
            p.fillRect(QRectF(left, top, width, rowHeight), PrintedPage::kShade);
        }
        p.setPen(PrintedPage::kInk);
        p.setFont(labelFont);
        const QRectF line(left + pt(4), top, width - pt(8), rowHeight);
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, label);
        p.setFont(valueFont);
        p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, value);
        top += rowHeight;
    };
    // Key dimensions in two columns, the first half at the left.
    heading(area.left(), area.width(), y, QStringLiteral("Key Dimensions"));
    const double keyGap = pt(18);
    const double keyWidth = (area.width() - keyGap) / 2;
    const std::size_t keysLeft = (keys.size() + 1) / 2;
    double keyLeftY = y;
    double keyRightY = y;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const bool left = i < keysLeft;
        const std::size_t inColumn = left ? i : i - keysLeft;
        row(left ? area.left() : area.left() + keyWidth + keyGap, keyWidth, left ? keyLeftY : keyRightY,
            keys[i].letter + QStringLiteral("  ") + keys[i].label, keys[i].value, inColumn % 2 == 0);
    }
    y = std::max(keyLeftY, keyRightY) + pt(10);

    // The size data in two columns: frame, stem, crank and saddle at the left; the Lumbrod settings at the right.
    const double gap = pt(18);
    const double columnWidth = (area.width() - gap) / 2;
    const double right = area.left() + columnWidth + gap;
    double leftY = y;
    double rightY = y;
    heading(area.left(), columnWidth, leftY,
            QStringLiteral("Frame and Saddle (%1)").arg(QString::fromLatin1(UnitRowAt(report.unitsIndex).text)));
    const auto withUnit = [&](int i) {
        return WithUnit(report.texts[static_cast<std::size_t>(i)], SizeDataFieldUnit(i, report.unitsIndex));
    };
    for (int i = 0; i < kFirstLumbrodField; ++i) {
        row(area.left(), columnWidth, leftY, SizeDataLabel(i), withUnit(i), i % 2 == 0);
    }
    heading(right, columnWidth, rightY, QString::fromLatin1(kLumbrodHeading));
    for (int i = kFirstLumbrodField; i < kSizeDataFieldCount; ++i) {
        row(right, columnWidth, rightY, SizeDataLabel(i), withUnit(i), (i - kFirstLumbrodField) % 2 == 0);
    }
    // Where the fit puts the saddle and the handlebar from the bottom bracket, in the report's unit.
    rightY += pt(10);
    heading(right, columnWidth, rightY, QStringLiteral("Fit Coordinates"));
    Session inReportUnit = sheet.session;
    inReportUnit.OutputUnitsIndex = static_cast<std::int16_t>(report.unitsIndex);
    const auto coordinates = FitCoordinateTexts(inReportUnit);
    for (std::size_t i = 0; i < coordinates.size(); ++i) {
        row(right, columnWidth, rightY, QString::fromLatin1(kFitCoordinateRows[i].label),
            WithUnit(coordinates[i], UnitAbbreviation(report.unitsIndex)), i % 2 == 0);
    }
    // The production frames that put the handlebar closest to the fit's, with their setups.
    if (!sheet.bikeSetup.empty() || !sheet.bestFrames.empty()) {
        rightY += pt(10);
    }
    if (!sheet.bestFrames.empty()) {
        heading(right, columnWidth, rightY, QStringLiteral("Bikes That Fit"));
        const std::size_t listed = std::min<std::size_t>(sheet.bestFrames.size(), 3);
        for (std::size_t i = 0; i < listed; ++i) {
            const FrameMatch& match = sheet.bestFrames[i];
            const QString name =
                QStringList{match.frame.Brand, match.frame.Model, match.frame.Size}.join(QLatin1Char(' '));
            // Two lines a frame, its name and its setup: side by side they would not fit the column.
            row(right, columnWidth, rightY, name, QString(), i % 2 == 0);
            row(right, columnWidth, rightY, QStringLiteral("    ") + FrameSetupText(match), QString(), i % 2 == 0);
        }
    }
    if (!sheet.bikeSetup.empty()) {
        leftY += pt(10);
        heading(area.left(), columnWidth, leftY, QStringLiteral("Your Own Bike"));
        for (std::size_t i = 0; i < sheet.bikeSetup.size(); ++i) {
            row(area.left(), columnWidth, leftY, sheet.bikeSetup[i].first, sheet.bikeSetup[i].second, i % 2 == 0);
        }
    }

    paper.paintFooter(QStringLiteral("Velmora Fit Sheet") +
                      (name.isEmpty() ? QString() : QStringLiteral(" for ") + name));
    p.restore();
}

QString FrameSetupText(const FrameMatch& match) {
    return QStringLiteral("%1 mm spacers, %2 mm stem %3°")
        .arg(FormatNumber(match.Spacers, QStringLiteral("0"), LocaleNumberSymbols()))
        .arg(match.StemLength)
        .arg(match.StemAngle > 0 ? QStringLiteral("+%1").arg(match.StemAngle) : QString::number(match.StemAngle));
}

QByteArray FitSheetPdf(const FitSheet& sheet) {
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&document);
        writer.setTitle(FitSheetTitle(sheet));
        writer.setCreator(QStringLiteral("Personal Velmora"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                         QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer)) {
            return {};
        }
        const QRectF page = writer.pageLayout().paintRectPixels(writer.resolution());
        PaintFitSheet(painter, QRectF(0, 0, page.width(), page.height()), sheet);
        if (!painter.end()) {
            return {};
        }
    }
    // The writer ends a finished document with the trailer's "%%EOF"; anything else is cut short.
    if (!document.data().trimmed().endsWith("%%EOF")) {
        return {};
    }
    return document.data();
}
