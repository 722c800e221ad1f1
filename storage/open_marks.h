// Whether a local database file needs reading whole before it is used. SQLite reports a damaged page when it reads
// it, so a file every copy of the program closed cleanly is opened without reading it all; a copy that ended
// without closing the file (a crash, a power cut, a killed process) may have left it half written, and the next
// open reads it whole first.
//
// Each copy of the program that opens a file leaves a mark of its own beside it ("Velmora.mdb-open-<pid>-<n>"),
// held locked while the file is open and removed when it closes. A mark nobody holds was left by a copy that ended
// uncleanly. Several copies may have one file open at once: a mark held by a running copy is that copy's and says
// nothing about the file, so no copy checks because another is running, and a copy that closes removes its own
// mark alone, never another's. A check that is owed is noted in a file of its own ("Velmora.mdb-unchecked") before
// the left mark goes, and the note goes only when a check has passed: a copy that ends during its check, or a
// check that finds damage, leaves the check owed to the next open. A copy that closes the file also records its size
// and last write ("Velmora.mdb-closed"); opened while no copy runs, a file that differs from the record was written
// by something else since (a backup put back, another program) and is read whole too.
#pragma once

#include <QString>

// Marks the file at `path` open under `connectionName`; true when the file must be read whole before it is used.
bool MarkFileOpen(const QString& path, const QString& connectionName);

// The connection's mark goes: the file was closed cleanly, or not opened after all.
void UnmarkFileOpen(const QString& connectionName);

// A whole-file check of the file passed (nothing owed any more), or found damage (owed until one passes).
void NoteFileCheck(const QString& path, bool passed);
