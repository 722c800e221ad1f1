// A canvas over any QPainter: the whole 10545 x 6495 twip picture mapped onto a target rectangle, so a printer
// page, a PNG of any size or an SVG file gets the figure drawn afresh at its own resolution.
#pragma once

#include "graphics/canvas.h"

#include <QRectF>

class QPainter;

class PainterCanvas : public Canvas {
public:
    // Draws into `target` (device coordinates of the painter); `antialiased` for pictures meant to be looked at.
    PainterCanvas(QPainter& painter, const QRectF& target, bool antialiased = true);

    QColor backColor() const override { return m_backColor; }
    QColor foreColor() const override { return m_foreColor; }
    void setForeColor(const QColor& color) override { m_foreColor = color; }
    void setDashed(bool dashed) override { m_dashed = dashed; }
    void setBackColor(const QColor& color) { m_backColor = color; }

    void line(float x1, float y1, float x2, float y2) override;
    void line(float x1, float y1, float x2, float y2, const QColor& color) override;
    void circle(float x, float y, float radius) override;
    void arc(float x, float y, float radius, float start, float end) override;

    // Fills the target with the background colour.
    void clear();

private:
    void prepare(const QColor& color);

    QPainter& m_painter;
    QRectF m_target;
    bool m_antialiased;
    QColor m_backColor = Qt::white;
    QColor m_foreColor = Qt::black;
    bool m_dashed = false;
};

// Paints one canvas operation with an already prepared painter whose coordinates are twips.
void PaintLine(QPainter& painter, float x1, float y1, float x2, float y2);
void PaintCircle(QPainter& painter, float x, float y, float radius);
void PaintArc(QPainter& painter, float x, float y, float radius, float start, float end);
