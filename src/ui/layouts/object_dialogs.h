#pragma once

#include "layouts/page_object.h"

#include <functional>

class QWidget;

namespace vorlane {

struct AppContext;

// What the size and location dialog needs to know of the page it edits on: design pixels
// per page unit at the designer's zoom, the unit, and the page image's size in design
// pixels.
struct PageScale {
    int PixelsPerUnit = 72;
    bool Inches = true;
    int DesignWidth = 0;
    int DesignHeight = 0;
};

// The page designer's object dialogs. Each shows modally on a copy of object and, when the
// user confirms it with "&Ok" after its checks, copies its result into object and answers
// true; Cancel, Escape and the close box leave object as it was and answer false.

// "Size & Location of <name>" (TSizeLocation).
bool EditSizeLocation(AppContext& context, PageObject& object, const PageScale& scale,
                      QWidget* parent);
// "Properties for <name>": TObjectProp2 for a puzzle grid, TObjectProp for every other kind.
bool EditProperties(AppContext& context, PageObject& object, QWidget* parent);
// "Border Info for <name>" (TObjectBorders).
bool EditBorder(AppContext& context, PageObject& object, QWidget* parent);
// "Fill Info for <name>" (TObjectFill).
bool EditFill(AppContext& context, PageObject& object, QWidget* parent);
// "Text" (TTextInput): the object's text, stored cut to 1000 characters.
bool EditText(AppContext& context, PageObject& object, QWidget* parent);

// The dialogs as the designer opens them; tests put their own in their place.
struct ObjectDialogs {
    std::function<bool(AppContext&, PageObject&, const PageScale&, QWidget*)> SizeLocation =
        EditSizeLocation;
    std::function<bool(AppContext&, PageObject&, QWidget*)> Properties = EditProperties;
    std::function<bool(AppContext&, PageObject&, QWidget*)> Border = EditBorder;
    std::function<bool(AppContext&, PageObject&, QWidget*)> Fill = EditFill;
    std::function<bool(AppContext&, PageObject&, QWidget*)> Text = EditText;
};

} // namespace vorlane
