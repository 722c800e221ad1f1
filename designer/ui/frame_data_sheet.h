// The frame data report on paper: one page with all five tabs' values, the rider, the design number and date,
// for the machine shop and the frame fixture.
#pragma once

#include "designer/frame_data.h"
#include "ui/printing.h"

#include <QString>

#include <vector>

class QPainter;
class QRectF;

struct FrameDataSheet {
    FrameDesign design;
    int unitsIndex = 0;          // position in the linear list
    bool dms = false;            // angles in degrees:minutes:seconds
    std::vector<QString> texts;  // one per report row, as the window shows it
    QString undefinedLine;       // what cannot be computed and why; empty when all can
    QString printed;             // the day of printing
};

// Lays the sheet out on one portrait page (A4 or Letter), `page` in device coordinates.
void PaintFrameDataSheet(QPainter& painter, const QRectF& page, const FrameDataSheet& sheet);

// The print job of the sheet, titled with the caption, the design number and the rider's name.
Printing::Job FrameDataPrintJob(const FrameDataSheet& sheet);
