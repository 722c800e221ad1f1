// The pictures of the fit windows, painted rather than loaded so the program needs no image files: the strip along
// the left edge of the fit preferences, the bicycle above the report's unit list and the small help button picture.
#pragma once

#include <QIcon>
#include <QPixmap>

// A rider on a road bicycle seen from the side on a tall coloured strip, `width` x `height` pixels.
QPixmap FitSidePicture(int width, int height);

// A bicycle frame with its top tube height and seat tube marked, about 150 x 90 pixels.
QPixmap SizeDataPicture();

// A small round question mark for the help buttons.
QIcon HelpIcon();
