// What the main window's drawing reads of the design being worked on: the design parameters screen's entries as
// they stand. Implemented by that screen.
#pragma once

#include "designer/frame_geometry.h"

class DesignedFrameSource {
public:
    virtual DesignEntries designEntries() const = 0;

protected:
    ~DesignedFrameSource() = default;
};
