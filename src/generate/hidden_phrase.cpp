/*
 * Fills the free cells of a puzzle, meaning the used-area cells whose WordGrid byte is a space,
 * with either a typed phrase or random letters, writing only the FillGrid bytes. All of these
 * helpers walk the cells through ForEachFreeCell, so counting, reading, random filling and phrase
 * laying agree on one row-by-row order. HiddenPhraseChange works on a private copy of the record
 * and only copies FillGrid and the phrase flag back through ApplyTo, and only after a successful
 * Ok.
 */
#include "generate/hidden_phrase.h"

#include "core/text.h"

#include <cstring>

namespace vorlane {

namespace {

// Calls visit(cell) for every free cell in row order.
template <class Visit> void ForEachFreeCell(const PuzzleRecord& puzzle, Visit&& visit) {
    // Only the used width and height are walked, with rows and columns counted from 1, so cells
    // outside the puzzle's used area are never counted or filled.
    const int width = puzzle.UsedWidth();
    const int height = puzzle.UsedHeight();
    for (int r = 1; r <= height; ++r)
        for (int c = 1; c <= width; ++c) {
            const int cell = PuzzleRecord::CellIndex(r, c);
            if (puzzle.WordGridCell(cell) == ' ')
                visit(cell);
        }
}

} // namespace

int FreeCellCount(const PuzzleRecord& puzzle) {
    int count = 0;
    ForEachFreeCell(puzzle, [&](int) { ++count; });
    return count;
}

std::string FreeCellLabel(int freeCells) {
    return std::to_string(freeCells) + " Chars";
}

std::string FreeCellLetters(const PuzzleRecord& puzzle) {
    std::string letters;
    ForEachFreeCell(
        puzzle, [&](int cell) { letters.push_back(static_cast<char>(puzzle.FillGridCell(cell))); });
    return letters;
}

void FillRandomLetters(PuzzleRecord& puzzle, RandomSource& random) {
    ForEachFreeCell(puzzle, [&](int cell) {
        puzzle.SetFillGridCell(cell, static_cast<unsigned char>(random.Random(26) + 65));
    });
}

namespace hidden_phrase_messages {

Message SpacesUsed(PhraseWindowKind window) {
    return {window == PhraseWindowKind::ResultWindow
                ? "Spaces were used in the hidden phrase."
                : "Spaces were used in the hidden phrase.  Please correct.",
            "Error"};
}

Message WrongLength(int required, int entered) {
    return {std::to_string(required) + " characters are required for the hidden phrase." +
                "  You have entered " + std::to_string(entered) + " characters." +
                "  Please change your phrase or select not to use a phrase.",
            "Error"};
}

Message TooManyCells(int freeCells) {
    return {"This puzzle has " + std::to_string(freeCells) +
                " free cells.  A hidden phrase can fill at most " +
                std::to_string(kMaxPhraseCells) + ".",
            "Error"};
}

} // namespace hidden_phrase_messages

std::optional<Message> LayHiddenPhrase(PuzzleRecord& puzzle, std::string_view text,
                                       PhraseWindowKind window) {
    // Both windows disable the phrase for such a puzzle; a phrase that reaches here anyway
    // is refused rather than laid into more cells than the field can hold.
    const int required = FreeCellCount(puzzle);
    // The checks run in a fixed order: cell count first, then spaces, then length. A puzzle with
    // 300 free cells refuses every phrase, even one that has exactly 300 letters and no spaces.
    if (!PhraseAllowed(required))
        return hidden_phrase_messages::TooManyCells(required);
    // Trimming comes before the space check, so leading and trailing spaces are accepted and only
    // inner spaces are refused: " HELLO WORLD " trims to "HELLO WORLD", which still holds a space
    // and is refused.
    const std::string phrase = AsciiUpperCase(Trim(text));
    if (phrase.find(' ') != std::string::npos)
        return hidden_phrase_messages::SpacesUsed(window);
    // The length is compared after trimming. For example, with 120 free cells and a trimmed phrase
    // of 118 characters, the message reads "120 ... 118".
    if (static_cast<int>(phrase.size()) != required)
        return hidden_phrase_messages::WrongLength(required, static_cast<int>(phrase.size()));
    std::size_t next = 0;
    // Nothing is written until every check has passed, and the phrase length equals the free-cell
    // count, so next runs exactly from 0 to size - 1.
    ForEachFreeCell(puzzle, [&](int cell) {
        puzzle.SetFillGridCell(cell, static_cast<unsigned char>(phrase[next++]));
    });
    return std::nullopt;
}

// The free cells are counted once, from the record passed in; that count then drives both the
// label and whether the phrase is enabled.
HiddenPhraseChange::HiddenPhraseChange(const PuzzleRecord& working)
    : m_copy(working), m_freeCells(FreeCellCount(working)) {}

std::optional<Message> HiddenPhraseChange::Ok(bool includeTicked, std::string_view phrase,
                                              RandomSource& random) {
    if (includeTicked && PhraseEnabled()) {
        // The flag is set on the copy before the phrase is checked. A refusal returns before
        // m_okPressed is set, so ApplyTo still copies nothing.
        m_copy.SetHiddenPhraseUsed(true);
        if (auto refused = LayHiddenPhrase(m_copy, phrase, PhraseWindowKind::PhraseWindow))
            return refused;
    } else {
        m_copy.SetHiddenPhraseUsed(false);
        // When the box is unticked or disabled, fresh random letters replace whatever phrase the
        // copy held.
        FillRandomLetters(m_copy, random);
    }
    m_okPressed = true;
    return std::nullopt;
}

void HiddenPhraseChange::ApplyTo(PuzzleRecord& working) const {
    if (!m_okPressed)
        return;
    working.SetHiddenPhraseUsed(m_copy.HiddenPhraseUsed());
    // Only the kCellCount bytes of FillGrid are copied, so the working record's WordGrid and all
    // its other fields stay as they were.
    std::memcpy(working.Data() + PuzzleRecord::kFillGridOffset,
                m_copy.Data() + PuzzleRecord::kFillGridOffset, PuzzleRecord::kCellCount);
}

} // namespace vorlane
