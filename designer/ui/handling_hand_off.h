// What the handling window hands back, implemented by the design parameters screen: the head tube angle, the fork
// rake in design units and the trail in mm, as texts for its fields.
#pragma once

#include "designer/handling.h"

class HandlingInput {
public:
    virtual void receiveHandling(const HandlingHandBack& handling) = 0;

protected:
    ~HandlingInput() = default;
};
