/*
 * Adapts Hunspell to the SpellEngine interface. The program's text is CP1252 and the dictionary
 * uses whatever set Hunspell reports for it, with iconv converting both ways. The user word lists
 * are UTF-8 files holding one word per line. Words from the exclude list are kept lower-cased,
 * refused by Check and dropped from suggestions, while words from the include list are added to
 * Hunspell when the engine is built. OpenHunspellEngine builds the engine only over readable
 * dictionary files, and ReadUserWords, WriteUserWords and AddUserWord read and replace the lists
 * on disk.
 */
#include "language/spell_engine.h"

#include <hunspell/hunspell.hxx>

#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace vorlane {

namespace {

// Converts whole texts between two character sets; nothing when a character has no form in
// the target set or the input is malformed.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (Usable())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open signals failure with (iconv_t)-1; an unusable converter passes text through
    // unchanged.
    bool Usable() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    std::optional<std::string> operator()(const std::string& text) const {
        if (!Usable())
            return text;
        // Resets the conversion state so that a shift state left by an earlier call does not carry
        // over.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        // Four output bytes per input byte plus slack for the final flush; if the result still
        // does not fit, iconv fails and the text converts to nothing.
        std::string out(text.size() * 4 + 8, '\0');
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char* dst = out.data();
        std::size_t outLeft = out.size();
        // The second call writes any closing shift sequence; a failure in either call means the
        // text has no form in the target set.
        if (iconv(m_cd, &in, &inLeft, &dst, &outLeft) == static_cast<std::size_t>(-1) ||
            iconv(m_cd, nullptr, nullptr, &dst, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t m_cd;
};

char LowerCp1252(char c) {
    const auto b = static_cast<unsigned char>(c);
    // The CP1252 capitals are A..Z, 192..214 and 216..222, and each lies 32 below its small
    // letter, e.g. 'A' (65) becomes 97; 215 and every other byte are returned as they are.
    if ((b >= 'A' && b <= 'Z') || (b >= 192 && b <= 214) || (b >= 216 && b <= 222))
        return static_cast<char>(b + 32);
    return c;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), LowerCp1252);
    return text;
}

std::string TrimLine(std::string line) {
    const auto notBlank = [](unsigned char c) { return c != ' ' && c != '\t' && c != '\r'; };
    line.erase(line.begin(), std::find_if(line.begin(), line.end(), notBlank));
    line.erase(std::find_if(line.rbegin(), line.rend(), notBlank).base(), line.end());
    return line;
}

// Hunspell names a few character sets in its own way; iconv knows the rest by these names.
std::string IconvName(const char* hunspellEncoding) {
    // A dictionary that names no set is read as ISO8859-1.
    std::string name = hunspellEncoding ? hunspellEncoding : "ISO8859-1";
    if (name == "microsoft-cp1251")
        return "CP1251";
    if (name == "ISCII-DEVANAGARI")
        return "ISCII-DEV";
    return name;
}

class HunspellEngine : public SpellEngine {
public:
    HunspellEngine(const HunspellFiles& dictionary, const UserWordLists& lists)
        : m_hunspell(dictionary.Aff.c_str(), dictionary.Dic.c_str()),
          m_toDictionary(IconvName(m_hunspell.get_dic_encoding()).c_str(), "CP1252"),
          m_fromDictionary("CP1252", IconvName(m_hunspell.get_dic_encoding()).c_str()) {
        // Lower-cased so that Check and Suggest match excluded words whatever their case.
        if (!lists.Exclude.empty())
            for (const std::string& word : ReadUserWords(lists.Exclude))
                m_excluded.insert(Lower(word));
        if (!lists.Include.empty())
            for (const std::string& word : ReadUserWords(lists.Include))
                Accept(word);
    }

    bool Check(const std::string& word) override {
        if (word.empty())
            return true;
        // An excluded word is refused before Hunspell is asked, even when the dictionary knows it.
        if (m_excluded.count(Lower(word)))
            return false;
        const auto encoded = m_toDictionary(word);
        // A word that has no form in the dictionary's set counts as unknown.
        return encoded && m_hunspell.spell(*encoded);
    }

    std::vector<std::string> Suggest(const std::string& word) override {
        std::vector<std::string> suggestions;
        const auto encoded = m_toDictionary(word);
        if (!encoded)
            return suggestions;
        for (const std::string& found : m_hunspell.suggest(*encoded)) {
            const auto decoded = m_fromDictionary(found);
            // Drops suggestions that do not convert back to CP1252, empty ones, excluded ones and
            // repeats, keeping Hunspell's order for the rest.
            if (!decoded || decoded->empty() || m_excluded.count(Lower(*decoded)) ||
                std::find(suggestions.begin(), suggestions.end(), *decoded) != suggestions.end())
                continue;
            suggestions.push_back(*decoded);
        }
        return suggestions;
    }

    void Accept(const std::string& word) override {
        // Adds the word to the running Hunspell only; no file is written here.
        if (const auto encoded = m_toDictionary(word); encoded && !encoded->empty())
            m_hunspell.add(*encoded);
    }

private:
    Hunspell m_hunspell;
    Converter m_toDictionary;
    Converter m_fromDictionary;
    std::set<std::string> m_excluded; // lower-cased
};

bool IsReadableFile(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return false;
    std::ifstream in(path, std::ios::binary);
    return in.good();
}

} // namespace

std::string SpellingLanguageName(int dictionarySetting) {
    static const char* const kNames[] = {"American", "British", "Spanish", "Italian",
                                         "French",   "German",  "Dutch",   "Swedish"};
    // A setting outside 1..kSpellingLanguageCount falls back to the first name.
    if (dictionarySetting < 1 || dictionarySetting > kSpellingLanguageCount)
        return kNames[0];
    return kNames[dictionarySetting - 1];
}

std::unique_ptr<SpellEngine> OpenHunspellEngine(const HunspellFiles& dictionary,
                                                const UserWordLists& lists) {
    // Hunspell is never built over files that cannot be opened; the caller gets null instead.
    if (!IsReadableFile(dictionary.Aff) || !IsReadableFile(dictionary.Dic))
        return nullptr;
    return std::make_unique<HunspellEngine>(dictionary, lists);
}

std::vector<std::string> ReadUserWords(const std::string& path) {
    std::vector<std::string> words;
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(path, error))
        return words;
    std::ifstream in(path, std::ios::binary);
    const Converter fromUtf8("CP1252", "UTF-8");
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        // A list saved by an editor that marks UTF-8 files keeps its first word.
        if (first && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        first = false;
        line = TrimLine(line);
        if (line.empty())
            continue;
        // A line that does not convert from UTF-8 to CP1252 is dropped.
        if (auto word = fromUtf8(line); word && !word->empty())
            words.push_back(*word);
    }
    return words;
}

bool WriteUserWords(const std::string& path, const std::vector<std::string>& words) {
    const Converter toUtf8("UTF-8", "CP1252");
    std::string text;
    for (const std::string& word : words) {
        const auto line = toUtf8(TrimLine(word));
        if (line && !line->empty())
            text += *line + "\n";
    }
    // The file the user has is the one that changes, also through a symbolic link.
    std::error_code error;
    std::string target = path;
    if (fs::is_symlink(path, error))
        if (const fs::path resolved = fs::weakly_canonical(path, error); !error)
            target = resolved.string();
    // Writes the whole list to a file beside the target and then renames it over the target, so a
    // failed write leaves the old list in place.
    const std::string temporary = target + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    // If the rename fails, the new file is removed and the old list stays as it was.
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

bool AddUserWord(const std::string& path, const std::string& word) {
    // Words are compared exactly, so a word that differs only in case is added again.
    std::vector<std::string> words = ReadUserWords(path);
    if (std::find(words.begin(), words.end(), word) == words.end())
        words.push_back(word);
    return WriteUserWords(path, words);
}

} // namespace vorlane
