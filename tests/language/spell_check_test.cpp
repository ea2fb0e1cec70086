/*
 * Exercises the spell checker that walks puzzle words and clue text, asking a scripted user about
 * each word the American Hunspell engine refuses. ClueWords splits a clue into offset and length
 * runs, CheckClue splices each replacement back into the clue, and Run checks words before clues
 * in create mode and only clues otherwise, returning AllKnown, Complete or Aborted. ScriptedUser
 * hands out queued answers and records every word asked, every suggestion list offered and every
 * word that had no suggestions. Most tests share one engine that lives for the whole test program,
 * so a test that adds a word opens its own.
 */
#include "language/spell_check.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace vorlane {
namespace {

// Searching from a program folder that does not exist leaves only the system dictionaries to be
// found; a missing dictionary fails the calling test but still returns an empty file set.
HunspellFiles American() {
    const auto files = FindSpellingDictionary(SpellingLanguage::American,
                                              LanguageSearch::ForProgram("/nonexistent-dir"));
    EXPECT_TRUE(files.has_value());
    return files.value_or(HunspellFiles{});
}

SpellEngine& AmericanEngine() {
    // Opened on the first call and kept for the whole test program, so every test that uses it
    // shares one engine.
    static std::unique_ptr<SpellEngine> engine = OpenHunspellEngine(American(), {});
    EXPECT_NE(engine, nullptr);
    return *engine;
}

// The user answers from a script and remembers what was asked.
class ScriptedUser : public SpellCheckUser {
public:
    std::deque<UnknownWordAnswer> answers;
    std::vector<std::string> asked, withoutSuggestions;
    std::vector<std::vector<std::string>> offered;

    // Answers are used in queue order, one per question; once the queue is empty each further
    // question gets a default-constructed answer, which leaves the word as it was in the tests
    // below.
    UnknownWordAnswer AskUnknown(const std::string& word,
                                 const std::vector<std::string>& suggestions) override {
        asked.push_back(word);
        offered.push_back(suggestions);
        if (answers.empty())
            return {};
        UnknownWordAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Called instead of AskUnknown when the engine has nothing to offer, as the QXQXQXZZJ test
    // shows.
    void NoSuggestions(const std::string& word) override { withoutSuggestions.push_back(word); }
};

UnknownWordAnswer Replace(const std::string& word) {
    return {UnknownWordAnswer::Action::Replace, word};
}
const UnknownWordAnswer kIgnore{UnknownWordAnswer::Action::Ignore, {}};
const UnknownWordAnswer kAbort{UnknownWordAnswer::Action::Abort, {}};
const UnknownWordAnswer kAdd{UnknownWordAnswer::Action::Add, {}};

// Separators cover spaces, punctuation and brackets but not the apostrophe or '!', so "don't"
// stays whole and "stop!" keeps its mark; an empty or separator-only clue yields no runs.
TEST(ClueWords, AreTheRunsBetweenSpacesAndSeparators) {
    struct Case {
        std::string clue;
        std::vector<std::string> words;
    } cases[] = {
        {"Hello, wrld.", {"Hello", "wrld"}},
        {"well-known", {"well", "known"}},
        {"  (a+b)=c  d\\e{f}g/h:i;j<k>l?m\"n\"",
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n"}},
        {"don't stop!", {"don't", "stop!"}},
        {"", {}},
        {" - ", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words;
        // Each run is an offset and length into the original clue, turned back into text here for
        // comparison.
        for (const ClueWord& w : ClueWords(c.clue))
            words.push_back(c.clue.substr(w.Offset, w.Length));
        EXPECT_EQ(words, c.words) << c.clue;
    }
}

TEST(SpellCheck, ReplacingAWordInAClueKeepsEveryOtherCharacter) {
    struct Case {
        std::string clue;
        std::vector<UnknownWordAnswer> answers;
        std::string mended;
    } cases[] = {
        {"Hello, wrld.", {Replace("world")}, "Hello, world."},
        {"(wrld)  is  \"big\"", {Replace("world")}, "(world)  is  \"big\""},
        {"a wel-known fact", {Replace("well")}, "a well-known fact"},
        {"wrld,wrld", {Replace("world"), kIgnore}, "world,wrld"},
        {"Hello, wrld.", {kIgnore}, "Hello, wrld."},
    };
    for (const Case& c : cases) {
        ScriptedUser user;
        user.answers.assign(c.answers.begin(), c.answers.end());
        SpellChecker checker(AmericanEngine(), user);
        EXPECT_EQ(checker.CheckClue(c.clue), c.mended) << c.clue;
        // In "wrld,wrld" each occurrence is asked separately, the first replaced and the second
        // ignored; an empty queue afterwards shows no answer was left over.
        EXPECT_TRUE(user.answers.empty()) << c.clue;
    }
}

TEST(SpellCheck, HyphenatedClueWordsAreCheckedPartByPart) {
    ScriptedUser user;
    SpellChecker checker(AmericanEngine(), user);
    EXPECT_EQ(checker.CheckClue("a well-known, self-made man"), "a well-known, self-made man");
    EXPECT_TRUE(user.asked.empty());
    EXPECT_FALSE(checker.UnknownSeen());

    // Only the misspelled half of a hyphenated word is put to the user.
    checker.CheckClue("well-knwn");
    EXPECT_EQ(user.asked, std::vector<std::string>{"knwn"});
}

TEST(SpellCheck, CreateModeChecksWordsThenCluesAndModifyModeCluesOnly) {
    const std::vector<std::string> words = {" ELEPHNT ", "", "TIGER", "ZEBRRA"};
    const std::vector<std::string> clues = {"A big animl", "", "  ", "Strped horse  "};
    {
        ScriptedUser user;
        user.answers = {Replace("ELEPHANT"), kIgnore, Replace("animal"), Replace("Striped")};
        SpellChecker checker(AmericanEngine(), user);
        std::vector<std::string> w = words, c = clues;
        EXPECT_EQ(checker.Run(true, w, c), SpellCheckOutcome::Complete);
        // Words are trimmed before checking and blank entries skipped; TIGER is known, so the
        // order is ELEPHNT, ZEBRRA, then the clue words, and ZEBRRA survives through kIgnore.
        EXPECT_EQ(user.asked, (std::vector<std::string>{"ELEPHNT", "ZEBRRA", "animl", "Strped"}));
        EXPECT_EQ(w, (std::vector<std::string>{"ELEPHANT", "", "TIGER", "ZEBRRA"}));
        // A mended clue is stored trimmed; an unchanged one keeps its exact text.
        EXPECT_EQ(c, (std::vector<std::string>{"A big animal", "", "  ", "Striped horse"}));
    }
    {
        ScriptedUser user;
        SpellChecker checker(AmericanEngine(), user);
        std::vector<std::string> w = words, c = clues;
        // With no queued answers every question gets the default answer, and modify mode never
        // looks at the word list.
        EXPECT_EQ(checker.Run(false, w, c), SpellCheckOutcome::Complete);
        EXPECT_EQ(user.asked, (std::vector<std::string>{"animl", "Strped"}));
        EXPECT_EQ(w, words);
        EXPECT_EQ(c, clues);
    }
}

TEST(SpellCheck, OutcomesAndTheSameMisspellingAskedAgain) {
    {
        ScriptedUser user;
        SpellChecker checker(AmericanEngine(), user);
        std::vector<std::string> w = {"CAT", "DOG"}, c = {"A pet, small.", ""};
        // AllKnown means no question was asked; the cases below return Complete once any question
        // was asked, even when nothing changed.
        EXPECT_EQ(checker.Run(true, w, c), SpellCheckOutcome::AllKnown);
        EXPECT_TRUE(user.asked.empty());
    }
    {
        ScriptedUser user;
        SpellChecker checker(AmericanEngine(), user);
        std::vector<std::string> w = {"ELEFANT", "ELEFANT"}, c = {};
        EXPECT_EQ(checker.Run(true, w, c), SpellCheckOutcome::Complete);
        // An answer for one occurrence is not carried to the next, so the duplicate is asked
        // again.
        EXPECT_EQ(user.asked, (std::vector<std::string>{"ELEFANT", "ELEFANT"}));
    }
    {
        // Abort keeps the replacements made so far and asks nothing more, clues included.
        ScriptedUser user;
        user.answers = {Replace("ELEPHANT"), kAbort};
        SpellChecker checker(AmericanEngine(), user);
        std::vector<std::string> w = {"ELEFANT", "DOGG", "MOUSSE"}, c = {"a clu"};
        // ELEFANT is replaced and DOGG gets Abort, so MOUSSE and the clue are never asked, giving
        // two questions.
        EXPECT_EQ(checker.Run(true, w, c), SpellCheckOutcome::Aborted);
        EXPECT_EQ(w, (std::vector<std::string>{"ELEPHANT", "DOGG", "MOUSSE"}));
        EXPECT_EQ(c, std::vector<std::string>{"a clu"});
        EXPECT_EQ(user.asked.size(), 2u);
    }
    {
        // Abort in the middle of a clue keeps what was mended in it before.
        ScriptedUser user;
        user.answers = {Replace("world"), kAbort};
        SpellChecker checker(AmericanEngine(), user);
        std::vector<std::string> w, c = {"wrld, bigg pland", "anothr"};
        EXPECT_EQ(checker.Run(true, w, c), SpellCheckOutcome::Aborted);
        // Abort came at bigg, so the first clue keeps world with the rest untouched and the second
        // clue is never checked.
        EXPECT_EQ(c, (std::vector<std::string>{"world, bigg pland", "anothr"}));
    }
}

TEST(SpellCheck, AnAddedWordIsAcceptedForTheRestOfTheCheck) {
    // Opens its own engine instead of the shared one, so the added word cannot reach other tests.
    auto engine = OpenHunspellEngine(American(), {});
    ASSERT_NE(engine, nullptr);
    ScriptedUser user;
    user.answers = {kAdd};
    SpellChecker checker(*engine, user);
    std::vector<std::string> w = {"Vorlanex", "Vorlanex"}, c = {"the Vorlanex game"};
    EXPECT_EQ(checker.Run(true, w, c), SpellCheckOutcome::Complete);
    // One question only: after Add, the second word and the clue word are accepted.
    EXPECT_EQ(user.asked, std::vector<std::string>{"Vorlanex"});
}

TEST(SpellCheck, AWordWithoutSuggestionsIsKeptWithANotice) {
    ScriptedUser user;
    SpellChecker checker(AmericanEngine(), user);
    std::vector<std::string> w = {"QXQXQXZZJ"}, c = {};
    EXPECT_EQ(checker.Run(true, w, c), SpellCheckOutcome::Complete);
    EXPECT_EQ(user.withoutSuggestions, std::vector<std::string>{"QXQXQXZZJ"});
    EXPECT_TRUE(user.asked.empty());
    // The unsuggestable word is left unchanged in the list.
    EXPECT_EQ(w, std::vector<std::string>{"QXQXQXZZJ"});
}

TEST(SpellCheck, AReplacementIsCutToTheLongestWord) {
    ScriptedUser user;
    user.answers = {Replace(std::string(300, 'a'))};
    SpellChecker checker(AmericanEngine(), user);
    // A 300-character answer comes back as exactly kReplacementCut characters.
    EXPECT_EQ(checker.CheckWord("ELEFANT").size(), kReplacementCut);
}

} // namespace
} // namespace vorlane
