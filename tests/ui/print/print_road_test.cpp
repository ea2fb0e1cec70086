/*
 * Follows the report path from the main window by key presses only. Ctrl+P opens Reports, and
 * Alt+V starts View/Print, which shows a status form until the report is done. Return closes that
 * form and the preview opens; Ctrl+X then goes back to Reports, and Alt+X closes it. Each step's
 * handler is queued with WhenOpen before the key that opens its window, nests the next one and
 * records each window's title. A watchdog closes any modal windows left open, so that a failed
 * step still ends the test.
 */
#include "core/collection_file.h"
#include "core/settings.h"
#include "core/test_collections.h"
#include "qt/page_fixture.h"
#include "support/gui_helpers.h"
#include "support/program_folders.h"
#include "support/scripted_prompter.h"
#include "ui/common/app_context.h"
#include "ui/main/main_win.h"
#include "ui/print/my_preview.h"
#include "ui/print/my_report.h"
#include "ui/print/report_form.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vorlane;
using namespace vorlane::testing;

// From a stored puzzle to the page on the screen, from the main window, by the keyboard alone.
namespace {

// Runs then on the next modal window of type T, once it is the active one; a window opened by
// an accelerator comes up only after its button's press animation.
template <class T> void WhenOpen(std::function<void(T*)> then, int tries = 400) {
    // Polls every 5 ms, and each attempt schedules the next. With the default 400 tries, a window
    // has at least about two seconds to appear and become active.
    QTimer::singleShot(5, [then, tries] {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (modal && modal->isVisible()) {
            if (QApplication::activeWindow() == modal) {
                then(modal);
                return;
            }
            // Visible but not yet active: activation is requested and the window is looked at
            // again on the next attempt.
            modal->activateWindow();
        }
        if (tries > 0)
            WhenOpen<T>(then, tries - 1);
        else
            ADD_FAILURE() << "no " << T::staticMetaObject.className() << " opened";
    });
}

void WhenReportDone(std::function<void(TReportForm*)> then) {
    // Each retry starts a fresh WhenOpen with the full 400 tries, so the wait lasts as long as the
    // form stays open and unfinished. Only the test's watchdog bounds it.
    WhenOpen<TReportForm>([then](TReportForm* form) {
        if (form->Finished()) {
            then(form);
            return;
        }
        WhenReportDone(then);
    });
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Sends to the focused widget, else the active modal window, else the active window; with none
    // of these, the assertion ends the helper.
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeModalWidget();
    if (!target)
        target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, modifiers);
}

struct PrintRoad : ::testing::Test {
    PrintRoad() {
        // Points the context and prompter at a temporary folder, saves test settings there and
        // writes a collection holding just the sample puzzle.
        UseTestFolders(context, prompter, start);
        Settings settings = TestSettings(start);
        SaveSettings(settings, SettingsFilePath(start.Path()));
        sample = test::SamplePuzzle();
        test::WriteCollection(start.File("A.VL3"), {sample});
        options.Languages = NoLanguages(start);
    }

    test::TempDir start;
    ScriptedPrompter prompter;
    AppContext context;
    MainWinOptions options;
    PuzzleRecord sample;
};

TEST_F(PrintRoad, CtrlPOpensReportsAndViewPrintOpensThePreviewOfTheRenderedPage) {
    TMainWin main(context, options);
    main.show();
    main.activateWindow();
    ProcessEvents();

    std::vector<std::string> seen;
    double previewWidth = 0;
    // Runs once Reports is up, and the copy to print must be the sample puzzle.
    WhenOpen<TMyReport>([&](TMyReport* report) {
        seen.push_back(report->windowTitle().toStdString());
        EXPECT_EQ(report->PrintCopy().Title(), sample.Title());
        WhenReportDone([&](TReportForm* form) {
            seen.push_back(form->windowTitle().toStdString());
            WhenOpen<TMyPreview>([&](TMyPreview* preview) {
                seen.push_back(preview->windowTitle().toStdString());
                previewWidth = preview->Page().PageWidth();
                EXPECT_DOUBLE_EQ(preview->Zoom(), 100);
                // Leaves the preview at once, and the next handler waits for Reports to be active
                // again.
                Key(Qt::Key_X, Qt::ControlModifier); // "E&xit" of the preview
                WhenOpen<TMyReport>([&](TMyReport* back) {
                    seen.push_back("back to " + back->windowTitle().toStdString());
                    Key(Qt::Key_X, Qt::AltModifier); // "E&xit" button
                });
            });
            // Pressed after the preview handler is queued, so the preview that follows is caught.
            Key(Qt::Key_Return); // the status window's OK
        });
        Key(Qt::Key_V, Qt::AltModifier); // "&View/Print"
    });
    // Should a step fail, the windows still close, so that the test ends.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        for (int i = 0; i < 10; ++i)
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
    });
    watchdog.start(30000);
    // Starts the chain; everything above runs only from the event loop as windows open.
    Key(Qt::Key_P, Qt::ControlModifier);
    // Waits up to four seconds for all four steps, then a little longer so that the final Alt+X
    // can close Reports before the checks.
    for (int i = 0; i < 400 && seen.size() < 4; ++i)
        QTest::qWait(10);
    QTest::qWait(200);
    EXPECT_EQ(seen, (std::vector<std::string>{"Reports", "Report Status Screen", "Puzzle Preview",
                                              "back to Reports"}));
    EXPECT_GT(previewWidth, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(prompter.Unexpected(), 0);
}

} // namespace
