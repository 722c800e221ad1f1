/*
 * Fills the given area with white and centres the word Image and the number in it; the pixmap
 * version allocates device pixels but paints in logical coordinates.
 */
#include "bikesetup/bike_setup_pictures.h"
#include <QPainter>
void PaintBikeSetupPicture(QPainter& painter, const QRectF& area, int number) {
    painter.fillRect(area, Qt::white);
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("Image%1").arg(number));
}
QPixmap BikeSetupPicture(int number, const QSize& logicalSize, qreal devicePixelRatio) {
    QPixmap pixmap(logicalSize * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&pixmap);
    PaintBikeSetupPicture(painter, QRectF(QPointF(0, 0), QSizeF(logicalSize)), number);
    return pixmap;
}
