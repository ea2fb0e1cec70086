/*
 * Checks the puzzle editor's typed texts and word grid and copies them into the working puzzle
 * record, and tells whether a record differs from the one opened. PrepareCreate first checks the
 * raw input. It then writes the attempts, grid size and texts, and last checks the packed words
 * against the shape's longer side and the clues against their capacity. SetValues packs word rows
 * without gaps, so record entry numbers and editor row numbers differ whenever blank rows come
 * first. PrepareCreate maps an entry back to its row for its message.
 */
#include "editor/puzzle_input.h"

#include "core/text.h"
#include "layouts/page_layout_record.h"

#include <algorithm>
#include <cmath>

namespace vorlane {

namespace {

// Record entries are numbered 1..kRows, and no editor row past kRows is ever read.
constexpr int kRows = PuzzleRecord::kMaxWords;

int UsedRows(const PuzzleInput& input) {
    // Clamping to kRows makes every loop here ignore editor rows beyond the record's capacity.
    return static_cast<int>(std::min<std::size_t>(input.Rows.size(), kRows));
}

// Cuts by bytes; a text that already fits is returned as it is.
std::string Cut(std::string text, std::size_t capacity) {
    if (text.size() > capacity)
        text.resize(capacity);
    return text;
}

Message Error(std::string text) {
    return {std::move(text), "Error"};
}

// A damaged page size that is not a number still equals itself, so it alone never makes the
// editor ask about changes.
bool SameNumber(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

int GetWordCount(const PuzzleInput& input) {
    int count = 0;
    for (int r = 0; r < UsedRows(input); ++r)
        count += Trim(input.Rows[static_cast<std::size_t>(r)].Word).empty() ? 0 : 1;
    return count;
}

void SetValues(const PuzzleInput& input, PuzzleRecord& working) {
    working.SetBonusQuestion(Cut(Trim(input.BonusQuestion), PuzzleRecord::kBonusQuestionCapacity));
    working.SetTitle(Cut(Trim(input.Title), PuzzleRecord::kTitleCapacity));
    working.SetCategory(Cut(Trim(input.Category), PuzzleRecord::kCategoryCapacity));
    // n counts the words kept so far and is also the next record entry, so entries run 1-based
    // without gaps. Rows (empty, "cat", "dog") become entries 1 and 2.
    int n = 0;
    for (int r = 0; r < UsedRows(input); ++r) {
        const PuzzleInput::Row& row = input.Rows[static_cast<std::size_t>(r)];
        std::string word = Trim(row.Word);
        if (word.empty())
            continue;
        ++n;
        working.SetWord(n, Cut(word, PuzzleRecord::kWordCapacity));
        // The clue travels with its word; a clue on a row without a word is dropped by the
        // continue above.
        working.SetClue(n, Cut(Trim(row.Clue), PuzzleRecord::kClueCapacity));
    }
    working.SetWordCount(static_cast<std::int16_t>(n));
    // Emptying entries n+1..kRows removes words left in the working record by an earlier, longer
    // list.
    for (int entry = n + 1; entry <= kRows; ++entry) {
        working.SetWord(entry, "");
        working.SetClue(entry, "");
    }
}

std::optional<CreateRefusal> PrepareCreate(const PuzzleInput& input, const ShapeRecord& shape,
                                           PuzzleRecord& working, Settings& settings) {
    using Field = CreateRefusal::Field;
    if (Trim(input.Title).empty())
        return CreateRefusal{Error("No title specified.  Please correct."), Field::Title};
    if (Trim(input.Category).empty())
        return CreateRefusal{Error("No category specified.  Please correct."), Field::Category};
    if (GetWordCount(input) == 0)
        return CreateRefusal{Error("No words have been entered.  Please correct."), Field::Words};
    // Only leading digits count, so "12abc" gives 12, while "abc" gives 0 and is refused.
    const std::int32_t attempts = ReadWholeNumber(input.AttemptsText);
    if (attempts < 1 || attempts > 999)
        return CreateRefusal{Error("Attempts must be between 1 and 999.  Please correct."),
                             Field::Attempts};

    settings.Attempts = attempts;
    working.SetGridWidth(static_cast<std::int16_t>(shape.UsedWidth()));
    working.SetGridHeight(static_cast<std::int16_t>(shape.UsedHeight()));
    // Words must fit the longer side of the shape: a 10 by 15 shape allows words of up to 15
    // characters.
    const int dimension = std::max(shape.UsedWidth(), shape.UsedHeight());
    SetValues(input, working);

    // Checks the words as stored in the record, that is, after trimming and cutting to
    // kWordCapacity.
    for (int entry = 1; entry <= working.UsedWordCount(); ++entry) {
        const std::string word = working.Word(entry);
        if (static_cast<int>(word.size()) <= dimension)
            continue;
        // The editor row that holds this word: the entry-th row with a word.
        int row = 0;
        // Walks the editor rows, counting non-empty words until entry of them are seen. row ends
        // one past that row's index, which is its 1-based number. For entry 2 with rows (empty,
        // "cat", "dog"), seen reaches 2 at index 2 and row ends at 3.
        for (int seen = 0; row < UsedRows(input) && seen < entry; ++row)
            seen += Trim(input.Rows[static_cast<std::size_t>(row)].Word).empty() ? 0 : 1;
        return CreateRefusal{Error("Word is greater than puzzle dimension size of " +
                                   std::to_string(dimension) + " characters in \"" + word + "\"."),
                             Field::Word, row};
    }
    // Clues are checked on the trimmed editor text, not the record, because SetValues has already
    // cut the record's clues to capacity.
    for (int r = 0; r < UsedRows(input); ++r) {
        const PuzzleInput::Row& row = input.Rows[static_cast<std::size_t>(r)];
        const std::string word = Trim(row.Word);
        const std::string clue = Trim(row.Clue);
        if (word.empty() || clue.size() <= PuzzleRecord::kClueCapacity)
            continue;
        // The excess reported is the trimmed clue length less kClueCapacity.
        return CreateRefusal{Error("The length of the clue for the word \"" + word + "\" is " +
                                   std::to_string(clue.size() - PuzzleRecord::kClueCapacity) +
                                   " characters longer than the maximum clue size of 150."),
                             Field::Clue, r + 1};
    }
    return std::nullopt;
}

bool PuzzleChanged(const PuzzleRecord& now, const PuzzleRecord& atOpen) {
    if (now.BonusQuestion() != atOpen.BonusQuestion() || now.Title() != atOpen.Title() ||
        now.Category() != atOpen.Category())
        return true;
    // All kRows entries are compared, not only the word counts, so entries emptied by SetValues
    // match empty ones.
    for (int entry = 1; entry <= kRows; ++entry)
        if (now.Word(entry) != atOpen.Word(entry) || now.Clue(entry) != atOpen.Clue(entry))
            return true;
    // Each record's page layout is read through a PageLayoutRecord so that its header fields can
    // be compared one by one.
    const PageLayoutRecord a(now.PageLayout());
    const PageLayoutRecord b(atOpen.PageLayout());
    return a.LayoutName() != b.LayoutName() || a.PaperName() != b.PaperName() ||
           !SameNumber(a.PageWidth(), b.PageWidth()) ||
           !SameNumber(a.PageHeight(), b.PageHeight()) || a.DesignWidth() != b.DesignWidth() ||
           a.DesignHeight() != b.DesignHeight() || a.Inches() != b.Inches() ||
           a.ObjectCount() != b.ObjectCount() || a.Portrait() != b.Portrait() ||
           a.DesignZoom() != b.DesignZoom();
}

} // namespace vorlane
