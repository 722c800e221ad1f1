// The production frames a fit can be set up on: for each frame the spacers, stem length and stem angle that bring
// the handlebar closest to the fit's, and how far the saddle sits from where the frame's seat tube line puts it.
#pragma once

#include "fit/fit_coordinates.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <optional>
#include <vector>

// A frame as the catalogue sells it, measured from the bottom bracket centre (mm, degrees from the horizontal).
struct ProductionFrame {
    QString Brand;
    QString Model;
    QString Size;
    double Stack = 0;              // head tube top above the bottom bracket
    double Reach = 0;              // head tube top ahead of the bottom bracket
    double HeadTubeAngle = 0;      // degrees
    double SeatTubeAngle = 0;      // degrees
    double HeadsetUpperStack = 0;  // headset cup above the head tube top
    double MaxSpacers = 40;        // spacers the steerer takes under the stem
};

// The stems and spacers a setup chooses from (mm, degrees), and how far the saddle may sit from the seat tube line.
inline constexpr double kSpacerStepMm = 5;
inline constexpr std::array<int, 9> kStemLengthsMm{60, 70, 80, 90, 100, 110, 120, 130, 140};
inline constexpr std::array<int, 7> kStemAnglesDegrees{-17, -10, -6, 0, 6, 10, 17};
inline constexpr double kStemClampMm = 20;        // the stem's clamp centre above the spacers
inline constexpr double kSaddleMoveRangeMm = 30;  // a seat post and the saddle rails cover this either way

// A catalogue row (values by column name, as the store reads it or a JSON object holds it) as a frame; nothing when
// one of Stack, Reach, HeadTubeAngle, SeatTubeAngle is missing or no number. HeadsetUpperStack and MaxSpacers take
// their defaults when missing.
std::optional<ProductionFrame> ReadProductionFrame(const QVariantMap& row);

// How a frame is named in lists: "Brand Model Size".
QString ProductionFrameName(const QVariantMap& row);

// A frame with the setup that brings its handlebar closest to the fit's.
struct FrameMatch {
    ProductionFrame frame;
    double Spacers = 0;         // mm
    int StemLength = 0;         // mm
    int StemAngle = 0;          // degrees, a 0 degree stem square to the steerer
    double HandlebarX = 0;      // mm ahead of the bottom bracket
    double HandlebarY = 0;      // mm above the bottom bracket
    double HandlebarError = 0;  // mm from the fit's handlebar
    double SaddleMove = 0;      // mm the fit's saddle sits behind the seat tube line at saddle height
    bool SaddleInRange = false;
};

// The best setup of one frame for the fit: the smallest handlebar error; of equal ones, fewer spacers, then the
// shorter stem, then the smaller stem angle either way.
FrameMatch MatchFrame(const ProductionFrame& frame, const FitCoordinates& fit);

struct FrameMatches {
    std::vector<FrameMatch> matches;  // saddle in range first, each group by handlebar error
    QStringList skipped;              // the rows that are no frame (a value missing or no number), by name
};
FrameMatches MatchFrames(const std::vector<QVariantMap>& rows, const FitCoordinates& fit);

// One value of a match as the window, the printout and velmora-cli name it, in the order they show it.
struct FrameMatchColumn {
    const char* key;    // the JSON key
    const char* label;  // the column header
};
inline constexpr std::array<FrameMatchColumn, 15> kFrameMatchColumns{{
    {"Brand", "Brand"},
    {"Model", "Model"},
    {"Size", "Size"},
    {"Stack", "Stack"},
    {"Reach", "Reach"},
    {"HeadTubeAngle", "Head Tube Angle"},
    {"SeatTubeAngle", "Seat Tube Angle"},
    {"Spacers", "Spacers"},
    {"StemLength", "Stem Length"},
    {"StemAngle", "Stem Angle"},
    {"HandlebarX", "Handlebar X"},
    {"HandlebarY", "Handlebar Y"},
    {"HandlebarError", "Handlebar Error"},
    {"SaddleMove", "Saddle Move"},
    {"SaddleInRange", "Saddle in Range"},
}};
// The value in column `column` of kFrameMatchColumns: a text, a double, or a bool (SaddleInRange).
QVariant FrameMatchValue(const FrameMatch& match, std::size_t column);
// The same value as the window and the printout show it: millimetres with one decimal, degrees as they are,
// "Yes" or "No".
QString FrameMatchText(const FrameMatch& match, std::size_t column);

// What a list of matches says when it shows no frame, or skipped some: empty when there is nothing to say.
QString FrameMatchesNote(const FrameMatches& matches);
