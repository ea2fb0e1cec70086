#include "ui/shapes/shape_list_controls.h"

#include "ui/main/main_win.h"

namespace vorlane {

ShapeListControls::ShapeListControls(TMainWin& main, Owner owner, Widgets widgets, QWidget* window)
    : m_main(main), m_owner(owner), m_w(widgets), m_window(window) {}

void ShapeListControls::FillAndSelect() {}
void ShapeListControls::LoadInLayouts() {}
void ShapeListControls::LoadALayout() {}
void ShapeListControls::DrawTheBox() {}
void ShapeListControls::SetShapeBoxIndex(int) {}
void ShapeListControls::ShapeBoxClick() {}
void ShapeListControls::NewShapeClick() {}
void ShapeListControls::CopyShapeClick() {}
void ShapeListControls::ModifyShapeClick() {}
void ShapeListControls::DeleteShapeClick() {}
void ShapeListControls::ImportShapeClick() {}
void ShapeListControls::ExportShapeClick() {}
int ShapeListControls::SelectedIndex() const {
    return -1;
}
void ShapeListControls::SelectRow(int) {}
void ShapeListControls::RunShapeEditor(int, int) {}

} // namespace vorlane
