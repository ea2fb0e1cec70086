#pragma once

#include "layouts/page_layout_record.h"

#include <functional>

class QWidget;

namespace vorlane {

struct AppContext;

// How the page layout list opens the page designer: for a new layout, for the layout at a
// record number, or for a copy of a layout.
enum class PageDesignerMode { New = 1, Modify = 2, Copy = 3 };

// Runs the page designer "Page Creator" modally. In Modify and Copy modes it starts from
// layout (the caller's copy); in New mode from a new page. Saving writes into the program
// directory's page layout file: appended in New and Copy modes, at recordNumber in Modify
// mode. True when it saved.
bool RunPageDesigner(AppContext& context, PageDesignerMode mode, int recordNumber,
                     const PageLayoutRecord& layout, QWidget* parent);

using PageDesignerRun = std::function<bool(AppContext&, PageDesignerMode, int recordNumber,
                                           const PageLayoutRecord& layout, QWidget* parent)>;

} // namespace vorlane
