// Drawing area widget.
#include "graphics/drawing_area.h"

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
    // A window rendered for printing paints through its printer's painter or records a picture; the device this
    // painter names is the widget itself either way, so the engine tells.
    const QPaintEngine::Type engine = painter.paintEngine()->type();
    if (painter.device()->devType() == QInternal::Printer || engine == QPaintEngine::Picture) {
        // On paper (a printed window is recorded as a picture first) the figure is drawn afresh at the printer's
        // resolution instead of enlarging screen pixels.
        m_surface.replay(painter, area);
        return;
    }
    painter.drawImage(area, m_surface.image());
}
