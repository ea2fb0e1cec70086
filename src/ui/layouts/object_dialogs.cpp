#include "ui/layouts/object_dialogs.h"

#include "ui/common/app_context.h"
#include "ui/common/prompter.h"

namespace vorlane {

namespace {

bool NotYet(AppContext& context) {
    context.prompter->Inform(QStringLiteral("The object dialogs are not part of this build yet."),
                             QStringLiteral("Notice"));
    return false;
}

} // namespace

bool EditSizeLocation(AppContext& context, PageObject&, const PageScale&, QWidget*) {
    return NotYet(context);
}
bool EditProperties(AppContext& context, PageObject&, QWidget*) {
    return NotYet(context);
}
bool EditBorder(AppContext& context, PageObject&, QWidget*) {
    return NotYet(context);
}
bool EditFill(AppContext& context, PageObject&, QWidget*) {
    return NotYet(context);
}
bool EditText(AppContext& context, PageObject&, QWidget*) {
    return NotYet(context);
}

} // namespace vorlane
