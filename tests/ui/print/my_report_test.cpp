/*
 * Tests the TMyReport reports window and the TReportForm status run it starts. Check boxes, radio
 * buttons and number fields are shown from context.settings and write back to it on each change. A
 * puzzle's page layout overrides lower case, grid lines and columns, and the font menu and bonus
 * question change only the window's print copy. View/Print runs the report and hands a PreviewJob
 * on. The ReportWindow fixture replaces the window's layout choice and preview with PrintWindows
 * callbacks: a test sets nextLayout to answer the next choice and reads previews afterwards.
 * Report runs go on through the event loop, so WhenReportDone waits for Finished before acting on
 * the status window.
 */
#include "layouts/layout_geometry.h"
#include "layouts/page_layout_record.h"
#include "layouts/page_object.h"
#include "qt/page_fixture.h"
#include "qt/qt_text_metrics.h"
#include "render/picture_loader.h"
#include "render/report_renderer.h"
#include "support/gui_helpers.h"
#include "support/program_folders.h"
#include "support/scripted_prompter.h"
#include "ui/common/app_context.h"
#include "ui/editor/bonus_question.h"
#include "ui/print/my_report.h"
#include "ui/print/report_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace vorlane;
using namespace vorlane::testing;

namespace {

// A QString copy of the engine's words warning, so it compares directly with prompter messages.
const QString kWordsWarning = QString::fromLatin1(vorlane::kWordsWarning);

PageObject MakeObject(PageObjectKind kind, const char* name, DesignRect bounds) {
    // Every object gets Arial 12, three columns, alignment 1 and the transparent flag; tests then
    // change single fields.
    PageObject object;
    object.SetKind(kind);
    object.SetObjectName(name);
    object.SetBounds(bounds);
    object.SetFontName("Arial");
    object.SetFontSize(12);
    object.SetColumns(3);
    object.SetAlignment(1);
    object.SetTransparent(true);
    return object;
}

// A Letter page at 48 design pixels per inch holding the given objects.
PageLayoutRecord LayoutOf(const std::vector<PageObject>& objects) {
    PageLayoutRecord layout = BuiltInDefaultLayout();
    // The object count is set to 0 first, so only the given objects remain; a failed AddObject
    // fails the test without stopping it.
    layout.SetObjectCount(0);
    for (const PageObject& object : objects)
        EXPECT_TRUE(layout.AddObject(object));
    return layout;
}

PuzzleRecord WithLayout(PuzzleRecord puzzle, const PageLayoutRecord& layout) {
    // Copies the whole layout byte span over the front of the puzzle's layout; the puzzle is taken
    // by value, so the caller's stays unchanged.
    std::copy(layout.Span().begin(), layout.Span().end(), puzzle.PageLayout().begin());
    return puzzle;
}

// Runs then on the status window of the next report run, once its run has ended.
void AwaitReport(QPointer<TReportForm> form, std::function<void(TReportForm*)> then) {
    // A QPointer becomes null if the form is destroyed meanwhile, which ends the polling without
    // calling then.
    if (!form)
        return;
    if (!form->Finished()) {
        // Checks again every 5 ms from a single-shot timer, so the event loop keeps running the
        // report between checks.
        QTimer::singleShot(5, [form, then] { AwaitReport(form, then); });
        return;
    }
    then(form);
}
void WhenReportDone(std::function<void(TReportForm*)> then) {
    // The form appears before its run ends, so the handler starts polling instead of acting at
    // once.
    OnNextModalOf<TReportForm>(
        [then](TReportForm* form) { AwaitReport(QPointer<TReportForm>(form), then); });
}

struct ReportWindow : ::testing::Test {
    ReportWindow() {
        UseTestFolders(context, prompter, start);
        context.settings = TestSettings(start);
        puzzle = test::SamplePuzzle();
        // Each call is counted. Without nextLayout it answers false, as a cancelled choice, and
        // leaves the copy alone. Otherwise it writes nextLayout's bytes into the copy's layout.
        windows.ChooseLayout = [this](AppContext&, PuzzleRecord& copy, QWidget*) {
            ++layoutChoices;
            if (!nextLayout)
                return false;
            std::copy(nextLayout->Span().begin(), nextLayout->Span().end(),
                      copy.PageLayout().begin());
            return true;
        };
        // The preview only records the job; tests inspect it after the command returns.
        windows.Preview = [this](AppContext&, PreviewJob job, QWidget*) {
            previews.push_back(job);
        };
    }

    std::unique_ptr<TMyReport> Open(const PuzzleRecord& record) {
        auto window = std::make_unique<TMyReport>(context, record, windows);
        // Shown without blocking, so that the windows it opens are the modal ones.
        window->setModal(false);
        window->show();
        window->activateWindow();
        ProcessEvents();
        return window;
    }

    bool Checked(QWidget* w, const char* name) { return Find<QCheckBox>(w, name)->isChecked(); }
    QString Field(QWidget* w, const char* name) { return Find<QLineEdit>(w, name)->text(); }

    test::TempDir start;
    ScriptedPrompter prompter;
    AppContext context;
    PuzzleRecord puzzle;
    PrintWindows windows;
    // Empty means the next layout choice is cancelled.
    std::optional<PageLayoutRecord> nextLayout;
    int layoutChoices = 0;
    std::vector<PreviewJob> previews;
};

TEST_F(ReportWindow, OpensOnTheSettingsAndWritesEachOptionAsItChanges) {
    Settings& s = context.settings;
    s.PrintTitle = false;
    s.PrintBody = true;
    s.PrintWords = false;
    s.PrintBonus = true;
    s.AnswerKey = true;
    s.ClueUnderscore = true;
    s.PartialUnderscore = false;
    // WordOption 4 is the partial-words choice, which the window shows by checking
    // partialWordsRadioButton.
    s.WordOption = 4;
    s.FirstLetters = 2;
    s.LastLetters = 0;
    auto w = Open(puzzle);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Reports"));
    if (const QString dir = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR"); !dir.isEmpty())
        w->grab().save(dir + QStringLiteral("/reports.png"));
    EXPECT_FALSE(Checked(w.get(), "partTitleCheckBox"));
    EXPECT_TRUE(Checked(w.get(), "partBodyCheckBox"));
    EXPECT_FALSE(Checked(w.get(), "partWordsCheckBox"));
    EXPECT_TRUE(Checked(w.get(), "partBonusCheckBox"));
    EXPECT_TRUE(Checked(w.get(), "answerKeyCheckBox"));
    EXPECT_TRUE(Checked(w.get(), "cluesUnderCheckBox"));
    EXPECT_FALSE(Checked(w.get(), "partialUnderCheckBox"));
    EXPECT_TRUE(Find<QRadioButton>(w.get(), "partialWordsRadioButton")->isChecked());
    EXPECT_EQ(Field(w.get(), "firstLetsEdit"), QStringLiteral("2"));
    EXPECT_EQ(Field(w.get(), "lastLetsEdit"), QStringLiteral("0"));
    EXPECT_EQ(w->focusWidget(), Find<QPushButton>(w.get(), "viewButton"));

    // Every box is its setting.
    const std::pair<const char*, bool Settings::*> boxes[] = {
        {"partTitleCheckBox", &Settings::PrintTitle},
        {"partBodyCheckBox", &Settings::PrintBody},
        {"partWordsCheckBox", &Settings::PrintWords},
        {"partBonusCheckBox", &Settings::PrintBonus},
        {"answerKeyCheckBox", &Settings::AnswerKey},
        {"useGridCheckBox", &Settings::UseGrid},
        {"lowerCaseCheckBox", &Settings::LowerCase},
        {"partialUnderCheckBox", &Settings::PartialUnderscore},
    };
    // Each click toggles its setting, and a second click restores it, so every pass starts from
    // the preset values.
    for (const auto& [name, setting] : boxes) {
        const bool before = s.*setting;
        Click(w.get(), name);
        EXPECT_EQ(s.*setting, !before) << name;
        Click(w.get(), name);
        EXPECT_EQ(s.*setting, before) << name;
    }

    // The word option chooses which of the list's own controls apply.
    struct Case {
        const char* radio;
        int option;
        bool clues, partial;
    };
    // Only the clues option (2) enables the clues-under box. Only the partial option (4) enables
    // the partial-under box and both letter fields.
    const Case cases[] = {{"normalWordsRadioButton", 1, false, false},
                          {"cluesRadioButton", 2, true, false},
                          {"scrambleWordsRadioButton", 3, false, false},
                          {"partialWordsRadioButton", 4, false, true}};
    for (const Case& c : cases) {
        Click(w.get(), c.radio);
        EXPECT_EQ(s.WordOption, c.option);
        EXPECT_EQ(Find<QCheckBox>(w.get(), "cluesUnderCheckBox")->isEnabled(), c.clues) << c.radio;
        EXPECT_EQ(Find<QCheckBox>(w.get(), "partialUnderCheckBox")->isEnabled(), c.partial);
        EXPECT_EQ(Find<QLineEdit>(w.get(), "firstLetsEdit")->isEnabled(), c.partial);
        EXPECT_EQ(Find<QLineEdit>(w.get(), "lastLetsEdit")->isEnabled(), c.partial);
    }
    Click(w.get(), "cluesRadioButton");
    // ClueUnderscore was preset true, and the box is usable only with option 2, which is why the
    // clues radio is clicked first.
    Click(w.get(), "cluesUnderCheckBox");
    EXPECT_FALSE(s.ClueUnderscore);
}

TEST_F(ReportWindow, AWordOptionOutsideItsRangeChecksNoButtonAndLeavesTheControls) {
    // 7 lies outside 1 to 4: no radio is checked, and the setting is kept as it is rather than
    // clamped.
    context.settings.WordOption = 7;
    auto w = Open(puzzle);
    for (const char* name : {"normalWordsRadioButton", "cluesRadioButton",
                             "scrambleWordsRadioButton", "partialWordsRadioButton"})
        EXPECT_FALSE(Find<QRadioButton>(w.get(), name)->isChecked()) << name;
    EXPECT_EQ(context.settings.WordOption, 7);
}

TEST_F(ReportWindow, NumberFieldsTakeWholeNumbersAndFallBackToOne) {
    context.settings.WordOption = 4;
    auto w = Open(puzzle);
    struct Case {
        const char* field;
        std::int32_t Settings::*setting;
        QString typed;
        std::int32_t value;
        QString shown;
    };
    const Case cases[] = {
        {"numColumnsEdit", &Settings::NumColumns, QStringLiteral("5"), 5, QStringLiteral("5")},
        {"numColumnsEdit", &Settings::NumColumns, QStringLiteral("x"), 1, QString()},
        {"numColumnsEdit", &Settings::NumColumns, QStringLiteral("-"), 1, QString()},
        {"firstLetsEdit", &Settings::FirstLetters, QStringLiteral("0"), 0, QStringLiteral("0")},
        {"firstLetsEdit", &Settings::FirstLetters, QString(), 1, QString()},
        {"lastLetsEdit", &Settings::LastLetters, QStringLiteral("9"), 9, QStringLiteral("9")},
        {"lastLetsEdit", &Settings::LastLetters, QStringLiteral(" "), 1, QString()},
    };
    for (const Case& c : cases) {
        // 42 is set first so that the write from typing is visible. Text that is not a whole
        // number ("x", "-", empty, a space) stores 1 and leaves the field empty. "0" is kept for
        // the letter fields.
        context.settings.*c.setting = 42;
        Type(w.get(), c.field, c.typed);
        EXPECT_EQ(context.settings.*c.setting, c.value) << c.field << " " << c.typed.toStdString();
        EXPECT_EQ(Field(w.get(), c.field), c.shown) << c.field;
    }
}

TEST_F(ReportWindow, ZeroColumnsIsRefusedBeforeAnythingIsRendered) {
    auto w = Open(puzzle);
    // The field accepts 0; the refusal comes only when View is pressed.
    Type(w.get(), "numColumnsEdit", QStringLiteral("0"));
    Find<QPushButton>(w.get(), "viewButton")->setFocus();
    Click(w.get(), "viewButton");
    EXPECT_EQ(prompter.Last().text, QStringLiteral("Invalid number of columns specified."));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
    // Focus goes back to the columns field, and no preview job is made.
    EXPECT_EQ(w->focusWidget(), Find<QLineEdit>(w.get(), "numColumnsEdit"));
    EXPECT_TRUE(previews.empty());
}

TEST_F(ReportWindow, TheLayoutOverridesLowerCaseGridLinesAndColumns) {
    // The grid object carries lower case and grid lines, and the list carries 5 columns; opening a
    // puzzle with both copies them into the settings.
    PageObject grid = MakeObject(PageObjectKind::PuzzleGrid, "Puzzle", {20, 60, 380, 400});
    grid.SetLowerCase(true);
    grid.SetTransparent(true); // the grid object's "use grid lines" flag
    PageObject list = MakeObject(PageObjectKind::WordsClues, "Words", {20, 410, 380, 500});
    list.SetColumns(5);
    const PageLayoutRecord withBoth =
        LayoutOf({MakeObject(PageObjectKind::Title, "Title", {20, 10, 380, 50}), grid, list});
    const PageLayoutRecord withNeither =
        LayoutOf({MakeObject(PageObjectKind::Title, "Title", {20, 10, 380, 50})});

    context.settings.LowerCase = false;
    context.settings.UseGrid = false;
    context.settings.NumColumns = 7;
    {
        auto w = Open(WithLayout(puzzle, withBoth));
        EXPECT_TRUE(context.settings.LowerCase);
        EXPECT_TRUE(context.settings.UseGrid);
        EXPECT_EQ(context.settings.NumColumns, 5);
        EXPECT_TRUE(Checked(w.get(), "lowerCaseCheckBox"));
        EXPECT_TRUE(Checked(w.get(), "useGridCheckBox"));
        EXPECT_EQ(Field(w.get(), "numColumnsEdit"), QStringLiteral("5"));
        // The user can still change them afterwards.
        Click(w.get(), "lowerCaseCheckBox");
        EXPECT_FALSE(context.settings.LowerCase);
    }
    // Without such objects the columns go back to 3 and the boxes show the settings.
    context.settings.LowerCase = true;
    context.settings.UseGrid = false;
    context.settings.NumColumns = 7;
    auto w = Open(WithLayout(puzzle, withNeither));
    // With no list object, the columns reset to 3, while the LowerCase and UseGrid settings are
    // kept and shown.
    EXPECT_EQ(context.settings.NumColumns, 3);
    EXPECT_EQ(Field(w.get(), "numColumnsEdit"), QStringLiteral("3"));
    EXPECT_TRUE(context.settings.LowerCase);
    EXPECT_TRUE(Checked(w.get(), "lowerCaseCheckBox"));
    EXPECT_FALSE(Checked(w.get(), "useGridCheckBox"));

    // Choosing another layout takes up its overrides and its font entries at once.
    nextLayout = withBoth;
    Click(w.get(), "changeLayoutButton");
    EXPECT_EQ(layoutChoices, 1);
    EXPECT_EQ(context.settings.NumColumns, 5);
    EXPECT_EQ(Field(w.get(), "numColumnsEdit"), QStringLiteral("5"));
    EXPECT_EQ(PageLayoutRecord(std::as_const(w->PrintCopy()).PageLayout()).Bytes(),
              withBoth.Bytes());
    // Title, grid and list all carry text, so font entry 3 is object 3, the list.
    EXPECT_EQ(w->FontEntryObject(3), 3);
    // A cancelled choice changes nothing.
    nextLayout.reset();
    context.settings.NumColumns = 2;
    // The callback answers false, so the columns stay at the 2 just set.
    Click(w.get(), "changeLayoutButton");
    EXPECT_EQ(context.settings.NumColumns, 2);
}

TEST_F(ReportWindow, TheFontMenuListsTheObjectsWithTextInOrder) {
    std::vector<PageObject> texts;
    // Twenty text objects, the first with a name longer than the menu shows.
    for (int i = 1; i <= 20; ++i)
        texts.push_back(MakeObject(PageObjectKind::Text,
                                   i == 1 ? "A very long object name" : "Note",
                                   {10, 10 * i, 100, 10 * i + 8}));
    auto w = Open(WithLayout(puzzle, LayoutOf(texts)));
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(w->FontEntryObject(i), i);
    // There is no object behind entry 21, which gives 0.
    EXPECT_EQ(w->FontEntryObject(21), 0);
    const QList<QAction*> actions = w->FontMenu()->actions();
    // The name is cut to its first 15 characters before " Font" is added.
    EXPECT_EQ(actions[0]->text(), QStringLiteral("A very long obj Font"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Note Font"));
    // The menu has a 21st action, which is hidden when there are only 20 objects.
    EXPECT_FALSE(actions[20]->isVisible());

    // Rectangles, circles and pictures have no font; the entries skip them.
    auto mixed = Open(WithLayout(
        puzzle, LayoutOf({MakeObject(PageObjectKind::Rectangle, "Box", {1, 1, 9, 9}),
                          MakeObject(PageObjectKind::Title, "Title", {20, 10, 380, 50}),
                          MakeObject(PageObjectKind::Bitmap, "Logo", {1, 60, 9, 69}),
                          MakeObject(PageObjectKind::BonusQuestion, "Bonus", {1, 70, 99, 79})})));
    // The rectangle and the bitmap are skipped, so entry 1 is object 2 (Title), entry 2 is object
    // 4 (Bonus), and entry 3 has none.
    EXPECT_EQ(mixed->FontEntryObject(1), 2);
    EXPECT_EQ(mixed->FontEntryObject(2), 4);
    EXPECT_EQ(mixed->FontEntryObject(3), 0);
    EXPECT_EQ(mixed->FontMenu()->actions()[1]->text(), QStringLiteral("Bonus Font"));
}

TEST_F(ReportWindow, AChosenFontGoesIntoThePrintCopyOnly) {
    const PuzzleRecord stored = WithLayout(
        puzzle, LayoutOf({MakeObject(PageObjectKind::Title, "Title", {20, 10, 380, 50})}));
    auto w = Open(stored);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSize(31);
    font.setBold(true);
    font.setUnderline(true);
    // Queues the answer of the next font prompt: font and colour 0x11, 0x22, 0x33.
    prompter.NextFont(FontChoice{font, QColor(0x11, 0x22, 0x33)});
    w->FontMenu()->actions()[0]->trigger();
    EXPECT_EQ(prompter.History().back().kind, ScriptedPrompter::Kind::Font);
    EXPECT_EQ(prompter.History().back().text, QStringLiteral("Title Font"));
    const PageObject changed =
        PageLayoutRecord(std::as_const(w->PrintCopy()).PageLayout()).Object(1);
    EXPECT_EQ(changed.FontName(), "Liberation Serif");
    EXPECT_EQ(changed.FontSize(), 31);
    // The colour is stored with red in the low byte, so red 0x11, green 0x22 and blue 0x33 become
    // 0x332211.
    EXPECT_EQ(changed.FontColor(), 0x332211u);
    EXPECT_TRUE(changed.FontBold());
    EXPECT_FALSE(changed.FontItalic());
    EXPECT_TRUE(changed.FontUnderline());

    // Cancelling the dialog changes nothing.
    const PuzzleRecord before = w->PrintCopy();
    prompter.NextFont(std::nullopt);
    w->FontMenu()->actions()[0]->trigger();
    // A null font answer leaves the print copy byte for byte as it was, and the stored puzzle kept
    // its size 12 throughout.
    EXPECT_EQ(test::RecordBytes(w->PrintCopy()), test::RecordBytes(before));
    EXPECT_EQ(PageLayoutRecord(stored.PageLayout()).Object(1).FontSize(), 12);
}

TEST_F(ReportWindow, TheBonusQuestionChangesForPrintingOnly) {
    puzzle.SetBonusQuestion("Old question");
    auto w = Open(puzzle);
    OnNextModalOf<TBonusQuestion>([](TBonusQuestion* bonus) {
        auto* edit = bonus->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("Old question"));
        // Surrounding spaces are kept as typed, with no trimming.
        edit->setText(QStringLiteral("  Which animal says moo?  "));
        Click(bonus, "okButton");
    });
    // Alt+U opens the bonus question dialog, whose answer changes the print copy and not the
    // puzzle passed in.
    PressAlt(Qt::Key_U);
    EXPECT_EQ(w->PrintCopy().BonusQuestion(), "  Which animal says moo?  ");
    EXPECT_EQ(puzzle.BonusQuestion(), "Old question");
}

TEST_F(ReportWindow, ViewPrintRunsTheReportAndHandsTheRunToThePreview) {
    context.settings.WordOption = 3;
    context.settings.AnswerKey = true;
    auto w = Open(puzzle);
    bool statusSeen = false;
    // The status form appears while the run goes on; the handler acts only after Finished, and
    // Return closes it.
    WhenReportDone([&statusSeen](TReportForm* form) {
        statusSeen = true;
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Report Status Screen"));
        EXPECT_FALSE(form->Aborted());
        EXPECT_TRUE(Find<QLabel>(form, "statusLabel")
                        ->text()
                        .endsWith(QStringLiteral("Puzzle Generated!")));
        EXPECT_EQ(Find<QPushButton>(form, "statusButton")->text(), QStringLiteral("OK"));
        QTest::keyClick(form, Qt::Key_Return);
    });
    // Ctrl+V is "&View/Print" of the menu.
    QTest::keyClick(w.get(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(statusSeen);
    ASSERT_EQ(previews.size(), 1u);
    const PreviewJob& job = previews[0];
    // The job points at the window's own print copy, not at a copy of it.
    EXPECT_EQ(job.PrintCopy, &w->PrintCopy());
    EXPECT_EQ(job.Options.WordOption, 3);
    EXPECT_TRUE(job.Options.AnswerKey);
    EXPECT_FALSE(job.Page.Stream.Ops.empty());
    EXPECT_GT(job.Page.Run.Results.PageWidth, 0);
    // The run's font sizes are kept with the print copy for the metafile export.
    const PageLayoutRecord layout(std::as_const(w->PrintCopy()).PageLayout());
    // Objects are numbered from 1, while FittedFontSize is indexed from 0; a size of 0 means
    // nothing was fitted and is not compared.
    for (int k = 1; k <= layout.UsedObjectCount(); ++k) {
        if (const int fitted =
                job.Page.Run.Results.FittedFontSize[static_cast<std::size_t>(k - 1)]) {
            EXPECT_EQ(layout.Object(k).FittedFontSize(), fitted) << k;
        }
    }
    // The same seed draws the same page again.
    RandomSource again(job.Seed);
    const RecordedPage redrawn =
        RecordPage(*job.PrintCopy, job.Options, QtTextMetrics(), again, FilePictureLoader());
    EXPECT_EQ(redrawn.Stream, job.Page.Stream);
}

TEST_F(ReportWindow, WordsThatDoNotFitAreReportedAfterTheRun) {
    // A narrow one-column list with a 30 point font and no fitting cannot hold the words, so a
    // Warning follows the run.
    PageObject list = MakeObject(PageObjectKind::WordsClues, "Words", {20, 410, 60, 420});
    list.SetColumns(1);
    list.SetMakeFit(false);
    list.SetFontSize(30);
    auto w = Open(WithLayout(puzzle, LayoutOf({list})));
    WhenReportDone([](TReportForm* form) { Click(form, "statusButton"); });
    Click(w.get(), "viewButton");
    ASSERT_EQ(previews.size(), 1u);
    ASSERT_FALSE(prompter.Messages().empty());
    EXPECT_EQ(prompter.Messages().back().text, kWordsWarning);
    EXPECT_EQ(prompter.Messages().back().caption, QStringLiteral("Warning"));
}

TEST_F(ReportWindow, CancelStopsTheRunAndMakesNoPage) {
    PageObject list = MakeObject(PageObjectKind::WordsClues, "Words", {20, 410, 60, 420});
    list.SetMakeFit(false);
    list.SetFontSize(30);
    PageObject picture = MakeObject(PageObjectKind::Bitmap, "Logo", {1, 1, 40, 40});
    picture.SetBitmapFile(start.File("missing.bmp"));
    const PuzzleRecord copy = WithLayout(puzzle, LayoutOf({picture, list, list, list}));
    // The form is built directly, with no reports window, from options taken from the settings.
    TReportForm form(context, copy, PrintOptions::FromSettings(context.settings), 1);
    form.show();
    // Queued behind the start of the run, so it comes in at the run's first turn.
    QTimer::singleShot(0, &form, [&form] { Click(&form, "statusButton"); });
    // Waits up to 200 × 5 ms, about a second, for the run to end.
    for (int i = 0; i < 200 && !form.Finished(); ++i)
        QTest::qWait(5);
    ASSERT_TRUE(form.Finished());
    EXPECT_TRUE(form.Aborted());
    EXPECT_TRUE(Find<QLabel>(&form, "statusLabel")
                    ->text()
                    .endsWith(QStringLiteral("Puzzle Generation Canceled!")));
    // Only the missing picture is told of, which is known before anything is drawn; what
    // did not fit is not.
    ASSERT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Messages()[0].text, QString::fromLatin1(kMissingBitmapsWarning));
    EXPECT_EQ(prompter.Messages()[0].caption, QStringLiteral("Warning"));
    // After a cancel the form stays open until its button is clicked again.
    EXPECT_TRUE(form.isVisible());
    Click(&form, "statusButton");
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ReportWindow, MenuCommandsAndKeysReachTheirCommands) {
    auto w = Open(puzzle);
    // Ctrl+S opens the printer set-up, which the prompter records.
    QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(prompter.History().empty());
    EXPECT_EQ(prompter.History().back().kind, ScriptedPrompter::Kind::PrinterSetup);

    // Alt+F opens the font menu, which is closed again so it does not take the next key.
    PressAlt(Qt::Key_F);
    EXPECT_TRUE(w->FontMenu()->isVisible());
    w->FontMenu()->close();

    // Ctrl+X closes the reports window.
    QTest::keyClick(w.get(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(w->isVisible());
}

} // namespace
