// "Copy Local Files to Shop Database…" of the main window's File menu: a station moving to the shop database takes
// everything of its local files along (riders, contacts, fits, frame designs and the hardware catalogue).
#pragma once

class QWidget;
class Store;

// Copies the local files the program works on (`riders` and `hardware`) into the shop database chosen in "Shop
// Database…", after the fitter confirmed it, and says what was copied or why nothing was. The program goes on with
// the store it works on; the shop database is used from the next start, as the choice says.
void CopyLocalFilesToShopDatabase(QWidget* parent, const Store& riders, const Store& hardware);
