#pragma once

#include "shapes/shape_editing.h"
#include "shapes/shape_record.h"

#include <QWidget>

namespace vorlane {

// The drawing area of the shape editor: the shape's cells in red on a white grid, in square
// cells one pixel smaller than the largest that fit, on the button face. It tells its owner of
// every press and release of the left or right button, with the point. From the keyboard (it
// is reached by Tab) the arrow keys move a cursor cell, Space toggles it and Enter fills from it.
class ShapeGridImage : public QWidget {
    Q_OBJECT
public:
    explicit ShapeGridImage(QWidget* parent);

    // Draws the shape anew.
    void ShowShape(const ShapeRecord& shape);
    const ShapeRecord& Shown() const { return m_shape; }
    // The side of a cell in pixels at the area's present size.
    int CellSize() const;
    // The cell the keyboard works on.
    ShapeCell Cursor() const { return m_cursor; }

signals:
    void Pressed(ShapeClicks::Button button, QPoint point);
    void Released(ShapeClicks::Button button, QPoint point);
    void ToggleKey(ShapeCell cell);
    void FillKey(ShapeCell cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ShapeRecord m_shape;
    ShapeCell m_cursor{1, 1};
};

} // namespace vorlane
