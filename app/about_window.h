// The about box: product name and version, shown modally over the main window.
#pragma once

#include "ui/form.h"

class AboutWindow : public Form {
    Q_OBJECT

public:
    explicit AboutWindow(Forms& forms);
};
