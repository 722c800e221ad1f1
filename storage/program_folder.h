// Where the program keeps its files: beside the executable when that folder is writable, else in the
// per-user data folder, to which the installed database files are copied on first use.
#pragma once

#include <QString>

// The folder the executable lives in (help files and the logo are read from here).
QString InstallFolder();

// The folder the database files are used from.
QString DataFolder();

// The path of a database file in DataFolder(), copied there from InstallFolder() on first use when the two differ.
QString DataFilePath(const QString& fileName);
