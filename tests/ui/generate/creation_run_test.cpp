/*
 * Tests drive a whole creation run through the real windows and check what ends up in the
 * collection file. SetUp writes settings and a collection A.VL3 holding one generated puzzle into
 * a temporary start folder, fixes the random source and opens the main window. Prepare then starts
 * a new puzzle and passes the editor's checks, and EngineRecord replays the engine on copies of
 * the working record and random source to get the record a run must store. RunCreation blocks
 * inside the modal loops of the progress, result and enlarged-view windows, so each test registers
 * its handlers before the call and nests them to reach each following window in turn. Stored reads
 * A.VL3 back afterwards; one record means nothing was saved, two means the new puzzle was appended
 * after the old one.
 */
#include "core/collection_file.h"
#include "core/settings.h"
#include "core/test_collections.h"
#include "editor/puzzle_input.h"
#include "generate/grid_builder.h"
#include "generate/hidden_phrase.h"
#include "generate/result_save.h"
#include "support/gui_helpers.h"
#include "support/program_folders.h"
#include "support/scripted_prompter.h"
#include "ui/common/app_context.h"
#include "ui/generate/blow_it_up.h"
#include "ui/generate/created_puzzle.h"
#include "ui/generate/creation_attempts.h"
#include "ui/generate/creation_run.h"
#include "ui/generate/puzzle_picture.h"
#include "ui/main/main_win.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

using namespace vorlane;
using vorlane::test::MakeRecord;
using vorlane::test::TempDir;
using vorlane::test::WriteCollection;
using vorlane::testing::Click;
using vorlane::testing::Find;
using vorlane::testing::OnNextModal;
using vorlane::testing::OnNextModalOf;
using vorlane::testing::ProcessEvents;
using vorlane::testing::ScriptedPrompter;
using vorlane::testing::Type;

namespace {

// Seed given to context.random in SetUp; EngineRecord copies that same source, so its replay draws
// the numbers the run that follows will draw.
constexpr std::uint64_t kSeed = 4242;

// Texts of the named list widget in display order, so comparing the result also checks how the
// list is sorted.
QStringList Items(QWidget* root, const char* name) {
    QStringList items;
    auto* list = Find<QListWidget>(root, name);
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Builds a QStringList from UTF-8 literals, for comparing with what Items returns.
QStringList L(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// Text of the named label.
QString Text(QWidget* root, const char* name) {
    return Find<QLabel>(root, name)->text();
}

// Runs action once the progress window's run has ended, from inside that window's loop.
void WhenFinished(TCreationAttempts* progress, std::function<void()> action) {
    // Parented to the progress window, so the timer is deleted with it; it polls every 5 ms from
    // inside that window's event loop.
    auto* timer = new QTimer(progress);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, progress, action = std::move(action)] {
        // Ticks that come while the run still goes on do nothing.
        if (!progress->Finished())
            return;
        // Stopped before the action, because the action may open a nested modal loop (clicking Ok
        // leads to the result window) in which the timer would keep firing and run the action
        // again.
        timer->stop();
        action();
    });
    timer->start();
}

// Alt and the accelerator letter in the active window; a button so reached clicks itself a
// moment later, as it shows itself pressed first.
void Accelerator(QWidget* window, Qt::Key key) {
    // Alt shortcuts are matched in the active window, so the target is made active before the key
    // is sent.
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, key, Qt::AltModifier);
    // The 250 ms wait covers that delayed click, so the caller sees its effects, for example the
    // result window already hidden.
    QTest::qWait(250);
}

void Screenshot(QWidget* window, const QString& name) {
    // Pictures are saved only when this variable names a folder; otherwise the call does nothing,
    // so tests run the same either way.
    const QString dir = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        window->grab().save(QDir(dir).filePath(name));
}

// A start directory with a settings file and a collection holding one puzzle, the main
// window open on it, and the random source fixed so that runs can be repeated.
class CreationRunTest : public ::testing::Test {
protected:
    // UseTestFolders comes first so the start folder exists before the settings and collection are
    // written into it, and the random source is seeded before the main window is built from the
    // context.
    void SetUp() override {
        vorlane::testing::UseTestFolders(context, prompter, start);
        context.random = RandomSource(kSeed);
        Settings settings = vorlane::testing::TestSettings(start);
        // The one old record, "Cat" in "Animals", is why a run that saves nothing leaves one
        // stored record and a saved run leaves two.
        PuzzleRecord old = MakeRecord("Animals", "Cat");
        old.SetGenerated(true);
        WriteCollection(start.File("A.VL3"), {old});
        SaveSettings(settings, SettingsFilePath(start.Path()));
        options.Languages = vorlane::testing::NoLanguages(start);
        // Opening the puzzle editor does nothing, so no editor window appears during a test.
        options.Windows.PuzzleEditor = [](TMainWin&, const QString&) {};
        window = std::make_unique<TMainWin>(context, options);
        window->show();
        ProcessEvents();
    }

    // New puzzle, the editor's texts and the Create checks, as the editor does before a run.
    void Prepare(const std::vector<std::string>& words, int attempts) {
        // Each call starts a fresh puzzle, which lets tests that loop call Prepare once per case.
        window->MakeNewPuzzle();
        PuzzleInput input;
        input.Title = "Sea Life";
        input.Category = "Animals";
        for (const std::string& word : words)
            input.Rows.push_back({word, "clue of " + word});
        // The attempt count is given as text, as typed into the editor.
        input.AttemptsText = std::to_string(attempts);
        // Passing the checks leaves PrepareCreate returning false; the ASSERT ends only this
        // helper, so the calling test still runs on.
        ASSERT_FALSE(PrepareCreate(input, shape, window->WorkingRecord(), context.settings));
    }

    // The record the engine stores for the prepared puzzle, choosing slot, with the random
    // source as it is now.
    PuzzleRecord EngineRecord(int slot, const PhraseChoice& phrase = {}) {
        // Copies of the working record and the random source, so neither the window's record nor
        // context.random is changed and the later run repeats these same choices.
        PuzzleRecord working = window->WorkingRecord();
        RandomSource random = context.random;
        const OffensiveWordList filter = OffensiveWordList::Load(context.programDir);
        auto kept = std::make_unique<CandidateSlots>();
        // Taken before BuildThePuzzles works on the record, so the save is told how many words
        // were entered.
        const int entered = working.UsedWordCount();
        BuildThePuzzles(working, shape, CreateOptions::FromSettings(context.settings), filter,
                        random, *kept);
        // Saved into B.VL3 in the other folder, so A.VL3 still holds only its one record when the
        // run starts.
        CollectionFile file(other.File("B.VL3"));
        const SaveOutcome saved =
            SaveChosenResult(working, (*kept)[static_cast<std::size_t>(slot - 1)], entered, phrase,
                             filter, random, file, nullptr, nullptr);
        EXPECT_EQ(saved.Status, SaveStatus::Saved);
        return working;
    }

    std::vector<PuzzleRecord> Stored() {
        // Opened afresh on each call, so it reads whatever the run has written by then.
        CollectionFile file(start.File("A.VL3"));
        // Records are read by index from 0 up to Count; any record that fails to read fails the
        // test but leaves its place default-built.
        std::vector<PuzzleRecord> records(static_cast<std::size_t>(file.Count()));
        for (int i = 0; i < file.Count(); ++i)
            EXPECT_TRUE(file.Read(i, records[static_cast<std::size_t>(i)]));
        return records;
    }

    QString SelectedTitle() {
        auto* item = Find<QListWidget>(window.get(), "puzzleListBox")->currentItem();
        // Empty when the list has no current item.
        return item ? item->text() : QString();
    }

    // start holds the settings and A.VL3; other only receives EngineRecord's saves.
    TempDir start;
    TempDir other;
    AppContext context;
    ScriptedPrompter prompter;
    MainWinOptions options;
    std::unique_ptr<TMainWin> window;
    // Default 12 x 12 shape; tests that need another size replace it before Prepare, which uses it
    // for the checks.
    ShapeRecord shape = ShapeRecord::Blank("Square", 12, 12);
};

// 330 words of 4 to 12 random consonants, always the same: a 30 x 30 grid never holds them
// all, so a run of many attempts goes on until it is aborted. Without vowels no arrangement
// spells an offensive word, so every attempt is kept.
std::vector<std::string> ManyWords() {
    // Twenty consonants and no vowels.
    static constexpr char kConsonants[] = "bcdfghjklmnpqrstvwxz";
    // Fixed seed, so every call builds the same list.
    std::mt19937 letters(12345);
    std::uniform_int_distribution<int> length(4, 12);
    // sizeof counts the terminating null, so with 20 letters sizeof is 21 and the highest index
    // drawn is 21 - 2 = 19, the last letter.
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kConsonants - 2);
    std::vector<std::string> words;
    // Even at the shortest length, 330 words of 4 letters make 1320 letters against the 900 cells
    // of a 30 x 30 grid.
    for (int i = 0; i < 330; ++i) {
        std::string word;
        for (int n = length(letters); n > 0; --n)
            word += kConsonants[letter(letters)];
        words.push_back(word);
    }
    return words;
}

// Mixed case on purpose, so the result's list can show that sorting ignores case.
const std::vector<std::string> kSeaWords{"whale", "shark", "Octopus", "crab", "squid",
                                         "seal",  "eel",   "Dolphin", "coral"};

} // namespace

TEST_F(CreationRunTest, OneAttemptGoesStraightToTheResultAndSavesWhatTheEngineMakes) {
    // One attempt, and the expected record is replayed from slot 1 before the run uses the random
    // source.
    Prepare(kSeaWords, 1);
    const PuzzleRecord expected = EngineRecord(1);
    // Kept to show below that the run really changed the working record.
    const PuzzleRecord before = window->WorkingRecord();

    bool progressShown = false;
    // Catches whichever modal window opens first, so the test can tell that it was not the
    // progress window.
    OnNextModal([&](QWidget* modal) {
        progressShown = qobject_cast<TCreationAttempts*>(modal) != nullptr;
        auto* result = qobject_cast<TCreatedPuzzle*>(modal);
        // ASSERT inside the lambda only leaves the handler; the later checks after RunCreation
        // still run.
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->windowTitle(), QStringLiteral("Created Puzzle"));
        EXPECT_EQ(result->Selected(), 1);
        // One attempt fills slot 1 only: the other labels are hidden, their pictures blank
        // and out of reach.
        EXPECT_TRUE(Find<QLabel>(result, "puzzleLabel1")->isVisible());
        for (const char* name : {"puzzleLabel2", "puzzleLabel3", "puzzleLabel4"})
            EXPECT_FALSE(Find<QLabel>(result, name)->isVisible()) << name;
        auto* second = Find<PuzzlePicture>(result, "puzzleImage2");
        EXPECT_FALSE(second->HasPuzzle());
        // An enlarged view of nothing would be closed here and noted.
        auto enlarged = std::make_shared<bool>(false);
        // If a click on the empty picture opened an enlarged view, its modal loop would block the
        // double click below; this timer fires inside that loop, notes the view and closes it.
        QTimer::singleShot(100, [enlarged] {
            if (auto* view = qobject_cast<TBlowItUp*>(QApplication::activeModalWidget())) {
                *enlarged = true;
                view->reject();
            }
        });
        // A click and a double click on the blank second picture must neither select it nor open a
        // view.
        QTest::mouseClick(second, Qt::LeftButton);
        QTest::mouseDClick(second, Qt::LeftButton);
        EXPECT_FALSE(*enlarged);
        EXPECT_EQ(result->Selected(), 1);
        // The selected slot's label is marked by a red background.
        EXPECT_EQ(Find<QLabel>(result, "puzzleLabel1")->palette().color(QPalette::Window),
                  QColor(Qt::red));

        EXPECT_EQ(Text(result, "includedLabel"), QStringLiteral("9 Included Words"));
        EXPECT_EQ(Text(result, "excludedLabel"), QStringLiteral("0 Excluded Words"));
        // Sorted without regard to case.
        EXPECT_EQ(Items(result, "includedListBox"), L({"coral", "crab", "Dolphin", "eel", "Octopus",
                                                       "seal", "shark", "squid", "whale"}));
        // The free-cell count of the first candidate is the only one this run produced.
        EXPECT_EQ(Text(result, "countLabel"),
                  QStringLiteral("%1 Chars").arg(FreeCellCount(window->Candidates()[0].Puzzle)));
        EXPECT_EQ(result->focusWidget(), Find<QPushButton>(result, "saveButton"));
        Screenshot(result, QStringLiteral("created_puzzle_one_attempt.png"));
        Click(result, "saveButton");
    });
    // True because the result was saved.
    EXPECT_TRUE(RunCreation(*window, shape, nullptr));

    EXPECT_FALSE(progressShown);
    // A clean save asks nothing and reports nothing.
    EXPECT_TRUE(prompter.Messages().empty());
    const std::vector<PuzzleRecord> stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    // The new puzzle is appended after the old one, so it is element 1.
    EXPECT_EQ(stored[1], expected);
    EXPECT_EQ(window->WorkingRecord(), expected);
    // Without this the equality just above could hold with the run having changed nothing.
    EXPECT_NE(before, expected);
    // After the save the main window's list selects the new puzzle by its title.
    EXPECT_EQ(SelectedTitle(), QStringLiteral("Sea Life"));
}

TEST_F(CreationRunTest, TwentyAttemptsShowTheirProgressThenSaveTheChosenSlot) {
    Prepare(kSeaWords, 20);
    // The user picks slot 3 below, so that is the record the run must store.
    const PuzzleRecord expected = EngineRecord(3);
    // Set before the run, so the result window's labels are built with this colour.
    context.fonts.Label.Color = QColor(Qt::darkBlue);

    OnNextModalOf<TCreationAttempts>([&](TCreationAttempts* progress) {
        EXPECT_EQ(progress->windowTitle(), QStringLiteral("Building Puzzles"));
        // Status lines and the button's Ok text are only checked after the run ends, when the
        // button has changed from Abort.
        WhenFinished(progress, [progress] {
            EXPECT_EQ(progress->StatusLine1(), QStringLiteral("Creation Attempt #20"));
            EXPECT_EQ(progress->StatusLine2(), QStringLiteral("Completed"));
            auto* button = Find<QPushButton>(progress, "abortButton");
            EXPECT_EQ(button->text(), QStringLiteral("&Ok"));
            Screenshot(progress, QStringLiteral("creation_attempts_done.png"));
            // Registered before the click, because clicking Ok leads to the result window's modal
            // loop, where the handler must already wait.
            OnNextModalOf<TCreatedPuzzle>([](TCreatedPuzzle* result) {
                // Each label sits centred just above its own picture.
                for (int slot = 1; slot <= 4; ++slot) {
                    SCOPED_TRACE(slot);
                    auto* label =
                        Find<QLabel>(result, qPrintable(QStringLiteral("puzzleLabel%1").arg(slot)));
                    const QRect picture =
                        Find<PuzzlePicture>(result,
                                            qPrintable(QStringLiteral("puzzleImage%1").arg(slot)))
                            ->geometry();
                    EXPECT_TRUE(label->isVisible());
                    EXPECT_EQ(label->text(), TCreatedPuzzle::SlotCaption(slot));
                    // The label's bottom edge lies above the picture's top, by at most 4 pixels.
                    EXPECT_LT(label->geometry().bottom(), picture.top());
                    EXPECT_GE(label->geometry().bottom(), picture.top() - 4);
                    // Horizontal centres differ by at most 2 pixels.
                    EXPECT_LE(std::abs(label->geometry().center().x() - picture.center().x()), 2);
                }
                // Clicking the third picture moves the selection and its red mark there.
                QTest::mouseClick(Find<PuzzlePicture>(result, "puzzleImage3"), Qt::LeftButton);
                EXPECT_EQ(result->Selected(), 3);
                EXPECT_EQ(Find<QLabel>(result, "puzzleLabel3")->palette().color(QPalette::Window),
                          QColor(Qt::red));
                // The label left keeps the face colour and the user's label font colour.
                const QPalette first = Find<QLabel>(result, "puzzleLabel1")->palette();
                EXPECT_EQ(first.color(QPalette::Window), result->palette().color(QPalette::Window));
                EXPECT_EQ(first.color(QPalette::WindowText), QColor(Qt::darkBlue));
                Click(result, "saveButton");
            });
            button->click();
        });
    });
    // RunCreation returns true only after the save from the result window.
    EXPECT_TRUE(RunCreation(*window, shape, nullptr));

    const std::vector<PuzzleRecord> stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1], expected);
}

TEST_F(CreationRunTest, AbortEndsALongRunAndTheResultShowsWhatWasKept) {
    // The 30 x 30 shape with ManyWords keeps all 999 attempts running until the abort.
    shape = ShapeRecord::Blank("Large", 30, 30);
    Prepare(ManyWords(), 999);

    int lastAttempt = 0;
    OnNextModalOf<TCreationAttempts>([&](TCreationAttempts* progress) {
        // Alt+A reaches "&Abort" while the run goes on.
        Accelerator(progress, Qt::Key_A);
        WhenFinished(progress, [&, progress] {
            EXPECT_TRUE(progress->Outcome().Aborted);
            // Kept for the checks after RunCreation, which show the run stopped somewhere between
            // attempt 1 and 998.
            lastAttempt = progress->Outcome().LastAttempt;
            EXPECT_EQ(progress->StatusLine1(),
                      QStringLiteral("Aborted on creation Attempt #%1").arg(lastAttempt));
            // After an abort the second status line is empty, unlike "Completed" after a full run.
            EXPECT_EQ(progress->StatusLine2(), QString());
            Screenshot(progress, QStringLiteral("creation_attempts_aborted.png"));
            OnNextModalOf<TCreatedPuzzle>([](TCreatedPuzzle* result) {
                // Even an aborted run opens the result, with slot 1 selected.
                EXPECT_EQ(result->Selected(), 1);
                Click(result, "cancelButton");
            });
            // Once the run has ended this button closes the progress window, which is what lets
            // the result window open.
            Click(progress, "abortButton");
        });
    });
    // False because the result was cancelled; A.VL3 keeps its one record and no message was shown.
    EXPECT_FALSE(RunCreation(*window, shape, nullptr));
    EXPECT_GE(lastAttempt, 1);
    EXPECT_LT(lastAttempt, 999);
    EXPECT_EQ(Stored().size(), 1u);
    EXPECT_TRUE(prompter.Messages().empty());
}

TEST_F(CreationRunTest, EscDuringTheRunAbortsItAndOnlyThenClosesTheWindow) {
    shape = ShapeRecord::Blank("Large", 30, 30);
    Prepare(ManyWords(), 999);

    OnNextModalOf<TCreationAttempts>([&](TCreationAttempts* progress) {
        // The first Esc aborts the run.
        QTest::keyClick(progress, Qt::Key_Escape);
        // Closing while the run is still ending is refused: the window stays visible.
        progress->close();
        EXPECT_TRUE(progress->isVisible());
        WhenFinished(progress, [progress] {
            EXPECT_TRUE(progress->Outcome().Aborted);
            OnNextModalOf<TCreatedPuzzle>(
                [](TCreatedPuzzle* result) { QTest::keyClick(result, Qt::Key_Escape); });
            // Only now, with the run over, does Esc close the progress window; the result window's
            // own Esc then cancels it.
            QTest::keyClick(progress, Qt::Key_Escape);
        });
    });
    EXPECT_FALSE(RunCreation(*window, shape, nullptr));
    EXPECT_EQ(Stored().size(), 1u);
}

namespace {

// Question asked when saving a result that left words out.
const QString kWordsMissing =
    QStringLiteral("One or more words did not fit into the puzzle.  Save Puzzle anyway?");

// Five rows of five cells, words running Right only and never crossing: each row takes one
// five-letter word, so two of seven are left out whatever the random choices.
void FiveRowsOnly(Settings& settings) {
    // Assigning an empty set clears every direction first, so Right is the only one on.
    settings.Directions = DirectionSet{};
    settings.Directions.Right = true;
    settings.Integration = 0;
    settings.Shrink = false;
}

} // namespace

TEST_F(CreationRunTest, WordsThatDidNotFitAreListedAndAskedAboutBeforeTheSave) {
    shape = ShapeRecord::Blank("Small", 5, 5);
    FiveRowsOnly(context.settings);
    // Seven words of five letters each for the five five-cell rows.
    Prepare({"Apple", "berry", "cheri", "dates", "elder", "figgy", "grape"}, 1);

    OnNextModalOf<TCreatedPuzzle>([&](TCreatedPuzzle* result) {
        EXPECT_EQ(Text(result, "includedLabel"), QStringLiteral("5 Included Words"));
        EXPECT_EQ(Text(result, "excludedLabel"), QStringLiteral("2 Excluded Words"));
        // Every entered word appears in exactly one of the two lists.
        EXPECT_EQ(Items(result, "includedListBox").size() + Items(result, "excludedListBox").size(),
                  7);
        // Every cell holds a word letter: no free cell, and a phrase of no letters.
        EXPECT_EQ(Text(result, "countLabel"), QStringLiteral("0 Chars"));

        // Answering No keeps the result window open and writes nothing, as the next checks show.
        prompter.AnswerNo();
        Click(result, "saveButton");
        EXPECT_EQ(prompter.Last().text, kWordsMissing);
        EXPECT_EQ(prompter.Last().caption, QStringLiteral("Warning"));
        EXPECT_TRUE(result->isVisible());
        EXPECT_EQ(Stored().size(), 1u);

        // Yes lets the second save go through, reached this time by its Alt+S accelerator.
        prompter.AnswerYes();
        Accelerator(result, Qt::Key_S); // "&Save Puzzle"
        EXPECT_FALSE(result->isVisible());
    });
    EXPECT_TRUE(RunCreation(*window, shape, nullptr));

    const std::vector<PuzzleRecord> stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored[1].Generated());
    // Only the five placed words count as used.
    EXPECT_EQ(stored[1].UsedWordCount(), 5);
    for (int entry = 1; entry <= 7; ++entry)
        EXPECT_EQ(stored[1].Placed(entry), entry <= 5) << entry;
    // The prompter reports no question left without a scripted answer.
    EXPECT_EQ(prompter.Unexpected(), 0);
}

TEST_F(CreationRunTest, AHiddenPhraseMustFitTheFreeCellsExactly) {
    Prepare(kSeaWords, 1);
    OnNextModalOf<TCreatedPuzzle>([&](TCreatedPuzzle* result) {
        const int free = FreeCellCount(window->Candidates()[0].Puzzle);
        // The phrase box is enabled only below 256 free cells, which this case needs.
        ASSERT_LT(free, 256);
        auto* box = Find<QCheckBox>(result, "includePhraseCheckBox");
        auto* edit = Find<QLineEdit>(result, "phraseEdit");
        EXPECT_TRUE(box->isEnabled());
        // The edit takes at most one letter per free cell.
        EXPECT_EQ(edit->maxLength(), free);
        box->setChecked(true);

        const struct {
            QString phrase;
            QString message;
        } refused[] = {
            {QStringLiteral("abc"),
             QStringLiteral("%1 characters are required for the hidden phrase.  You have entered "
                            "3 characters.  Please change your phrase or select not to use a "
                            "phrase.")
                 .arg(free)},
            {QString(free - 2, QLatin1Char('q')) + QStringLiteral(" q"),
             QStringLiteral("Spaces were used in the hidden phrase.")},
        };
        for (const auto& c : refused) {
            SCOPED_TRACE(c.phrase.toStdString());
            edit->setText(c.phrase);
            // Focus is moved away first, so the check below shows the refusal itself returned it
            // to the edit.
            Find<QPushButton>(result, "saveButton")->setFocus();
            Click(result, "saveButton");
            EXPECT_EQ(prompter.Last().text, c.message);
            EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
            EXPECT_TRUE(result->isVisible());
            EXPECT_EQ(result->focusWidget(), edit);
        }
        // Exactly one letter per free cell is accepted and closes the window.
        edit->setText(QString(free, QLatin1Char('q')));
        Click(result, "saveButton");
        EXPECT_FALSE(result->isVisible());
    });
    EXPECT_TRUE(RunCreation(*window, shape, nullptr));

    const std::vector<PuzzleRecord> stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored[1].HiddenPhraseUsed());
    // The phrase was typed in lower case, yet each free cell of the stored puzzle holds an
    // upper-case Q.
    EXPECT_EQ(FreeCellLetters(stored[1]),
              std::string(static_cast<std::size_t>(FreeCellCount(stored[1])), 'Q'));
}

TEST_F(CreationRunTest, TooManyFreeCellsTakeNoPhrase) {
    // A 20 x 20 shape holding two five-letter words leaves at least 400 - 10 = 390 free cells,
    // above the 256 limit.
    shape = ShapeRecord::Blank("Wide", 20, 20);
    Prepare({"whale", "shark"}, 1);
    OnNextModalOf<TCreatedPuzzle>([&](TCreatedPuzzle* result) {
        EXPECT_GE(FreeCellCount(window->Candidates()[0].Puzzle), 256);
        EXPECT_FALSE(Find<QCheckBox>(result, "includePhraseCheckBox")->isEnabled());
        EXPECT_FALSE(Find<QCheckBox>(result, "includePhraseCheckBox")->isChecked());
        EXPECT_FALSE(Find<QLineEdit>(result, "phraseEdit")->isEnabled());
        Screenshot(result, QStringLiteral("created_puzzle_no_phrase.png"));
        Click(result, "saveButton");
    });
    EXPECT_TRUE(RunCreation(*window, shape, nullptr));
    // Nothing was ticked, so no phrase is stored.
    EXPECT_FALSE(Stored()[1].HiddenPhraseUsed());
}

TEST_F(CreationRunTest, ARunThatKeptNothingSaysWhyAndOffersNoSave) {
    ShapeRecord outside = ShapeRecord::Blank("Hollow", 10, 10);
    // Cells are numbered from 1 to kCellCount; switching each off leaves a shape with no cell at
    // all.
    for (int p = 1; p <= ShapeRecord::kCellCount; ++p)
        outside.SetCell(p, false);
    const struct {
        const char* name;
        bool directionsOn;
        ShapeRecord shape;
        const char* message;
    } cases[] = {
        {"no direction", false, ShapeRecord::Blank("Square", 10, 10),
         "No direction is switched on, so no word can be placed.  Please choose at least one "
         "direction."},
        {"no cell", true, outside,
         "None of the words fitted into the puzzle's shape.  Please choose a larger shape or "
         "shorter words."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the count below sees only this case's message.
        prompter.Clear();
        shape = c.shape;
        // All eight directions on for the empty shape, so only the shape can be at fault; all off
        // for the other case.
        context.settings.Directions =
            c.directionsOn ? DirectionSet{true, true, true, true, true, true, true, true}
                           : DirectionSet{};
        Prepare(kSeaWords, 1);
        const PuzzleRecord before = window->WorkingRecord();
        // False because nothing was kept; no progress or result window opens, only the notice.
        EXPECT_FALSE(RunCreation(*window, shape, nullptr));
        ASSERT_EQ(prompter.Messages().size(), 1u);
        EXPECT_EQ(prompter.Last().text, QString::fromLatin1(c.message));
        EXPECT_EQ(prompter.Last().caption, QStringLiteral("Notice"));
        // A failed run leaves the working record as Prepare left it.
        EXPECT_EQ(window->WorkingRecord(), before);
        EXPECT_EQ(Stored().size(), 1u);
    }
}

TEST_F(CreationRunTest, TheResultIsWorkedFromTheKeyboardAndEnlargesByDoubleClick) {
    // Twenty attempts fill all four slots, which the keyboard steps through.
    Prepare(kSeaWords, 20);
    OnNextModalOf<TCreationAttempts>([&](TCreationAttempts* progress) {
        WhenFinished(progress, [&, progress] {
            OnNextModalOf<TCreatedPuzzle>([&](TCreatedPuzzle* result) {
                // Made active so the key clicks reach the result window's focus chain.
                QApplication::setActiveWindow(result);
                auto* first = Find<PuzzlePicture>(result, "puzzleImage1");
                first->setFocus();
                // Tab moves focus to the second picture, and focus alone selects it.
                QTest::keyClick(first, Qt::Key_Tab);
                EXPECT_EQ(result->focusWidget(), Find<QWidget>(result, "puzzleImage2"));
                EXPECT_EQ(result->Selected(), 2);
                // The included-word count shown is the Score of the selected candidate, here
                // element 1 for slot 2.
                EXPECT_EQ(Text(result, "includedLabel"),
                          QStringLiteral("%1 Included Words").arg(window->Candidates()[1].Score));

                // Space enlarges the focused picture; Esc leaves the view.
                OnNextModalOf<TBlowItUp>([&](TBlowItUp* view) {
                    EXPECT_EQ(view->windowTitle(), QStringLiteral("Second Best Fit"));
                    EXPECT_EQ(view->focusWidget(), Find<QWidget>(view, "exitButton"));
                    Screenshot(view, QStringLiteral("blow_it_up.png"));
                    QTest::keyClick(view, Qt::Key_Escape);
                });
                // Sent to whatever holds the focus, the second picture, so the view shows the
                // second best fit.
                QTest::keyClick(result->focusWidget(), Qt::Key_Space);
                EXPECT_TRUE(result->isVisible());

                // A double click selects the picture first, then enlarges it.
                OnNextModalOf<TBlowItUp>([&](TBlowItUp* view) {
                    EXPECT_EQ(view->windowTitle(), QStringLiteral("Fourth Best Fit"));
                    EXPECT_EQ(result->Selected(), 4);
                    Click(view, "exitButton");
                });
                // The view's handler checks that slot 4 was already selected by the time the view
                // opened.
                QTest::mouseDClick(Find<PuzzlePicture>(result, "puzzleImage4"), Qt::LeftButton);
                Screenshot(result, QStringLiteral("created_puzzle_four.png"));

                Accelerator(result, Qt::Key_C); // "&Cancel"
                EXPECT_FALSE(result->isVisible());
            });
            // Clicked after the result handler has been registered, because closing the progress
            // window leads on to the result window.
            Click(progress, "abortButton");
        });
    });
    // Cancelled from the keyboard, so nothing was stored and no question was left unanswered.
    EXPECT_FALSE(RunCreation(*window, shape, nullptr));
    EXPECT_EQ(Stored().size(), 1u);
    EXPECT_EQ(prompter.Unexpected(), 0);
}

TEST_F(CreationRunTest, ACollectionThatCannotBeWrittenClosesOnlyTheResult) {
    Prepare(kSeaWords, 1);
    // The collection's name now belongs to a folder: it can neither be opened nor created.
    std::filesystem::remove(start.File("A.VL3"));
    std::filesystem::create_directory(start.File("A.VL3"));
    OnNextModalOf<TCreatedPuzzle>([&](TCreatedPuzzle* result) {
        Click(result, "saveButton");
        // The result window closes even though the save failed.
        EXPECT_FALSE(result->isVisible());
    });
    // The error is shown only after the result window has closed, and RunCreation returns false.
    EXPECT_FALSE(RunCreation(*window, shape, nullptr));
    EXPECT_EQ(prompter.Last().text, QStringLiteral("Unable to save puzzle."));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
}

TEST_F(CreationRunTest, PicturesOfTheWindowsAtTwoScreenSizes) {
    // Without the folder there is nowhere to save the pictures, so the whole test is skipped.
    if (qEnvironmentVariableIsEmpty("VORLANE_SCREENSHOT_DIR"))
        GTEST_SKIP() << "set VORLANE_SCREENSHOT_DIR to save pictures of the windows";
    const struct {
        int width, height;
        double factor;
    } screens[] = {{640, 480, 1.0}, {1024, 768, 1.6}};
    for (const auto& screen : screens) {
        // Screen size and factor are set before Prepare and the run, so every window of this pass
        // is laid out for that screen.
        context.screen = QSize(screen.width, screen.height);
        context.factor = screen.factor;
        const QString size = QString::number(screen.width);
        Prepare(kSeaWords, 20);
        OnNextModalOf<TCreationAttempts>([&](TCreationAttempts* progress) {
            WhenFinished(progress, [&, progress] {
                Screenshot(progress, QStringLiteral("creation_attempts_%1.png").arg(size));
                OnNextModalOf<TCreatedPuzzle>([&](TCreatedPuzzle* result) {
                    // The result window must fit within the screen it is laid out for.
                    EXPECT_LE(result->width(), screen.width);
                    EXPECT_LE(result->height(), screen.height);
                    // A single click selects slot 2 first, so the picture shows it marked before
                    // it is enlarged.
                    QTest::mouseClick(Find<PuzzlePicture>(result, "puzzleImage2"), Qt::LeftButton);
                    Screenshot(result, QStringLiteral("created_puzzle_%1.png").arg(size));
                    OnNextModalOf<TBlowItUp>([&](TBlowItUp* view) {
                        Screenshot(view, QStringLiteral("blow_it_up_%1.png").arg(size));
                        Click(view, "exitButton");
                    });
                    QTest::mouseDClick(Find<PuzzlePicture>(result, "puzzleImage2"), Qt::LeftButton);
                    // Cancelled, so the loop can prepare the next screen's puzzle from the same
                    // single stored record.
                    Click(result, "cancelButton");
                });
                Click(progress, "abortButton");
            });
        });
        // Cancelled each time, so every pass returns false.
        EXPECT_FALSE(RunCreation(*window, shape, nullptr));
    }
}

TEST_F(CreationRunTest, AnOffensivePhraseIsQuestionedAndCanBeChangedOrKept) {
    Prepare(kSeaWords, 1);
    OnNextModalOf<TCreatedPuzzle>([&](TCreatedPuzzle* result) {
        const int free = FreeCellCount(window->Candidates()[0].Puzzle);
        // Repeated, the phrase spells a listed word along any row of seven free cells.
        QString phrase;
        // Whole copies of the four-letter word are added until the length reaches the free-cell
        // count, then cut back; with 30 free cells, 8 copies make 32 letters, trimmed to 30.
        while (phrase.size() < free)
            phrase += QStringLiteral("shit");
        phrase.truncate(free);
        Find<QCheckBox>(result, "includePhraseCheckBox")->setChecked(true);
        auto* edit = Find<QLineEdit>(result, "phraseEdit");
        edit->setText(phrase);

        // Yes means change the phrase: the window stays open, focus goes back to the edit and
        // nothing is stored.
        prompter.AnswerYes(); // change the phrase
        Click(result, "saveButton");
        EXPECT_EQ(prompter.Last().text,
                  QStringLiteral("The hidden phrase used has generated an \"offensive\" word in "
                                 "the puzzle.  Would you like to change the phrase?"));
        EXPECT_EQ(prompter.Last().caption, QStringLiteral("Warning"));
        EXPECT_EQ(prompter.Last().kind, ScriptedPrompter::Kind::Question);
        EXPECT_TRUE(result->isVisible());
        EXPECT_EQ(result->focusWidget(), edit);
        EXPECT_EQ(Stored().size(), 1u);

        // No keeps the phrase, and the save goes ahead.
        prompter.AnswerNo(); // keep it
        Click(result, "saveButton");
        EXPECT_FALSE(result->isVisible());
    });
    EXPECT_TRUE(RunCreation(*window, shape, nullptr));
    ASSERT_EQ(Stored().size(), 2u);
    // The kept phrase is stored with the puzzle.
    EXPECT_TRUE(Stored()[1].HiddenPhraseUsed());
    EXPECT_EQ(prompter.Unexpected(), 0);
}
