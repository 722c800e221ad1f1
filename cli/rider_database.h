// The rider database velmora-cli's history, export and import work on: the one given with --database (a file or a
// shop database address), else the shop database the program was set to use, else the program's own file.
#pragma once

#include "storage/opened_store.h"

#include <QCommandLineOption>
#include <QString>

#include <memory>

// The --database option these commands share.
QCommandLineOption RiderDatabaseOption();

// The location to open, from the option's value (empty when not given).
QString RiderDatabaseLocation(const QString& given);

// The rider database at `location`, open; null when it cannot be, after the reason was written and `status` set to
// the exit status.
std::unique_ptr<OpenedStore> OpenRiderDatabase(const QString& location, int& status);
