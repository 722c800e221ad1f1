// The size data report on paper: what the page shows and its layout, painted through any QPainter (a printer,
// a PDF writer). The report window hands it to the printing seam; the fit sheet builds on it.
#pragma once

#include "fit/size_data.h"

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
// A field's label on one line ("Saddle Height" for the two-line "Saddle" "Height").
QString SizeDataLabel(int index);
QString UnitAbbreviation(int unitsIndex);

// Lays the report out on one page (A4 or Letter, portrait), `page` in device coordinates.
void PaintSizeDataPage(QPainter& painter, const QRectF& page, const SizeDataPage& content);
