/*
 * Paints a numbered picture through a caller's painter or into a new pixmap.
 */
#pragma once
#include <QPixmap>
class QPainter;
class QRectF;
inline constexpr int kBikeSetupPictureCount = 13;
void PaintBikeSetupPicture(QPainter& painter, const QRectF& area, int number);
QPixmap BikeSetupPicture(int number, const QSize& logicalSize, qreal devicePixelRatio);
