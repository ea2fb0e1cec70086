/*
 * Converts one puzzle record to the JSON document and back. PuzzleToJson builds an ordered object
 * member by member, turning the record's Windows-1252 texts into UTF-8. It indents the result,
 * then swaps a placeholder string for the grid rows, which are dumped one row to a line.
 * PuzzleFromJson caps the size, parses with a depth limit and hands the tree to Reader. Reader
 * checks format, version, texts, size, grid, words and hidden phrase in that order and throws a
 * Refusal at the first fault; its text becomes the Error. Reader's m_covered is filled while words
 * are placed and read when the cells are filled, so words must be read before the cells are
 * written, and the phrase is checked after them.
 */
#include "export/puzzle_json.h"

#include "core/codepage.h"
#include "core/text.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstring>
#include <vector>

namespace vorlane {

namespace {

using nlohmann::json;

// One step between neighbouring cells, in rows and columns, with the name the document gives it.
struct Direction {
    const char* Name;
    int Rows;
    int Columns;
};

// The eight steps all differ, so for a word of two or more letters at most one of them can match a
// start and an end.
constexpr std::array<Direction, 8> kDirections = {{{"up", -1, 0},
                                                   {"up-right", -1, 1},
                                                   {"right", 0, 1},
                                                   {"down-right", 1, 1},
                                                   {"down", 1, 0},
                                                   {"down-left", 1, -1},
                                                   {"left", 0, -1},
                                                   {"up-left", -1, -1}}};

// Stands in for the grid until its rows are written, one a line.
constexpr const char* kGridPlaceholder = "\x01grid\x01";

// Deeper nesting than a puzzle document has is refused while parsing.
constexpr int kMaxDepth = 8;

// Spaces in a word take no cell, so "ICE CREAM" counts 8 letters.
int LetterCount(std::string_view word) {
    int n = 0;
    for (char c : word)
        n += c != ' ';
    return n;
}

// The direction of a line of letters letters from one cell to another, or nothing when the
// cells do not lie on such a line (a one-letter word has no direction either).
const Direction* DirectionOf(int letters, int startRow, int startColumn, int endRow,
                             int endColumn) {
    // With one letter the distance is zero, which every step times zero would match, so this case
    // is answered before the loop.
    if (letters < 2)
        return nullptr;
    // Example: 4 letters from row 2, column 5 to row 5, column 2 gives rows 3 and columns -3,
    // which is down-left (1, -1) times 3.
    const int rows = endRow - startRow;
    const int columns = endColumn - startColumn;
    for (const Direction& d : kDirections)
        if (rows == d.Rows * (letters - 1) && columns == d.Columns * (letters - 1))
            return &d;
    return nullptr;
}

// The writer keeps the members in the order a reader expects them.
using nlohmann::ordered_json;

// Splits the record's cell index into the 1-based row and column the document uses.
ordered_json Cell(int cell) {
    return {{"row", PuzzleRecord::CellRow(cell)}, {"column", PuzzleRecord::CellColumn(cell)}};
}

// The record holds Windows-1252 and the document is UTF-8.
std::string Text(std::string_view cp1252) {
    return Cp1252ToUtf8(cp1252);
}

// The letter shown in a cell: the placed word's letter, else the fill letter.
unsigned char ShownLetter(const PuzzleRecord& puzzle, int cell) {
    // A space in WordGrid marks a free cell, one that no placed word covers.
    const unsigned char word = puzzle.WordGridCell(cell);
    return word == ' ' ? puzzle.FillGridCell(cell) : word;
}

// A refusal of the document, naming what is wrong.
struct Refusal {
    std::string Text;
};

// Caught only in PuzzleFromJson, both around parsing and around reading, where its text becomes
// the Error.
[[noreturn]] void Refuse(const std::string& text) {
    throw Refusal{text};
}

// Checks one parsed document and builds a record from it. It keeps a reference to the root, so the
// parsed tree must outlive the reader.
class Reader {
public:
    explicit Reader(const json& root) : m_root(root) {}

    // Each check refuses on its first fault, so the message names only the earliest wrong member
    // in this order.
    PuzzleRecord Read(std::span<const unsigned char, PuzzleRecord::kPageLayoutSize> layout) {
        if (!m_root.is_object())
            Refuse("The document is not a puzzle: it is not a JSON object.");
        // Format and version are checked before any other member, so a document of another kind is
        // refused for that and not for some member it lacks.
        const json* format = Find(m_root, "format");
        if (!format || !format->is_string() || format->get<std::string>() != kPuzzleJsonFormat)
            Refuse(std::string("The document is not a puzzle: member format must be \"") +
                   kPuzzleJsonFormat + "\".");
        const json* version = Find(m_root, "version");
        // is_number_integer refuses 1.0 and "1", so the version must be the bare integer.
        if (!version || !version->is_number_integer() ||
            version->get<long long>() != kPuzzleJsonVersion)
            Refuse("Member version must be " + std::to_string(kPuzzleJsonVersion) +
                   "; this document is of another version.");

        PuzzleRecord puzzle;
        // The reset with the layout gives every field the document does not set the value a new
        // puzzle starts with.
        puzzle.ResetForNewPuzzle(layout);
        puzzle.SetTitle(RequiredText(m_root, "title", PuzzleRecord::kTitleCapacity));
        puzzle.SetCategory(RequiredText(m_root, "category", PuzzleRecord::kCategoryCapacity));
        puzzle.SetBonusQuestion(OptionalText(m_root, "bonusQuestion", "bonusQuestion",
                                             PuzzleRecord::kBonusQuestionCapacity));

        const json* grid = Find(m_root, "grid");
        // A grid that is missing and a grid that is null both mean a puzzle that was never
        // generated; width and height are then optional.
        const bool hasGrid = grid && !grid->is_null();
        const int width = Size("width", hasGrid);
        const int height = Size("height", hasGrid);
        puzzle.SetGridWidth(static_cast<std::int16_t>(width));
        puzzle.SetGridHeight(static_cast<std::int16_t>(height));

        std::vector<std::string> letters; // the grid's letters by cell index - 1; "" = hole
        if (hasGrid)
            letters = Grid(*grid, width, height);
        // Words are read before the cells are written, because placing them fills m_covered, which
        // the cell loop below reads.
        ReadWords(puzzle, hasGrid, width, height, letters);

        if (hasGrid) {
            // As a creation run leaves them: no cell outside the puzzle, spaces in the free
            // cells of WordGrid and in FillGrid wherever no fill letter is.
            std::memset(puzzle.Data() + PuzzleRecord::kFillGridOffset, ' ',
                        PuzzleRecord::kCellCount);
            // The loop runs over the whole kGridSide square, not just width by height. Cells
            // outside the used size hold "" in letters and so become holes (0). For example, with
            // width 10, every cell in column 11 onward is 0.
            for (int r = 1; r <= PuzzleRecord::kGridSide; ++r)
                for (int c = 1; c <= PuzzleRecord::kGridSide; ++c) {
                    const int cell = PuzzleRecord::CellIndex(r, c);
                    const std::string& letter = letters[static_cast<std::size_t>(cell - 1)];
                    const unsigned char covered = m_covered[static_cast<std::size_t>(cell - 1)];
                    if (letter.empty()) {
                        puzzle.SetWordGridCell(cell, 0);
                    } else if (covered) {
                        puzzle.SetWordGridCell(cell, covered);
                    } else {
                        puzzle.SetWordGridCell(cell, ' ');
                        puzzle.SetFillGridCell(cell, static_cast<unsigned char>(letter[0]));
                    }
                }
            // Only a document with a grid yields a generated record marked with the current
            // version.
            puzzle.SetGenerated(true);
            puzzle.MarkCurrentVersion();
        }
        // Must come after the cell loop, because it reads the free cells from WordGrid and
        // FillGrid.
        ReadPhrase(puzzle, hasGrid, width, height);
        return puzzle;
    }

private:
    static const json* Find(const json& object, const char* name) {
        auto found = object.find(name);
        return found == object.end() ? nullptr : &*found;
    }

    // A text of the document as the record's Windows-1252, trimmed; refused when it has a
    // character the record cannot hold or is longer than its field.
    static std::string RecordText(const json& value, const std::string& member,
                                  std::size_t capacity) {
        // The order matters. First the type, then an exact conversion, then control bytes below
        // 0x20 (tabs and line breaks among them), and then trimming. The length is checked after
        // trimming, so "  Animals " passes as "Animals", 7 characters. A Windows-1252 byte is one
        // character, so the size counts characters.
        if (!value.is_string())
            Refuse("Member " + member + " must be a text.");
        const std::optional<std::string> bytes = Utf8ToCp1252Exact(value.get<std::string>());
        if (!bytes)
            Refuse("Member " + member + " holds a character that a puzzle cannot store.");
        for (char c : *bytes)
            if (static_cast<unsigned char>(c) < 0x20)
                Refuse("Member " + member + " holds a control character.");
        std::string text = Trim(*bytes);
        if (text.size() > capacity)
            Refuse("Member " + member + " is longer than " + std::to_string(capacity) +
                   " characters.");
        return text;
    }

    // A missing member is refused here. A null one reaches RecordText and is refused there as not
    // a text.
    static std::string RequiredText(const json& object, const char* name, std::size_t capacity) {
        const json* value = Find(object, name);
        if (!value)
            Refuse(std::string("Member ") + name + " is missing.");
        return RecordText(*value, name, capacity);
    }

    // The lookup name and the reported member differ, so a nested member can be reported with its
    // path, such as "words[2].clue". Missing and null both give "".
    static std::string OptionalText(const json& object, const char* name, const std::string& member,
                                    std::size_t capacity) {
        const json* value = Find(object, name);
        if (!value || value->is_null())
            return {};
        return RecordText(*value, member, capacity);
    }

    static int Number(const json& value, const std::string& member, int low, int high) {
        // The value is compared as long long before the cast, so a number beyond int's range
        // cannot slip into the range; a fraction such as 3.5 fails is_number_integer.
        if (!value.is_number_integer() || value.get<long long>() < low ||
            value.get<long long>() > high)
            Refuse("Member " + member + " must be a whole number from " + std::to_string(low) +
                   " to " + std::to_string(high) + ".");
        return static_cast<int>(value.get<long long>());
    }

    // The grid's width or height: needed with a grid, else 15 as a new puzzle has.
    int Size(const char* name, bool required) const {
        const json* value = Find(m_root, name);
        if (!value || value->is_null()) {
            if (required)
                Refuse(std::string("Member ") + name + " is missing.");
            return 15;
        }
        // 1 to kGridSide, the side of the record's square grid.
        return Number(*value, name, 1, PuzzleRecord::kGridSide);
    }

    // The result is indexed by the record's cell index minus 1, not by the document's width, so
    // cells beyond width or height stay "".
    static std::vector<std::string> Grid(const json& grid, int width, int height) {
        std::vector<std::string> letters(PuzzleRecord::kCellCount);
        if (!grid.is_array() || grid.size() != static_cast<std::size_t>(height))
            Refuse("Member grid must be a list of " + std::to_string(height) + " rows.");
        for (int r = 1; r <= height; ++r) {
            const json& row = grid[static_cast<std::size_t>(r - 1)];
            const std::string member = "grid[" + std::to_string(r - 1) + "]";
            if (!row.is_array() || row.size() != static_cast<std::size_t>(width))
                Refuse("Member " + member + " must be a list of " + std::to_string(width) +
                       " cells.");
            for (int c = 1; c <= width; ++c) {
                const json& value = row[static_cast<std::size_t>(c - 1)];
                // A null leaves "", which marks a hole.
                if (value.is_null())
                    continue;
                const std::string cell = member + "[" + std::to_string(c - 1) + "]";
                // A non-text becomes "" and falls to the one-letter refusal. The capacity 8 only
                // bounds the text. After trimming, anything other than one byte is refused: " "
                // trims to "" and "AB" has two.
                const std::string letter = value.is_string() ? RecordText(value, cell, 8) : "";
                if (letter.size() != 1)
                    Refuse("Member " + cell + " must be one letter, or null for no cell.");
                letters[static_cast<std::size_t>(PuzzleRecord::CellIndex(r, c) - 1)] = letter;
            }
        }
        return letters;
    }

    void ReadWords(PuzzleRecord& puzzle, bool hasGrid, int width, int height,
                   const std::vector<std::string>& letters) {
        // An empty list passes, giving a word count of 0.
        const json* words = Find(m_root, "words");
        if (!words)
            Refuse("Member words is missing.");
        if (!words->is_array())
            Refuse("Member words must be a list.");
        // This bound also keeps the 1-based entry within the record's word slots.
        if (words->size() > static_cast<std::size_t>(PuzzleRecord::kMaxWords))
            Refuse("Member words holds more than " + std::to_string(PuzzleRecord::kMaxWords) +
                   " words.");
        // Cleared so that only the words of this document mark cells.
        m_covered.fill(0);
        int placedCount = 0;
        bool placedFirst = true;
        int entry = 0;
        for (const json& item : *words) {
            // Entries count from 1 in list order, so the record's slots are filled without gaps.
            ++entry;
            const std::string member = "words[" + std::to_string(entry - 1) + "]";
            if (!item.is_object())
                Refuse("Member " + member + " must be an object.");
            const std::string word = RequiredWordText(item, member);
            puzzle.SetWord(entry, word);
            puzzle.SetClue(
                entry, OptionalText(item, "clue", member + ".clue", PuzzleRecord::kClueCapacity));
            bool placed = false;
            if (const json* value = Find(item, "placed"); value && !value->is_null()) {
                if (!value->is_boolean())
                    Refuse("Member " + member + ".placed must be true or false.");
                placed = value->get<bool>();
            }
            if (placed && !hasGrid)
                Refuse("Member " + member + ".placed is true, but the puzzle has no grid.");
            if (placed) {
                PlaceWord(puzzle, entry, word, item, member, width, height, letters);
                // Stays true only while every placed word so far sits right after the previous
                // placed ones. Example: placed, placed, unplaced gives true and a count of 2.
                // Unplaced, placed sees entry 2 with placedCount 0 and gives false.
                placedFirst = placedFirst && placedCount == entry - 1;
                ++placedCount;
            }
        }
        // A saved creation run counts only the placed words, which come first; a word list
        // stored by the editor counts them all.
        const bool runOrder = hasGrid && placedFirst;
        // entry ends as the length of the list.
        puzzle.SetWordCount(static_cast<std::int16_t>(runOrder ? placedCount : entry));
    }

    static std::string RequiredWordText(const json& item, const std::string& member) {
        const json* value = Find(item, "word");
        if (!value)
            Refuse("Member " + member + ".word is missing.");
        // Trimming comes first, so a word of only spaces is refused as empty.
        std::string word = RecordText(*value, member + ".word", PuzzleRecord::kWordCapacity);
        if (word.empty())
            Refuse("Member " + member + ".word is empty.");
        return word;
    }

    static std::pair<int, int> Position(const json& item, const char* name,
                                        const std::string& member, int width, int height) {
        const json* value = Find(item, name);
        const std::string at = member + "." + name;
        if (!value)
            Refuse("Member " + at + " is missing.");
        if (!value->is_object())
            Refuse("Member " + at + " must be an object with a row and a column.");
        const json* row = Find(*value, "row");
        const json* column = Find(*value, "column");
        if (!row || !column)
            Refuse("Member " + at + " must be an object with a row and a column.");
        // Rows are checked against height and columns against width, so a position outside the
        // used grid is refused.
        return {Number(*row, at + ".row", 1, height), Number(*column, at + ".column", 1, width)};
    }

    void PlaceWord(PuzzleRecord& puzzle, int entry, const std::string& word, const json& item,
                   const std::string& member, int width, int height,
                   const std::vector<std::string>& letters) {
        const auto [startRow, startColumn] = Position(item, "start", member, width, height);
        const auto [endRow, endColumn] = Position(item, "end", member, width, height);
        const int count = LetterCount(word);
        const Direction* direction = DirectionOf(count, startRow, startColumn, endRow, endColumn);
        // A one-letter word must start and end in the same cell, because DirectionOf gives no step
        // for it. Spaces do not count, so "ICE CREAM" needs a line of 8 cells.
        if (!direction && !(count == 1 && startRow == endRow && startColumn == endColumn))
            Refuse("Member " + member + " does not run in a straight line of " +
                   std::to_string(count) + " cells from its start to its end.");
        // The direction may be left out. When it is given, it must name the step found from start
        // and end, so a one-letter word with any direction text is refused.
        if (const json* given = Find(item, "direction"); given && !given->is_null()) {
            if (!given->is_string() || !direction || given->get<std::string>() != direction->Name)
                Refuse("Member " + member +
                       ".direction does not agree with the word's start and end.");
        }
        // Only the word is upper-cased, not the grid letters, so a lowercase grid letter on a
        // word's path fails the comparison below.
        const std::string upper = UpperCase1252(word);
        int row = startRow;
        int column = startColumn;
        for (char c : upper) {
            if (c == ' ')
                continue;
            const int cell = PuzzleRecord::CellIndex(row, column);
            const std::string& letter = letters[static_cast<std::size_t>(cell - 1)];
            if (letter.size() != 1 || letter[0] != c)
                Refuse("Member " + member +
                       ".word is not spelt in the grid from its start to its end.");
            // Crossing words write the same letter, because each has been checked against the grid
            // letter.
            m_covered[static_cast<std::size_t>(cell - 1)] = static_cast<unsigned char>(c);
            // A one-letter word has no step; its single letter is checked in its one cell.
            if (direction) {
                row += direction->Rows;
                column += direction->Columns;
            }
        }
        puzzle.SetStartCell(
            entry, static_cast<std::int16_t>(PuzzleRecord::CellIndex(startRow, startColumn)));
        puzzle.SetEndCell(entry,
                          static_cast<std::int16_t>(PuzzleRecord::CellIndex(endRow, endColumn)));
        puzzle.SetPlaced(entry, true);
    }

    void ReadPhrase(PuzzleRecord& puzzle, bool hasGrid, int width, int height) const {
        const json* value = Find(m_root, "hiddenPhrase");
        if (!value || value->is_null())
            return;
        if (!hasGrid)
            Refuse("Member hiddenPhrase is given, but the puzzle has no grid.");
        // The phrase cannot be longer than the used grid has cells.
        const std::string phrase =
            RecordText(*value, "hiddenPhrase", static_cast<std::size_t>(width * height));
        std::string free;
        for (int r = 1; r <= height; ++r)
            for (int c = 1; c <= width; ++c) {
                const int cell = PuzzleRecord::CellIndex(r, c);
                // Free cells are read row by row inside the used size, the same way PuzzleToJson
                // writes the phrase.
                if (puzzle.WordGridCell(cell) == ' ')
                    free += static_cast<char>(puzzle.FillGridCell(cell));
            }
        // The comparison is exact, case included; the phrase text was already trimmed by
        // RecordText.
        if (phrase != free)
            Refuse("Member hiddenPhrase is not what the free cells of the grid spell, read row "
                   "by row.");
        puzzle.SetHiddenPhraseUsed(true);
    }

    const json& m_root;
    // The letter of a placed word in each cell (by cell index - 1), 0 where none is.
    std::array<unsigned char, PuzzleRecord::kCellCount> m_covered{};
};

} // namespace

// Grid, placements and phrase are written only for a generated record. Otherwise grid and
// hiddenPhrase are null and every word is unplaced.
std::string PuzzleToJson(const PuzzleRecord& puzzle) {
    const bool generated = puzzle.Generated();
    std::string gridRows;
    const int width = puzzle.UsedWidth();
    const int height = puzzle.UsedHeight();
    ordered_json doc = ordered_json::object();
    doc["format"] = kPuzzleJsonFormat;
    doc["version"] = kPuzzleJsonVersion;
    doc["title"] = Text(puzzle.Title());
    doc["category"] = Text(puzzle.Category());
    doc["width"] = width;
    doc["height"] = height;
    if (generated) {
        ordered_json rows = ordered_json::array();
        for (int r = 1; r <= height; ++r) {
            ordered_json row = ordered_json::array();
            for (int c = 1; c <= width; ++c) {
                const int cell = PuzzleRecord::CellIndex(r, c);
                // 0 in WordGrid marks a hole, written as null.
                if (puzzle.WordGridCell(cell) == 0)
                    row.push_back(nullptr);
                else
                    row.push_back(
                        Text(std::string(1, static_cast<char>(ShownLetter(puzzle, cell)))));
            }
            rows.push_back(std::move(row));
        }
        // Written one row a line below, so the document shows the grid as it looks.
        for (const ordered_json& row : rows)
            gridRows += (gridRows.empty() ? "[\n    " : ",\n    ") + row.dump();
        // No rows gives "[]". Two rows give "[\n    [...],\n    [...]\n  ]", with the closing
        // bracket at the two-space indent that dump(2) gives the member.
        gridRows += gridRows.empty() ? "[]" : "\n  ]";
        // A plain text stands in for now, so that dump(2) can indent the rest of the document.
        doc["grid"] = kGridPlaceholder;
    } else {
        doc["grid"] = nullptr;
    }
    ordered_json words = ordered_json::array();
    // Empty slots are skipped, so the list has no gaps. Reading it back fills entries 1 onward in
    // list order.
    for (int entry = 1; entry <= PuzzleRecord::kMaxWords; ++entry) {
        const std::string word = puzzle.Word(entry);
        if (word.empty())
            continue;
        ordered_json item = {{"word", Text(word)}, {"clue", Text(puzzle.Clue(entry))}};
        const bool placed = generated && puzzle.Placed(entry);
        item["placed"] = placed;
        if (placed) {
            const int start = puzzle.StartCell(entry);
            const int end = puzzle.EndCell(entry);
            item["start"] = Cell(start);
            item["end"] = Cell(end);
            const Direction* direction = DirectionOf(
                LetterCount(word), PuzzleRecord::CellRow(start), PuzzleRecord::CellColumn(start),
                PuzzleRecord::CellRow(end), PuzzleRecord::CellColumn(end));
            // Only a one-letter word has no direction; it is written as null.
            item["direction"] = direction ? ordered_json(direction->Name) : ordered_json(nullptr);
        }
        words.push_back(std::move(item));
    }
    doc["words"] = std::move(words);
    doc["bonusQuestion"] = Text(puzzle.BonusQuestion());
    // The phrase is rebuilt from the free cells, in the same row-by-row order that ReadPhrase
    // checks.
    if (generated && puzzle.HiddenPhraseUsed()) {
        std::string phrase;
        for (int r = 1; r <= height; ++r)
            for (int c = 1; c <= width; ++c) {
                const int cell = PuzzleRecord::CellIndex(r, c);
                if (puzzle.WordGridCell(cell) == ' ')
                    phrase += static_cast<char>(puzzle.FillGridCell(cell));
            }
        doc["hiddenPhrase"] = Text(phrase);
    } else {
        doc["hiddenPhrase"] = nullptr;
    }
    std::string text = doc.dump(2);
    if (generated) {
        // With its member name, which no text inside a string can look like.
        const std::string placeholder = "\"grid\": " + ordered_json(kGridPlaceholder).dump();
        // The placeholder and this search text are dumped the same way, so its control bytes are
        // escaped alike in both.
        const std::size_t at = text.find(placeholder);
        if (at != std::string::npos)
            text.replace(at, placeholder.size(), "\"grid\": " + gridRows);
    }
    // The document ends with a line break.
    return text + "\n";
}

PuzzleJsonRead
PuzzleFromJson(std::string_view document,
               std::span<const unsigned char, PuzzleRecord::kPageLayoutSize> pageLayout) {
    PuzzleJsonRead read;
    // The size is checked before parsing, so an oversized input is never parsed.
    if (document.size() > kMaxPuzzleJsonSize) {
        read.Error = "The file is too large to be a puzzle document.";
        return read;
    }
    json root;
    try {
        root = json::parse(document.begin(), document.end(),
                           [](int depth, json::parse_event_t, json&) {
                               // A Refusal thrown inside the callback leaves the parse and is
                               // caught just below.
                               if (depth > kMaxDepth)
                                   Refuse("The document nests lists and objects deeper than a "
                                          "puzzle does.");
                               return true;
                           });
    } catch (const Refusal& refusal) {
        read.Error = refusal.Text;
        return read;
    } catch (const json::exception& e) {
        // The library's text after its "[json.exception...] " tag says where and what.
        std::string detail = e.what();
        if (const std::size_t tag = detail.find("] "); tag != std::string::npos)
            detail.erase(0, tag + 2);
        // The library's text is converted to Windows-1252, because Error is kept in that code
        // page.
        read.Error = "The file is not a JSON document: " + Utf8ToCp1252(detail);
        if (!read.Error.ends_with('.'))
            read.Error += '.';
        return read;
    }
    try {
        // The Reader is a temporary, and root outlives the whole read. A refusal leaves Puzzle
        // empty.
        read.Puzzle = Reader(root).Read(pageLayout);
    } catch (const Refusal& refusal) {
        read.Error = refusal.Text;
    } catch (const json::exception& e) {
        // Library errors from values that passed the checks are reported with the library's own
        // text.
        read.Error = std::string("The document could not be read: ") + e.what();
    }
    return read;
}

} // namespace vorlane
