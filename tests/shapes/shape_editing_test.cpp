/*
 * Tests the shape editor's helpers: reading a typed side, filling a region, shifting, inverting
 * and restoring, toggling, mapping pixels to cells, and pairing presses with releases into clicks.
 * Drawn and Drawing convert between rows of '#' and '.' strings and a ShapeRecord's cells, which
 * count from 1. Each case can therefore state its shape as a before picture and an after picture.
 * Every case builds a fresh record, so no case inherits edits from another.
 */
#include "shapes/shape_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlane {
namespace {

// A shape drawn as rows of '#' (inside) and '.' (outside); its width and height are those of
// the drawing unless given. Cells beyond the drawing are set, as in a new shape.
ShapeRecord Drawn(const std::vector<std::string>& rows, int width = 0, int height = 0) {
    // A width or height of zero means the drawing's own size is used. The 6 x 6 drawings below
    // pass 5, 5, so their sixth row and column lie beyond the shape.
    const int w = width ? width : static_cast<int>(rows[0].size());
    const int h = height ? height : static_cast<int>(rows.size());
    ShapeRecord shape = ShapeRecord::Blank("Drawn", w, h);
    // Cells count from 1 and the strings from 0, hence r - 1 and k - 1. Every row is read to the
    // length of the first row, so all rows must be at least that long.
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r)
        for (int k = 1; k <= static_cast<int>(rows[0].size()); ++k)
            shape.SetCell(r, k, rows[r - 1][k - 1] == '#');
    return shape;
}

// The first rows x columns cells of a shape, drawn the same way.
std::vector<std::string> Drawing(const ShapeRecord& shape, int rows, int columns) {
    std::vector<std::string> drawing;
    for (int r = 1; r <= rows; ++r) {
        std::string row;
        // Drawing reads only Cell(r, k), so a caller may look past the width and height to see
        // whether cells beyond the shape kept their value.
        for (int k = 1; k <= columns; ++k)
            row += shape.Cell(r, k) ? '#' : '.';
        drawing.push_back(row);
    }
    return drawing;
}

// ReadShapeSide accepts only whole numbers from 5 to 30. Surrounding spaces and leading zeros are
// allowed: " 12 " gives 12 and "07" gives 7. Empty, signed or non-digit text gives nullopt.
TEST(ShapeEditingTest, ATypedSideMustLieBetweenFiveAndThirty) {
    const struct {
        const char* typed;
        std::optional<int> side;
    } cases[] = {
        {"4", std::nullopt},
        {"31", std::nullopt},
        {"5", 5},
        {"30", 30},
        {" 12 ", 12},
        {"", std::nullopt},
        {"ab", std::nullopt},
        {"-5", std::nullopt},
        {"0", std::nullopt},
        {"07", 7},
    };
    // The typed text is printed in quotes so that a failing empty or padded case can still be told
    // apart.
    for (const auto& c : cases)
        EXPECT_EQ(ReadShapeSide(c.typed), c.side) << '"' << c.typed << '"';
    // The messages are compared word for word, including the two spaces before "Please". Both use
    // the caption "Error".
    EXPECT_EQ(shape_messages::WidthOutOfRange(),
              (Message{"Width must be between 5 and 30.  Please re-enter width.", "Error"}));
    EXPECT_EQ(shape_messages::HeightOutOfRange(),
              (Message{"Height must be between 5 and 30.  Please re-enter height.", "Error"}));
}

TEST(ShapeEditingTest, FillSweepsOnceUpAndOnceDownAndNeverSidewaysIntoTheEdgeColumns) {
    const struct {
        const char* what;
        std::vector<std::string> before;
        ShapeCell clicked;
        std::vector<std::string> after;
    } cases[] = {
        {"the inside of a closed ring",
         {"#####", "#...#", "#...#", "#...#", "#####"},
         {3, 3},
         {"#####", "#####", "#####", "#####", "#####"}},
        {"an inside region is cleared",
         {".....", ".###.", ".##..", ".....", "....."},
         {2, 3},
         {".....", ".....", ".....", ".....", "....."}},
        {"the clicked row runs to both edges, other rows only sideways from the middle",
         {"##.##", ".....", ".....", ".....", "....."},
         {1, 3},
         {"#####", ".###.", ".###.", ".###.", ".###."}},
        {"a region that turns back down is not followed into rows passed",
         {"######", "#....#", "#.##.#", "#.##.#", "######"},
         {4, 2},
         {"######", "######", "####.#", "####.#", "######"}},
        {"the sweep up never marks the last column sideways",
         {".....", ".###.", ".###.", ".###.", ".###."},
         {5, 1},
         {"####.", "####.", "####.", "####.", "####."}},
        {"a row with nothing reached ends the sweep",
         {".....", "#####", ".....", ".....", "....."},
         {1, 1},
         {"#####", "#####", ".....", ".....", "....."}},
        {"the sweep down follows a region growing right, but not into the last column",
         {"#.###", "#...#", "#....", "#....", "#####"},
         {1, 2},
         {"#####", "#####", "####.", "####.", "#####"}},
        {"sideways a row grows leftwards by one cell only",
         {"###.#", ".....", "#####", "#####", "#####"},
         {1, 4},
         {"#####", "..##.", "#####", "#####", "#####"}},
        {"a single cell surrounded by the other kind",
         {"#####", "#####", "##.##", "#####", "#####"},
         {3, 3},
         {"#####", "#####", "#####", "#####", "#####"}},
    };
    // Each case starts from a fresh drawing. Only the first five rows are compared, across as many
    // columns as the drawing has, so the six-column case is checked in full.
    for (const auto& c : cases) {
        ShapeRecord shape = Drawn(c.before);
        // The list of changed cells that FillRegion returns is ignored here. The next test checks
        // it.
        FillRegion(shape, c.clicked);
        EXPECT_EQ(Drawing(shape, 5, static_cast<int>(c.before[0].size())), c.after) << c.what;
    }
}

TEST(ShapeEditingTest, FillChangesOnlyCellsWithinTheWidthAndHeight) {
    // A 5 x 5 shape whose cells beyond it are outside too: the fill of the whole outside region
    // changes the 25 cells and leaves the sixth column and row outside.
    ShapeRecord shape = Drawn({"......", "......", "......", "......", "......", "......"}, 5, 5);
    // 25 is the 5 x 5 area, so none of the 11 cells in the sixth row and column count as changed.
    const std::vector<ShapeCell> changed = FillRegion(shape, {3, 3});
    EXPECT_EQ(changed.size(), 25u);
    EXPECT_EQ(Drawing(shape, 6, 6), (std::vector<std::string>{"#####.", "#####.", "#####.",
                                                              "#####.", "#####.", "......"}));
    // Clicked beyond the width: the cells of its row that the click reaches within the width
    // change, the clicked cell itself does not.
    ShapeRecord beyond = Drawn({"......", "......", "......", "......", "......"}, 5, 5);
    FillRegion(beyond, {2, 6});
    EXPECT_EQ(Drawing(beyond, 5, 6),
              (std::vector<std::string>{"#####.", "#####.", "#####.", "#####.", "#####."}));
    // Nothing outside the 50 x 50 grid.
    ShapeRecord untouched = Drawn({"#####", "#####", "#####", "#####", "#####"});
    // Row 0 is out of range just as column 51 is, because rows and columns count from 1. Both
    // clicks return an empty list.
    EXPECT_TRUE(FillRegion(untouched, {0, 3}).empty());
    EXPECT_TRUE(FillRegion(untouched, {3, 51}).empty());
    // Comparing with a freshly drawn record shows that neither click left any change.
    EXPECT_EQ(untouched, Drawn({"#####", "#####", "#####", "#####", "#####"}));
}

TEST(ShapeEditingTest, ShiftsMoveByOneCellAndClearTheFreedRowOrColumn) {
    // A 5 x 5 shape with a sixth column and row beyond it that no shift touches.
    const std::vector<std::string> before = {"#....#", ".#...#", "..#..#",
                                             "...#.#", "....##", "######"};
    const struct {
        ShapeShift direction;
        std::vector<std::string> after;
    } cases[] = {
        {ShapeShift::Left, {".....#", "#....#", ".#...#", "..#..#", "...#.#", "######"}},
        {ShapeShift::Right, {".#...#", "..#..#", "...#.#", "....##", ".....#", "######"}},
        {ShapeShift::Up, {".#...#", "..#..#", "...#.#", "....##", ".....#", "######"}},
        {ShapeShift::Down, {".....#", "#....#", ".#...#", "..#..#", "...#.#", "######"}},
    };
    // Every direction starts from the same untouched copy, so the shifts never compound.
    for (const auto& c : cases) {
        ShapeRecord shape = Drawn(before, 5, 5);
        ShiftShape(shape, c.direction);
        // On this diagonal, Left and Down give the same picture, and so do Right and Up. Left
        // moves (2, 2) to (2, 1), and Down moves (1, 1) to (2, 1). Column 6 and row 6 stay '#' in
        // every case.
        EXPECT_EQ(Drawing(shape, 6, 6), c.after) << static_cast<int>(c.direction);
    }
    // A full shape shifted left loses its first column; shifting back does not bring it back.
    ShapeRecord full = Drawn({"#####", "#####", "#####", "#####", "#####"});
    ShiftShape(full, ShapeShift::Left);
    ShiftShape(full, ShapeShift::Right);
    // Right fills the freed first column with outside cells and brings nothing back from beyond
    // it, hence the leading '.'.
    EXPECT_EQ(Drawing(full, 1, 5), (std::vector<std::string>{".####"}));
}

TEST(ShapeEditingTest, InvertFlipsAllCellsAndUndoRestoresOnlyTheCells) {
    ShapeRecord shape = Drawn({"#....", ".....", ".....", ".....", "....."});
    const ShapeRecord before = shape;
    InvertShape(shape);
    // The loop runs over kCellCount, the whole stored grid and not just 5 x 5. Invert therefore
    // flips cells beyond the width and height too.
    for (int p = 1; p <= ShapeRecord::kCellCount; ++p)
        ASSERT_NE(shape.Cell(p), before.Cell(p)) << p;
    // Inverting keeps the name.
    EXPECT_EQ(shape.Name(), "Drawn");

    ShapeRecord resized = shape;
    resized.SetWidth(12);
    resized.SetName("Renamed");
    // RestoreCells copies only the cells from the saved record. The width of 12 and the new name
    // set after the invert survive it.
    RestoreCells(resized, before);
    EXPECT_EQ(resized.Width(), 12);
    EXPECT_EQ(resized.Name(), "Renamed");
    for (int p = 1; p <= ShapeRecord::kCellCount; ++p)
        ASSERT_EQ(resized.Cell(p), before.Cell(p)) << p;
}

TEST(ShapeEditingTest, ToggleFlipsOneCellAnywhereInTheGrid) {
    ShapeRecord shape = Drawn({"#####", "#####", "#####", "#####", "#####"});
    // ToggleCell returns the cell's new state. (2, 3) starts inside the all-'#' drawing, so the
    // first toggle returns false and the second returns true.
    EXPECT_FALSE(ToggleCell(shape, {2, 3}));
    EXPECT_FALSE(shape.Cell(2, 3));
    EXPECT_TRUE(ToggleCell(shape, {2, 3}));
    // Beyond the width: stored, though it means nothing until the shape grows.
    EXPECT_FALSE(ToggleCell(shape, {1, 7}));
    EXPECT_FALSE(shape.Cell(1, 7));
    // The count is still 25 after (1, 7) was cleared, because CellsInShape counts only cells
    // within the width and height.
    EXPECT_EQ(shape.CellsInShape(), 25);
}

TEST(ShapeEditingTest, PointsAndClicksFindTheirCell) {
    const struct {
        int x, y, cellSize;
        std::optional<ShapeCell> cell;
    } points[] = {
        {0, 0, 12, ShapeCell{1, 1}},   {11, 11, 12, ShapeCell{1, 1}}, {12, 0, 12, ShapeCell{1, 2}},
        {25, 40, 12, ShapeCell{4, 3}}, {-1, 5, 12, std::nullopt},     {5, 600, 12, std::nullopt},
        {5, 5, 0, std::nullopt},
    };
    // The row comes from y and the column from x, each as pixel / cellSize + 1. For example, (25,
    // 40) at size 12 gives row 40 / 12 + 1 = 4 and column 25 / 12 + 1 = 3. y = 600 would give row
    // 51, past the grid. A negative coordinate or a size of 0 gives no cell.
    for (const auto& p : points)
        EXPECT_EQ(CellAtPoint(p.x, p.y, p.cellSize), p.cell) << p.x << "," << p.y;

    // 401 pixels: 30 cells of 12, 5 cells of 79.
    EXPECT_EQ(DrawShapeGrid(ShapeRecord::Blank("A", 30, 30), 401, 401).CellSize, 12);
    // Cells are square, and the larger side sets their size, so a 5 x 30 shape gets the same 12
    // pixels as a 30 x 30 shape.
    EXPECT_EQ(DrawShapeGrid(ShapeRecord::Blank("A", 5, 30), 401, 401).CellSize, 12);
    EXPECT_EQ(DrawShapeGrid(ShapeRecord::Blank("A", 5, 5), 401, 401).CellSize, 79);

    using B = ShapeClicks::Button;
    // A release yields a cell only when it matches the pending press in both button and cell. A
    // release of the same button in another cell drops the press. A release of the other button
    // leaves the press pending.
    ShapeClicks clicks;
    clicks.Press(B::Left, {2, 2});
    EXPECT_EQ(clicks.Release(B::Left, {2, 2}), (ShapeCell{2, 2}));
    EXPECT_EQ(clicks.Release(B::Left, {2, 2}), std::nullopt); // no press pending any more
    clicks.Press(B::Right, {2, 2});
    EXPECT_EQ(clicks.Release(B::Right, {2, 3}), std::nullopt); // released in another cell
    EXPECT_EQ(clicks.Release(B::Right, {2, 2}), std::nullopt);
    clicks.Press(B::Right, {4, 4});
    EXPECT_EQ(clicks.Release(B::Left, {4, 4}), std::nullopt); // the other button's release
    EXPECT_EQ(clicks.Release(B::Right, {4, 4}), (ShapeCell{4, 4}));
}

} // namespace
} // namespace vorlane
