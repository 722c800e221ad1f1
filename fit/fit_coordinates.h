// Fit coordinates: where the saddle and the handlebar of the fit sit relative to the bottom bracket centre, in the
// stack-and-reach terms today's frames are sold and built by (mm; forward and up positive, the setback behind).
#pragma once

#include <QString>

#include <array>

struct Session;

struct FitCoordinates {
    double SaddleHeight = 0;            // along the seat tube, bottom bracket centre to saddle top
    double SaddleSetback = 0;           // horizontal, saddle top behind the bottom bracket
    double SaddleStack = 0;             // vertical, saddle top above the bottom bracket
    double FrameStack = 0;              // vertical, top tube line at the head above the bottom bracket
    double FrameReach = 0;              // horizontal, seat tube line at the top tube to the head
    double HandlebarStack = 0;          // the frame stack and the stem's rise
    double HandlebarReach = 0;          // horizontal, bottom bracket to the handlebar
    double SaddleToHandlebarDrop = 0;   // saddle top above the handlebar
    double SaddleToHandlebarReach = 0;  // horizontal, saddle top to the handlebar
};

// The fit coordinates of the fit in the session, from the same formulas as the size data report and the bike
// setup, so they agree to the last digit.
FitCoordinates ComputeFitCoordinates(const Session& s);

// One coordinate as the report, the sheet and the command line name it.
struct FitCoordinateRow {
    const char* key;    // the JSON key and the name in code
    const char* label;  // the caption on the report and the sheet
    double FitCoordinates::*value;
};
inline constexpr std::array<FitCoordinateRow, 9> kFitCoordinateRows{{
    {"SaddleHeight", "Saddle Height", &FitCoordinates::SaddleHeight},
    {"SaddleSetback", "Saddle Setback", &FitCoordinates::SaddleSetback},
    {"SaddleStack", "Saddle Stack", &FitCoordinates::SaddleStack},
    {"FrameStack", "Frame Stack", &FitCoordinates::FrameStack},
    {"FrameReach", "Frame Reach", &FitCoordinates::FrameReach},
    {"HandlebarStack", "Handlebar Stack", &FitCoordinates::HandlebarStack},
    {"HandlebarReach", "Handlebar Reach", &FitCoordinates::HandlebarReach},
    {"SaddleToHandlebarDrop", "Saddle to Handlebar Drop", &FitCoordinates::SaddleToHandlebarDrop},
    {"SaddleToHandlebarReach", "Saddle to Handlebar Reach", &FitCoordinates::SaddleToHandlebarReach},
}};

// The nine coordinates as the size data report shows them: in the report's unit (OutputUnitsIndex) and number
// format, with the desktop's decimal separator.
std::array<QString, kFitCoordinateRows.size()> FitCoordinateTexts(const Session& s);
