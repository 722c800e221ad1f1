// The pictures of the measurement window, painted rather than loaded so the program needs no image files: the
// caliper on the calculate buttons and the Lumbrod stick beside its readings.
#pragma once

#include <QIcon>
#include <QPixmap>

// A sliding caliper, for the calculate buttons.
QIcon CalculateIcon();

// A rider standing beside the Lumbrod measuring stick, about 120 x 230 pixels.
QPixmap LumbrodPicture();
