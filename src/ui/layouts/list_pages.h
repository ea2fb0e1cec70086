#pragma once

#include "core/sorted_list.h"
#include "layouts/page_layout_record.h"
#include "ui/common/vorlane_dialog.h"
#include "ui/layouts/do_pages.h"

#include <functional>

class QListWidget;
class QPushButton;

namespace vorlane {

class PageThumbnail;
class PuzzleRecord;
class TWordList;

// Why the page layout list was opened: only to manage the layouts (the main window), or to
// choose the layout of the puzzle being edited or of the print copy.
enum class ListPagesMode { Manage = 1, EditorLayout = 2, PrintLayout = 3 };

// The page layout list "Puzzle Page Layouts": the layouts of the page layout file with a
// thumbnail of the selected one, and New, Modify, Copy, Delete, Import, Export, Extract,
// Set Default and, when opened to choose a layout, Select.
class TListPages : public VorlaneDialog {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 577;
    static constexpr int kDesignHeight = 369;

    // target is the record whose PageLayout "&Select" replaces (modes 2 and 3; may be null in
    // mode 1); selected runs after it was replaced, for the caller's thumbnail. The designer
    // is opened only through designer.
    TListPages(AppContext& context, ListPagesMode mode, PuzzleRecord* target,
               std::function<void()> selected = {}, PageDesignerRun designer = RunPageDesigner,
               QWidget* parent = nullptr);

    // True once "&Select" put a layout into the target.
    bool Chosen() const { return m_chosen; }

    // The operations of the window, by their names.
    void LoadInLayouts();
    void LoadALayout();
    void DrawTheBox();
    void SetShapeBoxIndex(int recordNumber);
    void EnableDisable();
    void ShapeBoxClick();
    void OkButtonClick();
    void NewButtonClick();
    void ModifyButtonClick();
    void CopyButtonClick();
    void DeleteButtonClick();
    void ImportButtonClick();
    void ExportButtonClick();
    void DefaultButtonClick();
    void ExtractButtonClick();
    void CancelClick();

protected:
    void FormShow() override;

private:
    // The record number of the selected entry, or -1 when none is selected.
    int SelectedRecord() const;
    // Reads the selected record anew for a command that hands it on; false, with a warning,
    // when it can no longer be read.
    bool LoadSelected();
    // Selects a list row without running the selection's handler.
    void SelectRow(int row);
    void SetLayoutButtons(bool enabled);
    void DeleteALayout();
    void ImportLayout();
    void ExportLayout();
    // After the designer or an import or extraction added or changed record recordNumber:
    // the list filled anew with that record selected, loaded and drawn.
    void ShowRecord(int recordNumber);
    void RunDesigner(PageDesignerMode mode, int recordNumber, const PageLayoutRecord& layout);
    template <class F> void Command(F&& operation);
    std::string LayoutPath();

    ListPagesMode m_mode;
    PuzzleRecord* m_target;
    std::function<void()> m_selected;
    PageDesignerRun m_designer;
    SortedList m_entries;
    int m_count = 0;
    PageLayoutRecord m_loaded;
    int m_loadedRecord = -1; // the record m_loaded holds, -1 for none
    bool m_chosen = false;

    QListWidget* m_list = nullptr;
    PageThumbnail* m_thumbnail = nullptr;
    QPushButton* m_select = nullptr;
    QPushButton* m_modify = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_export = nullptr;
};

// The main window's "&Page Layout": the list on its own, where choosing changes no puzzle.
void ListPageLayouts(AppContext& context, QWidget* parent);
// The puzzle editor's "Change La&yout": a chosen layout goes into the working record and the
// editor's thumbnail is redrawn.
void ChangeEditorLayout(TWordList& editor);
// The print options' "Change Page &Layout": a chosen layout goes into the print copy; true
// when one was chosen.
bool ChoosePrintLayout(AppContext& context, PuzzleRecord& printCopy, QWidget* parent);

} // namespace vorlane
