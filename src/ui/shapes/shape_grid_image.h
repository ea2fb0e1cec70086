#pragma once

#include "shapes/shape_editing.h"
#include "shapes/shape_record.h"

#include <QWidget>

namespace vorlane {

// The drawing area of the shape editor: the shape's cells in red on a white grid, in square
// cells one pixel smaller than the largest that fit, on the button face. It tells its owner of
// every press and release of the left or right button, with the point.
class ShapeGridImage : public QWidget {
    Q_OBJECT
public:
    explicit ShapeGridImage(QWidget* parent);

    // Draws the shape anew.
    void ShowShape(const ShapeRecord& shape);
    const ShapeRecord& Shown() const { return m_shape; }
    // The side of a cell in pixels at the area's present size.
    int CellSize() const;

signals:
    void Pressed(ShapeClicks::Button button, QPoint point);
    void Released(ShapeClicks::Button button, QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ShapeRecord m_shape;
};

} // namespace vorlane
