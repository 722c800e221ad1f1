// Registration of the fit windows.
#include "fit/fit_forms.h"

#include "fit/fit_window.h"
#include "fit/size_data_window.h"
#include "ui/forms.h"

// Registers a factory under each window's own form name; each call builds a new window on the
// registry passed in.
void RegisterFitForms(Forms& forms) {
    forms.registerForm(FitWindow::formName(), [](Forms& f) { return new FitWindow(f); });
    forms.registerForm(SizeDataWindow::formName(), [](Forms& f) { return new SizeDataWindow(f); });
}
