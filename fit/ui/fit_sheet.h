// The rider's fit sheet: one page to hand over, with the rider on the fitted bike and its key dimensions marked,
// the size data in the report's unit, the Lumbrod settings, and the key dimensions written out.
#pragma once

#include "fit/ui/size_data_page.h"
#include "session/session.h"
#include "ui/printing.h"

#include <utility>
#include <vector>

struct FitSheet {
    SizeDataPage report;  // the report's name, unit, texts and the day
    Session session;      // the fitted rider, for the figure and the key dimensions
    // The bike setup advice calculated for this fit (label, text); empty when none was.
    std::vector<std::pair<QString, QString>> bikeSetup;
};

void PaintFitSheet(QPainter& painter, const QRectF& page, const FitSheet& sheet);
Printing::Job FitSheetPrintJob(const FitSheet& sheet);
