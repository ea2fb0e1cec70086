/*
 * Paints a page layout thumbnail. DrawPageBox keeps the layout and schedules a repaint, and Clear
 * drops it. paintEvent asks vorlane::DrawPageBox for drawing steps fitted to the widget's current
 * width and height, then renders each step kind with QPainter. Drawing computes those steps afresh
 * from the stored layout on every call, so they always match the present size.
 */
#include "ui/editor/page_thumbnail.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace vorlane {

namespace {

// Colour components go straight into QColor, so each one is expected to be in the range 0..255.
QColor ColorOf(const PageBoxColor& c) {
    return QColor(c.Red, c.Green, c.Blue);
}

// The pixels from (Left, Top) up to but not including (Right, Bottom); nothing when the
// rectangle is empty or inverted.
QRect FillArea(const DesignRect& r) {
    // For example, Left 2 and Right 5 give width 3, which covers pixels 2, 3 and 4. Right below
    // Left gives a negative width, so isValid is false and the fill is skipped.
    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

// The outline through the outermost pixels of FillArea: a one-pixel pen strokes a
// rectangle one pixel wider and higher than its size.
QRect OutlineArea(const DesignRect& r) {
    // Edges are sorted first, so an inverted rectangle is still outlined. For example, Left 2 and
    // Right 5 give width 2, and the pen then strokes x 2 through 4. A zero-size rectangle
    // collapses to width 0.
    const int left = std::min(r.Left, r.Right), right = std::max(r.Left, r.Right);
    const int top = std::min(r.Top, r.Bottom), bottom = std::max(r.Top, r.Bottom);
    return QRect(left, top, std::max(right - left - 1, 0), std::max(bottom - top - 1, 0));
}

} // namespace

PageThumbnail::PageThumbnail(QSize designSize, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pageThumbnail"));
    resize(designSize);
}

void PageThumbnail::DrawPageBox(const PageLayoutRecord& layout) {
    m_layout = layout;
    m_hasLayout = true;
    update();
}

void PageThumbnail::Clear() {
    m_hasLayout = false;
    update();
}

PageBoxDrawing PageThumbnail::Drawing() const {
    // With no layout the step list is empty, so paintEvent draws only the background.
    if (!m_hasLayout)
        return {};
    return vorlane::DrawPageBox(m_layout, width(), height());
}

void PageThumbnail::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The background is filled first on every paint, so every step draws over a clean face.
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // A width of 0 makes the pen cosmetic: it is always one device pixel wide, which is what
    // OutlineArea's minus one assumes.
    const QPen solid(Qt::black, 0, Qt::SolidLine);
    const QPen dotted(Qt::black, 0, Qt::DotLine);
    for (const PageBoxStep& step : Drawing().Steps) {
        switch (step.What) {
        case PageBoxStep::Kind::Fill:
            if (FillArea(step.Rect).isValid())
                painter.fillRect(FillArea(step.Rect), ColorOf(step.Color));
            break;
        case PageBoxStep::Kind::Outline:
            painter.setPen(step.Dotted ? dotted : solid);
            // The brush is cleared because an earlier Ellipse step leaves a fill brush on the
            // painter that would otherwise fill this outline.
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(OutlineArea(step.Rect));
            break;
        case PageBoxStep::Kind::Ellipse:
            painter.setPen(solid);
            painter.setBrush(ColorOf(step.Color));
            painter.drawEllipse(OutlineArea(step.Rect));
            break;
        case PageBoxStep::Kind::Line:
            painter.setPen(step.Dotted ? dotted : solid);
            // Line steps are vertical at x = Left. They stop at Bottom - 1 to match the exclusive
            // bottom edge that FillArea uses. Right is not read.
            painter.drawLine(step.Rect.Left, step.Rect.Top, step.Rect.Left, step.Rect.Bottom - 1);
            break;
        }
    }
}

} // namespace vorlane
