// Painted pictures of the fit windows.
#include "fit/ui/fit_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// A road bicycle in a 200 x 130 box: wheels, frame, saddle and bars. With `rider`, a rider in the drops.
void PaintBicycle(QPainter& p, const QColor& ink, bool rider) {
    // Pen, brush and render hints changed below are put back by restore() at the end. Size and
    // place come from the transform the caller has set.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // The wheels reach down to 95 + 32 = 127, the ground line. SizeDataPicture draws its marks at
    // this 127 and at the 56 of seatTop, so moving either point means moving the marks too.
    const QPointF rearHub(45, 95), frontHub(157, 95), bb(92, 100), seatTop(80, 56), headTop(142, 54),
        headBottom(147, 72);
    p.setPen(QPen(ink, 3));
    p.drawEllipse(rearHub, 32, 32);
    p.drawEllipse(frontHub, 32, 32);
    p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath frame;
    frame.moveTo(rearHub);
    frame.lineTo(bb);
    frame.lineTo(seatTop);
    frame.lineTo(rearHub);
    frame.moveTo(seatTop);
    frame.lineTo(headTop);
    frame.lineTo(headBottom);
    frame.lineTo(bb);
    frame.moveTo(headBottom);
    frame.lineTo(frontHub);
    p.drawPath(frame);
    p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(seatTop, QPointF(78, 46));          // seat post
    p.drawLine(QPointF(68, 45), QPointF(88, 45));  // saddle
    p.drawLine(headTop, QPointF(141, 46));         // stem
    p.drawLine(QPointF(141, 46), QPointF(152, 47));
    QPainterPath drops;
    drops.moveTo(152, 47);
    drops.cubicTo(162, 49, 160, 62, 151, 60);
    p.drawPath(drops);
    p.drawEllipse(bb, 7, 7);  // chainring
    if (rider) {
        p.setPen(QPen(ink, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath body;
        body.moveTo(100, 106);                   // foot on the pedal
        body.lineTo(104, 70);                    // knee
        body.lineTo(80, 40);                     // hip
        body.cubicTo(98, 20, 112, 18, 128, 22);  // back to the shoulder
        body.lineTo(140, 38);                    // upper arm
        body.lineTo(152, 52);                    // forearm to the bars
        p.drawPath(body);
        // Set only after the body is drawn: with a brush, drawPath would fill the open outline of
        // the rider.
        p.setBrush(ink);
        p.drawEllipse(QPointF(138, 14), 7, 7);
    }
    p.restore();
}

}  // namespace

QPixmap FitSidePicture(int width, int height) {
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(22, 58, 110));
    sky.setColorAt(1, QColor(70, 140, 200));
    // Covers the whole pixmap, which is needed because a new QPixmap has undefined content.
    p.fillRect(pixmap.rect(), sky);
    // The product name running up the strip.
    p.save();
    p.setPen(QColor(255, 255, 255, 200));
    QFont font(QStringLiteral("Arial"));
    // A third of the width but at least 12 pixels: width 60 gives 20, width 30 gives 12 and not
    // 10.
    font.setPixelSize(std::max(12, width / 3));
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 130);
    p.setFont(font);
    // After the turn x runs up the strip, so the rectangle's width lies along the height. At
    // height 400 the centre is at 168 and the text area reaches 160 either way, from 8 to 328.
    p.translate(width / 2.0, height * 0.42);
    p.rotate(-90);
    p.drawText(QRectF(-height * 0.4, -width / 2.0, height * 0.8, width), Qt::AlignCenter, QStringLiteral("VELMORA"));
    p.restore();
    // The rider near the foot of the strip.
    p.save();
    // Leaves 6 pixels on each side: width 112 gives a scale of 0.5, so the box is 65 high and ends
    // 12 above the foot.
    const double scale = (width - 12) / 200.0;
    // Moved before scaling, so the margins count in pixels and do not shrink with the bicycle.
    p.translate(6, height - 130 * scale - 12);
    p.scale(scale, scale);
    PaintBicycle(p, Qt::white, true);
    p.restore();
    return pixmap;
}

QPixmap SizeDataPicture() {
    // The 200 x 130 box at 0.75 is 150 x 97.5, rounded up to 98.
    QPixmap pixmap(150, 98);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.scale(0.75, 0.75);
    PaintBicycle(p, QColor(40, 60, 90), false);
    // The top tube height and the seat tube, marked in red.
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn under the same 0.75 scale, so the marks use the bicycle's own coordinates.
    // Antialiasing had to be set again because PaintBicycle restored the painter.
    p.setPen(QPen(QColor(200, 40, 40), 1.5, Qt::DashLine));
    p.drawLine(QPointF(8, 56), QPointF(8, 127));
    p.drawLine(QPointF(4, 56), QPointF(76, 56));
    p.drawLine(QPointF(4, 127), QPointF(196, 127));
    return pixmap;
}

QIcon HelpIcon() {
    QIcon icon;
    // Each size is painted anew, not scaled from the other, so the edges stay sharp.
    for (const int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 110, 190));
        // The half pixel of inset keeps the smoothed rim inside the pixmap.
        p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
        QFont font(QStringLiteral("Arial"));
        // Three quarters of the size in whole numbers: 12 for 16 and 24 for 32.
        font.setPixelSize(size * 3 / 4);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QStringLiteral("?"));
        icon.addPixmap(pixmap);
    }
    return icon;
}
