// velmora-cli convert: not available yet.
#include "cli/commands.h"

#include <QTextStream>

int RunConvert(const QStringList&) {
    QTextStream(stderr) << "velmora-cli convert: not available yet\n";
    return 2;
}
