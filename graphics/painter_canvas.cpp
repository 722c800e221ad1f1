// Canvas over a QPainter, and the painting of the three shapes shared with the persistent surface.
#include "graphics/painter_canvas.h"

#include "session/angles.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace {
// A painter's arcs take sixteenths of a degree.
const double kRadiansToSixteenthDegrees = 180.0 / Pi() * 16.0;
const double kFullTurn = 2 * Pi();
}  // namespace

void PaintLine(QPainter& painter, float x1, float y1, float x2, float y2) {
    painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PaintCircle(QPainter& painter, float x, float y, float radius) {
    painter.drawEllipse(QPointF(x, y), radius, radius);
}

void PaintArc(QPainter& painter, float x, float y, float radius, float start, float end) {
    double span = static_cast<double>(end) - start;
    // An end angle below the start means the arc passes through 0, so whole turns are added until
    // the span is counter-clockwise: from 3Pi/2 to Pi/2 the span is -Pi, which becomes Pi. Equal
    // angles give a span of 0, not a full circle.
    while (span < 0) {
        span += kFullTurn;
    }
    // Qt counts angles in 1/16 degree, positive counter-clockwise on the screen, as the figure does.
    painter.drawArc(QRectF(x - radius, y - radius, 2.0 * radius, 2.0 * radius),
                    qRound(start * kRadiansToSixteenthDegrees), qRound(span * kRadiansToSixteenthDegrees));
}

PainterCanvas::PainterCanvas(QPainter& painter, const QRectF& target, bool antialiased)
    : m_painter(painter), m_target(target), m_antialiased(antialiased) {}

// Runs before each shape and sets the painter's transform, pen and brush anew, so a colour or dash
// change takes effect at the next shape. Nothing is restored afterwards; a caller that needs its
// own painter state must save it.
void PainterCanvas::prepare(const QColor& color) {
    m_painter.setRenderHint(QPainter::Antialiasing, m_antialiased);
    // Without this reset the translation and scale below would pile up on those of the previous
    // shape.
    m_painter.setTransform(QTransform());
    m_painter.translate(m_target.topLeft());
    m_painter.scale(m_target.width() / kWidthTwips, m_target.height() / kHeightTwips);
    QPen pen(color);
    // A cosmetic pen is measured in device pixels, so the twip scale does not thin it. It stays 1
    // wide up to a target width of 1200 and then grows in proportion: 2400 gives 2.
    pen.setCosmetic(true);
    pen.setWidthF(std::max(1.0, m_target.width() / 1200.0));
    pen.setStyle(m_dashed ? Qt::DashLine : Qt::SolidLine);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
}

void PainterCanvas::line(float x1, float y1, float x2, float y2) {
    line(x1, y1, x2, y2, m_foreColor);
}

void PainterCanvas::line(float x1, float y1, float x2, float y2, const QColor& color) {
    prepare(color);
    PaintLine(m_painter, x1, y1, x2, y2);
}

void PainterCanvas::circle(float x, float y, float radius) {
    prepare(m_foreColor);
    PaintCircle(m_painter, x, y, radius);
}

void PainterCanvas::arc(float x, float y, float radius, float start, float end) {
    prepare(m_foreColor);
    PaintArc(m_painter, x, y, radius, start, end);
}

void PainterCanvas::clear() {
    // The target is in device coordinates, while an earlier shape leaves the twip mapping on the
    // painter.
    m_painter.setTransform(QTransform());
    m_painter.fillRect(m_target, m_backColor);
}
