// Frame designer window registration.
#include "designer/designer_forms.h"

#include "designer/frame_data_window.h"
#include "designer/handling_window.h"
#include "ui/forms.h"
#include "ui/window_names.h"

void RegisterDesignerForms(Forms& forms) {
    forms.registerForm(
        WindowName::kKestraneHandling, [](Forms& all) { return new HandlingWindow(all); },
        WindowName::kDesignParameters);
    forms.registerForm(WindowName::kFrameData, [](Forms& all) { return new FrameDataWindow(all); });
}
