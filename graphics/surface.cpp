// Drawing surface.
#include "graphics/surface.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
}

Surface::Surface(double pixelsPerLogical) {
    const QSize logical = logicalSize();
    m_image = QImage(qRound(logical.width() * pixelsPerLogical), qRound(logical.height() * pixelsPerLogical),
                     QImage::Format_RGB32);
    m_image.setDevicePixelRatio(pixelsPerLogical);
    m_image.fill(m_backColor);
}

QSize Surface::logicalSize() const {
    return QSize(qRound(kWidthTwips / kTwipsPerPixel), qRound(kHeightTwips / kTwipsPerPixel));
}

void Surface::changed() {
    if (m_changed) {
        m_changed();
    }
}

namespace {
void Prepare(QPainter& painter, const QColor& color, bool dashed) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.scale(1.0 / Surface::kTwipsPerPixel, 1.0 / Surface::kTwipsPerPixel);
    QPen pen(color);
    pen.setCosmetic(true);
    pen.setWidth(1);
    pen.setStyle(dashed ? Qt::DashLine : Qt::SolidLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
}
}  // namespace

void Surface::line(double x1, double y1, double x2, double y2) {
    line(x1, y1, x2, y2, m_foreColor);
}

void Surface::line(double x1, double y1, double x2, double y2, const QColor& color) {
    {
        QPainter painter(&m_image);
        Prepare(painter, color, m_dashed);
        painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    changed();
}

void Surface::circle(double x, double y, double radius) {
    {
        QPainter painter(&m_image);
        Prepare(painter, m_foreColor, m_dashed);
        painter.drawEllipse(QPointF(x, y), radius, radius);
    }
    changed();
}

void Surface::arc(double x, double y, double radius, double start, double end) {
    {
        QPainter painter(&m_image);
        Prepare(painter, m_foreColor, m_dashed);
        double span = end - start;
        while (span < 0) {
            span += 2 * kPi;
        }
        // Qt's angles are in 1/16 degree, positive counter-clockwise on the screen.
        painter.drawArc(QRectF(x - radius, y - radius, 2 * radius, 2 * radius), qRound(start * 180 / kPi * 16),
                        qRound(span * 180 / kPi * 16));
    }
    changed();
}

void Surface::clear() {
    m_image.fill(m_backColor);
    changed();
}
