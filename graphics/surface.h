// The main window's persistent picture: figures drawn on it stay in an image until they are erased by drawing
// them again in the background colour. Lines are drawn without antialiasing, so that second pass removes
// exactly the pixels the first one set. 15 twips make one pixel at 96 dpi; the image holds device pixels so
// high-density screens stay crisp. Every operation is also kept, so a printer page can draw the same picture
// afresh at its own resolution.
#pragma once

#include "graphics/canvas.h"

#include <QImage>
#include <QSize>

#include <functional>
#include <vector>

class QPainter;
class QRectF;

class Surface : public Canvas {
public:
    static constexpr double kTwipsPerPixel = 15;  // at 96 dpi

    // `pixelsPerLogical` is the screen's device pixel ratio (1 on an ordinary screen).
    explicit Surface(double pixelsPerLogical = 1.0);

    // The picture's size in logical pixels: 703 x 433.
    QSize logicalSize() const;
    const QImage& image() const { return m_image; }

    QColor backColor() const override { return m_backColor; }
    QColor foreColor() const override { return m_foreColor; }
    void setForeColor(const QColor& color) override { m_foreColor = color; }
    void setDashed(bool dashed) override { m_dashed = dashed; }

    void line(float x1, float y1, float x2, float y2) override;
    void line(float x1, float y1, float x2, float y2, const QColor& color) override;
    void circle(float x, float y, float radius) override;
    void arc(float x, float y, float radius, float start, float end) override;

    // Fills the whole picture with the background colour.
    void clear();

    // True when every pixel shows the background colour.
    bool isBlank() const;

    // When every pixel shows the background, forgets the kept operations (erased figures need not be printed
    // again). Returns whether the picture is blank.
    bool forgetIfBlank();

    // Draws the picture's operations again into `target` of another device (a printer page), at its resolution.
    void replay(QPainter& painter, const QRectF& target) const;

    // Called after every change, so a widget showing the picture can repaint.
    void setChangedCallback(std::function<void()> callback) { m_changed = std::move(callback); }

private:
    enum class Shape { Line, Circle, Arc };
    struct Operation {
        Shape shape;
        QColor color;
        bool dashed;
        float a, b, c, d, e;
    };
    void draw(const Operation& operation);

    QImage m_image;
    int m_penWidth = 1;              // device pixels
    QColor m_backColor = Qt::white;  // the caption-text colour of the usual scheme, which erasing draws in
    QColor m_foreColor = Qt::black;
    bool m_dashed = false;
    std::vector<Operation> m_operations;
    std::function<void()> m_changed;
};
