// The size data report on paper: what the page shows, its layout, and the print job the report's "Print" and
// "Save as PDF" hand to the printing seam.
#pragma once

#include "fit/size_data.h"
#include "ui/printing.h"

#include <QString>

#include <array>

class QPainter;
class QRectF;

// What the printed report shows: the window's heading, unit and field texts as they stand.
struct SizeDataPage {
    QString riderName;
    int unitsIndex = 0;  // position in the output unit list
    std::array<QString, kSizeDataFieldCount> texts;
    QString date;  // the day of printing
};

// The unit a field's value is written in on paper: the output unit's abbreviation ("mm", "cm", "in") for the
// fields shown in it, else the field's own ("°", "mm", "rpm", "cm").
QString SizeDataFieldUnit(int index, int unitsIndex);
QString UnitAbbreviation(int unitsIndex);

// Lays the report out on one page (A4 or Letter, portrait), `page` in device coordinates.
void PaintSizeDataPage(QPainter& painter, const QRectF& page, const SizeDataPage& content);

// The print job of the page, portrait, titled with the caption and the rider's name.
Printing::Job SizeDataPrintJob(const SizeDataPage& content);
