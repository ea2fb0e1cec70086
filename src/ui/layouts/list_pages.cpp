/*
 * Shows the page layouts of the program directory's layout file in a list with a thumbnail and a
 * colour legend, and runs each layout command on the selected entry. m_entries holds the list's
 * entries in the same order as the list box, so SelectedRecord turns a row into a record number
 * through it. LoadALayout reads the selected record into m_loaded and m_loadedRecord, and
 * DrawTheBox draws only while those still match the selection. Commands that change the file
 * rebuild the list through LoadInLayouts, then reselect, reload, redraw and re-enable, in that
 * order. The three functions at the end open the window in Manage, EditorLayout or PrintLayout
 * mode.
 */
#include "ui/layouts/list_pages.h"

#include "core/puzzle_record.h"
#include "core/text.h"
#include "layouts/layout_list.h"
#include "layouts/page_layout_file.h"
#include "ui/common/app_context.h"
#include "ui/common/command_guard.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/editor/page_thumbnail.h"
#include "ui/editor/word_list.h"
#include "ui/layouts/extract_a_puzzle.h"
#include "ui/main/main_win.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

namespace vorlane {

namespace {

// Item data that holds the layout's record number, set in LoadInLayouts; SelectedRecord reads
// m_entries rather than this role.
constexpr int kRecordRole = Qt::UserRole;

QPushButton* MakeButton(QWidget* parent, const char* text, const char* name, int row) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter in the list must not press whichever button happens to be the default.
    button->setAutoDefault(false);
    // Buttons stack in one column 33 pixels apart starting at y 24, so row 9 (E&xit) sits at y
    // 321.
    button->setGeometry(236, 24 + row * 33, 81, 25);
    return button;
}

// One colour of the legend above the thumbnail: a swatch and its name.
void AddSwatch(QWidget* parent, const char* text, const char* name, QColor colour, int x, int y,
               int labelWidth) {
    auto* swatch = new QFrame(parent);
    swatch->setObjectName(QString::fromLatin1(name) + QStringLiteral("Swatch"));
    swatch->setFrameShape(QFrame::Box);
    swatch->setGeometry(x, y + 2, 12, 12);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour);
    swatch->setPalette(palette);
    swatch->setAutoFillBackground(true);
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Legend"));
    label->setGeometry(x + 16, y, labelWidth, 16);
}

} // namespace

TListPages::TListPages(AppContext& context, ListPagesMode mode, PuzzleRecord* target,
                       std::function<void()> selected, PageDesignerRun designer, QWidget* parent)
    : VorlaneDialog(context, kDesignWidth, kDesignHeight, parent), m_mode(mode), m_target(target),
      m_selected(std::move(selected)), m_designer(std::move(designer)) {
    setObjectName(QStringLiteral("listPagesWindow"));
    setWindowTitle(QStringLiteral("Puzzle Page Layouts"));

    auto* header = new QLabel(QStringLiteral("Page Layouts"), this);
    header->setObjectName(QStringLiteral("layoutsLabel"));
    header->setGeometry(8, 6, 220, 16);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("layoutListBox"));
    m_list->setGeometry(8, 24, 220, 337);
    // Selection changes run ShapeBoxClick through Command, the same wrapper used by every button
    // except E&xit.
    connect(m_list, &QListWidget::currentRowChanged, this,
            [this] { Command([this] { ShapeBoxClick(); }); });

    m_select = MakeButton(this, "&Select", "selectButton", 0);
    auto* newButton = MakeButton(this, "&New", "newButton", 1);
    m_modify = MakeButton(this, "&Modify", "modifyButton", 2);
    m_copy = MakeButton(this, "&Copy", "copyButton", 3);
    m_delete = MakeButton(this, "&Delete", "deleteButton", 4);
    auto* import = MakeButton(this, "&Import", "importButton", 5);
    m_export = MakeButton(this, "&Export", "exportButton", 6);
    auto* extract = MakeButton(this, "Ex&tract", "extractButton", 7);
    auto* setDefault = MakeButton(this, "Set De&fault", "defaultButton", 8);
    auto* exit = MakeButton(this, "E&xit", "exitButton", 9);
    const std::array<QPushButton*, 10> buttons = {m_select,   newButton, m_modify, m_copy,
                                                  m_delete,   import,    m_export, extract,
                                                  setDefault, exit};
    setTabOrder(m_list, m_select);
    // Tab order runs from the list down the button column in row order.
    for (std::size_t i = 0; i + 1 < buttons.size(); ++i)
        setTabOrder(buttons[i], buttons[i + 1]);

    // bind wraps a member-function pointer so that each click reaches its handler inside Command.
    const auto bind = [this](QPushButton* button, void (TListPages::*operation)()) {
        connect(button, &QPushButton::clicked, this,
                [this, operation] { Command([this, operation] { (this->*operation)(); }); });
    };
    bind(m_select, &TListPages::OkButtonClick);
    bind(newButton, &TListPages::NewButtonClick);
    bind(m_modify, &TListPages::ModifyButtonClick);
    bind(m_copy, &TListPages::CopyButtonClick);
    bind(m_delete, &TListPages::DeleteButtonClick);
    bind(import, &TListPages::ImportButtonClick);
    bind(m_export, &TListPages::ExportButtonClick);
    bind(extract, &TListPages::ExtractButtonClick);
    bind(setDefault, &TListPages::DefaultButtonClick);
    connect(exit, &QPushButton::clicked, this, &TListPages::CancelClick);

    // The legend: the colours of the thumbnail's blocks, in the page renderer's 0x00BBGGRR
    // terms maroon 0x000080, teal 0x808000, yellow 0x00FFFF, fuchsia 0xFF00FF, grey 0x808080.
    AddSwatch(this, "Puzzle", "puzzle", QColor(0x80, 0x00, 0x00), 324, 6, 60);
    AddSwatch(this, "Words", "words", QColor(0x00, 0x80, 0x80), 404, 6, 60);
    AddSwatch(this, "Title", "title", QColor(0xFF, 0xFF, 0x00), 484, 6, 60);
    AddSwatch(this, "Bonus", "bonus", QColor(0xFF, 0x00, 0xFF), 324, 26, 60);
    AddSwatch(this, "Text, Shapes", "textShapes", QColor(0x80, 0x80, 0x80), 404, 26, 120);
    m_thumbnail = new PageThumbnail(QSize(245, 313), this);
    m_thumbnail->move(324, 48);
}

template <class F> void TListPages::Command(F&& operation) {
    RunCommand(Prompts(), std::forward<F>(operation));
}

std::string TListPages::LayoutPath() {
    return PageLayoutFile::InProgramDirectory(Context().programDir).Path();
}

void TListPages::FormShow() {
    // Reset on each showing, so Chosen reports only a selection made during this showing.
    m_chosen = false;
    Command([this] {
        LoadInLayouts();
        // With no layouts, nothing is selected or drawn; only EnableDisable runs, and it leaves
        // &Select disabled.
        if (m_count > 0) {
            SelectRow(0);
            LoadALayout();
            DrawTheBox();
        }
    });
    EnableDisable();
    m_list->setFocus();
}

void TListPages::LoadInLayouts() {
    {
        // The list is cleared with signals blocked so that currentRowChanged cannot run
        // ShapeBoxClick against the old m_entries.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
    }
    // Entries and count are emptied before the file is read, so if reading throws, the list box
    // and m_entries agree on being empty.
    m_entries.Clear();
    m_count = 0;
    m_entries =
        LayoutListEntries(PageLayoutFile(LayoutPath()).ReadAll(), Context().settings.DefaultPage);
    m_count = m_entries.Count();
    {
        const QSignalBlocker quiet(m_list);
        for (const SortedList::Item& entry : m_entries.Items()) {
            auto* item = new QListWidgetItem(FromCp1252(entry.Text), m_list);
            item->setData(kRecordRole, static_cast<int>(entry.Value));
        }
    }
    // With no layouts, the buttons that need a selection are disabled and the thumbnail is
    // cleared.
    SetLayoutButtons(m_count > 0);
    if (m_count == 0) {
        m_thumbnail->Clear();
        ShowMessage(Prompts(), layout_messages::NoLayouts());
    }
}

void TListPages::SetLayoutButtons(bool enabled) {
    // &Select is enabled here as well, but EnableDisable narrows it further by mode and selection.
    for (QPushButton* button : {m_select, m_delete, m_copy, m_modify, m_export})
        button->setEnabled(enabled);
}

int TListPages::SelectedRecord() const {
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_entries.Count())
        return -1;
    return static_cast<int>(m_entries.Value(row));
}

void TListPages::SelectRow(int row) {
    // The row is set with signals blocked so that ShapeBoxClick does not run; each caller loads
    // and draws afterwards itself. A row of -1 clears the selection and skips the scroll.
    const QSignalBlocker quiet(m_list);
    m_list->setCurrentRow(row);
    if (row >= 0 && row < m_list->count())
        m_list->scrollToItem(m_list->item(row));
}

void TListPages::SetShapeBoxIndex(int recordNumber) {
    // RowOfLayout gives the row whose entry holds recordNumber.
    SelectRow(RowOfLayout(m_entries, recordNumber));
}

void TListPages::LoadALayout() {
    // Cleared first, so a failed read leaves -1 and DrawTheBox clears the thumbnail instead of
    // showing the previously loaded layout.
    m_loadedRecord = -1;
    const int record = SelectedRecord();
    if (record < 0)
        return;
    if (PageLayoutFile(LayoutPath()).Read(record, m_loaded))
        m_loadedRecord = record;
}

bool TListPages::LoadSelected() {
    LoadALayout();
    // True only when the read succeeded for the record that is still selected.
    if (m_loadedRecord >= 0 && m_loadedRecord == SelectedRecord())
        return true;
    // The file went away since the list was filled: nothing of it may stand in for the
    // selection.
    DrawTheBox();
    ShowMessage(Prompts(), layout_messages::NoLayouts());
    return false;
}

void TListPages::DrawTheBox() {
    // The thumbnail shows m_loaded only while it belongs to the current selection; otherwise it is
    // blanked.
    if (SelectedRecord() < 0 || m_loadedRecord != SelectedRecord())
        m_thumbnail->Clear();
    else
        m_thumbnail->DrawPageBox(m_loaded);
}

void TListPages::EnableDisable() {
    // In Manage mode &Select stays disabled; the other modes also need at least one layout and a
    // selected row.
    m_select->setEnabled(m_mode != ListPagesMode::Manage && m_count > 0 && SelectedRecord() >= 0);
}

void TListPages::ShapeBoxClick() {
    // If loading throws, the thumbnail and buttons are still brought in line with the new row
    // before the exception continues to Command.
    try {
        LoadALayout();
    } catch (...) {
        // No picture of the layout selected before may stay beside this entry.
        DrawTheBox();
        EnableDisable();
        throw;
    }
    DrawTheBox();
    EnableDisable();
}

void TListPages::ShowRecord(int recordNumber) {
    // Used after the file has changed: rebuilds the list, then selects, loads and draws the given
    // record.
    LoadInLayouts();
    SetShapeBoxIndex(recordNumber);
    LoadALayout();
    DrawTheBox();
    EnableDisable();
}

void TListPages::OkButtonClick() {
    if (SelectedRecord() < 0) {
        ShowMessage(Prompts(), layout_list_messages::NoLayoutChosen());
        return;
    }
    if (!LoadSelected())
        return;
    if (m_target) {
        // The whole fixed-size layout is copied byte for byte into the target's page layout; in
        // Manage mode there is no target.
        const std::span<const unsigned char, PageLayoutRecord::kSize> bytes = m_loaded.Span();
        std::copy(bytes.begin(), bytes.end(), m_target->PageLayout().begin());
    }
    // In EditorLayout mode this callback redraws the editor's page box after the copy.
    if (m_selected)
        m_selected();
    m_chosen = true;
    accept();
}

void TListPages::RunDesigner(PageDesignerMode mode, int recordNumber,
                             const PageLayoutRecord& layout) {
    // Nothing is reloaded when there is no designer or when it returns false because nothing was
    // saved.
    if (!m_designer || !m_designer(Context(), mode, recordNumber, layout, this))
        return;
    LoadInLayouts();
    // Modify keeps its record number; New and Copy append, so the new layout is the last record:
    // with 6 layouts after saving, m_count - 1 selects record 5.
    SetShapeBoxIndex(mode == PageDesignerMode::Modify ? recordNumber : m_count - 1);
    LoadALayout();
    DrawTheBox();
    EnableDisable();
}

void TListPages::NewButtonClick() {
    RunDesigner(PageDesignerMode::New, -1, PageLayoutRecord());
}

void TListPages::ModifyButtonClick() {
    const int record = SelectedRecord();
    if (record < 0) {
        ShowMessage(Prompts(), layout_messages::NoLayoutSelected());
        return;
    }
    if (!LoadSelected())
        return;
    const PageLayoutRecord layout = m_loaded;
    RunDesigner(PageDesignerMode::Modify, record, layout);
}

void TListPages::CopyButtonClick() {
    if (SelectedRecord() < 0) {
        ShowMessage(Prompts(), layout_messages::NoLayoutSelected());
        return;
    }
    if (!LoadSelected())
        return;
    PageLayoutRecord copy = m_loaded;
    // CopySuffix marks the name as a copy within kNameCapacity; the copy is appended, so no record
    // number is passed.
    copy.SetLayoutName(CopySuffix(copy.LayoutName(), PageLayoutRecord::kNameCapacity));
    RunDesigner(PageDesignerMode::Copy, -1, copy);
}

void TListPages::DeleteButtonClick() {
    DeleteALayout();
}

void TListPages::DeleteALayout() {
    // The row is taken before the list is rebuilt; it supplies the name for the question and
    // decides which row is selected afterwards.
    const int row = m_list->currentRow();
    const int record = SelectedRecord();
    if (record < 0) {
        ShowMessage(Prompts(), layout_messages::NoLayoutSelected());
        return;
    }
    const Message question = layout_messages::DeleteQuestion(m_entries.Text(row));
    if (!Prompts().AskYesNo(FromCp1252(question.Text), FromCp1252(question.Caption)))
        return;
    if (!PageLayoutFile(LayoutPath()).Delete(record)) {
        ShowMessage(Prompts(), layout_messages::CannotDelete());
        return;
    }
    std::int32_t& defaultPage = Context().settings.DefaultPage;
    // DefaultPageAfterDelete adjusts the stored default record number for the removal of record.
    defaultPage = DefaultPageAfterDelete(defaultPage, record);
    LoadInLayouts();
    // LayoutRowAfterDelete picks the row to select from the old row and the new count.
    SelectRow(LayoutRowAfterDelete(row, m_count));
    LoadALayout();
    DrawTheBox();
    EnableDisable();
}

void TListPages::ImportButtonClick() {
    ImportLayout();
}

void TListPages::ImportLayout() {
    Settings& settings = Context().settings;
    FileDialogRequest request;
    request.Title = QStringLiteral("Import Page Layouts");
    request.Filter = QStringLiteral("Page Layouts (*.PAG)|*.PAG");
    request.DefaultExtension = QStringLiteral("PAG");
    request.InitialPath = FromPath(settings.LastImportLayoutFile);
    const std::optional<QString> chosen = Prompts().OpenFile(request);
    if (!chosen)
        return;
    const std::string path = ToPath(*chosen);
    settings.LastImportLayoutFile = path;
    // Only an Imported outcome goes on to append; unreadable or corrupt files stop with a message.
    const LayoutImport read = ReadLayoutExchange(path);
    switch (read.Outcome) {
    case LayoutImportOutcome::CannotOpen:
        ShowMessage(Prompts(), layout_messages::CannotImport());
        return;
    case LayoutImportOutcome::Corrupt:
        ShowMessage(Prompts(), layout_messages::CorruptImport());
        return;
    case LayoutImportOutcome::Imported:
        break;
    }
    PageLayoutFile file(LayoutPath());
    // As in extraction, the count before appending becomes the new layout's record number.
    const int record = file.Count();
    if (file.Append(read.Layout) != SaveResult::Saved) {
        ShowMessage(Prompts(), layout_messages::CannotAdd());
        return;
    }
    ShowRecord(record);
}

void TListPages::ExportButtonClick() {
    ExportLayout();
}

void TListPages::ExportLayout() {
    if (SelectedRecord() < 0) {
        ShowMessage(Prompts(), layout_messages::NoLayoutSelected());
        return;
    }
    Settings& settings = Context().settings;
    FileDialogRequest request;
    request.Title = QStringLiteral("Export Page Layouts");
    request.Filter = QStringLiteral("Page Layouts (*.PAG)|*.PAG");
    request.DefaultExtension = QStringLiteral("PAG");
    request.InitialPath = FromPath(settings.LastExportLayoutFile);
    request.ConfirmOverwrite = true;
    const std::optional<QString> chosen = Prompts().SaveFile(request);
    if (!chosen)
        return;
    const std::string path = ToPath(*chosen);
    // The chosen path is remembered before the layout is loaded, so it is kept even when the load
    // fails.
    settings.LastExportLayoutFile = path;
    if (!LoadSelected())
        return;
    // The qualified name calls the free export function, not this member of the same name.
    if (!vorlane::ExportLayout(m_loaded, path)) {
        ShowMessage(Prompts(), layout_messages::CannotExport());
        return;
    }
    ShowMessage(Prompts(), layout_messages::Exported());
}

void TListPages::DefaultButtonClick() {
    const int record = SelectedRecord();
    if (record < 0) {
        ShowMessage(Prompts(), layout_messages::NoLayoutSelected());
        return;
    }
    // Only the setting changes here; ShowRecord rebuilds the list so that the default marker
    // moves.
    Context().settings.DefaultPage = record;
    // The marker moves; the selection stays on the same layout.
    ShowRecord(record);
}

void TListPages::ExtractButtonClick() {
    TExtractAPuzzle extract(Context(), this);
    extract.exec();
    // The list is rebuilt only when the extract window appended a layout.
    if (extract.ExtractedRecord() >= 0)
        ShowRecord(extract.ExtractedRecord());
}

void TListPages::CancelClick() {
    reject();
}

void ListPageLayouts(AppContext& context, QWidget* parent) {
    // Manage mode: no target record and no selection callback, so &Select stays disabled.
    TListPages window(context, ListPagesMode::Manage, nullptr, {}, RunPageDesigner, parent);
    window.exec();
}

void ChangeEditorLayout(TWordList& editor) {
    // EditorLayout mode: &Select copies into the editor's working record, then redraws the
    // editor's page box.
    TListPages window(
        editor.Main().Context(), ListPagesMode::EditorLayout, &editor.Main().WorkingRecord(),
        [&editor] { editor.DrawPageBox(); }, RunPageDesigner, &editor);
    window.exec();
}

// printCopy receives the layout bytes only when a layout was selected; the return value reports
// whether that happened.
bool ChoosePrintLayout(AppContext& context, PuzzleRecord& printCopy, QWidget* parent) {
    TListPages window(context, ListPagesMode::PrintLayout, &printCopy, {}, RunPageDesigner, parent);
    window.exec();
    return window.Chosen();
}

} // namespace vorlane
