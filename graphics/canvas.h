// What a figure is drawn on: twip coordinates (Y down), a drawing colour, a solid or dashed style.
// The main window's persistent picture, a printer page, a PNG or an SVG file all take the same calls.
#pragma once

#include <QColor>

class Canvas {
public:
    static constexpr double kWidthTwips = 10545;
    static constexpr double kHeightTwips = 6495;

    virtual ~Canvas() = default;

    virtual QColor backColor() const = 0;
    virtual QColor foreColor() const = 0;
    virtual void setForeColor(const QColor& color) = 0;
    virtual void setDashed(bool dashed) = 0;

    // Coordinates reach the canvas as single-precision twips, as the figure functions hand them over.
    virtual void line(float x1, float y1, float x2, float y2) = 0;
    virtual void line(float x1, float y1, float x2, float y2, const QColor& color) = 0;
    virtual void circle(float x, float y, float radius) = 0;
    // From `start` to `end` radians, counter-clockwise on the screen, 0 pointing right and Pi/2 up.
    virtual void arc(float x, float y, float radius, float start, float end) = 0;
};
