#include "ui/print/page_printer.h"

#include "qt/page_renderer.h"
#include "ui/common/program_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace vorlane {

namespace {

// CUPS takes up to 9999 copies in one job.
constexpr int kDriverCopies = 9999;

// Puts the end of a print run back the way it was, also when drawing throws.
class PrintRun {
public:
    PrintRun(bool& printing, QPrinter& printer)
        : m_printing(printing), m_printer(printer), m_copies(printer.copyCount()) {
        m_printing = true;
    }
    ~PrintRun() {
        m_printer.setCopyCount(m_copies);
        m_printing = false;
    }
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

private:
    bool& m_printing;
    QPrinter& m_printer;
    int m_copies;
};

// The page's own paper, turned the way the page is, drawn from the paper's corner.
QPageLayout PaperOf(const PageRenderer& page) {
    const double width = page.PageWidth() > 0 ? page.PageWidth() : 8.5;
    const double height = page.PageHeight() > 0 ? page.PageHeight() : 11.0;
    const QPageSize size(QSizeF(std::min(width, height), std::max(width, height)), QPageSize::Inch,
                         QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, width > height ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

} // namespace

bool PagePrinter::PrintPages(const std::vector<const PageRenderer*>& pages, int copies,
                             const QString& jobTitle) {
    for (const PageRenderer* page : pages)
        if (!Print(*page, copies, jobTitle))
            return false;
    return true;
}

bool QtPagePrinter::HasPrinter() {
    if (!m_printer.outputFileName().isEmpty())
        return true;
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

int QtPagePrinter::MaxCopies() {
    return m_printer.supportsMultipleCopies() ? kDriverCopies : 1;
}

int QtPagePrinter::DefaultCopies() {
    return std::max(1, m_printer.copyCount());
}

bool QtPagePrinter::Print(const PageRenderer& page, int copies, const QString& jobTitle) {
    if (m_printing)
        return false;
    PrintRun run(m_printing, m_printer);
    // The page is laid out on its own paper: the printer takes that paper.
    m_printer.setFullPage(true);
    m_printer.setPageLayout(PaperOf(page));
    m_printer.setDocName(jobTitle);
    m_printer.setCopyCount(std::max(1, copies));
    QPainter painter;
    if (!painter.begin(&m_printer))
        return false;
    page.Paint(painter, m_printer.resolution());
    return painter.end();
}

bool QtPagePrinter::PrintPages(const std::vector<const PageRenderer*>& pages, int copies,
                               const QString& jobTitle) {
    if (m_printing || pages.empty())
        return false;
    PrintRun run(m_printing, m_printer);
    m_printer.setFullPage(true);
    m_printer.setPageLayout(PaperOf(*pages.front()));
    m_printer.setDocName(jobTitle);
    m_printer.setCopyCount(std::max(1, copies));
    m_printer.setCollateCopies(true);
    QPainter painter;
    if (!painter.begin(&m_printer))
        return false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            // Each page asks for its own paper; a printer that cannot change it mid-run
            // keeps the first page's.
            m_printer.setPageLayout(PaperOf(*pages[i]));
            if (!m_printer.newPage()) {
                painter.end();
                return false;
            }
        }
        pages[i]->Paint(painter, m_printer.resolution());
    }
    return painter.end();
}

PagePrinter& ProgramPagePrinter() {
    static QtPagePrinter printer(ProgramPrinter());
    return printer;
}

} // namespace vorlane
