#pragma once

#include "core/message.h"
#include "shapes/shape_list.h"
#include "shapes/shape_record.h"

#include <optional>
#include <string_view>
#include <vector>

// What the shape editor does to the shape it draws, apart from the widgets.
namespace vorlane {

// A cell of the 50 x 50 grid, row and column from 1.
struct ShapeCell {
    int Row = 0;
    int Column = 0;
    bool operator==(const ShapeCell&) const = default;
};

// A typed width or height: trimmed and read as a whole number; valid in 5..30.
std::optional<int> ReadShapeSide(std::string_view typed);

namespace shape_messages {
Message WidthOutOfRange();
Message HeightOutOfRange();
} // namespace shape_messages

// The editor's drawing of a shape in an area of areaWidth x areaHeight pixels: square cells one
// pixel smaller than the largest that fit, never smaller than 1.
ShapePicture DrawShapeGrid(const ShapeRecord& shape, int areaWidth, int areaHeight);

// The cell under a point of the drawing, for cells of cellSize pixels; nothing outside the
// 50 x 50 grid (cells beyond the shape's width or height are still cells).
std::optional<ShapeCell> CellAtPoint(int x, int y, int cellSize);

// Flips one cell in or out of the shape; true when it is now inside.
bool ToggleCell(ShapeRecord& shape, ShapeCell cell);

// Flips the region of the clicked cell: the cells of the same kind (inside or outside) that a
// single sweep up and a single sweep down from the clicked row reach. Within the clicked row the
// region runs from the cell to the first differing cell on either side; in every other row it
// grows from the marked cells straight above or below, then rightwards cell by cell, and one cell
// leftwards, but never by that sideways step into the first or last column. A row in which nothing
// is reached ends its sweep. Only cells within the width and height change. Returns the changed
// cells.
std::vector<ShapeCell> FillRegion(ShapeRecord& shape, ShapeCell clicked);

// The four shifts of the whole drawing by one cell; the row or column that becomes free is
// cleared, and cells shifted out of the width and height are lost. Cells beyond the width and
// height stay as they are.
enum class ShapeShift { Left, Up, Right, Down };
void ShiftShape(ShapeRecord& shape, ShapeShift direction);

// Flips every one of the 2500 cells, those beyond the width and height too.
void InvertShape(ShapeRecord& shape);

// The cells of from, keeping the name, width and height of to: what Undo brings back.
void RestoreCells(ShapeRecord& to, const ShapeRecord& from);

// The press-and-release rule of the drawing: a release acts only on the cell its own button
// was pressed in.
class ShapeClicks {
public:
    enum class Button { Left, Right };
    void Press(Button button, ShapeCell cell);
    // The cell to act on when a press of that button is pending in the same cell. The pending
    // press ends either way.
    std::optional<ShapeCell> Release(Button button, ShapeCell cell);
    void Clear();

private:
    std::optional<ShapeCell> m_left;
    std::optional<ShapeCell> m_right;
};

} // namespace vorlane
