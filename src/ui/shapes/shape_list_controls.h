#pragma once

#include "core/sorted_list.h"
#include "shapes/shape_list.h"
#include "shapes/shape_record.h"
#include "ui/shapes/shape_editor_seam.h"

#include <QObject>

class QListWidget;
class QPushButton;
class QWidget;

namespace vorlane {

class Prompter;
class ShapePictureBox;
class TMainWin;

// What both shape lists share: the sorted list of the shape file's entries, the picture of
// the selected shape and the six shape buttons, and the operations behind them. The editor's
// panel (with "Last Shape" and, in modify mode, the "<Current Puzzle>" entry) and the shape
// manager each build one over their own widgets. The selection is always loaded into
// main.CurrentShape().
class ShapeListControls : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QListWidget* List = nullptr;
        ShapePictureBox* Picture = nullptr;
        QPushButton* Modify = nullptr;
        QPushButton* Delete = nullptr;
        QPushButton* Copy = nullptr;
        QPushButton* New = nullptr;
        QPushButton* Import = nullptr;
        QPushButton* Export = nullptr;
    };

    // Builds the list, the picture and the six buttons (named shapeListBox, shapePicture,
    // modifyShapeButton, ...) as children of parent; the caller places them.
    static Widgets MakeWidgets(QWidget* parent);

    // window is the parent of the shape editor.
    ShapeListControls(TMainWin& main, ShapeListOwner owner, Widgets widgets, QWidget* window);

    // Fills the list, selects the entry of its owner's choice, loads it and draws it.
    void FillAndSelect();
    // Disables the list and its six buttons, or gives them back.
    void SetLocked(bool locked);

    // The operations of the shape lists, by their names.
    void LoadInLayouts();
    void LoadALayout();
    void DrawTheBox();
    void SetShapeBoxIndex(int index);
    void ShapeBoxClick();
    void NewShapeClick();
    void CopyShapeClick();
    void ModifyShapeClick();
    void DeleteShapeClick();
    void ImportShapeClick();
    void ExportShapeClick();

private:
    Prompter& Prompts();
    // The record index of the selected entry, or -1 when none is selected.
    int SelectedIndex() const;
    // Selects a list row without running the selection's handler.
    void SelectRow(int row);
    void SetButtons();
    void RunShapeEditor(ShapeEditorMode mode, int recordIndex);
    // Runs an operation under the general error handler.
    template <class F> void Command(F&& operation);

    TMainWin& m_main;
    ShapeListOwner m_owner;
    Widgets m_w;
    QWidget* m_window;
    SortedList m_entries;
    // The puzzle's own shape in modify mode.
    ShapeRecord m_puzzleShape;
    // The row the list chose when it was last filled.
    int m_chosenRow = -1;
    bool m_locked = false;
    bool m_filling = false;
};

} // namespace vorlane
