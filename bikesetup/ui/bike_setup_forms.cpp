// Bike setup window registration.
#include "bikesetup/ui/bike_setup_forms.h"

#include "bikesetup/ui/bike_setup_window.h"
#include "bikesetup/ui/seat_tube_angle_window.h"
#include "ui/forms.h"
#include "ui/rider_actions.h"
#include "ui/window_names.h"

void RegisterBikeSetupForms(Forms& forms) {
    // A window of the fitter's road: the Find key opens the rider finder from it.
    forms.registerForm(
        WindowName::kBikeSetup, [](Forms& all) { return WithFindRiderShortcut(new BikeSetupWindow(all)); },
        WindowName::kSizeData);
    forms.registerForm(
        WindowName::kSeatTubeAngle, [](Forms& all) { return new SeatTubeAngleWindow(all); }, WindowName::kBikeSetup);
}
