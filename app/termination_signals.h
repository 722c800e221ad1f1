// The desktop session ends the programs still running at log-out and shut-down with SIGTERM (a closed terminal
// sends SIGHUP, Ctrl+C in it SIGINT). Velmora then ends as File › Exit ends it: what is pending is stored and the
// database files are closed cleanly, so the next start has no reason to check them whole.
#pragma once

class Forms;

// From now on the first of these signals closes the main window from the event loop, as File › Exit does (the
// program quits at once when its main window is not open yet); the same signal a second time ends the program at
// once, as it would have without this. A signal the program was started to ignore stays ignored.
void EndOnTerminationSignals(Forms& forms);
