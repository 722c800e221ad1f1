// Drawing area widget.
#include "graphics/ui/drawing_area.h"

#include "graphics/surface.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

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
    const QRect area(QPoint(0, 0), m_surface.logicalSize());
    // A window printed is recorded as a picture first (the device this painter names is the widget itself, so the
    // engine tells): on paper the figure is drawn afresh at the printer's resolution instead of enlarging screen
    // pixels.
    if (painter.paintEngine()->type() == QPaintEngine::Picture) {
        m_surface.replay(painter, area);
        return;
    }
    painter.drawImage(area, m_surface.image());
}
