// Rider figure export to PNG and SVG.
#include "graphics/rider_picture.h"

#include "graphics/bike_figure.h"
#include "graphics/painter_canvas.h"
#include "graphics/rider_figure.h"
#include "session/session.h"

#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cmath>

namespace {

void PaintFigure(QPainter& painter, const QRectF& target, const Session& session, const DrawnBike* bike) {
    PainterCanvas canvas(painter, target);
    canvas.clear();
    canvas.setForeColor(Qt::black);
    // Drawing stores the anchors and the flags: the caller's sessions stay as they are.
    Session copy = session;
    if (bike != nullptr) {
        Session drawn = bike->session;
        DrawBike(drawn, bike->entries, canvas);
        copy.DesignComputed = 1;  // the designed top tube stands in for the rider's level one
    }
    QString status;
    DrawRider(copy, canvas, status);
}

}  // namespace

QString WriteRiderPicture(const Session& session, const QString& path, int widthPx, const DrawnBike* bike) {
    if (widthPx < 16 || widthPx > kMaxPictureWidthPx) {
        return QStringLiteral("The picture width must lie between 16 and %1 pixels.").arg(kMaxPictureWidthPx);
    }
    const int heightPx = static_cast<int>(std::lround(widthPx * Canvas::kHeightTwips / Canvas::kWidthTwips));
    const QRectF target(0, 0, widthPx, heightPx);
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(QSize(widthPx, heightPx));
        svg.setViewBox(target);
        svg.setTitle(QStringLiteral("Rider figure"));
        QPainter painter;
        if (!painter.begin(&svg)) {
            return QStringLiteral("The file \"%1\" could not be written.").arg(path);
        }
        PaintFigure(painter, target, session, bike);
        painter.end();
        return {};
    }
    QImage image(widthPx, heightPx, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        PaintFigure(painter, target, session, bike);
    }
    if (!image.save(path, "PNG")) {
        return QStringLiteral("The file \"%1\" could not be written.").arg(path);
    }
    return {};
}
