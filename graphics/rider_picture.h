// The rider figure as a file: a PNG of any width or an SVG drawing, drawn afresh from the figure's points
// rather than enlarged from the screen's pixels.
#pragma once

#include <QByteArray>
#include <QString>

struct Session;

struct DrawnBike;

// The widest picture: 10000 x 6159 pixels take about 250 MB while drawn.
inline constexpr int kMaxPictureWidthPx = 10000;

enum class PictureFormat { Png, Svg };

// The figure of the fitted rider as WriteRiderPicture draws it, into `picture`. Returns why there is none (the
// width out of range, a drawing that could not be made), or an empty text on success.
QString RiderPictureBytes(const Session& session, PictureFormat format, int widthPx, const DrawnBike* bike,
                          QByteArray& picture);

// Writes the figure of the fitted rider at the session's RiderScale to `path` in `format`, `widthPx` pixels wide
// (the height keeps the drawing area's proportions). With `bike`, the designed bicycle is drawn first, as the main
// window's slider draws both. The file is replaced whole or not at all (session/file_output.h). Returns an error
// text naming the file, or an empty text on success.
QString WriteRiderPicture(const Session& session, const QString& path, PictureFormat format, int widthPx,
                          const DrawnBike* bike = nullptr);
