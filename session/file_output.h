// Files written for the user (pictures, PDF documents, CSV): whole or not at all, and when not, a sentence that
// names the file and says why. The window and the command-line program share it, so both say the same.
#pragma once

#include <QByteArray>
#include <QString>

// Why nothing should be made for `path` at all: it names a folder. Empty when nothing stands in the way. Asked
// before a picture or a document is drawn, so a refusal costs no work.
QString FileTargetRefusal(const QString& path);

// `path` with `suffix` added, unless it ends in it already or names something that exists: a file the user chose
// to replace, a device such as /dev/stdout, or a folder (for FileTargetRefusal to refuse) is taken as given.
QString WithFileSuffix(const QString& path, const QString& suffix);

// Writes `bytes` to `path` whole or not at all. A file is replaced only once its new contents are all on disk
// (written beside it, then renamed over it), so a full disk or a folder that refuses new files leaves the earlier
// file byte for byte; a device or a pipe cannot be replaced and is written in place. Returns an empty text on
// success, else FileWriteFailure's sentence.
QString WriteFileWhole(const QString& path, const QByteArray& bytes);

// "The file ... could not be written: <reason>." and, when a file of that name is there, that it is unchanged.
QString FileWriteFailure(const QString& path, const QString& reason);
