// JSON puzzle documents from outside: reading them into records, and the records written
// and read once more, which must give the same record.
#include "export/puzzle_json.h"
#include "layouts/layout_geometry.h"

#include <string>
#include <string_view>
#include <vector>

// A document that parses must survive being written and parsed again unchanged; a mismatch or a
// failed reparse stops the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlane;
    // Built once for the whole run and reused for every input.
    static const PageLayoutRecord layout = BuiltInDefaultLayout();
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    const PuzzleJsonRead read = PuzzleFromJson(document, layout.Span());
    if (!read.Puzzle)
        return 0;
    const PuzzleJsonRead again = PuzzleFromJson(PuzzleToJson(*read.Puzzle), layout.Span());
    if (!again.Puzzle || !(*again.Puzzle == *read.Puzzle))
        __builtin_trap();
    return 0;
}

std::vector<std::string> FuzzSeeds() {
    using namespace vorlane;
    PuzzleRecord puzzle;
    puzzle.ResetForNewPuzzle(BuiltInDefaultLayout().Span());
    // A byte above 0x7F puts the Windows-1252 to UTF-8 conversion into the round trip.
    puzzle.SetTitle("Caf\xE9");
    puzzle.SetCategory("Food");
    puzzle.SetGridWidth(5);
    puzzle.SetGridHeight(5);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c) {
            const int cell = PuzzleRecord::CellIndex(r, c);
            // Every cell is blank except the last, which is 0; the fill letters go 'A' + (r * 5 +
            // c) % 26, so row 1, column 1 gives 6, 'G'.
            puzzle.SetWordGridCell(cell, r == 5 && c == 5 ? 0 : ' ');
            puzzle.SetFillGridCell(cell, static_cast<unsigned char>('A' + (r * 5 + c) % 26));
        }
    const char* words[] = {"TEA", "MILK"};
    const int starts[] = {PuzzleRecord::CellIndex(1, 1), PuzzleRecord::CellIndex(2, 1)};
    const int steps[] = {51, 1};
    for (int n = 1; n <= 2; ++n) {
        const std::string word = words[n - 1];
        for (std::size_t i = 0; i < word.size(); ++i)
            puzzle.SetWordGridCell(starts[n - 1] + steps[n - 1] * static_cast<int>(i),
                                   static_cast<unsigned char>(word[i]));
        puzzle.SetWord(n, word);
        puzzle.SetClue(n, "a drink");
        puzzle.SetStartCell(n, static_cast<std::int16_t>(starts[n - 1]));
        puzzle.SetEndCell(n, static_cast<std::int16_t>(
                                 starts[n - 1] + steps[n - 1] * static_cast<int>(word.size() - 1)));
        puzzle.SetPlaced(n, true);
    }
    // A third word beyond the count of 2 checks that unused words stay out of the document.
    puzzle.SetWord(3, "COFFEE");
    puzzle.SetWordCount(2);
    puzzle.SetGenerated(true);
    const std::string generated = PuzzleToJson(puzzle);
    puzzle.SetGenerated(false);
    // Two seeds, identical except for the generated flag.
    return {generated, PuzzleToJson(puzzle)};
}
