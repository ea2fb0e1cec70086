/*
 * Drives the main window of the puzzle program through its named actions, list boxes and tool
 * buttons under Google Test and QTest, then checks the lists, which commands are enabled, the
 * prompts shown, the collection files on disk and the saved settings. The fixture builds a
 * temporary start directory holding the collection A.VL3 and test settings. It replaces the
 * editor, print, shape and layout windows with lambdas that log into opened. A ScriptedPrompter
 * answers every dialog from a queue and records each one. Tests change settings or write files
 * first and only then call Start, because the window reads the settings file when it is built.
 */
#include "core/collection_file.h"
#include "core/old_puzzle.h"
#include "core/settings.h"
#include "core/test_collections.h"
#include "support/gui_helpers.h"
#include "support/program_folders.h"
#include "support/scripted_prompter.h"
#include "ui/common/app_context.h"
#include "ui/main/import_puzzles.h"
#include "ui/main/main_win.h"
#include "ui/main/tip_of_day.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

using namespace vorlane;
using vorlane::test::MakeRecord;
using vorlane::test::ReadBytes;
using vorlane::test::RecordBytes;
using vorlane::test::TempDir;
using vorlane::test::WriteBytes;
using vorlane::test::WriteCollection;
using vorlane::testing::Find;
using vorlane::testing::ScriptedPrompter;

namespace {

// Builds a QStringList from UTF-8 literals so expected list contents compare directly with what
// Items and the opened log return.
QStringList L(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// Only records marked generated can be printed, so collection A mixes generated Animals titles
// with the ungenerated Food title Bread.
PuzzleRecord Generated(const std::string& category, const std::string& title) {
    PuzzleRecord record = MakeRecord(category, title);
    record.SetGenerated(true);
    return record;
}

// A start directory with a settings file and collection A, a program directory, and the
// windows of later subsystems replaced by recorders.
class MainWinTest : public ::testing::Test {
protected:
    // The records are written in the file order Zebra, Cat, Bread, Mouse, which later tests rely
    // on: Mouse is record number 3, and deletions and imports are checked against this order while
    // the window shows titles sorted.
    void SetUp() override {
        vorlane::testing::UseTestFolders(context, prompter, start);
        settings = vorlane::testing::TestSettings(start);
        WriteCollection(start.File("A.VL3"),
                        {Generated("Animals", "Zebra"), Generated("Animals", "Cat"),
                         MakeRecord("Food", "Bread"), Generated("Animals", "Mouse")});
        // A test that needs installed dictionaries replaces this search with its own before
        // calling Start.
        options.Languages = vorlane::testing::NoLanguages(start);
        // Stores the caption and also the title of the working record at the moment the editor
        // opens, so tests can see what New, Modify and Copy prepared.
        options.Windows.PuzzleEditor = [this](TMainWin& w, const QString& caption) {
            opened.push_back(QStringLiteral("editor:") + caption);
            editorTitle = w.WorkingRecord().Title();
        };
        // The print window is handed a record, and its title is logged so the test can tell which
        // puzzle was sent to print.
        options.Windows.PrintOptions = [this](TMainWin&, const PuzzleRecord& copy) {
            opened.push_back(QStringLiteral("print:") + QString::fromStdString(copy.Title()));
        };
        options.Windows.ShapeList = [this](TMainWin&) {
            opened.push_back(QStringLiteral("shapes"));
        };
        options.Windows.LayoutList = [this](TMainWin&) {
            opened.push_back(QStringLiteral("layouts"));
        };
    }

    // Settings are written to the start directory's settings file before the window is
    // constructed, so the window reads them at construction. To apply changed settings, reset the
    // window and call Start again. The window is shown so that visibility, focus and geometry
    // checks behave as on screen.
    TMainWin& Start() {
        SaveSettings(settings, SettingsFilePath(start.Path()));
        window = std::make_unique<TMainWin>(context, options);
        window->show();
        return *window;
    }

    // ASSERT_NE returns only from this helper, so a missing action is reported and the calling
    // test continues without triggering anything.
    void Trigger(const char* name) {
        auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }

    // Returns the item texts in the order the list box displays them, which is the sorted order
    // rather than the order in the file.
    QStringList Items(const char* box) {
        QStringList items;
        auto* list = Find<QListWidget>(window.get(), box);
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }

    // A current item whose highlight was cleared counts as no selection and yields an empty
    // string. This separates a kept current row from a real selection.
    QString Current(const char* box) {
        auto* item = Find<QListWidget>(window.get(), box)->currentItem();
        return item && item->isSelected() ? item->text() : QString();
    }

    // The title must occur exactly once in the titles now shown, otherwise the helper fails before
    // changing the current item.
    void SelectPuzzle(const QString& title) {
        auto* list = Find<QListWidget>(window.get(), "puzzleListBox");
        const auto found = list->findItems(title, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << title.toStdString();
        list->setCurrentItem(found.front());
    }

    // Reads the collection back from disk in file order, independently of the window, so tests see
    // what was actually saved.
    std::vector<std::string> Titles(const std::string& path) {
        std::vector<std::string> titles;
        for (const auto& entry : CollectionFile(path).List().TitleList)
            titles.push_back(entry.Title);
        return titles;
    }

    // Folds the four tool buttons and the four matching actions into one result, which is false if
    // any of the eight controls differs from expected.
    bool PuzzleCommandsEnabled(bool expected) {
        bool all = true;
        for (const char* name :
             {"modifyPuzzleButton", "copyPuzzleButton", "deletePuzzleButton", "printPuzzleButton"})
            all = all && Find<QToolButton>(window.get(), name)->isEnabled() == expected;
        for (const char* name :
             {"modifyPuzzleAction", "copyPuzzleAction", "deletePuzzleAction", "printPuzzleAction"})
            all = all &&
                  window->findChild<QAction*>(QString::fromLatin1(name))->isEnabled() == expected;
        return all;
    }

    TempDir start;
    AppContext context;
    ScriptedPrompter prompter;
    Settings settings;
    MainWinOptions options;
    // Declared after the directory, context and options, so the window is destroyed before the
    // objects it was built from.
    std::unique_ptr<TMainWin> window;
    // Log of recorder calls in the order the window opened them, such as "editor:Create New
    // Puzzle" or "print:Mouse".
    QStringList opened;
    std::string editorTitle;
};

} // namespace

// The file holds Zebra, Cat, Mouse under Animals, but the list shows them sorted, so Cat is the
// first title and is selected. The window title shows A.VL3 without its last four characters, and
// starting up asks the user nothing.
TEST_F(MainWinTest, StartsOnTheCurrentCollectionWithTheFirstTitleSelected) {
    Start();
    EXPECT_EQ(Items("categoryListBox"), L({"Animals", "Food"}));
    EXPECT_EQ(Current("categoryListBox"), QStringLiteral("Animals"));
    EXPECT_EQ(Items("puzzleListBox"), L({"Cat", "Mouse", "Zebra"}));
    EXPECT_EQ(Current("puzzleListBox"), QStringLiteral("Cat"));
    EXPECT_TRUE(PuzzleCommandsEnabled(true));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vorlane 98 (A)"));
    EXPECT_TRUE(prompter.History().empty());
}

TEST_F(MainWinTest, PuzzleCommandsAreEnabledExactlyWithASelectedTitle) {
    Start();
    // Another category shows its titles with none selected.
    Find<QListWidget>(window.get(), "categoryListBox")->setCurrentRow(1);
    EXPECT_EQ(Items("puzzleListBox"), L({"Bread"}));
    EXPECT_TRUE(PuzzleCommandsEnabled(false));
    SelectPuzzle(QStringLiteral("Bread"));
    EXPECT_TRUE(PuzzleCommandsEnabled(true));

    // An empty collection has nothing to select.
    settings.LastGroup = start.File("EMPTY.VL3");
    // The old window is destroyed before the next one is built from the changed settings.
    window.reset();
    Start();
    EXPECT_TRUE(Items("categoryListBox").isEmpty());
    EXPECT_TRUE(PuzzleCommandsEnabled(false));
}

TEST_F(MainWinTest, ClearingTheHighlightOfATitleDisablesItsCommands) {
    Start();
    auto* list = Find<QListWidget>(window.get(), "puzzleListBox");
    ASSERT_EQ(Current("puzzleListBox"), QStringLiteral("Cat"));
    // Ctrl+click on the highlighted title clears the highlight; the current row stays.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(0)).center());
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_TRUE(PuzzleCommandsEnabled(false));
    // A command reached some other way asks for a selection instead of acting on Cat.
    window->DeletePuzzle();
    EXPECT_EQ(prompter.Last().text,
              QStringLiteral("No puzzle selected.  Please select a puzzle first."));
    EXPECT_EQ(Titles(start.File("A.VL3")).size(), 4u);

    // From the keyboard: Ctrl+Space highlights the current title and clears it again, and
    // an arrow key highlights the next one.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(Current("puzzleListBox"), QStringLiteral("Cat"));
    EXPECT_TRUE(PuzzleCommandsEnabled(true));
    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_TRUE(PuzzleCommandsEnabled(false));
    // Ctrl+Space cleared the highlight but the current row stayed on Cat, so the first Down moves
    // to Mouse and the second to Zebra.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(Current("puzzleListBox"), QStringLiteral("Zebra"));
    EXPECT_TRUE(PuzzleCommandsEnabled(true));
    // The queued No declines the confirmation, so only its text is checked and Zebra stays in the
    // file.
    prompter.AnswerNo();
    Trigger("deletePuzzleAction");
    EXPECT_EQ(prompter.Last().text, QStringLiteral("Are you sure you want to delete Zebra?"));
}

TEST_F(MainWinTest, PuzzleCommandsWithoutSelectionSayNoPuzzleSelected) {
    WriteCollection(start.File("B.VL3"), {Generated("Sport", "Golf")});
    Start();
    // Queues the path that the next file dialog returns, so opening picks B.VL3 without user
    // input.
    prompter.NextFile(QString::fromStdString(start.File("B.VL3")));
    Trigger("openCollectionAction");
    // Right after opening the buttons keep their state, and each command checks again.
    for (const char* action :
         {"modifyPuzzleAction", "copyPuzzleAction", "deletePuzzleAction", "printPuzzleAction"}) {
        // The prompt record is cleared on each pass, so exactly one message per command is
        // counted.
        prompter.Clear();
        Trigger(action);
        ASSERT_EQ(prompter.Messages().size(), 1u) << action;
        EXPECT_EQ(prompter.Last().text,
                  QStringLiteral("No puzzle selected.  Please select a puzzle first."));
        EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
    }
    // None of the commands reached the editor or print recorders.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(MainWinTest, DeleteAsksAndRestoresTheSelection) {
    Start();
    SelectPuzzle(QStringLiteral("Mouse"));
    // The first attempt is declined and must leave all four records in the file.
    prompter.AnswerNo();
    Trigger("deletePuzzleAction");
    EXPECT_EQ(prompter.Last().text, QStringLiteral("Are you sure you want to delete Mouse?"));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Delete"));
    EXPECT_EQ(Titles(start.File("A.VL3")).size(), 4u);

    // Confirming removes Mouse from the file, leaving Zebra, Cat, Bread. The Animals list then
    // shows Cat and Zebra with Cat selected.
    prompter.AnswerYes();
    Trigger("deletePuzzleAction");
    EXPECT_EQ(Titles(start.File("A.VL3")), (std::vector<std::string>{"Zebra", "Cat", "Bread"}));
    EXPECT_EQ(Items("puzzleListBox"), L({"Cat", "Zebra"}));
    EXPECT_EQ(Current("puzzleListBox"), QStringLiteral("Cat"));
    EXPECT_TRUE(PuzzleCommandsEnabled(true));
}

TEST_F(MainWinTest, NewCollectionEmptiesTheChosenFileAndOffersTheFirstPuzzle) {
    WriteCollection(start.File("OLD.VL3"), {MakeRecord("X", "Y")});
    Start();
    // The queued path answers the save dialog, and the queued Yes answers the later question about
    // creating the first puzzle. The save dialog comes first in the history.
    prompter.NextFile(QString::fromStdString(start.File("OLD.VL3")));
    prompter.AnswerYes();
    Trigger("newCollectionAction");

    ASSERT_EQ(prompter.History().front().kind, ScriptedPrompter::Kind::SaveFile);
    EXPECT_EQ(prompter.History().front().request.Title, QStringLiteral("Create New Puzzle Group"));
    EXPECT_TRUE(prompter.History().front().request.ConfirmOverwrite);
    // Not preset to the current collection, one confirmation away from emptying it.
    EXPECT_TRUE(prompter.History().front().request.InitialPath.isEmpty());
    // The chosen existing file is emptied to zero bytes. The window then shows no categories and
    // takes OLD as its display name.
    EXPECT_EQ(ReadBytes(start.File("OLD.VL3")).size(), 0u);
    EXPECT_TRUE(Items("categoryListBox").isEmpty());
    EXPECT_TRUE(Items("puzzleListBox").isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vorlane 98 (OLD)"));
    // The collection that was open before, A.VL3, moves to the top of the recent files.
    EXPECT_EQ(context.settings.LastFile[0], start.File("A.VL3"));
    EXPECT_EQ(
        prompter.Last().text,
        QStringLiteral(
            "Would you like to create your first puzzle now for this new puzzle collection?"));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("New Puzzle"));
    // Answering Yes opens the editor for a new puzzle. With nothing selected in the empty
    // collection, the puzzle commands stay disabled.
    EXPECT_EQ(opened, L({"editor:Create New Puzzle"}));
    EXPECT_TRUE(window->NewPuzzleMode());
    EXPECT_TRUE(PuzzleCommandsEnabled(false));
}

TEST_F(MainWinTest, OpenRefusesOtherExtensionsAndTakesAnyVl3) {
    WriteBytes(start.File("PUZZLES.TXT"), "words");
    PuzzleRecord junk;
    // Fills a whole record with 'x' except two length bytes. This shows that a file with the .VL3
    // extension is opened whatever its content.
    std::memset(junk.Data(), 'x', PuzzleRecord::kSize);
    junk.Data()[6] = 3;  // category "xxx"
    junk.Data()[27] = 5; // title "xxxxx"
    WriteBytes(start.File("X.VL3"), RecordBytes(junk));
    Start();

    // The .TXT extension is refused with a message, and the current collection stays A.VL3.
    prompter.NextFile(QString::fromStdString(start.File("PUZZLES.TXT")));
    Trigger("openCollectionAction");
    // Open, unlike New collection, is preset to the current collection.
    EXPECT_EQ(prompter.History().front().request.InitialPath,
              QString::fromStdString(start.File("A.VL3")));
    EXPECT_EQ(prompter.Last().text,
              QStringLiteral("The file selected is not a valid Word Search file."));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
    EXPECT_EQ(window->CurrentPath(), start.File("A.VL3"));

    prompter.Clear();
    prompter.NextFile(QString::fromStdString(start.File("X.VL3")));
    Trigger("openCollectionAction");
    // X.VL3 opens without any message, and its single record gives one category and one title.
    EXPECT_TRUE(prompter.Messages().empty());
    EXPECT_EQ(window->CurrentPath(), start.File("X.VL3"));
    EXPECT_EQ(Items("categoryListBox"), L({"xxx"}));
    EXPECT_EQ(Items("puzzleListBox"), L({"xxxxx"}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vorlane 98 (X)"));
}

TEST_F(MainWinTest, RecentFilesListThePredecessorsMostRecentFirst) {
    WriteCollection(start.File("B.VL3"), {MakeRecord("B", "b")});
    WriteCollection(start.File("C.VL3"), {MakeRecord("C", "c")});
    Start();
    // The first recent-file entry exists but stays hidden while the list is empty.
    auto* separator = window->findChild<QAction*>(QStringLiteral("lastFile1Action"));
    ASSERT_NE(separator, nullptr);
    EXPECT_FALSE(separator->isVisible());

    // After opening B and then C, the list holds B and then A. The collection now open, C, is not
    // listed, and the third slot stays empty.
    prompter.NextFile(QString::fromStdString(start.File("B.VL3")));
    Trigger("openCollectionAction");
    prompter.NextFile(QString::fromStdString(start.File("C.VL3")));
    Trigger("openCollectionAction");
    EXPECT_EQ(context.settings.LastFile[0], start.File("B.VL3"));
    EXPECT_EQ(context.settings.LastFile[1], start.File("A.VL3"));
    EXPECT_EQ(context.settings.LastFile[2], "");
    auto* first = window->findChild<QAction*>(QStringLiteral("lastFile1Action"));
    auto* third = window->findChild<QAction*>(QStringLiteral("lastFile3Action"));
    EXPECT_TRUE(first->isVisible());
    // Entry text is an accelerator number followed by three spaces and the full path.
    EXPECT_EQ(first->text(), QStringLiteral("&1   ") + QString::fromStdString(start.File("B.VL3")));
    EXPECT_FALSE(third->isVisible());

    // Choosing A from the list: C becomes the first entry and A leaves the list.
    Trigger("lastFile2Action");
    EXPECT_EQ(window->CurrentPath(), start.File("A.VL3"));
    EXPECT_EQ(context.settings.LastFile[0], start.File("C.VL3"));
    EXPECT_EQ(context.settings.LastFile[1], start.File("B.VL3"));
    EXPECT_EQ(context.settings.LastFile[2], "");
    EXPECT_EQ(Items("categoryListBox"), L({"Animals", "Food"}));

    // A recent file deleted meanwhile does nothing and stays listed.
    std::filesystem::remove(start.File("C.VL3"));
    Trigger("lastFile1Action");
    EXPECT_EQ(window->CurrentPath(), start.File("A.VL3"));
    EXPECT_EQ(context.settings.LastFile[0], start.File("C.VL3"));
    EXPECT_TRUE(prompter.Messages().empty());
}

TEST_F(MainWinTest, DisplayNameDropsTheLastFourCharacters) {
    // A name without an extension still loses four characters: COLLECTION has ten, so the display
    // name is COLLEC.
    WriteCollection(start.File("COLLECTION"), {MakeRecord("A", "B")});
    settings.LastGroup = start.File("COLLECTION");
    Start();
    EXPECT_EQ(window->DisplayName(), QStringLiteral("COLLEC"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vorlane 98 (COLLEC)"));
}

TEST_F(MainWinTest, ScreenSizeTooLargeForTheScreenIsRefusedAndTheSettingKept) {
    // An 800 by 600 screen cannot hold the stored 1024 size. The window therefore starts at factor
    // 1.0 with its central widget at design size and the 640 entry checked, while the setting
    // keeps 1024.
    context.screen = QSize(800, 600);
    settings.WindowSize = 1024;
    Start();
    EXPECT_DOUBLE_EQ(context.factor, 1.0);
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("screenSize640Action"))->isChecked());
    EXPECT_EQ(window->centralWidget()->size(),
              QSize(TMainWin::kDesignWidth, TMainWin::kDesignHeight));

    // The refused size leaves the checks on the menu entries where they were.
    Trigger("screenSize1280Action");
    EXPECT_EQ(
        prompter.Last().text,
        QStringLiteral("Your current screen resolution does not support 1280 x 1024 pixels."));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("screenSize640Action"))->isChecked());
    EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("screenSize1280Action"))->isChecked());

    // The size already set does nothing, though the window shows another factor.
    prompter.Clear();
    // Choosing the stored size is treated as no change even though the window runs at 640, so no
    // prompt appears and the factor stays 1.0.
    Trigger("screenSize1024Action");
    EXPECT_TRUE(prompter.History().empty());
    EXPECT_DOUBLE_EQ(context.factor, 1.0);

    // After closing, the settings file still holds 1024, because the refused and unchanged choices
    // never overwrote it.
    window->close();
    EXPECT_EQ(LoadSettings(SettingsFilePath(start.Path()), start.Path()).WindowSize, 1024);
}

TEST_F(MainWinTest, ScreenSizeRelaysTheWindowOutFromItsDesignEachTime) {
    Start();
    auto* puzzleBox = Find<QListWidget>(window.get(), "puzzleListBox");
    // The geometry at the 640 design is taken as the baseline. Each size change lays the window
    // out again from this baseline, not from the previous size.
    const QRect design = puzzleBox->geometry();
    Trigger("screenSize1280Action");
    // At factor 2 the central widget is 1264 by 826, so the design is 632 by 413. At 1024 the
    // sizes below match a factor of 1.6: 1011.2 by 660.8, rounded to 1011 by 661.
    EXPECT_EQ(window->centralWidget()->size(), QSize(1264, 826));
    EXPECT_EQ(puzzleBox->geometry(),
              QRect(design.x() * 2, design.y() * 2, design.width() * 2, design.height() * 2));
    EXPECT_EQ(Find<QToolButton>(window.get(), "newPuzzleButton")->iconSize(), QSize(48, 48));
    Trigger("screenSize1024Action");
    EXPECT_EQ(context.settings.WindowSize, 1024);
    EXPECT_EQ(window->centralWidget()->size(), QSize(1011, 661));
    Trigger("screenSize640Action");
    // Returning to 640 restores the design geometry exactly, so scaling does not accumulate
    // rounding errors across changes.
    EXPECT_EQ(puzzleBox->geometry(), design);
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("screenSize640Action"))->isChecked());
    // Centred, 10 pixels above the middle.
    EXPECT_EQ(window->y(), (1024 - window->height()) / 2 - TMainWin::kTopOffset);
}

TEST_F(MainWinTest, RestoringTheMinimizedWindowKeepsItsPlaceAndLayout) {
    Start();
    Trigger("screenSize800Action");
    const QSize size = window->size();
    const QRect box = Find<QListWidget>(window.get(), "puzzleListBox")->geometry();
    // Moves the window away from its centred place so that restoring could not match the expected
    // position by chance.
    window->move(37, 51); // the user moved it
    const QPoint moved = window->pos();
    // Three minimize and restore cycles are run, and events are processed each time, so any
    // relayout on restore has happened before the position is compared.
    for (int i = 0; i < 3; ++i) {
        window->setWindowState(Qt::WindowMinimized);
        window->setWindowState(Qt::WindowNoState);
        vorlane::testing::ProcessEvents();
        EXPECT_EQ(window->pos(), moved) << "restore " << i;
    }
    EXPECT_EQ(window->size(), size);
    EXPECT_EQ(Find<QListWidget>(window.get(), "puzzleListBox")->geometry(), box);
}

TEST_F(MainWinTest, NewModifyCopyAndPrintPrepareTheWorkingRecord) {
    Start();
    // New clears the working record, so the editor sees an empty title.
    Trigger("newPuzzleAction");
    EXPECT_TRUE(window->NewPuzzleMode());
    EXPECT_EQ(editorTitle, "");

    // Modify reads Mouse, record number 3 in file order, into the working record and leaves
    // new-puzzle mode.
    SelectPuzzle(QStringLiteral("Mouse"));
    Trigger("modifyPuzzleAction");
    EXPECT_FALSE(window->NewPuzzleMode());
    EXPECT_EQ(window->RecordNumber(), 3);
    EXPECT_EQ(editorTitle, "Mouse");

    // Copy keeps the contents but switches to new-puzzle mode and appends " (2)" to the title.
    Trigger("copyPuzzleAction");
    EXPECT_TRUE(window->NewPuzzleMode());
    EXPECT_EQ(editorTitle, "Mouse (2)");

    // Print receives Mouse as the working record and opens the print recorder, which completes the
    // logged order of four windows.
    Trigger("printPuzzleAction");
    EXPECT_EQ(opened, L({"editor:Create New Puzzle", "editor:Modify Existing Puzzle",
                         "editor:Create New Puzzle (copy of existing puzzle)", "print:Mouse"}));
}

TEST_F(MainWinTest, PrintRefusesAPuzzleNeverGenerated) {
    Start();
    // Bread in Food was written without the generated flag.
    Find<QListWidget>(window.get(), "categoryListBox")->setCurrentRow(1);
    SelectPuzzle(QStringLiteral("Bread"));
    Trigger("printPuzzleAction");
    EXPECT_EQ(
        prompter.Last().text,
        QStringLiteral("A puzzle has never been generated for this word/clue list. Please select "
                       "\"File|Modify\" from the menu and create the puzzle first"));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Warning"));
    // The warning stops printing before the print window opens, yet the record was already read
    // into the working record.
    EXPECT_TRUE(opened.isEmpty());
    // The record read stays in the working record.
    EXPECT_EQ(window->WorkingRecord().Title(), "Bread");
}

TEST_F(MainWinTest, ADamagedCollectionIsReportedAndTheProgramGoesOn) {
    // 1000 bytes of 'x' under the .VL3 extension make a collection that fails to load. The failure
    // produces exactly one Error message with some text.
    WriteBytes(start.File("BAD.VL3"), std::string(1000, 'x'));
    Start();
    prompter.NextFile(QString::fromStdString(start.File("BAD.VL3")));
    Trigger("openCollectionAction");
    ASSERT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
    EXPECT_FALSE(prompter.Last().text.isEmpty());
    EXPECT_TRUE(Items("puzzleListBox").isEmpty());
    // The next command works.
    prompter.NextFile(QString::fromStdString(start.File("A.VL3")));
    Trigger("openCollectionAction");
    EXPECT_EQ(Items("categoryListBox"), L({"Animals", "Food"}));
}

TEST_F(MainWinTest, OptionMenusKeepTheirSettings) {
    // A pixel format of 2 shows as the 256-colour entry, and the background bitmap starts checked.
    settings.PixelFormat = 2;
    settings.BackgroundBitmap = true;
    Start();
    auto* background = window->findChild<QAction*>(QStringLiteral("backgroundBitmapAction"));
    EXPECT_TRUE(background->isChecked());
    Trigger("backgroundBitmapAction");
    EXPECT_FALSE(context.settings.BackgroundBitmap);
    EXPECT_FALSE(background->isChecked());

    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("colors256Action"))->isChecked());
    // The 16M entry stores pixel format 1 and unchecks the 256 entry, so the colour entries act as
    // one exclusive choice.
    Trigger("colors16MAction");
    EXPECT_EQ(context.settings.PixelFormat, 1);
    EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("colors256Action"))->isChecked());
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("colors16MAction"))->isChecked());

    // A font keeps the controls' sizes; face, style and colour reach them.
    auto* label = Find<QWidget>(window.get(), "categoryLabel");
    const double size = label->font().pointSizeF();
    // The chosen font is 30 points, but the label keeps its earlier point size. Only the face, the
    // italic style and the colour are applied.
    QFont chosen(QStringLiteral("Liberation Serif"), 30);
    chosen.setItalic(true);
    prompter.NextFont(FontChoice{chosen, QColor(0, 0, 128)});
    Trigger("labelFontAction");
    EXPECT_EQ(label->font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(label->font().italic());
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), size);
    // Closing writes the settings file. The colour (0, 0, 128) is stored as 0x800000, with blue in
    // the highest of the three bytes.
    window->close();
    const Settings saved = LoadSettings(SettingsFilePath(start.Path()), start.Path());
    EXPECT_EQ(saved.LabelFont.Name, "Liberation Serif");
    EXPECT_TRUE(saved.LabelFont.Italic);
    EXPECT_EQ(saved.LabelFont.Color, 0x800000);
    EXPECT_EQ(saved.PixelFormat, 1);
    EXPECT_FALSE(saved.BackgroundBitmap);
}

TEST_F(MainWinTest, LanguageMenusOfferOnlyWhatIsInstalledAndFallBack) {
    const std::string dir = start.Path() + "/dicts";
    std::filesystem::create_directory(dir);
    // Installs two spelling dictionaries and one thesaurus as placeholder files in a folder that
    // both searches use.
    for (const char* file :
         {"en_US.aff", "en_US.dic", "sv_SE.aff", "sv_SE.dic", "th_en_US_v2.idx", "th_en_US_v2.dat"})
        WriteBytes(dir + "/" + file, "x");
    options.Languages = LanguageSearch{{dir}, {dir}};
    // Values naming languages that are not installed fall back to 1 at start. Menu entries for
    // missing languages are disabled, while the installed ones can be chosen.
    settings.Dictionary = 5; // French, not installed
    settings.Thesaurus = 2;  // British, not installed
    Start();
    EXPECT_EQ(context.settings.Dictionary, 1);
    EXPECT_EQ(context.settings.Thesaurus, 1);
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("dictionary1Action"))->isChecked());
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("dictionary8Action"))->isEnabled());
    EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("dictionary5Action"))->isEnabled());
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("dictionary9Action"))->isEnabled());
    EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("thesaurus2Action"))->isEnabled());
    EXPECT_EQ(window->UserDictionaries().Exclusion, "ExcEngl.tlx");
    EXPECT_EQ(window->UserDictionaries().Inclusion, "IncEngl.tlx");

    // Switching dictionaries moves the check mark but keeps the user dictionary names chosen at
    // start.
    Trigger("dictionary8Action");
    EXPECT_EQ(context.settings.Dictionary, 8);
    EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("dictionary1Action"))->isChecked());
    // The user dictionary names stay those of the start.
    EXPECT_EQ(window->UserDictionaries().Inclusion, "IncEngl.tlx");
}

TEST_F(MainWinTest, ShapeAndLayoutCommandsOpenTheirLists) {
    Start();
    // The menu action and the tool button of each command reach the same recorder, so each list is
    // logged twice.
    Trigger("puzzleShapeAction");
    Find<QToolButton>(window.get(), "puzzleShapeButton")->click();
    Trigger("pageLayoutAction");
    Find<QToolButton>(window.get(), "pageLayoutButton")->click();
    EXPECT_EQ(opened, L({"shapes", "shapes", "layouts", "layouts"}));
}

TEST_F(MainWinTest, TipOfTheDayOpensOnFirstActivationWhenTipsAreOn) {
    settings.ShowTips = true;
    bool shown = false;
    // Handles the next modal tip window by noting it and closing it, so the test does not block on
    // the dialog.
    vorlane::testing::OnNextModalOf<TTipOfDay>([&](TTipOfDay* tip) {
        shown = true;
        tip->close();
    });
    Start();
    window->activateWindow();
    // Waits in 10 ms steps for at most 200 steps, about two seconds, for activation to open the
    // tip.
    for (int i = 0; i < 200 && !shown; ++i)
        QTest::qWait(10);
    EXPECT_TRUE(shown);
}

// Transfers through the main window.

TEST_F(MainWinTest, ImportAppendsTheChosenPuzzlesAlphabetically) {
    // The other file holds the titles in the order C, A, B. Selecting all imports them sorted and
    // appends them after A's four records.
    WriteCollection(start.File("OTHER.VL3"),
                    {MakeRecord("Birds", "C"), MakeRecord("Birds", "A"), MakeRecord("Birds", "B")});
    Start();
    prompter.NextFile(QString::fromStdString(start.File("OTHER.VL3")));
    // Handles the import dialog when it opens modally by selecting every puzzle and pressing OK.
    vorlane::testing::OnNextModalOf<TImportPuzzles>([](TImportPuzzles* dialog) {
        vorlane::testing::Click(dialog, "selectAllButton");
        vorlane::testing::Click(dialog, "okButton");
    });
    Trigger("importPuzzlesAction");
    EXPECT_EQ(Titles(start.File("A.VL3")),
              (std::vector<std::string>{"Zebra", "Cat", "Bread", "Mouse", "A", "B", "C"}));
    // The imported file is remembered as the last import source, and the user's category and title
    // stay selected while Birds joins the sorted categories.
    EXPECT_EQ(context.settings.LastImportPuzzleFile, start.File("OTHER.VL3"));
    // The place the user was at is kept.
    EXPECT_EQ(Current("categoryListBox"), QStringLiteral("Animals"));
    EXPECT_EQ(Current("puzzleListBox"), QStringLiteral("Cat"));
    EXPECT_EQ(Items("categoryListBox"), L({"Animals", "Birds", "Food"}));
}

TEST_F(MainWinTest, ImportRefusesOtherFilesAndTheCurrentFileUnderAnySpelling) {
    WriteBytes(start.File("PUZZLE.TXT"), "x");
    // The sub folder is created so that the path sub/../A.VL3 resolves to A.VL3. The check must
    // therefore compare resolved paths, not spellings.
    std::filesystem::create_directory(start.Path() + "/sub");
    Start();
    struct Case {
        std::string path;
        const char* message;
    } cases[] = {
        {start.File("PUZZLE.TXT"), "The file selected is not a valid Vorlane file."},
        {start.File("A.VL3"), "Import File cannot be the same as the currently open file."},
        {start.Path() + "/sub/../A.VL3",
         "Import File cannot be the same as the currently open file."},
    };
    // Each case clears the prompts and queues its path. Import's invalid-file text differs from
    // Open's, and none of the cases changes A.VL3.
    for (const Case& c : cases) {
        prompter.Clear();
        prompter.NextFile(QString::fromStdString(c.path));
        Trigger("importPuzzlesAction");
        EXPECT_EQ(prompter.Last().text, QString::fromLatin1(c.message)) << c.path;
        EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
    }
    EXPECT_EQ(Titles(start.File("A.VL3")).size(), 4u);
}

namespace {

// Writes "VLK", a byte 2 and the characters "hi", then the first recordBytes bytes of an old
// record. The old record holds a length-prefixed title, a grid size of 15 and the word count. A
// recordBytes below kSize gives a truncated file, and the title must fit in one byte.
std::string VlkFile(const std::string& title, int words, std::size_t recordBytes) {
    OldPuzzleRecord old;
    old.Data()[0] = static_cast<unsigned char>(title.size());
    std::memcpy(old.Data() + 1, title.data(), title.size());
    old.Data()[OldPuzzleRecord::kGridSizeOffset] = 15;
    old.Data()[OldPuzzleRecord::kWordCountOffset] = static_cast<unsigned char>(words);
    std::string bytes = "VLK";
    bytes += '\x02';
    bytes += "hi";
    bytes.append(reinterpret_cast<const char*>(old.Data()), recordBytes);
    return bytes;
}

} // namespace

TEST_F(MainWinTest, ImportsA16BitFileAndRefusesACorruptOne) {
    // SHORT.VLK stops one byte before the end of the record. GOOD.vlk has a lower-case extension
    // and extra bytes after a whole record.
    WriteBytes(start.File("SHORT.VLK"), VlkFile("Old", 12, OldPuzzleRecord::kSize - 1));
    WriteBytes(start.File("GOOD.vlk"), VlkFile("Old Times", 12, OldPuzzleRecord::kSize) + "tail");
    Start();
    prompter.NextFile(QString::fromStdString(start.File("SHORT.VLK")));
    // The truncated file is refused as corrupt, and no record is added to A.VL3.
    Trigger("importPuzzlesAction");
    EXPECT_EQ(prompter.Last().text,
              QStringLiteral("Puzzle file is corrupt or incompatible.  Import aborted."));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
    EXPECT_EQ(Titles(start.File("A.VL3")).size(), 4u);

    prompter.Clear();
    prompter.NextFile(QString::fromStdString(start.File("GOOD.vlk")));
    Trigger("importPuzzlesAction");
    EXPECT_TRUE(prompter.Messages().empty());
    // The imported record is appended at the end of the file and filed under a fixed category,
    // which the window then selects along with the title.
    EXPECT_EQ(Titles(start.File("A.VL3")).back(), "Old Times");
    EXPECT_EQ(Current("categoryListBox"), QStringLiteral("Version 2.0 Puzzles"));
    EXPECT_EQ(Current("puzzleListBox"), QStringLiteral("Old Times"));
}

TEST_F(MainWinTest, AFailedSaveOfA16BitImportKeepsTheProgramRunning) {
    WriteBytes(start.File("GOOD.VLK"), VlkFile("Old", 3, OldPuzzleRecord::kSize));
    // The current collection lies in a folder that does not exist, so saving the converted record
    // fails.
    settings.LastGroup = start.Path() + "/missing-folder/NEW.VL3";
    Start();
    prompter.NextFile(QString::fromStdString(start.File("GOOD.VLK")));
    Trigger("importPuzzlesAction");
    EXPECT_EQ(prompter.Last().text, QStringLiteral("Unable to save puzzle."));
    // The failure is reported and the window stays open.
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWinTest, StartUpOffersToConvertThePreviousVersionsFiles) {
    OldPuzzleRecord old;
    old.Data()[0] = 3;
    std::memcpy(old.Data() + 1, "Old", 3);
    old.Data()[OldPuzzleRecord::kGridSizeOffset] = 10;
    WriteBytes(start.File("VLFUPUZZ.DAT"),
               std::string(reinterpret_cast<const char*>(old.Data()), OldPuzzleRecord::kSize));
    // An old puzzle file with one record and an old shape file of zero bytes both sit in the start
    // directory, so start-up asks two questions.
    WriteBytes(start.File("VLFULAY.DAT"), std::string(2555, '\0'));
    // The queued Yes accepts converting puzzles, and the queued No refuses the later shape
    // question, the third message with caption Notice.
    prompter.AnswerYes();
    prompter.AnswerNo();
    Start();
    const auto messages = prompter.Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("User generated puzzles from a previous version of Vorlane have been "
                             "detected.  Would you like to convert them to a puzzle group?"));
    EXPECT_EQ(messages[0].caption, QStringLiteral("Notice"));
    EXPECT_EQ(messages[1].text,
              QStringLiteral("A new puzzle group named \"OLDPUZZ.VL3\" has been created."));
    EXPECT_EQ(messages[1].caption, QStringLiteral("Ok"));
    EXPECT_EQ(messages[2].caption, QStringLiteral("Notice"));
    // The converted puzzles go to OLDPUZZ.VL3 in the program directory, and the old puzzle file is
    // removed.
    EXPECT_EQ(Titles(context.ProgramFile("OLDPUZZ.VL3")), (std::vector<std::string>{"Old"}));
    EXPECT_FALSE(std::filesystem::exists(start.File("VLFUPUZZ.DAT")));
    // Shapes refused: the old file stays for the next start. The current collection stays.
    EXPECT_TRUE(std::filesystem::exists(start.File("VLFULAY.DAT")));
    EXPECT_EQ(window->CurrentPath(), start.File("A.VL3"));
}

TEST_F(MainWinTest, EveryMenuItemRespondsAndTheProgramGoesOn) {
    Start();
    // Whatever modal window an item opens is closed again at once.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(5);
    int triggered = 0;
    // Skips separators, submenu holders, hidden and unnamed actions, and Exit. Disabled actions
    // are counted without being triggered.
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->isSeparator() || action->menu() || !action->isVisible() ||
            action->objectName().isEmpty() || action->objectName() == QStringLiteral("exitAction"))
            continue;
        prompter.Clear();
        if (action->isEnabled())
            action->trigger();
        ++triggered;
    }
    closer.stop();
    // More than 30 actions must have been reached, the window must still be visible, and A must
    // still be open.
    EXPECT_GT(triggered, 30);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Items("categoryListBox"), L({"Animals", "Food"}));
    // A help window may remain active after the loop and is closed so it does not outlive the
    // test.
    if (QWidget* help = QApplication::activeWindow(); help && help != window.get())
        help->close();
}

TEST_F(MainWinTest, ACollectionNamedAtStartIsOpenedWithItsFirstPuzzleSelected) {
    WriteCollection(start.File("B.VL3"), {Generated("Sport", "Golf"), Generated("Sport", "Chess")});
    WriteBytes(start.File("NOTES.TXT"), "x");
    Start();
    // Opening by path, as at start, selects the first title after sorting, Chess, and moves A into
    // the recent files.
    window->OpenCollection(start.File("B.VL3"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vorlane 98 (B)"));
    EXPECT_EQ(Current("puzzleListBox"), QStringLiteral("Chess"));
    EXPECT_TRUE(PuzzleCommandsEnabled(true));
    EXPECT_EQ(context.settings.LastFile[0], start.File("A.VL3"));

    // A file without the extension is refused with the same text as Open, and B stays current.
    window->OpenCollection(start.File("NOTES.TXT"));
    EXPECT_EQ(prompter.Last().text,
              QStringLiteral("The file selected is not a valid Word Search file."));
    EXPECT_EQ(window->CurrentPath(), start.File("B.VL3"));
}

TEST_F(MainWinTest, AFirstStartShowsTheSampleAsTheUsersOwnCopy) {
    // A sample is placed in the program directory, and A.VL3 is removed, so the start directory
    // has no collection.
    WriteCollection(context.ProgramFile("SAMPLE.VL3"),
                    {Generated("Samples", "First"), Generated("Samples", "Second")});
    const std::string shipped = ReadBytes(context.ProgramFile("SAMPLE.VL3"));
    std::filesystem::remove(start.File("A.VL3"));
    window = std::make_unique<TMainWin>(context, options); // no settings file yet
    window->show();
    // The first start copies the sample into the start directory and opens that copy.
    EXPECT_EQ(window->CurrentPath(), start.File("SAMPLE.VL3"));
    EXPECT_EQ(Items("puzzleListBox"), L({"First", "Second"}));

    // The user's changes go into the copy; the shipped file stays as it was.
    prompter.AnswerYes();
    Trigger("deletePuzzleAction");
    EXPECT_EQ(Titles(start.File("SAMPLE.VL3")), (std::vector<std::string>{"Second"}));
    EXPECT_TRUE(ReadBytes(context.ProgramFile("SAMPLE.VL3")) == shipped);

    // The next start keeps the copy as the user left it.
    window->close();
    // A new window built after closing opens the copy again with the user's change.
    window = std::make_unique<TMainWin>(context, options);
    EXPECT_EQ(window->CurrentPath(), start.File("SAMPLE.VL3"));
    EXPECT_EQ(Titles(start.File("SAMPLE.VL3")), (std::vector<std::string>{"Second"}));

    // Settings that name a collection get no sample, even when that collection is missing.
    std::filesystem::remove(start.File("SAMPLE.VL3"));
    // With settings naming a missing collection, that path stays current and no sample is copied.
    settings.LastGroup = start.File("GONE.VL3");
    window.reset();
    Start();
    EXPECT_EQ(window->CurrentPath(), start.File("GONE.VL3"));
    EXPECT_FALSE(std::filesystem::exists(start.File("SAMPLE.VL3")));
}

TEST_F(MainWinTest, TheSampleIsCopiedOnlyIntoAStartDirectoryWithoutCollections) {
    WriteCollection(context.ProgramFile("SAMPLE.VL3"), {Generated("Samples", "Shipped")});
    struct Case {
        const char* what;
        const char* startFiles;  // collections already in the start directory: D, S or both
        const char* settingsIni; // the settings file, or nullptr for none
        bool startWritable;
        bool shippedPresent;
        const char* current; // file name of the current collection in the start directory
        QStringList titles;
    } cases[] = {
        {"settings without a current collection", "", "[Misc]\r\nShow Tips=No\r\n", true, true,
         "SAMPLE.VL3", L({"Shipped"})},
        {"DEFAULT.VL3 present", "D", nullptr, true, true, "DEFAULT.VL3", L({"Mine"})},
        {"the user's own SAMPLE.VL3", "S", nullptr, true, true, "SAMPLE.VL3", L({"Mine"})},
        {"both present", "DS", nullptr, true, true, "DEFAULT.VL3", L({"Mine"})},
        {"no shipped sample", "", nullptr, true, false, "DEFAULT.VL3", {}},
        {"a start directory that cannot take the copy",
         "",
         nullptr,
         false,
         true,
         "DEFAULT.VL3",
         {}},
    };
    for (const Case& c : cases) {
        TempDir folder;
        // Each case gets its own folder and a copy of the context. An unwritable start directory
        // is a folder that does not exist, and pointing the program directory at the empty folder
        // removes the shipped sample.
        AppContext caseContext = context;
        caseContext.startDir = c.startWritable ? folder.Path() : folder.Path() + "/gone";
        const std::string startDir = caseContext.startDir;
        if (!c.shippedPresent)
            caseContext.programDir = folder.Path();
        // D writes DEFAULT.VL3 and S writes SAMPLE.VL3, both with the title Mine. DEFAULT.VL3 wins
        // when both exist.
        if (std::strchr(c.startFiles, 'D'))
            WriteCollection(startDir + "/DEFAULT.VL3", {Generated("Own", "Mine")});
        if (std::strchr(c.startFiles, 'S'))
            WriteCollection(startDir + "/SAMPLE.VL3", {Generated("Own", "Mine")});
        if (c.settingsIni)
            WriteBytes(SettingsFilePath(startDir), c.settingsIni);
        window = std::make_unique<TMainWin>(caseContext, options);
        window->show();
        // The sample is copied only in the first case. Every other case expects either the user's
        // own file or an empty DEFAULT.VL3, and no case shows a message.
        EXPECT_EQ(window->CurrentPath(), startDir + "/" + c.current) << c.what;
        EXPECT_EQ(Items("puzzleListBox"), c.titles) << c.what;
        EXPECT_TRUE(prompter.Messages().empty()) << c.what;
        window.reset();
    }
}

TEST_F(MainWinTest, ListsFollowAChangedTitleAfterReloading) {
    Start();
    // A window replaced Mouse by Moose and asks for its place to be shown.
    PuzzleRecord changed = Generated("Animals", "Moose");
    // Record 3, Mouse, is replaced on disk with Moose, just as the editor would save it.
    ASSERT_EQ(CollectionFile(start.File("A.VL3")).Replace(3, changed), SaveResult::Saved);
    // The pending selection names the changed record, so reloading sorts Moose into place and
    // selects it instead of the first title.
    window->SetPendingSelection("Animals", "Moose");
    window->LoadInPuzzles();
    EXPECT_EQ(Items("puzzleListBox"), L({"Cat", "Moose", "Zebra"}));
    EXPECT_EQ(Current("puzzleListBox"), QStringLiteral("Moose"));
}
