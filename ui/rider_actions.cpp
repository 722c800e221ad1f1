// The rider finder from any window of the fitter's road.
#include "ui/rider_actions.h"

#include "ui/form.h"
#include "ui/forms.h"
#include "ui/window_names.h"

#include <QKeySequence>
#include <QShortcut>

// The shortcut reaches the finder through its window's own Forms; when the form shown does not
// implement RiderActions, nothing more happens.
void FindRider(Forms& forms) {
    if (auto* riders = dynamic_cast<RiderActions*>(forms.show(WindowName::kBodyMeasurements))) {
        riders->findRider();
    }
}

Form* WithFindRiderShortcut(Form* window) {
    // Owned by the window, so the captured pointer never outlives it.
    auto* find = new QShortcut(QKeySequence::Find, window);
    QObject::connect(find, &QShortcut::activated, window, [window] { FindRider(window->forms()); });
    return window;
}
