#pragma once

#include "language/languages.h"

#include <memory>
#include <string>
#include <vector>

// Spell checking over the system's Hunspell dictionaries, with the user's own word lists on
// top. Words cross this interface as Windows-1252 bytes, as the puzzle records hold them.
namespace vorlane {

// The language's name in the program's messages after the "Dictionary" setting: "American"
// for 1 and 9 (and any value outside 1..9), then "British" .. "Swedish" for 2..8.
std::string SpellingLanguageName(int dictionarySetting);

// What a spell check relies on: whether a word is accepted, and what to offer in its place.
class SpellEngine {
public:
    virtual ~SpellEngine() = default;
    // True when the word is accepted. An empty word is.
    virtual bool Check(const std::string& word) = 0;
    // Suggestions in the engine's order of likeness; never a refused word.
    virtual std::vector<std::string> Suggest(const std::string& word) = 0;
    // Accepts the word for the rest of this engine's life (the caller stores it).
    virtual void Accept(const std::string& word) = 0;
};

// The user's word lists in use: paths of files that may not exist; empty for none.
struct UserWordLists {
    std::string Include; // words accepted besides the dictionary's
    std::string Exclude; // words refused although the dictionary has them
};

// The engine over a Hunspell dictionary and the user lists; null when the dictionary files
// cannot be read.
std::unique_ptr<SpellEngine> OpenHunspellEngine(const HunspellFiles& dictionary,
                                                const UserWordLists& lists);

// A user word list file: one word a line, UTF-8; blank lines and lines with a character that
// Windows-1252 cannot write are left out. A missing or unreadable file reads as empty.
std::vector<std::string> ReadUserWords(const std::string& path);
// Writes the words, in order, over the file (through a new file renamed into place); false
// when it could not be written.
bool WriteUserWords(const std::string& path, const std::vector<std::string>& words);
// Appends the word to the file, creating it when it does not exist; false when it could not.
bool AddUserWord(const std::string& path, const std::string& word);

} // namespace vorlane
