/*
 * Tests the MyThes-based thesaurus: splitting category names such as light.adj into a word and a
 * part-of-speech code, turning them into display names and back, measuring spelling distance, and
 * looking up categories, synonyms and similar words. InstalledThesaurus runs each lookup test
 * against both the American and the British installed thesaurus, opening a fresh engine for every
 * test. SmallThesaurus writes a one-entry ISO8859-1 index and data file into a temporary folder to
 * show that such data is read and searched as UTF-8.
 */
#include "language/languages.h"
#include "language/thesaurus_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace vorlane {
namespace {

bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Keeps just the category names, for membership and count checks.
std::vector<std::string> Names(const std::vector<ThesaurusCategory>& categories) {
    std::vector<std::string> names;
    for (const auto& c : categories)
        names.push_back(c.Name);
    return names;
}

TEST(ThesaurusCategoryNames, DisplayNamesCarryThePartOfSpeechAndTurnBack) {
    struct Case {
        const char* category;
        std::uint32_t code;
        const char* word;
        const char* display;
    };
    // The part of speech is the text after the last dot when it is adj, adv, n or v; otherwise the
    // code is 0 and the whole name is the word, so per and a.m. stay whole while st. louis.n
    // splits at its final dot.
    const Case cases[] = {
        {"light.adj", kAdjectiveCode, "light", "light (adjective)"},
        {"fast.adv", kAdverbCode, "fast", "fast (adverb)"},
        {"light.n", kNounCode, "light", "light (noun)"},
        {"light.v", kVerbCode, "light", "light (verb)"},
        {"per", 0, "per", "per"},
        {"st. louis.n", kNounCode, "st. louis", "st. louis (noun)"},
        {".22.adj", kAdjectiveCode, ".22", ".22 (adjective)"},
        {"a.m.", 0, "a.m.", "a.m."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        const SplitCategory split = SplitCategoryName(c.category);
        EXPECT_EQ(split.Word, c.word);
        EXPECT_EQ(split.Code, c.code);
        EXPECT_EQ(CategoryDisplayName(c.category), c.display);
        // Every display name turns back into the exact category name.
        EXPECT_EQ(CategoryFromDisplayName(c.display), c.category);
    }
}

TEST(ThesaurusSpelling, DistanceCountsEditsAndSwapsOfNeighbours) {
    EXPECT_EQ(SpellingDistance("light", "light"), 0);
    // One swap of neighbours, not two substitutions.
    EXPECT_EQ(SpellingDistance("ligth", "light"), 1); // swapped neighbours
    // Insert g and h, then drop the final e: three edits.
    EXPECT_EQ(SpellingDistance("lite", "light"), 3);
    EXPECT_EQ(SpellingDistance("cafe", "caf\xC3\xA9"), 1); // by characters, not bytes
    // f becomes p and h is inserted.
    EXPECT_EQ(SpellingDistance("elefant", "elephant"), 2);
    EXPECT_EQ(SpellingDistance("", "abc"), 3);
}

// The system's thesauri, as the deps script installs them.
class InstalledThesaurus : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The parameter picks the thesaurus; searching from a nonexistent program folder leaves
        // only the installed ones.
        const auto files = FindThesaurus(GetParam(), LanguageSearch::ForProgram("/nonexistent"));
        ASSERT_TRUE(files.has_value()) << "mythes-en-us and mythes-en-au are installed";
        engine = OpenMythesThesaurus(*files);
        ASSERT_NE(engine, nullptr);
    }
    std::unique_ptr<ThesaurusEngine> engine;
};

// "light" has meanings of every part of speech, and "heavy" is the opposite of several of
// its adjective meanings.
TEST_P(InstalledThesaurus, AWordWithSeveralMeaningsListsEachPartOfSpeechOnce) {
    // The capitalised query still finds the lower-case entry, and the several adjective meanings
    // of light collapse into one light.adj category.
    const auto categories = engine->Categories("Light");
    const auto names = Names(categories);
    for (const char* name : {"light.n", "light.v", "light.adj", "light.adv"})
        EXPECT_TRUE(Has(names, name)) << name;
    EXPECT_EQ(std::count(names.begin(), names.end(), "light.adj"), 1);

    const auto adjective = std::find_if(categories.begin(), categories.end(),
                                        [](const auto& c) { return c.Name == "light.adj"; });
    ASSERT_NE(adjective, categories.end());
    // heavy.adj is the antonym of several meanings yet is listed once.
    EXPECT_EQ(std::count(adjective->Antonyms.begin(), adjective->Antonyms.end(), "heavy.adj"), 1);
    EXPECT_TRUE(Has(adjective->Antonyms, "dark.adj"));

    // Synonyms without their marks, without the word, and each once.
    const auto synonyms = engine->Synonyms("light.adj");
    EXPECT_TRUE(Has(synonyms, "pale"));
    EXPECT_TRUE(Has(synonyms, "airy"));
    EXPECT_FALSE(Has(synonyms, "light"));
    EXPECT_FALSE(Has(synonyms, "heavy"));
    for (const auto& s : synonyms)
        EXPECT_EQ(s.find(" ("), std::string::npos) << s;
    auto sorted = synonyms;
    std::sort(sorted.begin(), sorted.end());
    // After sorting, no two neighbours are equal, so each synonym appears once.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());

    // The antonym category has synonyms of its own, of its part of speech only.
    const auto heavy = engine->Synonyms("heavy.adj");
    EXPECT_FALSE(heavy.empty());
    // heavy.n gives a different list, so synonyms come from the one part of speech only.
    EXPECT_NE(heavy, engine->Synonyms("heavy.n"));
}

TEST_P(InstalledThesaurus, UnknownWordsHaveNoCategoriesButSimilarWords) {
    EXPECT_TRUE(engine->Categories("ligth").empty());
    EXPECT_TRUE(engine->Categories("").empty());
    EXPECT_TRUE(engine->Synonyms("ligth.adj").empty());
    const auto similar = engine->SimilarWords("ligth");
    ASSERT_FALSE(similar.empty());
    EXPECT_EQ(similar.front(), "light"); // one swap away, nearer than the rest
    EXPECT_FALSE(Has(similar, "ligth"));
    // A word with nothing near it gives no similar words at all.
    EXPECT_TRUE(engine->SimilarWords("qqqqqqqqqqzx").empty());
    // Text the thesaurus cannot hold is simply not found.
    EXPECT_TRUE(engine->Categories("\xE6\x97\xA5").empty());
}

// false runs as American and true as British, naming each test's two instances.
INSTANTIATE_TEST_SUITE_P(AmericanAndBritish, InstalledThesaurus, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "British" : "American"; });

// A small thesaurus in ISO8859-1, as the Australian one is: its words reach the program as
// UTF-8 and are found from UTF-8.
class SmallThesaurus : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "thesaurus_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        files = {root + "/th.idx", root + "/th.dat"};
        // The data file holds its encoding line, the word with a meaning count of 1, and one noun
        // meaning listing a plain synonym, a marked similar term and an antonym.
        const std::string dat = "ISO8859-1\n"
                                "caf\xE9|1\n"
                                "(noun)|bistro|coffee house (similar term)|home (antonym)\n";
        std::ofstream(files.Dat, std::ios::binary) << dat;
        // The index holds its encoding line, the entry count and the word's byte offset 10 into
        // the data file, which is the length of the ISO8859-1 line with its newline.
        std::ofstream(files.Idx, std::ios::binary) << "ISO8859-1\n1\ncaf\xE9|10\n";
    }
    void TearDown() override { fs::remove_all(root); }
    std::string root;
    MythesFiles files;
};

TEST_F(SmallThesaurus, Latin1DataIsReadAndFoundAsUtf8) {
    auto engine = OpenMythesThesaurus(files);
    ASSERT_NE(engine, nullptr);
    const auto categories = engine->Categories("caf\xC3\xA9");
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0].Name, "caf\xC3\xA9.n");
    // The antonym takes the .n of the noun meaning it came from.
    EXPECT_EQ(categories[0].Antonyms, std::vector<std::string>{"home.n"});
    EXPECT_EQ(engine->Synonyms("caf\xC3\xA9.n"),
              (std::vector<std::string>{"bistro", "coffee house"}));
    // cafe differs by one character, so the stored word is offered, converted to UTF-8.
    EXPECT_EQ(engine->SimilarWords("cafe"), std::vector<std::string>{"caf\xC3\xA9"});
}

TEST_F(SmallThesaurus, MissingOrEmptyFilesDoNotOpen) {
    EXPECT_EQ(OpenMythesThesaurus({root + "/none.idx", files.Dat}), nullptr);
    EXPECT_EQ(OpenMythesThesaurus({files.Idx, root + "/none.dat"}), nullptr);
    // Truncating the index leaves it empty, which also keeps the pair from opening.
    std::ofstream(files.Idx, std::ios::trunc);
    EXPECT_EQ(OpenMythesThesaurus(files), nullptr);
}

} // namespace
} // namespace vorlane
