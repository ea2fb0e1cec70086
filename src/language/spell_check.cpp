/*
 * Runs the words, then the clues, through a spell engine, asks the user about each unknown word,
 * and puts the answers back into the texts. CheckWord is the only place that asks the engine or
 * the user. CheckClue cuts a clue into words with ClueWords and rebuilds it around CheckWord's
 * results, and Run drives both over the two lists. The flags m_unknownSeen and m_aborted carry
 * over between calls: after an Abort answer each loop stops at the current word, and Run's outcome
 * is read from both flags.
 */
#include "language/spell_check.h"

#include <algorithm>

namespace vorlane {

namespace {

// Strips spaces only; a text made only of spaces gives an empty string, which Run then skips.
std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

bool IsClueSeparator(char c) {
    static constexpr std::string_view kSeparators = "\"()+,-./:;<=>?\\{}";
    return kSeparators.find(c) != std::string_view::npos;
}

// Collects the runs between spaces and separators, e.g. "well-known (2)" yields {0,4}, {5,5} and
// {12,1}.
std::vector<ClueWord> ClueWords(std::string_view clue) {
    std::vector<ClueWord> words;
    std::size_t i = 0;
    while (i < clue.size()) {
        if (clue[i] == ' ' || IsClueSeparator(clue[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < clue.size() && clue[i] != ' ' && !IsClueSeparator(clue[i]))
            ++i;
        words.push_back({start, i - start});
    }
    return words;
}

std::string SpellChecker::CheckWord(const std::string& word) {
    if (m_engine.Check(word))
        return word;
    // Set before the user is asked, so Run reports Complete or Aborted rather than AllKnown even
    // when the word is kept.
    m_unknownSeen = true;
    const std::vector<std::string> suggestions = m_engine.Suggest(word);
    if (suggestions.empty()) {
        m_user.NoSuggestions(word);
        return word;
    }
    const UnknownWordAnswer answer = m_user.AskUnknown(word, suggestions);
    switch (answer.Kind) {
    case UnknownWordAnswer::Action::Replace:
        return answer.Replacement.substr(0, kReplacementCut);
    case UnknownWordAnswer::Action::Abort:
        // The word is kept; the loops in CheckClue and Run look at m_aborted after this returns
        // and stop.
        m_aborted = true;
        break;
    case UnknownWordAnswer::Action::Add:
        m_engine.Accept(word);
        break;
    case UnknownWordAnswer::Action::Ignore:
        break;
    }
    return word;
}

std::string SpellChecker::CheckClue(const std::string& clue) {
    std::string mended;
    std::size_t copied = 0;
    for (const ClueWord& place : ClueWords(clue)) {
        const std::string word = clue.substr(place.Offset, place.Length);
        const std::string checked = CheckWord(word);
        // Copies the bytes between the previous word and this one, so each separator and space
        // stays as it was.
        mended += clue.substr(copied, place.Offset - copied);
        mended += checked;
        copied = place.Offset + place.Length;
        // After an abort, the return below appends the rest of the clue unchecked.
        if (m_aborted)
            break;
    }
    return mended + clue.substr(copied);
}

SpellCheckOutcome SpellChecker::Run(bool checkWords, std::vector<std::string>& words,
                                    std::vector<std::string>& clues) {
    if (checkWords)
        for (std::string& cell : words) {
            const std::string word = Trim(cell);
            if (word.empty())
                continue;
            if (std::string checked = CheckWord(word); checked != word)
                cell = std::move(checked);
            if (m_aborted)
                break;
        }
    if (!m_aborted)
        for (std::string& cell : clues) {
            const std::string clue = Trim(cell);
            if (clue.empty())
                continue;
            // The trimmed clue is compared, so a clue whose only change would be its surrounding
            // spaces is left as it was.
            if (std::string checked = Trim(CheckClue(clue)); checked != clue)
                cell = std::move(checked);
            if (m_aborted)
                break;
        }
    if (!m_unknownSeen)
        return SpellCheckOutcome::AllKnown;
    return m_aborted ? SpellCheckOutcome::Aborted : SpellCheckOutcome::Complete;
}

} // namespace vorlane
