// Painted pictures of the measurement window.
#include "measurement/ui/pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap CaliperPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size / 32.0;
    p.scale(s, s);
    // The beam with its scale, a fixed jaw at the left and a sliding jaw.
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(QRectF(3, 6, 26, 5));
    for (int x = 6; x < 28; x += 3) {
        p.drawLine(QPointF(x, 6), QPointF(x, 8.5));
    }
    p.setBrush(QColor(150, 160, 175));
    p.drawRect(QRectF(3, 11, 4, 16));
    p.setBrush(QColor(40, 110, 190));
    p.drawRect(QRectF(17, 4, 6, 9));
    p.drawRect(QRectF(18, 13, 4, 14));
    return pixmap;
}

}  // namespace

QIcon CalculateIcon() {
    QIcon icon;
    icon.addPixmap(CaliperPixmap(32));
    icon.addPixmap(CaliperPixmap(64));
    return icon;
}

QPixmap LumbrodPicture() {
    QPixmap pixmap(120, 230);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The stick: a graduated upright with a sliding arm at crotch height.
    p.setPen(QPen(QColor(90, 60, 20), 1));
    p.setBrush(QColor(225, 190, 120));
    p.drawRect(QRectF(18, 10, 10, 210));
    for (int y = 14; y < 220; y += 8) {
        p.drawLine(QPointF(18, y), QPointF(y % 40 == 14 ? 26 : 22, y));
    }
    p.setBrush(QColor(40, 110, 190));
    p.drawRect(QRectF(28, 118, 42, 5));
    // The rider, standing straight beside it.
    QPen body(QColor(50, 50, 50), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(body);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(78, 26), 11, 13);
    QPainterPath figure;
    figure.moveTo(78, 40);
    figure.lineTo(78, 118);  // trunk to the crotch
    figure.moveTo(78, 118);
    figure.lineTo(70, 218);  // legs
    figure.moveTo(78, 118);
    figure.lineTo(88, 218);
    figure.moveTo(78, 52);
    figure.lineTo(62, 112);  // arms
    figure.moveTo(78, 52);
    figure.lineTo(96, 112);
    p.drawPath(figure);
    p.setPen(QPen(QColor(90, 60, 20), 2));
    p.drawLine(QPointF(10, 221), QPointF(112, 221));  // the floor
    return pixmap;
}
