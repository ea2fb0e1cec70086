// A spell check of a full puzzle: 330 words and 330 clues against the American dictionary,
// once with every text known and once with one word in ten misspelled (each then asks the
// dictionary for suggestions, the slow part of a check). Opening the dictionary is measured
// on its own: it happens once per check.
#include "language/spell_check.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace vorlane;

HunspellFiles American() {
    return FindSpellingDictionary(SpellingLanguage::American,
                                  LanguageSearch::ForProgram("/nonexistent-program-dir"))
        .value_or(HunspellFiles{});
}

class IgnoringUser : public SpellCheckUser {
public:
    UnknownWordAnswer AskUnknown(const std::string&, const std::vector<std::string>&) override {
        return {};
    }
    void NoSuggestions(const std::string&) override {}
};

void FullPuzzle(bool misspelled, std::vector<std::string>& words, std::vector<std::string>& clues) {
    static const char* const kWords[] = {"ELEPHANT", "GIRAFFE", "TIGER",   "MONKEY", "ZEBRA",
                                         "KANGAROO", "PENGUIN", "DOLPHIN", "RABBIT", "SQUIRREL"};
    static const char* const kClues[] = {
        "A large gray animal with a trunk.",       "The tallest animal, with a long neck.",
        "A big striped cat (it hunts alone).",     "It swings from tree to tree; loves bananas.",
        "A horse-like animal in black and white.", "It hops, and carries its young in a pouch.",
        "A bird that cannot fly, but swims well.", "A clever sea mammal, well-known for tricks.",
        "It has long ears and a short tail.",      "It gathers nuts for the winter."};
    words.clear();
    clues.clear();
    for (int i = 0; i < 330; ++i) {
        std::string word = kWords[i % 10];
        std::string clue = kClues[(i / 10) % 10];
        if (misspelled && i % 10 == 3) {
            word += "X";
            clue = "A mispeled clue " + clue;
        }
        words.push_back(word);
        clues.push_back(clue);
    }
}

void BM_OpenAmerican(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenHunspellEngine(American(), {}));
}
BENCHMARK(BM_OpenAmerican)->Unit(benchmark::kMillisecond);

void BM_SpellCheck330(benchmark::State& state) {
    const auto engine = OpenHunspellEngine(American(), {});
    if (!engine) {
        state.SkipWithError("the American dictionary is not installed");
        return;
    }
    std::vector<std::string> words, clues;
    for (auto _ : state) {
        state.PauseTiming();
        FullPuzzle(state.range(0) != 0, words, clues);
        state.ResumeTiming();
        IgnoringUser user;
        SpellChecker checker(*engine, user);
        benchmark::DoNotOptimize(checker.Run(true, words, clues));
    }
}
BENCHMARK(BM_SpellCheck330)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
