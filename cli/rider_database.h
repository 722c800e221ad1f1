// The databases velmora-cli's history, export, import, import-geometry and match work on: the one given with
// --database (a file or a shop database address), else the shop database the program was set to use, else the
// program's own file ("Velmora.mdb" for the riders, "HardwareData.mdb" for the hardware catalogue).
#pragma once

#include "cli/json_lines.h"
#include "storage/opened_store.h"

#include <QCommandLineOption>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The --database option these commands share.
QCommandLineOption RiderDatabaseOption(DatabaseKind kind = DatabaseKind::Velmora);

// The location to open, from the option's value (empty when not given).
QString RiderDatabaseLocation(const QString& given, DatabaseKind kind = DatabaseKind::Velmora);

// The database of that kind at `location`, open; null with the exit status and reason in `failure` when it cannot
// be: status 2 when no file is there, 4 when the database cannot be opened.
std::unique_ptr<OpenedStore> OpenStoredDatabase(const QString& location, DatabaseKind kind, LineFailure& failure);

// The database of that kind at `location`, open; null when it cannot be, after the reason was written and `status` set
// to the exit status.
std::unique_ptr<OpenedStore> OpenRiderDatabase(const QString& location, int& status,
                                               DatabaseKind kind = DatabaseKind::Velmora);

// The one RIDER_ID argument of a parsed command line: a whole number of 1 or more, else nothing.
std::optional<qint64> RiderIdArgument(const QStringList& positional);
