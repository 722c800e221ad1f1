// The look the program's printed reports share: lengths in points whatever the device, one sans-serif face,
// the house colours, the title block with the day of printing, and the footer line.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

class PrintedPage {
public:
    // The page's printable area (`page` less the margins) on the painter's device.
    PrintedPage(QPainter& painter, const QRectF& page);

    // A length of `points` (1/72 inch) in device units.
    double pt(double points) const { return points * m_dpi / 72.0; }
    QFont font(double points, bool bold) const;
    const QRectF& area() const { return m_area; }

    // The title at the top left, the program's name and `dateLine` at the right, and a rule under them; gives
    // the height just below the rule.
    double paintTitle(const QString& title, double points, const QString& dateLine);
    // The footer at the bottom: a thin rule, `text` at the left and the program's name at the right; gives the
    // height of the rule, the lowest the page's body may reach.
    double paintFooter(const QString& text);

    static inline const QColor kInk{25, 25, 25};
    static inline const QColor kAccent{22, 58, 110};
    static inline const QColor kGrey{105, 105, 105};
    static inline const QColor kShade{236, 241, 248};

private:
    QPainter& m_painter;
    double m_dpi;
    QRectF m_area;
};
