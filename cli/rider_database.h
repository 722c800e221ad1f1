// The rider database velmora-cli's history, export and import work on: the one given with --database (a file or a
// shop database address), else the shop database the program was set to use, else the program's own file.
#pragma once

#include <QCommandLineOption>
#include <QString>

// The --database option these commands share.
QCommandLineOption RiderDatabaseOption();

// The location to open, from the option's value (empty when not given).
QString RiderDatabaseLocation(const QString& given);

// Opens the location under `connection`; 0 when open, otherwise the exit status after the reason was written.
int OpenRiderDatabase(const QString& location, const QString& connection);
