/*
 * Tests the helpers behind the shape list. They build a list of the shape file's entries, sorted
 * by text without regard to case, with the current puzzle's shape added when one is given. Other
 * helpers choose which row each owner selects and keep rows and record numbers in step after a
 * delete. DrawShapeBox's preview geometry is also tested. Each list item carries its text and a
 * value: the record's index in the file, or kCurrentPuzzleShapeIndex for the puzzle's own shape.
 */
#include "shapes/shape_list.h"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

std::vector<std::string> Texts(const SortedList& list) {
    std::vector<std::string> texts;
    for (const auto& item : list.Items())
        texts.push_back(item.Text);
    return texts;
}

ShapeRecord Shape(const std::string& name, int width, int height) {
    ShapeRecord shape = ShapeRecord::Blank(name, width, height);
    return shape;
}

TEST(ShapeListTest, EntriesSortByTextWithoutRegardToCaseNotByFileOrder) {
    const std::vector<ShapeEntry> file = {
        {"5x5 Small", 0}, {"20x20 Big", 1}, {"10x10 star", 2}, {"10x10 Moon", 3}};
    // The comparison works character by character, so "10x10" and "20x20" come before "5x5".
    // "Moon" precedes "star" only because case is ignored.
    const SortedList list = ShapeListEntries(file, nullptr);
    EXPECT_EQ(Texts(list),
              (std::vector<std::string>{"10x10 Moon", "10x10 star", "20x20 Big", "5x5 Small"}));
    // Row 2 holds "20x20 Big", which is record 1 of the file, so each value keeps its file
    // position through the sort.
    EXPECT_EQ(list.Value(2), 1);

    const ShapeRecord puzzle = Shape(std::string(ShapeRecord::kCurrentPuzzleName), 12, 10);
    const SortedList withPuzzle = ShapeListEntries(file, &puzzle);
    ASSERT_EQ(withPuzzle.Count(), 5);
    // The puzzle entry is written as width x height followed by the name, like the others. "12x10"
    // sorts after both "10x10" entries, so it lands at row 2.
    EXPECT_EQ(withPuzzle.Text(2), "12x10 <Current Puzzle>");
    EXPECT_EQ(withPuzzle.Value(2), kCurrentPuzzleShapeIndex);
}

TEST(ShapeListTest, ChosenRowFollowsTheOwner) {
    const ShapeRecord puzzle = Shape(std::string(ShapeRecord::kCurrentPuzzleName), 15, 15);
    const std::vector<ShapeEntry> file = {{"9x9 Zed", 0}, {"20x20 Big", 1}, {"5x5 Small", 2}};
    const SortedList plain = ShapeListEntries(file, nullptr);      // Big, Small, Zed
    const SortedList withPuzzle = ShapeListEntries(file, &puzzle); // <Current>, Big, Small, Zed
    const SortedList empty;
    struct Case {
        const SortedList* list;
        ShapeListOwner owner;
        int lastShape;
        int row;
    } cases[] = {
        {&plain, ShapeListOwner::EditorCreate, 2, 1},
        {&plain, ShapeListOwner::EditorCreate, 0, 2},
        {&plain, ShapeListOwner::EditorCreate, 3, 0},  // beyond the file: the first entry
        {&plain, ShapeListOwner::EditorCreate, -4, 0}, // a damaged setting likewise
        {&plain, ShapeListOwner::Manager, 2, 0},
        {&withPuzzle, ShapeListOwner::EditorModify, 2, 0},
        {&withPuzzle, ShapeListOwner::EditorCreate, 0, 3},
        {&empty, ShapeListOwner::EditorCreate, 0, -1},
        {&empty, ShapeListOwner::Manager, 0, -1},
    };
    // lastShape is a record number and the result is a row. EditorCreate picks the row whose value
    // is lastShape: record 2, Small, is row 1 of plain. When no row has that value, it picks row
    // 0. In these cases Manager gives row 0, and EditorModify with the puzzle gives row 0, the
    // puzzle's own entry. An empty list gives -1.
    for (const Case& c : cases)
        EXPECT_EQ(ChosenShapeRow(*c.list, c.owner, c.lastShape), c.row)
            << "owner " << static_cast<int>(c.owner) << " last " << c.lastShape;
}

TEST(ShapeListTest, AfterADeleteTheSamePositionOrTheLastAndLastShapeFollowsItsRecord) {
    // The row keeps its position while one exists there, otherwise it falls back to the last row:
    // (3, 3) gives 2. (0, 0) gives -1, no row.
    EXPECT_EQ(RowAfterDelete(1, 3), 1);
    EXPECT_EQ(RowAfterDelete(3, 3), 2);
    EXPECT_EQ(RowAfterDelete(0, 0), -1);

    // Records 0..3, record 1 deleted: record 3 is now record 2.
    struct Case {
        int lastShape, deleted, after;
    } cases[] = {{3, 1, 2}, {2, 1, 1}, {0, 1, 0}, {1, 1, 1}, {0, 0, 0}};
    // Records after the deleted one move down by one and records before it stay. When lastShape is
    // itself the deleted record, it keeps its number, so {1, 1} stays 1.
    for (const Case& c : cases)
        EXPECT_EQ(LastShapeAfterDelete(c.lastShape, c.deleted), c.after)
            << c.lastShape << " after deleting " << c.deleted;
}

TEST(ShapeListTest, PictureUsesSquareCellsOfTheSmallerFitAndOnlyCellsInsideTheSize) {
    ShapeRecord shape;
    shape.SetWidth(30);
    shape.SetHeight(5);
    shape.SetCell(1, 1, true);
    shape.SetCell(5, 30, true);
    shape.SetCell(6, 1, true);  // below the height: not drawn
    shape.SetCell(1, 31, true); // right of the width: not drawn
    // The cell size is the smaller fit, rounded down: 148 / 30 = 4 beats 148 / 5 = 29.
    const ShapePicture wide = DrawShapeBox(shape, 148, 148);
    EXPECT_EQ(wide.CellSize, 4);
    EXPECT_EQ(wide.Columns, 30);
    EXPECT_EQ(wide.Rows, 5);
    EXPECT_EQ(wide.Filled, (std::vector<ShapePicture::Cell>{{1, 1}, {5, 30}}));

    // 240 / 15 = 16 both ways.
    EXPECT_EQ(DrawShapeBox(Shape("Square", 15, 15), 240, 240).CellSize, 16);
    // A blank shape has all 15 x 15 = 225 cells inside, and each one is listed.
    EXPECT_EQ(DrawShapeBox(Shape("Square", 15, 15), 240, 240).Filled.size(), 225u);

    // A damaged record is drawn within 5..30 cells each way, never past the 50-cell rows.
    ShapeRecord damaged;
    damaged.SetWidth(0);
    damaged.SetHeight(-300);
    // A width of 0 and a height of -300 are both drawn as 5. Below, 1000 and 31 are drawn as 30,
    // and 148 / 30 gives cells of 4.
    const ShapePicture small = DrawShapeBox(damaged, 148, 148);
    EXPECT_EQ(small.Columns, 5);
    EXPECT_EQ(small.Rows, 5);
    damaged.SetWidth(1000);
    damaged.SetHeight(31);
    EXPECT_EQ(DrawShapeBox(damaged, 148, 148).Columns, 30);
    EXPECT_EQ(DrawShapeBox(damaged, 148, 148).CellSize, 4);
}

} // namespace
} // namespace vorlane
