// Creation runs with real words, in attempts per second: 15 x 15 with 20 words, 30 x 30 with
// 100 and with 330 words, each at integration 0, 2 and 6 (crossings never, allowed, sought).
// Attempts that the offensive-word check rejects and repeats count too, as each is a whole
// attempt's work. The words come from bench/data/english-words.txt.
#include "core/random_source.h"
#include "generate/grid_builder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace vorlane;

const std::vector<std::string>& EnglishWords() {
    static const std::vector<std::string> words = [] {
        std::ifstream in(VORLANE_BENCH_DATA_DIR "/english-words.txt");
        if (!in)
            throw std::runtime_error("cannot read english-words.txt");
        std::vector<std::string> list;
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#')
                list.push_back(line);
        return list;
    }();
    return words;
}

// count words drawn from the list, always the same ones for the same count.
PuzzleRecord WordList(int side, int count) {
    std::vector<std::string> words = EnglishWords();
    std::mt19937 order(static_cast<unsigned>(count));
    std::shuffle(words.begin(), words.end(), order);
    PuzzleRecord record;
    record.SetGridWidth(static_cast<std::int16_t>(side));
    record.SetGridHeight(static_cast<std::int16_t>(side));
    for (int entry = 1; entry <= count; ++entry) {
        record.SetWord(entry, words[static_cast<std::size_t>(entry - 1)]);
        record.SetClue(entry, "Clue " + std::to_string(entry));
    }
    record.SetWordCount(static_cast<std::int16_t>(count));
    return record;
}

CreateOptions Options(int integration, int attempts) {
    CreateOptions options;
    options.Directions = {true, true, true, true, true, true, true, true};
    options.Integration = integration;
    options.Attempts = attempts;
    return options;
}

// Arguments: side, word count, integration, attempts per run.
void BM_Attempts(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    PuzzleRecord working = WordList(side, static_cast<int>(state.range(1)));
    const ShapeRecord shape = ShapeRecord::Blank("Square", side, side);
    const CreateOptions options =
        Options(static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
    const OffensiveWordList filter;
    auto slots = std::make_unique<CandidateSlots>();
    RandomSource random(7);
    long long done = 0, rejected = 0;
    BuildProgress progress;
    progress.AttemptStarted = [&](int) { ++done; };
    progress.AbortRequested = [] { return false; };
    for (auto _ : state) {
        const BuildOutcome outcome =
            BuildThePuzzles(working, shape, options, filter, random, *slots, &progress);
        rejected += outcome.RejectedArrangements;
        benchmark::DoNotOptimize(slots->front().Score);
    }
    state.counters["attempts/s"] =
        benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
    state.counters["rejected"] = benchmark::Counter(
        done > 0 ? static_cast<double>(rejected) / static_cast<double>(done) : 0);
    state.counters["best"] = slots->front().Score;
}

void Workloads(benchmark::internal::Benchmark* b) {
    b->ArgNames({"side", "words", "integration", "attempts"});
    for (const auto& [side, words] : {std::pair{15, 20}, {30, 100}, {30, 330}})
        for (int integration : {0, 2, 6})
            b->Args({side, words, integration, 64});
}
BENCHMARK(BM_Attempts)->Apply(Workloads)->Unit(benchmark::kMillisecond);

// The largest run the program offers, as `vorlane create --attempts 999` makes it.
void BM_Square30Words330Attempts999(benchmark::State& state) {
    PuzzleRecord working = WordList(30, 330);
    const ShapeRecord shape = ShapeRecord::Blank("Square", 30, 30);
    const CreateOptions options = Options(6, 999);
    const OffensiveWordList filter;
    auto slots = std::make_unique<CandidateSlots>();
    RandomSource random(7);
    for (auto _ : state) {
        BuildThePuzzles(working, shape, options, filter, random, *slots);
        benchmark::DoNotOptimize(slots->front().Score);
    }
    state.counters["best"] = slots->front().Score;
}
BENCHMARK(BM_Square30Words330Attempts999)->Unit(benchmark::kMillisecond)->Iterations(3);

// The offensive-word check of finished attempts (the kept ones of 16 short runs, taken in
// turn so that no single grid is learnt), to set against the time of an attempt.
void BM_OffensiveCheck(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    PuzzleRecord working = WordList(side, static_cast<int>(state.range(1)));
    const ShapeRecord shape = ShapeRecord::Blank("Square", side, side);
    const CreateOptions options = Options(static_cast<int>(state.range(2)), 8);
    const OffensiveWordList filter;
    std::vector<CandidateSlot> kept;
    auto slots = std::make_unique<CandidateSlots>();
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        RandomSource random(seed);
        BuildThePuzzles(working, shape, options, filter, random, *slots);
        for (const CandidateSlot& slot : *slots)
            if (slot.Score > 0)
                kept.push_back(slot);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const CandidateSlot& slot = kept[next];
        next = next + 1 == kept.size() ? 0 : next + 1;
        benchmark::DoNotOptimize(TestBadWords(slot.Puzzle, slot.Placed, filter));
    }
}
BENCHMARK(BM_OffensiveCheck)
    ->ArgNames({"side", "words", "integration"})
    ->Args({15, 20, 6})
    ->Args({30, 100, 6})
    ->Args({30, 330, 6})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
