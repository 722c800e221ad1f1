// The main window frmMain: the drawing area with the rider-name and status lines, the buttons that open the
// measurement window, the frame designer and the hardware catalogue and draw, clear and size the figures, and the
// File, Velmora and Help menus.
#pragma once

#include "graphics/bike_figure.h"
#include "graphics/surface.h"
#include "ui/main_form.h"
#include "ui/printing.h"

#include <optional>

class DrawingArea;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class MainWindow : public MainForm {
    Q_OBJECT

public:
    explicit MainWindow(Forms& forms);

    Surface& surface() { return m_surface; }
    QString riderName() const override;
    void setRiderName(const QString& name) override;
    void setDrawRiderEnabled(bool enabled) override;
    QRect buttonsArea() const override;

    // The actions of the buttons, slider and menus.
    void drawRider() override;
    void clearGraphics() override;
    void endOpenFit(const QVariant& nextRiderId = QVariant()) override;
    void designProcessed() override;
    void endDesign() override;
    // "Draw Bike": the designed bicycle at the slider's size.
    void drawBike();
    void sliderMoved(int position);
    void printGraphics();
    void saveGraphicsAsPdf();
    // "Save Drawing…": the rider figure as a PNG or SVG file, drawn afresh from the fit.
    void saveDrawing();
    void showHelpMain();
    void showFitHistory();
    void showWelcomeHelp();

protected:
    void onLoad() override;

private:
    void buildMenus();
    void buildStatusBar();
    QPushButton* button(const QString& name, const QString& caption, bool visible);
    QColor figureColor() const;
    Printing::Job graphicsJob();
    void setStatusLine(const QString& text);

    Surface m_surface;
    DrawingArea* m_picture = nullptr;
    QLineEdit* m_nameLine = nullptr;
    QLineEdit* m_statusLine = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_hiddenLogo = nullptr;
    QPushButton* m_drawBike = nullptr;
    std::optional<DrawnBike> m_drawnBike;  // the designed bicycle as last drawn, for erasing it exactly
    bool m_riderDrawn = false;             // the rider is on the picture (drawn and not erased since)
};
