/*
 * Fills the shape lists, chooses their selected row and draws a shape's thumbnail. File entries
 * and the puzzle's own shape become a SortedList whose values are record indexes, and the row
 * helpers find rows by those values. The delete helpers keep the selection and the remembered Last
 * Shape index in step after a record leaves the file. DrawShapeBox turns a record into a
 * ShapePicture holding a cell size and the filled cells.
 */
#include "shapes/shape_list.h"

#include <algorithm>

namespace vorlane {

SortedList ShapeListEntries(const std::vector<ShapeEntry>& fileEntries,
                            const ShapeRecord* puzzleShape) {
    std::vector<SortedList::Item> items;
    // The extra slot is for the puzzle's own shape.
    items.reserve(fileEntries.size() + 1);
    if (puzzleShape)
        items.push_back({puzzleShape->EntryText(), kCurrentPuzzleShapeIndex});
    for (const ShapeEntry& entry : fileEntries)
        items.push_back({entry.Text, entry.Index});
    SortedList list;
    list.Assign(std::move(items));
    return list;
}

int RowOfShapeIndex(const SortedList& list, int index) {
    if (list.Empty())
        return -1;
    // A linear scan in which the first row holding index wins; with no match the result falls back
    // to row 0.
    for (int row = 0; row < list.Count(); ++row)
        if (list.Value(row) == index)
            return row;
    return 0;
}

int ChosenShapeRow(const SortedList& list, ShapeListOwner owner, int lastShape) {
    switch (owner) {
    case ShapeListOwner::EditorCreate:
        return RowOfShapeIndex(list, lastShape);
    case ShapeListOwner::EditorModify:
        return RowOfShapeIndex(list, kCurrentPuzzleShapeIndex);
    case ShapeListOwner::Manager:
        break;
    }
    return list.Empty() ? -1 : 0;
}

int RowAfterDelete(int row, int count) {
    if (count <= 0)
        return -1;
    // Example: row 5 in a list that now has 5 rows becomes row 4.
    return std::clamp(row, 0, count - 1);
}

int LastShapeAfterDelete(int lastShape, int deleted) {
    // Example: deleting record 3 turns a lastShape of 7 into 6, while a lastShape of 3 or below
    // stays as it is.
    return lastShape > deleted ? lastShape - 1 : lastShape;
}

ShapePicture DrawShapeBox(const ShapeRecord& shape, int boxWidth, int boxHeight) {
    ShapePicture picture;
    // A record read from the file is not trusted: its size is limited before it addresses cells.
    picture.Columns = shape.UsedWidth();
    picture.Rows = shape.UsedHeight();
    // Example: a 300 x 200 box with 30 x 20 cells gives min(10, 10) = 10; a box too small for one
    // pixel per cell gives 0.
    picture.CellSize = std::max(0, std::min(boxWidth / picture.Columns, boxHeight / picture.Rows));
    for (int row = 1; row <= picture.Rows; ++row)
        for (int column = 1; column <= picture.Columns; ++column)
            if (shape.Cell(row, column))
                picture.Filled.push_back({row, column});
    return picture;
}

} // namespace vorlane
