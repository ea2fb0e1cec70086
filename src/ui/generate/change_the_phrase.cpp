#include "ui/generate/change_the_phrase.h"

#include "ui/main/main_win.h"

namespace vorlane {

void ChangeThePhrase(TMainWin& main, QWidget* parent) {
    (void)main;
    (void)parent;
}

} // namespace vorlane
