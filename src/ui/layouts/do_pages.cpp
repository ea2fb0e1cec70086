#include "ui/layouts/do_pages.h"

#include "ui/common/app_context.h"
#include "ui/common/prompter.h"

namespace vorlane {

bool RunPageDesigner(AppContext& context, PageDesignerMode, int, const PageLayoutRecord&,
                     QWidget*) {
    context.prompter->Inform(QStringLiteral("The page designer is not part of this build yet."),
                             QStringLiteral("Notice"));
    return false;
}

} // namespace vorlane
