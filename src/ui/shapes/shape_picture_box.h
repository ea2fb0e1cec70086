#pragma once

#include "shapes/shape_list.h"
#include "shapes/shape_record.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QPainter;

namespace vorlane {

// Draws a shape's grid on white, with its cells in a colour, over the button face of rect.
void PaintShapePicture(QPainter& painter, const QRect& rect, const QColor& buttonFace,
                       const ShapePicture& picture, const QColor& cells);

// The picture of a shape list: the shape's cells in black on a white grid, in square cells
// as large as the picture allows, on the button face. Drawn at whatever size the window's
// scaling gives it.
class ShapePictureBox : public QWidget {
    Q_OBJECT
public:
    explicit ShapePictureBox(QWidget* parent);

    void ShowShape(const ShapeRecord& shape);
    // The shape drawn, if any has been.
    const std::optional<ShapeRecord>& Shown() const { return m_shape; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<ShapeRecord> m_shape;
};

} // namespace vorlane
