#pragma once

#include "ui/common/window_helpers.h"

#include <QWidget>

#include <memory>

namespace vorlane {

class TMainWin;
class ShapeListControls;

// The editor's "Puzzle Shape" panel: the shape list, the picture of the selected shape and the
// six buttons ("&Modify", "&Delete", "C&opy", "&New", "Im&port", "Expo&rt"). It loads the
// shapes, selects the remembered one ("Last Shape") and keeps main.CurrentShape() equal to the
// selection. In modify mode the list starts with the puzzle's own shape, "<Current Puzzle>".
//
// The panel is kDesignWidth x kDesignHeight design pixels (316 x 200), a frame headed "Puzzle
// Shape" with the list (145 x 129) on the left, the buttons in two rows of three below it and
// the picture (148 x 148) on the right. The editor places it with setGeometry in its own
// design pixels before the window is shown; the window's scaling then scales the panel's
// children with it.
class ShapePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 316;
    static constexpr int kDesignHeight = 200;

    ShapePanel(TMainWin& main, bool modifyMode, QWidget* parent);
    ~ShapePanel() override;

    // Fills the list and selects the remembered shape (the editor's FormShow calls it).
    void FillAndSelect();
    // Modify mode: the list and its six buttons are disabled.
    void SetLocked(bool locked);

protected:
    // The window's scaling sizes the panel as one control; the panel scales its children to
    // match.
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<ShapeListControls> m_controls;
    DesignGeometry m_design;
    bool m_scaling = false;
};

} // namespace vorlane
