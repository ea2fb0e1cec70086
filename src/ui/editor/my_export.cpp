/*
 * Shows the word list editor's rows as export entries in one of three forms (words, clues, or
 * words and clues joined by a separator), lets the user select any of them, and writes the
 * selected ones to a text file. Each radio button handler stores its form in
 * Settings::ExportOption and rebuilds the list through BuildList. Each item keeps its exact CP1252
 * bytes and its used flag in item data roles, so saving and Select Used never reparse the display
 * text. FormShow picks the starting form from the settings and hides the clue forms when clues are
 * off. The Save button's enabled state follows the selection handlers.
 */
#include "ui/editor/my_export.h"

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
#include <QSignalBlocker>

namespace vorlane {

namespace {

// The entry's exact CP1252 text is written to the file unchanged at save. kUsedRole holds the
// entry's Used flag, which SelectUsedClick reads.
constexpr int kEntryRole = Qt::UserRole;
constexpr int kUsedRole = Qt::UserRole + 1;

// Every button shares one right-hand column at x 388 with a size of 85×25; only the top edge
// differs.
QPushButton* AddButton(QWidget* parent, const char* caption, const char* name, int top) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(388, top, 85, 25);
    return button;
}

} // namespace

TMyExport::TMyExport(TWordList& editor)
    : VorlaneDialog(editor.Main().Context(), kDesignWidth, kDesignHeight, &editor),
      m_editor(editor) {
    setWindowTitle(QStringLiteral("Export"));

    const WordListFormControls form =
        MakeWordListFormControls(this, "&Words", "&Clues", "Words &And Clues");
    m_asWords = form.Words;
    m_asClues = form.Clues;
    m_asBoth = form.Both;
    m_sepLabel = form.SepLabel;
    m_sepChar = form.SepChar;
    // These are connected to clicked, not toggled, so setChecked in FormShow does not run them;
    // FormShow calls the handlers itself.
    connect(m_asWords, &QRadioButton::clicked, this, &TMyExport::AsWordsClick);
    connect(m_asClues, &QRadioButton::clicked, this, &TMyExport::AsCluesClick);
    connect(m_asBoth, &QRadioButton::clicked, this, &TMyExport::AsWordsAndCluesClick);
    // textChanged also fires on the programmatic setText in FormShow, which routes the stored
    // separator through SepCharChange.
    connect(m_sepChar, &QLineEdit::textChanged, this, &TMyExport::SepCharChange);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("exportListBox"));
    m_list->setGeometry(8, 76, 372, 245);
    // MultiSelection lets a plain click toggle an item without modifier keys, so any set of
    // entries can be picked.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    // Every selection change re-evaluates whether Save can be pressed.
    connect(m_list, &QListWidget::itemSelectionChanged, this, &TMyExport::ListBox1Click);

    auto* selectAll = AddButton(this, "&Select All", "selectAllButton", 76);
    auto* selectUsed = AddButton(this, "Select &Used", "selectUsedButton", 108);
    auto* clear = AddButton(this, "C&lear", "clearButton", 140);
    m_saveFile = AddButton(this, "Save &File", "saveFileButton", 260);
    auto* exitButton = AddButton(this, "&Exit", "exitButton", 292);
    connect(selectAll, &QPushButton::clicked, this, &TMyExport::SelectAllClick);
    connect(selectUsed, &QPushButton::clicked, this, &TMyExport::SelectUsedClick);
    connect(clear, &QPushButton::clicked, this, &TMyExport::ClearClick);
    connect(m_saveFile, &QPushButton::clicked, this, &TMyExport::SaveFileClick);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TMyExport::FormShow() {
    Settings& settings = Context().settings;
    // Each case sets the button and then calls its handler explicitly, because setChecked does not
    // emit clicked.
    if (settings.UseClues) {
        switch (WordListFormOf(settings.ExportOption)) {
        case WordListForm::Words:
            m_asWords->setChecked(true);
            AsWordsClick();
            break;
        case WordListForm::Clues:
            m_asClues->setChecked(true);
            AsCluesClick();
            break;
        case WordListForm::WordsAndClues:
            m_asBoth->setChecked(true);
            // DoBoth builds the list from whatever the separator edit holds at this point, which
            // falls back to ':' when it is blank. The setText below then rebuilds the list through
            // SepCharChange with the stored separator.
            AsWordsAndCluesClick();
            break;
        }
        m_sepChar->setText(FromCp1252(std::string(1, SeparatorOf(settings.SepChar))));
    } else {
        // Without clues only the word form makes sense, so the other two buttons are both hidden
        // and disabled, and the words form is forced regardless of ExportOption.
        for (QRadioButton* button : {m_asClues, m_asBoth}) {
            button->hide();
            button->setEnabled(false);
        }
        m_asWords->setChecked(true);
        AsWordsClick();
    }
    // Save starts disabled because BuildList leaves nothing selected.
    m_saveFile->setEnabled(false);
    m_list->setFocus();
}

void TMyExport::ShowSeparator(bool shown) {
    m_sepLabel->setVisible(shown);
    m_sepChar->setVisible(shown);
}

void TMyExport::BuildList(int form, char separator) {
    // An entry counts as used when the row's placed column is non-blank. Grid row 1 maps to index
    // 0, so a mark on row 3 sets used[2].
    std::vector<bool> used(TWordList::kRows);
    for (int row = 1; row <= TWordList::kRows; ++row)
        used[static_cast<std::size_t>(row - 1)] =
            !m_editor.Cell(TWordList::kPlacedColumn, row).trimmed().isEmpty();
    const std::vector<ExportEntry> entries =
        ExportEntries(m_editor.Input().Rows, used, WordListFormOf(form), separator);
    m_list->clear();
    for (const ExportEntry& entry : entries) {
        auto* item = new QListWidgetItem(FromCp1252(entry.Text), m_list);
        item->setData(kEntryRole, QByteArray::fromStdString(entry.Text));
        item->setData(kUsedRole, entry.Used);
    }
    // NoUpdate makes the first item current without selecting it, so a fresh list has no selection
    // and matches Save being disabled.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void TMyExport::AsWordsClick() {
    Context().settings.ExportOption = static_cast<int>(WordListForm::Words);
    // The separator edit is hidden in this form, and ':' is passed as a fixed value.
    BuildList(Context().settings.ExportOption, ':');
    ShowSeparator(false);
}

void TMyExport::AsCluesClick() {
    Context().settings.ExportOption = static_cast<int>(WordListForm::Clues);
    BuildList(Context().settings.ExportOption, ':');
    ShowSeparator(false);
}

void TMyExport::AsWordsAndCluesClick() {
    DoBoth();
}

void TMyExport::DoBoth() {
    Context().settings.ExportOption = static_cast<int>(WordListForm::WordsAndClues);
    // The separator is the first character after trimming, so " ; " gives ';'. A blank edit gives
    // ':'.
    const std::string text = Trim(ToCp1252(m_sepChar->text()));
    BuildList(Context().settings.ExportOption, text.empty() ? ':' : text.front());
    ShowSeparator(true);
}

void TMyExport::SepCharChange() {
    // The list is only rebuilt while the words-and-clues form is shown, so typing in a hidden edit
    // does not change the other forms.
    if (m_asBoth->isChecked())
        DoBoth();
    // The stored setting takes the first character of the untrimmed text. Empty text leaves the
    // previous setting in place.
    const std::string text = ToCp1252(m_sepChar->text());
    if (!text.empty())
        Context().settings.SepChar = text.front();
}

void TMyExport::ListBox1Click() {
    // Save is enabled exactly when at least one item is selected.
    m_saveFile->setEnabled(!m_list->selectedItems().isEmpty());
}

void TMyExport::SelectAllClick() {
    m_list->selectAll();
    m_saveFile->setEnabled(true);
}

void TMyExport::SelectUsedClick() {
    bool any = false;
    {
        // Blocking the list's signals keeps itemSelectionChanged from running ListBox1Click once
        // per item during the batch change.
        const QSignalBlocker quiet(m_list);
        for (int i = 0; i < m_list->count(); ++i) {
            QListWidgetItem* item = m_list->item(i);
            const bool used = item->data(kUsedRole).toBool();
            // Unused items are deselected as well, so the result is exactly the used set rather
            // than an addition to the old selection.
            item->setSelected(used);
            any = any || used;
        }
    }
    m_list->viewport()->update();
    // Save is only switched on here, when at least one used entry was found.
    if (any)
        m_saveFile->setEnabled(true);
}

void TMyExport::ClearClick() {
    m_list->clearSelection();
    m_saveFile->setEnabled(false);
}

void TMyExport::SaveFileClick() {
    std::vector<std::string> lines;
    // Selected entries are collected in list order, and each one uses its stored bytes rather than
    // its displayed text.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            lines.push_back(m_list->item(i)->data(kEntryRole).toByteArray().toStdString());
    if (lines.empty()) {
        ShowMessage(Prompts(), NothingSelectedMessage());
        return;
    }
    Settings& settings = Context().settings;
    FileDialogRequest request;
    request.Title = QStringLiteral("Save Word/Clue List");
    request.Filter = QStringLiteral("text (*.txt)|*.txt");
    request.DefaultExtension = QStringLiteral("txt");
    // The dialog starts from the last export path, and that path is updated as soon as a name is
    // chosen, before the write is attempted.
    request.InitialPath = FromPath(settings.LastExportWordFile);
    request.ConfirmOverwrite = true;
    // A cancelled file dialog returns nothing and leaves the export window open.
    const std::optional<QString> chosen = Prompts().SaveFile(request);
    if (!chosen)
        return;
    settings.LastExportWordFile = ToPath(*chosen);
    bool written = false;
    // The write runs inside RunCommand. A failed write shows its message and leaves written false,
    // so the dialog stays open for another try.
    RunCommand(Prompts(), [&] {
        if (!WriteWordListFile(settings.LastExportWordFile, lines)) {
            ShowMessage(Prompts(), ExportCreateFailedMessage());
            return;
        }
        written = true;
    });
    if (written)
        accept();
}

void ExportWordList(TWordList& editor) {
    // exec runs the dialog modally, so this returns only after Save or Exit closes it.
    TMyExport window(editor);
    window.exec();
}

} // namespace vorlane
