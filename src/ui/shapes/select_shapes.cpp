/*
 * Builds the shape manager dialog. A frame holds the list, picture and buttons from
 * ShapeListControls::MakeWidgets, with the six action buttons in a column and an Exit button below
 * them. The widgets are then handed to a ShapeListControls in Manager mode, which does all list
 * and button work. FormShow fills the list and focuses it, and SelectShapes runs the dialog
 * modally over the main window.
 */
#include "ui/shapes/select_shapes.h"

#include "ui/main/main_win.h"
#include "ui/shapes/shape_list_controls.h"
#include "ui/shapes/shape_picture_box.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace vorlane {

TSelectShapes::TSelectShapes(TMainWin& main, QWidget* parent)
    : VorlaneDialog(main.Context(), kDesignWidth, kDesignHeight, parent), m_main(main) {
    setObjectName(QStringLiteral("selectShapesWindow"));
    setWindowTitle(QStringLiteral("Shapes"));
    auto* frame = new QGroupBox(QStringLiteral("Puzzle Shape"), this);
    frame->setObjectName(QStringLiteral("shapeGroup"));
    frame->setGeometry(4, 4, 537, 259);

    ShapeListControls::Widgets w = ShapeListControls::MakeWidgets(frame);
    w.List->setGeometry(8, 22, 193, 225);
    w.Picture->setGeometry(208, 12, 240, 240);
    auto* exit = new QPushButton(QStringLiteral("E&xit"), frame);
    exit->setObjectName(QStringLiteral("exitButton"));
    exit->setAutoDefault(false);
    const std::array<QPushButton*, 6> buttons = {w.New,    w.Modify, w.Copy,
                                                 w.Import, w.Export, w.Delete};
    // The buttons are 31 pixels apart starting at 14, so the sixth sits at 169 and Exit follows at
    // 222.
    for (int i = 0; i < 6; ++i)
        buttons[static_cast<std::size_t>(i)]->setGeometry(456, 14 + i * 31, 73, 25);
    exit->setGeometry(456, 222, 73, 25);
    setTabOrder(w.List, w.New);
    // Tab runs from the list through the six buttons in their column order, then to Exit.
    for (int i = 0; i + 1 < 6; ++i)
        setTabOrder(buttons[static_cast<std::size_t>(i)], buttons[static_cast<std::size_t>(i + 1)]);
    setTabOrder(w.Delete, exit);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);

    m_list = w.List;
    m_controls = std::make_unique<ShapeListControls>(main, ShapeListOwner::Manager, w, this);
}

TSelectShapes::~TSelectShapes() = default;

void TSelectShapes::FormShow() {
    // Moves the window 15 pixels up without going above the top; at y 10 it goes to 0.
    move(x(), std::max(0, y() - 15));
    m_controls->FillAndSelect();
    m_list->setFocus();
}

void SelectShapes(TMainWin& main) {
    TSelectShapes window(main, &main);
    window.exec();
}

} // namespace vorlane
