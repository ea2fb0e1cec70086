#pragma once

#include "core/puzzle_record.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// One puzzle as a JSON document, for web pages and other programs, and read back.
//
// The document (UTF-8) is an object:
//   "format": "vorlane-puzzle", "version": 1,
//   "title", "category", "bonusQuestion": texts,
//   "width", "height": the grid size in cells,
//   "grid": the rows of the letter grid from the top, each a list of one-letter texts from
//           the left, null for a cell outside the puzzle's shape; null when the puzzle was
//           never generated,
//   "words": one object per word: "word", "clue", "placed" (true when it is in the grid)
//           and, for a placed word, "start" and "end" ({"row": r, "column": c}, counted
//           from 1) and "direction" (up, up-right, right, down-right, down, down-left, left,
//           up-left; null for a word of one letter),
//   "hiddenPhrase": the letters of the free cells read row by row when they spell the
//           hidden phrase, else null.
namespace vorlane {

inline constexpr const char* kPuzzleJsonFormat = "vorlane-puzzle";
inline constexpr int kPuzzleJsonVersion = 1;
// The largest document the reader takes: a full puzzle needs far less.
inline constexpr std::size_t kMaxPuzzleJsonSize = 4 * 1024 * 1024;

// The puzzle as a document, indented, ending with a line break.
std::string PuzzleToJson(const PuzzleRecord& puzzle);

struct PuzzleJsonRead {
    std::optional<PuzzleRecord> Puzzle;
    // Why the document was refused (Windows-1252), naming the member that is wrong.
    std::string Error;
};

// A new record as the program starts one, with pageLayout, then the document's fields: a
// generated puzzle when the document has a grid, else an unplaced one. The document must be
// whole and consistent (every placed word spelt in the grid along its direction, the hidden
// phrase equal to the free cells); texts longer than their fields are refused, not cut.
PuzzleJsonRead
PuzzleFromJson(std::string_view document,
               std::span<const unsigned char, PuzzleRecord::kPageLayoutSize> pageLayout);

} // namespace vorlane
