/*
 * Records a puzzle page once into a report stream, then replays that stream onto a QPainter to
 * make pictures, printed pages and PDFs. The recording constructor measures text with
 * QtTextMetrics and loads pictures through FilePictureLoader; the other constructor takes a page
 * that is already recorded. RenderImage and RenderPdf size their device from the page width and
 * height in the run's results, then call Paint. Paint wraps the painter in a QPainterCanvas at the
 * device's dots per inch and plays the stream. WritePdf builds the whole PDF in memory before
 * handing the bytes to AtomicWriteFile.
 */
#include "qt/page_renderer.h"

#include "core/safe_file.h"
#include "qt/qpainter_canvas.h"
#include "qt/qt_fonts.h"
#include "qt/qt_text_metrics.h"
#include "render/picture_loader.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vorlane {

namespace {

constexpr int kPdfDpi = 1200;
// Upper bound on either side of a rendered image. RenderImage clamps the width to it and
// PixelHeight clamps the height.
constexpr int kMaxPixels = 20000;

} // namespace

PageRenderer::PageRenderer(const PuzzleRecord& printCopy, const PrintOptions& options,
                           RandomSource& random) {
    // The metrics and the loader exist only for this call; m_page keeps what RecordPage returns.
    const QtTextMetrics metrics;
    const FilePictureLoader pictures;
    m_page = RecordPage(printCopy, options, metrics, random, pictures);
}

PageRenderer::PageRenderer(RecordedPage page) : m_page(std::move(page)) {}

int PageRenderer::PixelHeight(int pixelWidth) const {
    // Without a paper width there is no ratio to keep, so the picture is square.
    if (PageWidth() <= 0)
        return pixelWidth;
    // Keeps the paper's proportions: an 8.5 x 11 inch page at 850 pixels wide gives round(850 x 11
    // / 8.5) = 1100. A very wide page still gets at least one row.
    const double height = std::round(pixelWidth * PageHeight() / PageWidth());
    return static_cast<int>(std::clamp(height, 1.0, static_cast<double>(kMaxPixels)));
}

int PageRenderer::PictureWidth(int requested) const {
    // The page's width on screen at 100 per cent: for 8.5 inches, round(8.5 x 96) = 816.
    const double full = std::round(PageWidth() * kScreenDpi);
    if (full <= 0)
        return std::max(requested, 1);
    // Zoom is a percentage. For an 816-pixel page, asking for 2000 pixels gives 245, clamped to
    // 200, so the result is 1632. Asking for 50 gives about 6, raised to 10, so the result is 82.
    const double zoom = std::clamp(requested * 100.0 / full, 10.0, 200.0);
    return std::max(1, static_cast<int>(std::lround(full * zoom / 100.0)));
}

QImage PageRenderer::RenderImage(int pixelWidth) const {
    pixelWidth = std::clamp(pixelWidth, 1, kMaxPixels);
    QImage image(pixelWidth, PixelHeight(pixelWidth), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Resolution follows from the requested width: 850 pixels across an 8.5-inch page is 100 dpi.
    // Without a page width, the printer resolution of QtTextMetrics is used.
    const double dpi = PageWidth() > 0 ? pixelWidth / PageWidth() : QtTextMetrics::kPrinterDpi;
    // Qt reads an image's logical dpi from these values. QPainterCanvas::SetFont then finds the
    // device resolution close to the canvas one and keeps the point size. For example, 100 dpi is
    // about 3937 dots per metre.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    Paint(painter, dpi);
    // Ends painting before the image is returned, so all drawing has reached it.
    painter.end();
    return image;
}

void PageRenderer::Paint(QPainter& painter, double dotsPerInch) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QPainterCanvas canvas(painter, dotsPerInch);
    Play(m_page.Stream, canvas);
}

QByteArray PageRenderer::RenderPdf(const std::string& title) const {
    return RenderPdf({this}, title);
}

QByteArray PageRenderer::RenderPdf(const std::vector<const PageRenderer*>& pages,
                                   const std::string& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and painter live only inside this block, so the PDF is finished in bytes
        // before bytes is returned.
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfDpi);
        writer.setCreator(QStringLiteral("Vorlane 98"));
        writer.setTitle(PageText(title));
        QPainter painter;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const PageRenderer& page = *pages[i];
            // Pages without a recorded size go on 8.5 x 11 inch paper.
            const double width = page.PageWidth() > 0 ? page.PageWidth() : 8.5;
            const double height = page.PageHeight() > 0 ? page.PageHeight() : 11.0;
            // The page size is always given short side first; the orientation turns it. An 11 x
            // 8.5 page becomes an 8.5 x 11 size laid out in landscape.
            const QPageSize size(QSizeF(std::min(width, height), std::max(width, height)),
                                 QPageSize::Inch, QString(), QPageSize::ExactMatch);
            // Set before begin or newPage so that each page gets its own paper. Zero margins put
            // the painter's origin at the paper's corner, as Paint expects.
            writer.setPageLayout(
                QPageLayout(size, width > height ? QPageLayout::Landscape : QPageLayout::Portrait,
                            QMarginsF(0, 0, 0, 0)));
            // begin opens the first page itself; only the later pages need newPage.
            if (i == 0)
                painter.begin(&writer);
            else
                writer.newPage();
            page.Paint(painter, kPdfDpi);
        }
        // With an empty list the painter was never begun, so there is nothing to end.
        if (painter.isActive())
            painter.end();
    }
    return bytes;
}

bool PageRenderer::WritePdf(const std::string& path, const std::string& title) const {
    return WritePdf({this}, path, title);
}

bool PageRenderer::WritePdf(const std::vector<const PageRenderer*>& pages, const std::string& path,
                            const std::string& title) {
    // Rendering finishes before path is touched, so the file is written only with a complete
    // document.
    const QByteArray bytes = RenderPdf(pages, title);
    return AtomicWriteFile(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace vorlane
