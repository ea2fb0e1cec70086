/*
 * Tests for the hidden phrase window, each run on the main window's working record. A test loads a
 * grid whose free cells all hold 'K', opens the window through ChangeThePhrase with a scripted
 * action, and then checks the working record. In the checked cases only the free cells' letters
 * and the phrase flag may differ from the grid that went in. The main window is built on an empty
 * collection with a seeded random source, so the new letters come from a fixed sequence.
 */
#include "core/settings.h"
#include "core/test_collections.h"
#include "generate/hidden_phrase.h"
#include "support/gui_helpers.h"
#include "support/program_folders.h"
#include "support/scripted_prompter.h"
#include "ui/common/app_context.h"
#include "ui/generate/change_the_phrase.h"
#include "ui/main/main_win.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace vorlane;
using vorlane::test::MakeRecord;
using vorlane::test::TempDir;
using vorlane::test::WriteCollection;
using vorlane::testing::Click;
using vorlane::testing::Find;
using vorlane::testing::OnNextModalOf;
using vorlane::testing::ProcessEvents;
using vorlane::testing::ScriptedPrompter;

namespace {

// Alt and the accelerator letter in the active window; a button so reached clicks itself a
// moment later, as it shows itself pressed first.
void Accelerator(QWidget* window, Qt::Key key) {
    // The window is made active first so the Alt shortcut reaches it. The wait lets a button
    // reached this way finish its delayed click.
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, key, Qt::AltModifier);
    QTest::qWait(250);
}

// A generated puzzle of side x side cells whose first row holds a word ("WHALE" at the left)
// and whose other cells are free, filled with 'K'.
PuzzleRecord GridWithFreeCells(int side, bool phraseUsed) {
    // Every one of the record's 50 x 50 cells is set, so cells outside the grid are reset too. A
    // side of 5 leaves 25 - 5 = 20 free cells.
    PuzzleRecord puzzle = MakeRecord("Animals", "Whales");
    puzzle.SetGridWidth(static_cast<std::int16_t>(side));
    puzzle.SetGridHeight(static_cast<std::int16_t>(side));
    puzzle.SetWord(1, "whale");
    puzzle.SetWordCount(1);
    for (int row = 1; row <= 50; ++row)
        for (int column = 1; column <= 50; ++column) {
            const int cell = PuzzleRecord::CellIndex(row, column);
            const bool inGrid = row <= side && column <= side;
            const bool word = row == 1 && column <= 5;
            // Cells outside the grid hold 0 in the word grid, and the first five cells of row 1
            // spell the word.
            puzzle.SetWordGridCell(cell, !inGrid ? 0 : word ? "WHALE"[column - 1] : ' ');
            puzzle.SetFillGridCell(cell, inGrid && !word ? 'K' : ' ');
        }
    puzzle.SetGenerated(true);
    puzzle.SetHiddenPhraseUsed(phraseUsed);
    return puzzle;
}

// The main window on an empty collection; the phrase window works on its working record.
class ChangeThePhraseTest : public ::testing::Test {
protected:
    // The seed 77 fixes the letters that OK draws. The empty collection and the settings file are
    // written before the main window is built.
    void SetUp() override {
        vorlane::testing::UseTestFolders(context, prompter, start);
        context.random = RandomSource(77);
        Settings settings = vorlane::testing::TestSettings(start);
        WriteCollection(start.File("A.VL3"), {});
        SaveSettings(settings, SettingsFilePath(start.Path()));
        MainWinOptions options;
        options.Languages = vorlane::testing::NoLanguages(start);
        window = std::make_unique<TMainWin>(context, options);
        window->show();
        ProcessEvents();
    }

    // Opens the window on the working record, runs action in it, and returns what the
    // working record was before.
    PuzzleRecord Run(const PuzzleRecord& puzzle, std::function<void(TChangeThePhrase*)> action) {
        // Returns the record given, which is the grid as it was before the window changed
        // anything.
        window->WorkingRecord() = puzzle;
        OnNextModalOf<TChangeThePhrase>([action = std::move(action)](TChangeThePhrase* w) {
            action(w);
            if (w->isVisible()) // a failed check must not leave the test waiting
                w->reject();
        });
        // The hook reacts only to the next modal window of this type, and it rejects the window if
        // the action left it open, so the call always returns.
        ChangeThePhrase(*window, nullptr);
        return puzzle;
    }

    PuzzleRecord& Working() { return window->WorkingRecord(); }

    TempDir start;
    AppContext context;
    ScriptedPrompter prompter;
    std::unique_ptr<TMainWin> window;
};

// Every byte but the free cells' letters and the phrase flag.
void ExpectOnlyFillChanged(const PuzzleRecord& before, const PuzzleRecord& after) {
    // Copies before's fill letters and phrase flag into a copy of after, so any other difference
    // fails a single whole-record comparison.
    PuzzleRecord same = after;
    for (int cell = 1; cell <= 2500; ++cell)
        same.SetFillGridCell(cell, before.FillGridCell(cell));
    same.SetHiddenPhraseUsed(before.HiddenPhraseUsed());
    EXPECT_EQ(same, before);
}

} // namespace

// Checks both states of the stored phrase flag. Escape must leave the record exactly as it was.
TEST_F(ChangeThePhraseTest, OpensOnTheCurrentLettersWithTheFocusInThePhrase) {
    for (bool used : {false, true}) {
        SCOPED_TRACE(used);
        Run(GridWithFreeCells(5, used), [&](TChangeThePhrase* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Hidden Puzzle Phrase"));
            // The count is the number of free cells: 20 for a side of 5.
            EXPECT_EQ(Find<QLabel>(w, "countLabel")->text(), QStringLiteral("20 Chars"));
            auto* edit = Find<QLineEdit>(w, "phraseEdit");
            EXPECT_EQ(edit->text(), QString(20, QLatin1Char('K')));
            EXPECT_EQ(edit->maxLength(), 20);
            EXPECT_TRUE(edit->isEnabled());
            EXPECT_EQ(Find<QCheckBox>(w, "includePhraseCheckBox")->isChecked(), used);
            EXPECT_EQ(w->focusWidget(), edit);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        EXPECT_EQ(Working(), GridWithFreeCells(5, used));
    }
}

// "short" has 5 characters and the 20-character phrase contains spaces, so each gets its own
// refusal. After each refusal the focus goes back to the edit.
TEST_F(ChangeThePhraseTest, ARefusedPhraseKeepsTheWindowOpenAndAGoodOneIsLaidInCapitals) {
    const PuzzleRecord before = Run(GridWithFreeCells(5, false), [&](TChangeThePhrase* w) {
        auto* edit = Find<QLineEdit>(w, "phraseEdit");
        Find<QCheckBox>(w, "includePhraseCheckBox")->setChecked(true);
        const struct {
            const char* phrase;
            const char* message;
        } refused[] = {
            {"short",
             "20 characters are required for the hidden phrase.  You have entered 5 characters.  "
             "Please change your phrase or select not to use a phrase."},
            {"twenty letters phras", "Spaces were used in the hidden phrase.  Please correct."},
        };
        for (const auto& c : refused) {
            SCOPED_TRACE(c.phrase);
            edit->setText(QString::fromLatin1(c.phrase));
            // The focus is moved to OK first, so the check that it returns to the edit shows that
            // the refusal moved it.
            Find<QPushButton>(w, "okButton")->setFocus();
            Click(w, "okButton");
            EXPECT_EQ(prompter.Last().text, QString::fromLatin1(c.message));
            EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->focusWidget(), edit);
        }
        // Enter is "&Ok", the default button.
        edit->setText(QStringLiteral("whalesongsunderwater"));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_TRUE(Working().HiddenPhraseUsed());
    // The lower-case phrase is laid into the free cells in capitals.
    EXPECT_EQ(FreeCellLetters(Working()), "WHALESONGSUNDERWATER");
    ExpectOnlyFillChanged(before, Working());
}

// Unchecking the box means OK draws fresh random capitals instead of keeping the 'K's.
TEST_F(ChangeThePhraseTest, WithoutAPhraseOkDrawsNewRandomLetters) {
    const PuzzleRecord before = Run(GridWithFreeCells(5, true), [&](TChangeThePhrase* w) {
        auto* box = Find<QCheckBox>(w, "includePhraseCheckBox");
        EXPECT_TRUE(box->isChecked());
        // Alt+I is the box, Alt+O the button.
        Accelerator(w, Qt::Key_I);
        EXPECT_FALSE(box->isChecked());
        Accelerator(w, Qt::Key_O);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_FALSE(Working().HiddenPhraseUsed());
    const std::string letters = FreeCellLetters(Working());
    ASSERT_EQ(letters.size(), 20u);
    EXPECT_NE(letters, std::string(20, 'K'));
    for (char c : letters)
        EXPECT_TRUE(c >= 'A' && c <= 'Z') << c;
    ExpectOnlyFillChanged(before, Working());
    EXPECT_TRUE(prompter.Messages().empty());
}

// Even with the flag stored as used, the box shows unchecked and disabled, the edit is disabled,
// and the focus starts on OK.
TEST_F(ChangeThePhraseTest, TooManyFreeCellsDisableThePhrase) {
    // 17 x 17 = 289 cells, 284 of them free: more than a phrase can fill.
    const PuzzleRecord before = Run(GridWithFreeCells(17, true), [&](TChangeThePhrase* w) {
        EXPECT_EQ(Find<QLabel>(w, "countLabel")->text(), QStringLiteral("284 Chars"));
        auto* box = Find<QCheckBox>(w, "includePhraseCheckBox");
        EXPECT_FALSE(box->isEnabled());
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(Find<QLineEdit>(w, "phraseEdit")->isEnabled());
        EXPECT_EQ(w->focusWidget(), Find<QPushButton>(w, "okButton"));
        const QString dir = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(QDir(dir).filePath(QStringLiteral("change_the_phrase_disabled.png")));
        Click(w, "okButton");
    });
    EXPECT_FALSE(Working().HiddenPhraseUsed());
    // OK still redraws all 284 free letters and clears the flag.
    EXPECT_NE(FreeCellLetters(Working()), std::string(284, 'K'));
    ExpectOnlyFillChanged(before, Working());
}

// Saves pictures only when a folder is given. The screen height is three quarters of the width, so
// the sizes are 640 x 480 and 1024 x 768, at the scale factors 1.0 and 1.6.
TEST_F(ChangeThePhraseTest, PicturesAtTwoScreenSizes) {
    const QString dir = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set VORLANE_SCREENSHOT_DIR to save pictures of the window";
    for (const auto& [width, factor] : {std::pair{640, 1.0}, std::pair{1024, 1.6}}) {
        context.screen = QSize(width, width * 3 / 4);
        context.factor = factor;
        Run(GridWithFreeCells(8, true), [&](TChangeThePhrase* w) {
            w->grab().save(
                QDir(dir).filePath(QStringLiteral("change_the_phrase_%1.png").arg(width)));
            Click(w, "cancelButton");
        });
    }
}
