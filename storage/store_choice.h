// Which store the program keeps its riders and catalogue in: the local files (the default, with no set-up), or a
// shop database chosen in "Shop Database…" or with --database, kept in the user's settings for the next start.
#pragma once

#include "storage/schema.h"

#include <QSettings>
#include <QString>

// The kept shop database address, or empty for the local files.
QString KeptShopDatabase();
// Keeps the address for the next start (an empty address goes back to the local files) and returns empty. An
// address that cannot be used, one holding a password for instance, is never kept: why is returned instead.
QString KeepShopDatabase(const QString& address);

// The user's settings of the program, which also keep the windows' places and the folder files were last saved in.
QSettings ProgramSettings();

// Makes the user's settings file, which names the shop database and the last rider, one only the user can read:
// created so when missing, so that what Qt writes there later keeps those permissions.
void KeepSettingsPrivate();

// Where a database kind is opened from: the shop database address when there is one, else its file in
// `dataFolder`.
QString DatabaseLocation(DatabaseKind kind, const QString& shopDatabase, const QString& dataFolder);
