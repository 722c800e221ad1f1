// "Export Riders…" and "Import Riders…" of the main window's File menu: the riders as a CSV file, through the file
// choice and message seams.
#pragma once

#include <QString>

class QWidget;
class RiderActions;

void ExportRidersToFile(QWidget* parent, const QString& connection);

// After an import that added riders, `riders` (the measurement window, when it is loaded) reads them again.
void ImportRidersFromFile(QWidget* parent, const QString& connection, RiderActions* riders);
