#pragma once

#include "layouts/page_layout_record.h"

#include <QSize>
#include <QWidget>

namespace vorlane {

// The page thumbnail of the editor and of the print options window: draws a page layout
// (DrawPageBox).
class PageThumbnail : public QWidget {
    Q_OBJECT
public:
    PageThumbnail(QSize designSize, QWidget* parent);
    void DrawPageBox(const PageLayoutRecord& layout);
};

} // namespace vorlane
