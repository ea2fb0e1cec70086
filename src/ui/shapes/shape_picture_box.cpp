/*
 * Draws a shape as a black-lined white grid with filled cells, over the widget's button face.
 * PaintShapePicture takes a picture that DrawShapeBox has already laid out (cell size, rows,
 * columns and filled cells) and paints it from the top-left corner. ShapePictureBox keeps a copy
 * of the last shape passed to ShowShape and rebuilds the picture at its current size on every
 * paint.
 */
#include "ui/shapes/shape_picture_box.h"

#include "shapes/shape_list.h"

#include <QPainter>

namespace vorlane {

void PaintShapePicture(QPainter& painter, const QRect& rect, const QColor& buttonFace,
                       const ShapePicture& picture, const QColor& cells) {
    painter.fillRect(rect, buttonFace);
    const int c = picture.CellSize;
    const int right = picture.Columns * c;
    const int bottom = picture.Rows * c;
    // The white area covers only Columns x CellSize by Rows x CellSize pixels from the origin; the
    // rest of rect keeps the button face.
    painter.fillRect(QRect(0, 0, right, bottom), Qt::white);
    painter.setPen(Qt::black);
    // Rows + 1 horizontal lines close the grid at top and bottom. With CellSize 10 and 3 rows,
    // lines lie at y 0, 10, 20 and 30.
    for (int k = 0; k <= picture.Rows; ++k)
        painter.drawLine(0, k * c, right, k * c);
    for (int k = 0; k <= picture.Columns; ++k)
        painter.drawLine(k * c, 0, k * c, bottom);
    // The cell inside its grid lines: from the pixel after the left and top line up to the
    // next line.
    for (const ShapePicture::Cell& cell : picture.Filled)
        painter.fillRect(QRect(QPoint((cell.Column - 1) * c + 1, (cell.Row - 1) * c + 1),
                               QPoint(cell.Column * c - 1, cell.Row * c - 1)),
                         cells);
}

ShapePictureBox::ShapePictureBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shapePicture"));
}

void ShapePictureBox::ShowShape(const ShapeRecord& shape) {
    m_shape = shape;
    update();
}

void ShapePictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Before the first ShowShape there is no shape, so only the button face is painted.
    if (!m_shape) {
        painter.fillRect(rect(), palette().color(QPalette::Button));
        return;
    }
    // The picture is rebuilt from the widget's current size, so a resize from the window's scaling
    // redraws the cells at the new size.
    PaintShapePicture(painter, rect(), palette().color(QPalette::Button),
                      DrawShapeBox(*m_shape, width(), height()), Qt::black);
}

} // namespace vorlane
