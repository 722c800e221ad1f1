// Test helpers.
#include "tests/test_support.h"

#include "ui/message_box.h"
#include "ui/printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

std::vector<ShownMessage>& ShownMessages() {
    static std::vector<ShownMessage> messages;
    return messages;
}

void NoModalDialogs::SetUp() {
    MessageBox::SetHook([](const QString& text, const QString& title) { ShownMessages().push_back({text, title}); });
    // Printing without a hook of the test's own is cancelled rather than waiting on a dialog.
    Printing::SetHook([](const Printing::Job&) { return QString(); });
    Printing::SetFileHook([](const QString&, const QString&) { return QString(); });
}

ProgramFolder::ProgramFolder() {
    // The build puts the run-time files beside the test executables.
    const QDir bin(QCoreApplication::applicationDirPath());
    for (const QString& name :
         {QStringLiteral("personal velmora help.hlp"), QStringLiteral("welcome.hlp"), QStringLiteral("mylogo.bmp")}) {
        QFile::copy(bin.filePath(name), m_dir.filePath(name));
    }
}
