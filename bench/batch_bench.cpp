// `vorlane batch` over 100 word lists of 20 words each, as a user runs it: the options read,
// 100 puzzles made on a 15 x 15 shape with the program's default creation settings
// (15 attempts, integration 6, every direction), and all of them written to a new
// collection in one crash-safe step.
#include "cli_app.h"
#include "shapes/shape_file.h"
#include "shapes/shape_record.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace vorlane;
namespace fs = std::filesystem;

// The words of the sample collection's lists, one a line, in a fixed order.
std::vector<std::string> SampleWords() {
    std::vector<std::string> words;
    for (const char* name : {"farm-animals.txt", "fruit.txt", "solar-system.txt",
                             "space-travel.txt", "vegetables.txt", "wild-animals.txt"}) {
        std::ifstream in(fs::path(VORLANE_SOURCE_DIR) / "data" / "sample" / name);
        std::string line;
        while (std::getline(in, line))
            if (!line.empty() && line.size() <= 15)
                words.push_back(line.substr(0, line.find(':')));
    }
    return words;
}

void BM_Batch100Lists20Words(benchmark::State& state) {
    const int attempts = static_cast<int>(state.range(0));
    const fs::path dir =
        fs::temp_directory_path() / ("vorlane-batch-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ::setenv("VORLANE_PROGRAM_DIR", dir.c_str(), 1);
    ShapeFile::InProgramDirectory(dir.string()).Append(ShapeRecord::Blank("Square", 15, 15));

    const std::vector<std::string> words = SampleWords();
    std::vector<std::string> args = {
        "batch",      (dir / "BATCH.VL3").string(), "--category", "Bench",
        "--attempts", std::to_string(attempts),     "--seed",     "1",
        "--quiet"};
    for (int k = 0; k < 100; ++k) {
        const fs::path list = dir / ("list" + std::to_string(k) + ".txt");
        std::ofstream out(list);
        out << "# Puzzle " << k + 1 << "\n";
        for (int w = 0; w < 20; ++w)
            out << words[static_cast<std::size_t>(k * 7 + w) % words.size()] << "\n";
        args.push_back(list.string());
    }

    int status = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(dir / "BATCH.VL3");
        state.ResumeTiming();
        std::ostringstream out;
        std::ostringstream err;
        status = cli::Run(args, out, err);
        if (status != 0)
            state.SkipWithError(err.str().c_str());
    }
    state.counters["puzzles/s"] = benchmark::Counter(
        100.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    fs::remove_all(dir);
    ::unsetenv("VORLANE_PROGRAM_DIR");
}
// 15 attempts is the program's default; 1 shows the cost around the grid builder.
BENCHMARK(BM_Batch100Lists20Words)->Arg(15)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
