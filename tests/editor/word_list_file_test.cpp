/*
 * Tests the word list path from file bytes to editor rows and back. WordListEntries splits bytes
 * into trimmed, non-blank lines and turns UTF-8 into Windows-1252. SortWordListEntries orders them
 * without regard to case. ExportEntries turns the 330 rows into sorted lines for one form, with
 * used flags. ImportEntries places entries in the rows free for that form, starting from a given
 * index, and returns the 1-based rows it filled. Reading and writing files are tested against
 * missing paths and a write fault injected through SetWriteFaultHook.
 */
#include "editor/word_list_file.h"

#include "core/io_error.h"
#include "core/safe_file.h"
#include "core/test_collections.h"
#include "core/text.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace vorlane {
namespace {

using Rows = std::vector<PuzzleInput::Row>;

// The 330 rows of the editor; ImportEntries fills nothing past the last of them.
Rows EmptyRows() {
    return Rows(330);
}

// These helpers work in binary mode so that CR LF and high bytes pass through unchanged.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(WordListFileTest, EntriesSkipBlankLinesTrimAndCutLongLines) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> entries;
    };
    // The long line has 250 a's, 5 spaces and 5 b's, 260 characters in all. Cut to 255 it ends in
    // spaces and trims to the 250 a's, and the b's are dropped rather than read as a new line.
    // After a byte order mark the text is read as UTF-8, and a character with no Windows-1252 byte
    // becomes "?".
    const Case cases[] = {
        {"CR LF lines, blank ones and ones of spaces skipped",
         "  dog \r\n\r\n    \r\ncat\r\n",
         {"dog", "cat"}},
        {"LF, lone CR and a last line without an end", "a\nb\rc\r\n\nd", {"a", "b", "c", "d"}},
        {"tabs are not spaces", "\tx\t\n", {"\tx\t"}},
        {"a long line cut to 255, the rest skipped",
         std::string(250, 'a') + "     bbbbb\r\nnext\r\n",
         {std::string(250, 'a'), "next"}},
        {"Windows-1252 kept as it is",
         "\xE9"
         "cole\r\n",
         {"\xE9"
          "cole"}},
        {"UTF-8 turned into Windows-1252",
         "\xC3\xA9"
         "cole\n\xE2\x82\xAC\n",
         {"\xE9"
          "cole",
          "\x80"}},
        {"a byte order mark",
         "\xEF\xBB\xBF"
         "dog\n\xE4\xB8\xAD\n",
         {"dog", "?"}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordListEntries(c.bytes), c.entries) << c.name;
}

TEST(WordListFileTest, ListsSortWithoutRegardToCaseAndKeepDuplicates) {
    std::vector<std::string> entries = {"pear", "Apple",    "banana", "apple",
                                        "Pear", "\xE9tude", "eve"};
    // The sort is stable among entries equal without regard to case: "Apple" stays before "apple"
    // and "pear" before "Pear", as in the input. The accented "étude" lands between "banana" and
    // "eve".
    SortWordListEntries(entries);
    EXPECT_EQ(entries, (std::vector<std::string>{"Apple", "apple", "banana", "\xE9tude", "eve",
                                                 "pear", "Pear"}));

    Rows rows = EmptyRows();
    rows[0] = {" zebra ", "stripes"};
    rows[1] = {"", "a clue alone"};
    rows[2] = {"Ant", ""};
    rows[3] = {"   ", "   "};
    // used has only three entries, and only the third is true; in the exports that flag is seen
    // only on "Ant".
    const std::vector<bool> used = {false, false, true};
    auto texts = [](const std::vector<ExportEntry>& list) {
        std::vector<std::pair<std::string, bool>> out;
        for (const ExportEntry& e : list)
            out.emplace_back(e.Text, e.Used);
        return out;
    };
    using Out = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(texts(ExportEntries(rows, used, WordListForm::Words, ':')),
              (Out{{"Ant", true}, {"zebra", false}}));
    EXPECT_EQ(texts(ExportEntries(rows, used, WordListForm::Clues, ':')),
              (Out{{"a clue alone", false}, {"stripes", false}}));
    // A row with a clue but no word gives 31 spaces before the separator, so it sorts first. The
    // blank row 3 gives no line at all.
    EXPECT_EQ(texts(ExportEntries(rows, used, WordListForm::WordsAndClues, '|')),
              (Out{{std::string(31, ' ') + "| a clue alone", false},
                   {"Ant" + std::string(28, ' ') + "| ", true},
                   {"zebra" + std::string(26, ' ') + "| stripes", false}}));
}

TEST(WordListFileTest, WordAndClueLinePadsToThirtyOneCharacters) {
    // The word is padded to 31 characters, then comes the separator, a space and the trimmed clue.
    // "CAT" plus 28 spaces makes 31, and words of 31 or more characters get no padding.
    EXPECT_EQ(WordAndClueLine("CAT", " a pet ", ':'), "CAT" + std::string(28, ' ') + ": a pet");
    EXPECT_EQ(WordAndClueLine(std::string(30, 'w'), "c", ':'), std::string(30, 'w') + " : c");
    EXPECT_EQ(WordAndClueLine(std::string(31, 'w'), "c", ':'), std::string(31, 'w') + ": c");
    EXPECT_EQ(WordAndClueLine(std::string(40, 'w'), "c", '#'), std::string(40, 'w') + "# c");
    EXPECT_EQ(SeparatorOf(0), ':');
    // An unknown form number such as 9 falls back to Words.
    EXPECT_EQ(WordListFormOf(3), WordListForm::WordsAndClues);
    EXPECT_EQ(WordListFormOf(9), WordListForm::Words);
}

// Exporting words and clues and importing the file again gives back each word and clue.
TEST(WordListFileTest, WordsAndCluesRoundTripThroughAFile) {
    test::TempDir dir;
    Rows rows = EmptyRows();
    rows[0] = {"  LION ", " King of the jungle "};
    rows[1] = {"TIGER", ""};
    rows[2] = {"", "Only a clue: with a colon"};
    rows[3] = {std::string(30, 'Q'), "Thirty letters"};
    // Windows-1252 bytes are written as they are, and each line ends in CR LF.
    rows[4] = {"CAF\xC9", "Coffee \x80 2"};
    std::vector<std::string> lines;
    for (const ExportEntry& e : ExportEntries(rows, {}, WordListForm::WordsAndClues, ':'))
        lines.push_back(e.Text);
    const std::string path = dir.File("list.txt");
    ASSERT_TRUE(WriteWordListFile(path, lines));
    // "CAF\xC9" is 4 characters, so 27 spaces pad it to 31.
    EXPECT_NE(ReadBytes(path).find("\r\nCAF\xC9" + std::string(27, ' ') + ": Coffee"),
              std::string::npos);
    EXPECT_NE(ReadBytes(path).find("\x80 2\r\n"), std::string::npos);

    auto entries = ReadWordListFile(path);
    ASSERT_TRUE(entries);
    // The entries are sorted again before comparing, so that they line up with the exported lines
    // in sorted order.
    SortWordListEntries(*entries);
    ASSERT_EQ(entries->size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ((*entries)[i], Trim(lines[i]));
    Rows back = EmptyRows();
    EXPECT_EQ(ImportEntries(back, 0, *entries, WordListForm::WordsAndClues, ':'),
              (std::vector<int>{1, 2, 3, 4, 5}));
    std::vector<std::pair<std::string, std::string>> got, want;
    for (int i = 0; i < 5; ++i) {
        got.emplace_back(back[i].Word, back[i].Clue);
        want.emplace_back(Trim(rows[i].Word), Trim(rows[i].Clue));
    }
    // Both sides are sorted, because import order follows the file's sorted order, not the
    // original row order.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}

TEST(WordListFileTest, ImportFillsFreeRowsByForm) {
    Rows rows = EmptyRows();
    rows[0] = {"HAS", ""};      // a word without a clue: not free for clues
    rows[1] = {"", "has clue"}; // a clue without a word: free for words only
    rows[3] = {"  ", "  "};     // blank: free for every form

    Rows words = rows;
    // Starting at index 1, row 1 has a clue but no word, so it is free for words and takes the
    // trimmed "one". Row 2 takes "two", giving the 1-based rows 2 and 3.
    EXPECT_EQ(ImportEntries(words, 1, {" one ", "two"}, WordListForm::Words, ':'),
              (std::vector<int>{2, 3}));
    EXPECT_EQ(words[1].Word, "one");
    EXPECT_EQ(words[1].Clue, "has clue");
    EXPECT_EQ(words[2].Word, "two");

    Rows clues = rows;
    // Row 1 already has a clue, so "c1" goes to row 2 and "c2" to row 3 (spaces only), returned as
    // 3 and 4. Row 0 lies before the start and stays untouched.
    EXPECT_EQ(ImportEntries(clues, 1, {"c1", "c2"}, WordListForm::Clues, ':'),
              (std::vector<int>{3, 4}));
    EXPECT_EQ(clues[2].Word, "");
    EXPECT_EQ(clues[2].Clue, "c1");
    EXPECT_EQ(clues[0].Clue, "");

    // Split at the first separator; no separator gives an empty clue; a leading separator an
    // empty word whose row then counts as filled.
    Rows both = rows;
    // Words and clues need a row with neither a word nor a clue, so row 1 is skipped and the four
    // entries fill indexes 2 to 5.
    EXPECT_EQ(ImportEntries(both, 1, {"a : b : c", "plain", ": only clue", "x:y"},
                            WordListForm::WordsAndClues, ':'),
              (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(both[2].Word, "a");
    EXPECT_EQ(both[2].Clue, "b : c");
    EXPECT_EQ(both[3].Word, "plain");
    EXPECT_EQ(both[3].Clue, "");
    EXPECT_EQ(both[4].Word, "");
    EXPECT_EQ(both[4].Clue, "only clue");
    EXPECT_EQ(both[5].Word, "x");
}

TEST(WordListFileTest, ImportStopsAtThreeHundredThirtyWords) {
    // 329 words plus 1 fits within 330 and asks nothing. At 330 plus 1, one word is over. At 300
    // plus 45, 345 less 330 leaves 15 over.
    EXPECT_FALSE(TooManyWordsQuestion(329, 1));
    EXPECT_EQ(
        TooManyWordsQuestion(330, 1),
        (Message{"Too many words selected.  Last word will not be used.  Continue?", "Warning"}));
    EXPECT_EQ(TooManyWordsQuestion(300, 45)->Text,
              "Too many words selected.  Last 15 words will not be used.  Continue?");

    Rows rows = EmptyRows();
    for (int i = 0; i < 329; ++i)
        rows[static_cast<std::size_t>(i)].Word = "W" + std::to_string(i);
    // From index 329 only the last row is free, so "last" fills row 330 and "over" is dropped.
    EXPECT_EQ(ImportEntries(rows, 329, {"last", "over"}, WordListForm::Words, ':'),
              (std::vector<int>{330}));
    EXPECT_EQ(rows[329].Word, "last");
    // A start index of 330 lies past the last row, so nothing is filled.
    EXPECT_TRUE(ImportEntries(rows, 330, {"more"}, WordListForm::Clues, ':').empty());

    // Rows with clues only are not counted as words but still take no clue: entries that
    // find no free row are skipped.
    Rows clueRows = EmptyRows();
    for (auto& row : clueRows)
        row.Clue = "taken";
    // Every row already holds a clue, so no row is free for a clue and the entry is skipped.
    EXPECT_TRUE(ImportEntries(clueRows, 0, {"a"}, WordListForm::Clues, ':').empty());
}

TEST(WordListFileTest, FilesThatCannotBeOpenedOrWritten) {
    test::TempDir dir;
    EXPECT_FALSE(ReadWordListFile(dir.File("missing.txt")));
    EXPECT_FALSE(ReadWordListFile(dir.Path())); // a folder is no word list
    EXPECT_FALSE(WriteWordListFile(dir.File("no folder/list.txt"), {"a"}));

    const std::string path = dir.File("old.txt");
    WriteBytes(path, "old\r\n");
    // ENOSPC at the write step makes WriteWordListFile throw IoError instead of returning false.
    // The old file's content is kept, and no other file is left in the folder.
    SetWriteFaultHook([](WriteStep step) { return step == WriteStep::Write ? ENOSPC : 0; });
    EXPECT_THROW(WriteWordListFile(path, {"new"}), IoError);
    // Clears the hook so later writes in this process are not failed.
    SetWriteFaultHook({});
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"old.txt"});
}

} // namespace
} // namespace vorlane
