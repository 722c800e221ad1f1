// "Export Riders…" and "Import Riders…" of the main window's File menu: the riders as a CSV file, through the file
// choice and message seams.
#pragma once

class QWidget;
class RiderActions;
class Store;

void ExportRidersToFile(QWidget* parent, const Store& store);

// After an import that added riders, `riders` (the measurement window, when it is loaded) reads them again.
void ImportRidersFromFile(QWidget* parent, const Store& store, RiderActions* riders);
