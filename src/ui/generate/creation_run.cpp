#include "ui/generate/creation_run.h"

#include "generate/create_options.h"
#include "generate/grid_builder.h"
#include "generate/word_filter.h"
#include "ui/common/app_context.h"
#include "ui/common/ui_text.h"
#include "ui/generate/created_puzzle.h"
#include "ui/generate/creation_attempts.h"
#include "ui/main/main_win.h"

#include <QApplication>

namespace vorlane {

namespace {

// The hourglass of a run that shows no window, put back however the run ends.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

bool RunCreation(TMainWin& main, const ShapeRecord& shape, QWidget* parent) {
    AppContext& context = main.Context();
    const CreateOptions options = CreateOptions::FromSettings(context.settings);
    const OffensiveWordList filter = OffensiveWordList::Load(context.programDir);
    // The builder gives the working record back as it found it, so this is what the user
    // entered.
    const int enteredCount = main.WorkingRecord().UsedWordCount();

    auto build = [&](const BuildProgress* progress) {
        return BuildThePuzzles(main.WorkingRecord(), shape, options, filter, context.random,
                               main.Candidates(), progress);
    };
    BuildOutcome outcome;
    if (options.Attempts <= 1) {
        const WaitCursor wait;
        outcome = build(nullptr);
    } else {
        TCreationAttempts progress(
            context, [&](const BuildProgress& report) { return build(&report); }, parent);
        progress.exec();
        outcome = progress.Outcome();
    }

    // A run that kept nothing has nothing to show or save; the user hears why instead.
    if (const auto empty = EmptyRunMessage(outcome.Cause)) {
        ShowMessage(*context.prompter, *empty);
        return false;
    }

    TCreatedPuzzle result(main, enteredCount, filter, parent);
    result.exec();
    return result.Saved();
}

} // namespace vorlane
