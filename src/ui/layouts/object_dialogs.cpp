/*
 * Opens each of the designer's object dialogs on a copy of a page object and writes the result
 * back only when the dialog reports it was confirmed. The properties entry chooses the grid's
 * dialog or the general one by the object's kind.
 */
#include "ui/layouts/object_dialogs.h"

#include "ui/layouts/object_borders.h"
#include "ui/layouts/object_fill.h"
#include "ui/layouts/object_prop.h"
#include "ui/layouts/object_prop2.h"
#include "ui/layouts/size_location.h"
#include "ui/layouts/text_input.h"

namespace vorlane {

namespace {

// Shows a dialog on its own copy of the object; only a confirmed result reaches the caller's.
template <class Dialog> bool Run(Dialog& dialog, PageObject& object) {
    // exec blocks until the dialog closes. In the border, fill and property dialogs Confirmed
    // becomes true only in their "&Ok" handler after its checks, so their Cancel leaves object
    // untouched.
    dialog.exec();
    if (!dialog.Confirmed())
        return false;
    object = dialog.Object();
    return true;
}

} // namespace

bool EditSizeLocation(AppContext& context, PageObject& object, const PageScale& scale,
                      QWidget* parent) {
    TSizeLocation dialog(context, object, scale, parent);
    return Run(dialog, object);
}

bool EditProperties(AppContext& context, PageObject& object, QWidget* parent) {
    // Kind is stored as a 16-bit number, so the enumerator is cast for the comparison.
    if (object.Kind() == static_cast<std::int16_t>(PageObjectKind::PuzzleGrid)) {
        TObjectProp2 dialog(context, object, parent);
        return Run(dialog, object);
    }
    TObjectProp dialog(context, object, parent);
    return Run(dialog, object);
}

bool EditBorder(AppContext& context, PageObject& object, QWidget* parent) {
    TObjectBorders dialog(context, object, parent);
    return Run(dialog, object);
}

bool EditFill(AppContext& context, PageObject& object, QWidget* parent) {
    TObjectFill dialog(context, object, parent);
    return Run(dialog, object);
}

bool EditText(AppContext& context, PageObject& object, QWidget* parent) {
    TTextInput dialog(context, object, parent);
    return Run(dialog, object);
}

} // namespace vorlane
