#pragma once

#include "language/languages.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The thesaurus behind the editor's "&Thesaurus": the meanings of a word by part of speech,
// their antonyms and synonyms, and similarly spelled words. Texts are UTF-8.
namespace vorlane {

// A meaning of a word is a category named by the word, a point and the letters of its part of
// speech ("light.adj"); a category of any other part of speech is named by the word alone.
// Part-of-speech codes hold those letters from the most significant byte down.
inline constexpr std::uint32_t kAdjectiveCode = 0x61646A00;
inline constexpr std::uint32_t kAdverbCode = 0x61647600;
inline constexpr std::uint32_t kNounCode = 0x6E000000;
inline constexpr std::uint32_t kVerbCode = 0x76000000;

struct SplitCategory {
    std::string Word;
    std::uint32_t Code = 0; // 0 for a part of speech other than the four
};
SplitCategory SplitCategoryName(const std::string& category);
// The word with its label, as the look-up window lists it: "light (adjective)"; the word
// alone for another part of speech.
std::string CategoryDisplayName(const std::string& category);
// The category a display name stands for, the reverse of CategoryDisplayName.
std::string CategoryFromDisplayName(const std::string& display);

struct ThesaurusCategory {
    std::string Name;                  // "light.adj"
    std::vector<std::string> Antonyms; // categories of opposite meaning, distinct
};

class ThesaurusEngine {
public:
    virtual ~ThesaurusEngine() = default;
    // The meanings of a word, one category for each of its parts of speech in the order the
    // thesaurus first gives them; empty when the word is not in the thesaurus.
    virtual std::vector<ThesaurusCategory> Categories(const std::string& word) = 0;
    // The synonyms of a category, distinct, without the word itself.
    virtual std::vector<std::string> Synonyms(const std::string& category) = 0;
    // Words of the thesaurus spelled like word, the nearest first; empty when none is near.
    virtual std::vector<std::string> SimilarWords(const std::string& word) = 0;
};

// The MyThes thesaurus of those files, or nothing when they cannot be opened.
std::unique_ptr<ThesaurusEngine> OpenMythesThesaurus(const MythesFiles& files);

// The number of single-character edits (insert, delete, replace, swap of neighbours) between
// two words; what "spelled like" is measured by.
int SpellingDistance(const std::string& a, const std::string& b);

} // namespace vorlane
