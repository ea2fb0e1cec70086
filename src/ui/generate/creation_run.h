#pragma once

class QWidget;

namespace vorlane {

class TMainWin;
class ShapeRecord;

// The creation run of the editor's Create, after its checks passed and the working record holds
// the editor's texts and the shape's size: builds the grid (through the progress window
// "Building Puzzles" when "Attempts" is above 1), then shows "Created Puzzle". Returns true when
// the user saved a result there (the puzzle is then stored and the main window's lists
// reloaded; the editor closes).
bool RunCreation(TMainWin& main, const ShapeRecord& shape, QWidget* parent);

} // namespace vorlane
