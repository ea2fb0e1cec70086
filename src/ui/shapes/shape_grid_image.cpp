/*
 * Draws the shape grid and turns mouse and key input into signals for the editor. Left and right
 * presses and releases are emitted with their point, and the owner maps the point to a cell. The
 * arrow keys move a 1-based cursor cell kept within the shape's used size, and Space and Enter
 * emit that cell. ShowShape keeps a copy of the shape, and both painting and CellSize lay it out
 * through DrawShapeGrid.
 */
#include "ui/shapes/shape_grid_image.h"

#include "ui/shapes/shape_picture_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace vorlane {

namespace {

// Any other button yields nothing, so it emits no signal.
std::optional<ShapeClicks::Button> ClickButton(Qt::MouseButton button) {
    if (button == Qt::LeftButton)
        return ShapeClicks::Button::Left;
    if (button == Qt::RightButton)
        return ShapeClicks::Button::Right;
    return std::nullopt;
}

} // namespace

ShapeGridImage::ShapeGridImage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shapeImage"));
    // The right button draws here; it must not open a context menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Reached by Tab only: a click draws and leaves the focus where it was, as the size fields
    // are applied when they are left.
    setFocusPolicy(Qt::TabFocus);
    setToolTip(QStringLiteral("Arrow keys move, Space toggles, Enter fills"));
}

void ShapeGridImage::ShowShape(const ShapeRecord& shape) {
    m_shape = shape;
    // The cursor is pulled back when the shape shrinks: column 12 with a used width of 8 becomes
    // 8.
    m_cursor.Row = std::min(m_cursor.Row, m_shape.UsedHeight());
    m_cursor.Column = std::min(m_cursor.Column, m_shape.UsedWidth());
    update();
}

int ShapeGridImage::CellSize() const {
    // Uses the same layout as painting, so the size the owner uses to map points matches the drawn
    // cells.
    return DrawShapeGrid(m_shape, width(), height()).CellSize;
}

void ShapeGridImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ShapePicture picture = DrawShapeGrid(m_shape, width(), height());
    PaintShapePicture(painter, rect(), palette().color(QPalette::Button), picture, Qt::red);
    const int c = picture.CellSize;
    // The cursor outline is drawn only while the grid has focus. Column 1 starts at x 1; with
    // 20-pixel cells, column 3 is outlined from x 41 at 19 pixels square.
    if (hasFocus()) {
        QPen pen(palette().color(QPalette::Highlight), 2);
        painter.setPen(pen);
        painter.drawRect(
            QRect((m_cursor.Column - 1) * c + 1, (m_cursor.Row - 1) * c + 1, c - 1, c - 1));
    }
}

void ShapeGridImage::mousePressEvent(QMouseEvent* event) {
    if (const auto button = ClickButton(event->button()))
        emit Pressed(*button, event->position().toPoint());
}

void ShapeGridImage::mouseReleaseEvent(QMouseEvent* event) {
    if (const auto button = ClickButton(event->button()))
        emit Released(*button, event->position().toPoint());
}

} // namespace vorlane

namespace vorlane {

// The arrow keys keep the cursor between 1 and the used size. Space and Enter emit the cursor and
// return without moving it. Other keys go to the base class, so Tab still moves the focus.
void ShapeGridImage::keyPressEvent(QKeyEvent* event) {
    ShapeCell next = m_cursor;
    switch (event->key()) {
    case Qt::Key_Left:
        next.Column = std::max(1, next.Column - 1);
        break;
    case Qt::Key_Right:
        next.Column = std::min(m_shape.UsedWidth(), next.Column + 1);
        break;
    case Qt::Key_Up:
        next.Row = std::max(1, next.Row - 1);
        break;
    case Qt::Key_Down:
        next.Row = std::min(m_shape.UsedHeight(), next.Row + 1);
        break;
    case Qt::Key_Space:
        emit ToggleKey(m_cursor);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit FillKey(m_cursor);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    m_cursor = next;
    update();
}

// Repaints so the cursor outline appears when focus arrives and disappears when it leaves.
void ShapeGridImage::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void ShapeGridImage::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

} // namespace vorlane
