#include "ui/editor/int_chars.h"

#include "ui/common/app_context.h"

#include <QWidget>

namespace vorlane {

void InstallInternationalKeys(QWidget*, AppContext&) {}

void DoIntChars(AppContext&, QWidget*) {}

} // namespace vorlane
