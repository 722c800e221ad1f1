// Drawing area widget.
#include "ui/drawing_area.h"

#include "graphics/surface.h"

#include <QPainter>

// Shows a Surface's image at its fixed logical size: the surface's changed callback schedules a
// repaint, and paintEvent then covers the whole widget, as WA_OpaquePaintEvent requires.
DrawingArea::DrawingArea(Surface& surface, QWidget* parent) : QWidget(parent), m_surface(surface) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(m_surface.logicalSize());
    m_surface.setChangedCallback([this] { update(); });
}

QSize DrawingArea::sizeHint() const {
    return m_surface.logicalSize();
}

void DrawingArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QRect(QPoint(0, 0), m_surface.logicalSize()), m_surface.image());
}
