#include "ui/shapes/shape_panel.h"

#include "ui/shapes/shape_list_controls.h"

namespace vorlane {

ShapePanel::ShapePanel(TMainWin& main, bool modifyMode, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shapePanel"));
    resize(kDesignWidth, kDesignHeight);
    m_controls =
        std::make_unique<ShapeListControls>(main,
                                            modifyMode ? ShapeListControls::Owner::EditorModify
                                                       : ShapeListControls::Owner::EditorCreate,
                                            ShapeListControls::Widgets{}, this);
}

ShapePanel::~ShapePanel() = default;

void ShapePanel::FillAndSelect() {
    m_controls->FillAndSelect();
}

void ShapePanel::SetLocked(bool) {}

} // namespace vorlane
