// The main window's drawing area: shows the persistent picture the figures are drawn on.
#pragma once

#include <QWidget>

class Surface;

class DrawingArea : public QWidget {
    Q_OBJECT

public:
    DrawingArea(Surface& surface, QWidget* parent = nullptr);
    Surface& surface() const { return m_surface; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Surface& m_surface;
};
