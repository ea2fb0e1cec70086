#include "ui/shapes/shape_grid_image.h"

#include <QMouseEvent>
#include <QPainter>

#include <optional>

namespace vorlane {

namespace {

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
}

void ShapeGridImage::ShowShape(const ShapeRecord& shape) {
    m_shape = shape;
    update();
}

int ShapeGridImage::CellSize() const {
    return DrawShapeGrid(m_shape, width(), height()).CellSize;
}

void ShapeGridImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    const ShapePicture picture = DrawShapeGrid(m_shape, width(), height());
    const int c = picture.CellSize;
    const int right = picture.Columns * c;
    const int bottom = picture.Rows * c;
    painter.fillRect(QRect(0, 0, right, bottom), Qt::white);
    painter.setPen(Qt::black);
    for (int k = 0; k <= picture.Rows; ++k)
        painter.drawLine(0, k * c, right, k * c);
    for (int k = 0; k <= picture.Columns; ++k)
        painter.drawLine(k * c, 0, k * c, bottom);
    // The cell inside its grid lines: from the pixel after the left and top line up to the
    // next line.
    for (const ShapePicture::Cell& cell : picture.Filled)
        painter.fillRect(QRect(QPoint((cell.Column - 1) * c + 1, (cell.Row - 1) * c + 1),
                               QPoint(cell.Column * c - 1, cell.Row * c - 1)),
                         Qt::red);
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
