#pragma once

#include "core/sorted_list.h"
#include "shapes/shape_file.h"
#include "shapes/shape_record.h"

#include <vector>

namespace vorlane {

// Which window shows a shape list; it decides which entry a freshly filled list selects.
enum class ShapeListOwner {
    Manager,      // the shape manager: the first entry
    EditorCreate, // the puzzle editor making a new puzzle: the "Last Shape" record
    EditorModify, // the puzzle editor changing a puzzle: the puzzle's own shape
};

// The entries of a shape list, sorted by text without regard to case: the puzzle's own shape
// ("<Current Puzzle>", marked kCurrentPuzzleShapeIndex) when there is one, and the file's.
SortedList ShapeListEntries(const std::vector<ShapeEntry>& fileEntries,
                            const ShapeRecord* puzzleShape);

// The row whose record index is index; the first row when none is, -1 for an empty list.
int RowOfShapeIndex(const SortedList& list, int index);

// The row a freshly filled list selects for its owner.
int ChosenShapeRow(const SortedList& list, ShapeListOwner owner, int lastShape);

// The row selected after a delete reloaded the list: the same position, or the last one when
// the list has become shorter; -1 when it is empty.
int RowAfterDelete(int row, int count);

// "Last Shape" after record deleted was removed from the shape file: the records behind it
// moved down by one, and so does the remembered index of one of them.
int LastShapeAfterDelete(int lastShape, int deleted);

// The picture of a shape in a box of boxWidth x boxHeight pixels: square cells of CellSize,
// a white area of Columns x Rows cells from the top left with grid lines on every cell edge,
// and the cells of the shape filled.
struct ShapePicture {
    int CellSize = 0;
    int Columns = 0;
    int Rows = 0;
    struct Cell {
        int Row = 0;    // from 1
        int Column = 0; // from 1
        bool operator==(const Cell&) const = default;
    };
    std::vector<Cell> Filled;
};
ShapePicture DrawShapeBox(const ShapeRecord& shape, int boxWidth, int boxHeight);

} // namespace vorlane
