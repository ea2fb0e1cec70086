#include "ui/shapes/select_shapes.h"

#include "ui/main/main_win.h"
#include "ui/shapes/shape_list_controls.h"

namespace vorlane {

TSelectShapes::TSelectShapes(TMainWin& main, QWidget* parent)
    : VorlaneDialog(main.Context(), kDesignWidth, kDesignHeight, parent), m_main(main) {
    setWindowTitle(QStringLiteral("Shapes"));
    m_controls = std::make_unique<ShapeListControls>(main, ShapeListControls::Owner::Manager,
                                                     ShapeListControls::Widgets{}, this);
}

TSelectShapes::~TSelectShapes() = default;

void TSelectShapes::FormShow() {
    m_controls->FillAndSelect();
}

void SelectShapes(TMainWin& main) {
    TSelectShapes window(main, &main);
    window.exec();
}

} // namespace vorlane
