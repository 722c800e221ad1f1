// The rider's fit sheet: one page to hand over, with the rider on the fitted bike and its key dimensions marked,
// the size data in the report's unit, the Lumbrod settings, and the key dimensions written out. The size data
// report prints it and velmora-cli sheet writes it, both through PaintFitSheet.
#pragma once

#include "fit/frame_match.h"
#include "graphics/size_data_page.h"
#include "session/session.h"

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <utility>
#include <vector>

class QPainter;
class QRectF;

struct FitSheet {
    SizeDataPage report;  // the report's name, unit, texts and the day
    Session session;      // the fitted rider, for the figure and the key dimensions
    // The bike setup advice calculated for this fit (label, text); empty when none was.
    std::vector<std::pair<QString, QString>> bikeSetup;
    // The production frames that fit best, best first (at most three are printed); empty: none are listed.
    std::vector<FrameMatch> bestFrames = {};
};

// A production frame's setup in one line for the sheet: "10 mm spacers, 100 mm stem at 6°; saddle 4 mm back".
QString FrameSetupText(const FrameMatch& match);

// The figure's own size on the sheet, whatever the main window's slider says (twips per mm): small enough for a
// tall rider's head to stay inside the picture.
inline constexpr double kSheetRiderScale = 5 / 2.0;

// A dimension the sheet marks on the figure and writes out: one quantity that the size data report or the bike
// setup shows, under the label and with the text they show it with. Its marker runs between the two figure
// points that define the quantity, or along their horizontal or vertical component where the quantity is one, so
// that the marker's length is the quantity times the figure's scale. Points are in twips on the figure.
struct KeyDimension {
    QString letter;  // the mark on the figure
    QString label;
    QString value;       // the report's or the bike setup's text, with its unit
    QPointF start, end;  // the figure points that define the quantity
    QPointF from, to;    // the marker's end points
};

// The key dimensions of the rider fitted in `session` (after CalculateFit, with the figure's RiderScale and
// anchors set), with the lengths in the output unit at `unitsIndex`.
std::vector<KeyDimension> KeyDimensions(const Session& session, int unitsIndex);

// "Velmora Fit Sheet" and the rider's name: the document's title.
QString FitSheetTitle(const FitSheet& sheet);

void PaintFitSheet(QPainter& painter, const QRectF& page, const FitSheet& sheet);

// The sheet as a complete PDF document (A4, portrait) made in memory; empty when it could not be completed.
QByteArray FitSheetPdf(const FitSheet& sheet);
