/*
 * Edits the user's include or exclude word list in a modal window. The file path is fixed at
 * construction from the dictionaries chosen at start-up. FormShow loads the file's Windows-1252
 * words into the list box. Add and Delete change only the list on screen, and Ok writes the whole
 * list back in display order before closing. Cancel therefore discards every change, since nothing
 * is written until Ok.
 */
#include "ui/language/my_edit_box.h"

#include "language/spell_engine.h"
#include "ui/common/app_context.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/main/main_win.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace vorlane {

namespace {

// The list file: the start-up language's; the American one when no dictionary was chosen at
// start-up, as for "choose at spell check time".
std::string ListPath(TMainWin& main, bool include) {
    UserDictionaryFiles names = main.UserDictionaries();
    // Both names are replaced together, so the include and exclude files always come from the same
    // language; language 1 is the American entry, matching the first radio of the spell check
    // chooser.
    if (names.Inclusion.empty() || names.Exclusion.empty())
        names = UserDictionaryNames(1);
    return main.Context().ProgramFile(include ? names.Inclusion : names.Exclusion);
}

} // namespace

TMyEditBox::TMyEditBox(TMainWin& main, bool include, QWidget* parent)
    : VorlaneDialog(main.Context(), kDesignWidth, kDesignHeight, parent ? parent : &main),
      m_main(main), m_include(include), m_path(ListPath(main, include)) {
    setObjectName(QStringLiteral("myEditBoxWindow"));
    setWindowTitle(QStringLiteral("Dictionary Maintenance"));

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("headingLabel"));
    m_heading->setGeometry(8, 8, 289, 34);
    m_heading->setWordWrap(true);

    m_words = new QListWidget(this);
    m_words->setObjectName(QStringLiteral("wordListBox"));
    m_words->setGeometry(8, 48, 193, 240);

    m_newWord = new QLineEdit(this);
    m_newWord->setObjectName(QStringLiteral("wordEdit"));
    m_newWord->setGeometry(8, 296, 193, 21);
    // Enter in the edit adds its word, as the Add button does.
    connect(m_newWord, &QLineEdit::returnPressed, this, &TMyEditBox::AddButtonClick);

    struct ButtonSpec {
        const char* text;
        const char* name;
        int y;
        void (TMyEditBox::*handler)();
    };
    // All buttons share x = 212; their y values place Delete beside the top of the list, Ok and
    // Cancel lower down, and Add level with the word edit.
    const ButtonSpec buttons[] = {
        {"&Add", "addButton", 294, &TMyEditBox::AddButtonClick},
        {"&Delete", "deleteButton", 48, &TMyEditBox::DeleteButtonClick},
        {"&Ok", "okButton", 232, &TMyEditBox::OkButtonClick},
    };
    for (const ButtonSpec& entry : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(entry.text), this);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setGeometry(212, entry.y, 85, 25);
        // With no auto-default button, Enter in the word edit only emits returnPressed, which adds
        // the word, and does not also press a focused button such as Ok.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, entry.handler);
    }
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(212, 263, 85, 25);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TMyEditBox::FormShow() {
    const QString name =
        QString::fromStdString(SpellingLanguageName(Context().settings.Dictionary));
    m_heading->setText(m_include ? QStringLiteral("These words will be added to the ") + name +
                                       QStringLiteral(" dictionary and counted as valid.")
                                 : QStringLiteral("These words will be excluded from the  ") +
                                       name + QStringLiteral(" dictionary and will be invalid."));
    m_words->clear();
    // Each stored word is Windows-1252 bytes, converted for display; OkButtonClick converts each
    // entry back the same way before writing.
    for (const std::string& word : ReadUserWords(m_path))
        m_words->addItem(FromCp1252(word));
    if (m_words->count() > 0)
        m_words->setCurrentRow(0);
    m_newWord->setFocus();
}

void TMyEditBox::AddButtonClick() {
    const QString word = m_newWord->text().trimmed();
    // A blank or all-space entry adds nothing but still clears the edit; the word is not compared
    // with words already listed.
    if (!word.isEmpty()) {
        m_words->addItem(word);
        m_words->setCurrentRow(m_words->count() - 1);
    }
    m_newWord->clear();
    m_newWord->setFocus();
}

void TMyEditBox::DeleteButtonClick() {
    const int row = m_words->currentRow();
    // Delete needs a selected current item, not just a current row.
    if (row < 0 || !m_words->currentItem()->isSelected())
        return;
    delete m_words->takeItem(row);
    // The selection stays at the same position or moves to the new last row: with five words,
    // deleting row 4 leaves four and selects min(4, 3) = 3.
    if (m_words->count() > 0)
        m_words->setCurrentRow(std::min(row, m_words->count() - 1));
}

void TMyEditBox::OkButtonClick() {
    std::vector<std::string> words;
    for (int i = 0; i < m_words->count(); ++i)
        words.push_back(ToCp1252(m_words->item(i)->text()));
    if (!WriteUserWords(m_path, words)) {
        // The list stays on screen, so that nothing typed is lost.
        Prompts().Inform(QStringLiteral("Unable to save the word list."), QStringLiteral("Error"));
        return;
    }
    accept();
}

void OpenUserDictionary(TMainWin& main, bool include) {
    TMyEditBox box(main, include);
    box.exec();
}

} // namespace vorlane
