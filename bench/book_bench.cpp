// A book of 100 generated puzzles: listing them in the main window's order, drawing every
// page with real fonts (the puzzles, and their answer keys unless none are asked for) and
// writing the whole book as PDF bytes.
#include "core/collection_file.h"
#include "core/random_source.h"
#include "core/settings.h"
#include "qt/page_renderer.h"
#include "qt/qt_text_metrics.h"
#include "render/picture_loader.h"
#include "render/puzzle_book.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Number of records the book collection holds; BookCollection cycles the sample's generated
// puzzles to reach it, so a sample with 7 generated puzzles gives each one 14 or 15 times.
constexpr int kPuzzles = 100;

// VORLANE_SAMPLE_DIR, when set, takes the place of the build directory as the folder holding
// SAMPLE.VL3.
std::string SamplePath() {
    const char* dir = std::getenv("VORLANE_SAMPLE_DIR");
    return std::string(dir ? dir : VORLANE_BIN_DIR) + "/SAMPLE.VL3";
}

// 100 puzzles in five categories, made from the sample's generated puzzles in turn; empty
// when the sample cannot be read.
std::string BookCollection() {
    // The static lambda runs once per process, so both Arg runs share one file; an empty result is
    // cached too, and every later call then skips.
    static const std::string path = [] {
        const vorlane::CollectionFile sample(SamplePath());
        std::vector<vorlane::PuzzleRecord> puzzles;
        for (int i = 0; i < sample.Count(); ++i) {
            vorlane::PuzzleRecord record;
            // Only records whose Generated() is true are kept; when none are, the empty path makes
            // the benchmark skip.
            if (sample.Read(i, record) && record.Generated())
                puzzles.push_back(record);
        }
        if (puzzles.empty())
            return std::string();
        const std::string file =
            (std::filesystem::temp_directory_path() / "vorlane-book-bench.VL3").string();
        // Removing any earlier file first makes the appends below start from an empty collection
        // instead of adding to a previous run's records.
        std::filesystem::remove(file);
        vorlane::CollectionFile collection(file);
        for (int i = 0; i < kPuzzles; ++i) {
            // The index wraps with the modulo: with 3 sample puzzles, record 4 is a copy of
            // puzzles[1].
            vorlane::PuzzleRecord record = puzzles[static_cast<std::size_t>(i) % puzzles.size()];
            // i % 5 spreads the records over five categories of 20 each.
            record.SetCategory("Book part " + std::to_string(i % 5));
            // Titles run from "Puzzle 1000" down to "Puzzle 901", the reverse of the append order.
            record.SetTitle("Puzzle " + std::to_string(1000 - i));
            // Any result other than Saved also yields an empty path, so the benchmark skips
            // instead of running on a partial collection.
            if (collection.Append(record) != vorlane::SaveResult::Saved)
                return std::string();
        }
        return file;
    }();
    return path;
}

void BM_Book100ToPdf(benchmark::State& state) {
    const std::string path = BookCollection();
    if (path.empty()) {
        state.SkipWithError("SAMPLE.VL3 was not found");
        return;
    }
    const vorlane::CollectionFile file(path);
    const vorlane::Settings settings = vorlane::Settings::Defaults(".");
    vorlane::BookOptions options;
    // The argument is an AnswerKeyPlacement cast to int at registration, so the End and None runs
    // differ only in where answer keys go.
    options.AnswerKeys = static_cast<vorlane::AnswerKeyPlacement>(state.range(0));
    const vorlane::QtTextMetrics metrics;
    const vorlane::FilePictureLoader pictures;
    // One seeded source is kept across iterations, so each iteration continues the same sequence
    // rather than restarting it.
    vorlane::RandomSource random(98);
    std::size_t pages = 0, bytes = 0;
    for (auto _ : state) {
        // Listing happens inside the timed loop, so its cost counts in every iteration along with
        // making and rendering.
        const std::vector<int> records = vorlane::BookRecords(file.List(), std::nullopt);
        vorlane::Book book =
            vorlane::MakeBook(file, records, settings, options, metrics, pictures, random);
        std::vector<vorlane::PageRenderer> renderers;
        renderers.reserve(book.Pages.size());
        // Each page is moved into its renderer; the book is rebuilt every iteration, so no
        // moved-from page is used again.
        for (vorlane::BookPage& page : book.Pages)
            renderers.emplace_back(std::move(page.Page));
        // The pointer list is built only after renderers is complete, so no pointer can be left
        // dangling by a reallocation.
        std::vector<const vorlane::PageRenderer*> list;
        for (const vorlane::PageRenderer& renderer : renderers)
            list.push_back(&renderer);
        const QByteArray pdf = vorlane::PageRenderer::RenderPdf(list, "Book");
        // Only the last iteration's page count and PDF size survive the loop for the counters
        // below.
        pages = list.size();
        bytes = static_cast<std::size_t>(pdf.size());
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Book100ToPdf)
    ->Arg(static_cast<int>(vorlane::AnswerKeyPlacement::End))
    ->Arg(static_cast<int>(vorlane::AnswerKeyPlacement::None))
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt runs offscreen unless a platform is already set, so the benchmark needs no display; the
    // QGuiApplication must exist before fonts are measured.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The temporary collection outlives every benchmark because BookCollection caches its path, so
    // it is removed only here.
    std::filesystem::remove(std::filesystem::temp_directory_path() / "vorlane-book-bench.VL3");
    return 0;
}
