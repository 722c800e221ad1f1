// What other windows may ask of the main window: its rider-name line, the "Draw Rider" and "Draw Bike" buttons
// and the drawing.
#pragma once

#include "ui/form.h"

class MainForm : public Form {
    Q_OBJECT

public:
    using Form::Form;

    // The rider-name line: first name, one blank, last name.
    virtual QString riderName() const = 0;
    virtual void setRiderName(const QString& name) = 0;
    virtual void setDrawRiderEnabled(bool enabled) = 0;
    // "Draw Rider" and "Clear Graphics".
    virtual void drawRider() = 0;
    virtual void clearGraphics() = 0;

    // Leaving a fit: erases the rider while the session still describes it, clears FitComputed and disables
    // "Draw Rider".
    void endFit();
    // Before another rider's measurements or flags replace the fit on the picture: ends the fit as above and
    // closes its size data report, which no longer describes the rider. Nothing happens when no fit is open.
    virtual void endOpenFit() = 0;

    // "Process Frame": the drawing includes the designed bicycle from now on and "Draw Bike" is enabled; a rider
    // on the picture is drawn again without the level top tube the designed one replaces.
    virtual void designProcessed() = 0;
    // A rider without a design: the designed bicycle is erased while the session still describes it, then
    // DesignComputed is cleared and "Draw Bike" disabled. Nothing happens when no design is computed.
    virtual void endDesign() = 0;
};
