// The shipped layouts for big puzzles, drawn on the fake canvas with a 30 x 30 grid and a
// long word or clue list: the letters stay readable inside their cells, the list stays
// readable and no entry is left out.

#include "core/settings.h"
#include "layouts/page_layout_file.h"
#include "render/page_objects.h"
#include "render/render_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace vorlane::test {
namespace {

const std::string kBinDir = VORLANE_BIN_DIR;

// The smallest sizes that stay comfortable to read on paper: 8 points for the grid's
// letters, 7 for a word list. A clue list may go down to 6: a 30 x 30 grid and 150 clues
// cannot share one page at 7 points unless the grid's letters get smaller than the clues.
constexpr int kMinGridLetters = 8;

// A distinct word of the given length made of capitals.
std::string WordOf(int i, int length) {
    std::string word(static_cast<std::size_t>(length), 'A');
    for (int p = length - 1; p >= 0 && i > 0; --p, i /= 26)
        word[static_cast<std::size_t>(p)] = static_cast<char>('A' + i % 26);
    return word;
}

// A clue of the given length in words of four letters.
std::string ClueOf(int length) {
    std::string clue;
    while (static_cast<int>(clue.size()) < length)
        clue += "Clue ";
    clue.resize(static_cast<std::size_t>(length));
    return clue;
}

struct BigPage {
    const char* Layout;
    const char* Paper;
    bool Clues;
    int Count;  // words
    int Length; // characters of each word, or of each clue
    int MinListSize;
};

TEST(BigPuzzlePagesTest, ThirtyByThirtyGridAndLongListsStayReadable) {
    // The fake metrics give every character 0.72 of the point size, about one and a half
    // times an average Arial character: a clue of 22 characters here takes the room of one
    // of 33 in print.
    const BigPage cases[] = {
        {"Large Grid", "Letter", false, 150, 10, 7},
        {"Large Grid", "Letter", false, 185, 4, 7},
        {"Large Grid", "A4", false, 150, 10, 7},
        {"Large Grid", "A4", false, 185, 4, 7},
        {"Large Grid Clues", "Letter", true, 150, 22, 6},
        {"Large Grid Clues", "A4", true, 150, 22, 6},
    };
    const std::vector<PageLayoutRecord> layouts =
        PageLayoutFile(kBinDir + "/" + PageLayoutFile::kFileName).ReadAll();
    for (const BigPage& c : cases) {
        SCOPED_TRACE(std::string(c.Layout) + " (" + c.Paper + "), " + std::to_string(c.Count) +
                     " entries of " + std::to_string(c.Length));
        const auto layout = std::ranges::find_if(layouts, [&](const PageLayoutRecord& l) {
            return l.LayoutName() == c.Layout && l.PaperName() == c.Paper;
        });
        ASSERT_NE(layout, layouts.end());
        int gridObject = 0, listObject = 0;
        for (int k = 1; k <= layout->ObjectCount(); ++k) {
            if (layout->Object(k).Kind() == static_cast<std::int16_t>(PageObjectKind::PuzzleGrid))
                gridObject = k;
            if (layout->Object(k).Kind() == static_cast<std::int16_t>(PageObjectKind::WordsClues))
                listObject = k;
        }
        ASSERT_GT(gridObject, 0);
        ASSERT_GT(listObject, 0);

        std::vector<std::string> words;
        for (int i = 0; i < c.Count; ++i)
            words.push_back(WordOf(i, c.Length));
        PuzzleRecord record = MakePuzzle({}, words, 30, 30);
        if (c.Clues)
            for (int i = 1; i <= c.Count; ++i)
                record.SetClue(i, ClueOf(c.Length));
        SetLayout(record, *layout);
        // The print options as the print window starts them from the layout.
        PrintOptions options = PrintOptions::ForPrintCopy(Settings::Defaults("."), record);
        EXPECT_EQ(options.NumColumns, layout->Object(listObject).Columns());
        EXPECT_TRUE(options.UseGrid);
        options.WordOption = c.Clues ? 2 : 1;
        const Rendered r = Render(record, options);
        const RenderResults& results = r.Run.Results;

        // Every letter at its layout's size, inside its cell.
        const PageObject grid = layout->Object(gridObject);
        EXPECT_GE(grid.FontSize(), kMinGridLetters);
        EXPECT_EQ(results.FittedFontSize[static_cast<std::size_t>(gridObject - 1)],
                  grid.FontSize());
        const DesignRect b = grid.Bounds();
        const double s = results.Scale;
        const GridGeometry cells =
            SquareGridIn(b.Left * s, b.Top * s, b.Width() * s, b.Height() * s, 30, 30);
        const std::vector<Box> texts = TextBoxes(r.Canvas);
        ASSERT_GT(texts.size(), 901u);
        int outside = 0;
        for (int row = 1; row <= 30; ++row)
            for (int column = 1; column <= 30; ++column) {
                const Box cell{cells.Left + (column - 1) * cells.CellWidth,
                               cells.Top + (row - 1) * cells.CellHeight,
                               cells.Left + column * cells.CellWidth,
                               cells.Top + row * cells.CellHeight};
                // The title comes first, then the letters row by row.
                outside += !cell.Contains(texts[static_cast<std::size_t>(row * 30 + column - 30)]);
            }
        EXPECT_EQ(outside, 0);

        // The whole list, at a readable size.
        EXPECT_GE(results.FittedFontSize[static_cast<std::size_t>(listObject - 1)], c.MinListSize);
        const std::vector<std::string> printed = r.Canvas.PrintedTexts();
        const std::set<std::string> shown(printed.begin() + 901, printed.end());
        if (c.Clues) {
            EXPECT_FALSE(results.CluesDidNotFit);
            EXPECT_EQ(results.Clues.FittedCount, c.Count);
            for (int i = 1; i <= c.Count; ++i)
                EXPECT_TRUE(shown.contains(std::to_string(i) + ".")) << "clue " << i;
        } else {
            EXPECT_FALSE(results.WordsDidNotFit);
            EXPECT_EQ(results.Words.FittedCount, c.Count);
            for (const std::string& word : words)
                EXPECT_TRUE(shown.contains(word)) << word;
        }
    }
}

} // namespace
} // namespace vorlane::test
