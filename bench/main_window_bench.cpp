// The main window on everyday and large collections: start-up with the lists filled, and
// switching the shown category. The puzzle editor on a full puzzle: opening it, and Create's
// checks over its 330 rows.
#include "bench_collections.h"
#include "core/settings.h"
#include "ui/common/app_context.h"
#include "ui/common/prompter.h"
#include "ui/editor/word_list.h"
#include "ui/main/main_win.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using vorlane::bench::BenchFolder;
using vorlane::bench::SparseCollection;

// Answers every question with No and every dialog with Cancel.
class SilentPrompter : public vorlane::Prompter {
public:
    // Messages are dropped, so nothing waits on a user during a timed loop.
    void Inform(const QString&, const QString&) override {}
    bool AskYesNo(const QString&, const QString&) override { return false; }
    Answer AskYesNoCancel(const QString&, const QString&) override { return Answer::Cancel; }
    // Both file dialogs return no path, as a cancelled dialog would.
    std::optional<QString> OpenFile(const vorlane::FileDialogRequest&) override { return {}; }
    std::optional<QString> SaveFile(const vorlane::FileDialogRequest&) override { return {}; }
    std::optional<vorlane::FontChoice> ChooseFont(const QString&,
                                                  const vorlane::FontChoice&) override {
        return {};
    }
    std::optional<QColor> ChooseColor(const QString&, const QColor&) override { return {}; }
    // Printer setup and opening documents report failure without doing anything.
    bool PrinterSetup() override { return false; }
    bool OpenDocument(const QString&) override { return false; }
};

// Writes the settings file under BenchFolder() before any benchmark builds a window, with tips off
// and LastGroup set from SparseCollection(records).
struct Fixture {
    explicit Fixture(int records) {
        // The program subfolder is made because context.programDir points at it.
        std::filesystem::create_directories(BenchFolder() + "/program");
        context.startDir = BenchFolder();
        context.programDir = BenchFolder() + "/program";
        // A fixed screen size takes the place of the real display, so every machine gives the same
        // value.
        context.screen = QSize(1280, 1024);
        // The context keeps only this pointer; prompter is declared before context, so it is built
        // first and destroyed last.
        context.prompter = &prompter;
        vorlane::Settings settings = vorlane::Settings::Defaults(BenchFolder());
        settings.ShowTips = false;
        settings.LastGroup = SparseCollection(records);
        vorlane::SaveSettings(settings, vorlane::SettingsFilePath(BenchFolder()));
    }
    SilentPrompter prompter;
    vorlane::AppContext context;
};

void BM_StartUpAndShow(benchmark::State& state) {
    Fixture fixture(static_cast<int>(state.range(0)));
    // The window is built, shown and destroyed inside the loop, so every iteration times start-up
    // and tear-down both.
    for (auto _ : state) {
        vorlane::TMainWin window(fixture.context);
        window.show();
        // Lets the events queued by show() run before the puzzle count is read.
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.Lists().PuzzleBox().Count());
    }
    state.SetLabel(std::to_string(state.range(0)) + " puzzles");
}
BENCHMARK(BM_StartUpAndShow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SwitchCategory(benchmark::State& state) {
    Fixture fixture(static_cast<int>(state.range(0)));
    vorlane::TMainWin window(fixture.context);
    window.show();
    auto* categories = window.findChild<QListWidget*>(QStringLiteral("categoryListBox"));
    int row = 0;
    for (auto _ : state) {
        // Row starts at 0, so the first iteration selects row 1 and later ones wrap back to 0
        // after the last row.
        row = (row + 1) % categories->count();
        categories->setCurrentRow(row);
        benchmark::DoNotOptimize(window.Lists().PuzzleBox().Count());
    }
    // The label is the record count divided by 20, e.g. 10000 gives "500 titles a category".
    state.SetLabel(std::to_string(state.range(0) / 20) + " titles a category");
}
BENCHMARK(BM_SwitchCategory)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A working record with all 330 words and long clues, as New leaves it once typed. New
// itself opens no editor here, so that the benchmark opens its own.
void NewFullPuzzle(vorlane::TMainWin& window) {
    // With EditorOpensNothing the editor hook does nothing, so only the working record is reset
    // here.
    window.MakeNewPuzzle();
    vorlane::PuzzleRecord& working = window.WorkingRecord();
    working.SetTitle("Everything");
    working.SetCategory("Bench");
    for (int i = 1; i <= vorlane::PuzzleRecord::kMaxWords; ++i) {
        working.SetWord(i, "WORD" + std::to_string(i));
        // Each clue is 140 copies of one letter chosen by i % 26: i = 27 gives 140 'b's.
        working.SetClue(i, std::string(140, static_cast<char>('a' + i % 26)));
    }
}

vorlane::MainWinOptions EditorOpensNothing() {
    vorlane::MainWinOptions options;
    // Replaces the puzzle-editor hook with one that does nothing, so MakeNewPuzzle opens no
    // window.
    options.Windows.PuzzleEditor = [](vorlane::TMainWin&, const QString&) {};
    return options;
}

void BM_OpenPuzzleEditor(benchmark::State& state) {
    Fixture fixture(1000);
    vorlane::TMainWin window(fixture.context, EditorOpensNothing());
    window.show();
    NewFullPuzzle(window);
    for (auto _ : state) {
        // A fresh editor on the same working record is built, shown and destroyed in every
        // iteration.
        vorlane::TWordList editor(window, QStringLiteral("Create New Puzzle"));
        editor.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(editor.GetWordCount());
    }
    state.SetLabel("330 words with clues");
}
BENCHMARK(BM_OpenPuzzleEditor)->Unit(benchmark::kMillisecond);

// Create up to its last check: the word in row 330 is too long for the 15 x 15 shape, so the
// run itself does not start.
void BM_CreateChecks(benchmark::State& state) {
    Fixture fixture(1000);
    vorlane::TMainWin window(fixture.context, EditorOpensNothing());
    window.show();
    NewFullPuzzle(window);
    // Thirty letters cannot fit the 15-wide shape set below, so this row fails Create's length
    // check.
    window.WorkingRecord().SetWord(330, std::string(30, 'W'));
    vorlane::TWordList editor(window, QStringLiteral("Create New Puzzle"));
    editor.show();
    QApplication::processEvents();
    // CurrentShape() is assigned through the returned reference after the editor is open, so the
    // checks see the 15 x 15 square.
    window.CurrentShape() = vorlane::ShapeRecord::Blank("Square", 15, 15);
    auto* create = editor.findChild<QPushButton*>(QStringLiteral("createButton"));
    for (auto _ : state) {
        // The checks stop before a run starts, so the working record stays the same and every
        // click repeats identical work.
        create->click();
        benchmark::DoNotOptimize(window.WorkingRecord().WordCount());
    }
}
BENCHMARK(BM_CreateChecks)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Offscreen unless a platform is already set; widgets need a QApplication, not just a
    // QGuiApplication.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
