#include "ui/editor/page_thumbnail.h"

namespace vorlane {

PageThumbnail::PageThumbnail(QSize designSize, QWidget* parent) : QWidget(parent) {
    resize(designSize);
}

void PageThumbnail::DrawPageBox(const PageLayoutRecord&) {
    update();
}

} // namespace vorlane
