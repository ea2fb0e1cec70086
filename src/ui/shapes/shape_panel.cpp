/*
 * Builds the editor's shape panel at its design size and lays the shared list widgets out inside a
 * "Puzzle Shape" group frame. It then hands those widgets to a ShapeListControls, which carries
 * all of the list's behaviour. After layout, the design geometry of every child is stored once.
 * Each later resize scales that stored geometry by the new width over kDesignWidth. FillAndSelect
 * and SetLocked only forward to the controls.
 */
#include "ui/shapes/shape_panel.h"

#include "ui/shapes/shape_list_controls.h"
#include "ui/shapes/shape_picture_box.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include <array>

namespace vorlane {

ShapePanel::ShapePanel(TMainWin& main, bool modifyMode, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shapePanel"));
    resize(kDesignWidth, kDesignHeight);
    auto* frame = new QGroupBox(QStringLiteral("Puzzle Shape"), this);
    frame->setObjectName(QStringLiteral("shapeGroup"));
    frame->setGeometry(0, 0, kDesignWidth, kDesignHeight);

    ShapeListControls::Widgets w = ShapeListControls::MakeWidgets(frame);
    w.List->setGeometry(8, 18, 145, 129);
    w.Picture->setGeometry(160, 18, 148, 148);
    // In the order of the design: "&Modify", "&Delete", "C&opy", then "&New", "Im&port",
    // "Expo&rt".
    const std::array<QPushButton*, 6> buttons = {w.Modify, w.Delete, w.Copy,
                                                 w.New,    w.Import, w.Export};
    // The buttons sit in two rows of three: i % 3 picks a column 49 pixels apart and i / 3 picks a
    // row 23 pixels apart. For example, i = 4 ("Im&port") lands at x 57, y 174.
    for (int i = 0; i < 6; ++i)
        buttons[static_cast<std::size_t>(i)]->setGeometry(8 + (i % 3) * 49, 151 + (i / 3) * 23, 47,
                                                          21);
    // Tab order runs from the list to the first button, then through the six buttons in the order
    // of the array.
    setTabOrder(w.List, w.Modify);
    for (int i = 0; i + 1 < 6; ++i)
        setTabOrder(buttons[static_cast<std::size_t>(i)], buttons[static_cast<std::size_t>(i + 1)]);

    m_controls = std::make_unique<ShapeListControls>(
        main, modifyMode ? ShapeListOwner::EditorModify : ShapeListOwner::EditorCreate, w, this);
    // This must come after every setGeometry above, because Apply scales from what is stored here.
    m_design.Store(this);
}

void ShapePanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_scaling)
        return;
    // The flag stops resize events raised while Apply resizes things from starting a second
    // scaling pass.
    m_scaling = true;
    m_design.Apply(static_cast<double>(width()) / kDesignWidth);
    // Scaling fixes the size it sets; the panel stays free for the window to size it again.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_scaling = false;
}

ShapePanel::~ShapePanel() = default;

void ShapePanel::FillAndSelect() {
    m_controls->FillAndSelect();
}

void ShapePanel::SetLocked(bool locked) {
    m_controls->SetLocked(locked);
}

} // namespace vorlane
