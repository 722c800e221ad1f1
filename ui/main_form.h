// What other windows may ask of the main window: its rider-name line, the "Draw Rider" and "Draw Bike" buttons
// and the drawing.
#pragma once

#include "ui/form.h"

#include <QRect>
#include <QVariant>

class MainForm : public Form {
    Q_OBJECT

public:
    using Form::Form;

    // The rider-name line: first name, one blank, last name.
    virtual QString riderName() const = 0;
    virtual void setRiderName(const QString& name) = 0;
    virtual void setDrawRiderEnabled(bool enabled) = 0;
    // Where the buttons stand on the screen (global coordinates), which a window opened beside the main window
    // leaves free.
    virtual QRect buttonsArea() const = 0;
    // "Draw Rider" and "Clear Graphics".
    virtual void drawRider() = 0;
    virtual void clearGraphics() = 0;

    // Leaving a fit: erases the rider while the session still describes it, clears FitComputed and disables
    // "Draw Rider".
    void endFit();
    // Before another rider takes the screen (a measurement hand-off, "Add New Rider" or "Velmora" in Rider Data,
    // another rider found, the rider deleted), the one way every road ends the fit: the fit on the picture ends as
    // above, and the size data report closes with the bike setup it owns, which no longer describe the rider.
    // Unless the fit window holds `nextRiderId` (the same rider measured again keeps the choices), the fit window
    // goes too and the name line is emptied, so no window goes on showing the rider before under a new name.
    virtual void endOpenFit(const QVariant& nextRiderId = QVariant()) = 0;

    // "Process Frame": the drawing includes the designed bicycle from now on and "Draw Bike" is enabled; a rider
    // on the picture is drawn again without the level top tube the designed one replaces.
    virtual void designProcessed() = 0;
    // A rider without a design: the designed bicycle is erased while the session still describes it, then
    // DesignComputed is cleared and "Draw Bike" disabled. Nothing happens when no design is computed.
    virtual void endDesign() = 0;
};
