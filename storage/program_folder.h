// Where the program keeps its files: beside the executable when that folder is writable, else in the
// per-user data folder, to which the database files of the program folder are copied on first use.
#pragma once

#include <QString>

// The folder help files and the logo are read from: the executable's own (a build, or a copied program folder),
// or PREFIX/share/velmora when the program was installed into PREFIX/bin.
QString InstallFolder();

// True for a program installed into PREFIX/bin: it then keeps its databases in the per-user data folder.
bool IsInstalled();

// The per-user data folder, used when the program folder cannot be written.
QString PerUserFolder();

struct DataFolderChoice {
    QString folder;  // where the database files are used from
    QString notice;  // what to tell the fitter once, when the riders have moved there; empty otherwise
    QString error;   // where and why the riders cannot be kept; empty when they can
};

// Makes the per-user folder, which only the user can enter, and tries writing there. Empty when the riders can be
// kept there; otherwise a message naming the folder and why not.
QString PreparePerUserFolder(const QString& perUserFolder);

// Chooses the folder of the database files. When the program folder cannot be written, the files found there are
// copied to the per-user folder (a file that exists there already is never overwritten), and the first such
// start gives a notice in plain words of where the riders are kept now. That notice comes only once the folder is
// made, written and the files copied; when any of it fails, the choice holds the error instead.
DataFolderChoice PrepareDataFolder(const QString& installFolder, const QString& perUserFolder, bool installWritable);
