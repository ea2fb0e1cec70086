/*
 * Turns a chosen candidate slot into a record that is ready for the collection.
 * PrepareChosenResult copies the slot into working, fills the free cells with the phrase or with
 * clean random letters, asks the user through ask about an offensive phrase or about words that
 * did not fit, and then marks the record. SaveChosenResult runs that step first and writes only
 * when it ends in Saved, mapping the write result onto SaveStatus. Once the slot has been copied,
 * a later early return still leaves working holding the candidate copy.
 */
#include "generate/result_save.h"

#include "core/text.h"
#include "generate/hidden_phrase.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vorlane {

namespace result_save_messages {

Message NoCandidate() {
    return {"There is no puzzle here to save.  Please choose another puzzle.", "Notice"};
}
Message OffensivePhrase() {
    return {"The hidden phrase used has generated an \"offensive\" word in the puzzle.  "
            "Would you like to change the phrase?",
            "Warning"};
}
Message OffensiveFill() {
    return {"No random letters could be found that keep \"offensive\" words out of this "
            "puzzle.  Please choose another puzzle or use a hidden phrase.",
            "Error"};
}
Message WordsMissing() {
    return {"One or more words did not fit into the puzzle.  Save Puzzle anyway?", "Warning"};
}
Message CannotSave() {
    return {"Unable to save puzzle.", "Error"};
}
Message CollectionFull() {
    return {"The current puzzle group is full.  Unable to save puzzle.", "Error"};
}

} // namespace result_save_messages

namespace {

// Only a count of exactly 1 drops the plural "s", so 0 and 2 both read "... Words".
std::string CountLabel(int count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// The listed words as they would read in the grid: spaces left out, upper-cased; only
// words of three letters or more, since shorter ones turn up everywhere.
GridWordSearch ListedWords(const PuzzleRecord& puzzle, int enteredCount) {
    std::vector<std::string> words;
    for (int entry = 1; entry <= enteredCount; ++entry) {
        std::string word = puzzle.Word(entry);
        // Spaces are removed before the length test, so "ICE AGE" becomes "ICEAGE" and is kept,
        // while "A B" becomes "AB" and is dropped.
        std::erase(word, ' ');
        if (word.size() >= 3)
            words.push_back(UpperCase1252(word));
    }
    return GridWordSearch(words);
}

using FillLetters = std::array<unsigned char, PuzzleRecord::kCellCount>;

// Draws random letters until neither an offensive word nor a second copy of a listed word
// runs through them. After kMaxFillTries sets, the last one with only a repeated word is
// kept; when every set spelt an offensive word, the save fails.
bool FillCleanRandomLetters(PuzzleRecord& working, const CandidateSlot& slot, int enteredCount,
                            const OffensiveWordList& list, RandomSource& random,
                            SaveOutcome& outcome) {
    // The listed-word search is built once, before any set is drawn, because the entered words do
    // not change between tries.
    const GridWordSearch listed = ListedWords(working, enteredCount);
    // fill points into working's own FillGrid, which each FillRandomLetters call overwrites;
    // repeatOnly takes snapshots of it.
    unsigned char* fill = working.Data() + PuzzleRecord::kFillGridOffset;
    std::optional<FillLetters> repeatOnly;
    // The loop counter lives in outcome, so a successful early return reports the number of the
    // try that succeeded.
    for (outcome.FillTries = 1; outcome.FillTries <= kMaxFillTries; ++outcome.FillTries) {
        FillRandomLetters(working, random);
        // A set that spells an offensive word is dropped without being remembered.
        if (TestBadWords(working, slot.Placed, list))
            continue;
        if (!listed.FindThroughFreeCell(working))
            return true;
        // Each repeat-only set overwrites the one before, so the most recent such set is the one
        // kept.
        repeatOnly.emplace();
        std::memcpy(repeatOnly->data(), fill, repeatOnly->size());
    }
    // The loop leaves the counter at 201; it is set back so that it reports the 200 sets actually
    // drawn.
    outcome.FillTries = kMaxFillTries;
    if (!repeatOnly)
        return false;
    // The grid now holds the last set drawn, which may be offensive, so the remembered repeat-only
    // set is written back over it.
    std::memcpy(fill, repeatOnly->data(), repeatOnly->size());
    outcome.RepeatKept = true;
    return true;
}

// Without a callback, the caller's default answer is used: false keeps an offensive phrase and
// goes on, and true saves despite missing words.
bool Answer(const SaveQuestion& ask, const Message& question, bool goOn) {
    return ask ? ask(question) : goOn;
}

} // namespace

SlotWords ListSlotWords(const CandidateSlot& slot, int enteredCount) {
    SlotWords words;
    const int count = std::clamp(enteredCount, 0, PuzzleRecord::kMaxWords);
    for (int entry = 1; entry <= count; ++entry)
        (slot.Placed[static_cast<std::size_t>(entry - 1)] ? words.Included : words.Excluded)
            .push_back(slot.Puzzle.Word(entry));
    return words;
}

std::string IncludedWordsLabel(int count) {
    return CountLabel(count, "Included Word");
}

std::string ExcludedWordsLabel(int count) {
    return CountLabel(count, "Excluded Word");
}

SaveOutcome PrepareChosenResult(PuzzleRecord& working, const CandidateSlot& slot, int enteredCount,
                                const PhraseChoice& phrase, const OffensiveWordList& list,
                                RandomSource& random, const SaveQuestion& ask) {
    SaveOutcome outcome;
    // A score of 0 or below marks an empty slot; this returns before working is touched.
    if (slot.Score <= 0) {
        outcome.Status = SaveStatus::NoCandidate;
        outcome.Shown = result_save_messages::NoCandidate();
        return outcome;
    }
    // The clamp keeps the entries within 1..kMaxWords, the same range ListSlotWords uses when it
    // indexes slot.Placed.
    enteredCount = std::clamp(enteredCount, 0, PuzzleRecord::kMaxWords);
    working = slot.Puzzle;

    if (phrase.Include) {
        working.SetHiddenPhraseUsed(true);
        if (auto refused = LayHiddenPhrase(working, phrase.Text, PhraseWindowKind::ResultWindow)) {
            outcome.Status = SaveStatus::PhraseRefused;
            outcome.Shown = std::move(refused);
            return outcome;
        }
        // The question is asked only when the laid phrase spells an offensive word. Yes stops here
        // with the phrase laid but the record unmarked; No goes on and saves with that phrase.
        if (TestBadWords(working, slot.Placed, list) &&
            Answer(ask, result_save_messages::OffensivePhrase(), false)) {
            outcome.Status = SaveStatus::ChangePhrase;
            return outcome;
        }
    } else {
        working.SetHiddenPhraseUsed(false);
        if (!FillCleanRandomLetters(working, slot, enteredCount, list, random, outcome)) {
            outcome.Status = SaveStatus::FillFailed;
            outcome.Shown = result_save_messages::OffensiveFill();
            return outcome;
        }
    }

    const bool wordsMissing = !ListSlotWords(slot, enteredCount).Excluded.empty();
    // Because of short-circuiting, the missing-words question is asked only when some entered word
    // was excluded.
    const bool write = !wordsMissing || Answer(ask, result_save_messages::WordsMissing(), true);

    // The record is marked even when the user declined to save; the only sign of that choice is
    // the NotSaved status set below.
    working.SetGenerated(true);
    working.MarkCurrentVersion();
    // Every placed flag is cleared first, so entries beyond the candidate's used word count end up
    // false; the slot's flags are then copied for the used entries only.
    for (int entry = 1; entry <= PuzzleRecord::kMaxWords; ++entry)
        working.SetPlaced(entry, false);
    const int placedCount = working.UsedWordCount();
    for (int entry = 1; entry <= placedCount; ++entry)
        working.SetPlaced(entry, slot.Placed[static_cast<std::size_t>(entry - 1)]);

    if (!write)
        outcome.Status = SaveStatus::NotSaved;
    return outcome;
}

SaveOutcome SaveChosenResult(PuzzleRecord& working, const CandidateSlot& slot, int enteredCount,
                             const PhraseChoice& phrase, const OffensiveWordList& list,
                             RandomSource& random, CollectionFile& file, PuzzleLists* lists,
                             const SaveQuestion& ask) {
    SaveOutcome outcome =
        PrepareChosenResult(working, slot, enteredCount, phrase, list, random, ask);
    // Every status other than Saved comes back unchanged, with no write attempted.
    if (outcome.Status != SaveStatus::Saved)
        return outcome;
    const SaveResult saved =
        lists ? lists->SaveRecord(file, working, true, 0) : file.Append(working);
    switch (saved) {
    case SaveResult::Saved:
        outcome.Status = SaveStatus::Saved;
        break;
    case SaveResult::CannotOpen:
        outcome.Status = SaveStatus::CannotOpen;
        outcome.Shown = result_save_messages::CannotSave();
        break;
    case SaveResult::Full:
        outcome.Status = SaveStatus::Full;
        outcome.Shown = result_save_messages::CollectionFull();
        break;
    }
    return outcome;
}

} // namespace vorlane
