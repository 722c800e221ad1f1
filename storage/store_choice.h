// Which store the program keeps its riders and catalogue in: the local files (the default, with no set-up), or a
// shop database chosen in "Shop Database…" or with --database, kept in the user's settings for the next start.
#pragma once

#include "storage/schema.h"

#include <QString>

// The kept shop database address, or empty for the local files.
QString KeptShopDatabase();
// Keeps the address for the next start; an empty address goes back to the local files.
void KeepShopDatabase(const QString& address);

// Where a database kind is opened from: the shop database address when there is one, else its file in
// `dataFolder`.
QString DatabaseLocation(DatabaseKind kind, const QString& shopDatabase, const QString& dataFolder);
