// Help pictures of the bike setup window: a side view of a road bicycle with one of its dimensions marked on each,
// drawn from a model of the bike so that they stay sharp on any screen or printer.
#pragma once

#include <QPixmap>

class QPainter;
class QRectF;

inline constexpr int kBikeSetupPictureCount = 13;

// Paints picture `number` (1..13) into `area` of any painter (screen, image, printer), scaled to fit with its aspect
// ratio kept, centred; white background filled. A number outside 1..13 leaves only the white background.
void PaintBikeSetupPicture(QPainter& painter, const QRectF& area, int number);

// The picture as a pixmap of `logicalSize` at `devicePixelRatio` (crisp on high-density screens).
QPixmap BikeSetupPicture(int number, const QSize& logicalSize, qreal devicePixelRatio);
