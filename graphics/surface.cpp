// Persistent drawing surface.
#include "graphics/surface.h"

#include "graphics/painter_canvas.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <cmath>

// The image has the screen's real pixels, while drawing calls stay in twips. A new QImage holds
// undefined pixels, so it is filled at once. Lines are a whole number of pixels wide and at least
// one: a scale of 1.25 gives 1, and 1.75 gives 2.
Surface::Surface(double pixelsPerLogical) {
    const QSize logical = logicalSize();
    m_image = QImage(qRound(logical.width() * pixelsPerLogical), qRound(logical.height() * pixelsPerLogical),
                     QImage::Format_RGB32);
    m_image.fill(m_backColor);
    m_penWidth = std::max(1, qRound(pixelsPerLogical));
}

QSize Surface::logicalSize() const {
    return QSize(qRound(kWidthTwips / kTwipsPerPixel), qRound(kHeightTwips / kTwipsPerPixel));
}

namespace {

// The cases follow the numeric order of Shape, which callers cast to int; reordering that enum
// would draw the wrong figures. A line uses `a` to `d`, a circle `a` to `c`, an arc all five.
void PaintOperation(QPainter& painter, int shape, float a, float b, float c, float d, float e) {
    switch (shape) {
        case 0:
            PaintLine(painter, a, b, c, d);
            break;
        case 1:
            PaintCircle(painter, a, b, c);
            break;
        default:
            PaintArc(painter, a, b, c, d, e);
            break;
    }
}

// A cosmetic pen's width is in device pixels; otherwise in the painter's units.
QPen FigurePen(const QColor& color, bool dashed, double width, bool cosmetic = true) {
    QPen pen(color);
    pen.setCosmetic(cosmetic);
    pen.setWidthF(width);
    pen.setStyle(dashed ? Qt::DashLine : Qt::SolidLine);
    return pen;
}

}  // namespace

// Each operation is both kept for `replay` and painted into the image, so the list and the pixels
// tell the same story.
void Surface::draw(const Operation& operation) {
    m_operations.push_back(operation);
    {
        QPainter painter(&m_image);
        // Without antialiasing, a line redrawn in the background colour covers exactly the pixels
        // it set. Blended edges would leave traces, and `isBlank` would then find them.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.scale(m_image.width() / kWidthTwips, m_image.height() / kHeightTwips);
        painter.setPen(FigurePen(operation.color, operation.dashed, m_penWidth));
        painter.setBrush(Qt::NoBrush);
        PaintOperation(painter, static_cast<int>(operation.shape), operation.a, operation.b, operation.c, operation.d,
                       operation.e);
    }
    // Called after the block above has ended the painter, so a listener can read the finished
    // image.
    if (m_changed) {
        m_changed();
    }
}

void Surface::line(float x1, float y1, float x2, float y2) {
    line(x1, y1, x2, y2, m_foreColor);
}

void Surface::line(float x1, float y1, float x2, float y2, const QColor& color) {
    draw({Shape::Line, color, m_dashed, x1, y1, x2, y2, 0});
}

void Surface::circle(float x, float y, float radius) {
    draw({Shape::Circle, m_foreColor, m_dashed, x, y, radius, 0, 0});
}

void Surface::arc(float x, float y, float radius, float start, float end) {
    draw({Shape::Arc, m_foreColor, m_dashed, x, y, radius, start, end});
}

void Surface::clear() {
    // The list is emptied along with the image, or the next replay would bring the old figures
    // back.
    m_operations.clear();
    m_image.fill(m_backColor);
    if (m_changed) {
        m_changed();
    }
}

bool Surface::isBlank() const {
    // An RGB32 pixel is stored with full alpha, as `rgb()` gives it for an opaque colour, so the
    // two compare as plain numbers.
    const QRgb background = m_backColor.rgb();
    for (int y = 0; y < m_image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        for (int x = 0; x < m_image.width(); ++x) {
            if (line[x] != background) {
                return false;
            }
        }
    }
    return true;
}

// A figure erased by redrawing leaves its lines in the list twice, once in each colour. When the
// image is blank they cancel out and can go, which stops the list growing with every redraw. The
// pixels do not change, so no notice is sent.
bool Surface::forgetIfBlank() {
    if (!isBlank()) {
        return false;
    }
    m_operations.clear();
    return true;
}

void Surface::replay(QPainter& painter, const QRectF& target) const {
    painter.save();
    // Filled before the transform is changed, because `target` is in the caller's coordinates.
    painter.fillRect(target, m_backColor);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(target.topLeft());
    painter.scale(target.width() / kWidthTwips, target.height() / kHeightTwips);
    // Fine lines at the device's resolution: half a screen pixel wide, never thinner than one device pixel. A
    // recording (a printed window) does not know its device yet, so its lines are half a pixel in twips.
    const bool recording = painter.paintEngine()->type() == QPaintEngine::Picture;
    // Read after the scaling above, when m11 is device pixels per twip. At 6 device pixels per
    // logical pixel the lines are 3 wide; at 1 the half pixel is raised to 1.
    const double devicePixelsPerLogical = painter.deviceTransform().m11() * kTwipsPerPixel;
    const double width = recording ? 0.5 * kTwipsPerPixel : std::max(1.0, 0.5 * devicePixelsPerLogical);
    // The recorded order matters: background-coloured lines must come after the ones they erase.
    for (const Operation& operation : m_operations) {
        // A recording's pen is not cosmetic, so its width scales with the drawing when it is
        // played back.
        painter.setPen(FigurePen(operation.color, operation.dashed, width, !recording));
        painter.setBrush(Qt::NoBrush);
        PaintOperation(painter, static_cast<int>(operation.shape), operation.a, operation.b, operation.c, operation.d,
                       operation.e);
    }
    painter.restore();
}
