// Rider figure export to PNG and SVG.
#include "graphics/rider_picture.h"

#include "graphics/bike_figure.h"
#include "graphics/painter_canvas.h"
#include "graphics/rider_figure.h"
#include "session/file_output.h"
#include "session/session.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cmath>

namespace {

// The bicycle goes down before the rider, so the rider's lines lie over it where they cross.
// DrawRider sets FitComputed and the ground and bottom bracket anchors itself, so a session
// without them can be passed in.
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
    // DrawRider writes its status line here; the picture has no place for it, so the text is
    // dropped.
    QString status;
    DrawRider(copy, canvas, status);
}

// Both ends are allowed: 16 and 10000 pass, 15 and 10001 are refused. An empty text means the
// width can be used.
QString PictureWidthRefusal(int widthPx) {
    if (widthPx < 16 || widthPx > kMaxPictureWidthPx) {
        return QStringLiteral("The picture width must lie between 16 and %1 pixels.").arg(kMaxPictureWidthPx);
    }
    return {};
}

}  // namespace

QString RiderPictureBytes(const Session& session, PictureFormat format, int widthPx, const DrawnBike* bike,
                          QByteArray& picture) {
    if (const QString refusal = PictureWidthRefusal(widthPx); !refusal.isEmpty()) {
        return refusal;
    }
    // Rounded to the nearest pixel from the drawing area's proportions: 10000 wide gives 6159
    // high, 1000 wide gives 616.
    const int heightPx = static_cast<int>(std::lround(widthPx * Canvas::kHeightTwips / Canvas::kWidthTwips));
    const QRectF target(0, 0, widthPx, heightPx);
    // Drawn into memory first: the generators write as they go, and a file cut off half way must never replace
    // the earlier one.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    if (format == PictureFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&bytes);
        svg.setSize(QSize(widthPx, heightPx));
        // With the view box equal to the size, one SVG unit is one pixel of the requested width,
        // so `target` serves both formats unchanged.
        svg.setViewBox(target);
        svg.setTitle(QStringLiteral("Rider figure"));
        QPainter painter;
        if (!painter.begin(&svg)) {
            return QStringLiteral("the drawing could not be started");
        }
        PaintFigure(painter, target, session, bike);
        // Ending the painter completes the SVG document in the buffer, so this must come before
        // the bytes are taken.
        if (!painter.end()) {
            return QStringLiteral("the drawing could not be finished");
        }
    } else {
        QImage image(widthPx, heightPx, QImage::Format_RGB32);
        {
            // The inner block ends the painter before the image is encoded, so no drawing is still
            // pending on it.
            QPainter painter(&image);
            PaintFigure(painter, target, session, bike);
        }
        if (!image.save(&bytes, "PNG")) {
            return QStringLiteral("the picture could not be encoded as PNG");
        }
    }
    // Assigned on success alone; after a refusal or failure the caller's `picture` keeps what it
    // held.
    picture = bytes.data();
    return {};
}

QString WriteRiderPicture(const Session& session, const QString& path, PictureFormat format, int widthPx,
                          const DrawnBike* bike) {
    // Checked here as well as in RiderPictureBytes, so that a bad width comes back as plain text
    // and is not wrapped as a failure to write `path`.
    if (const QString refusal = PictureWidthRefusal(widthPx); !refusal.isEmpty()) {
        return refusal;
    }
    // The target is checked before the drawing, which spares a large picture's memory and time
    // when the path is refused.
    if (const QString refusal = FileTargetRefusal(path); !refusal.isEmpty()) {
        return refusal;
    }
    QByteArray picture;
    if (const QString failure = RiderPictureBytes(session, format, widthPx, bike, picture); !failure.isEmpty()) {
        return FileWriteFailure(path, failure);
    }
    return WriteFileWhole(path, picture);
}
