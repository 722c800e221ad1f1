// The persistent picture the figures are drawn on, addressed in twips with Y growing downward.
// 15 twips make one pixel at 96 dpi; the image holds device pixels so high-density screens stay crisp.
// Lines are drawn without antialiasing, so drawing a figure again in the background colour erases it exactly.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include <functional>

class Surface {
public:
    static constexpr double kWidthTwips = 10545;
    static constexpr double kHeightTwips = 6495;
    static constexpr double kTwipsPerPixel = 15;  // at 96 dpi

    // `pixelsPerLogical` scales the picture for the screen's real dpi and device pixel ratio.
    explicit Surface(double pixelsPerLogical = 1.0);

    QSize logicalSize() const;
    const QImage& image() const { return m_image; }

    QColor backColor() const { return m_backColor; }
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor& color) { m_foreColor = color; }
    void setDashed(bool dashed) { m_dashed = dashed; }

    // Drawing operations in twips, in the current drawing colour and line style.
    void line(double x1, double y1, double x2, double y2);
    void line(double x1, double y1, double x2, double y2, const QColor& color);
    void circle(double x, double y, double radius);
    // An arc from `start` to `end` radians, counter-clockwise as seen on the screen.
    void arc(double x, double y, double radius, double start, double end);

    // Fills the whole picture with the background colour.
    void clear();

    // Called after every change, so a widget showing the picture can repaint.
    void setChangedCallback(std::function<void()> callback) { m_changed = std::move(callback); }

private:
    void changed();

    QImage m_image;
    QColor m_backColor = Qt::white;  // the caption-text colour of the usual scheme, which erasing draws in
    QColor m_foreColor = Qt::black;
    bool m_dashed = false;
    std::function<void()> m_changed;
};
