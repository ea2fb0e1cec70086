#pragma once

#include <functional>

class QWidget;

namespace vorlane {

class TMainWin;

// How the shape lists open the shape editor: for a new shape, for the shape at a record
// index, or for a copy of the current shape.
enum class ShapeEditorMode { New = 1, Modify = 2, Copy = 3 };

// The shape editor as the shape lists run it: modal, starting from main.CurrentShape() in
// Modify and Copy modes; returns true when it saved a record into the shape file (appended
// in New and Copy modes, rewritten at recordIndex in Modify mode).
using ShapeEditorRun =
    std::function<bool(TMainWin& main, ShapeEditorMode mode, int recordIndex, QWidget* parent)>;

struct ShapeEditorSeam {
    ShapeEditorRun Run;
};

// The shape editor of this build, which both shape lists open: the "Shape Creator"
// (TDoShapes). Tests put their own editor in its place.
ShapeEditorSeam& ShapeEditor();
// The seam as the program starts it (ui/main/later_windows.cpp, with the other windows
// not built yet).
ShapeEditorSeam DefaultShapeEditor();

} // namespace vorlane
