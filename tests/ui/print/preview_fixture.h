#pragma once

#include "core/puzzle_record.h"
#include "core/test_collections.h"
#include "qt/page_fixture.h"
#include "qt/page_renderer.h"
#include "qt/qt_text_metrics.h"
#include "render/picture_loader.h"
#include "support/gui_helpers.h"
#include "support/program_folders.h"
#include "support/scripted_prompter.h"
#include "ui/common/app_context.h"
#include "ui/print/my_preview.h"
#include "ui/print/page_printer.h"
#include "ui/print/preview_job.h"

#include <QAction>
#include <QString>
#include <QWidget>

#include <memory>

#include <vector>

namespace vorlane::testing {

// Saves a picture of the window for looking at, when the test run asks for one.
inline void Screenshot(QWidget& window, const char* name) {
    const QString dir = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        window.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name));
}

// A printer that keeps the print runs it was asked for.
class FakePagePrinter : public PagePrinter {
public:
    struct Run {
        int Copies = 0;
        QString Title;
        double PageWidth = 0;
    };
    bool Defined = true;
    int DriverCopies = 99;
    bool Printing = false;
    bool Fails = false;
    int SetupCopies = 1;
    std::vector<Run> Runs;

    bool HasPrinter() override { return Defined; }
    int MaxCopies() override { return DriverCopies; }
    bool Busy() override { return Printing; }
    int DefaultCopies() override { return SetupCopies; }
    bool Print(const PageRenderer& page, int copies, const QString& jobTitle) override {
        Runs.push_back({copies, jobTitle, page.PageWidth()});
        return !Fails;
    }
    std::vector<int> Copies() const {
        std::vector<int> copies;
        for (const Run& run : Runs)
            copies.push_back(run.Copies);
        return copies;
    }
};

// What the print job hands the preview: the sample puzzle's page recorded with real fonts
// from a fixed seed, as "View/Print" records it.
class PreviewFixture {
public:
    static constexpr std::uint64_t kSeed = 1998;

    explicit PreviewFixture(PrintOptions options = PrintOptions(),
                            PuzzleRecord puzzle = test::SamplePuzzle())
        : printCopy(std::move(puzzle)) {
        UseTestFolders(context, prompter, start);
        context.settings = TestSettings(start);
        context.printer = &printer;
        Record(options);
    }

    void Record(const PrintOptions& options) {
        RandomSource random(kSeed);
        const QtTextMetrics metrics;
        const FilePictureLoader pictures;
        job.Page = RecordPage(printCopy, options, metrics, random, pictures);
        StoreFittedFontSizes(job.Page.Run.Results, printCopy);
        job.PrintCopy = &printCopy;
        job.Options = options;
        job.Seed = kSeed;
    }

    // The preview shown and active, as the print job's exec shows it.
    TMyPreview& Open() {
        preview = std::make_unique<TMyPreview>(context, job);
        // Shown without blocking, so that the modal window a test waits for is always one
        // the preview opened, never the preview itself.
        preview->setModal(false);
        preview->show();
        preview->activateWindow();
        ProcessEvents();
        return *preview;
    }
    // Runs a menu command of the preview.
    void Trigger(const char* action) {
        auto* a = preview->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
        ProcessEvents();
    }

    test::TempDir start;
    ScriptedPrompter prompter;
    FakePagePrinter printer;
    AppContext context;
    PuzzleRecord printCopy;
    PreviewJob job;
    std::unique_ptr<TMyPreview> preview;
};

} // namespace vorlane::testing
