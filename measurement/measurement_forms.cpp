// Registration of the measurement windows.
#include "measurement/measurement_forms.h"

#include "measurement/customer_window.h"
#include "measurement/measurement_window.h"
#include "ui/forms.h"

// Pairs each measurement window's own formName() with a function that creates it, so the registry
// decides when a window is built.
void RegisterMeasurementForms(Forms& forms) {
    forms.registerForm(MeasurementWindow::formName(), [](Forms& f) { return new MeasurementWindow(f); });
    forms.registerForm(CustomerWindow::formName(), [](Forms& f) { return new CustomerWindow(f); });
}
