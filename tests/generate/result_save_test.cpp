/*
 * These tests cover the hidden phrase and random letters laid into a puzzle's free cells, the
 * HiddenPhraseChange dialog state, the word lists of a result slot, and SaveChosenResult, which
 * fills, checks, asks about and appends a chosen candidate. The ResultSave fixture shares one
 * working record, a collection file in a temporary directory, the puzzle lists, an offensive word
 * list and a scripted answerer across the saves of a test. Each Save call seeds a fresh
 * RandomSource, so FirstFill can predict exactly which letters a save draws.
 */
#include "generate/hidden_phrase.h"
#include "generate/result_save.h"

#include "core/test_collections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vorlane {
namespace {

using test::TempDir;

// A grid of free cells (WordGrid spaces) whose FillGrid holds dots.
PuzzleRecord FreeGrid(int width, int height) {
    PuzzleRecord p;
    p.SetGridWidth(static_cast<std::int16_t>(width));
    p.SetGridHeight(static_cast<std::int16_t>(height));
    // Every cell up to kCellCount is made free, not just width times height, so cells outside the
    // grid read as spaces too; widening the grid later turns them into free cells.
    for (int cell = 1; cell <= PuzzleRecord::kCellCount; ++cell) {
        p.SetWordGridCell(cell, ' ');
        p.SetFillGridCell(cell, '.');
    }
    return p;
}

// Writes the word letter by letter along one row from (row, column) and records its entry, start
// cell and end cell; CAT at row 5, column 2 ends at column 4.
void PlaceAcross(CandidateSlot& slot, int entry, std::string_view word, int row, int column) {
    PuzzleRecord& p = slot.Puzzle;
    for (std::size_t i = 0; i < word.size(); ++i)
        p.SetWordGridCell(PuzzleRecord::CellIndex(row, column + static_cast<int>(i)),
                          static_cast<unsigned char>(word[i]));
    p.SetWord(entry, word);
    p.SetStartCell(entry, static_cast<std::int16_t>(PuzzleRecord::CellIndex(row, column)));
    p.SetEndCell(entry, static_cast<std::int16_t>(PuzzleRecord::CellIndex(
                            row, column + static_cast<int>(word.size()) - 1)));
    // Entries are numbered from 1 but Placed is indexed from 0, so entry 1 sets Placed[0].
    slot.Placed[static_cast<std::size_t>(entry - 1)] = true;
}

// A 10 x 10 candidate with a hole, the placed words CAT and DOG and, when asked, the word
// ZEBRAFISHES that did not fit. Its Placed field holds junk, as a builder's copy may.
CandidateSlot Candidate(bool withMissingWord = false) {
    CandidateSlot slot;
    slot.Score = 2;
    PuzzleRecord& p = slot.Puzzle;
    p = FreeGrid(10, 10);
    p.SetCategory("Animals");
    p.SetTitle("Farm");
    p.SetVersion("2.9xy");
    // A zero cell is a hole, which counts neither as a letter nor as a free cell.
    p.SetWordGridCell(PuzzleRecord::CellIndex(10, 10), 0);
    PlaceAcross(slot, 1, "CAT", 5, 2);
    PlaceAcross(slot, 2, "DOG", 8, 6);
    // With a count of 2, ZEBRAFISHES as entry 3 lies beyond the placed words and is only counted
    // when three words are entered.
    p.SetWordCount(2);
    if (withMissingWord)
        p.SetWord(3, "ZEBRAFISHES");
    // The saved record is expected to carry Placed only for entries 1 and 2, so a save must take
    // these flags from slot.Placed and not from the record.
    for (int entry = 1; entry <= PuzzleRecord::kMaxWords; ++entry)
        p.SetPlaced(entry, true);
    return slot;
}
// 100 cells, minus the hole, minus the six letters of CAT and DOG, gives 93, matching the "93
// Chars" label.
constexpr int kCandidateFreeCells = 100 - 1 - 6;

// The letters a first random fill of the candidate draws with this seed, in row order.
std::string FirstFill(std::uint64_t seed, int freeCells) {
    RandomSource random(seed);
    std::string letters;
    // Random(26) + 65 maps each draw to 'A'..'Z'; this matches the fill only while it draws
    // exactly one number per free cell in row order from a fresh source.
    for (int i = 0; i < freeCells; ++i)
        letters.push_back(static_cast<char>(random.Random(26) + 65));
    return letters;
}

struct Asked {
    std::vector<Message> Questions;
    std::vector<bool> Answers; // answered in turn; Yes once they run out
    // The lambda captures this, so the Asked must outlive every save that uses it; each message is
    // recorded before it is answered, so refused questions are counted too.
    SaveQuestion Ask() {
        return [this](const Message& m) {
            const std::size_t n = Questions.size();
            Questions.push_back(m);
            return n < Answers.size() ? Answers[n] : true;
        };
    }
};

class ResultSave : public ::testing::Test {
protected:
    SaveOutcome Save(const CandidateSlot& slot, int entered, const PhraseChoice& phrase,
                     std::uint64_t seed = 7) {
        // A new source on every call means that repeated saves in one test draw the same letters
        // with the same seed.
        RandomSource random(seed);
        return SaveChosenResult(working, slot, entered, phrase, list, random, file, &lists,
                                asked.Ask());
    }

    TempDir dir;
    CollectionFile file{dir.File("PUZZLES.VL3")};
    PuzzleLists lists;
    OffensiveWordList list;
    Asked asked;
    PuzzleRecord working;
};

TEST(HiddenPhrase, FreeCellsAreTheSpacesInsideTheGrid) {
    CandidateSlot slot = Candidate();
    EXPECT_EQ(FreeCellCount(slot.Puzzle), kCandidateFreeCells);
    slot.Puzzle.SetGridWidth(60); // taken as 50; the cells beyond column 10 are free
    EXPECT_EQ(FreeCellCount(slot.Puzzle), kCandidateFreeCells + 40 * 10);
    EXPECT_EQ(FreeCellLabel(93), "93 Chars");
}

TEST(HiddenPhrase, LayingAPhrase) {
    // Six free cells: row 1 of a 4 x 2 grid with its last two cells covered, and row 2.
    PuzzleRecord p = FreeGrid(4, 2);
    // These are row 1's columns 3 and 4, leaving columns 1 and 2 of row 1 and all four cells of
    // row 2 free.
    p.SetWordGridCell(3, 'X');
    p.SetWordGridCell(4, 'Y');
    ASSERT_EQ(FreeCellCount(p), 6);
    struct Case {
        std::string Text;
        std::string Laid; // the free cells' letters afterwards
        std::optional<Message> Refused;
    };
    const Message spaces{"Spaces were used in the hidden phrase.", "Error"};
    // Outer spaces are trimmed, letters are uppercased and a byte above 127 passes through
    // unchanged; an inner space is refused before the length is checked, so even a six-character
    // phrase containing a space gets the spaces message.
    const std::vector<Case> cases = {
        {"  he\xe9loz ", "HE\xe9LOZ", std::nullopt},
        {"abc de", "......", spaces},
        {"abc def", "......", spaces},
        {"abcde", "......",
         Message{"6 characters are required for the hidden phrase.  You have entered 5 "
                 "characters.  Please change your phrase or select not to use a phrase.",
                 "Error"}},
        {"abcdefg", "......",
         Message{"6 characters are required for the hidden phrase.  You have entered 7 "
                 "characters.  Please change your phrase or select not to use a phrase.",
                 "Error"}},
    };
    for (const Case& c : cases) {
        // Each case works on its own copy, so a refusal must leave the fill grid's dots untouched.
        PuzzleRecord laid = p;
        EXPECT_EQ(LayHiddenPhrase(laid, c.Text, PhraseWindowKind::ResultWindow), c.Refused)
            << c.Text;
        EXPECT_EQ(FreeCellLetters(laid), c.Laid) << c.Text;
        EXPECT_EQ(laid.FillGridCell(3), '.') << "covered cells get nothing";
    }
    // The PhraseWindow kind asks for a correction, while the ResultWindow kind gives the shorter
    // message.
    EXPECT_EQ(LayHiddenPhrase(p, "a b", PhraseWindowKind::PhraseWindow),
              (Message{"Spaces were used in the hidden phrase.  Please correct.", "Error"}));
}

TEST(HiddenPhrase, RandomLettersFillEveryFreeCell) {
    CandidateSlot slot = Candidate();
    RandomSource random(3);
    FillRandomLetters(slot.Puzzle, random);
    EXPECT_EQ(FreeCellLetters(slot.Puzzle), FirstFill(3, kCandidateFreeCells));
    // The letter cell of CAT, the hole and a cell beyond the ten columns all keep their dots, so
    // only free cells inside the width are filled.
    EXPECT_EQ(slot.Puzzle.FillGridCell(PuzzleRecord::CellIndex(5, 2)), '.');
    EXPECT_EQ(slot.Puzzle.FillGridCell(PuzzleRecord::CellIndex(10, 10)), '.');
    EXPECT_EQ(slot.Puzzle.FillGridCell(PuzzleRecord::CellIndex(1, 11)), '.');
}

TEST(HiddenPhraseChange, AllowsAPhraseForUpTo255FreeCells) {
    for (const int freeCells : {255, 256}) {
        PuzzleRecord working = FreeGrid(16, 16); // 256 free cells
        if (freeCells == 255)
            working.SetWordGridCell(1, 'Q');
        working.SetHiddenPhraseUsed(true);
        HiddenPhraseChange change(working);
        EXPECT_EQ(change.FreeCells(), freeCells);
        EXPECT_EQ(change.PhraseEnabled(), freeCells == 255);
        EXPECT_EQ(change.IncludeTickedAtStart(), freeCells == 255);
        // CurrentPhrase reads the free cells of the fill grid, which are all dots at this point.
        EXPECT_EQ(change.CurrentPhrase(), std::string(static_cast<std::size_t>(freeCells), '.'));

        // With the phrase disabled, even a ticked box gives random letters.
        RandomSource random(5);
        // At 256 cells the tick is ignored and the cells are filled from seed 5, one draw per
        // cell, so the result equals FirstFill(5, 256).
        EXPECT_EQ(change.Ok(true, std::string(static_cast<std::size_t>(freeCells), 'k'), random),
                  std::nullopt);
        change.ApplyTo(working);
        EXPECT_EQ(working.HiddenPhraseUsed(), freeCells == 255);
        EXPECT_EQ(FreeCellLetters(working),
                  freeCells == 255 ? std::string(255, 'K') : FirstFill(5, 256));
    }
}

TEST(HiddenPhraseChange, ChangesReachTheWorkingRecordOnlyAfterOk) {
    PuzzleRecord working = FreeGrid(3, 2);
    // Covering cell 2 leaves five free cells out of six, so "hello" fits exactly.
    working.SetWordGridCell(2, 'W');
    working.SetTitle("Kept");
    const PuzzleRecord before = working;
    RandomSource random(1);

    HiddenPhraseChange change(working);
    EXPECT_EQ(change.CountLabel(), "5 Chars");
    EXPECT_FALSE(change.IncludeTickedAtStart());
    EXPECT_EQ(change.Ok(true, "ab cd", random),
              (Message{"Spaces were used in the hidden phrase.  Please correct.", "Error"}));
    // A refused Ok does not count as pressed, and ApplyTo then leaves the record equal to its
    // snapshot.
    EXPECT_FALSE(change.OkPressed());
    change.ApplyTo(working);
    EXPECT_EQ(working, before) << "a refused phrase, then Cancel, changes nothing";

    EXPECT_EQ(change.Ok(true, "hello", random), std::nullopt);
    EXPECT_TRUE(change.OkPressed());
    // The title is changed between Ok and ApplyTo to show that the change does not copy back the
    // record it was built from.
    working.SetTitle("Changed meanwhile");
    change.ApplyTo(working);
    EXPECT_TRUE(working.HiddenPhraseUsed());
    EXPECT_EQ(FreeCellLetters(working), "HELLO");
    EXPECT_EQ(working.Title(), "Changed meanwhile") << "only FillGrid and the flag go back";

    HiddenPhraseChange again(working);
    // A new change reads the tick from the record's flag and the phrase from its free cells.
    EXPECT_TRUE(again.IncludeTickedAtStart());
    EXPECT_EQ(again.CurrentPhrase(), "HELLO");
    // Unticking replaces the phrase with random capitals and clears the flag.
    EXPECT_EQ(again.Ok(false, "HELLO", random), std::nullopt);
    again.ApplyTo(working);
    EXPECT_FALSE(working.HiddenPhraseUsed());
    const std::string letters = FreeCellLetters(working);
    EXPECT_TRUE(
        std::all_of(letters.begin(), letters.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
}

TEST(ResultWindowLists, WordsAndLabelsOfASlot) {
    CandidateSlot slot = Candidate(true);
    // The record's Placed flags are all set, yet ZEBRAFISHES is excluded, so the listing follows
    // slot.Placed; with 2 entered, entry 3 is not listed at all.
    const SlotWords words = ListSlotWords(slot, 3);
    EXPECT_EQ(words.Included, (std::vector<std::string>{"CAT", "DOG"}));
    EXPECT_EQ(words.Excluded, (std::vector<std::string>{"ZEBRAFISHES"}));
    EXPECT_TRUE(ListSlotWords(slot, 2).Excluded.empty());

    EXPECT_EQ(IncludedWordsLabel(1), "1 Included Word");
    EXPECT_EQ(IncludedWordsLabel(3), "3 Included Words");
    // Zero takes the plural, like every count but one.
    EXPECT_EQ(ExcludedWordsLabel(0), "0 Excluded Words");
    EXPECT_EQ(ExcludedWordsLabel(1), "1 Excluded Word");
}

TEST_F(ResultSave, RandomLettersMarkAppendAndSelectTheNewPuzzle) {
    // One stored record already exists, so the new puzzle is expected at index 1 and the file then
    // holds two.
    test::WriteCollection(file.Path(), {test::MakeRecord("Birds", "Owls")});
    const CandidateSlot slot = Candidate();
    const SaveOutcome outcome = Save(slot, 2, {});
    ASSERT_EQ(outcome.Status, SaveStatus::Saved);
    EXPECT_EQ(outcome.Shown, std::nullopt);
    EXPECT_EQ(outcome.FillTries, 1);
    // All entered words were placed, so there is no question about missing words.
    EXPECT_TRUE(asked.Questions.empty());

    EXPECT_EQ(FreeCellLetters(working), FirstFill(7, kCandidateFreeCells));
    EXPECT_FALSE(working.HiddenPhraseUsed());
    EXPECT_TRUE(working.Generated());
    EXPECT_EQ(working.Version(), "3.0d");
    EXPECT_EQ(working.Data()[5], 'y') << "the version's sixth byte is kept";
    for (int entry = 1; entry <= PuzzleRecord::kMaxWords; ++entry)
        EXPECT_EQ(working.Placed(entry), entry <= 2) << entry;

    ASSERT_EQ(file.Count(), 2);
    PuzzleRecord stored;
    ASSERT_TRUE(file.Read(1, stored));
    EXPECT_EQ(stored, working);
    // After the append, the lists select the new puzzle's category and title, and its record
    // index.
    const SortedList& categories = lists.CategoryBox();
    ASSERT_GE(categories.Selected(), 0);
    EXPECT_EQ(categories.Text(categories.Selected()), "Animals");
    ASSERT_GE(lists.PuzzleBox().Selected(), 0);
    EXPECT_EQ(lists.PuzzleBox().Text(lists.PuzzleBox().Selected()), "Farm");
    EXPECT_EQ(lists.SelectedRecord(), 1);
}

TEST_F(ResultSave, RandomLettersAreDrawnAgainWhileTheySpellAnOffensiveWord) {
    const CandidateSlot slot = Candidate();
    // The first fill begins row 1 with these three letters, so it must be rejected and drawn
    // again.
    ASSERT_TRUE(list.Add(FirstFill(7, 3))); // the first three letters of the first fill
    const SaveOutcome outcome = Save(slot, 2, {});
    ASSERT_EQ(outcome.Status, SaveStatus::Saved);
    EXPECT_GE(outcome.FillTries, 2);
    EXPECT_FALSE(TestBadWords(working, slot.Placed, list));
    EXPECT_EQ(file.Count(), 1);
}

TEST_F(ResultSave, GivesUpAfter200OffensiveFills) {
    const CandidateSlot slot = Candidate();
    // Every single letter is listed, so every fill holds an offensive word and the retry limit is
    // reached.
    for (char c = 'A'; c <= 'Z'; ++c)
        ASSERT_TRUE(list.Add(std::string(1, c)));
    const SaveOutcome outcome = Save(slot, 2, {});
    EXPECT_EQ(outcome.Status, SaveStatus::FillFailed);
    EXPECT_EQ(outcome.FillTries, 200);
    ASSERT_TRUE(outcome.Shown.has_value());
    EXPECT_EQ(outcome.Shown->Caption, "Error");
    // With only the two placed words entered, no missing-word question comes up before the
    // failure.
    EXPECT_TRUE(asked.Questions.empty());
    EXPECT_EQ(file.Count(), 0);
}

TEST_F(ResultSave, RandomLettersMustNotSpellAListedWordAgain) {
    // The first fill spells the missing word's letters at the start of row 1.
    CandidateSlot slot = Candidate(true);
    const std::string first = FirstFill(7, 3);
    // The word is stored as a lowercase first letter, a space and the other two letters, yet the
    // listed-word check still matches the capitals of the first fill.
    slot.Puzzle.SetWord(3,
                        std::string(1, static_cast<char>(first[0] + 32)) + " " + first.substr(1));
    // Entering only 2 words leaves entry 3 unlisted, so the first fill is kept.
    const SaveOutcome unlisted = Save(slot, 2, {});
    ASSERT_EQ(unlisted.Status, SaveStatus::Saved);
    EXPECT_EQ(unlisted.FillTries, 1) << "the word counts only when it is listed";

    // The same seed draws the same first fill again, and this time entry 3 is listed and asked
    // about, and the default Yes answer lets the save go on.
    const SaveOutcome outcome = Save(slot, 3, {});
    ASSERT_EQ(outcome.Status, SaveStatus::Saved);
    EXPECT_GE(outcome.FillTries, 2);
    EXPECT_FALSE(outcome.RepeatKept);
    EXPECT_FALSE(GridWordSearch({first}).FindThroughFreeCell(working));
}

TEST_F(ResultSave, After200FillsARepeatedWordIsKeptButNoOffensiveOne) {
    // One free cell after CAT: every letter there spells one of AT?, all of them listed;
    // the letters A..M are offensive entries, so the letter kept is one of N..Z.
    CandidateSlot slot;
    slot.Score = 1;
    // A 4 x 1 grid with CAT from column 1 leaves only cell 4 free, so every letter there spells AT
    // followed by that letter.
    slot.Puzzle = FreeGrid(4, 1);
    PlaceAcross(slot, 1, "CAT", 1, 1);
    slot.Puzzle.SetWordCount(1);
    for (int i = 0; i < 26; ++i)
        slot.Puzzle.SetWord(2 + i, std::string("AT") + static_cast<char>('A' + i));
    for (char c = 'A'; c <= 'M'; ++c)
        ASSERT_TRUE(list.Add(std::string(1, c)));

    // A seed whose 200th draw is kept, and differs from the last one kept before it, so
    // that a save drawing one set more or fewer would keep another letter.
    std::uint64_t seed = 0;
    unsigned char kept = 0;
    // The search starts with kept at 0 and tries seeds 1, 2, ... until the 200th draw is one of
    // N..Z and differs from the last such letter among the first 199 draws.
    for (unsigned char before = 0; kept < 'N' || kept == before;) {
        RandomSource draws(++seed);
        before = 0;
        for (int i = 0; i < 199; ++i)
            if (const int letter = draws.Random(26) + 65; letter >= 'N')
                before = static_cast<unsigned char>(letter);
        kept = static_cast<unsigned char>(draws.Random(26) + 65);
    }

    const SaveOutcome outcome = Save(slot, 27, {}, seed);
    ASSERT_EQ(outcome.Status, SaveStatus::Saved);
    EXPECT_EQ(outcome.FillTries, 200);
    EXPECT_TRUE(outcome.RepeatKept);
    // The last fill is kept despite the repeat because its letter is not offensive, which is why
    // the 200th draw must be one of N..Z.
    EXPECT_EQ(working.FillGridCell(4), kept);
    EXPECT_EQ(asked.Questions.size(), 1u) << "only the question about the missing words";
}

TEST_F(ResultSave, MissingWordsAreAskedAbout) {
    const CandidateSlot slot = Candidate(true);
    const Message question{"One or more words did not fit into the puzzle.  Save Puzzle anyway?",
                           "Warning"};
    asked.Answers = {false};
    // The scripted No declines the save, but the working record has already been marked and its
    // Placed flags set from the slot.
    const SaveOutcome declined = Save(slot, 3, {});
    EXPECT_EQ(declined.Status, SaveStatus::NotSaved);
    EXPECT_EQ(asked.Questions, std::vector<Message>{question});
    EXPECT_EQ(file.Count(), 0);
    EXPECT_TRUE(working.Generated()) << "the record is marked all the same";
    EXPECT_TRUE(working.Placed(2));
    EXPECT_FALSE(working.Placed(3));

    // The answers have run out, so the second question gets Yes and the puzzle is written.
    const SaveOutcome saved = Save(slot, 3, {});
    EXPECT_EQ(saved.Status, SaveStatus::Saved);
    EXPECT_EQ(asked.Questions.size(), 2u);
    EXPECT_EQ(file.Count(), 1);
}

TEST_F(ResultSave, HiddenPhrase) {
    const CandidateSlot slot = Candidate();
    std::string phrase(kCandidateFreeCells, 'q');
    // The outer spaces are trimmed, leaving 93 letters for 93 free cells.
    const SaveOutcome saved = Save(slot, 2, {true, "  " + phrase + " "});
    ASSERT_EQ(saved.Status, SaveStatus::Saved);
    // A phrase fills the cells without random drawing, so no fill tries are counted.
    EXPECT_EQ(saved.FillTries, 0);
    EXPECT_TRUE(asked.Questions.empty());
    EXPECT_TRUE(working.HiddenPhraseUsed());
    EXPECT_EQ(FreeCellLetters(working), std::string(kCandidateFreeCells, 'Q'));

    const SaveOutcome refused = Save(slot, 2, {true, "a b"});
    EXPECT_EQ(refused.Status, SaveStatus::PhraseRefused);
    EXPECT_EQ(refused.Shown, (Message{"Spaces were used in the hidden phrase.", "Error"}));
    // The refused phrase writes nothing, so the file still holds only the first save.
    EXPECT_EQ(file.Count(), 1);
}

TEST_F(ResultSave, APhraseFillsAt255FreeCellsAndIsRefusedBeyond) {
    // A 20 x 16 candidate with CAT placed has 317 free cells; holes bring it down.
    for (const int freeCells : {255, 256, 300}) {
        CandidateSlot slot;
        slot.Score = 1;
        slot.Puzzle = FreeGrid(20, 16);
        PlaceAcross(slot, 1, "CAT", 1, 1);
        slot.Puzzle.SetWordCount(1);
        // Starting from cell 1, cells in rows 2 and below, inside the 20 columns, are made holes
        // until the free count is reached; for 255 that is 320 - 3 - 255 = 62 holes. The column
        // test skips the cells beyond the grid, which FreeGrid also made free.
        for (int cell = 1, covered = 320 - 3 - freeCells; covered > 0; ++cell)
            if (slot.Puzzle.WordGridCell(cell) == ' ' && PuzzleRecord::CellColumn(cell) <= 20 &&
                PuzzleRecord::CellRow(cell) > 1) {
                slot.Puzzle.SetWordGridCell(cell, 0);
                --covered;
            }
        ASSERT_EQ(FreeCellCount(slot.Puzzle), freeCells);
        // The file is shared across the loop, so each iteration compares against the count before
        // its own save.
        const int before = file.Count();
        const SaveOutcome saved =
            Save(slot, 1, {true, std::string(static_cast<std::size_t>(freeCells), 'q')});
        if (freeCells == 255) {
            EXPECT_EQ(saved.Status, SaveStatus::Saved);
            EXPECT_EQ(file.Count(), before + 1);
            continue;
        }
        EXPECT_EQ(saved.Status, SaveStatus::PhraseRefused) << freeCells;
        EXPECT_EQ(saved.Shown, (Message{"This puzzle has " + std::to_string(freeCells) +
                                            " free cells.  A hidden phrase can fill at most 255.",
                                        "Error"}));
        // Even when the phrase is refused, the working record holds the candidate's grid with its
        // dots.
        EXPECT_EQ(FreeCellLetters(working), std::string(static_cast<std::size_t>(freeCells), '.'));
        EXPECT_EQ(file.Count(), before);
    }
}

TEST_F(ResultSave, AnOffensivePhraseIsAskedAbout) {
    const CandidateSlot slot = Candidate();
    const std::string phrase = "tramp" + std::string(kCandidateFreeCells - 5, 'q');
    const Message question{"The hidden phrase used has generated an \"offensive\" word in the "
                           "puzzle.  Would you like to change the phrase?",
                           "Warning"};
    // Nothing is added to the list, yet the question comes, so the default list flags the phrase's
    // opening letters; the first Yes asks for a new phrase, and the second answer, No, keeps it.
    asked.Answers = {true, false};
    const SaveOutcome change = Save(slot, 2, {true, phrase});
    EXPECT_EQ(change.Status, SaveStatus::ChangePhrase);
    EXPECT_EQ(file.Count(), 0);
    EXPECT_TRUE(working.HiddenPhraseUsed());

    const SaveOutcome kept = Save(slot, 2, {true, phrase});
    EXPECT_EQ(kept.Status, SaveStatus::Saved);
    EXPECT_EQ(asked.Questions, (std::vector<Message>{question, question}));
    EXPECT_EQ(FreeCellLetters(working).substr(0, 5), "TRAMP");
    EXPECT_EQ(file.Count(), 1);
}

TEST_F(ResultSave, FailuresToWriteAndEmptySlots) {
    // The path lies in a directory that does not exist, so the file cannot be opened for writing.
    CollectionFile unreachable(dir.File("missing/PUZZLES.VL3"));
    RandomSource random(1);
    const SaveOutcome cannot = SaveChosenResult(working, Candidate(), 2, {}, list, random,
                                                unreachable, &lists, asked.Ask());
    EXPECT_EQ(cannot.Status, SaveStatus::CannotOpen);
    EXPECT_EQ(cannot.Shown, (Message{"Unable to save puzzle.", "Error"}));
    // A failed write leaves no selection pending in the lists.
    EXPECT_FALSE(lists.HasPendingSelection());

    working.SetTitle("Untouched");
    CandidateSlot empty = Candidate();
    // A score of 0 marks an empty slot, and the save returns before the working record is touched.
    empty.Score = 0;
    const SaveOutcome none = Save(empty, 2, {});
    EXPECT_EQ(none.Status, SaveStatus::NoCandidate);
    EXPECT_EQ(working.Title(), "Untouched");
    EXPECT_EQ(file.Count(), 0);
}

TEST_F(ResultSave, WithoutAListTheRecordIsOnlyAppended) {
    RandomSource random(1);
    const SaveOutcome outcome =
        SaveChosenResult(working, Candidate(true), 3, {}, list, random, file, nullptr, nullptr);
    EXPECT_EQ(outcome.Status, SaveStatus::Saved) << "without a prompter the save goes on";
    EXPECT_EQ(file.Count(), 1);
}

} // namespace
} // namespace vorlane
