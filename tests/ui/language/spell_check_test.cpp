/*
 * Drives the puzzle editor's spell check end to end through a real main window. The fixture writes
 * settings and a one-puzzle collection into a temporary start folder, opens the editor through the
 * main window's New or Modify action, fills word and clue cells, and then presses the editor's
 * spell check button. Each modal window the check opens (suggestions, language choice, word-list
 * maintenance) is answered by a handler queued with OnNextModalOfType before the click that opens
 * it. Messages are recorded by the scripted prompter and checked by text and caption, and the
 * include and exclude list files in the program folder are read back to confirm what was written.
 */
#include "core/settings.h"
#include "core/test_collections.h"
#include "support/gui_helpers.h"
#include "support/program_folders.h"
#include "support/scripted_prompter.h"
#include "ui/common/app_context.h"
#include "ui/editor/word_list.h"
#include "ui/language/choose_spell_check.h"
#include "ui/language/my_edit_box.h"
#include "ui/language/spell_suggestions.h"
#include "ui/main/main_win.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

using namespace vorlane;
using vorlane::test::TempDir;
using vorlane::test::WriteCollection;
using vorlane::testing::Click;
using vorlane::testing::Find;
using vorlane::testing::OnNextModalOfType;
using vorlane::testing::ProcessEvents;
using vorlane::testing::ScriptedPrompter;
using vorlane::testing::Type;

namespace {

// Turns UTF-8 literals into QString so that expected texts compare directly with widget texts.
QString S(const char* text) {
    return QString::fromUtf8(text);
}

// Reads the whole file in binary mode, so line endings are compared exactly; if the file cannot be
// opened, nothing is inserted and the result is an empty string.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using SuggestionStep = std::function<void(TSpellSuggestions*)>;

// Answers the suggestions window once per step, in order, each time it shows.
void AnswerSuggestions(std::vector<SuggestionStep> steps) {
    // With no steps left, no handler is queued, so a later suggestions window is not answered from
    // here.
    if (steps.empty())
        return;
    // The handler owns a copy of the steps. It splits off the rest before running the first step
    // and queues the next handler only after that step has answered the current window, so each
    // step meets one suggestions window, in the order the check opens them.
    OnNextModalOfType<TSpellSuggestions>([steps](TSpellSuggestions* window) {
        std::vector<SuggestionStep> rest(steps.begin() + 1, steps.end());
        steps.front()(window);
        AnswerSuggestions(std::move(rest));
    });
}

// The list of offered replacements, looked up by its object name in the suggestions window.
QListWidget* Suggestions(TSpellSuggestions* w) {
    return Find<QListWidget>(w, "suggestionsListBox");
}

// Picks the suggestion by its text and replaces with it.
SuggestionStep ReplaceWith(const char* word) {
    // Only the pointer to the text is captured, so pass literals. A fatal assertion inside the
    // lambda returns from the lambda alone: if the word is not offered, the selection and the
    // Replace click are skipped.
    return [word](TSpellSuggestions* w) {
        const auto found = Suggestions(w)->findItems(S(word), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << word << " is not offered";
        Suggestions(w)->setCurrentItem(found.front());
        Click(w, "replaceButton");
    };
}

// Presses any suggestions-window button by object name, such as abortButton, ignoreButton or
// addButton.
SuggestionStep Press(const char* button) {
    return [button](TSpellSuggestions* w) { Click(w, button); };
}

// A main window on the system's dictionaries with an editor opened by New, not blocking.
class SpellCheckTest : public ::testing::Test {
protected:
    // Settings are prepared here but written to disk only by Start, so a test can still change
    // them after SetUp. Dictionary 1 is the language whose notices name the American dictionary,
    // and the collection gives the main window one puzzle to list.
    void SetUp() override {
        vorlane::testing::UseTestFolders(context, prompter, start, QSize(1024, 768));
        settings = vorlane::testing::TestSettings(start);
        settings.UseClues = true;
        settings.Dictionary = 1;
        WriteCollection(start.File("A.VL3"), {vorlane::test::MakeRecord("Food", "Bread")});
        // Replaces how the main window opens the puzzle editor. The editor is kept in the fixture
        // and shown without blocking, so the triggering action returns and the test can fill and
        // inspect cells.
        options.Windows.PuzzleEditor = [this](TMainWin& m, const QString& caption) {
            editor = std::make_unique<TWordList>(m, caption);
            editor->show();
            ProcessEvents();
        };
    }

    // The settings file is written before the main window is built, so any change to settings must
    // come before this call to take effect.
    void Start() {
        SaveSettings(settings, SettingsFilePath(start.Path()));
        main = std::make_unique<TMainWin>(context, options);
        main->show();
        ProcessEvents();
    }

    // The assertion confirms that the New action reached the PuzzleEditor hook; being in a helper,
    // a failure returns only from this function.
    void OpenEditor() {
        Start();
        main->findChild<QAction*>(S("newPuzzleAction"))->trigger();
        ASSERT_NE(editor, nullptr);
    }

    // Rows are numbered from 1 for the editor's SetCell and Cell, as the tests use them
    // throughout.
    void Row(int row, const char* word, const char* clue) {
        editor->SetCell(TWordList::kWordColumn, row, S(word));
        editor->SetCell(TWordList::kClueColumn, row, S(clue));
    }

    // Only the most recent message is compared; earlier messages of the same check are not looked
    // at.
    void ExpectLast(const char* text, const char* caption) {
        EXPECT_EQ(prompter.Last().text, S(text));
        EXPECT_EQ(prompter.Last().caption, S(caption));
    }

    // The temporary folder, context and prompter are tied together by UseTestFolders. Because main
    // is declared before editor, the editor is destroyed before the main window it was built on.
    TempDir start;
    AppContext context;
    ScriptedPrompter prompter;
    Settings settings;
    MainWinOptions options;
    std::unique_ptr<TMainWin> main;
    std::unique_ptr<TWordList> editor;
};

TEST_F(SpellCheckTest, AMisspelledWordOpensSpellingSuggestionsAndItsReplacementIsStored) {
    OpenEditor();
    // Both the word of row 1 and a word inside its clue are misspelled, so the check opens two
    // suggestions windows: the word's, then the clue's.
    Row(1, "ELEFANT", "Hello, wrld.");
    Row(2, "TIGER", "A big cat");
    AnswerSuggestions({
        [](TSpellSuggestions* w) {
            // The first window is checked in detail: title, questioned word, language notice, the
            // first suggestion preselected and the list holding the focus.
            EXPECT_EQ(w->windowTitle(), S("Spelling Suggestions"));
            EXPECT_EQ(Find<QLabel>(w, "wordLabel")->text(), S("ELEFANT"));
            EXPECT_EQ(Find<QLabel>(w, "noticeLabel")->text(),
                      S("The following word was not found in the American dictionary.  "
                        "Suggestions are listed below."));
            EXPECT_EQ(Suggestions(w)->currentRow(), 0);
            EXPECT_EQ(QApplication::focusWidget(), Suggestions(w));
            // The step object is built and called at once, reusing the same selection-and-replace
            // path as a plain ReplaceWith step.
            ReplaceWith("ELEPHANT")(w);
        },
        [](TSpellSuggestions* w) {
            EXPECT_EQ(Find<QLabel>(w, "wordLabel")->text(), S("wrld"));
            ReplaceWith("world")(w);
        },
    });
    Click(editor.get(), "spellCheckButton");
    // The check ends with the completion message, not the all-found one, because at least one
    // window was shown.
    ExpectLast("Spell checking complete.", "Spelling Status");
    EXPECT_EQ(editor->Cell(TWordList::kWordColumn, 1), S("ELEPHANT"));
    // The clue keeps its comma and full stop where they were.
    EXPECT_EQ(editor->Cell(TWordList::kClueColumn, 1), S("Hello, world."));
    // Row 2 held only correct words, so no window opened for it and its clue is untouched.
    EXPECT_EQ(editor->Cell(TWordList::kClueColumn, 2), S("A big cat"));
    EXPECT_EQ(prompter.Unexpected(), 0);
}

TEST_F(SpellCheckTest, KnownTextsAbortAndReplaceWithoutAChoiceSayTheirMessages) {
    OpenEditor();
    Row(1, "LION", "King of beasts");
    // A table with no unknown word gives the Spelling Ok message instead of the completion
    // message.
    Click(editor.get(), "spellCheckButton");
    ExpectLast("All words were found in the dictionary.", "Spelling Ok");

    Row(2, "ZEBBRA", "Strped");
    Row(3, "GIRAFFFE", "");
    // Two windows are answered. The first tries Replace with nothing selected, sees the error and
    // ignores the word; the second aborts, so no cell of rows 2 and 3 changes.
    AnswerSuggestions({
        [this](TSpellSuggestions* w) {
            // With the selection cleared there is no replacement; Replace shows an error and the
            // window stays open instead of writing an empty word.
            Suggestions(w)->clearSelection();
            Click(w, "replaceButton");
            ExpectLast("No replacement word has been selected.  Please choose a replacement "
                       "first.",
                       "Error");
            EXPECT_TRUE(w->isVisible());
            Click(w, "ignoreButton");
        },
        Press("abortButton"),
    });
    Click(editor.get(), "spellCheckButton");
    ExpectLast("Spell checking aborted.", "Spelling Status");
    EXPECT_EQ(editor->Cell(TWordList::kWordColumn, 3), S("GIRAFFFE"));
    EXPECT_EQ(editor->Cell(TWordList::kClueColumn, 2), S("Strped"));
}

// Modify mode keeps the grid's words: only the clues are checked. The window answers from
// the keyboard alone.
TEST_F(SpellCheckTest, ModifyModeChecksTheCluesOnly) {
    // The stored puzzle has misspelled words as well as misspelled clues; opened through Modify,
    // only the clue words reach the suggestions window.
    PuzzleRecord stored = vorlane::test::MakeRecord("Animals", "Zoo");
    stored.SetWordCount(2);
    stored.SetWord(1, "ELEFANT");
    stored.SetClue(1, "A big animl");
    stored.SetWord(2, "TIGGER");
    stored.SetClue(2, "Strped cat");
    WriteCollection(start.File("A.VL3"), {stored});
    Start();
    auto* list = Find<QListWidget>(main.get(), "puzzleListBox");
    list->setCurrentItem(list->findItems(S("Zoo"), Qt::MatchExactly).front());
    main->findChild<QAction*>(S("modifyPuzzleAction"))->trigger();
    ASSERT_NE(editor, nullptr);
    // CreateMode is false when the editor was opened on an existing puzzle.
    ASSERT_FALSE(editor->CreateMode());

    // Shared so that the step, copied into the queued handler, can pass the first suggestion's
    // text back to the test body.
    auto first = std::make_shared<QString>();
    AnswerSuggestions({
        [first](TSpellSuggestions* w) {
            // The first window questions animl from clue 1, which shows that the misspelled word
            // ELEFANT was skipped.
            EXPECT_EQ(Find<QLabel>(w, "wordLabel")->text(), S("animl"));
            // Alt+R replaces with the first suggestion, selected when the window opens.
            *first = Suggestions(w)->item(0)->text();
            vorlane::testing::PressAlt(Qt::Key_R, w);
            EXPECT_FALSE(w->isVisible());
        },
        [](TSpellSuggestions* w) {
            EXPECT_EQ(Find<QLabel>(w, "wordLabel")->text(), S("Strped"));
            // Alt+B aborts the check, so clue 2 keeps its misspelling.
            vorlane::testing::PressAlt(Qt::Key_B, w);
        },
    });
    Click(editor.get(), "spellCheckButton");
    ExpectLast("Spell checking aborted.", "Spelling Status");
    EXPECT_EQ(editor->Cell(TWordList::kWordColumn, 1), S("ELEFANT"));
    EXPECT_FALSE(first->isEmpty());
    // The replacement takes the place of the misspelled word alone; the words before it stay as
    // they were.
    EXPECT_EQ(editor->Cell(TWordList::kClueColumn, 1), S("A big ") + *first);
    EXPECT_EQ(editor->Cell(TWordList::kClueColumn, 2), S("Strped cat"));
}

TEST_F(SpellCheckTest, AddCreatesTheIncludeListOfTheStartUpLanguage) {
    OpenEditor();
    // The same unknown word twice, with only one step queued: Add answers the first, and the
    // second is then accepted without a window, as the completion message shows.
    Row(1, "VORLANEX", "");
    Row(2, "VORLANEX", "");
    AnswerSuggestions({Press("addButton")});
    Click(editor.get(), "spellCheckButton");
    ExpectLast("Spell checking complete.", "Spelling Status");
    // Dictionary 1 adds to IncEngl.tlx, created on the first Add with one word per line and a
    // closing newline.
    EXPECT_EQ(Contents(context.ProgramFile("IncEngl.tlx")), "VORLANEX\n");

    // The next check accepts it from the list.
    Click(editor.get(), "spellCheckButton");
    ExpectLast("All words were found in the dictionary.", "Spelling Ok");
}

TEST_F(SpellCheckTest, AWordWithoutSuggestionsAndAnAddThatCannotBeStoredAreSaid) {
    OpenEditor();
    // Cleared so that index 0 is the first message of this check.
    prompter.Clear();
    Row(1, "QXQXQXZZJ", "");
    Click(editor.get(), "spellCheckButton");
    // A word with no suggestions gets a notice instead of the suggestions window, and the check
    // still finishes with its completion message.
    EXPECT_EQ(prompter.Messages().at(0).text,
              S("QXQXQXZZJ was not found in the dictionary.  No suggestions could be found."));
    EXPECT_EQ(prompter.Messages().at(0).caption, S("Notice"));
    ExpectLast("Spell checking complete.", "Spelling Status");

    // The include list cannot be written: the user hears of it, and the check goes on.
    prompter.Clear();
    // A directory standing at the list's .new path makes the save of the include list fail.
    std::filesystem::create_directory(context.ProgramFile("IncEngl.tlx.new"));
    Row(1, "VORLANEX", "");
    AnswerSuggestions({Press("addButton")});
    Click(editor.get(), "spellCheckButton");
    // Exactly two messages: the failure, then the completion, so the failed Add does not end the
    // check.
    ASSERT_EQ(prompter.Messages().size(), 2u);
    EXPECT_EQ(prompter.Messages().at(0).text, S("Unable to add the word to the dictionary."));
    EXPECT_EQ(prompter.Messages().at(0).caption, S("Error"));
    ExpectLast("Spell checking complete.", "Spelling Status");
    // The include list itself is not created when its save fails.
    EXPECT_FALSE(std::filesystem::exists(context.ProgramFile("IncEngl.tlx")));
}

TEST_F(SpellCheckTest, AnExcludedWordIsRefused) {
    // The exclude list holds the word in lower case while the cell holds TIGER; the suggestions
    // window still opens, so the match does not depend on case.
    std::ofstream(context.ProgramFile("ExcEngl.tlx")) << "tiger\n";
    OpenEditor();
    Row(1, "TIGER", "");
    AnswerSuggestions({Press("ignoreButton")});
    Click(editor.get(), "spellCheckButton");
    ExpectLast("Spell checking complete.", "Spelling Status");
}

TEST_F(SpellCheckTest, ChooseAtSpellCheckTimeUsesTheChosenLanguageForThisCheckOnly) {
    // Dictionary 9 asks for the language at each check; UserDictionary 1 is the remembered pick,
    // shown as the preselected American radio button.
    settings.Dictionary = 9;
    settings.UserDictionary = 1;
    OpenEditor();
    Row(1, "COLOUR", "");
    OnNextModalOfType<TChooseSpellCheck>([this](TChooseSpellCheck* w) {
        EXPECT_EQ(w->windowTitle(), S("Spell Check"));
        EXPECT_TRUE(Find<QRadioButton>(w, "americanRadio")->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), Find<QRadioButton>(w, "americanRadio"));
        Find<QRadioButton>(w, "britishRadio")->click();
        Click(w, "okButton");
        EXPECT_FALSE(w->isVisible());
    });
    Click(editor.get(), "spellCheckButton");
    // COLOUR is accepted under the British language chosen in the dialog.
    ExpectLast("All words were found in the dictionary.", "Spelling Ok");
    // The setting keeps asking at check time, while the pick is remembered as 2, the British
    // choice.
    EXPECT_EQ(context.settings.Dictionary, 9);
    EXPECT_EQ(context.settings.UserDictionary, 2);
}

TEST_F(SpellCheckTest, MissingDictionaryFilesAreReported) {
    // A language search that finds no files, so the chooser offers no enabled language and the
    // check cannot load a dictionary.
    options.Languages = vorlane::testing::NoLanguages(start);
    settings.Dictionary = 9;
    OpenEditor();
    // No language is present: the choice dialog offers none, and the check cannot start.
    OnNextModalOfType<TChooseSpellCheck>([](TChooseSpellCheck* w) {
        EXPECT_FALSE(Find<QRadioButton>(w, "americanRadio")->isEnabled());
        Click(w, "okButton");
    });
    vorlane::testing::Click(editor.get(), "spellCheckButton");
    ExpectLast("Could not find one of the dictionary files.", "Error");
}

TEST_F(SpellCheckTest, CtrlTOpensDictionaryMaintenanceOnTheIncludeList) {
    std::ofstream(context.ProgramFile("IncEngl.tlx")) << "alpha\nbeta\ngamma\n";
    Start();
    // Ctrl+T is a main-window shortcut, so the window must be active before the key is sent.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    OnNextModalOfType<TMyEditBox>([](TMyEditBox* w) {
        EXPECT_EQ(w->windowTitle(), S("Dictionary Maintenance"));
        EXPECT_EQ(Find<QLabel>(w, "headingLabel")->text(),
                  S("These words will be added to the American dictionary and counted as "
                    "valid."));
        QListWidget* list = Find<QListWidget>(w, "wordListBox");
        ASSERT_EQ(list->count(), 3);
        // The maintenance window opens with the first word selected and the focus in the edit
        // field.
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>(w, "wordEdit"));
        // Enter in the edit adds the trimmed word and empties the edit.
        Find<QLineEdit>(w, "wordEdit")->insert(S("  d\xC3\xA9j\xC3\xA0  "));
        QTest::keyClick(Find<QLineEdit>(w, "wordEdit"), Qt::Key_Return);
        EXPECT_TRUE(Find<QLineEdit>(w, "wordEdit")->text().isEmpty());
        ASSERT_EQ(list->count(), 4);
        EXPECT_EQ(list->item(3)->text(), S("d\xC3\xA9j\xC3\xA0"));
        // Deleting the last word selects the new last one; a middle one keeps the place.
        list->setCurrentRow(3);
        Click(w, "deleteButton");
        EXPECT_EQ(list->currentRow(), 2);
        list->setCurrentRow(1);
        Click(w, "deleteButton");
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_EQ(list->currentItem()->text(), S("gamma"));
        // Add takes the edit's word, and OK writes the list in the order shown.
        Type(w, "wordEdit", S("zeta"));
        Click(w, "addButton");
        Click(w, "okButton");
    });
    QTest::keyClick(main.get(), Qt::Key_T, Qt::ControlModifier);
    // The two deleted words are gone and zeta follows gamma, one word per line.
    EXPECT_EQ(Contents(context.ProgramFile("IncEngl.tlx")), "alpha\ngamma\nzeta\n");
}

TEST_F(SpellCheckTest, ExcludeListMaintenanceWritesOnlyOnOk) {
    // Dictionary 2 is the British language, so the maintenance works on ExcBrit.tlx.
    settings.Dictionary = 2;
    Start();
    OnNextModalOfType<TMyEditBox>([](TMyEditBox* w) {
        EXPECT_EQ(Find<QLabel>(w, "headingLabel")->text(),
                  S("These words will be excluded from the  British dictionary and will be "
                    "invalid."));
        // No exclude file exists yet, so the list starts empty.
        EXPECT_EQ(Find<QListWidget>(w, "wordListBox")->count(), 0);
        Type(w, "wordEdit", S("colour"));
        Click(w, "addButton");
        Click(w, "cancelButton");
    });
    main->findChild<QAction*>(S("excludeFromDictionaryAction"))->trigger();
    // Cancel writes nothing, not even the word added before it.
    EXPECT_FALSE(std::filesystem::exists(context.ProgramFile("ExcBrit.tlx")));

    // A list that cannot be written is said so, and the window keeps the words.
    std::filesystem::create_directory(context.ProgramFile("ExcBrit.tlx.new"));
    OnNextModalOfType<TMyEditBox>([this](TMyEditBox* w) {
        Type(w, "wordEdit", S("colour"));
        Click(w, "addButton");
        Click(w, "okButton");
        // The failed save reports an error and leaves the window open with its words, so nothing
        // typed is lost.
        ExpectLast("Unable to save the word list.", "Error");
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Find<QListWidget>(w, "wordListBox")->count(), 1);
        // Once the blocking directory is removed, the second OK saves and closes the window.
        std::filesystem::remove(context.ProgramFile("ExcBrit.tlx.new"));
        Click(w, "okButton");
        EXPECT_FALSE(w->isVisible());
    });
    main->findChild<QAction*>(S("excludeFromDictionaryAction"))->trigger();
    EXPECT_EQ(Contents(context.ProgramFile("ExcBrit.tlx")), "colour\n");
}

} // namespace
