#pragma once

#include "language/spell_engine.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The editor's spell check without its windows: the words, then the clues, each unknown word
// put to the user, the answers applied to the texts.
namespace vorlane {

// The characters that part words in a clue besides the space: " ( ) + , - . / : ; < = > ? \ { }
bool IsClueSeparator(char c);

// A word of a clue: its place in the clue's bytes.
struct ClueWord {
    std::size_t Offset = 0;
    std::size_t Length = 0;
};
// The words of a clue: the runs between spaces and separators ("well-known" has two).
std::vector<ClueWord> ClueWords(std::string_view clue);

// What the user answered for one unknown word.
struct UnknownWordAnswer {
    enum class Action { Replace, Ignore, Abort, Add };
    Action Kind = Action::Ignore;
    std::string Replacement; // for Replace
};

// The user's side of a check: the questions of the suggestions window and the notice for a
// word the engine has nothing to offer for.
class SpellCheckUser {
public:
    virtual ~SpellCheckUser() = default;
    // An unknown word with its suggestions (never empty). For Add the user's side has stored
    // the word in the include list; the check then accepts it from there on.
    virtual UnknownWordAnswer AskUnknown(const std::string& word,
                                         const std::vector<std::string>& suggestions) = 0;
    virtual void NoSuggestions(const std::string& word) = 0;
};

enum class SpellCheckOutcome { AllKnown, Complete, Aborted };

// The longest replacement a word takes.
inline constexpr std::size_t kReplacementCut = 255;

class SpellChecker {
public:
    SpellChecker(SpellEngine& engine, SpellCheckUser& user) : m_engine(engine), m_user(user) {}

    // The replacement of one word, or the word itself when it is kept.
    std::string CheckWord(const std::string& word);
    // The clue with each replaced word put in its place, every other character kept.
    std::string CheckClue(const std::string& clue);

    // Create mode checks the words, then the clues; modify mode the clues only. Texts are
    // trimmed before they are checked; an entry changes only when a word in it was replaced,
    // and then holds the trimmed, mended text.
    SpellCheckOutcome Run(bool checkWords, std::vector<std::string>& words,
                          std::vector<std::string>& clues);

    bool UnknownSeen() const { return m_unknownSeen; }
    bool Aborted() const { return m_aborted; }

private:
    SpellEngine& m_engine;
    SpellCheckUser& m_user;
    bool m_unknownSeen = false;
    bool m_aborted = false;
};

} // namespace vorlane
