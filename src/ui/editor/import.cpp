/*
 * The import dialog lets the user pick entries from a word list file and put them into the
 * editor's grid. FormShow restores the last import form and the separator from the settings. Open
 * File reads and sorts the file and lists its entries, keeping each entry's original bytes with
 * its item. Ok reads the chosen form and separator and collects the selected entries. It asks
 * before going past the editor's word count, fills a copy of the editor's rows through
 * ImportEntries, and copies only the rows that function reports into the editor's cells.
 */
#include "ui/editor/import.h"

#include "core/text.h"
#include "editor/word_list_file.h"
#include "ui/common/app_context.h"
#include "ui/common/command_guard.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/editor/word_list.h"
#include "ui/editor/word_list_form_controls.h"
#include "ui/main/main_win.h"

#include <QByteArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace vorlane {

namespace {

// The raw Windows-1252 bytes are stored under this role so that Ok passes the file's exact text,
// not a QString converted back.
constexpr int kEntryRole = Qt::UserRole;

// All buttons sit in one column at x 268 and differ only in their top.
QPushButton* AddButton(QWidget* parent, const char* caption, const char* name, int top) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(268, top, 85, 25);
    return button;
}

} // namespace

TImport::TImport(TWordList& editor)
    : VorlaneDialog(editor.Main().Context(), kDesignWidth, kDesignHeight, &editor),
      m_editor(editor) {
    setWindowTitle(QStringLiteral("Import"));

    const WordListFormControls form =
        MakeWordListFormControls(this, "As &Words", "As &Clues", "&As Words and Clues");
    m_asWords = form.Words;
    m_asClues = form.Clues;
    m_asBoth = form.Both;
    m_sepLabel = form.SepLabel;
    m_sepChar = form.SepChar;
    connect(m_asWords, &QRadioButton::clicked, this, &TImport::AsWordsClick);
    connect(m_asClues, &QRadioButton::clicked, this, &TImport::AsCluesClick);
    connect(m_asBoth, &QRadioButton::clicked, this, &TImport::AsWordsAndCluesClick);
    connect(m_sepChar, &QLineEdit::textChanged, this, &TImport::SepCharChange);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("importListBox"));
    m_list->setGeometry(8, 76, 252, 245);
    // In MultiSelection mode a click toggles an item without Ctrl, so entries can be picked one by
    // one.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);

    m_openFile = AddButton(this, "&Open File", "openFileButton", 76);
    m_selectAll = AddButton(this, "Select &All", "selectAllButton", 108);
    m_clear = AddButton(this, "C&lear", "clearButton", 140);
    m_ok = AddButton(this, "&Ok", "okButton", 228);
    auto* cancel = AddButton(this, "&Cancel", "cancelButton", 260);
    auto* help = AddButton(this, "&Help", "helpButton", 292);
    connect(m_openFile, &QPushButton::clicked, this, &TImport::OpenFileClick);
    connect(m_selectAll, &QPushButton::clicked, this, &TImport::SelectAllClick);
    connect(m_clear, &QPushButton::clicked, this, &TImport::ClearClick);
    connect(m_ok, &QPushButton::clicked, this, &TImport::OkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The word list import has no help page of its own: Help leaves the window as Cancel
    // does.
    connect(help, &QPushButton::clicked, this, &QDialog::reject);
}

// The list is empty for a new window, so Select All, Clear and Ok start disabled until a file is
// read.
void TImport::FormShow() {
    Settings& settings = Context().settings;
    ShowSeparator(false);
    m_sepChar->setText(FromCp1252(std::string(1, SeparatorOf(settings.SepChar))));
    if (settings.UseClues) {
        switch (WordListFormOf(settings.ImportOption)) {
        case WordListForm::Words:
            m_asWords->setChecked(true);
            // setChecked does not emit clicked, so the handler is called here. It stores the
            // option and sets the separator's visibility.
            AsWordsClick();
            break;
        case WordListForm::Clues:
            m_asClues->setChecked(true);
            AsCluesClick();
            break;
        case WordListForm::WordsAndClues:
            m_asBoth->setChecked(true);
            AsWordsAndCluesClick();
            break;
        }
    } else {
        // Without clues only words can be imported; the other two choices are hidden and disabled.
        for (QRadioButton* button : {m_asClues, m_asBoth}) {
            button->hide();
            button->setEnabled(false);
        }
        m_asWords->setChecked(true);
    }
    const bool read = m_list->count() > 0;
    m_selectAll->setEnabled(read);
    m_clear->setEnabled(read);
    m_ok->setEnabled(read);
    m_openFile->setDefault(true);
    m_openFile->setFocus();
}

void TImport::ShowSeparator(bool shown) {
    m_sepLabel->setVisible(shown);
    m_sepChar->setVisible(shown);
}

void TImport::AsWordsClick() {
    Context().settings.ImportOption = static_cast<int>(WordListForm::Words);
    ShowSeparator(false);
}

void TImport::AsCluesClick() {
    Context().settings.ImportOption = static_cast<int>(WordListForm::Clues);
    ShowSeparator(false);
}

void TImport::AsWordsAndCluesClick() {
    Context().settings.ImportOption = static_cast<int>(WordListForm::WordsAndClues);
    ShowSeparator(true);
}

// Only the first byte is kept, and an empty edit leaves the setting as it was.
void TImport::SepCharChange() {
    const std::string text = ToCp1252(m_sepChar->text());
    if (!text.empty())
        Context().settings.SepChar = text.front();
}

void TImport::OpenFileClick() {
    Settings& settings = Context().settings;
    FileDialogRequest request;
    request.Title = QStringLiteral("Import Word/Clue List");
    request.Filter = QStringLiteral("text (*.txt)|*.txt|all files (*.*)|*.*");
    request.DefaultExtension = QStringLiteral("txt");
    request.InitialPath = FromPath(settings.LastImportWordFile);
    const std::optional<QString> chosen = Prompts().OpenFile(request);
    if (!chosen)
        return;
    // The path is remembered before reading, even if the read then fails.
    settings.LastImportWordFile = ToPath(*chosen);
    RunCommand(Prompts(), [&] {
        std::optional<std::vector<std::string>> entries =
            ReadWordListFile(settings.LastImportWordFile);
        // On failure the list keeps any entries from an earlier file.
        if (!entries) {
            ShowMessage(Prompts(), ImportOpenFailedMessage());
            return;
        }
        SortWordListEntries(*entries);
        m_list->clear();
        for (const std::string& entry : *entries) {
            auto* item = new QListWidgetItem(FromCp1252(entry), m_list);
            item->setData(kEntryRole, QByteArray::fromStdString(entry));
        }
        m_selectAll->setEnabled(true);
        m_clear->setEnabled(true);
        m_ok->setEnabled(true);
        m_ok->setDefault(true);
        m_list->setFocus();
        // NoUpdate moves the current row without selecting it, so nothing is imported until the
        // user selects entries.
        if (m_list->count() > 0)
            m_list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    });
}

void TImport::SelectAllClick() {
    m_list->selectAll();
}

void TImport::ClearClick() {
    m_list->clearSelection();
}

void TImport::OkClick() {
    WordListForm form = WordListForm::Words;
    if (m_asClues->isChecked())
        form = WordListForm::Clues;
    else if (m_asBoth->isChecked())
        form = WordListForm::WordsAndClues;

    // The separator is taken from the edit only for words and clues. A text that is empty after
    // Trim stops the import and returns focus to the edit.
    char separator = ':';
    if (form == WordListForm::WordsAndClues) {
        const std::string text = Trim(ToCp1252(m_sepChar->text()));
        if (text.empty()) {
            ShowMessage(Prompts(), NoSeparatorMessage());
            m_sepChar->setFocus();
            return;
        }
        separator = text.front();
    }

    std::vector<std::string> selected;
    // Entries are collected in list order, which is the sorted order, not the order they were
    // clicked.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            selected.push_back(m_list->item(i)->data(kEntryRole).toByteArray().toStdString());
    const int wordCount = m_editor.GetWordCount();
    // If TooManyWordsQuestion returns a question, answering No cancels the whole import.
    if (const std::optional<Message> question =
            TooManyWordsQuestion(wordCount, static_cast<int>(selected.size()))) {
        if (!Prompts().AskYesNo(FromCp1252(question->Text), FromCp1252(question->Caption)))
            return;
    }

    // The work is done on a copy padded to kRows. The editor changes only through SetCell for the
    // rows ImportEntries returns, which are 1-based, hence row - 1.
    std::vector<PuzzleInput::Row> rows = m_editor.Input().Rows;
    rows.resize(TWordList::kRows);
    for (int row : ImportEntries(rows, wordCount, selected, form, separator)) {
        const PuzzleInput::Row& filled = rows[static_cast<std::size_t>(row - 1)];
        // A clues-only import leaves the word column untouched, and a words-only import leaves the
        // clue column untouched.
        if (form != WordListForm::Clues)
            m_editor.SetCell(TWordList::kWordColumn, row, FromCp1252(filled.Word));
        if (form != WordListForm::Words)
            m_editor.SetCell(TWordList::kClueColumn, row, FromCp1252(filled.Clue));
    }
    accept();
}

// The window is built fresh on the stack for each call, so its list always starts empty.
void ImportWordList(TWordList& editor) {
    TImport window(editor);
    window.exec();
}

} // namespace vorlane
