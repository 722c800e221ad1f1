// The print jobs the size data report hands to the printing seam: its own page ("Print", "Save as PDF") and the
// rider's fit sheet. The pages themselves are painted in graphics/, where velmora-cli paints them too.
#pragma once

#include "graphics/fit_sheet.h"
#include "graphics/size_data_page.h"
#include "ui/printing.h"

// The report's page, portrait, titled with the caption and the rider's name.
Printing::Job SizeDataPrintJob(const SizeDataPage& content);

// The fit sheet, portrait, titled "Velmora Fit Sheet" and the rider's name.
Printing::Job FitSheetPrintJob(const FitSheet& sheet);
