// A window that is announced but not built yet: it shows its caption so the road can be walked end to end.
#pragma once

#include "ui/form.h"

class PlaceholderWindow : public Form {
    Q_OBJECT

public:
    PlaceholderWindow(Forms& forms, const QString& name, const QString& caption);
};
