#pragma once

#include "shapes/shape_record.h"

#include <QObject>

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace vorlane {

class TMainWin;

// What both shape lists share: the sorted list of the shape file's entries, the picture of
// the selected shape and the six shape buttons, and the operations behind them. The editor's
// panel (with "Last Shape" and, in modify mode, the "<Current Puzzle>" entry) and the shape
// manager each build one over their own widgets.
class ShapeListControls : public QObject {
    Q_OBJECT
public:
    enum class Owner { Manager, EditorCreate, EditorModify };

    struct Widgets {
        QListWidget* List = nullptr;
        QLabel* Picture = nullptr;
        QPushButton* Modify = nullptr;
        QPushButton* Delete = nullptr;
        QPushButton* Copy = nullptr;
        QPushButton* New = nullptr;
        QPushButton* Import = nullptr;
        QPushButton* Export = nullptr;
    };

    // window is the parent of the shape editor and of the messages' windows.
    ShapeListControls(TMainWin& main, Owner owner, Widgets widgets, QWidget* window);

    // Fills the list, selects the entry of its owner's choice, loads it and draws it.
    void FillAndSelect();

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
    // The record index of the selected entry, or -1 when none is selected.
    int SelectedIndex() const;
    // Selects the entry at a list position and runs the selection's load and drawing.
    void SelectRow(int row);
    void RunShapeEditor(int mode, int recordIndex);

    TMainWin& m_main;
    Owner m_owner;
    Widgets m_w;
    QWidget* m_window;
    // The puzzle's own shape in modify mode.
    ShapeRecord m_puzzleShape;
    // The row the list chose when it was last filled.
    int m_chosenRow = 0;
};

} // namespace vorlane
