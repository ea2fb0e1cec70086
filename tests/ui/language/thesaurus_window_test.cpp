/*
 * Drives the thesaurus lookup from the puzzle editor. The fixture opens a new puzzle through the
 * main window and fills two rows, and the tests press the editor's thesaurus button or Alt+T with
 * a row current. The lookup window takes that row's word and lists its meanings, antonyms and
 * synonyms; Accept writes the chosen synonym into that row's clue cell only. Nested windows, such
 * as the word suggestions and the thesaurus chooser, are answered by handlers queued inside the
 * outer handler before the key that opens them, and messages are checked through the scripted
 * prompter.
 */
#include "core/settings.h"
#include "core/test_collections.h"
#include "support/gui_helpers.h"
#include "support/program_folders.h"
#include "support/scripted_prompter.h"
#include "ui/common/app_context.h"
#include "ui/editor/word_list.h"
#include "ui/language/choose_thes_check.h"
#include "ui/language/thes2_sugs.h"
#include "ui/language/thes_suggestions.h"
#include "ui/main/main_win.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace vorlane;
using vorlane::test::MakeRecord;
using vorlane::test::TempDir;
using vorlane::test::WriteCollection;
using vorlane::testing::Click;
using vorlane::testing::Find;
using vorlane::testing::OnNextModalOfType;
using vorlane::testing::PressAlt;
using vorlane::testing::ProcessEvents;
using vorlane::testing::ScriptedPrompter;
using vorlane::testing::Type;

// Lets gtest print QString values in failure output as quoted UTF-8. It is declared at global
// scope, next to QString, so gtest's lookup finds it.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

QString S(const char* text) {
    return QString::fromUtf8(text);
}

// Collects every row's text in list order, so tests can check membership without depending on
// positions.
QStringList Items(QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

// The puzzle editor of a new puzzle, from a main window that found the system's thesauri.
class ThesaurusWindowTest : public ::testing::Test {
protected:
    // Languages come from the program directory, so the lookups read the system's thesaurus files.
    // The editor is activated as well as shown, so the Alt shortcuts sent to it reach it.
    void SetUp() override {
        vorlane::testing::UseTestFolders(context, prompter, start, QSize(1024, 768));
        settings = vorlane::testing::TestSettings(start);
        settings.UseClues = true;
        WriteCollection(start.File("A.VL3"), {MakeRecord("Food", "Bread")});
        options.Languages = LanguageSearch::ForProgram(context.programDir);
        options.Windows.PuzzleEditor = [this](TMainWin& m, const QString& caption) {
            editor = std::make_unique<TWordList>(m, caption);
            editor->show();
            editor->activateWindow();
            ProcessEvents();
        };
    }

    // Thesaurus 1 uses one language directly, and 3 asks at each lookup. UserThesaurus 1 is the
    // pick the chooser preselects, and the settings are saved before the main window is built,
    // which reads them.
    void OpenEditor(int thesaurusSetting = 1) {
        settings.Thesaurus = thesaurusSetting;
        settings.UserThesaurus = 1;
        SaveSettings(settings, SettingsFilePath(start.Path()));
        main = std::make_unique<TMainWin>(context, options);
        main->show();
        ProcessEvents();
        main->findChild<QAction*>(QStringLiteral("newPuzzleAction"))->trigger();
        ASSERT_NE(editor, nullptr);
        // Row 2's light is the word most tests look up, and its clue is the text compared
        // afterwards to see whether Accept wrote anything.
        editor->SetCell(TWordList::kWordColumn, 1, S("LION"));
        editor->SetCell(TWordList::kClueColumn, 1, S("King"));
        editor->SetCell(TWordList::kWordColumn, 2, S("light"));
        editor->SetCell(TWordList::kClueColumn, 2, S("Not dark, and not heavy."));
        prompter.Clear(); // the editor's notice of a program directory without shapes
    }

    // Tests count rows from 1 while the grid counts from 0, hence row - 1; the lookup takes the
    // word of the current row.
    void Current(int row) {
        auto* grid = Find<QTableWidget>(editor.get(), "wordCluesGrid");
        grid->setCurrentCell(row - 1, TWordList::kWordColumn);
    }

    TempDir start;
    AppContext context;
    ScriptedPrompter prompter;
    Settings settings;
    MainWinOptions options;
    std::unique_ptr<TMainWin> main;
    std::unique_ptr<TWordList> editor;
};

// Shorter spelling of Find for the many lookups of child widgets.
template <class T> T* W(QWidget* window, const char* name) {
    return Find<T>(window, name);
}

// "light" has meanings of four parts of speech; "heavy" is the opposite of several of its
// adjective meanings and is listed once. Accepting a synonym of the antonym, after the word
// was changed in the window, writes only the clue cell of the row looked up.
TEST_F(ThesaurusWindowTest, LooksUpTheRowsWordAndAcceptsASynonymIntoItsClueOnly) {
    OpenEditor();
    Current(2);
    bool shown = false;
    // shown proves that the handler ran; without it, every expectation inside could be skipped
    // silently.
    OnNextModalOfType<TThesSuggestions>([&](TThesSuggestions* w) {
        shown = true;
        EXPECT_EQ(w->windowTitle(), S("Thesaurus Lookup"));
        EXPECT_EQ(W<QLineEdit>(w, "wordEdit")->text(), S("light"));
        auto* categories = W<QListWidget>(w, "categoryListBox");
        auto* antonyms = W<QListWidget>(w, "antonymListBox");
        auto* synonyms = W<QListWidget>(w, "synonymListBox");
        const QStringList meanings = Items(categories);
        // Only presence is checked, so the order of the meanings is left free.
        for (const char* m :
             {"light (noun)", "light (verb)", "light (adjective)", "light (adverb)"})
            EXPECT_TRUE(meanings.contains(S(m))) << m;
        const QStringList opposite = Items(antonyms);
        EXPECT_EQ(opposite.count(S("heavy (adjective)")), 1);
        EXPECT_TRUE(opposite.contains(S("dark (adjective)")));
        // The antonym list never exceeds kMostAntonyms entries, even though heavy matches several
        // adjective meanings.
        EXPECT_LE(opposite.size(), TThesSuggestions::kMostAntonyms);
        // The first meaning is chosen, with its first synonym.
        EXPECT_EQ(categories->currentRow(), 0);
        EXPECT_EQ(synonyms->currentRow(), 0);
        EXPECT_TRUE(W<QPushButton>(w, "acceptButton")->isEnabled());
        EXPECT_EQ(w->focusWidget(), synonyms);

        // Choosing the antonym shows its synonyms and clears the meaning's choice.
        antonyms->setCurrentRow(static_cast<int>(opposite.indexOf(S("heavy (adjective)"))));
        // Choosing an antonym clears the meaning selection, so only one of the two lists decides
        // which synonyms are shown.
        EXPECT_EQ(categories->currentRow(), -1);
        // The synonym list now belongs to the antonym, so the word looked up is not among them.
        EXPECT_FALSE(Items(synonyms).contains(S("light")));
        ASSERT_GT(synonyms->count(), 0);

        // Enter (or a double-click) on a synonym looks that synonym up in its turn.
        const QString other = synonyms->item(0)->text();
        synonyms->setFocus();
        synonyms->setCurrentRow(0);
        QTest::keyClick(synonyms, Qt::Key_Return);
        EXPECT_EQ(W<QLineEdit>(w, "wordEdit")->text(), other);
        EXPECT_FALSE(Items(categories).isEmpty());
        // The new lookup replaced the meanings, and the first one now starts with the synonym that
        // was looked up.
        EXPECT_TRUE(Items(categories).first().startsWith(other));

        // The last synonym is chosen, so Accept must take the current row and not simply the
        // first.
        synonyms->setCurrentRow(synonyms->count() - 1);
        const QString chosen = synonyms->currentItem()->text();
        PressAlt(Qt::Key_A, w);
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(w->Accepted());
        EXPECT_EQ(w->AcceptedSynonym(), chosen);
    });
    // Alt+T in the editor opens the lookup on the current row.
    PressAlt(Qt::Key_T, editor.get());
    ASSERT_TRUE(shown);
    EXPECT_EQ(editor->Cell(TWordList::kWordColumn, 2), S("light"));
    EXPECT_NE(editor->Cell(TWordList::kClueColumn, 2), S("Not dark, and not heavy."));
    EXPECT_FALSE(editor->Cell(TWordList::kClueColumn, 2).isEmpty());
    EXPECT_EQ(editor->Cell(TWordList::kWordColumn, 1), S("LION"));
    EXPECT_EQ(editor->Cell(TWordList::kClueColumn, 1), S("King"));
    // Any message during the lookup fails the test and shows its text and caption.
    for (const auto& m : prompter.Messages())
        ADD_FAILURE() << m.text.toStdString() << " / " << m.caption.toStdString();
}

TEST_F(ThesaurusWindowTest, AbortAndEscapeLeaveTheClueAsItWas) {
    OpenEditor();
    Current(2);
    // Both ways out, Alt+B and Escape, are tried on the same editor, and the clue must survive
    // each.
    for (bool escape : {false, true}) {
        OnNextModalOfType<TThesSuggestions>([&](TThesSuggestions* w) {
            if (escape)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                PressAlt(Qt::Key_B, w);
            EXPECT_FALSE(w->isVisible());
        });
        Click(editor.get(), "thesaurusButton");
        EXPECT_EQ(editor->Cell(TWordList::kClueColumn, 2), S("Not dark, and not heavy."));
    }
}

TEST_F(ThesaurusWindowTest, WithoutACurrentRowTheButtonDoesNothing) {
    OpenEditor();
    // Leaves the grid with no current cell, so there is no row whose word could be looked up.
    Find<QTableWidget>(editor.get(), "wordCluesGrid")->setCurrentCell(-1, -1);
    Click(editor.get(), "thesaurusButton"); // a window opened here would never close
    ProcessEvents();
    // The editor is still the active modal widget and no prompt was made, so no lookup window was
    // opened.
    EXPECT_EQ(QApplication::activeModalWidget(), editor.get());
    EXPECT_TRUE(prompter.History().empty());
}

// A word the thesaurus does not know: the warning, then "&Suggest" offers words spelled like
// it; the chosen one is looked up. Accept without a synonym is refused.
TEST_F(ThesaurusWindowTest, AnUnknownWordLeadsToSuggestions) {
    OpenEditor();
    // Spaces around the word are trimmed before the lookup; the suggestions window later shows
    // ligth without them.
    editor->SetCell(TWordList::kWordColumn, 2, S("  ligth "));
    Current(2);
    OnNextModalOfType<TThesSuggestions>([&](TThesSuggestions* w) {
        // The warning is given once, before the lookup window's handler runs.
        ASSERT_EQ(prompter.Messages().size(), 1u);
        EXPECT_EQ(prompter.Last().text, S("Word not found in Thesaurus.  Click on \"suggest\" for "
                                          "possible substitute words."));
        EXPECT_EQ(prompter.Last().caption, S("Warning"));
        EXPECT_EQ(W<QListWidget>(w, "categoryListBox")->count(), 0);
        EXPECT_EQ(w->focusWidget(), W<QLineEdit>(w, "wordEdit"));

        // Accept is off without synonyms; the refusal shows when a synonym is not selected.
        EXPECT_FALSE(W<QPushButton>(w, "acceptButton")->isEnabled());

        bool offered = false;
        // Queued before Alt+S, so it answers the suggestions window that Alt+S opens.
        OnNextModalOfType<TThes2Sugs>([&](TThes2Sugs* s) {
            offered = true;
            EXPECT_EQ(s->windowTitle(), S("Word Suggestions"));
            EXPECT_EQ(W<QLabel>(s, "wordLabel")->text(), S("ligth"));
            auto* list = W<QListWidget>(s, "suggestionListBox");
            ASSERT_GT(list->count(), 0);
            // light is offered first for ligth.
            EXPECT_EQ(list->item(0)->text(), S("light"));
            // Nothing is preselected, so OK stays off until a row is chosen.
            EXPECT_TRUE(list->selectedItems().isEmpty());
            EXPECT_FALSE(W<QPushButton>(s, "okButton")->isEnabled());
            EXPECT_EQ(s->focusWidget(), list);
            list->setCurrentRow(0);
            // Enter takes the current row and closes the suggestions window.
            QTest::keyClick(s, Qt::Key_Return);
            EXPECT_FALSE(s->isVisible());
        });
        PressAlt(Qt::Key_S, w);
        EXPECT_TRUE(offered);
        // The chosen suggestion replaces the word in the edit field and is looked up at once.
        EXPECT_EQ(W<QLineEdit>(w, "wordEdit")->text(), S("light"));
        EXPECT_GT(W<QListWidget>(w, "categoryListBox")->count(), 0);

        auto* synonyms = W<QListWidget>(w, "synonymListBox");
        // With no synonym selected, Accept is refused with an error and the window stays open.
        synonyms->clearSelection();
        Click(w, "acceptButton");
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(prompter.Last().text, S("No replacement word has been selected.  Please choose "
                                          "a replacement first."));
        EXPECT_EQ(prompter.Last().caption, S("Error"));

        // Nothing near: said in one sentence, the lists stay.
        const int meanings = W<QListWidget>(w, "categoryListBox")->count();
        // The padded word is trimmed again before the search and before it appears in the message.
        Type(w, "wordEdit", S(" qqqqqqqqqqzx "));
        Click(w, "suggestButton");
        // When nothing is near, only an error is shown, and the earlier meanings remain, as the
        // count below confirms.
        EXPECT_EQ(prompter.Last().text, S("No suggestions found for the word qqqqqqqqqqzx."));
        EXPECT_EQ(prompter.Last().caption, S("Error"));
        EXPECT_EQ(W<QListWidget>(w, "categoryListBox")->count(), meanings);
        Click(w, "abortButton");
    });
    Click(editor.get(), "thesaurusButton");
    EXPECT_EQ(editor->Cell(TWordList::kClueColumn, 2), S("Not dark, and not heavy."));
    EXPECT_EQ(prompter.Unexpected(), 0);
}

// "Choose at Thesaurus Use Time": the choice applies to that look-up and is remembered as the
// user's pick; the setting is 3 again afterwards. Cancel looks nothing up.
TEST_F(ThesaurusWindowTest, ChoosingAtUseTimeAppliesToOneLookUp) {
    OpenEditor(3);
    Current(2);
    // Thesaurus 3 opens the chooser first, preselected on the remembered pick, American.
    OnNextModalOfType<TChooseThesCheck>([&](TChooseThesCheck* c) {
        EXPECT_EQ(c->windowTitle(), S("Thesaurus"));
        EXPECT_TRUE(W<QRadioButton>(c, "americanRadio")->isChecked());
        EXPECT_TRUE(W<QRadioButton>(c, "britishRadio")->isEnabled());
        // Alt+B picks British, and the pick is stored as UserThesaurus at once, before OK.
        PressAlt(Qt::Key_B, c);
        EXPECT_TRUE(W<QRadioButton>(c, "britishRadio")->isChecked());
        EXPECT_EQ(context.settings.UserThesaurus, 2);
        // Queued inside the chooser's handler, so it answers the lookup window that OK opens.
        OnNextModalOfType<TThesSuggestions>([&](TThesSuggestions* w) {
            // While the lookup runs, the setting holds the picked language, 2.
            EXPECT_EQ(context.settings.Thesaurus, 2);
            EXPECT_GT(W<QListWidget>(w, "categoryListBox")->count(), 0);
            PressAlt(Qt::Key_A, w);
        });
        PressAlt(Qt::Key_O, c);
        EXPECT_FALSE(c->isVisible());
    });
    Click(editor.get(), "thesaurusButton");
    // Afterwards the setting is back to asking at each lookup, and the pick is kept.
    EXPECT_EQ(context.settings.Thesaurus, 3);
    EXPECT_EQ(context.settings.UserThesaurus, 2);
    const QString accepted = editor->Cell(TWordList::kClueColumn, 2);
    EXPECT_NE(accepted, S("Not dark, and not heavy."));

    // The chooser now opens on the remembered British pick; Alt+C cancels, no lookup runs and the
    // clue keeps the accepted synonym.
    OnNextModalOfType<TChooseThesCheck>([&](TChooseThesCheck* c) {
        EXPECT_TRUE(W<QRadioButton>(c, "britishRadio")->isChecked());
        PressAlt(Qt::Key_C, c);
    });
    Click(editor.get(), "thesaurusButton");
    EXPECT_EQ(editor->Cell(TWordList::kClueColumn, 2), accepted);
    EXPECT_EQ(context.settings.Thesaurus, 3);
}

// Without the thesaurus files the window says so and stays open with empty lists.
TEST_F(ThesaurusWindowTest, AMissingThesaurusFileIsReported) {
    vorlane::testing::UseTestFolders(context, prompter, start);
    // Built directly, without the editor, on a language search that finds no files.
    TThesSuggestions w(context, S("light"), vorlane::testing::NoLanguages(start), 1);
    w.show();
    ProcessEvents();
    EXPECT_EQ(prompter.Last().text, S("Could not find the Thesaurus file."));
    EXPECT_EQ(prompter.Last().caption, S("Error"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(W<QListWidget>(&w, "categoryListBox")->count(), 0);
    // Without the file, Look Up and Suggest add no message, so the single error stays the only
    // one.
    Click(&w, "lookUpButton");
    Click(&w, "suggestButton");
    EXPECT_EQ(prompter.Messages().size(), 1u);
    Click(&w, "abortButton");
    // Abort leaves Accepted false.
    EXPECT_FALSE(w.Accepted());
}

} // namespace
