/*
 * Edits a shape's 50 x 50 cell grid for the shape editor: it reads typed sides, maps pixel points
 * to cells, toggles and region-fills cells, shifts, inverts and restores cells, and pairs mouse
 * presses with releases. Most operations go through ShapeRecord's Cell and SetCell with rows and
 * columns from 1, bounded by UsedWidth and UsedHeight. InvertShape and RestoreCells instead walk
 * every cell by a single index. FillRegion keeps its marks in a local table sized to the whole
 * grid. ShapeClicks holds one pending press per button between Press and Release.
 */
#include "shapes/shape_editing.h"

#include "core/text.h"

#include <algorithm>
#include <array>

namespace vorlane {

namespace {

// Side of the whole grid, independent of the shape's width and height; the mark table and
// CellAtPoint both use it.
constexpr int kGridSide = 50;

// Marks of the fill, addressed like the cells: rows and columns 1..50.
class MarkTable {
public:
    MarkTable() { m_marks.fill(false); }
    bool At(int row, int column) const { return m_marks[Slot(row, column)]; }
    void Set(int row, int column) { m_marks[Slot(row, column)] = true; }

private:
    // Row-major: (1,1) is slot 0, (1,2) slot 1, (2,1) slot 50 and (50,50) slot 2499, so callers
    // must keep row and column in 1..50.
    static std::size_t Slot(int row, int column) {
        return static_cast<std::size_t>((row - 1) * kGridSide + (column - 1));
    }
    std::array<bool, kGridSide * kGridSide> m_marks;
};

} // namespace

std::optional<int> ReadShapeSide(std::string_view typed) {
    // A value below kMinSide or above kMaxSide gives nothing, so the caller can show
    // WidthOutOfRange or HeightOutOfRange.
    const int value = ReadWholeNumber(Trim(typed));
    if (value < ShapeRecord::kMinSide || value > ShapeRecord::kMaxSide)
        return std::nullopt;
    return value;
}

namespace shape_messages {
Message WidthOutOfRange() {
    return {"Width must be between 5 and 30.  Please re-enter width.", "Error"};
}
Message HeightOutOfRange() {
    return {"Height must be between 5 and 30.  Please re-enter height.", "Error"};
}
} // namespace shape_messages

ShapePicture DrawShapeGrid(const ShapeRecord& shape, int areaWidth, int areaHeight) {
    ShapePicture picture = DrawShapeBox(shape, areaWidth, areaHeight);
    // Example: a box that fits 10-pixel cells draws 9-pixel cells; a cell size of 1 or 0 becomes
    // 1, which keeps CellAtPoint's divisor positive.
    picture.CellSize = std::max(1, picture.CellSize - 1);
    return picture;
}

std::optional<ShapeCell> CellAtPoint(int x, int y, int cellSize) {
    if (x < 0 || y < 0 || cellSize < 1)
        return std::nullopt;
    // Example: with cellSize 8, point (17, 3) gives row 3/8+1 = 1 and column 17/8+1 = 3.
    const ShapeCell cell{y / cellSize + 1, x / cellSize + 1};
    if (cell.Row > kGridSide || cell.Column > kGridSide)
        return std::nullopt;
    return cell;
}

bool ToggleCell(ShapeRecord& shape, ShapeCell cell) {
    const bool inside = !shape.Cell(cell.Row, cell.Column);
    shape.SetCell(cell.Row, cell.Column, inside);
    return inside;
}

std::vector<ShapeCell> FillRegion(ShapeRecord& shape, ShapeCell clicked) {
    const int w = shape.UsedWidth();
    const int h = shape.UsedHeight();
    const int r0 = clicked.Row;
    const int k0 = clicked.Column;
    // A click outside the 50 x 50 grid flips nothing and returns an empty list.
    if (r0 < 1 || r0 > kGridSide || k0 < 1 || k0 > kGridSide)
        return {};
    const bool v = shape.Cell(r0, k0);
    MarkTable marks;
    marks.Set(r0, k0);

    // The clicked row grows left as far as column 1 and right as far as the width, stopping at the
    // first cell of the other kind.
    for (int k = k0 - 1; k >= 1 && shape.Cell(r0, k) == v; --k)
        marks.Set(r0, k);
    for (int k = k0 + 1; k <= w && shape.Cell(r0, k) == v; ++k)
        marks.Set(r0, k);

    // One row of a sweep; true when anything in it was marked.
    const auto treatRow = [&](int r) {
        bool marked = false;
        const auto markIf = [&](int k, bool reached) {
            if (reached && !marks.At(r, k) && shape.Cell(r, k) == v) {
                marks.Set(r, k);
                marked = true;
            }
        };
        // Marks in the rows above and below seed this row; in the upward sweep, the row below is
        // the one just treated.
        if (r > 1)
            for (int k = 1; k <= w; ++k)
                markIf(k, marks.At(r - 1, k));
        if (r < h)
            for (int k = 1; k <= w; ++k)
                markIf(k, marks.At(r + 1, k));
        // The left-to-right pass reads the cell it has just marked on the left, so a run grows
        // rightwards in one pass, while the check on the right reaches only one cell leftwards.
        if (w >= 3)
            for (int k = 2; k <= w - 1; ++k) {
                markIf(k, marks.At(r, k - 1));
                markIf(k, marks.At(r, k + 1));
            }
        return marked;
    };
    // Each sweep stops at the first row that gains no mark, so rows past it stay unreached even
    // where they touch the region.
    for (int r = r0 - 1; r >= 1; --r)
        if (!treatRow(r))
            break;
    for (int r = r0 + 1; r <= h; ++r)
        if (!treatRow(r))
            break;

    // Flipping waits until all marking is done, so every comparison with v above sees the original
    // cells; the changed cells come out in row-major order.
    std::vector<ShapeCell> changed;
    for (int r = 1; r <= h; ++r)
        for (int k = 1; k <= w; ++k)
            if (marks.At(r, k)) {
                shape.SetCell(r, k, !v);
                changed.push_back({r, k});
            }
    return changed;
}

void ShiftShape(ShapeRecord& shape, ShapeShift direction) {
    const int w = shape.UsedWidth();
    const int h = shape.UsedHeight();
    switch (direction) {
    case ShapeShift::Left:
        // Left copies in ascending column order so each source cell is read before it is
        // overwritten; Right and Down run the other way for the same reason.
        for (int k = 2; k <= w; ++k)
            for (int r = 1; r <= h; ++r)
                shape.SetCell(r, k - 1, shape.Cell(r, k));
        for (int r = 1; r <= h; ++r)
            shape.SetCell(r, w, false);
        break;
    case ShapeShift::Right:
        for (int k = w; k >= 2; --k)
            for (int r = 1; r <= h; ++r)
                shape.SetCell(r, k, shape.Cell(r, k - 1));
        for (int r = 1; r <= h; ++r)
            shape.SetCell(r, 1, false);
        break;
    case ShapeShift::Up:
        for (int r = 2; r <= h; ++r)
            for (int k = 1; k <= w; ++k)
                shape.SetCell(r - 1, k, shape.Cell(r, k));
        for (int k = 1; k <= w; ++k)
            shape.SetCell(h, k, false);
        break;
    case ShapeShift::Down:
        for (int r = h; r >= 2; --r)
            for (int k = 1; k <= w; ++k)
                shape.SetCell(r, k, shape.Cell(r - 1, k));
        for (int k = 1; k <= w; ++k)
            shape.SetCell(1, k, false);
        break;
    }
}

void InvertShape(ShapeRecord& shape) {
    // Uses the single-index Cell and SetCell over all kCellCount cells, so no width or height
    // limits the walk.
    for (int p = 1; p <= ShapeRecord::kCellCount; ++p)
        shape.SetCell(p, !shape.Cell(p));
}

void RestoreCells(ShapeRecord& to, const ShapeRecord& from) {
    for (int p = 1; p <= ShapeRecord::kCellCount; ++p)
        to.SetCell(p, from.Cell(p));
}

void ShapeClicks::Press(Button button, ShapeCell cell) {
    (button == Button::Left ? m_left : m_right) = cell;
}

std::optional<ShapeCell> ShapeClicks::Release(Button button, ShapeCell cell) {
    std::optional<ShapeCell>& pending = button == Button::Left ? m_left : m_right;
    const std::optional<ShapeCell> pressed = pending;
    // Clearing before the comparison means a release in another cell also ends the press: a press
    // at (2,3) released at (2,4) gives nothing, and a later release at (2,3) gives nothing either.
    pending.reset();
    if (pressed && *pressed == cell)
        return cell;
    return std::nullopt;
}

void ShapeClicks::Clear() {
    m_left.reset();
    m_right.reset();
}

} // namespace vorlane
