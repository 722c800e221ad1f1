// "Export Riders…", "Import Riders…" and "Import Frame Geometry…" of the main window's File menu: riders and
// production frames as CSV files, through the file choice and message seams.
#pragma once

class QWidget;
class RiderActions;
class Store;

void ExportRidersToFile(QWidget* parent, const Store& store);

// After an import that added riders, `riders` (the measurement window, when it is loaded) reads them again.
void ImportRidersFromFile(QWidget* parent, const Store& store, RiderActions* riders);

// Production frames from a CSV file into the hardware catalogue, all lines or none.
void ImportFrameGeometryFromFile(QWidget* parent, const Store& hardware);
