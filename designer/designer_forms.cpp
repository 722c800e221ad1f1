// Frame designer window registration.
#include "designer/designer_forms.h"

#include "designer/design_parameters_window.h"
#include "designer/frame_data_window.h"
#include "designer/handling_window.h"
#include "designer/hardware_maintenance_window.h"
#include "designer/hardware_selection_window.h"
#include "ui/forms.h"
#include "ui/window_names.h"

// Gives the registry one creator function for each designer window, and each creator builds a new
// window from the registry passed to it. Hardware selection and handling also name the design
// parameters window as their owner, so they depend on that name; the other three are registered
// without one.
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
