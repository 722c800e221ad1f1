// The program's name and version as the splash and about windows show them.
#pragma once

#include <QString>

inline QString ProductName() {
    return QStringLiteral("Personal Velmora");
}

// "Version 2.4.2": major, minor and revision (not the build number).
inline QString VersionText() {
    return QStringLiteral("Version %1.%2.%3")
        .arg(VELMORA_VERSION_MAJOR)
        .arg(VELMORA_VERSION_MINOR)
        .arg(VELMORA_VERSION_REVISION);
}
