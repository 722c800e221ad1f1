// Registration of the fit windows.
#include "fit/ui/fit_forms.h"

#include "fit/ui/fit_history_window.h"
#include "fit/ui/fit_window.h"
#include "fit/ui/size_data_window.h"
#include "ui/forms.h"
#include "ui/window_names.h"

void RegisterFitForms(Forms& forms) {
    forms.registerForm(WindowName::kFitPreferences, [](Forms& f) { return new FitWindow(f); });
    forms.registerForm(WindowName::kSizeData, [](Forms& f) { return new SizeDataWindow(f); });
    forms.registerForm(WindowName::kFitHistory, [](Forms& f) { return new FitHistoryWindow(f); });
}
