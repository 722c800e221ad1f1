// What other windows may ask of the main window.
#include "ui/main_form.h"

#include "session/session.h"

void MainForm::endFit() {
    // The erase redraws the rider from the session, so it must run before the flag or the measurements change.
    clearGraphics();
    session().FitComputed = 0;
    setDrawRiderEnabled(false);
}
