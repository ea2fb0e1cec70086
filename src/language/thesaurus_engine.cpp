/*
 * Wraps a MyThes thesaurus behind ThesaurusEngine and converts between the program's UTF-8 text
 * and the data's encoding, which is UTF-8 or, for any other encoding name, Latin-1.
 * OpenMythesThesaurus checks the files before building a MythesThesaurus. Categories and Synonyms
 * both go through LookUp and Meanings, which read each entry's "(pos)" definition and its marked
 * terms. A category name joins a word to its part-of-speech letters, and SplitCategoryName takes
 * it apart again. SimilarWords reads the index's word list on its first call and ranks those words
 * by SpellingDistance, counted over code points.
 */
#include "language/thesaurus_engine.h"

#include <cstdio> // mythes.hxx needs FILE declared before it
#include <mythes.hxx>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <tuple>
#include <utility>

namespace vorlane {

namespace {

// Ties together the three spellings of one part of speech: the letters after the point in a
// category name, the numeric code, and the label shown in the look-up window.
struct PartOfSpeech {
    const char* Letters; // as in a category name and in the MyThes data, "(adj)"
    std::uint32_t Code;
    const char* Label;
};
// ByCode, SplitCategoryName and the display-name functions search this table in this order; a part
// of speech not listed here has no category suffix.
constexpr std::array<PartOfSpeech, 4> kPartsOfSpeech{{
    {"adj", kAdjectiveCode, " (adjective)"},
    {"adv", kAdverbCode, " (adverb)"},
    {"n", kNounCode, " (noun)"},
    {"v", kVerbCode, " (verb)"},
}};

// Null for code 0 and for any code outside the table, so callers fall back to the bare word.
const PartOfSpeech* ByCode(std::uint32_t code) {
    for (const auto& part : kPartsOfSpeech)
        if (part.Code == code)
            return &part;
    return nullptr;
}

// The MyThes data names its parts of speech "(noun)", "(verb)", "(adj)" and "(adv)".
std::uint32_t CodeOfDataName(const std::string& name) {
    if (name == "noun")
        return kNounCode;
    if (name == "verb")
        return kVerbCode;
    if (name == "adj")
        return kAdjectiveCode;
    if (name == "adv")
        return kAdverbCode;
    // Any other bracketed name gives 0, which files the meaning under the word alone.
    return 0;
}

// For example, "light" with kAdjectiveCode gives "light.adj", and with code 0 gives "light".
std::string CategoryName(const std::string& word, std::uint32_t code) {
    const PartOfSpeech* part = ByCode(code);
    return part ? word + "." + part->Letters : word;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Only ASCII letters change, so the bytes of an accented letter stay as they are.
std::string AsciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Each byte of 0x80 or above becomes two bytes; for example, 0xE9 becomes 0xC3 0xA9, because 0xE9
// >> 6 is 3 and 0xE9 & 0x3F is 0x29.
std::string Latin1ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

// Nothing when the text holds a character Latin-1 has not got.
std::optional<std::string> Utf8ToLatin1(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += text[i];
        } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            out += static_cast<char>(((byte & 0x03) << 6) |
                                     (static_cast<unsigned char>(text[i + 1]) & 0x3F));
            ++i;
        } else {
            // A longer sequence, a lone continuation byte, or a lead byte at the end all fail the
            // whole word.
            return std::nullopt;
        }
    }
    return out;
}

// A term of a meaning, "bright (similar term)", split into the word and its mark.
std::pair<std::string, std::string> SplitTerm(const std::string& term) {
    // "bright (similar term)" gives "bright" and "similar term": the mark starts after " (" and
    // drops the closing bracket. A term that ends in ")" but has no " (" is kept whole, brackets
    // included.
    if (EndsWith(term, ")")) {
        const auto open = term.rfind(" (");
        if (open != std::string::npos)
            return {term.substr(0, open), term.substr(open + 2, term.size() - open - 3)};
    }
    return {term, {}};
}

// One entry of a look-up. Code stays 0 when the definition names no part of speech that
// CodeOfDataName knows.
struct Meaning {
    std::uint32_t Code = 0;
    std::vector<std::string> Synonyms; // without their marks
    std::vector<std::string> Antonyms;
};

// Keeps the order in which items are first seen. The search is linear, so the cost grows with the
// square of the list's length.
void AddDistinct(std::vector<std::string>& list, const std::string& item) {
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

bool Readable(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return file.good();
}

// An index starts with its encoding and the number of its words; MyThes refuses any other
// on the standard error stream, so the program looks first.
bool IndexLooksSound(const std::string& path) {
    // Only the first two lines are checked. The count must read as a positive number through atoi,
    // so a count line of "0" or of text is refused.
    std::ifstream index(path, std::ios::binary);
    std::string encoding, count;
    if (!std::getline(index, encoding) || !std::getline(index, count) || encoding.empty())
        return false;
    const int words = std::atoi(count.c_str());
    return words > 0;
}

// The characters of UTF-8 text, so that an accented letter is one edit away from its plain
// letter; a byte that starts no character stands for itself.
std::u32string CodePoints(const std::string& text) {
    // The lead byte decides how many continuation bytes follow. A sequence cut short by the end of
    // the text gives its lead byte as a point of its own. For example, 0xC3 0xA9 gives (0xC3 &
    // 0x1F) << 6 | 0x29, which is 0xE9, a single point.
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        if (extra && i + static_cast<std::size_t>(extra) >= text.size())
            extra = 0;
        char32_t point = extra ? byte & (0x3F >> extra) : byte;
        for (int k = 1; k <= extra; ++k)
            point = (point << 6) |
                    (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out += point;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

class MythesThesaurus final : public ThesaurusEngine {
public:
    MythesThesaurus(const MythesFiles& files, std::unique_ptr<MyThes> thes, bool utf8)
        : m_files(files), m_thes(std::move(thes)), m_utf8(utf8) {}

    // Meanings that share a part of speech merge into one category, and their antonyms are
    // gathered without repeats. Each antonym is named with its meaning's code: the antonym "dark"
    // of an adjective meaning becomes "dark.adj". A category with no antonyms is still listed.
    std::vector<ThesaurusCategory> Categories(const std::string& word) override {
        const auto [headword, meanings] = LookUp(word);
        std::vector<ThesaurusCategory> categories;
        for (const Meaning& meaning : meanings) {
            const std::string name = CategoryName(headword, meaning.Code);
            auto found = std::find_if(categories.begin(), categories.end(),
                                      [&](const ThesaurusCategory& c) { return c.Name == name; });
            if (found == categories.end()) {
                categories.push_back({name, {}});
                found = categories.end() - 1;
            }
            for (const std::string& antonym : meaning.Antonyms)
                AddDistinct(found->Antonyms, CategoryName(antonym, meaning.Code));
        }
        return categories;
    }

    // Only meanings whose code matches the category's are used. A bare-word category therefore
    // collects every meaning that has no known part of speech. A synonym whose lower-case form
    // equals the headword is left out.
    std::vector<std::string> Synonyms(const std::string& category) override {
        const SplitCategory split = SplitCategoryName(category);
        const auto [headword, meanings] = LookUp(split.Word);
        std::vector<std::string> synonyms;
        for (const Meaning& meaning : meanings) {
            if (meaning.Code != split.Code)
                continue;
            for (const std::string& synonym : meaning.Synonyms)
                if (AsciiLower(synonym) != headword)
                    AddDistinct(synonyms, synonym);
        }
        return synonyms;
    }

    // The limit is one edit for a word of up to four bytes and two edits for a longer one; for
    // example, "ligt" matches "light" but not "lights". Distance 0 is skipped, so the word itself,
    // in any ASCII case, is never offered.
    std::vector<std::string> SimilarWords(const std::string& word) override {
        LoadIndex();
        const std::string wanted = AsciiLower(word);
        if (wanted.empty())
            return {};
        const int most = wanted.size() <= 4 ? 1 : 2;
        // These pointers into m_index stay valid because the index is not changed after LoadIndex.
        std::vector<std::pair<int, const std::string*>> near;
        for (const std::string& entry : m_index) {
            const auto lengths = static_cast<long>(entry.size()) - static_cast<long>(wanted.size());
            // An accented letter is two bytes in UTF-8 and one character.
            if (lengths > 2 * most || lengths < -2 * most)
                continue;
            const int distance = SpellingDistance(wanted, AsciiLower(entry));
            if (distance > 0 && distance <= most)
                near.emplace_back(distance, &entry);
        }
        // Ties in distance are broken by the words' byte order, so the result does not depend on
        // the index's order.
        std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) {
            return std::tie(a.first, *a.second) < std::tie(b.first, *b.second);
        });
        std::vector<std::string> words;
        for (const auto& [distance, entry] : near) {
            if (words.size() == kMostSimilarWords)
                break;
            words.push_back(*entry);
        }
        return words;
    }

private:
    static constexpr std::size_t kMostSimilarWords = 40;

    // The word's meanings, under the spelling the thesaurus keeps it in (its lower case form
    // first, as the index holds nearly every word in lower case).
    std::pair<std::string, std::vector<Meaning>> LookUp(const std::string& word) {
        std::vector<std::string> tries{AsciiLower(word)};
        if (tries.front() != word)
            tries.push_back(word);
        for (const std::string& attempt : tries) {
            auto meanings = Meanings(attempt);
            if (!meanings.empty())
                return {attempt, std::move(meanings)};
        }
        return {AsciiLower(word), {}};
    }

    // Returns the thesaurus entries for one exact spelling, in the data's order.
    std::vector<Meaning> Meanings(const std::string& word) {
        std::string key = word;
        if (!m_utf8) {
            const auto latin1 = Utf8ToLatin1(word);
            if (!latin1)
                return {};
            key = *latin1;
        }
        // Keys that are empty, or of MAX_WD_LEN bytes or more, never reach MyThes.
        if (key.empty() || key.size() >= MAX_WD_LEN)
            return {};
        mentry* entries = nullptr;
        // Lookup fills entries and returns how many it gave; the array is handed back to
        // CleanUpAfterLookup only when that count is positive.
        const int count = m_thes->Lookup(key.c_str(), static_cast<int>(key.size()), &entries);
        std::vector<Meaning> meanings;
        for (int i = 0; i < count; ++i) {
            const mentry& entry = entries[i];
            Meaning meaning;
            // The definition starts with the part of speech in brackets: "(adj) full".
            const std::string definition = entry.defn ? Text(entry.defn) : std::string();
            if (!definition.empty() && definition.front() == '(') {
                const auto close = definition.find(')');
                if (close != std::string::npos)
                    meaning.Code = CodeOfDataName(definition.substr(1, close - 1));
            }
            for (int j = 0; j < entry.count; ++j) {
                if (!entry.psyns || !entry.psyns[j])
                    continue;
                // The mark "antonym" sends a term to Antonyms; every other mark, including
                // "similar term" and no mark at all, sends it to Synonyms.
                auto [term, mark] = SplitTerm(Text(entry.psyns[j]));
                if (term.empty())
                    continue;
                if (mark == "antonym")
                    AddDistinct(meaning.Antonyms, term);
                else
                    AddDistinct(meaning.Synonyms, term);
            }
            meanings.push_back(std::move(meaning));
        }
        if (count > 0)
            m_thes->CleanUpAfterLookup(&entries, count);
        return meanings;
    }

    // Turns bytes from the data into UTF-8, converting them when the data is Latin-1.
    std::string Text(const char* data) const {
        return m_utf8 ? std::string(data) : Latin1ToUtf8(data);
    }

    // The index names every word of the thesaurus: an encoding line, a count line, then
    // "word|offset" lines.
    void LoadIndex() {
        // The flag is set before the file is read, so an index that cannot be read leaves m_index
        // empty and is never read again.
        if (m_indexLoaded)
            return;
        m_indexLoaded = true;
        std::ifstream index(m_files.Idx, std::ios::binary);
        std::string line;
        // Skips the encoding and count lines.
        for (int skip = 0; skip < 2 && std::getline(index, line); ++skip) {
        }
        while (std::getline(index, line)) {
            const auto bar = line.find('|');
            // A line without a bar keeps its whole text; only then can a trailing carriage return
            // remain, and the next step removes it.
            std::string word = line.substr(0, bar);
            if (!word.empty() && word.back() == '\r')
                word.pop_back();
            if (!word.empty())
                m_index.push_back(m_utf8 ? word : Latin1ToUtf8(word));
        }
    }

    // Kept for the index path that LoadIndex reads later.
    MythesFiles m_files;
    std::unique_ptr<MyThes> m_thes;
    // True when the data names its encoding as UTF-8; Meanings and Text convert the words to and
    // from Latin-1 otherwise.
    bool m_utf8;
    bool m_indexLoaded = false;
    std::vector<std::string> m_index;
};

} // namespace

// Only the last point counts, and it must not be the first character. The letters after it must
// match one of the four exactly: "light.adj" gives {"light", adjective}, while "e.g" and ".adj"
// stay whole with code 0.
SplitCategory SplitCategoryName(const std::string& category) {
    const auto point = category.rfind('.');
    if (point != std::string::npos && point > 0) {
        const std::string letters = category.substr(point + 1);
        for (const auto& part : kPartsOfSpeech)
            if (letters == part.Letters)
                return {category.substr(0, point), part.Code};
    }
    return {category, 0};
}

// For example, "light.adj" gives "light (adjective)".
std::string CategoryDisplayName(const std::string& category) {
    const SplitCategory split = SplitCategoryName(category);
    const PartOfSpeech* part = ByCode(split.Code);
    return part ? split.Word + part->Label : split.Word;
}

// For example, "light (adjective)" gives "light.adj". Text that ends in none of the four labels is
// returned as it is.
std::string CategoryFromDisplayName(const std::string& display) {
    for (const auto& part : kPartsOfSpeech)
        if (EndsWith(display, part.Label))
            return display.substr(0, display.size() - std::string(part.Label).size()) + "." +
                   part.Letters;
    return display;
}

std::unique_ptr<ThesaurusEngine> OpenMythesThesaurus(const MythesFiles& files) {
    // MyThes reports missing files on the standard error stream; the program says it itself.
    if (!Readable(files.Idx) || !Readable(files.Dat) || !IndexLooksSound(files.Idx))
        return nullptr;
    auto thes = std::make_unique<MyThes>(files.Idx.c_str(), files.Dat.c_str());
    // A null encoding leaves nothing to decide the text's encoding from, so the thesaurus is not
    // offered.
    const char* encoding = thes->get_th_encoding();
    if (!encoding)
        return nullptr;
    const std::string name = AsciiLower(encoding);
    // The name is compared in ASCII lower case; any other encoding is read as Latin-1.
    const bool utf8 = name == "utf-8" || name == "utf8";
    return std::make_unique<MythesThesaurus>(files, std::move(thes), utf8);
}

// d[i][j] holds the distance between the first i points of a and the first j points of b. The
// edges count pure inserts or deletes, so "" against "abc" gives 3.
int SpellingDistance(const std::string& first, const std::string& second) {
    const std::u32string a = CodePoints(first), b = CodePoints(second);
    // Optimal string alignment: Levenshtein with neighbours swapped counted as one edit.
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (std::size_t i = 0; i <= n; ++i)
        d[i][0] = static_cast<int>(i);
    for (std::size_t j = 0; j <= m; ++j)
        d[0][j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Lets a swap of two neighbours cost one edit: "form" against "from" gives 1, where
            // plain Levenshtein gives 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

} // namespace vorlane
