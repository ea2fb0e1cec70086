#include "ui/export/my_html.h"

#include "qt/page_renderer.h"

namespace vorlane {

TMyHtml::TMyHtml(AppContext& context, const PageRenderer& page, QWidget* parent)
    : VorlaneDialog(context, kDesignWidth, kDesignHeight, parent), m_page(page) {
    setWindowTitle(QStringLiteral("HTML Creation"));
}

void TMyHtml::FormShow() {}

void TMyHtml::SaveButtonClick() {}

} // namespace vorlane
