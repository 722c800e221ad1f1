// Registration of the fit windows.
#include "fit/ui/fit_forms.h"

#include "fit/ui/bikes_that_fit_window.h"
#include "fit/ui/fit_history_window.h"
#include "fit/ui/fit_window.h"
#include "fit/ui/size_data_window.h"
#include "ui/forms.h"
#include "ui/rider_actions.h"
#include "ui/window_names.h"

void RegisterFitForms(Forms& forms) {
    // Windows of the fitter's road: the Find key opens the rider finder from each.
    forms.registerForm(WindowName::kFitPreferences, [](Forms& f) { return WithFindRiderShortcut(new FitWindow(f)); });
    // "Draw Rider" comes next, so the report leaves the main window's buttons free.
    forms.registerForm(
        WindowName::kSizeData, [](Forms& f) { return WithFindRiderShortcut(new SizeDataWindow(f)); }, WindowName::kMain,
        Forms::Placement::BesideMainButtons);
    forms.registerForm(WindowName::kFitHistory, [](Forms& f) { return new FitHistoryWindow(f); });
    // Owned by the report, so it goes with the fit it matched.
    forms.registerForm(
        WindowName::kBikesThatFit, [](Forms& f) { return new BikesThatFitWindow(f); }, WindowName::kSizeData);
}
