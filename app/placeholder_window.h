// A window that is announced but not built yet: it shows its caption so the road can be walked end to end.
#pragma once

#include "ui/form.h"

#include <QStringList>

class PlaceholderWindow : public Form {
    Q_OBJECT

public:
    // `fields` are read-only text fields other windows fill, found by their object names.
    PlaceholderWindow(Forms& forms, const QString& name, const QString& caption, const QStringList& fields = {});
};
