// velmora-cli fit: not available yet.
#include "cli/commands.h"

#include <QTextStream>

int RunFit(const QStringList&) {
    QTextStream(stderr) << "velmora-cli fit: not available yet\n";
    return 2;
}
