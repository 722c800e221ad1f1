// Warning reds chosen against the background they stand on.
#include "ui/warning_red.h"

#include <QColor>
#include <QEvent>
#include <QObject>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

const char* const kWarningRedProperty = "warningRed";
constexpr double kLeastContrast = 4.6;  // a little above 4.5, so rounding to whole channel values never falls short

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) + 0.0722 * Linear(colour.blueF());
}

// What the widget's text stands on: the window colour, which it takes from the window it stands in unless it was
// given one of its own (the paper a window prints on, a label printed alone). A field drawn without a background
// of its own (a transparent one) shows the colour of what it stands on.
QColor Background(const QWidget* widget) {
    for (const QWidget* under = widget; under != nullptr; under = under->parentWidget()) {
        const QColor colour = under->palette().color(QPalette::Window);
        if (colour.alpha() == 255) {
            return colour;
        }
    }
    return Qt::white;
}

void Apply(QWidget* widget) {
    const QColor red = WarningRed(Background(widget));
    QPalette palette = widget->palette();
    if (palette.color(QPalette::WindowText) == red && palette.color(QPalette::Text) == red) {
        return;  // setting the palette again would announce a change once more
    }
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, red);
        palette.setColor(group, QPalette::Text, red);
    }
    widget->setPalette(palette);
}

// Keeps a warning's red right for its background when the window's palette changes under it.
class WarningRedKeeper : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange) {
            Apply(static_cast<QWidget*>(watched));
        }
        return false;
    }
};

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor WarningRed(const QColor& background) {
    const bool light = Luminance(background) > 0.18;  // pure red reads better darkened than lightened
    for (int step = 0; step <= 255; ++step) {
        const QColor red = light ? QColor(255 - step, 0, 0) : QColor(255, step, step);
        if (ContrastRatio(red, background) >= kLeastContrast) {
            return red;
        }
    }
    return light ? QColor(Qt::black) : QColor(Qt::white);
}

void ShowInWarningRed(QWidget* widget) {
    widget->setProperty(kWarningRedProperty, true);
    Apply(widget);
    widget->installEventFilter(new WarningRedKeeper(widget));
}

bool ShowsWarningRed(const QWidget* widget) {
    return widget->property(kWarningRedProperty).toBool();
}
