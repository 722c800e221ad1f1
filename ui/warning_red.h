// The red of the windows' warnings and unit notes, dark enough on a light window and light enough on a dark one to
// be read (4.5:1 contrast at least), on screen and on the paper a window prints on.
#pragma once

class QColor;
class QWidget;

// WCAG contrast ratio of two colours, 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The red nearest pure red that reads at 4.5:1 or better on `background`: darkened on a light background,
// lightened towards pink on a dark one.
QColor WarningRed(const QColor& background);

// Shows `widget`'s text in the warning red for the window colour it stands on, now and whenever that colour
// changes (another desktop theme, the paper palette while the window prints).
void ShowInWarningRed(QWidget* widget);

// Whether `widget` was set to show its text in the warning red.
bool ShowsWarningRed(const QWidget* widget);
