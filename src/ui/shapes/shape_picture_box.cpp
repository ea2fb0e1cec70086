#include "ui/shapes/shape_picture_box.h"

#include "shapes/shape_list.h"

#include <QPainter>

namespace vorlane {

ShapePictureBox::ShapePictureBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shapePicture"));
}

void ShapePictureBox::ShowShape(const ShapeRecord& shape) {
    m_shape = shape;
    update();
}

void ShapePictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (!m_shape)
        return;
    const ShapePicture picture = DrawShapeBox(*m_shape, width(), height());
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
                         Qt::black);
}

} // namespace vorlane
