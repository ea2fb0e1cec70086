#include "core/collection_file.h"
#include "core/settings.h"
#include "core/test_collections.h"
#include "editor/puzzle_input.h"
#include "generate/grid_builder.h"
#include "generate/hidden_phrase.h"
#include "generate/result_save.h"
#include "support/gui_helpers.h"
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

constexpr std::uint64_t kSeed = 4242;

QStringList Items(QWidget* root, const char* name) {
    QStringList items;
    auto* list = Find<QListWidget>(root, name);
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

QStringList L(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

QString Text(QWidget* root, const char* name) {
    return Find<QLabel>(root, name)->text();
}

// Runs action once the progress window's run has ended, from inside that window's loop.
void WhenFinished(TCreationAttempts* progress, std::function<void()> action) {
    auto* timer = new QTimer(progress);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, progress, action = std::move(action)] {
        if (!progress->Finished())
            return;
        timer->stop();
        action();
    });
    timer->start();
}

void Screenshot(QWidget* window, const QString& name) {
    const QString dir = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        window->grab().save(QDir(dir).filePath(name));
}

// A start directory with a settings file and a collection holding one puzzle, the main
// window open on it, and the random source fixed so that runs can be repeated.
class CreationRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(start.Path() + "/program");
        context.startDir = start.Path();
        context.programDir = start.Path() + "/program";
        context.screen = QSize(1280, 1024);
        context.prompter = &prompter;
        context.random = RandomSource(kSeed);
        Settings settings = Settings::Defaults(start.Path());
        settings.ShowTips = false;
        settings.LastGroup = start.File("A.VL3");
        PuzzleRecord old = MakeRecord("Animals", "Cat");
        old.SetGenerated(true);
        WriteCollection(start.File("A.VL3"), {old});
        SaveSettings(settings, SettingsFilePath(start.Path()));
        options.Languages =
            LanguageSearch{{start.Path() + "/nolanguages"}, {start.Path() + "/nolanguages"}};
        options.Windows.PuzzleEditor = [](TMainWin&, const QString&) {};
        window = std::make_unique<TMainWin>(context, options);
        window->show();
        ProcessEvents();
    }

    // New puzzle, the editor's texts and the Create checks, as the editor does before a run.
    void Prepare(const std::vector<std::string>& words, int attempts) {
        window->MakeNewPuzzle();
        PuzzleInput input;
        input.Title = "Sea Life";
        input.Category = "Animals";
        for (const std::string& word : words)
            input.Rows.push_back({word, "clue of " + word});
        input.AttemptsText = std::to_string(attempts);
        ASSERT_FALSE(PrepareCreate(input, shape, window->WorkingRecord(), context.settings));
    }

    // The record the engine stores for the prepared puzzle, choosing slot, with the random
    // source as it is now.
    PuzzleRecord EngineRecord(int slot, const PhraseChoice& phrase = {}) {
        PuzzleRecord working = window->WorkingRecord();
        RandomSource random = context.random;
        const OffensiveWordList filter = OffensiveWordList::Load(context.programDir);
        auto kept = std::make_unique<CandidateSlots>();
        const int entered = working.UsedWordCount();
        BuildThePuzzles(working, shape, CreateOptions::FromSettings(context.settings), filter,
                        random, *kept);
        CollectionFile file(other.File("B.VL3"));
        const SaveOutcome saved =
            SaveChosenResult(working, (*kept)[static_cast<std::size_t>(slot - 1)], entered, phrase,
                             filter, random, file, nullptr, nullptr);
        EXPECT_EQ(saved.Status, SaveStatus::Saved);
        return working;
    }

    std::vector<PuzzleRecord> Stored() {
        CollectionFile file(start.File("A.VL3"));
        std::vector<PuzzleRecord> records(static_cast<std::size_t>(file.Count()));
        for (int i = 0; i < file.Count(); ++i)
            EXPECT_TRUE(file.Read(i, records[static_cast<std::size_t>(i)]));
        return records;
    }

    QString SelectedTitle() {
        auto* item = Find<QListWidget>(window.get(), "puzzleListBox")->currentItem();
        return item ? item->text() : QString();
    }

    TempDir start;
    TempDir other;
    AppContext context;
    ScriptedPrompter prompter;
    MainWinOptions options;
    std::unique_ptr<TMainWin> window;
    ShapeRecord shape = ShapeRecord::Blank("Square", 12, 12);
};

// 330 words of 4 to 12 random letters, always the same: a 30 x 30 grid never holds them all,
// so a run of many attempts goes on until it is aborted.
std::vector<std::string> ManyWords() {
    std::mt19937 letters(12345);
    std::uniform_int_distribution<int> length(4, 12);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::vector<std::string> words;
    for (int i = 0; i < 330; ++i) {
        std::string word;
        for (int n = length(letters); n > 0; --n)
            word += static_cast<char>(letter(letters));
        words.push_back(word);
    }
    return words;
}

const std::vector<std::string> kSeaWords{"whale", "shark", "Octopus", "crab", "squid",
                                         "seal",  "eel",   "Dolphin", "coral"};

} // namespace

TEST_F(CreationRunTest, OneAttemptGoesStraightToTheResultAndSavesWhatTheEngineMakes) {
    Prepare(kSeaWords, 1);
    const PuzzleRecord expected = EngineRecord(1);
    const PuzzleRecord before = window->WorkingRecord();

    bool progressShown = false;
    OnNextModal([&](QWidget* modal) {
        progressShown = qobject_cast<TCreationAttempts*>(modal) != nullptr;
        auto* result = qobject_cast<TCreatedPuzzle*>(modal);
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
        QTest::mouseClick(second, Qt::LeftButton);
        QTest::mouseDClick(second, Qt::LeftButton);
        EXPECT_EQ(result->Selected(), 1);
        EXPECT_EQ(Find<QLabel>(result, "puzzleLabel1")->palette().color(QPalette::Window),
                  QColor(Qt::red));

        EXPECT_EQ(Text(result, "includedLabel"), QStringLiteral("9 Included Words"));
        EXPECT_EQ(Text(result, "excludedLabel"), QStringLiteral("0 Excluded Words"));
        // Sorted without regard to case.
        EXPECT_EQ(Items(result, "includedListBox"), L({"coral", "crab", "Dolphin", "eel", "Octopus",
                                                       "seal", "shark", "squid", "whale"}));
        EXPECT_EQ(Text(result, "countLabel"),
                  QStringLiteral("%1 Chars").arg(FreeCellCount(window->Candidates()[0].Puzzle)));
        EXPECT_EQ(result->focusWidget(), Find<QPushButton>(result, "saveButton"));
        Screenshot(result, QStringLiteral("created_puzzle_one_attempt.png"));
        Click(result, "saveButton");
    });
    EXPECT_TRUE(RunCreation(*window, shape, nullptr));

    EXPECT_FALSE(progressShown);
    EXPECT_TRUE(prompter.Messages().empty());
    const std::vector<PuzzleRecord> stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1], expected);
    EXPECT_EQ(window->WorkingRecord(), expected);
    EXPECT_NE(before, expected);
    EXPECT_EQ(SelectedTitle(), QStringLiteral("Sea Life"));
}

TEST_F(CreationRunTest, TwentyAttemptsShowTheirProgressThenSaveTheChosenSlot) {
    Prepare(kSeaWords, 20);
    const PuzzleRecord expected = EngineRecord(3);

    OnNextModalOf<TCreationAttempts>([&](TCreationAttempts* progress) {
        EXPECT_EQ(progress->windowTitle(), QStringLiteral("Building Puzzles"));
        WhenFinished(progress, [progress] {
            EXPECT_EQ(progress->StatusLine1(), QStringLiteral("Creation Attempt #20"));
            EXPECT_EQ(progress->StatusLine2(), QStringLiteral("Completed"));
            auto* button = Find<QPushButton>(progress, "abortButton");
            EXPECT_EQ(button->text(), QStringLiteral("&Ok"));
            Screenshot(progress, QStringLiteral("creation_attempts_done.png"));
            OnNextModalOf<TCreatedPuzzle>([](TCreatedPuzzle* result) {
                for (int slot = 1; slot <= 4; ++slot)
                    EXPECT_TRUE(
                        Find<QLabel>(result, qPrintable(QStringLiteral("puzzleLabel%1").arg(slot)))
                            ->isVisible());
                QTest::mouseClick(Find<PuzzlePicture>(result, "puzzleImage3"), Qt::LeftButton);
                EXPECT_EQ(result->Selected(), 3);
                EXPECT_EQ(Find<QLabel>(result, "puzzleLabel3")->palette().color(QPalette::Window),
                          QColor(Qt::red));
                EXPECT_NE(Find<QLabel>(result, "puzzleLabel1")->palette().color(QPalette::Window),
                          QColor(Qt::red));
                Click(result, "saveButton");
            });
            button->click();
        });
    });
    EXPECT_TRUE(RunCreation(*window, shape, nullptr));

    const std::vector<PuzzleRecord> stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1], expected);
}

TEST_F(CreationRunTest, AbortEndsALongRunAndTheResultShowsWhatWasKept) {
    shape = ShapeRecord::Blank("Large", 30, 30);
    Prepare(ManyWords(), 999);

    int lastAttempt = 0;
    OnNextModalOf<TCreationAttempts>([&](TCreationAttempts* progress) {
        // Alt+A reaches "&Abort" while the run goes on.
        QApplication::setActiveWindow(progress);
        QTest::keyClick(progress, Qt::Key_A, Qt::AltModifier);
        WhenFinished(progress, [&, progress] {
            EXPECT_TRUE(progress->Outcome().Aborted);
            lastAttempt = progress->Outcome().LastAttempt;
            EXPECT_EQ(progress->StatusLine1(),
                      QStringLiteral("Aborted on creation Attempt #%1").arg(lastAttempt));
            EXPECT_EQ(progress->StatusLine2(), QString());
            Screenshot(progress, QStringLiteral("creation_attempts_aborted.png"));
            OnNextModalOf<TCreatedPuzzle>([](TCreatedPuzzle* result) {
                EXPECT_EQ(result->Selected(), 1);
                Click(result, "cancelButton");
            });
            Click(progress, "abortButton");
        });
    });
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
        QTest::keyClick(progress, Qt::Key_Escape);
        progress->close();
        EXPECT_TRUE(progress->isVisible());
        WhenFinished(progress, [progress] {
            EXPECT_TRUE(progress->Outcome().Aborted);
            OnNextModalOf<TCreatedPuzzle>(
                [](TCreatedPuzzle* result) { QTest::keyClick(result, Qt::Key_Escape); });
            QTest::keyClick(progress, Qt::Key_Escape);
        });
    });
    EXPECT_FALSE(RunCreation(*window, shape, nullptr));
    EXPECT_EQ(Stored().size(), 1u);
}
