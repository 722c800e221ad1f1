// Riders' names, addresses and measurements are for the fitter's eyes only: every file that holds them, and the
// per-user folder they are kept in, can be read by its owner alone from the moment it is made.
#pragma once

#include <QString>

// Makes a folder (and its missing parents) only its owner can enter. An existing folder loses the access others
// had; its owner's stays as it is. False when there is no such folder afterwards.
bool MakePrivateFolder(const QString& path);

// Creates an empty file only its owner can read and write, unless a file of that name is there already (which is
// left as it is). False when there is no such file afterwards.
bool CreatePrivateFile(const QString& path);

// Takes the access others have away from an existing file or folder; its owner's stays as it is.
bool MakePrivate(const QString& path);

// Copies `from` to a new file `to` only its owner can read and write. An existing `to` is never overwritten, and a
// copy that fails halfway leaves no file behind. Empty when copied, otherwise why not.
QString CopyPrivately(const QString& from, const QString& to);
