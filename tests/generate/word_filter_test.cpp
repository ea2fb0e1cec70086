/*
 * Tests the offensive-word filter. OffensiveWordList starts from a built-in list and can add lines
 * from a BADLIST.TXT in a directory. GridWordSearch and TestBadWords look for those entries along
 * every row, column and diagonal of a PuzzleRecord. The helpers build grids whose fill letter
 * matches nothing, write letters into the fill or word layer, and lay whole placed entries with
 * start cell, end cell and flag. The search tests cover directions, grid edges, holes, the layer
 * each cell is read from, and which occurrences inside placed words are excused. A one-by-one
 * reference search checks GridWordSearch on 400 seeded random grids.
 */
#include "generate/word_filter.h"

#include "core/test_collections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace vorlane {
namespace {

using test::TempDir;
using test::WriteBytes;

// A W x H grid of free cells whose fill letter Z spells no entry. The cells beyond W and H
// are free too and hold letters, so a search that strays there is noticed.
PuzzleRecord Grid(int width, int height) {
    PuzzleRecord p;
    p.SetGridWidth(static_cast<std::int16_t>(width));
    p.SetGridHeight(static_cast<std::int16_t>(height));
    for (int cell = 1; cell <= PuzzleRecord::kCellCount; ++cell) {
        // A space in WordGrid marks the cell as free, so the search reads the cell's FillGrid
        // letter instead.
        p.SetWordGridCell(cell, ' ');
        p.SetFillGridCell(cell, 'Z');
    }
    return p;
}

// Writes letters from (row, column) on in direction (dr, dc), into FillGrid or WordGrid.
void Put(PuzzleRecord& p, int row, int column, int dr, int dc, std::string_view letters,
         bool wordGrid = false) {
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // Letter i goes i steps from the start: row 3, column 2, step (0,1) puts the third letter
        // at CellIndex(3, 4). Nothing is bounds-checked, so callers keep each run inside the
        // record.
        const int cell = PuzzleRecord::CellIndex(row + dr * static_cast<int>(i),
                                                 column + dc * static_cast<int>(i));
        const auto c = static_cast<unsigned char>(letters[i]);
        if (wordGrid)
            p.SetWordGridCell(cell, c);
        else
            p.SetFillGridCell(cell, c);
    }
}

// Lays word as placed entry number entry (WordCount grows to reach it).
void Place(PuzzleRecord& p, PlacedFlags& placed, int entry, std::string_view word, int row,
           int column, int dr, int dc) {
    // The letters go into WordGrid, so these cells are covered and read as the placed word's
    // letters.
    Put(p, row, column, dr, dc, word, true);
    p.SetWord(entry, word);
    const int last = static_cast<int>(word.size()) - 1;
    p.SetStartCell(entry, static_cast<std::int16_t>(PuzzleRecord::CellIndex(row, column)));
    // The end cell is length-1 steps from the start: BUTTON from (2,3) going right ends at (2,8).
    p.SetEndCell(entry, static_cast<std::int16_t>(
                            PuzzleRecord::CellIndex(row + dr * last, column + dc * last)));
    // Taking the max keeps WordCount from shrinking when a lower entry is placed after a higher
    // one.
    p.SetWordCount(static_cast<std::int16_t>(std::max<int>(p.WordCount(), entry)));
    // Entries are numbered from 1, but the flags are indexed from 0.
    placed[static_cast<std::size_t>(entry - 1)] = true;
}

bool Offensive(const PuzzleRecord& p, const PlacedFlags& placed = {}) {
    // The list is built once and shared by every call. The default flags are all false, so no
    // occurrence is excused.
    static const OffensiveWordList list;
    return TestBadWords(p, placed, list);
}

TEST(OffensiveWordList, BuiltInEntriesAreOneAlphabeticalListOfCapitals) {
    const OffensiveWordList list;
    const auto& entries = list.Entries();
    ASSERT_EQ(entries.size(), 58u);
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end()));
    // On a sorted range, adjacent_find finding nothing means the list has no duplicates.
    EXPECT_EQ(std::adjacent_find(entries.begin(), entries.end()), entries.end());
    for (const std::string& e : entries) {
        EXPECT_GE(e.size(), 3u) << e;
        EXPECT_LE(e.size(), 11u) << e;
        EXPECT_TRUE(std::all_of(e.begin(), e.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            << e;
    }
    // These common words must still be present. binary_search depends on the sort order checked
    // above.
    for (const char* everyday : {"BUTT", "FAIRY", "PUNK", "SPADE", "SUCK", "TRAMP"})
        EXPECT_TRUE(std::binary_search(entries.begin(), entries.end(), everyday)) << everyday;
}

TEST(OffensiveWordList, WithoutBadListOnlyTheBuiltInEntries) {
    TempDir dir;
    EXPECT_EQ(OffensiveWordList::Load(dir.Path()).Entries(), OffensiveWordList().Entries());
    // A BADLIST.TXT that cannot be read is passed over the same way.
    std::filesystem::create_directory(dir.File("BADLIST.TXT"));
    EXPECT_EQ(OffensiveWordList::Load(dir.Path()).Entries(), OffensiveWordList().Entries());
}

TEST(OffensiveWordList, BadListFillsUpTo120Entries) {
    TempDir dir;
    std::string text;
    // There are 100 lines, but only 62 fit, because 58 built-in entries plus 62 added ones make
    // the cap of 120.
    for (int i = 0; i < 100; ++i)
        text += "word" + std::to_string(i) + "\r\n";
    WriteBytes(dir.File("BADLIST.TXT"), text);
    const OffensiveWordList list = OffensiveWordList::Load(dir.Path());
    const auto& entries = list.Entries();
    ASSERT_EQ(entries.size(), 120u);
    // Added entries follow the built-ins in file order and are upper-cased, so "word0" becomes
    // "WORD0". Lines word62 to word99 are dropped.
    for (int i = 0; i < 62; ++i)
        EXPECT_EQ(entries[static_cast<std::size_t>(58 + i)], "WORD" + std::to_string(i));

    OffensiveWordList full = list;
    // Add on a full list returns false and leaves the size unchanged.
    EXPECT_FALSE(full.Add("more"));
    EXPECT_EQ(full.Entries().size(), 120u);
}

TEST(OffensiveWordList, BadListLinesGiveTheirFirst15CharactersAsTheyAre) {
    TempDir dir;
    WriteBytes(dir.File("BADLIST.TXT"), std::string("  two words and more besides\r\n"
                                                    "unix\n"
                                                    "\r\n"
                                                    "tail\r"
                                                    "x\n"
                                                    "caf\xe9 ok\n"
                                                    "last"));
    const OffensiveWordList list = OffensiveWordList::Load(dir.Path());
    const auto& entries = list.Entries();
    const std::vector<std::string> added(entries.begin() + 58, entries.end());
    // Each line keeps its first 15 bytes with leading spaces, so "  two words and" is exactly 15.
    // CRLF and LF both end a line, and a blank line gives an empty entry. A lone CR does not end a
    // line, so "tail\rx" stays one entry. The non-letter byte is passed through upper-casing
    // unchanged, and a last line with no newline is still read.
    EXPECT_EQ(added, (std::vector<std::string>{"  TWO WORDS AND", "UNIX", "", "TAIL\rX",
                                               "CAF\xe9 OK", "LAST"}));
}

TEST(OffensiveWordList, BadListEntriesAreLookedForWithoutTheirSpaces) {
    // Hand-edited lines: blank, with trailing or leading spaces, and two words in one line.
    TempDir dir;
    WriteBytes(dir.File("BADLIST.TXT"), std::string("   \r\n"
                                                    "zorg   \r\n"
                                                    "  zap\r\n"
                                                    "zig zag\r\n"));
    const OffensiveWordList list = OffensiveWordList::Load(dir.Path());
    // Writes fill into FillGrid at row 3 from column 2 going right, on a grid that is otherwise
    // all Z, and runs the search with no flags.
    const auto found = [&list](std::string_view fill) {
        PuzzleRecord p = Grid(15, 15);
        Put(p, 3, 2, 0, 1, fill);
        return TestBadWords(p, {}, list);
    };

    // While a grid is built its free cells read as spaces: no entry may match them.
    PuzzleRecord building = Grid(15, 15);
    // Every fill cell becomes a space, so each free cell reads as ' '. The blank line's entry must
    // not match this.
    for (int cell = 1; cell <= PuzzleRecord::kCellCount; ++cell)
        building.SetFillGridCell(cell, ' ');
    EXPECT_FALSE(TestBadWords(building, {}, list));
    // ZIG and ZAG are separated by the free cell at column 5, which reads as a space. Even so, the
    // two-word line does not match.
    Put(building, 3, 2, 0, 1, "ZIG", true);
    Put(building, 3, 6, 0, 1, "ZAG", true);
    EXPECT_FALSE(TestBadWords(building, {}, list));

    EXPECT_TRUE(found("ZORG"));
    // The reversed spelling is found because the search also runs right to left.
    EXPECT_TRUE(found("GROZ"));
    EXPECT_TRUE(found("ZAP"));
    // The "zig zag" line matches neither the letters run together nor the letters with a filler
    // between them.
    EXPECT_FALSE(found("ZIGZAG"));
    EXPECT_FALSE(found("ZIGAZAG"));
}

TEST(GridWordSearch, EmptyEntriesNeverMatch) {
    OffensiveWordList list;
    // Adding an empty entry succeeds. The search must skip it, or an empty string would match at
    // every cell.
    ASSERT_TRUE(list.Add(""));
    PuzzleRecord p = Grid(15, 15);
    EXPECT_FALSE(TestBadWords(p, {}, list));
    EXPECT_FALSE(GridWordSearch({"", ""}).FindThroughFreeCell(p));
}

TEST(GridWordSearch, FindsAnEntryAnywhereInEveryDirection) {
    struct Direction {
        int Dr, Dc;
    };
    // These are all eight compass steps as (row, column) deltas.
    const Direction directions[] = {{-1, 0}, {-1, 1}, {0, 1},  {1, 1},
                                    {1, 0},  {1, -1}, {0, -1}, {-1, -1}};
    struct Size {
        int Width, Height;
    };
    // A non-square 23 x 17 grid catches any mix-up of width and height.
    for (const Size size : {Size{30, 30}, Size{23, 17}}) {
        const PuzzleRecord empty = Grid(size.Width, size.Height);
        ASSERT_FALSE(Offensive(empty));
        for (const Direction d : directions) {
            // Starts in the corners, at the edges and inside, wherever the word fits.
            for (int row : {1, 5, size.Height - 4, size.Height})
                for (int column : {1, 5, size.Width / 2, size.Width - 4, size.Width}) {
                    // A five-letter word ends four steps from its start. In the 23 x 17 grid, row
                    // 17 going down gives end row 21, and that start is skipped.
                    const int endRow = row + 4 * d.Dr;
                    const int endColumn = column + 4 * d.Dc;
                    if (endRow < 1 || endRow > size.Height || endColumn < 1 ||
                        endColumn > size.Width)
                        continue;
                    PuzzleRecord p = empty;
                    Put(p, row, column, d.Dr, d.Dc, "TRAMP");
                    EXPECT_TRUE(Offensive(p))
                        << size.Width << "x" << size.Height << " from (" << row << "," << column
                        << ") step (" << d.Dr << "," << d.Dc << ")";
                }
        }
    }
}

TEST(GridWordSearch, LinesEndAtHolesAndAtTheGridEdge) {
    PuzzleRecord p = Grid(30, 30);
    Put(p, 3, 3, 0, 1, "TRAZMP");
    // A zero in WordGrid is a hole. TRA and MP on either side of it must not be joined across it.
    p.SetWordGridCell(PuzzleRecord::CellIndex(3, 6), 0);
    EXPECT_FALSE(Offensive(p)) << "a cell outside the shape breaks the line";

    // Consecutive cell indexes, and the diagonal steps 51 and 49, run on into the next row.
    PuzzleRecord row = Grid(50, 50);
    // On a 50-wide grid, row 1 columns 48 to 50 and row 2 columns 1 and 2 have consecutive
    // indexes, yet they are not one line.
    Put(row, 1, 48, 0, 1, "TRA");
    Put(row, 2, 1, 0, 1, "MP");
    EXPECT_FALSE(Offensive(row)) << "a row ends at its last column";
    PuzzleRecord diagonal = Grid(50, 50);
    // Stepping 51 from (3,50) lands on (5,1), and stepping 49 from (12,1) lands on (12,50).
    // Neither continues the diagonal.
    Put(diagonal, 1, 48, 1, 1, "TRA");
    Put(diagonal, 5, 1, 1, 1, "MP");
    Put(diagonal, 10, 3, 1, -1, "TRA");
    Put(diagonal, 12, 50, 1, -1, "MP");
    EXPECT_FALSE(Offensive(diagonal)) << "a diagonal ends at the grid's edge";

    PuzzleRecord outside = Grid(25, 20);
    // Column 26 is past W = 25, row 21 is past H = 20, and the diagonal from (16,24) crosses
    // column 25 at its fourth letter.
    Put(outside, 2, 26, 0, 1, "TRAMP");
    Put(outside, 21, 2, 0, 1, "TRAMP");
    Put(outside, 16, 24, 1, 1, "TRAMP");
    EXPECT_FALSE(Offensive(outside)) << "only rows 1..H and columns 1..W are read";
}

TEST(GridWordSearch, AFreeCellReadsItsFillLetterACoveredCellItsWordLetter) {
    PuzzleRecord p = Grid(15, 15);
    // TR is covered at rows 4 and 5, and AMP sits in free cells at rows 6 to 8, so TRAMP runs
    // across both layers.
    Put(p, 4, 2, 1, 0, "TR", true);
    Put(p, 6, 2, 1, 0, "AMP");
    EXPECT_TRUE(Offensive(p));

    Put(p, 6, 2, 1, 0, "X", true);
    // Rows 4 and 5 stay covered as T and R, and row 6 is now covered as X, so the FillGrid letters
    // there are ignored.
    Put(p, 4, 2, 1, 0, "TRA");
    EXPECT_FALSE(Offensive(p)) << "the covered cell shows X whatever FillGrid holds";

    PuzzleRecord lower = Grid(15, 15);
    // There is no case folding, so lower-case letters never match the capital entries.
    Put(lower, 1, 1, 0, 1, "tramp");
    EXPECT_FALSE(Offensive(lower)) << "bytes are compared exactly";
}

TEST(GridWordSearch, OccurrencesInsideThePlacedWordsThemselvesDoNotCount) {
    struct Case {
        const char* Name;
        void (*Build)(PuzzleRecord&, PlacedFlags&);
        bool Offensive;
    };
    // An occurrence is excused only when it lies wholly inside one placed entry that is flagged,
    // numbered within WordCount, and whose start and end cells form a straight run of its length.
    const Case cases[] = {
        {"inside a word placed to the right",
         [](PuzzleRecord& p, PlacedFlags& f) { Place(p, f, 1, "BUTTON", 2, 3, 0, 1); }, false},
        {"inside a word placed to the left",
         [](PuzzleRecord& p, PlacedFlags& f) { Place(p, f, 1, "BUTTON", 9, 12, 0, -1); }, false},
        {"inside a word placed down-left",
         [](PuzzleRecord& p, PlacedFlags& f) { Place(p, f, 1, "BUTTON", 20, 29, 1, -1); }, false},
        {"inside a word placed up-left at the grid's end",
         [](PuzzleRecord& p, PlacedFlags& f) { Place(p, f, 3, "RIBUTTS", 30, 30, -1, -1); }, false},
        {"inside a word with a space, placed up",
         [](PuzzleRecord& p, PlacedFlags& f) {
             Place(p, f, 1, "SOBUTT", 30, 7, -1, 0);
             // The stored text has a space and is seven characters long, but the six covered cells
             // are still excused.
             p.SetWord(1, "SO BUTT");
         },
         false},
        {"running on into a free cell",
         [](PuzzleRecord& p, PlacedFlags& f) {
             Place(p, f, 1, "ABUT", 5, 5, 0, 1);
             // BUTT runs from the placed ABUT into the free T at column 9, so it is not inside the
             // placed word.
             Put(p, 5, 9, 0, 1, "T");
         },
         true},
        {"across two placed words that overlap on one line",
         [](PuzzleRecord& p, PlacedFlags& f) {
             Place(p, f, 1, "ABUT", 7, 1, 0, 1);
             // Row 7 reads ABUTTO. BUTT spans columns 2 to 5 and lies wholly in neither entry.
             Place(p, f, 2, "UTTO", 7, 3, 0, 1);
         },
         true},
        {"along a crossing word's line",
         [](PuzzleRecord& p, PlacedFlags& f) {
             Place(p, f, 1, "BUTTON", 10, 10, 0, 1);
             // Column 10 reads B from BUTTON and then UTT from entry 2, giving BUTT along a line
             // that neither word covers as a whole.
             Place(p, f, 2, "UTT", 11, 10, 1, 0);
         },
         true},
        {"in a word whose flag is not set",
         [](PuzzleRecord& p, PlacedFlags& f) {
             Place(p, f, 1, "BUTTON", 2, 3, 0, 1);
             f[0] = false;
         },
         true},
        {"in a word above WordCount",
         [](PuzzleRecord& p, PlacedFlags& f) {
             Place(p, f, 2, "BUTTON", 2, 3, 0, 1);
             p.SetWordCount(1);
         },
         true},
        {"in a word whose end cell does not fit its length",
         [](PuzzleRecord& p, PlacedFlags& f) {
             Place(p, f, 1, "BUTTON", 2, 3, 0, 1);
             // The end cell is one past where six letters reach, so the entry's cells cannot be
             // worked out and nothing is excused.
             p.SetEndCell(1, static_cast<std::int16_t>(p.EndCell(1) + 1));
         },
         true},
        {"in a word whose cells wrap round a row",
         [](PuzzleRecord& p, PlacedFlags& f) {
             p.SetGridWidth(50);
             // Row 1 holds columns 47 to 50 and row 2 holds columns 1 and 2. The start cell 47 and
             // end cell 52 are six indexes apart, but the run wraps a row.
             Put(p, 1, 47, 0, 1, "BUTT", true);
             Put(p, 2, 1, 0, 1, "ON", true);
             p.SetWord(1, "BUTTON");
             p.SetStartCell(1, 47);
             p.SetEndCell(1, 52);
             p.SetWordCount(1);
             f[0] = true;
         },
         true},
        {"in a word whose start cell is out of range",
         [](PuzzleRecord& p, PlacedFlags& f) {
             Place(p, f, 1, "BUTTON", 2, 3, 0, 1);
             p.SetStartCell(1, -47);
         },
         true},
    };
    for (const Case& c : cases) {
        PuzzleRecord p = Grid(30, 30);
        PlacedFlags placed{};
        c.Build(p, placed);
        EXPECT_EQ(Offensive(p, placed), c.Offensive) << c.Name;
    }
}

TEST(GridWordSearch, FindThroughFreeCellNeedsAFreeCellInTheOccurrence) {
    // This search is built directly from two words, without an OffensiveWordList.
    const GridWordSearch search({"CAT", "DOG"});
    PuzzleRecord p = Grid(15, 15);
    Put(p, 2, 2, 0, 1, "CAT", true);
    // GOD written upward reads DOG from the bottom. Like CAT, it lies only in covered cells.
    Put(p, 9, 9, -1, 0, "GOD", true);
    EXPECT_FALSE(search.FindThroughFreeCell(p)) << "letters of placed words only";
    Put(p, 5, 5, 1, 1, "DO", true);
    // D and O are covered at (5,5) and (6,6), and G is free at (7,7), so this DOG on the diagonal
    // passes through a free cell.
    Put(p, 7, 7, 0, 1, "G");
    EXPECT_TRUE(search.FindThroughFreeCell(p));
}

// Every cell, every direction, every word, one by one: what the search must find.
struct PlainFinding {
    bool Any = false;             // some occurrence
    bool ThroughFreeCell = false; // some occurrence through a free cell
};

PlainFinding PlainSearch(const PuzzleRecord& p, const std::vector<std::string>& words) {
    PlainFinding found;
    // Only rows 1 to height and columns 1 to width are searched. This is the reference the
    // optimized search must agree with.
    const int width = p.UsedWidth(), height = p.UsedHeight();
    for (int row = 1; row <= height; ++row)
        for (int column = 1; column <= width; ++column)
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    if (dr == 0 && dc == 0)
                        continue;
                    for (const std::string& word : words) {
                        if (word.empty())
                            continue;
                        bool matches = true, free = false;
                        for (std::size_t k = 0; k < word.size() && matches; ++k) {
                            const int r = row + dr * static_cast<int>(k);
                            const int c = column + dc * static_cast<int>(k);
                            // A word that would leave the used area cannot match from this start.
                            if (r < 1 || r > height || c < 1 || c > width) {
                                matches = false;
                                break;
                            }
                            const int cell = PuzzleRecord::CellIndex(r, c);
                            unsigned char held = p.WordGridCell(cell);
                            // A space in WordGrid means the cell is free, so the FillGrid letter
                            // is compared instead, and the occurrence counts as passing through a
                            // free cell.
                            if (held == ' ') {
                                held = p.FillGridCell(cell);
                                free = true;
                            }
                            // A hole reads 0 and never matches, even against a word byte.
                            matches = held != 0 && held == static_cast<unsigned char>(word[k]);
                        }
                        if (matches) {
                            found.Any = true;
                            found.ThroughFreeCell = found.ThroughFreeCell || free;
                        }
                    }
                }
    return found;
}

TEST(GridWordSearch, AgreesWithAPlainSearchOnRandomGrids) {
    int withOccurrence = 0, withoutOccurrence = 0;
    // Each grid is seeded with its own number, so any failure is repeatable from the traced grid
    // number.
    for (std::uint32_t number = 1; number <= 400; ++number) {
        SCOPED_TRACE("grid " + std::to_string(number));
        std::mt19937 g(number);
        auto pick = [&g](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
        // Even grids use three letters and words of up to seven letters, which makes long matches
        // likely. Odd grids use all 26 letters and words of up to three letters.
        const std::string alphabet = number % 2 == 0 ? "ABC" : "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        auto letter = [&] {
            return alphabet[static_cast<std::size_t>(
                pick(0, static_cast<int>(alphabet.size()) - 1))];
        };
        std::vector<std::string> words;
        for (int n = pick(1, 6); n > 0; --n) {
            std::string word;
            for (int k = pick(1, number % 2 == 0 ? 7 : 3); k > 0; --k)
                word += letter();
            words.push_back(word);
        }
        // Sizes up to the whole 50 x 50 grid; holes, word letters, free cells with fill
        // letters, and letters beyond W and H that must not be read.
        PuzzleRecord p;
        p.SetGridWidth(static_cast<std::int16_t>(pick(1, 50)));
        p.SetGridHeight(static_cast<std::int16_t>(pick(1, 50)));
        const int holes = pick(0, 3);
        for (int cell = 1; cell <= PuzzleRecord::kCellCount; ++cell) {
            const int kind = pick(0, 9);
            // kind runs 0 to 9. Below holes (0 to 3) the cell is a hole, the next three values
            // make it free, and the rest cover it with a letter.
            p.SetWordGridCell(cell, kind < holes       ? 0
                                    : kind < holes + 3 ? ' '
                                                       : static_cast<unsigned char>(letter()));
            // About one fill cell in five is a space, which a free cell then reads and no word
            // letter can match.
            p.SetFillGridCell(cell, static_cast<unsigned char>(pick(0, 4) == 0 ? ' ' : letter()));
        }
        const PlainFinding plain = PlainSearch(p, words);
        const GridWordSearch search(words);
        // PlainSearch excuses nothing, so it is compared with FindOutsidePlacedWords with no flags
        // set.
        EXPECT_EQ(search.FindOutsidePlacedWords(p, {}), plain.Any);
        EXPECT_EQ(search.FindThroughFreeCell(p), plain.ThroughFreeCell);
        (plain.Any ? withOccurrence : withoutOccurrence) += 1;
    }
    // Both outcomes must occur in more than 50 grids each, so agreement is tested on grids with
    // and without occurrences.
    EXPECT_GT(withOccurrence, 50);
    EXPECT_GT(withoutOccurrence, 50);
}

} // namespace
} // namespace vorlane
