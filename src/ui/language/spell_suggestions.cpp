/*
 * Asks the user about one unknown word at a time during a spell check. Ask fills in the notice,
 * the word and the suggestion list, runs the window modally and returns the answer the buttons
 * recorded. Each button handler sets the answer's kind through Answer, which closes the window.
 * One instance can be asked repeatedly, since Ask resets the answer and refills every field before
 * each showing.
 */
#include "ui/language/spell_suggestions.h"

#include "language/spell_engine.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace vorlane {

TSpellSuggestions::TSpellSuggestions(AppContext& context, std::string includeList, QWidget* parent)
    : VorlaneDialog(context, kDesignWidth, kDesignHeight, parent),
      m_includeList(std::move(includeList)) {
    setObjectName(QStringLiteral("spellSuggestionsWindow"));
    setWindowTitle(QStringLiteral("Spelling Suggestions"));

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("noticeLabel"));
    m_notice->setGeometry(8, 8, 317, 44);
    m_notice->setWordWrap(true);

    m_wordLabel = new QLabel(this);
    m_wordLabel->setObjectName(QStringLiteral("wordLabel"));
    m_wordLabel->setGeometry(8, 56, 317, 32);
    QFont large = m_wordLabel->font();
    large.setPointSize(16);
    large.setBold(true);
    m_wordLabel->setFont(large);
    // Plain text, so the unknown word is shown literally and never read as markup.
    m_wordLabel->setTextFormat(Qt::PlainText);

    auto* heading = new QLabel(QStringLiteral("&Suggestions"), this);
    heading->setObjectName(QStringLiteral("suggestionsLabel"));
    heading->setGeometry(8, 94, 317, 16);

    m_suggestions = new QListWidget(this);
    m_suggestions->setObjectName(QStringLiteral("suggestionsListBox"));
    m_suggestions->setGeometry(8, 112, 317, 262);
    // The buddy lets the "&Suggestions" mnemonic move the focus to the list.
    heading->setBuddy(m_suggestions);
    // A double click on a suggestion replaces with it, as a user of such lists expects.
    connect(m_suggestions, &QListWidget::itemDoubleClicked, this,
            &TSpellSuggestions::ReplaceButtonClick);

    struct ButtonSpec {
        const char* text;
        const char* name;
        void (TSpellSuggestions::*handler)();
    };
    const ButtonSpec buttons[] = {
        {"&Replace", "replaceButton", &TSpellSuggestions::ReplaceButtonClick},
        {"&Ignore", "ignoreButton", &TSpellSuggestions::IgnoreButtonClick},
        {"A&bort", "abortButton", &TSpellSuggestions::AbortButtonClick},
        {"&Add", "addButton", &TSpellSuggestions::AddButtonClick},
    };
    // The buttons sit in a row 81 pixels apart, at x = 8, 89, 170 and 251.
    int x = 8;
    for (const ButtonSpec& entry : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(entry.text), this);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setGeometry(x, 386, 74, 25);
        // No button takes over as default when focused, so Enter always goes to Replace, which is
        // set as default below.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, entry.handler);
        x += 81;
    }
    findChild<QPushButton*>(QStringLiteral("replaceButton"))->setDefault(true);
}

UnknownWordAnswer TSpellSuggestions::Ask(const QString& notice, const std::string& word,
                                         const std::vector<std::string>& suggestions) {
    m_word = word;
    // A window closed without a button, by Escape or the title bar, returns this
    // default-constructed answer.
    m_answer = {};
    m_notice->setText(notice);
    m_wordLabel->setText(FromCp1252(word));
    m_suggestions->clear();
    for (const std::string& suggestion : suggestions)
        m_suggestions->addItem(FromCp1252(suggestion));
    // The first suggestion is made current and selected so that Replace works without a click;
    // with no suggestions, Replace reports that nothing is selected.
    if (m_suggestions->count() > 0)
        m_suggestions->setCurrentRow(0);
    exec();
    return m_answer;
}

void TSpellSuggestions::FormShow() {
    m_suggestions->setFocus();
}

void TSpellSuggestions::Answer(UnknownWordAnswer::Action action) {
    m_answer.Kind = action;
    accept();
}

void TSpellSuggestions::ReplaceButtonClick() {
    QListWidgetItem* chosen = m_suggestions->currentItem();
    if (!chosen || !chosen->isSelected()) {
        Prompts().Inform(QStringLiteral("No replacement word has been selected.  Please choose "
                                        "a replacement first."),
                         QStringLiteral("Error"));
        return;
    }
    // The replacement goes back as Windows-1252 bytes, like the word that was asked about.
    m_answer.Replacement = ToCp1252(chosen->text());
    Answer(UnknownWordAnswer::Action::Replace);
}

void TSpellSuggestions::IgnoreButtonClick() {
    Answer(UnknownWordAnswer::Action::Ignore);
}

void TSpellSuggestions::AbortButtonClick() {
    Answer(UnknownWordAnswer::Action::Abort);
}

void TSpellSuggestions::AddButtonClick() {
    // An empty path means there is no include list; the failure is reported, yet the answer is
    // still Add.
    if (m_includeList.empty() || !AddUserWord(m_includeList, m_word))
        Prompts().Inform(QStringLiteral("Unable to add the word to the dictionary."),
                         QStringLiteral("Error"));
    Answer(UnknownWordAnswer::Action::Add);
}

} // namespace vorlane
