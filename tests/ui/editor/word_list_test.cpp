/*
 * Exercises the puzzle editor window end to end inside a real main window, with message and file
 * dialogs answered by a scripted prompter. WordListTest builds a temporary start folder with a
 * collection holding a plain record and a stored three-word puzzle, a 15 x 15 shape and a page
 * layout file copied from the build folder, and hooks the editor so that it opens without
 * blocking. Open selects the stored puzzle when the command needs one and triggers the main
 * window's action. The tests cover the enabled controls in each mode, the ordered checks behind
 * Create and Save, how grid rows are packed into the working record, deleting, hiding clues, exit
 * questions and keyboard use. CreationRoadTest compares what the real windows store with what the
 * engine makes from the same input and seed.
 */
#include "core/collection_file.h"
#include "core/settings.h"
#include "core/test_collections.h"
#include "generate/create_options.h"
#include "generate/grid_builder.h"
#include "generate/result_save.h"
#include "generate/word_filter.h"
#include "layouts/page_layout_record.h"
#include "shapes/shape_file.h"
#include "support/gui_helpers.h"
#include "support/program_folders.h"
#include "support/scripted_prompter.h"
#include "ui/common/app_context.h"
#include "ui/editor/do_int_chars.h"
#include "ui/editor/page_thumbnail.h"
#include "ui/editor/word_list.h"
#include "ui/generate/change_the_phrase.h"
#include "ui/generate/created_puzzle.h"
#include "ui/generate/creation_attempts.h"
#include "ui/main/main_win.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <utility>

using namespace vorlane;
using vorlane::test::MakeRecord;
using vorlane::test::TempDir;
using vorlane::test::WriteCollection;
using vorlane::testing::Click;
using vorlane::testing::Find;
using vorlane::testing::PressAlt;
using vorlane::testing::ProcessEvents;
using vorlane::testing::ScriptedPrompter;
using vorlane::testing::Type;

// Readable texts in failure messages.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Reads a literal as UTF-8, so that accented expectations compare correctly with QString texts.
QString S(const char* text) {
    return QString::fromUtf8(text);
}

// A puzzle of the collection with three words, the first two in the grid, and clues.
PuzzleRecord Stored() {
    // Words and clues are 1-based. Only entries 1 and 2 are marked placed, so the editor shows "x"
    // in rows 1 and 2 and leaves row 3's mark empty, as the modify test checks.
    PuzzleRecord record = MakeRecord("Animals", "Zoo");
    record.SetWordCount(3);
    const char* words[] = {"LION", "TIGER", "BEAR"};
    const char* clues[] = {"King", "Stripes", ""};
    for (int i = 1; i <= 3; ++i) {
        record.SetWord(i, words[i - 1]);
        record.SetClue(i, clues[i - 1]);
    }
    record.SetPlaced(1, true);
    record.SetPlaced(2, true);
    record.SetGenerated(true);
    PageLayoutRecord layout;
    layout.SetLayoutName("Standard");
    layout.SetDesignWidth(408);
    layout.SetDesignHeight(528);
    // The layout's bytes are copied into the puzzle's layout block, so the stored puzzle opens
    // with the named "Standard" layout.
    std::copy(layout.Span().begin(), layout.Span().end(), record.PageLayout().begin());
    return record;
}

// A main window on collection A (the stored puzzle and one more) in a start directory with a
// program directory holding one 15 x 15 shape. The editor opens without blocking, so that
// the test drives it after the command returned.
class WordListTest : public ::testing::Test {
protected:
    // These settings are the values the new-puzzle test reads back from the controls: 7 attempts,
    // integration 4, shrink on, clues on, and only the Right and DownLeft directions.
    void SetUp() override {
        vorlane::testing::UseTestFolders(context, prompter, start, QSize(1024, 768));
        ShapeFile(context.programDir + "/VLFLAY.DAT").Append(ShapeRecord::Blank("Square", 15, 15));
        std::filesystem::copy_file(std::string(VORLANE_BIN_DIR) + "/VLFPAGE.DAT",
                                   context.programDir + "/VLFPAGE.DAT");
        settings = vorlane::testing::TestSettings(start);
        settings.Attempts = 7;
        settings.Integration = 4;
        settings.Shrink = true;
        settings.UseClues = true;
        // Clearing the set first leaves every other direction off, which the tests rely on when
        // they click checkUp and later expect an empty DirectionSet.
        settings.Directions = {};
        settings.Directions.Right = true;
        settings.Directions.DownLeft = true;
        WriteCollection(start.File("A.VL3"), {MakeRecord("Food", "Bread"), Stored()});
        options.Languages = vorlane::testing::NoLanguages(start);
        // editorWindows is passed by the fixture, so a test can replace one of the editor's
        // windows, as the layout test does, before Open.
        options.Windows.PuzzleEditor = [this](TMainWin& m, const QString& caption) {
            editor = std::make_unique<TWordList>(m, caption, editorWindows);
            editor->show();
            editor->activateWindow();
            ProcessEvents();
        };
    }

    // The settings are saved to disk before the main window is built, and it reads them then.
    // After Start, tests change context.settings directly.
    void Start() {
        SaveSettings(settings, SettingsFilePath(start.Path()));
        main = std::make_unique<TMainWin>(context, options);
        main->show();
        ProcessEvents();
    }

    // The main window is made only once, so repeated Open calls reuse it and every change to
    // context.settings carries over. Commands other than New need the stored puzzle "Zoo"
    // selected; if the puzzle list does not show it, the Animals category is chosen first, which
    // fills the list.
    void Open(const char* command) {
        if (!main)
            Start();
        if (std::string(command) != "newPuzzleAction") {
            auto* list = Find<QListWidget>(main.get(), "puzzleListBox");
            const auto found = list->findItems(S("Zoo"), Qt::MatchExactly);
            if (found.isEmpty()) {
                Find<QListWidget>(main.get(), "categoryListBox")
                    ->setCurrentItem(Find<QListWidget>(main.get(), "categoryListBox")
                                         ->findItems(S("Animals"), Qt::MatchExactly)
                                         .front());
            }
            list->setCurrentItem(list->findItems(S("Zoo"), Qt::MatchExactly).front());
        }
        main->findChild<QAction*>(QString::fromLatin1(command))->trigger();
        ASSERT_NE(editor, nullptr);
    }

    // Looks up an editor child by its objectName.
    template <class T> T* W(const char* name) { return Find<T>(editor.get(), name); }
    QTableWidget* Grid() { return W<QTableWidget>("wordCluesGrid"); }
    bool Enabled(const char* name) { return W<QWidget>(name)->isEnabled(); }

    // Types into a grid cell through its cell editor, as the user does.
    void TypeCell(int column, int row, const QString& text) {
        QTableWidget* grid = Grid();
        grid->setFocus();
        grid->setCurrentCell(row - 1, column);
        ProcessEvents();
        auto* edit = grid->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << "no cell editor open";
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Enters a complete puzzle: title, category and words.
    void FillPuzzle() {
        // Row 1 gets COW with the clue Moo. Row 2 gets PIG without a clue, so clue handling can be
        // checked on a row that has no clue.
        Type(editor.get(), "titleEdit", S("Farm"));
        W<QComboBox>("categoryBox")->setEditText(S("Animals"));
        editor->SetCell(TWordList::kWordColumn, 1, S("COW"));
        editor->SetCell(TWordList::kClueColumn, 1, S("Moo"));
        editor->SetCell(TWordList::kWordColumn, 2, S("PIG"));
    }

    // n is 0-based in the collection: record 0 is "Bread" and record 1 is the stored "Zoo".
    PuzzleRecord FileRecord(int n) {
        PuzzleRecord record;
        EXPECT_TRUE(CollectionFile(start.File("A.VL3")).Read(n, record));
        return record;
    }

    // Compares only the prompter's latest message, its text and its caption.
    void Notice(const QString& text, const QString& caption) {
        EXPECT_EQ(prompter.Last().text, text);
        EXPECT_EQ(prompter.Last().caption, caption);
    }

    TempDir start;
    AppContext context;
    ScriptedPrompter prompter;
    Settings settings;
    MainWinOptions options;
    // A copy of the editor's real windows, so a test can replace one of them before the editor
    // opens.
    EditorWindows editorWindows = ProgramEditorWindows();
    std::unique_ptr<TMainWin> main;
    std::unique_ptr<TWordList> editor;
};

TEST_F(WordListTest, NewOpensInCreateModeFromTheSettingsWithTheFocusInTheTitle) {
    Open("newPuzzleAction");
    EXPECT_EQ(editor->windowTitle(), S("Create New Puzzle"));
    EXPECT_EQ(editor->focusWidget(), W<QLineEdit>("titleEdit"));
    EXPECT_EQ(W<QLineEdit>("attemptsEdit")->text(), S("7"));
    EXPECT_TRUE(W<QCheckBox>("shrinkCheck")->isChecked());
    EXPECT_EQ(W<QSlider>("integrationTrack")->value(), 4);
    EXPECT_TRUE(W<QCheckBox>("checkRight")->isChecked());
    EXPECT_TRUE(W<QCheckBox>("checkDownLeft")->isChecked());
    EXPECT_FALSE(W<QCheckBox>("checkLeft")->isChecked());
    // The category list of the collection is offered; the field starts empty.
    QComboBox* category = W<QComboBox>("categoryBox");
    // The collection's two categories are offered, "Food" and "Animals".
    ASSERT_EQ(category->count(), 2);
    EXPECT_EQ(category->currentText(), QString());

    EXPECT_FALSE(W<QPushButton>("phraseButton")->isVisible());
    EXPECT_FALSE(W<QPushButton>("saveButton")->isVisible());
    for (const char* name :
         {"createButton", "shrinkCheck", "attemptsEdit", "integrationTrack", "checkUpRight",
          "speedUpRight", "importButton", "deleteButton", "deleteAllButton", "exportButton",
          "useCluesCheck", "changeLayoutButton"})
        EXPECT_TRUE(Enabled(name)) << name;
    // No dictionary or thesaurus was found.
    EXPECT_FALSE(Enabled("spellCheckButton"));
    EXPECT_FALSE(Enabled("thesaurusButton"));

    QTableWidget* grid = Grid();
    // The grid always has 330 rows. Its first column numbers them, so Cell(0, 330) reads "330",
    // and the count and mark columns cannot be edited.
    EXPECT_EQ(grid->rowCount(), 330);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), S("Cnt"));
    EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), S("Clue"));
    EXPECT_EQ(editor->Cell(0, 330), S("330"));
    EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->item(0, 2)->flags() & Qt::ItemIsEditable);
    // Row 0 and column 4 are outside the 1-based rows and the four columns, and Cell returns an
    // empty string for them.
    EXPECT_EQ(editor->Cell(2, 0), QString()); // outside the grid
    EXPECT_EQ(editor->Cell(4, 1), QString());
}

TEST_F(WordListTest, ModifyLocksTheGridBuildingAndShowsWordsMarksAndSave) {
    Open("modifyPuzzleAction");
    EXPECT_EQ(editor->windowTitle(), S("Modify Existing Puzzle"));
    EXPECT_EQ(W<QLineEdit>("titleEdit")->text(), S("Zoo"));
    EXPECT_EQ(W<QComboBox>("categoryBox")->currentText(), S("Animals"));
    EXPECT_EQ(editor->Cell(2, 2), S("TIGER"));
    EXPECT_EQ(editor->Cell(3, 1), S("King"));
    EXPECT_EQ(editor->Cell(1, 1), S("x"));
    EXPECT_EQ(editor->Cell(1, 3), QString());
    for (const char* name :
         {"createButton", "shrinkCheck", "attemptsEdit", "integrationTrack", "checkRight",
          "speedRight", "checkUpLeft", "speedUpLeft", "importButton", "deleteButton",
          "deleteAllButton", "shapeListBox", "modifyShapeButton", "deleteShapeButton",
          "copyShapeButton", "newShapeButton", "importShapeButton", "exportShapeButton"})
        EXPECT_FALSE(Enabled(name)) << name;
    for (const char* name : {"exportButton", "useCluesCheck", "changeLayoutButton", "titleEdit",
                             "categoryBox", "bonusEdit", "saveButton", "phraseButton"})
        EXPECT_TRUE(Enabled(name)) << name;
    EXPECT_TRUE(W<QPushButton>("saveButton")->isVisible());
    EXPECT_TRUE(W<QPushButton>("phraseButton")->isVisible());
    QTableWidget* grid = Grid();
    // In modify mode the word column is locked and the clue column stays editable, so existing
    // clues can still be changed.
    EXPECT_FALSE(grid->item(0, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->item(0, 3)->flags() & Qt::ItemIsEditable);
}

// Create's checks stop at the first failure, each with its message and its focus.
TEST_F(WordListTest, CreateChecksComeInOrderWithTheirFocus) {
    Open("newPuzzleAction");
    const QString longClue(151, QLatin1Char('c'));
    struct Step {
        // Each step's input adds to what earlier steps entered, so every Create press fails on the
        // next check in order.
        std::function<void()> input; // what the user adds before pressing Create again
        QString message;
        const char* focus; // objectName, or nullptr when the focus stays
    };
    const Step steps[] = {
        {[] {}, S("No title specified.  Please correct."), "titleEdit"},
        {[&] { Type(editor.get(), "titleEdit", S("   ")); },
         S("No title specified.  Please correct."), "titleEdit"},
        {[&] { Type(editor.get(), "titleEdit", S("Farm")); },
         S("No category specified.  Please correct."), "categoryBox"},
        {[&] { W<QComboBox>("categoryBox")->setEditText(S("Animals")); },
         S("No words have been entered.  Please correct."), nullptr},
        {[&] {
             // Row 3 gets the first word, so rows 1 and 2 stay empty; after packing, GOAT is entry
             // 1 of the record.
             editor->SetCell(2, 3, S("GOAT"));
             Type(editor.get(), "attemptsEdit", S("0"));
         },
         S("Attempts must be between 1 and 999.  Please correct."), "attemptsEdit"},
        {[&] { Type(editor.get(), "attemptsEdit", S("x")); },
         S("Attempts must be between 1 and 999.  Please correct."), "attemptsEdit"},
        {[&] {
             // "5x" passes the attempts check and is written as 5, which the settings check at the
             // end of the test confirms; only a leading number is needed.
             Type(editor.get(), "attemptsEdit", S("5x"));
             editor->SetCell(2, 5, S("ABCDEFGHIJKLMNOP")); // 16 letters in a 15 x 15 shape
         },
         S("Word is greater than puzzle dimension size of 15 characters in \"ABCDEFGHIJKLMNOP\"."),
         "wordCluesGrid"},
        {[&] {
             editor->SetCell(2, 5, S("ABCDEFGHIJKLMNO"));
             // 151 characters is one more than the 150 allowed, as the message states.
             editor->SetCell(3, 5, longClue);
         },
         S("The length of the clue for the word \"ABCDEFGHIJKLMNO\" is 1 characters longer than "
           "the maximum clue size of 150."),
         "wordCluesGrid"},
    };
    for (const Step& step : steps) {
        step.input();
        prompter.Clear();
        QWidget* before = editor->focusWidget();
        Click(editor.get(), "createButton");
        // Each press must show exactly one message: the checks stop at the first failure.
        ASSERT_EQ(prompter.Messages().size(), 1u) << step.message.toStdString();
        Notice(step.message, S("Error"));
        // A null focus means the focus stays where it was before the click. For the category combo
        // the focus may sit on its inner line edit, so the check also accepts any widget contained
        // in the expected one.
        QWidget* focus = step.focus ? W<QWidget>(step.focus) : before;
        EXPECT_TRUE(editor->focusWidget() == focus ||
                    (focus && focus->isAncestorOf(editor->focusWidget())))
            << step.message.toStdString();
        EXPECT_TRUE(editor->isVisible());
    }
    // The cursor is on the refused cell: the clue of row 5.
    EXPECT_EQ(Grid()->currentRow(), 4);
    EXPECT_EQ(Grid()->currentColumn(), 3);
    // The refused word and clue left the settings and the record changed, as the checks
    // stop only after the texts were copied.
    EXPECT_EQ(context.settings.Attempts, 5);
    // Rows 3 and 5 are packed into entries 1 and 2. The clue is stored cut to 150 characters even
    // though the check refused it. The shape's 15 columns became the grid width.
    EXPECT_EQ(main->WorkingRecord().Word(2), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(main->WorkingRecord().Clue(2), std::string(150, 'c'));
    EXPECT_EQ(main->WorkingRecord().GridWidth(), 15);
}

// The record is packed from the grid: rows without a word drop out with their clue.
TEST_F(WordListTest, SetValuesPacksTheGridIntoTheRecord) {
    Open("newPuzzleAction");
    FillPuzzle();
    // Rows: 1 COW with Moo, 2 PIG, 3 only a clue, 4 HEN with blanks. Packing keeps three words and
    // drops row 3's clue, so HEN becomes entry 3 with no clue.
    editor->SetCell(3, 3, S("clue of an empty row"));
    editor->SetCell(2, 4, S("  HEN  "));
    Type(editor.get(), "bonusEdit", S("  Which animal lays eggs?  "));
    EXPECT_EQ(editor->GetWordCount(), 3);
    editor->SetValues();
    const PuzzleRecord& r = main->WorkingRecord();
    EXPECT_EQ(r.WordCount(), 3);
    EXPECT_EQ(r.Word(3), "HEN");
    EXPECT_EQ(r.Clue(3), "");
    // The bonus question is trimmed the same way words are.
    EXPECT_EQ(r.BonusQuestion(), "Which animal lays eggs?");
}

TEST_F(WordListTest, UseCluesOffAndOnKeepsEveryClue) {
    Open("newPuzzleAction");
    FillPuzzle();
    editor->SetCell(3, 3, S("clue without a word"));
    editor->SetCell(2, 5, S("HEN"));
    QCheckBox* useClues = W<QCheckBox>("useCluesCheck");
    QTableWidget* grid = Grid();

    // Switching clues off hides column 3 without clearing it, and the grid becomes narrower, which
    // is measured here to compare after switching back.
    useClues->click();
    EXPECT_FALSE(context.settings.UseClues);
    EXPECT_TRUE(grid->isColumnHidden(3));
    EXPECT_EQ(W<QGroupBox>("wordsPanel")->title(), S("Words"));
    EXPECT_FALSE(Enabled("thesaurusButton"));
    EXPECT_EQ(editor->Cell(2, 5), S("HEN")); // rows are not packed
    EXPECT_EQ(editor->Cell(3, 3), S("clue without a word"));
    const int narrow = grid->width();

    useClues->click();
    EXPECT_TRUE(context.settings.UseClues);
    EXPECT_FALSE(grid->isColumnHidden(3));
    EXPECT_EQ(W<QGroupBox>("wordsPanel")->title(), S("Words and Clues"));
    EXPECT_GT(grid->width(), narrow);
    EXPECT_EQ(editor->Cell(3, 1), S("Moo"));
    EXPECT_EQ(editor->Cell(3, 3), S("clue without a word"));
    EXPECT_EQ(editor->Cell(2, 5), S("HEN"));

    // Hidden clues are emptied by Delete All; switching on brings back those of the record.
    useClues->click();
    // Delete All is answered Yes while the clue column is hidden. Its words are gone afterwards,
    // but switching clues on again shows row 1's clue "Moo" once more.
    prompter.AnswerYes();
    Click(editor.get(), "deleteAllButton");
    EXPECT_EQ(editor->Cell(3, 1), QString());
    useClues->click();
    EXPECT_EQ(editor->Cell(3, 1), S("Moo"));
    EXPECT_EQ(editor->Cell(2, 1), QString());
    EXPECT_EQ(prompter.Unexpected(), 0);
}

TEST_F(WordListTest, OpeningWithCluesOffHidesTheClueColumnButKeepsItsCells) {
    settings.UseClues = false;
    Open("modifyPuzzleAction");
    EXPECT_TRUE(Grid()->isColumnHidden(3));
    EXPECT_EQ(W<QGroupBox>("wordsPanel")->title(), S("Words"));
    // The hidden column still holds the record's clues.
    EXPECT_EQ(editor->Cell(3, 2), S("Stripes"));
    EXPECT_FALSE(Enabled("thesaurusButton"));
    EXPECT_FALSE(Enabled("spellCheckButton"));
    // Nothing was changed by opening, so Exit asks nothing.
    Click(editor.get(), "exitButton");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(prompter.Messages().empty());
}

TEST_F(WordListTest, DeleteMovesTheRowsBelowUpWithTheirMarks) {
    Start();
    // MakeNewPuzzle runs the editor hook. That editor is destroyed at once, so a fresh one can be
    // built after the working record has been filled.
    main->MakeNewPuzzle();
    editor.reset();
    // A record with all 330 rows and marks on rows 2 and 330.
    PuzzleRecord& working = main->WorkingRecord();
    for (int i = 1; i <= 330; ++i) {
        working.SetWord(i, "W" + std::to_string(i));
        working.SetClue(i, "C" + std::to_string(i));
    }
    working.SetPlaced(2, true);
    working.SetPlaced(330, true);
    editor = std::make_unique<TWordList>(*main, S("Create New Puzzle"), editorWindows);
    editor->show();
    ProcessEvents();

    // Deleting row 1 (grid row 0) moves every row below it up with its mark. Row 330 is emptied
    // but keeps its count "330", and the grid keeps the focus.
    Grid()->setCurrentCell(0, 2);
    Click(editor.get(), "deleteButton");
    EXPECT_EQ(editor->Cell(2, 1), S("W2"));
    EXPECT_EQ(editor->Cell(1, 1), S("x"));
    EXPECT_EQ(editor->Cell(3, 1), S("C2"));
    EXPECT_EQ(editor->Cell(1, 329), S("x"));
    EXPECT_EQ(editor->Cell(2, 329), S("W330"));
    EXPECT_EQ(editor->Cell(2, 330), QString());
    EXPECT_EQ(editor->Cell(1, 330), QString());
    EXPECT_EQ(editor->Cell(0, 330), S("330"));
    EXPECT_EQ(editor->focusWidget(), Grid());

    // Deleting grid row 328 (row 329) pulls the already emptied row 330 up. Row 328, holding W329,
    // is untouched.
    Grid()->setCurrentCell(328, 3);
    Click(editor.get(), "deleteButton");
    EXPECT_EQ(editor->Cell(2, 329), QString());
    EXPECT_EQ(editor->Cell(2, 328), S("W329"));
    EXPECT_TRUE(prompter.Messages().empty());
}

TEST_F(WordListTest, DeleteAllAsksAndKeepsTheMarks) {
    Open("newPuzzleAction");
    // With nothing entered, Delete All only reports an error.
    Click(editor.get(), "deleteAllButton");
    Notice(S("All words are already cleared."), S("Error"));

    main->WorkingRecord().SetPlaced(1, true);
    FillPuzzle();
    // The mark is set both in the record and in the grid, so that keeping it after Yes can be
    // checked.
    editor->SetCell(1, 1, S("x"));
    prompter.AnswerNo();
    Click(editor.get(), "deleteAllButton");
    Notice(S("This will remove all words and clues.  Continue?"), S("Warning"));
    EXPECT_EQ(editor->Cell(2, 1), S("COW"));

    prompter.AnswerYes();
    Click(editor.get(), "deleteAllButton");
    EXPECT_EQ(editor->Cell(2, 1), QString());
    EXPECT_EQ(editor->Cell(3, 1), QString());
    // Words and clues are cleared, but the placed mark stays.
    EXPECT_EQ(editor->Cell(1, 1), S("x"));
    EXPECT_EQ(editor->GetWordCount(), 0);
}

TEST_F(WordListTest, DirectionsIntegrationAndShrinkWriteTheirSettingsAtOnce) {
    Open("newPuzzleAction");
    W<QCheckBox>("checkUp")->click();
    EXPECT_TRUE(context.settings.Directions.Up);
    // The speed button clears its direction and unchecks the box. The same happens for Right
    // below, which started on.
    W<QToolButton>("speedUp")->click();
    EXPECT_FALSE(context.settings.Directions.Up);
    EXPECT_FALSE(W<QCheckBox>("checkUp")->isChecked());
    W<QToolButton>("speedRight")->click();
    EXPECT_FALSE(context.settings.Directions.Right);
    EXPECT_FALSE(W<QCheckBox>("checkRight")->isChecked());
    // Every direction may be off; none is forced on.
    W<QCheckBox>("checkDownLeft")->click();
    // Every direction is now off, and nothing switches one back on.
    EXPECT_EQ(context.settings.Directions, DirectionSet{});
    W<QSlider>("integrationTrack")->setValue(2);
    EXPECT_EQ(context.settings.Integration, 2);
    W<QCheckBox>("shrinkCheck")->click();
    EXPECT_FALSE(context.settings.Shrink);
    // The attempts value is written only by Create.
    Type(editor.get(), "attemptsEdit", S("20"));
    // Only Create writes the attempts field to the settings, so 7 from SetUp remains.
    EXPECT_EQ(context.settings.Attempts, 7);
}

TEST_F(WordListTest, SaveWritesTheChangedTextsOverThePuzzle) {
    Open("modifyPuzzleAction");
    // Save checks the title, then the category, each with its own focus, before anything is
    // written.
    Type(editor.get(), "titleEdit", S(""));
    Click(editor.get(), "saveButton");
    Notice(S("No title specified.  Please correct."), S("Error"));
    EXPECT_EQ(editor->focusWidget(), W<QLineEdit>("titleEdit"));
    Type(editor.get(), "titleEdit", S("Big Zoo"));
    W<QComboBox>("categoryBox")->setEditText(S(" "));
    Click(editor.get(), "saveButton");
    Notice(S("No category specified.  Please correct."), S("Error"));
    EXPECT_TRUE(W<QComboBox>("categoryBox")->isAncestorOf(editor->focusWidget()) ||
                editor->focusWidget() == W<QComboBox>("categoryBox"));

    W<QComboBox>("categoryBox")->setEditText(S("Animals"));
    // The clue stays in the open cell editor, and Save must take it from there.
    TypeCell(3, 3, S("Brown"));
    Click(editor.get(), "saveButton");
    EXPECT_FALSE(editor->isVisible());
    // Save writes over record 1 in place. Record 0 is unchanged, the placed and generated flags
    // are kept, and the main window's puzzle list shows the new title.
    const PuzzleRecord saved = FileRecord(1);
    EXPECT_EQ(saved.Title(), "Big Zoo");
    EXPECT_EQ(saved.Clue(3), "Brown");
    EXPECT_EQ(saved.Word(2), "TIGER");
    EXPECT_TRUE(saved.Placed(2));
    EXPECT_TRUE(saved.Generated());
    EXPECT_EQ(FileRecord(0).Title(), "Bread");
    EXPECT_EQ(Find<QListWidget>(main.get(), "puzzleListBox")->currentItem()->text(), S("Big Zoo"));
}

TEST_F(WordListTest, ExitAsksOnlyAfterAChangeInModifyMode) {
    // Cancel keeps the window; No closes and writes nothing.
    Open("modifyPuzzleAction");
    // A change typed in a cell counts as a modification for the exit question.
    TypeCell(3, 2, S("Orange"));
    prompter.AnswerCancel();
    Click(editor.get(), "exitButton");
    Notice(S("Puzzle has been modified.  Save changes?"), S("Warning"));
    EXPECT_TRUE(editor->isVisible());
    prompter.AnswerNo();
    Click(editor.get(), "exitButton");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(FileRecord(1).Clue(2), "Stripes");

    // Yes saves.
    prompter.Clear();
    Open("modifyPuzzleAction");
    Type(editor.get(), "bonusEdit", S("How many legs?"));
    prompter.AnswerYes();
    Click(editor.get(), "exitButton");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(FileRecord(1).BonusQuestion(), "How many legs?");

    // Saving from the question needs a title and a category, as Sa&ve does.
    prompter.Clear();
    Open("modifyPuzzleAction");
    // A title of only a space fails the same check as an empty one. The window stays open, and
    // record 1 keeps "Zoo".
    Type(editor.get(), "titleEdit", S(" "));
    prompter.AnswerYes();
    Click(editor.get(), "exitButton");
    Notice(S("No title specified.  Please correct."), S("Error"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->focusWidget(), W<QLineEdit>("titleEdit"));
    EXPECT_EQ(FileRecord(1).Title(), "Zoo");
    // Closing directly asks nothing. The next Open replaces the editor through the hook.
    editor->close();

    // Create mode never asks.
    prompter.Clear();
    Open("newPuzzleAction");
    FillPuzzle();
    Click(editor.get(), "exitButton");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(prompter.Messages().empty());
    EXPECT_EQ(prompter.Unexpected(), 0);
}

// A collection that can no longer be written keeps the editor open with what was typed.
TEST_F(WordListTest, UnableToSaveKeepsTheEditorOpen) {
    Open("modifyPuzzleAction");
    // Replacing the collection file with a folder of the same name makes writing fail.
    std::filesystem::remove(start.File("A.VL3"));
    std::filesystem::create_directory(start.File("A.VL3"));
    TypeCell(3, 1, S("Mane"));
    Click(editor.get(), "saveButton");
    Notice(S("Unable to save puzzle."), S("Error"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->Cell(3, 1), S("Mane"));
}

TEST_F(WordListTest, CellEditorOffersWordsAndCluesCutToTheirFields) {
    Open("newPuzzleAction");
    // Too long texts are set directly. The cell editor shows them cut to the field sizes: 35
    // becomes 30 for a word, 160 becomes 150 for a clue.
    editor->SetCell(2, 1, QString(35, QLatin1Char('w')));
    editor->SetCell(3, 1, QString(160, QLatin1Char('c')));
    for (int column : {2, 3}) {
        Grid()->setFocus();
        Grid()->setCurrentCell(0, column);
        ProcessEvents();
        auto* edit = Grid()->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text().size(), column == 2 ? 30 : 150);
    }
}

// The language buttons follow the clues; the spell check says when its dictionary is missing.
TEST_F(WordListTest, LanguageButtonsFollowTheCluesAndAMissingDictionaryIsSaid) {
    Start();
    // A dictionary and a thesaurus as if they had been found at start-up.
    context.settings.Dictionary = 1;
    context.settings.Thesaurus = 1;
    Open("newPuzzleAction");
    // Here the test's folders hold no dictionary.
    Click(editor.get(), "spellCheckButton");
    Notice(S("Could not find one of the dictionary files."), S("Error"));
    // Without clues there is nothing to look up in the thesaurus; the words can still be
    // spell checked while they can be changed.
    W<QCheckBox>("useCluesCheck")->click();
    EXPECT_FALSE(Enabled("thesaurusButton"));
    EXPECT_TRUE(Enabled("spellCheckButton"));
    W<QCheckBox>("useCluesCheck")->click();
    EXPECT_TRUE(Enabled("thesaurusButton"));
}

// The keyboard alone: accelerators reach the commands with what was just typed in a cell,
// and Ctrl+Tab leaves the grid where Tab moves between cells.
TEST_F(WordListTest, AcceleratorsAndFocusKeysWorkFromTheGrid) {
    Open("newPuzzleAction");
    // Key events reach the window only once it is active.
    EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    Type(editor.get(), "titleEdit", S("Farm"));
    QTest::keyClick(W<QLineEdit>("titleEdit"), Qt::Key_Tab);
    EXPECT_TRUE(W<QComboBox>("categoryBox")->isAncestorOf(editor->focusWidget()) ||
                editor->focusWidget() == W<QComboBox>("categoryBox"));
    QTest::keyClicks(editor->focusWidget(), S("Animals"));
    QTest::keyClick(editor->focusWidget(), Qt::Key_Tab);
    // The focus may be on the grid or on a cell editor inside it.
    EXPECT_TRUE(editor->focusWidget() == Grid() || Grid()->isAncestorOf(editor->focusWidget()));

    Grid()->setCurrentCell(0, 2);
    ProcessEvents();
    // Seventeen letters, two more than the 15 x 15 shape allows. Tab commits them and moves to the
    // clue column.
    QTest::keyClicks(QApplication::focusWidget(), S("ABCDEFGHIJKLMNOPQ"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Grid()->currentColumn(), 3);
    // Ctrl+Tab leaves the grid and reaches the next control, the use-clues check box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), W<QCheckBox>("useCluesCheck"));

    // Alt+C presses Create with the word typed in the open cell editor.
    Grid()->setFocus();
    Grid()->setCurrentCell(1, 2);
    ProcessEvents();
    QTest::keyClicks(QApplication::focusWidget(), S("B"));
    prompter.Clear();
    // Alt+C presses Create. Its first failed check reports row 1's seventeen letters, and the "B"
    // still in the open cell editor was already copied into the record as entry 2.
    PressAlt(Qt::Key_C);
    Notice(S("Word is greater than puzzle dimension size of 15 characters in "
             "\"ABCDEFGHIJKLMNOPQ\"."),
           S("Error"));
    EXPECT_EQ(main->WorkingRecord().Word(2), "B");

    // Alt+X exits. In create mode no question is asked.
    PressAlt(Qt::Key_X);
    EXPECT_FALSE(editor->isVisible());
}

// The whole road of a puzzle through real windows: the editor, the progress window when more
// than one attempt is asked for, the result window with a chosen slot, and Save. The record
// that lands in the collection is the one the engine makes from the same input and seed.
class CreationRoadTest : public WordListTest {
protected:
    // What the engine stores for the editor's input when slot is saved, run on its own.
    PuzzleRecord EngineRecord(std::uint64_t seed, int slot) {
        // Works on copies of the working record and the settings, so the real run afterwards
        // starts from the same state.
        PuzzleRecord working = main->WorkingRecord();
        Settings s = context.settings;
        // PrepareCreate applies the editor's input to the copies. A value would be an error
        // message, and there must be none.
        EXPECT_FALSE(PrepareCreate(editor->Input(), main->CurrentShape(), working, s).has_value());
        const OffensiveWordList filter = OffensiveWordList::Load(context.programDir);
        // The engine gets its own random source with the given seed. The test then seeds
        // context.random with the same value before the real Create.
        RandomSource random(seed);
        auto candidates = std::make_unique<CandidateSlots>();
        // The count of entered words is taken before BuildThePuzzles and passed to
        // SaveChosenResult.
        const int entered = working.UsedWordCount();
        BuildThePuzzles(working, main->CurrentShape(), CreateOptions::FromSettings(s), filter,
                        random, *candidates);
        TempDir other;
        CollectionFile file(other.File("E.VL3"));
        // slot is 1-based, so it indexes candidates at slot - 1. Every message is answered with
        // true, and the result goes to a separate temporary collection, where it is record 0.
        const SaveOutcome outcome = SaveChosenResult(
            working, (*candidates)[static_cast<std::size_t>(slot - 1)], entered, {}, filter, random,
            file, nullptr, [](const Message&) { return true; });
        EXPECT_EQ(outcome.Status, SaveStatus::Saved);
        PuzzleRecord stored;
        EXPECT_TRUE(file.Read(0, stored));
        return stored;
    }

    // Presses Create and drives the windows of the run: the progress window is left with Ok
    // once it says the run is complete, the result window saves slot.
    void CreateAndSave(int slot, bool withProgress) {
        // Clicking the picture named puzzleImage<slot> selects that slot, and Save stores it.
        auto chooseAndSave = [slot](TCreatedPuzzle* result) {
            auto* picture = Find<QWidget>(
                result, QStringLiteral("puzzleImage%1").arg(slot).toLatin1().constData());
            QTest::mouseClick(picture, Qt::LeftButton);
            EXPECT_EQ(result->Selected(), slot);
            Click(result, "saveButton");
        };
        if (withProgress) {
            vorlane::testing::OnNextModalOf<TCreationAttempts>([chooseAndSave,
                                                                this](TCreationAttempts* progress) {
                progressSeen = true;
                // The run goes on inside the window; Ok comes once it is done.
                auto* poll = new QTimer(progress);
                QObject::connect(poll, &QTimer::timeout, progress, [progress, poll, chooseAndSave] {
                    auto* ok = Find<QPushButton>(progress, "abortButton");
                    if (ok->text() != S("&Ok"))
                        return;
                    poll->stop();
                    // The check for the result window is registered before Ok is clicked, because
                    // the click opens that window modally.
                    vorlane::testing::OnNextModalOf<TCreatedPuzzle>(chooseAndSave);
                    ok->click();
                });
                poll->start(10);
            });
        } else {
            vorlane::testing::OnNextModalOf<TCreatedPuzzle>(chooseAndSave);
        }
        Click(editor.get(), "createButton");
    }

    bool progressSeen = false;
};

TEST_F(CreationRoadTest, NewPuzzleWithOneAndWithTwentyAttemptsIsStoredAsTheEngineMakesIt) {
    struct Case {
        const char* attempts;
        int slot;
        bool progress;
        std::uint64_t seed;
    };
    // With one attempt no progress window appears. With twenty it does, as progressSeen confirms.
    for (const Case c : {Case{"1", 1, false, 11}, Case{"20", 2, true, 12}}) {
        SCOPED_TRACE(c.attempts);
        prompter.Clear();
        Open("newPuzzleAction");
        Type(editor.get(), "titleEdit", S("Farm ") + S(c.attempts));
        W<QComboBox>("categoryBox")->setEditText(S("Animals"));
        const char* words[] = {"COW", "PIG", "HORSE", "SHEEP", "GOAT", "DUCK", "HEN"};
        for (int row = 1; row <= 7; ++row) {
            // The last clue is left in an open cell editor. Create and EngineRecord both read it
            // through the editor.
            TypeCell(2, row, S(words[row - 1]));
            TypeCell(3, row, S("clue ") + QString::number(row));
        }
        Type(editor.get(), "attemptsEdit", S(c.attempts));
        // The expected record is computed before the real run. EngineRecord does not touch
        // context.random, which is seeded only afterwards.
        const PuzzleRecord expected = EngineRecord(c.seed, c.slot);
        context.random = RandomSource(c.seed);
        progressSeen = false;
        CreateAndSave(c.slot, c.progress);
        EXPECT_EQ(progressSeen, c.progress);
        EXPECT_FALSE(editor->isVisible());
        const int count = CollectionFile(start.File("A.VL3")).Count();
        // The collection starts with two records and each case appends one, so the new puzzle is
        // always the last record.
        ASSERT_GE(count, 3);
        const PuzzleRecord stored = FileRecord(count - 1);
        EXPECT_TRUE(stored == expected);
        EXPECT_EQ(stored.Title(), "Farm " + std::string(c.attempts));
        // Every word keeps its own clue, whatever order the builder stored them in.
        for (int entry = 1; entry <= 7; ++entry)
            for (int row = 1; row <= 7; ++row)
                if (stored.Word(entry) == words[row - 1]) {
                    // Entries are matched to rows by their word, because the builder may store the
                    // words in another order than they were entered.
                    EXPECT_EQ(stored.Clue(entry), "clue " + std::to_string(row));
                }
        EXPECT_EQ(Find<QListWidget>(main.get(), "puzzleListBox")->currentItem()->text(),
                  S("Farm ") + S(c.attempts));
        // Create writes the attempts field to the settings.
        EXPECT_EQ(context.settings.Attempts, std::atoi(c.attempts));
        EXPECT_EQ(prompter.Unexpected(), 0);
    }
}

TEST_F(CreationRoadTest, CopyOfAPuzzleIsCreatedAndAppendedBesideTheOriginal) {
    Open("copyPuzzleAction");
    EXPECT_EQ(editor->windowTitle(), S("Create New Puzzle (copy of existing puzzle)"));
    EXPECT_EQ(W<QLineEdit>("titleEdit")->text(), S("Zoo (2)"));
    // Create mode shows no placed marks and lets words be edited.
    EXPECT_EQ(editor->Cell(1, 1), QString()); // a copy has no placed words yet
    EXPECT_TRUE(Grid()->item(0, 2)->flags() & Qt::ItemIsEditable);
    Type(editor.get(), "attemptsEdit", S("1"));
    const PuzzleRecord expected = EngineRecord(5, 1);
    context.random = RandomSource(5);
    CreateAndSave(1, false);
    EXPECT_FALSE(editor->isVisible());
    // The copy is appended as record 2, and record 1 keeps its title.
    ASSERT_EQ(CollectionFile(start.File("A.VL3")).Count(), 3);
    EXPECT_TRUE(FileRecord(2) == expected);
    EXPECT_EQ(FileRecord(2).Title(), "Zoo (2)");
    EXPECT_EQ(FileRecord(1).Title(), "Zoo");
}

// The main window's own commands open the editor modally through its seam.
TEST_F(WordListTest, MainWindowCommandsOpenTheEditor) {
    // The real program windows replace the non-blocking hook, so each command opens the editor
    // modally. The test reaches it only through OnNextModalOf.
    options.Windows = ProgramWindows();
    Start();
    struct Case {
        const char* action;
        const char* caption;
    };
    for (const Case c : {Case{"newPuzzleAction", "Create New Puzzle"},
                         Case{"modifyPuzzleAction", "Modify Existing Puzzle"},
                         Case{"copyPuzzleAction", "Create New Puzzle (copy of existing puzzle)"}}) {
        auto* list = Find<QListWidget>(main.get(), "puzzleListBox");
        if (list->findItems(S("Zoo"), Qt::MatchExactly).isEmpty())
            Find<QListWidget>(main.get(), "categoryListBox")
                ->setCurrentItem(Find<QListWidget>(main.get(), "categoryListBox")
                                     ->findItems(S("Animals"), Qt::MatchExactly)
                                     .front());
        list->setCurrentItem(list->findItems(S("Zoo"), Qt::MatchExactly).front());
        QString caption;
        QWidget* focus = nullptr;
        QWidget* title = nullptr;
        vorlane::testing::OnNextModalOf<TWordList>([&](TWordList* w) {
            caption = w->windowTitle();
            focus = w->focusWidget();
            title = Find<QLineEdit>(w, "titleEdit");
            Click(w, "exitButton");
        });
        main->findChild<QAction*>(QString::fromLatin1(c.action))->trigger();
        EXPECT_EQ(caption, S(c.caption));
        // Each mode opens with the focus in the title field.
        EXPECT_EQ(focus, title);
    }
    EXPECT_TRUE(prompter.Messages().empty());
}

TEST_F(WordListTest, FunctionKeysTypeInternationalCharactersIntoTheTitle) {
    Open("newPuzzleAction");
    Type(editor.get(), "titleEdit", S("Caf"));
    QTest::keyClick(W<QLineEdit>("titleEdit"), Qt::Key_F2);
    // F2 adds its international character at the cursor in the title, here making "Café".
    EXPECT_EQ(W<QLineEdit>("titleEdit")->text(), S("Café"));
}

// Pictures of the editor at the two screen sizes, for looking at; written only when
// VORLANE_SCREENSHOT_DIR names a folder. The window must fit the screen in both.
TEST_F(WordListTest, EditorFitsTheScreenAtBothSizes) {
    const QString dir = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR");
    for (const int size : {640, 1024}) {
        for (const char* command : {"newPuzzleAction", "modifyPuzzleAction"}) {
            // The editor goes before the main window, and a new main window is built to read the
            // new WindowSize from the saved settings.
            editor.reset();
            main.reset();
            settings.WindowSize = size;
            // The screen has a 4:3 ratio, so 640 gives a height of 480 and 1024 a height of 768.
            context.screen = QSize(size, size * 3 / 4);
            Open(command);
            if (std::string(command) == "newPuzzleAction") {
                FillPuzzle();
                TypeCell(2, 3, S("HORSE"));
            }
            ProcessEvents();
            const QRect frame = editor->geometry();
            EXPECT_GE(frame.top(), 0);
            EXPECT_LE(frame.right(), size);
            EXPECT_LE(frame.bottom(), size * 3 / 4);
            if (!dir.isEmpty())
                editor->grab().save(QDir(dir).filePath(
                    QStringLiteral("editor_%1_%2.png")
                        .arg(size)
                        .arg(std::string(command) == "newPuzzleAction" ? S("new") : S("modify"))));
        }
    }
}

// A layout chosen through "Change La&yout" goes into the working record and the thumbnail;
// in modify mode a layout of another name makes Exit ask. Closing the window by its close
// box asks nothing and writes nothing.
TEST_F(WordListTest, AChosenLayoutIsDrawnAndCountsAsAChange) {
    editorWindows.ChangeLayout = [](TWordList& e) {
        // std::as_const picks the const PageLayout to read a copy. The non-const one is used
        // afterwards to write the changed layout back.
        PageLayoutRecord layout(std::as_const(e.Main().WorkingRecord()).PageLayout());
        layout.SetLayoutName("Another Layout");
        layout.SetDesignWidth(100);
        layout.SetDesignHeight(200);
        std::copy(layout.Span().begin(), layout.Span().end(),
                  e.Main().WorkingRecord().PageLayout().begin());
        e.DrawPageBox();
    };
    Open("modifyPuzzleAction");
    auto* thumbnail = W<PageThumbnail>("pageThumbnail");
    // grab forces a paint, which computes the drawing that is inspected below.
    thumbnail->grab();
    EXPECT_GT(thumbnail->Drawing().Scale, 0); // the puzzle's own layout, drawn at opening
    EXPECT_FALSE(thumbnail->Drawing().Steps.empty());

    // The close box: no question, the window closes, the file keeps its record.
    const PuzzleRecord before = FileRecord(1);
    editor->close();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(prompter.Messages().empty());

    Open("modifyPuzzleAction");
    Click(editor.get(), "changeLayoutButton");
    thumbnail = W<PageThumbnail>("pageThumbnail");
    thumbnail->grab();
    // The layout's new 100 x 200 design size is fitted into 117 x 137: min(1.17, 0.685) = 0.685.
    EXPECT_DOUBLE_EQ(thumbnail->Drawing().Scale, std::min(117.0 / 100, 137.0 / 200));
    prompter.AnswerNo();
    Click(editor.get(), "exitButton");
    Notice(S("Puzzle has been modified.  Save changes?"), S("Warning"));
    EXPECT_FALSE(editor->isVisible());
    // No discards the change, so record 1 matches what it held before the layout was changed.
    EXPECT_TRUE(FileRecord(1) == before);
}

// The windows the editor's buttons open: the hidden phrase in modify mode and the
// international characters.
TEST_F(WordListTest, PhraseAndInternationalCharactersOpenTheirWindows) {
    Open("modifyPuzzleAction");
    bool phrase = false, keys = false;
    vorlane::testing::OnNextModalOf<TChangeThePhrase>([&](TChangeThePhrase* w) {
        phrase = true;
        Click(w, "cancelButton");
    });
    Click(editor.get(), "phraseButton");
    EXPECT_TRUE(phrase);
    vorlane::testing::OnNextModalOf<TDoIntChars>([&](TDoIntChars* w) {
        keys = true;
        // The international characters window is closed directly. The editor stays open after both
        // windows.
        w->close();
    });
    Click(editor.get(), "intCharsButton");
    EXPECT_TRUE(keys);
    EXPECT_TRUE(editor->isVisible());
}

} // namespace
