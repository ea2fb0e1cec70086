#include "ui/print/page_view.h"

#include "core/settings.h"
#include "qt/page_renderer.h"
#include "ui/common/app_context.h"
#include "ui/common/window_helpers.h"

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace vorlane {

namespace {

// The margin round the page in the scroll box, a share of the page's width.
constexpr double kMargin = 0.025;
// The most pixels the page image may have (128 MB of colour).
constexpr double kMaxImagePixels = 32.0 * 1024 * 1024;

} // namespace

QScrollArea* NewPageScrollBox(QWidget* parent, QLabel*& pageImage) {
    auto* box = new QScrollArea(parent);
    box->setObjectName(QStringLiteral("pageScrollBox"));
    box->setAlignment(Qt::AlignCenter);
    box->setBackgroundRole(QPalette::Dark);
    pageImage = new QLabel;
    pageImage->setObjectName(QStringLiteral("pageImage"));
    pageImage->setAlignment(Qt::AlignCenter);
    pageImage->setBackgroundRole(QPalette::Dark);
    box->setWidget(pageImage);
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

double FullPageWidth(const PageRenderer& page) {
    return std::round(page.PageWidth() * PageRenderer::kScreenDpi);
}

int PagePixelWidth(const PageRenderer& page, double zoom) {
    return std::max(1, static_cast<int>(std::lround(FullPageWidth(page) * zoom / 100.0)));
}

void ShowPageImage(QLabel& pageImage, const PageRenderer& page, double zoom,
                   double devicePixelRatio) {
    // Drawn at the screen's own density, so the page stays sharp on high-density screens.
    // A page of a damaged layout can be hundreds of inches wide: the image then gets fewer
    // pixels than the screen has under it rather than more memory than the program can have.
    const int width = PagePixelWidth(page, zoom);
    const int height = page.PixelHeight(width);
    int deviceWidth = static_cast<int>(std::lround(width * std::max(1.0, devicePixelRatio)));
    const double pixels = static_cast<double>(deviceWidth) * page.PixelHeight(deviceWidth);
    if (pixels > kMaxImagePixels)
        deviceWidth =
            std::max(1, static_cast<int>(deviceWidth * std::sqrt(kMaxImagePixels / pixels)));
    QImage image = page.RenderImage(deviceWidth);
    image.setDevicePixelRatio(static_cast<double>(image.width()) / width);
    pageImage.setPixmap(QPixmap::fromImage(image));
    const int margin = static_cast<int>(std::lround(width * kMargin));
    pageImage.setContentsMargins(margin, margin, margin, margin);
    pageImage.resize(width + 2 * margin, height + 2 * margin);
}

std::optional<double> PageWidthZoom(const QScrollArea& box, const PageRenderer& page) {
    const double full = FullPageWidth(page);
    if (full <= 0)
        return std::nullopt;
    const double room = (box.viewport()->width() - 2) / (1 + 2 * kMargin);
    return room * 100.0 / full;
}

std::optional<double> WholePageZoom(const QScrollArea& box, const PageRenderer& page) {
    const double fullWidth = FullPageWidth(page);
    const double fullHeight = std::round(page.PageHeight() * PageRenderer::kScreenDpi);
    if (fullWidth <= 0 || fullHeight <= 0)
        return std::nullopt;
    // Two pixels kept free for rounding, so that no scroll bar comes up for them; the margins
    // follow the page's width, above and below as beside it.
    const QSize room = box.viewport()->size() - QSize(2, 2);
    const double byWidth = room.width() / (1 + 2 * kMargin) * 100.0 / fullWidth;
    const double byHeight = room.height() / (fullHeight + 2 * kMargin * fullWidth) * 100.0;
    return std::min(byWidth, byHeight);
}

QIcon PreviewToolIcon(const QString& text, const QColor& ink) {
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(90, 90, 90), side / 24.0));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(side * 0.08, side * 0.08, side * 0.84, side * 0.84),
                                side * 0.1, side * 0.1);
        QFont font(QString::fromLatin1(kDesignFontFamily));
        font.setBold(true);
        font.setPixelSize(std::max(6, static_cast<int>(side * (text.size() > 2 ? 0.3 : 0.6))));
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, text);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void PlacePreviewWindow(QWidget& window, const AppContext& context) {
    // A place kept from a larger screen is brought back so that the window can be reached.
    const Settings& s = context.settings;
    const int width = std::max(200, static_cast<int>(s.ReportViewingWindowWidth));
    const int height = std::max(150, static_cast<int>(s.ReportViewingWindowHeight));
    const QSize screen = context.screen;
    window.resize(width, height);
    window.move(std::clamp(static_cast<int>(s.ReportViewingWindowLeft), 100 - width,
                           std::max(0, screen.width() - 100)),
                std::clamp(static_cast<int>(s.ReportViewingWindowTop), 0,
                           std::max(0, screen.height() - 100)));
}

void KeepPreviewWindowPlace(const QWidget& window, Settings& settings) {
    settings.ReportViewingWindowLeft = window.pos().x();
    settings.ReportViewingWindowTop = window.pos().y();
    settings.ReportViewingWindowWidth = window.width();
    settings.ReportViewingWindowHeight = window.height();
}

} // namespace vorlane
