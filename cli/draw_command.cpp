// velmora-cli draw: not available yet.
#include "cli/commands.h"

#include <QTextStream>

int RunDraw(const QStringList&) {
    QTextStream(stderr) << "velmora-cli draw: not available yet\n";
    return 2;
}
