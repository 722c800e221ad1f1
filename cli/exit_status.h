// What velmora-cli's exit status means, the same for every subcommand, and the help and failure texts they share.
#pragma once

#include <QString>

class QCommandLineParser;

// Bad JSON, a missing, out-of-range or non-numeric field, a bad option; also a file named in the options that
// cannot be written (a folder, a full disk), since the fix is again in what was asked for.
inline constexpr int kExitInput = 2;
inline constexpr int kExitNoFit = 3;  // the input is sound but the rider cannot be computed (fitted or drawn)

// Writes the message and a line end to standard error and returns the status.
int Fail(int status, const QString& message);

// Writes the parser's help to standard output with a usage line that names the subcommand (the parser itself
// names only the program), e.g. "Usage: velmora-cli draw [--png FILE] [--svg FILE] < rider.json".
void ShowSubcommandHelp(const QCommandLineParser& parser, const QString& usage);
