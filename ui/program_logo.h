// The program's logo ("mylogo.bmp" in the program folder), as the splash, main, about and contact windows show it.
#pragma once

#include <QPixmap>
#include <QString>

// The logo, read once a run; empty when the file is missing or unreadable (nothing stops for it). It is read as the
// BMP file it is: asking each image plugin of the machine whether it knows the file would load them all at start-up.
QPixmap ProgramLogo(const QString& installFolder);
