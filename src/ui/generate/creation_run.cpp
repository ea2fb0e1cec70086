#include "ui/generate/creation_run.h"

#include "ui/main/main_win.h"

namespace vorlane {

bool RunCreation(TMainWin& main, const ShapeRecord& shape, QWidget* parent) {
    (void)main;
    (void)shape;
    (void)parent;
    return false;
}

} // namespace vorlane
