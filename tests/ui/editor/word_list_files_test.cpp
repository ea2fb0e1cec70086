/*
 * Drives the puzzle editor's Import and Export windows through a real main window, with file and
 * message dialogs answered by a scripted prompter. The fixture fills a temporary start folder with
 * one shape and a one-record collection, and hooks the puzzle editor so that it is shown without
 * blocking; the test therefore still holds it after New Puzzle returns. WithImport and WithExport
 * register a check for the next modal window of their type and then press the editor's button, so
 * each check runs while that window is open and must close it. The tests cover reading, sorting
 * and placing imported lines, the 330-row limit and its warnings, the export list's forms, and the
 * bytes written to disk.
 */
#include "core/settings.h"
#include "core/test_collections.h"
#include "shapes/shape_file.h"
#include "support/gui_helpers.h"
#include "support/program_folders.h"
#include "support/scripted_prompter.h"
#include "ui/common/app_context.h"
#include "ui/editor/import.h"
#include "ui/editor/my_export.h"
#include "ui/editor/word_list.h"
#include "ui/main/main_win.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

using namespace vorlane;
using vorlane::test::MakeRecord;
using vorlane::test::TempDir;
using vorlane::test::WriteCollection;
using vorlane::testing::Click;
using vorlane::testing::Find;
using vorlane::testing::OnNextModalOf;
using vorlane::testing::PressAlt;
using vorlane::testing::ProcessEvents;
using vorlane::testing::ScriptedPrompter;
using vorlane::testing::Type;

namespace {

// Reads literals as UTF-8 so that accented expectations such as "éléphant" compare character by
// character with the widgets' texts.
QString S(const char* text) {
    return QString::fromUtf8(text);
}

// Reads the whole file in binary mode so CR LF pairs are compared exactly as written. A file that
// cannot be opened yields an empty string, because the stream delivers no characters.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Binary mode keeps each \r\n as two bytes. The temporary stream flushes and closes at the end of
// the statement, so the file is complete before the import reads it.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lists the texts in list order, which is the sorted order the windows show.
QStringList Items(QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Lists only the selected entries, in list order, so the expected lists below follow sorting
// rather than the order of clicks.
QStringList Selected(QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            items << list->item(i)->text();
    return items;
}

// One entry in words-and-clues form with ':' as separator: the word padded with spaces to 31
// characters, then ": " and the clue. For "bear" that is 4 letters and 27 spaces, the same padding
// the export test expects in the file.
QString Line(const char* word, const char* clue) {
    return S(word).leftJustified(31, QLatin1Char(' ')) + S(": ") + S(clue);
}

// A new puzzle open in the editor of a main window, in a start directory with one shape.
class WordListFilesTest : public ::testing::Test {
protected:
    // UseTestFolders points the context and the prompter at the temporary folder with a 1024 x 768
    // screen. The 15 x 15 blank shape goes into the program folder's shape file, so a new puzzle
    // has a shape to work with.
    void SetUp() override {
        vorlane::testing::UseTestFolders(context, prompter, start, QSize(1024, 768));
        ShapeFile(context.programDir + "/VLFLAY.DAT").Append(ShapeRecord::Blank("Square", 15, 15));
        settings = vorlane::testing::TestSettings(start);
        settings.UseClues = true;
        WriteCollection(start.File("A.VL3"), {MakeRecord("Food", "Bread")});
        options.Languages = vorlane::testing::NoLanguages(start);
        // The editor is shown with show rather than run modally, so New Puzzle returns at once and
        // the test drives the editor through this pointer.
        options.Windows.PuzzleEditor = [this](TMainWin& m, const QString& caption) {
            editor = std::make_unique<TWordList>(m, caption);
            editor->show();
            editor->activateWindow();
            ProcessEvents();
        };
    }

    // Settings are saved before the main window is built, and the main window reads them then. Any
    // later change must go to context.settings, which is why some tests set both copies.
    void Open() {
        SaveSettings(settings, SettingsFilePath(start.Path()));
        main = std::make_unique<TMainWin>(context, options);
        main->show();
        ProcessEvents();
        // Triggering the action runs the PuzzleEditor hook. The assertion ends the test if no
        // editor was made.
        main->findChild<QAction*>(QStringLiteral("newPuzzleAction"))->trigger();
        ASSERT_NE(editor, nullptr);
    }

    // Rows are 1-based. An empty clue and used == false also clear what the row held, which the
    // re-import test uses to empty the grid. A used row gets an "x" in the placed column.
    void Row(int row, const char* word, const char* clue = "", bool used = false) {
        editor->SetCell(TWordList::kWordColumn, row, S(word));
        editor->SetCell(TWordList::kClueColumn, row, S(clue));
        editor->SetCell(TWordList::kPlacedColumn, row, used ? S("x") : QString());
    }
    QString Word(int row) { return editor->Cell(TWordList::kWordColumn, row); }
    QString Clue(int row) { return editor->Cell(TWordList::kClueColumn, row); }

    // Runs check on the import window opened by the editor's "&Import"; check closes it.
    void WithImport(std::function<void(TImport*)> check) {
        OnNextModalOf<TImport>(std::move(check));
        Click(editor.get(), "importButton");
    }
    // Works as WithImport does, for the Export window opened by the editor's export button.
    void WithExport(std::function<void(TMyExport*)> check) {
        OnNextModalOf<TMyExport>(std::move(check));
        Click(editor.get(), "exportButton");
    }

    // Only the latest message is compared, so a step that shows two messages is checked against
    // its last one.
    void ExpectMessage(const char* text, const char* caption) {
        EXPECT_EQ(prompter.Last().text, S(text));
        EXPECT_EQ(prompter.Last().caption, S(caption));
    }

    TempDir start;
    AppContext context;
    ScriptedPrompter prompter;
    Settings settings;
    MainWinOptions options;
    std::unique_ptr<TMainWin> main;
    std::unique_ptr<TWordList> editor;
};

TEST_F(WordListFilesTest, ImportReadsAFileSortedWithoutBlankLinesIntoFreeRows) {
    settings.ImportOption = 3;
    settings.SepChar = '|';
    Open();
    Row(1, "HAS", "own clue");
    Row(2, "", "clue without word");
    const std::string path = start.File("list.txt");
    // The file mixes a blank line, a line of spaces, leading and trailing blanks, a word with no
    // separator and a line with accented letters, all ended by CR LF.
    WriteBytes(path,
               "zebra | stripes\r\n\r\n   \r\n  ant|small  \r\nCAT\r\n\xE9l\xE9phant | trunk\r\n");
    bool closed = false;
    WithImport([&](TImport* w) {
        EXPECT_EQ(w->windowTitle(), S("Import"));
        EXPECT_TRUE(Find<QRadioButton>(w, "asWordsAndCluesRadio")->isChecked());
        EXPECT_TRUE(Find<QLineEdit>(w, "sepCharEdit")->isVisible());
        EXPECT_EQ(Find<QLineEdit>(w, "sepCharEdit")->text(), S("|"));
        EXPECT_EQ(Find<QLabel>(w, "sepCharLabel")->text(), S("Separator Char"));
        EXPECT_EQ(w->focusWidget(), Find<QPushButton>(w, "openFileButton"));
        for (const char* name : {"selectAllButton", "clearButton", "okButton"})
            EXPECT_FALSE(Find<QPushButton>(w, name)->isEnabled()) << name;

        // Another form hides the separator and is remembered.
        Find<QRadioButton>(w, "asWordsRadio")->click();
        EXPECT_FALSE(Find<QLineEdit>(w, "sepCharEdit")->isVisible());
        // Each radio click is written to context.settings at once: 1 for words and 3 for words and
        // clues.
        EXPECT_EQ(context.settings.ImportOption, 1);
        Find<QRadioButton>(w, "asWordsAndCluesRadio")->click();
        EXPECT_EQ(context.settings.ImportOption, 3);

        // NextFile queues the path that the next file dialog returns. History keeps the request
        // that dialog was given, which is read just below.
        prompter.NextFile(QString::fromStdString(path));
        Click(w, "openFileButton");
        const auto& request = prompter.History().back().request;
        EXPECT_EQ(request.Title, S("Import Word/Clue List"));
        EXPECT_EQ(request.Filter, S("text (*.txt)|*.txt|all files (*.*)|*.*"));
        EXPECT_EQ(request.DefaultExtension, S("txt"));
        auto* list = Find<QListWidget>(w, "importListBox");
        // The entries are trimmed, blank lines are dropped and the rest is sorted without regard
        // to case: "ant" comes before "CAT", although 'C' has the lower code.
        EXPECT_EQ(Items(list), (QStringList{S("ant|small"), S("CAT"), S("éléphant | trunk"),
                                            S("zebra | stripes")}));
        EXPECT_TRUE(Find<QPushButton>(w, "okButton")->isEnabled());
        Click(w, "selectAllButton");
        EXPECT_EQ(Selected(list).size(), 4);
        Click(w, "clearButton");
        EXPECT_TRUE(Selected(list).isEmpty());
        // Letters that two controls share move the focus between them, and Space presses
        // the one reached: Alt+A reaches "&As Words and Clues" and "Select &All".
        QSet<QWidget*> reached;
        // Each Alt+A moves the focus to the next control that carries the letter, so two presses
        // must reach the two different widgets.
        for (int press = 0; press < 2; ++press) {
            PressAlt(Qt::Key_A, w);
            reached.insert(w->focusWidget());
        }
        EXPECT_EQ(reached, (QSet<QWidget*>{Find<QRadioButton>(w, "asWordsAndCluesRadio"),
                                           Find<QPushButton>(w, "selectAllButton")}));
        Find<QPushButton>(w, "selectAllButton")->setFocus();
        QTest::keyClick(w->focusWidget(), Qt::Key_Space);
        EXPECT_EQ(Selected(list).size(), 4);
        Click(w, "clearButton");
        // Entries 0, 2 and 3 are ant, éléphant and zebra; "CAT" is left unselected and never
        // reaches the grid.
        list->item(0)->setSelected(true);
        list->item(2)->setSelected(true);
        list->item(3)->setSelected(true);
        Click(w, "okButton");
        closed = !w->isVisible();
    });
    EXPECT_TRUE(closed);
    // The path that was read is remembered in the settings for the next import.
    EXPECT_EQ(context.settings.LastImportWordFile, path);
    EXPECT_EQ(prompter.Unexpected(), 0);
    // Row 2 holds a clue, so it is not free for words and clues.
    EXPECT_EQ(Word(1), S("HAS"));
    EXPECT_EQ(Clue(2), S("clue without word"));
    EXPECT_EQ(Word(2), QString());
    // The three chosen entries fill rows 3..5 in list order. Each word and clue is trimmed around
    // the separator, so "zebra | stripes" becomes "zebra" and "stripes".
    EXPECT_EQ(Word(3), S("ant"));
    EXPECT_EQ(Clue(3), S("small"));
    EXPECT_EQ(Word(4), S("éléphant"));
    EXPECT_EQ(Clue(4), S("trunk"));
    EXPECT_EQ(Word(5), S("zebra"));
    EXPECT_EQ(Clue(5), S("stripes"));
    EXPECT_EQ(Word(6), QString());
}

TEST_F(WordListFilesTest, ImportMessagesAndTheThreeHundredThirtyLimit) {
    settings.ImportOption = 3;
    Open();
    // Filling rows 1..329 leaves exactly one free row, row 330.
    for (int row = 1; row <= 329; ++row)
        Row(row, "W");
    const std::string path = start.File("two.txt");
    WriteBytes(path, "one\r\ntwo\r\n");
    WithImport([&](TImport* w) {
        // A file that cannot be opened leaves the list as it was.
        prompter.NextFile(QString::fromStdString(start.File("missing.txt")));
        Click(w, "openFileButton");
        ExpectMessage("Unable to open import file.", "Error");
        EXPECT_FALSE(Find<QPushButton>(w, "okButton")->isEnabled());

        prompter.NextFile(QString::fromStdString(path));
        Click(w, "openFileButton");
        auto* list = Find<QListWidget>(w, "importListBox");
        ASSERT_EQ(list->count(), 2);

        // No separator for words and clues.
        Type(w, "sepCharEdit", S(" "));
        Click(w, "okButton");
        ExpectMessage("No word/clue seperator character specified.", "Error");
        EXPECT_EQ(w->focusWidget(), Find<QLineEdit>(w, "sepCharEdit"));
        EXPECT_TRUE(w->isVisible());

        // Two entries with one free row: No keeps the window open and imports nothing.
        Find<QRadioButton>(w, "asWordsRadio")->click();
        Click(w, "selectAllButton");
        prompter.AnswerNo();
        Click(w, "okButton");
        // With one free row and two entries, one entry is left out, and the message uses the
        // singular "Last word".
        ExpectMessage("Too many words selected.  Last word will not be used.  Continue?",
                      "Warning");
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Word(330), QString());
        // Yes imports what fits, in list order.
        prompter.AnswerYes();
        Click(w, "okButton");
        EXPECT_FALSE(w->isVisible());
    });
    // Only the first entry in list order, "one", fitted into row 330.
    EXPECT_EQ(Word(330), S("one"));
    EXPECT_EQ(prompter.Unexpected(), 0);

    // Full: the question names the two that are left out, and Yes imports nothing.
    WithImport([&](TImport* w) {
        prompter.NextFile(QString::fromStdString(path));
        Click(w, "openFileButton");
        Click(w, "selectAllButton");
        prompter.AnswerYes();
        Click(w, "okButton");
        // With no free rows both entries are left out, so the message names the count. Yes closes
        // the window, and row 330 still holds the first import.
        ExpectMessage("Too many words selected.  Last 2 words will not be used.  Continue?",
                      "Warning");
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(Word(330), S("one"));
}

TEST_F(WordListFilesTest, ImportWithoutCluesOffersOnlyWordsAndCancelOrHelpChangeNothing) {
    settings.UseClues = false;
    settings.ImportOption = 2;
    Open();
    const std::string path = start.File("w.txt");
    WriteBytes(path, "dog\r\n");
    // Each exit button closes the window after a file was read and every entry selected, and the
    // grid's first row must stay empty.
    for (const char* leave : {"cancelButton", "helpButton"}) {
        WithImport([&](TImport* w) {
            // ImportOption 2 (clues) cannot be shown without clues, so the window falls back to
            // words: the clues radio is hidden and the words-and-clues radio is disabled.
            EXPECT_TRUE(Find<QRadioButton>(w, "asWordsRadio")->isChecked());
            EXPECT_FALSE(Find<QRadioButton>(w, "asCluesRadio")->isVisible());
            EXPECT_FALSE(Find<QRadioButton>(w, "asWordsAndCluesRadio")->isEnabled());
            prompter.NextFile(QString::fromStdString(path));
            Click(w, "openFileButton");
            Click(w, "selectAllButton");
            Click(w, leave);
            EXPECT_FALSE(w->isVisible());
        });
        EXPECT_EQ(Word(1), QString()) << leave;
    }
    // From the keyboard: Enter reads a file with the focus where the window starts, Space
    // picks the entry in the list, Alt+L clears and Enter imports.
    WithImport([&](TImport* w) {
        prompter.NextFile(QString::fromStdString(path));
        // The window starts with the focus on the open-file button, as the first import test
        // checks, so Enter opens the file dialog and the focus then moves to the list.
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        auto* list = Find<QListWidget>(w, "importListBox");
        ASSERT_EQ(w->focusWidget(), list);
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(Selected(list), QStringList{S("dog")});
        PressAlt(Qt::Key_L, w);
        EXPECT_TRUE(Selected(list).isEmpty());
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Space);
        // Enter in the list presses the default button and imports the one selected entry into row
        // 1.
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(Word(1), S("dog"));
}

TEST_F(WordListFilesTest, ExportSelectsUsedEntriesAndWritesThemAndImportBringsThemBack) {
    settings.ExportOption = 3;
    settings.SepChar = ':';
    Open();
    // " lion " appears trimmed in the list. Row 3 is empty and does not appear in the list, while
    // row 4 has a clue without a word and appears with an empty word.
    Row(1, " lion ", "King", true);
    Row(2, "Ant", "", false);
    Row(4, "", "A clue alone", false);
    Row(5, "bear", "Honey", true);
    const std::string path = start.File("out.txt");
    WithExport([&](TMyExport* w) {
        EXPECT_EQ(w->windowTitle(), S("Export"));
        EXPECT_TRUE(Find<QRadioButton>(w, "asWordsAndCluesRadio")->isChecked());
        EXPECT_TRUE(Find<QLineEdit>(w, "sepCharEdit")->isVisible());
        EXPECT_FALSE(Find<QPushButton>(w, "saveFileButton")->isEnabled());
        auto* list = Find<QListWidget>(w, "exportListBox");
        EXPECT_EQ(w->focusWidget(), list);
        // The list is sorted case-insensitively, and the clue-only row comes first because its
        // word is empty.
        EXPECT_EQ(Items(list), (QStringList{Line("", "A clue alone"), Line("Ant", ""),
                                            Line("bear", "Honey"), Line("lion", "King")}));
        // Another separator rebuilds the list and is remembered.
        Type(w, "sepCharEdit", S("="));
        // Entry 1 is "Ant", whose clue is empty, so with the new separator its line ends in "= ".
        EXPECT_TRUE(Items(list).at(1).endsWith(S("= ")));
        EXPECT_EQ(context.settings.SepChar, '=');
        Type(w, "sepCharEdit", S(":"));

        Find<QRadioButton>(w, "asWordsRadio")->click();
        // The words form drops the clue-only row. The clues form below drops "Ant", which has no
        // clue.
        EXPECT_EQ(Items(list), (QStringList{S("Ant"), S("bear"), S("lion")}));
        EXPECT_FALSE(Find<QLineEdit>(w, "sepCharEdit")->isVisible());
        Find<QRadioButton>(w, "asCluesRadio")->click();
        EXPECT_EQ(Items(list), (QStringList{S("A clue alone"), S("Honey"), S("King")}));
        EXPECT_EQ(context.settings.ExportOption, 2);
        Find<QRadioButton>(w, "asWordsAndCluesRadio")->click();
        EXPECT_EQ(context.settings.ExportOption, 3);

        // Alt+U selects the used entries.
        PressAlt(Qt::Key_U, w);
        // Select Used picks the rows marked used in the grid, lion and bear, in list order.
        EXPECT_EQ(Selected(list), (QStringList{Line("bear", "Honey"), Line("lion", "King")}));
        EXPECT_TRUE(Find<QPushButton>(w, "saveFileButton")->isEnabled());
        Click(w, "clearButton");
        EXPECT_FALSE(Find<QPushButton>(w, "saveFileButton")->isEnabled());
        Click(w, "selectAllButton");
        // Deselecting entry 1 ("Ant") leaves the clue-only row, bear and lion for the file.
        list->item(1)->setSelected(false);
        EXPECT_TRUE(Find<QPushButton>(w, "saveFileButton")->isEnabled());

        prompter.NextFile(QString::fromStdString(path));
        // Alt+F presses the save button. The dialog's request asks for overwrite confirmation, and
        // a successful write closes the window.
        PressAlt(Qt::Key_F, w);
        const auto& request = prompter.History().back().request;
        EXPECT_EQ(request.Title, S("Save Word/Clue List"));
        EXPECT_EQ(request.Filter, S("text (*.txt)|*.txt"));
        EXPECT_EQ(request.DefaultExtension, S("txt"));
        EXPECT_TRUE(request.ConfirmOverwrite);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(context.settings.LastExportWordFile, path);
    // Each word is padded to 31 characters, so the four-letter words take 27 spaces and an empty
    // word takes all 31. Each line ends in CR LF.
    const std::string pad(27, ' ');
    EXPECT_EQ(ReadBytes(path), std::string(31, ' ') + ": A clue alone\r\nbear" + pad +
                                   ": Honey\r\nlion" + pad + ": King\r\n");

    // Back in as words and clues, into an emptied grid.
    for (int row = 1; row <= 5; ++row)
        Row(row, "");
    settings.ImportOption = 3;
    // Both copies are set: the test's copy is only saved on Open, while the import window reads
    // context.settings.
    context.settings.ImportOption = 3;
    WithImport([&](TImport* w) {
        prompter.NextFile(QString::fromStdString(path));
        Click(w, "openFileButton");
        Click(w, "selectAllButton");
        Click(w, "okButton");
    });
    // The line with an empty word imports as a clue alone into row 1. The two full entries follow
    // in rows 2 and 3, in list order.
    EXPECT_EQ(Word(1), QString());
    EXPECT_EQ(Clue(1), S("A clue alone"));
    EXPECT_EQ(Word(2), S("bear"));
    EXPECT_EQ(Clue(2), S("Honey"));
    EXPECT_EQ(Word(3), S("lion"));
    EXPECT_EQ(Clue(3), S("King"));
    EXPECT_EQ(prompter.Unexpected(), 0);
}

TEST_F(WordListFilesTest, ExportMessagesAndTheWordsOnlyFormWithoutClues) {
    settings.UseClues = false;
    settings.ExportOption = 3;
    Open();
    Row(1, "owl", "Hoots");
    Row(2, "Emu");
    const std::string old = start.File("old.txt");
    WriteBytes(old, "keep\r\n");
    WithExport([&](TMyExport* w) {
        // ExportOption 3 cannot be shown without clues, so the words radio is checked.
        EXPECT_TRUE(Find<QRadioButton>(w, "asWordsRadio")->isChecked());
        EXPECT_FALSE(Find<QRadioButton>(w, "asCluesRadio")->isVisible());
        EXPECT_FALSE(Find<QRadioButton>(w, "asWordsAndCluesRadio")->isEnabled());
        auto* list = Find<QListWidget>(w, "exportListBox");
        // Only words are listed, sorted case-insensitively, so "Emu" comes before "owl".
        EXPECT_EQ(Items(list), (QStringList{S("Emu"), S("owl")}));

        // Nothing used: Select Used leaves nothing selected, and Save says so.
        Click(w, "selectAllButton");
        // Select Used replaces the selection rather than adding to it, so with no used rows the
        // list ends up with nothing selected.
        Click(w, "selectUsedButton");
        EXPECT_TRUE(Selected(list).isEmpty());
        Click(w, "saveFileButton");
        ExpectMessage("No words/clues selected for output.  Please select the desired "
                      "words/clues.",
                      "Error");

        Click(w, "selectAllButton");
        // The folder "no folder" does not exist. The error keeps the window open, and the end of
        // the test checks that the export did not create the folder.
        prompter.NextFile(QString::fromStdString(start.File("no folder/out.txt")));
        Click(w, "saveFileButton");
        ExpectMessage("Unable to create export file.", "Error");
        EXPECT_TRUE(w->isVisible());
        // Cancelling the save dialog writes nothing.
        prompter.NextFile(std::nullopt);
        Click(w, "saveFileButton");
        EXPECT_TRUE(w->isVisible());
        Click(w, "exitButton");
        EXPECT_FALSE(w->isVisible());
    });
    // The file written before the window opened keeps its bytes after every attempt to save.
    EXPECT_EQ(ReadBytes(old), "keep\r\n");
    EXPECT_FALSE(std::filesystem::exists(start.File("no folder")));
}

} // namespace
