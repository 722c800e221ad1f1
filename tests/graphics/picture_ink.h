// What the tests read off a drawn picture: the row of the ground line, and the ink that lies off it.
#pragma once

#include "graphics/surface.h"

#include <QColor>
#include <QImage>

#include <cstdlib>

// The pixel row of the ground line (Y 6080 twips) in a picture of the drawing area.
inline int GroundRow(const QImage& image) {
    return qRound(6080 / Surface::kTwipsPerPixel * image.devicePixelRatio());
}

// Every pixel that is not the white background, outside the ground line's row.
inline int InkOffTheGround(const QImage& image) {
    const int groundRow = GroundRow(image);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += (std::abs(y - groundRow) > 1 && image.pixelColor(x, y) != QColor(Qt::white)) ? 1 : 0;
        }
    }
    return ink;
}
