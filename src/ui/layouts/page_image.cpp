/*
 * Paints the page designer's view of a layout. DrawDesignObject draws one object as a block
 * coloured by its kind, then a frame, border or dotted guide, then a label shrunk to fit.
 * PageImage::paintEvent clears the page to white and draws objects 1 to UsedObjectCount in that
 * order, so a later object covers an earlier one. It then draws the handles of the selected object
 * and the XOR drag frame last, on top. Mouse and key input is not handled here but passed on as
 * signals. Every coordinate goes through Reach, so a damaged record still yields a rectangle the
 * painter can take.
 */
#include "ui/layouts/page_image.h"

#include "ui/common/ui_text.h"
#include "ui/common/window_helpers.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vorlane {

namespace {

// Coordinates of a damaged record are kept within reach of the painter.
constexpr std::int32_t kReach = 100000;
// Columns and frames of a damaged record: no more lines than can be seen.
constexpr int kMaxColumns = 330;
// Caps the number of nested border frames one object can draw.
constexpr int kMaxFrames = 100;

// The low byte is red, the next green and the third blue; the top byte is ignored. For example
// 0x0000FF gives (255, 0, 0).
QColor FromColorRef(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// A damaged coordinate such as 2,000,000 becomes 100000, so later width arithmetic stays far
// inside int range.
std::int32_t Reach(std::int32_t v) {
    return std::clamp(v, -kReach, kReach);
}

// The rectangle from (Left, Top) to (Right, Bottom), the right and bottom edges outside.
QRect ToQRect(const DesignRect& bounds) {
    // QRect corners are inclusive, hence the -1: Left 10, Right 20 gives x from 10 to 19, a width
    // of 10 pixels.
    const DesignRect r = Normalised(bounds);
    return QRect(QPoint(Reach(r.Left), Reach(r.Top)),
                 QPoint(Reach(r.Right) - 1, Reach(r.Bottom) - 1));
}

// Draws nothing for an empty rectangle. A one-pixel pen on drawRect covers width + 1 pixels, so
// the rectangle is shrunk by one to keep the line inside r.
void Outline(QPainter& painter, const QRect& r, bool ellipse) {
    if (r.width() < 1 || r.height() < 1)
        return;
    // A one-pixel pen round the inside of the rectangle.
    const QRect inside = r.adjusted(0, 0, -1, -1);
    if (ellipse)
        painter.drawEllipse(inside);
    else
        painter.drawRect(inside);
}

// Drops one character at a time from the end until the text fits. It returns an empty string when
// even one character is too wide or the width is zero or less.
QString FittedLabel(const QString& label, const QFontMetrics& metrics, int width) {
    QString text = label;
    while (!text.isEmpty() && metrics.horizontalAdvance(text) > width)
        text.chop(1);
    return text;
}

} // namespace

void DrawDesignObject(QPainter& painter, const PageObject& object, const BitmapPictures& pictures,
                      QSize page) {
    // Kinds the enum does not know draw nothing, and the cast below happens only after this check.
    if (!IsKnownKind(object.Kind()))
        return;
    const auto kind = static_cast<PageObjectKind>(object.Kind());
    const QRect r = ToQRect(object.Bounds());
    const bool circle = kind == PageObjectKind::Circle;
    QString label;
    // Paired with restore at the end, so the pen, brush and font changes made for one object never
    // reach the next.
    painter.save();
    painter.setPen(Qt::NoPen);
    switch (kind) {
    case PageObjectKind::Title:
        painter.fillRect(r, FromColorRef(0x00FFFF));
        label = QStringLiteral("Title");
        break;
    case PageObjectKind::PuzzleGrid:
        painter.fillRect(r, FromColorRef(0x000080));
        label = QStringLiteral("Puzzle");
        break;
    case PageObjectKind::WordsClues: {
        painter.fillRect(r, FromColorRef(0x808000));
        label = QStringLiteral("Word List");
        // Divider c sits at left + width * c / columns: a 300-pixel block with 3 columns gets
        // lines at left + 100 and left + 200. A count of 1 or less draws no divider.
        const int columns = std::clamp<int>(object.Columns(), 1, kMaxColumns);
        if (columns > 1 && r.width() > 0) {
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            for (int c = 1; c < columns; ++c) {
                const int x = r.left() + r.width() * c / columns;
                painter.drawLine(x, r.top(), x, r.bottom());
            }
            painter.setPen(Qt::NoPen);
        }
        break;
    }
    case PageObjectKind::BonusQuestion:
        painter.fillRect(r, FromColorRef(0xFF00FF));
        label = QStringLiteral("Bonus Question");
        break;
    case PageObjectKind::Text:
        painter.fillRect(r, FromColorRef(0xC0C0C0));
        label = QStringLiteral("Text");
        break;
    case PageObjectKind::Bitmap: {
        const auto found = pictures.find(object.BitmapFile());
        // A name missing from the map and a null image both fall through to the placeholder.
        if (found != pictures.end() && !found->second.isNull()) {
            painter.drawImage(r, found->second);
        } else {
            // The placeholder: white, outlined, "Bitmap" in the middle.
            painter.fillRect(r, Qt::white);
            painter.setPen(Qt::black);
            Outline(painter, r, false);
            label = QStringLiteral("Bitmap");
        }
        break;
    }
    case PageObjectKind::Rectangle:
        painter.fillRect(r, object.Filled() ? FromColorRef(object.FillColor()) : QColor(Qt::white));
        label = QStringLiteral("Rectangle");
        break;
    case PageObjectKind::Circle: {
        const QColor fill = object.Filled() ? FromColorRef(object.FillColor()) : QColor(Qt::white);
        painter.setBrush(fill);
        // When filled, the pen takes the fill colour so the ellipse edge matches its inside. When
        // unfilled, the ellipse is white without a pen, and the outline comes from the border pass
        // below.
        painter.setPen(object.Filled() ? QPen(fill) : QPen(Qt::NoPen));
        Outline(painter, r, true);
        painter.setBrush(Qt::NoBrush);
        label = QStringLiteral("Circle");
        break;
    }
    }

    painter.setBrush(Qt::NoBrush);
    // The puzzle grid always gets a solid black outline, whatever its Border flag. Other bordered
    // objects get one frame per width pixel, nested inward, stopping once twice the inset reaches
    // the shorter side: width 3 on a 4x10 block draws frames at insets 0 and 1 only.
    if (kind == PageObjectKind::PuzzleGrid) {
        painter.setPen(Qt::black);
        Outline(painter, r, false);
    } else if (object.Border()) {
        painter.setPen(FromColorRef(object.BorderColor()));
        const int frames = std::clamp<int>(object.BorderWidth(), 0, kMaxFrames);
        for (int i = 0; i < frames && 2 * i < std::min(r.width(), r.height()); ++i)
            Outline(painter, r.adjusted(i, i, -i, -i), circle);
    } else if (kind != PageObjectKind::Bitmap) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        Outline(painter, r, circle);
    }
    // A transparent bitmap is shown as a dotted outline of the whole page, as well as its own
    // rectangle.
    if (kind == PageObjectKind::Bitmap && object.Transparent()) {
        // A tiled picture covers the whole page.
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        Outline(painter, QRect(QPoint(0, 0), page), false);
    }

    if (!label.isEmpty()) {
        painter.setPen(Qt::black);
        const QFontMetrics metrics(painter.font());
        painter.drawText(r, Qt::AlignCenter, FittedLabel(label, metrics, r.width()));
    }
    painter.restore();
}

PageImage::PageImage(const PageLayoutRecord& layout, const BitmapPictures& pictures,
                     QWidget* parent)
    : QWidget(parent), m_layout(layout), m_pictures(pictures) {
    // Moved must fire while no button is held too, not only during a drag.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole widget white before anything else, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(QFont(QString::fromLatin1(kDesignFontFamily), 9));
}

void PageImage::SetSelected(int k) {
    m_selected = k;
    update();
}

void PageImage::SetFrame(std::optional<DesignRect> frame) {
    m_frame = frame;
    update();
}

void PageImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.fillRect(rect(), Qt::white);
    for (int k = 1; k <= m_layout.UsedObjectCount(); ++k)
        DrawDesignObject(painter, m_layout.Object(k), m_pictures, size());
    // Index 0, or any index past the used objects, draws no handles.
    if (m_selected >= 1 && m_selected <= m_layout.UsedObjectCount()) {
        const DesignRect bounds = Normalised(m_layout.Object(m_selected).Bounds());
        for (DragHandle handle : kHandles) {
            const DesignRect s = HandleSquare(bounds, handle);
            painter.fillRect(QRect(QPoint(Reach(s.Left), Reach(s.Top)),
                                   QPoint(Reach(s.Right) - 1, Reach(s.Bottom) - 1)),
                             Qt::black);
        }
    }
    if (m_frame) {
        // XOR makes the dotted frame show on any background.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        Outline(painter, ToQRect(*m_frame), false);
    }
}

// Positions are in widget pixels, which are design pixels.
void PageImage::mousePressEvent(QMouseEvent* event) {
    emit Pressed(event->position().toPoint(), event->button());
}

void PageImage::mouseMoveEvent(QMouseEvent* event) {
    emit Moved(event->position().toPoint(), event->buttons());
}

void PageImage::mouseReleaseEvent(QMouseEvent* event) {
    emit Released(event->position().toPoint(), event->button());
}

void PageImage::keyPressEvent(QKeyEvent* event) {
    // Enter, Return and Space are consumed here, and every other key goes to the base class so
    // focus keys keep working.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit PlaceKey();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace vorlane
