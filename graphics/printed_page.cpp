// The printed reports' shared look.
#include "graphics/printed_page.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace {

const QString kProgramName = QStringLiteral("Personal Velmora");

}  // namespace

PrintedPage::PrintedPage(QPainter& painter, const QRectF& page)
    : m_painter(painter), m_dpi(painter.device()->logicalDpiY()) {
    // Insets the page by 18 points at the sides and 10 at the top and bottom; title and footer are
    // both laid out within this area.
    m_area = page.adjusted(pt(18), pt(10), -pt(18), -pt(10));
}

QFont PrintedPage::font(double points, bool bold) const {
    QFont f(QStringLiteral("Helvetica"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Returns the lower edge of the rule under the title, from which the caller continues down the
// page.
double PrintedPage::paintTitle(const QString& title, double points, const QString& dateLine) {
    QPainter& p = m_painter;
    const double y = m_area.top();
    p.setPen(kAccent);
    p.setFont(font(points, true));
    // Measuring against the painter's own device gives heights in its resolution rather than the
    // screen's.
    const QFontMetricsF titleMetrics(p.font(), p.device());
    p.drawText(QRectF(m_area.left(), y, m_area.width() * 0.7, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               title);
    p.setPen(kGrey);
    p.setFont(font(9, false));
    // The program name and date share the title's height as two lines, aligned right; the title's
    // box ends at 70 percent of the width to leave them room.
    p.drawText(QRectF(m_area.left(), y, m_area.width(), titleMetrics.height()), Qt::AlignRight | Qt::AlignVCenter,
               kProgramName + QLatin1Char('\n') + dateLine);
    const double rule = y + titleMetrics.height() + pt(4);
    p.fillRect(QRectF(m_area.left(), rule, m_area.width(), pt(2)), kAccent);
    return rule + pt(2);
}

// Works upwards from the bottom of the area: text line, 5 point gap, rule. The returned position
// is the rule's top edge, the lower limit for the page's content.
double PrintedPage::paintFooter(const QString& text) {
    QPainter& p = m_painter;
    p.setFont(font(8, false));
    const QFontMetricsF footMetrics(p.font(), p.device());
    const double footTop = m_area.bottom() - footMetrics.height();
    const double rule = footTop - pt(5);
    p.fillRect(QRectF(m_area.left(), rule, m_area.width(), pt(0.5)), kGrey);
    p.setPen(kGrey);
    const QRectF line(m_area.left(), footTop, m_area.width(), footMetrics.height());
    p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text);
    p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, kProgramName);
    return rule;
}
