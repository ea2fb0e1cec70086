/*
 * Checks the Hunspell-based spelling engine against the installed system dictionaries and against
 * plain-text user word lists. Engine keeps one engine per language for the whole program, while
 * tests that add words or lists open their own. UserListFolder gives each test a fresh temporary
 * folder, removed afterwards, to hold include and exclude lists. ReadUserWords, AddUserWord and
 * WriteUserWords move words between UTF-8 files and the Windows-1252 text the tests compare
 * against.
 */
#include "language/spell_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace vorlane {
namespace {

// The system's dictionaries, as the program finds them when its own folder has none.
HunspellFiles SystemDictionary(SpellingLanguage language) {
    const auto files =
        FindSpellingDictionary(language, LanguageSearch::ForProgram("/nonexistent-program-dir"));
    EXPECT_TRUE(files.has_value())
        << "dictionary " << static_cast<int>(language) << " is not installed (scripts/deps.sh)";
    return files.value_or(HunspellFiles{});
}

// Dictionaries are loaded once per language for the whole program: loading is the slow part.
SpellEngine& Engine(SpellingLanguage language) {
    // operator[] makes an empty slot on first use, so a language that failed to open is tried
    // again on the next call.
    static std::map<SpellingLanguage, std::unique_ptr<SpellEngine>> engines;
    auto& engine = engines[language];
    if (!engine)
        engine = OpenHunspellEngine(SystemDictionary(language), {});
    EXPECT_NE(engine, nullptr);
    return *engine;
}

class UserListFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place and creates the folder, which is why the
        // pattern is a modifiable string.
        std::string pattern = (fs::temp_directory_path() / "spell_engine_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override { fs::remove_all(m_root); }
    std::string File(const std::string& name) const { return m_root + "/" + name; }
    // Binary mode and rdbuf copy the file byte for byte, so line ends and encoding are compared
    // exactly.
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string m_root;
};

// Windows-1252 bytes for the letters outside ASCII.
struct LanguageCase {
    SpellingLanguage language;
    // unknown is a misspelling of known, and the engine must refuse it yet list expectedSuggestion
    // among its suggestions.
    std::string known, unknown, expectedSuggestion;
};

TEST(SpellEngine, KnowsAndRefusesWordsInEveryInstalledLanguage) {
    const LanguageCase cases[] = {
        {SpellingLanguage::American, "color", "colr", "color"},
        {SpellingLanguage::British, "colour", "colur", "colour"},
        {SpellingLanguage::Spanish, "canci\xF3n", "cancion", "canci\xF3n"},
        {SpellingLanguage::Italian, "citt\xE0", "citta", "citt\xE0"},
        {SpellingLanguage::French, "\xE9l\xE8ve", "eleve", "\xE9l\xE8ve"},
        {SpellingLanguage::German,
         "Stra\xDF"
         "e",
         "Strase",
         "Stra\xDF"
         "e"},
        {SpellingLanguage::Dutch, "huis", "huiss", "huis"},
        {SpellingLanguage::Swedish, "k\xE4rlek", "karlek", "k\xE4rlek"},
    };
    for (const LanguageCase& c : cases) {
        // Names the language of any failing case.
        SCOPED_TRACE(SpellingLanguageName(static_cast<int>(c.language)));
        SpellEngine& engine = Engine(c.language);
        EXPECT_TRUE(engine.Check(c.known));
        EXPECT_FALSE(engine.Check(c.unknown));
        const auto suggestions = engine.Suggest(c.unknown);
        // Joined only for the failure message.
        std::string offered;
        for (const std::string& s : suggestions)
            offered += s + " ";
        EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), c.expectedSuggestion),
                  suggestions.end())
            << "offered: " << offered;
    }
}

TEST(SpellEngine, CapitalsOfAKnownWordAndTheEmptyWordAreAccepted) {
    SpellEngine& engine = Engine(SpellingLanguage::American);
    EXPECT_TRUE(engine.Check("ELEPHANT"));
    EXPECT_TRUE(engine.Check("Elephant"));
    // The empty word is accepted, not refused.
    EXPECT_TRUE(engine.Check(""));
    EXPECT_FALSE(engine.Check("ELEPHNAT"));
}

TEST(SpellEngine, NamesTheLanguagesAsTheMessagesDo) {
    EXPECT_EQ(SpellingLanguageName(1), "American");
    // Numbers outside the languages, such as 0 and 9, fall back to American.
    EXPECT_EQ(SpellingLanguageName(9), "American");
    EXPECT_EQ(SpellingLanguageName(0), "American");
    EXPECT_EQ(SpellingLanguageName(2), "British");
    EXPECT_EQ(SpellingLanguageName(8), "Swedish");
}

TEST(SpellEngine, MissingDictionaryFilesOpenNoEngine) {
    // Nonexistent paths give nullptr rather than an engine with no words.
    EXPECT_EQ(OpenHunspellEngine({"/nonexistent/en_US.aff", "/nonexistent/en_US.dic"}, {}),
              nullptr);
}

TEST_F(UserListFolder, IncludeListIsAcceptedAndExcludeListRefusedOnTopOfTheDictionary) {
    // A blank line is skipped and the spaces and CR around zorblat are trimmed away.
    std::ofstream(File("IncEngl.tlx")) << "Vorlane\n\n  zorblat \r\n";
    std::ofstream(File("ExcEngl.tlx")) << "colour\nhouse\n";
    auto engine = OpenHunspellEngine(SystemDictionary(SpellingLanguage::American),
                                     {File("IncEngl.tlx"), File("ExcEngl.tlx")});
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->Check("Vorlane"));
    EXPECT_TRUE(engine->Check("zorblat"));
    EXPECT_TRUE(engine->Check("ZORBLAT"));
    // An excluded word is refused in any case and never offered.
    EXPECT_FALSE(engine->Check("house"));
    EXPECT_FALSE(engine->Check("HOUSE"));
    const auto suggestions = engine->Suggest("hous");
    EXPECT_EQ(std::find(suggestions.begin(), suggestions.end(), "house"), suggestions.end());
    // Excluding house leaves a near word such as mouse untouched.
    EXPECT_TRUE(engine->Check("mouse"));
}

TEST_F(UserListFolder, AcceptedWordsCountForTheRestOfTheCheck) {
    // Its own engine, so the accepted word stays out of the shared ones.
    auto engine = OpenHunspellEngine(SystemDictionary(SpellingLanguage::American), {});
    ASSERT_NE(engine, nullptr);
    EXPECT_FALSE(engine->Check("qwzxv"));
    engine->Accept("qwzxv");
    EXPECT_TRUE(engine->Check("qwzxv"));
}

TEST_F(UserListFolder, UserListsAreUtf8WordFilesWrittenWhole) {
    const std::string path = File("IncFrnch.tlx");
    // A file that does not exist yet reads as an empty list.
    EXPECT_TRUE(ReadUserWords(path).empty());
    ASSERT_TRUE(AddUserWord(path, "\xE9t\xE9"));
    ASSERT_TRUE(AddUserWord(path, "abc"));
    // Adding abc a second time still leaves a single line.
    ASSERT_TRUE(AddUserWord(path, "abc"));
    // On disk the words are UTF-8; ReadUserWords returns them in single-byte form.
    EXPECT_EQ(Contents(path), "\xC3\xA9t\xC3\xA9\nabc\n");
    EXPECT_EQ(ReadUserWords(path), (std::vector<std::string>{"\xE9t\xE9", "abc"}));

    // The blank entry is dropped and the file is replaced whole rather than appended to.
    ASSERT_TRUE(WriteUserWords(path, {"one", " ", "two"}));
    EXPECT_EQ(Contents(path), "one\ntwo\n");
    // No .new file is left beside the list after writing.
    EXPECT_FALSE(fs::exists(path + ".new"));
}

TEST_F(UserListFolder, DamagedListsReadWhatTheyCanAndUnwritableOnesSaySo) {
    // A line that is not UTF-8 or has a character Windows-1252 lacks is left out.
    std::ofstream(File("IncEngl.tlx"), std::ios::binary) << "good\n\xFF\xFE bad\n\xE2\x82\xAC"
                                                            "uro\n\xD0\x96uk\n\0\n";
    EXPECT_EQ(ReadUserWords(File("IncEngl.tlx")), (std::vector<std::string>{"good", "\x80uro"}));
    std::ofstream(File("IncBrit.tlx"), std::ios::binary) << "\xEF\xBB\xBF"
                                                            "first\nsecond";
    EXPECT_EQ(ReadUserWords(File("IncBrit.tlx")), (std::vector<std::string>{"first", "second"}));
    // A folder path reads as an empty list rather than failing.
    EXPECT_TRUE(ReadUserWords(m_root).empty()); // a folder
    // Writing into a folder that does not exist reports failure instead of creating it.
    EXPECT_FALSE(WriteUserWords(File("missing/IncEngl.tlx"), {"word"}));
    EXPECT_FALSE(AddUserWord(File("missing/IncEngl.tlx"), "word"));
}

TEST_F(UserListFolder, WritingThroughALinkChangesTheLinkedFile) {
    std::ofstream(File("real.tlx")) << "old\n";
    fs::create_symlink(File("real.tlx"), File("IncEngl.tlx"));
    ASSERT_TRUE(WriteUserWords(File("IncEngl.tlx"), {"new"}));
    // Writing keeps the link in place and changes only the file it points to.
    EXPECT_TRUE(fs::is_symlink(File("IncEngl.tlx")));
    EXPECT_EQ(Contents(File("real.tlx")), "new\n");
}

} // namespace
} // namespace vorlane
