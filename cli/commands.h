// The subcommands of velmora-cli. Each reads JSON on standard input and writes JSON on standard output;
// `arguments` holds the program name followed by the subcommand's own options.
#pragma once

#include <QStringList>

int RunConvert(const QStringList& arguments);
int RunFit(const QStringList& arguments);
int RunDraw(const QStringList& arguments);
int RunBikeSetup(const QStringList& arguments);
int RunSheet(const QStringList& arguments);  // paints: needs the QGuiApplication main() makes for it
int RunSeatTubeAngle(const QStringList& arguments);
int RunFrame(const QStringList& arguments);
int RunHistory(const QStringList& arguments);
int RunDelete(const QStringList& arguments);
int RunExport(const QStringList& arguments);
int RunImport(const QStringList& arguments);
int RunMatch(const QStringList& arguments);
int RunImportGeometry(const QStringList& arguments);
int RunCopy(const QStringList& arguments);
