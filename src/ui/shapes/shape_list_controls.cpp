/*
 * Drives the shape lists. It fills a list widget from the shape file's entries, adding a
 * current-puzzle entry when the owner is EditorModify. It loads the selected record into
 * main.CurrentShape() and shows it in the picture box. Every list change and button click passes
 * through Command and so through RunCommand with the main window's prompter. Each change to the
 * file ends with the same sequence: LoadInLayouts, select a row, LoadALayout, then DrawTheBox.
 * m_filling and signal blockers keep list changes made by the code from acting as user selections.
 */
#include "ui/shapes/shape_list_controls.h"

#include "core/text.h"
#include "shapes/shape_file.h"
#include "ui/common/app_context.h"
#include "ui/common/command_guard.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/main/main_win.h"
#include "ui/shapes/shape_picture_box.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace vorlane {

namespace {

// The item role that carries an entry's record index.
constexpr int kIndexRole = Qt::UserRole;

QPushButton* MakeButton(QWidget* parent, const char* text, const char* name) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter in the list must not press whichever button happens to be the default.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The widgets are created without geometry; the owning window places them and sets the tab order.
ShapeListControls::Widgets ShapeListControls::MakeWidgets(QWidget* parent) {
    Widgets w;
    w.List = new QListWidget(parent);
    w.List->setObjectName(QStringLiteral("shapeListBox"));
    w.Picture = new ShapePictureBox(parent);
    w.Modify = MakeButton(parent, "&Modify", "modifyShapeButton");
    w.Delete = MakeButton(parent, "&Delete", "deleteShapeButton");
    w.Copy = MakeButton(parent, "C&opy", "copyShapeButton");
    w.New = MakeButton(parent, "&New", "newShapeButton");
    w.Import = MakeButton(parent, "Im&port", "importShapeButton");
    w.Export = MakeButton(parent, "Expo&rt", "exportShapeButton");
    return w;
}

ShapeListControls::ShapeListControls(TMainWin& main, ShapeListOwner owner, Widgets widgets,
                                     QWidget* window)
    : QObject(window), m_main(main), m_owner(owner), m_w(widgets), m_window(window) {
    // clear() can report a row change; while m_filling is set it is ignored instead of loading a
    // shape.
    connect(m_w.List, &QListWidget::currentRowChanged, this, [this] {
        if (!m_filling)
            Command([this] { ShapeBoxClick(); });
    });
    // Each button click runs its member operation through Command.
    const auto bind = [this](QPushButton* button, void (ShapeListControls::*operation)()) {
        connect(button, &QPushButton::clicked, this,
                [this, operation] { Command([this, operation] { (this->*operation)(); }); });
    };
    bind(m_w.Modify, &ShapeListControls::ModifyShapeClick);
    bind(m_w.Delete, &ShapeListControls::DeleteShapeClick);
    bind(m_w.Copy, &ShapeListControls::CopyShapeClick);
    bind(m_w.New, &ShapeListControls::NewShapeClick);
    bind(m_w.Import, &ShapeListControls::ImportShapeClick);
    bind(m_w.Export, &ShapeListControls::ExportShapeClick);
}

template <class F> void ShapeListControls::Command(F&& operation) {
    RunCommand(Prompts(), std::forward<F>(operation));
}

Prompter& ShapeListControls::Prompts() {
    return *m_main.Context().prompter;
}

// LoadInLayouts computes m_chosenRow, which is then selected, loaded and drawn.
void ShapeListControls::FillAndSelect() {
    Command([this] {
        LoadInLayouts();
        SelectRow(m_chosenRow);
        LoadALayout();
        DrawTheBox();
    });
}

void ShapeListControls::SetLocked(bool locked) {
    m_locked = locked;
    SetButtons();
}

// The puzzle entry is not a file record, so it cannot be modified or deleted; a lock disables the
// list and every button.
void ShapeListControls::SetButtons() {
    const bool puzzleEntry = SelectedIndex() == kCurrentPuzzleShapeIndex;
    m_w.List->setEnabled(!m_locked);
    for (QPushButton* button : {m_w.Copy, m_w.New, m_w.Import, m_w.Export})
        button->setEnabled(!m_locked);
    m_w.Modify->setEnabled(!m_locked && !puzzleEntry);
    m_w.Delete->setEnabled(!m_locked && !puzzleEntry);
}

void ShapeListControls::LoadInLayouts() {
    m_filling = true;
    m_w.List->clear();
    m_entries.Clear();
    m_filling = false;
    const ShapeRecord* puzzleShape = nullptr;
    // While editing a puzzle, its own shape becomes a list entry and the current shape.
    if (m_owner == ShapeListOwner::EditorModify) {
        m_puzzleShape = ShapeRecord::FromPuzzle(m_main.WorkingRecord());
        m_main.CurrentShape() = m_puzzleShape;
        puzzleShape = &m_puzzleShape;
    }
    m_entries = ShapeListEntries(
        ShapeFile::InProgramDirectory(m_main.Context().programDir).Entries(), puzzleShape);
    {
        // Items are added without row-change signals, so filling loads nothing.
        const QSignalBlocker quiet(m_w.List);
        for (const SortedList::Item& entry : m_entries.Items()) {
            auto* item = new QListWidgetItem(FromCp1252(entry.Text), m_w.List);
            item->setData(kIndexRole, static_cast<int>(entry.Value));
        }
    }
    // The list is left empty and the user is told there are no shapes.
    if (m_entries.Empty())
        ShowMessage(Prompts(), shape_messages::NoShapes());
    // The row to select is worked out from the entries, the owner and the remembered last shape.
    m_chosenRow = ChosenShapeRow(m_entries, m_owner, m_main.Context().settings.LastShape);
    SetButtons();
}

// Signals are blocked, so selecting a row does not trigger ShapeBoxClick; callers load and draw
// afterwards. A row of -1 clears the selection and scrolls nowhere.
void ShapeListControls::SelectRow(int row) {
    const QSignalBlocker quiet(m_w.List);
    m_w.List->setCurrentRow(row);
    if (row >= 0)
        m_w.List->scrollToItem(m_w.List->item(row));
    SetButtons();
}

// Returns -1 when no row is current or the row lies beyond the entries.
int ShapeListControls::SelectedIndex() const {
    const int row = m_w.List->currentRow();
    if (row < 0 || row >= m_entries.Count())
        return -1;
    return static_cast<int>(m_entries.Value(row));
}

void ShapeListControls::LoadALayout() {
    const int index = SelectedIndex();
    if (index < 0)
        return;
    if (index == kCurrentPuzzleShapeIndex) {
        m_main.CurrentShape() = m_puzzleShape;
    } else {
        // The manager does not change the remembered last shape; other lists record the choice.
        if (m_owner != ShapeListOwner::Manager)
            m_main.Context().settings.LastShape = index;
        ShapeFile::InProgramDirectory(m_main.Context().programDir)
            .Load(index, m_main.CurrentShape());
    }
    SetButtons();
}

void ShapeListControls::DrawTheBox() {
    // With no entries, the picture keeps whatever it showed before.
    if (m_entries.Empty())
        return;
    m_w.Picture->ShowShape(m_main.CurrentShape());
}

void ShapeListControls::SetShapeBoxIndex(int index) {
    SelectRow(RowOfShapeIndex(m_entries, index));
}

void ShapeListControls::ShapeBoxClick() {
    LoadALayout();
    DrawTheBox();
}

void ShapeListControls::NewShapeClick() {
    RunShapeEditor(ShapeEditorMode::New, -1);
}

void ShapeListControls::CopyShapeClick() {
    if (SelectedIndex() < 0)
        return;
    // The copy's name is changed on the current shape in memory before the editor starts from it.
    // If the editor is cancelled, the changed name stays until the next load.
    ShapeRecord& shape = m_main.CurrentShape();
    shape.SetName(CopySuffix(shape.Name(), ShapeRecord::kNameCapacity));
    RunShapeEditor(ShapeEditorMode::Copy, -1);
}

void ShapeListControls::ModifyShapeClick() {
    const int index = SelectedIndex();
    if (index < 0 || index == kCurrentPuzzleShapeIndex)
        return;
    RunShapeEditor(ShapeEditorMode::Modify, index);
}

// Nothing is refreshed unless the editor saved. After a save the list is reloaded and selects the
// modified index, or the last record after an append: 7 records select index 6.
void ShapeListControls::RunShapeEditor(ShapeEditorMode mode, int recordIndex) {
    if (!ShapeEditor().Run(m_main, mode, recordIndex, m_window))
        return;
    LoadInLayouts();
    const int count = ShapeFile::InProgramDirectory(m_main.Context().programDir).Count();
    SetShapeBoxIndex(mode == ShapeEditorMode::Modify ? recordIndex : count - 1);
    LoadALayout();
    DrawTheBox();
}

// Asks before deleting. After the delete, the remembered last shape is recomputed for the removed
// index and the list is reloaded. A row near the deleted one is selected by RowAfterDelete.
void ShapeListControls::DeleteShapeClick() {
    const int row = m_w.List->currentRow();
    const int index = SelectedIndex();
    if (index < 0 || index == kCurrentPuzzleShapeIndex)
        return;
    const Message question = shape_messages::DeleteQuestion(m_entries.Text(row));
    if (!Prompts().AskYesNo(FromCp1252(question.Text), FromCp1252(question.Caption)))
        return;
    if (!ShapeFile::InProgramDirectory(m_main.Context().programDir).Delete(index)) {
        ShowMessage(Prompts(), shape_messages::CannotDelete());
        return;
    }
    std::int32_t& lastShape = m_main.Context().settings.LastShape;
    lastShape = LastShapeAfterDelete(lastShape, index);
    LoadInLayouts();
    SelectRow(RowAfterDelete(row, m_entries.Count()));
    LoadALayout();
    DrawTheBox();
}

// The chosen path is remembered even when the import then fails. An unreadable or corrupt file
// stops before the shape file changes.
void ShapeListControls::ImportShapeClick() {
    Settings& settings = m_main.Context().settings;
    FileDialogRequest request;
    request.Title = QStringLiteral("Import Puzzle Shape");
    request.Filter = QStringLiteral("Puzzle Shapes (*.LAY)|*.LAY");
    request.DefaultExtension = QStringLiteral("LAY");
    request.InitialPath = FromPath(settings.LastImportShapeFile);
    const std::optional<QString> chosen = Prompts().OpenFile(request);
    if (!chosen)
        return;
    const std::string path = ToPath(*chosen);
    settings.LastImportShapeFile = path;
    const ShapeImport read = ReadShapeExchange(path);
    switch (read.Outcome) {
    case ShapeImportOutcome::CannotOpen:
        ShowMessage(Prompts(), shape_messages::CannotImport());
        return;
    case ShapeImportOutcome::Corrupt:
        ShowMessage(Prompts(), shape_messages::CorruptImport());
        return;
    case ShapeImportOutcome::Imported:
        break;
    }
    // The current shape takes the imported record before the append, so it stays set even if the
    // append fails.
    m_main.CurrentShape() = read.Shape;
    ShapeFile file = ShapeFile::InProgramDirectory(m_main.Context().programDir);
    // The count before appending is the index the new record will have.
    const int index = file.Count();
    if (file.Append(read.Shape) != SaveResult::Saved) {
        ShowMessage(Prompts(), shape_messages::CannotAdd());
        return;
    }
    LoadInLayouts();
    SetShapeBoxIndex(index);
    LoadALayout();
    DrawTheBox();
}

// With no selection, only a message is shown. The save dialog asks before overwriting, and the
// chosen path is remembered before the file is written.
void ShapeListControls::ExportShapeClick() {
    if (SelectedIndex() < 0) {
        ShowMessage(Prompts(), shape_messages::NoShapeSelected());
        return;
    }
    Settings& settings = m_main.Context().settings;
    FileDialogRequest request;
    request.Title = QStringLiteral("Export Puzzle Shape");
    request.Filter = QStringLiteral("Puzzle Shape (*.LAY)|*.LAY");
    request.DefaultExtension = QStringLiteral("LAY");
    request.InitialPath = FromPath(settings.LastExportShapeFile);
    request.ConfirmOverwrite = true;
    const std::optional<QString> chosen = Prompts().SaveFile(request);
    if (!chosen)
        return;
    const std::string path = ToPath(*chosen);
    settings.LastExportShapeFile = path;
    // The file receives the stored record, not a name a cancelled copy left behind.
    LoadALayout();
    if (!ExportShape(m_main.CurrentShape(), path)) {
        ShowMessage(Prompts(), shape_messages::CannotExport());
        return;
    }
    ShowMessage(Prompts(), shape_messages::Exported());
}

} // namespace vorlane
