/*
 * Runs the editor's spell check. SpellClueClick either opens the language chooser or calls
 * DoSpellCheck. DoSpellCheck opens a spelling engine for the "Dictionary" language together with
 * the start-up user lists. It copies every row's word and clue as Windows-1252 text and hands them
 * to SpellChecker, along with a WindowUser that puts each unknown word to the user through one
 * reused TSpellSuggestions window. Cells the check rewrote are then written back into the editor,
 * and the outcome is reported.
 */
#include "ui/language/spell_check_command.h"

#include "language/spell_check.h"
#include "ui/common/app_context.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/editor/word_list.h"
#include "ui/language/choose_spell_check.h"
#include "ui/language/spell_suggestions.h"
#include "ui/main/main_win.h"

namespace vorlane {

namespace {

std::string UserListPath(AppContext& context, const std::string& name) {
    // An empty name gives an empty path, which TSpellSuggestions treats as having no include list
    // for Add to write to.
    return name.empty() ? std::string() : context.ProgramFile(name);
}

// The user's side of the check: the suggestions window, created once for the whole check.
class WindowUser : public SpellCheckUser {
public:
    // m_window is built once here and reused for every unknown word of the check; the notice names
    // the language being checked.
    WindowUser(TWordList& editor, const std::string& includeList, int language)
        : m_prompter(*editor.Main().Context().prompter),
          m_window(editor.Main().Context(), includeList, &editor),
          m_notice(QStringLiteral("The following word was not found in the ") +
                   QString::fromStdString(SpellingLanguageName(language)) +
                   QStringLiteral(" dictionary.  Suggestions are listed below.")) {}

    UnknownWordAnswer AskUnknown(const std::string& word,
                                 const std::vector<std::string>& suggestions) override {
        return m_window.Ask(m_notice, word, suggestions);
    }

    void NoSuggestions(const std::string& word) override {
        m_prompter.Inform(FromCp1252(word) +
                              QStringLiteral(" was not found in the dictionary.  No suggestions "
                                             "could be found."),
                          QStringLiteral("Notice"));
    }

private:
    Prompter& m_prompter;
    TSpellSuggestions m_window;
    QString m_notice;
};

} // namespace

void SpellClueClick(TWordList& editor) {
    // 9 is the value that defers the language to TChooseSpellCheck, whose Ok calls DoSpellCheck
    // itself.
    if (editor.Main().Context().settings.Dictionary == 9) {
        TChooseSpellCheck choice(editor);
        choice.exec();
    } else {
        DoSpellCheck(editor);
    }
}

void DoSpellCheck(TWordList& editor) {
    TMainWin& main = editor.Main();
    AppContext& context = main.Context();
    Prompter& prompter = *context.prompter;
    const int language = context.settings.Dictionary;

    std::unique_ptr<SpellEngine> engine;
    // Only numbers 1 to kSpellingLanguageCount name a language; any other value, or dictionary
    // files that cannot be found, leaves engine empty.
    if (language >= 1 && language <= kSpellingLanguageCount) {
        if (const auto files =
                FindSpellingDictionary(static_cast<SpellingLanguage>(language), main.Languages()))
            // The user lists are those fixed at start-up, whatever language is checked now.
            engine = OpenHunspellEngine(*files,
                                        {UserListPath(context, main.UserDictionaries().Inclusion),
                                         UserListPath(context, main.UserDictionaries().Exclusion)});
    }
    if (!engine) {
        prompter.Inform(QStringLiteral("Could not find one of the dictionary files."),
                        QStringLiteral("Error"));
        return;
    }

    constexpr int kRows = TWordList::kRows;
    // The vectors are indexed from 0 while editor rows start at 1, hence row - 1 below.
    std::vector<std::string> words(kRows), clues(kRows);
    for (int row = 1; row <= kRows; ++row) {
        words[static_cast<std::size_t>(row - 1)] =
            ToCp1252(editor.Cell(TWordList::kWordColumn, row));
        clues[static_cast<std::size_t>(row - 1)] =
            ToCp1252(editor.Cell(TWordList::kClueColumn, row));
    }
    // These copies taken before the check let the loop below tell which cells the check changed.
    const std::vector<std::string> wordsBefore = words, cluesBefore = clues;

    SpellCheckOutcome outcome;
    {
        WindowUser user(editor, UserListPath(context, main.UserDictionaries().Inclusion), language);
        SpellChecker checker(*engine, user);
        // Run receives the editor's create mode and may rewrite entries of words and clues in
        // place; its outcome picks the closing message below.
        outcome = checker.Run(editor.CreateMode(), words, clues);
    }
    // Only the cells a replacement changed are written, so that no other text is touched.
    for (int row = 1; row <= kRows; ++row) {
        const auto i = static_cast<std::size_t>(row - 1);
        if (words[i] != wordsBefore[i])
            editor.SetCell(TWordList::kWordColumn, row, FromCp1252(words[i]));
        if (clues[i] != cluesBefore[i])
            editor.SetCell(TWordList::kClueColumn, row, FromCp1252(clues[i]));
    }

    switch (outcome) {
    case SpellCheckOutcome::AllKnown:
        prompter.Inform(QStringLiteral("All words were found in the dictionary."),
                        QStringLiteral("Spelling Ok"));
        break;
    case SpellCheckOutcome::Aborted:
        prompter.Inform(QStringLiteral("Spell checking aborted."),
                        QStringLiteral("Spelling Status"));
        break;
    case SpellCheckOutcome::Complete:
        prompter.Inform(QStringLiteral("Spell checking complete."),
                        QStringLiteral("Spelling Status"));
        break;
    }
}

} // namespace vorlane
