/*
 * Holds the single editor seam, built from DefaultShapeEditor on first use.
 */
#include "ui/shapes/shape_editor_seam.h"

namespace vorlane {

ShapeEditorSeam& ShapeEditor() {
    static ShapeEditorSeam seam = DefaultShapeEditor();
    return seam;
}

} // namespace vorlane
