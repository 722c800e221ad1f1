// Registration of the measurement windows.
#include "measurement/ui/measurement_forms.h"

#include "measurement/ui/customer_window.h"
#include "measurement/ui/measurement_window.h"
#include "ui/forms.h"
#include "ui/window_names.h"

// Gives the registry one factory per window name; each creates its window on the heap with the
// Forms passed to it.
void RegisterMeasurementForms(Forms& forms) {
    forms.registerForm(WindowName::kBodyMeasurements, [](Forms& f) { return new MeasurementWindow(f); });
    forms.registerForm(WindowName::kCustomerData, [](Forms& f) { return new CustomerWindow(f); });
}
