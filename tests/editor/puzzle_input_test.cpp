/*
 * Tests how typed editor input becomes a puzzle record and when the editor treats a puzzle as
 * changed. SetValues trims and cuts each text to its stored length. It packs the rows that have
 * words and clears any leftover words and clues. PrepareCreate runs the create checks in a fixed
 * order and returns the first refusal, with the field and the 1-based input row to focus.
 * PuzzleChanged compares only the texts and the page layout's header. Each case starts from
 * Valid() and changes one thing.
 */
#include "editor/puzzle_input.h"
#include "layouts/page_layout_record.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace vorlane {
namespace {

// Input that passes every check: the title needs trimming, row 2 has a clue but no word, and the
// attempts text "5x" still reads as 5.
PuzzleInput Valid() {
    PuzzleInput input;
    input.Title = "  Zoo  ";
    input.Category = "Animals";
    // Row 2 has no word, so its clue is dropped when the rows are packed, and " ice cream " moves
    // up to become word 2.
    input.Rows = {{"LION", "King of the jungle"}, {"", "dropped clue"}, {" ice cream ", ""}};
    input.AttemptsText = "5x";
    return input;
}

// The record starts with an old word 3, clue 330 and placed flag 1. This shows that SetValues
// clears words and clues past the packed count but leaves placed flags alone.
TEST(PuzzleInputTest, SetValuesPacksRowsAndTrims) {
    PuzzleRecord working;
    working.SetWord(3, "OLD");
    working.SetClue(330, "old clue");
    working.SetPlaced(1, true);
    PuzzleInput input = Valid();
    input.Category = "A category longer than twenty";
    input.BonusQuestion = std::string(160, 'b');
    SetValues(input, working);
    EXPECT_EQ(working.Title(), "Zoo");
    // The category is cut to its 20 stored characters and the 160-character bonus question to 150.
    EXPECT_EQ(working.Category(), "A category longer th");
    EXPECT_EQ(working.BonusQuestion(), std::string(150, 'b'));
    EXPECT_EQ(working.WordCount(), 2);
    EXPECT_EQ(working.Word(1), "LION");
    EXPECT_EQ(working.Clue(1), "King of the jungle");
    EXPECT_EQ(working.Word(2), "ice cream"); // row 3, with the row-2 clue dropped
    EXPECT_EQ(working.Clue(2), "");
    EXPECT_EQ(working.Word(3), "");
    EXPECT_EQ(working.Clue(330), "");
    EXPECT_TRUE(working.Placed(1)); // untouched
    // GetWordCount counts the same non-blank words that SetValues packs, so the answer is 2 here.
    EXPECT_EQ(GetWordCount(input), 2);
}

// A case with a null text must be accepted. Otherwise the refusal text, the focus field and the
// row must all match. Each case breaks a later check than the one before, which shows the order of
// the checks.
TEST(PuzzleInputTest, CreateChecksInOrder) {
    using Field = CreateRefusal::Field;
    struct Case {
        const char* name;
        void (*change)(PuzzleInput&);
        const char* text; // nullptr: accepted
        Field focus;
        int row;
    };
    const Case cases[] = {
        {"valid, attempts 5x", [](PuzzleInput&) {}, nullptr, Field::Title, 0},
        {"blank title", [](PuzzleInput& i) { i.Title = "   "; },
         "No title specified.  Please correct.", Field::Title, 0},
        {"blank category", [](PuzzleInput& i) { i.Category = " "; },
         "No category specified.  Please correct.", Field::Category, 0},
        {"no words",
         [](PuzzleInput& i) {
             // A row whose word is only spaces counts as no word, even though it has a clue.
             i.Rows = {{" ", "clue"}};
         },
         "No words have been entered.  Please correct.", Field::Words, 0},
        {"attempts 0", [](PuzzleInput& i) { i.AttemptsText = "0"; },
         "Attempts must be between 1 and 999.  Please correct.", Field::Attempts, 0},
        {"attempts empty", [](PuzzleInput& i) { i.AttemptsText = ""; },
         "Attempts must be between 1 and 999.  Please correct.", Field::Attempts, 0},
        {"attempts letter", [](PuzzleInput& i) { i.AttemptsText = "x"; },
         "Attempts must be between 1 and 999.  Please correct.", Field::Attempts, 0},
        {"attempts 999", [](PuzzleInput& i) { i.AttemptsText = "999"; }, nullptr, Field::Title, 0},
        {"word as long as the grid",
         [](PuzzleInput& i) {
             // A 15-letter word fits the dimension of 15 for this 15 by 12 shape; the next case,
             // one letter longer, is refused.
             i.Rows.push_back({"ABCDEFGHIJKLMNO", ""});
         },
         nullptr, Field::Title, 0},
        {"word one longer",
         [](PuzzleInput& i) {
             // The row is 4 because the word was pushed as the fourth input row, and the row
             // number counts from 1.
             i.Rows.push_back({"ABCDEFGHIJKLMNOP", ""});
         },
         "Word is greater than puzzle dimension size of 15 characters in \"ABCDEFGHIJKLMNOP\".",
         Field::Word, 4},
        {"clue of 150", [](PuzzleInput& i) { i.Rows[0].Clue = std::string(150, 'c'); }, nullptr,
         Field::Title, 0},
        {"clue of 151", [](PuzzleInput& i) { i.Rows[2].Clue = std::string(151, 'c'); },
         "The length of the clue for the word \"ice cream\" is 1 characters longer than the "
         "maximum clue size of 150.",
         Field::Clue, 3},
    };
    // Accepted cases copy this shape's 15 and 12 into the working record's grid width and height.
    const ShapeRecord shape = ShapeRecord::Blank("Square", 15, 12);
    for (const Case& c : cases) {
        PuzzleInput input = Valid();
        c.change(input);
        PuzzleRecord working;
        Settings settings;
        // PrepareCreate writes into working and settings as well as returning any refusal.
        std::optional<CreateRefusal> refusal = PrepareCreate(input, shape, working, settings);
        if (c.text == nullptr) {
            EXPECT_FALSE(refusal.has_value()) << c.name << ": " << refusal->Refusal.Text;
            EXPECT_EQ(working.GridWidth(), 15) << c.name;
            EXPECT_EQ(working.GridHeight(), 12) << c.name;
            EXPECT_EQ(working.Title(), "Zoo") << c.name;
            // At least 5, because "5x" gives 5 and the "999" case gives 999.
            EXPECT_GE(settings.Attempts, 5) << c.name;
            continue;
        }
        ASSERT_TRUE(refusal.has_value()) << c.name;
        // The clue-of-151 text says "1 characters longer", which is 151 minus 150. Its row is 3,
        // the input row of "ice cream", not its packed position 2.
        EXPECT_EQ(refusal->Refusal, (Message{c.text, "Error"})) << c.name;
        EXPECT_EQ(refusal->Focus, c.focus) << c.name;
        EXPECT_EQ(refusal->Row, c.row) << c.name;
    }
}

// A refusal does not undo the work done before the length check: the record and the settings are
// already filled in.
TEST(PuzzleInputTest, RefusedWordLeavesTheRecordAndSettingsChanged) {
    PuzzleInput input = Valid();
    // The 40-letter word is stored cut to 30, and the refusal quotes those 30 letters.
    input.Rows.push_back({std::string(40, 'W'), ""}); // stored cut to 30, still too long
    PuzzleRecord working;
    Settings settings;
    std::optional<CreateRefusal> refusal =
        PrepareCreate(input, ShapeRecord::Blank("Square", 20, 20), working, settings);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->Refusal.Text,
              "Word is greater than puzzle dimension size of 20 characters in \"" +
                  std::string(30, 'W') + "\".");
    EXPECT_EQ(settings.Attempts, 5);
    // Three words: LION, ice cream and the long W word.
    EXPECT_EQ(working.WordCount(), 3);
    EXPECT_EQ(working.GridWidth(), 20);
}

// What makes the editor ask before closing: the texts and the page layout's header, and
// nothing of the grid or the page objects. Text fields count only up to their length.
TEST(PuzzleInputTest, PuzzleChangedLooksAtTextsAndLayoutHeaderOnly) {
    PuzzleRecord atOpen;
    atOpen.SetTitle("Zoo");
    atOpen.SetCategory("Animals");
    atOpen.SetWord(1, "LION");
    atOpen.SetClue(330, "last clue");
    {
        PageLayoutRecord layout;
        layout.SetLayoutName("Standard");
        layout.SetPageWidth(8.5);
        layout.SetObjectCount(3);
        // The layout is built on its own and its bytes are copied into the record's page layout
        // area.
        std::copy(layout.Span().begin(), layout.Span().end(), atOpen.PageLayout().begin());
    }
    struct Case {
        const char* name;
        std::function<void(PuzzleRecord&)> change;
        bool changed;
    };
    // Builds a change that reads the record's layout, applies f to it, and copies the bytes back.
    auto layoutChange = [](std::function<void(PageLayoutRecord&)> f) {
        return [f](PuzzleRecord& r) {
            PageLayoutRecord layout(r.PageLayout());
            f(layout);
            std::copy(layout.Span().begin(), layout.Span().end(), r.PageLayout().begin());
        };
    };
    const Case cases[] = {
        {"nothing", [](PuzzleRecord&) {}, false},
        {"bytes past a title's length",
         [](PuzzleRecord& r) { r.Data()[r.kTitleOffset + 10] ^= 0x55; }, false},
        {"grid, fill, placed, count, phrase flag",
         [](PuzzleRecord& r) {
             r.SetWordGridCell(1, 'A');
             r.SetFillGridCell(2, 'B');
             r.SetPlaced(1, true);
             r.SetWordCount(7);
             r.SetHiddenPhraseUsed(true);
         },
         false},
        {"a page object", layoutChange([](PageLayoutRecord& l) {
             // Page object bytes lie outside the layout header, so flipping one is not a change.
             l.Data()[PageLayoutRecord::kObjectsOffset + 5] ^= 1;
         }),
         false},
        {"title", [](PuzzleRecord& r) { r.SetTitle("Zoo2"); }, true},
        {"category", [](PuzzleRecord& r) { r.SetCategory("Animal"); }, true},
        {"bonus question", [](PuzzleRecord& r) { r.SetBonusQuestion("Why?"); }, true},
        {"a word", [](PuzzleRecord& r) { r.SetWord(1, "LIONS"); }, true},
        {"the last clue", [](PuzzleRecord& r) { r.SetClue(330, "other"); }, true},
        {"layout name", layoutChange([](PageLayoutRecord& l) { l.SetLayoutName("Other"); }), true},
        {"page width", layoutChange([](PageLayoutRecord& l) { l.SetPageWidth(8.25); }), true},
        {"object count", layoutChange([](PageLayoutRecord& l) { l.SetObjectCount(4); }), true},
        {"design zoom", layoutChange([](PageLayoutRecord& l) { l.SetDesignZoom(2); }), true},
    };
    for (const Case& c : cases) {
        PuzzleRecord now = atOpen;
        c.change(now);
        EXPECT_EQ(PuzzleChanged(now, atOpen), c.changed) << c.name;
    }
    // A page size that is no number is equal to itself.
    PuzzleRecord damaged = atOpen;
    // A NaN never compares equal as a float, so this checks that PuzzleChanged treats two
    // identical NaN page widths as unchanged.
    layoutChange([](PageLayoutRecord& l) { l.SetPageWidth(std::nan("")); })(damaged);
    PuzzleRecord same = damaged;
    EXPECT_FALSE(PuzzleChanged(same, damaged));
}

} // namespace
} // namespace vorlane
