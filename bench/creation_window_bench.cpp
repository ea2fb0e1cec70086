// The progress window of a long creation run (30 x 30 cells, 330 words, 999 attempts): the
// longest time the window goes without handling its events, and how long Abort takes to end
// the run once clicked.
#include "generate/grid_builder.h"
#include "ui/common/app_context.h"
#include "ui/generate/creation_attempts.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace {

using namespace vorlane;
using Clock = std::chrono::steady_clock;

PuzzleRecord ManyWords() {
    PuzzleRecord record;
    record.SetGridWidth(30);
    record.SetGridHeight(30);
    std::mt19937 letters(12345);
    std::uniform_int_distribution<int> length(4, 12);
    std::uniform_int_distribution<int> letter('a', 'z');
    for (int entry = 1; entry <= 330; ++entry) {
        std::string word;
        for (int n = length(letters); n > 0; --n)
            word += static_cast<char>(letter(letters));
        record.SetWord(entry, word);
    }
    record.SetWordCount(330);
    return record;
}

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_AbortALongRun(benchmark::State& state) {
    AppContext context;
    PuzzleRecord working = ManyWords();
    const ShapeRecord shape = ShapeRecord::Blank("Square", 30, 30);
    CreateOptions options;
    options.Attempts = 999;
    const OffensiveWordList filter;
    auto kept = std::make_unique<CandidateSlots>();
    RandomSource random(7);
    double longestGap = 0;
    double abortLatency = 0;
    int attempts = 0;

    for (auto _ : state) {
        std::optional<Clock::time_point> lastTurn;
        Clock::time_point clicked;
        // Every call of the window's progress hands the event loop a turn; the gaps are
        // counted from the run's first turn on.
        auto turn = [&] {
            const Clock::time_point now = Clock::now();
            if (lastTurn)
                longestGap = std::max(longestGap, Milliseconds(now - *lastTurn));
            lastTurn = now;
        };
        TCreationAttempts window(context, [&](const BuildProgress& progress) {
            BuildProgress timed;
            timed.AttemptStarted = [&](int attempt) {
                turn();
                progress.AttemptStarted(attempt);
            };
            timed.AbortRequested = [&] {
                turn();
                return progress.AbortRequested();
            };
            const BuildOutcome outcome =
                BuildThePuzzles(working, shape, options, filter, random, *kept, &timed);
            abortLatency = std::max(abortLatency, Milliseconds(Clock::now() - clicked));
            attempts = outcome.LastAttempt;
            return outcome;
        });
        auto* button = window.findChild<QPushButton*>(QStringLiteral("abortButton"));
        // Abort half a second into the run, then Ok once it has ended.
        QTimer::singleShot(500, &window, [&] {
            clicked = Clock::now();
            button->click();
        });
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &window, [&] {
            if (window.Finished())
                button->click();
        });
        poll.start(10);
        window.exec();
    }
    state.counters["longest_gap_ms"] = longestGap;
    state.counters["abort_latency_ms"] = abortLatency;
    state.counters["attempts_before_abort"] = attempts;
}
BENCHMARK(BM_AbortALongRun)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
