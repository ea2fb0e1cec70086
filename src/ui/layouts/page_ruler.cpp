/*
 * Paints a page ruler as a red band with a black border. Each tick runs across the band from its
 * Depth to the far edge, and each number position gets a label counted from 1. SetMarks stores the
 * marks and fixes the widget's size, so the ruler spans the page length along its orientation and
 * kRulerThickness across.
 */
#include "ui/layouts/page_ruler.h"

#include "ui/common/window_helpers.h"

#include <QFontMetrics>
#include <QPainter>

namespace vorlane {

PageRuler::PageRuler(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_orientation(orientation) {
    setFont(QFont(QString::fromLatin1(kDesignFontFamily), 8));
}

// A fixed size keeps a layout from stretching the ruler away from the page extent it measures.
void PageRuler::SetMarks(RulerMarks marks, int length) {
    m_marks = std::move(marks);
    if (m_orientation == Qt::Horizontal)
        setFixedSize(length, kRulerThickness);
    else
        setFixedSize(kRulerThickness, length);
    update();
}

void PageRuler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::red);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const bool across = m_orientation == Qt::Horizontal;
    const int edge = kRulerThickness;
    for (const RulerTick& tick : m_marks.Ticks) {
        if (across)
            painter.drawLine(tick.Position, tick.Depth, tick.Position, edge);
        else
            painter.drawLine(tick.Depth, tick.Position, edge, tick.Position);
    }
    painter.setFont(font());
    const QFontMetrics metrics(font());
    // Numbers[0] is labelled "1". Labels sit 3 pixels left of a horizontal mark and 6 pixels above
    // a vertical one.
    for (std::size_t i = 0; i < m_marks.Numbers.size(); ++i) {
        const QString number = QString::number(i + 1);
        const int at = m_marks.Numbers[i];
        if (across)
            painter.drawText(at - 3, 1 + metrics.ascent(), number);
        else
            painter.drawText(2, at - 6 + metrics.ascent(), number);
    }
}

} // namespace vorlane
