// What other windows may ask of the main window: its rider-name line, the "Draw Rider" button and the drawing.
#pragma once

#include "ui/form.h"

class Surface;

class MainForm : public Form {
    Q_OBJECT

public:
    using Form::Form;

    virtual Surface& surface() = 0;
    // The rider-name line: first name, one blank, last name.
    virtual QString riderName() const = 0;
    virtual void setRiderName(const QString& name) = 0;
    virtual void setDrawRiderEnabled(bool enabled) = 0;
    // "Draw Rider" and "Clear Graphics".
    virtual void drawRider() = 0;
    virtual void clearGraphics() = 0;
};
