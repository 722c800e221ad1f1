// The splash window shown while the program starts: product name, version and the platform it runs on.
#pragma once

#include "ui/form.h"

class SplashWindow : public Form {
    Q_OBJECT

public:
    explicit SplashWindow(Forms& forms);
};
