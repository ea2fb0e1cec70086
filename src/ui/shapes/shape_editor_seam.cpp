#include "ui/shapes/shape_editor_seam.h"

#include "ui/common/app_context.h"
#include "ui/common/prompter.h"
#include "ui/main/main_win.h"

namespace vorlane {

ShapeEditorSeam DefaultShapeEditor() {
    ShapeEditorSeam seam;
    seam.Run = [](TMainWin& main, ShapeEditorMode, int, QWidget*) {
        main.Context().prompter->Inform(
            QStringLiteral("The shape editor is not part of this build yet."),
            QStringLiteral("Notice"));
        return false;
    };
    return seam;
}

ShapeEditorSeam& ShapeEditor() {
    static ShapeEditorSeam seam = DefaultShapeEditor();
    return seam;
}

} // namespace vorlane
