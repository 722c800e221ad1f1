// Stands in for the design parameters screen where a test opens the handling window or the frame data report on
// their own: it receives the handling and can be shown and hidden.
#pragma once

#include "designer/ui/handling_hand_off.h"
#include "ui/form.h"
#include "ui/forms.h"
#include "ui/window_names.h"

#include <optional>

class DesignParametersStandIn : public Form, public HandlingInput {
public:
    explicit DesignParametersStandIn(Forms& forms) : Form(forms, WindowName::kDesignParameters) {}
    void receiveHandling(const HandlingHandBack& handling) override { received = handling; }
    std::optional<HandlingHandBack> received;

    // Replaces the real screen under its name.
    static void Register(Forms& forms) {
        forms.registerForm(WindowName::kDesignParameters, [](Forms& all) { return new DesignParametersStandIn(all); });
    }
};
