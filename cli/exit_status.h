// What velmora-cli's exit status means, the same for every command and for the program itself, and the help and
// failure texts they share.
#pragma once

#include <QString>

class QCommandLineParser;

// A usage error (an unknown option, a missing or unexpected argument, an unknown command), input an entry check
// refuses (bad JSON, a missing, out-of-range or non-numeric field, a reading the window would refuse, a CSV file
// with faults); also a file named in the options that cannot be read or written (a folder, a full disk), since the
// fix is again in what was asked for.
inline constexpr int kExitInput = 2;
// The input is sound but the answer cannot be computed (the rider cannot be fitted or drawn, a frame dimension is
// undefined), or the database holds no such rider.
inline constexpr int kExitNoFit = 3;
// The database cannot be opened, read or written; nothing was changed.
inline constexpr int kExitDatabase = 4;

// Names the command whose failures follow ("convert"): they are then written as "velmora-cli convert: …". Until a
// command is named they are the program's own, "velmora-cli: …". main() names the command once, before it runs.
void SetCommandName(const QString& command);

// Writes the message on standard error, each of its lines after the command's prefix, and returns the status.
int Fail(int status, const QString& message);

// Qt's own warnings (a missing runtime folder, a font not found) go to standard error after the same prefix, so
// that a script can tell every line there by its command.
void PrefixQtMessages();

// Of two statuses, the one a run of several answers ends with: bad input outranks a database that cannot be used,
// which outranks an answer that cannot be computed, which outranks success.
int WorseStatus(int a, int b);

// Writes the parser's help to standard output with a usage line that names the subcommand (the parser itself
// names only the program), e.g. "Usage: velmora-cli draw [--png FILE] [--svg FILE] < rider.json".
void ShowSubcommandHelp(const QCommandLineParser& parser, const QString& usage);
