// Frame designer window registration.
#include "designer/ui/designer_forms.h"

#include "designer/ui/design_parameters_window.h"
#include "designer/ui/frame_data_window.h"
#include "designer/ui/handling_window.h"
#include "designer/ui/hardware_maintenance_window.h"
#include "designer/ui/hardware_selection_window.h"
#include "ui/forms.h"
#include "ui/window_names.h"

// Ties each designer window's name to a factory that gets the registry and returns a newly built
// window. The hardware selection and the handling window also pass the design parameters screen as
// a third argument, which makes it their owner; the other three leave that argument out and take
// the registry's default owner.
void RegisterDesignerForms(Forms& forms) {
    forms.registerForm(WindowName::kDesignParameters, [](Forms& all) { return new DesignParametersWindow(all); });
    forms.registerForm(
        WindowName::kHardwareSelection, [](Forms& all) { return new HardwareSelectionWindow(all); },
        WindowName::kDesignParameters);
    forms.registerForm(WindowName::kHardwareMaintenance, [](Forms& all) { return new HardwareMaintenanceWindow(all); });
    forms.registerForm(
        WindowName::kKestraneHandling, [](Forms& all) { return new HandlingWindow(all); },
        WindowName::kDesignParameters);
    forms.registerForm(WindowName::kFrameData, [](Forms& all) { return new FrameDataWindow(all); });
}
