/*
 * Shows a modal preview of a book's pages, with paging, zoom, printing and PDF export. The
 * constructor moves each entry's recorded page into m_pages, a list of PageRenderer objects, and
 * keeps the rest of each entry in m_info at the same index. Toolbar buttons and menu items call
 * the same member commands, each through Guard. m_current and m_zoom are the state they share:
 * ShowPlace sets the labels and enables the paging buttons from them, and DrawPage renders the
 * current page, but only once the dialog has been shown. AskBookPdfName and WriteBookPdf are free
 * functions, so they can be called without the dialog.
 */
#include "ui/print/book_preview.h"

#include "ui/common/app_context.h"
#include "ui/common/artwork.h"
#include "ui/common/command_guard.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/common/window_helpers.h"
#include "ui/print/page_printer.h"
#include "ui/print/page_view.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vorlane {

namespace {

const QString kBusy = QStringLiteral("Previous print job has not yet finished.  Try again later.");
const QString kNoPrinters = QStringLiteral("No printers are defined, aborting print job.");
const QString kNotPrinted = QStringLiteral("The book could not be printed.");

} // namespace

TBookPreview::TBookPreview(AppContext& context, std::vector<BookPage> pages, QString title,
                           QWidget* parent)
    : QDialog(parent), m_context(context), m_info(std::move(pages)), m_title(std::move(title)) {
    // Order later hands out pointers into m_pages. The exchange leaves each BookPage holding an
    // empty RecordedPage, so the page data lives only in m_pages.
    m_pages.reserve(m_info.size());
    for (BookPage& page : m_info)
        m_pages.emplace_back(std::exchange(page.Page, RecordedPage{}));

    setObjectName(QStringLiteral("bookPreviewWindow"));
    setWindowTitle(QStringLiteral("Book Preview"));
    setModal(true);
    setFont(DesignFont());
    setSizeGripEnabled(true);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("bookPreviewMenu"));
    // A non-native menu bar stays inside the dialog instead of moving to a platform-wide bar;
    // setMenuBar places it above the toolbar.
    menuBar->setNativeMenuBar(false);
    layout->setMenuBar(menuBar);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setFixedHeight(44);
    layout->addWidget(bar);
    BuildToolBar(bar);

    // Stretch factor 1 gives the scroll box all the height left after the menu and the 44-pixel
    // toolbar.
    m_scrollBox = NewPageScrollBox(this, m_pageImage);
    layout->addWidget(m_scrollBox, 1);

    // BuildMenus finds the menu bar by its object name, so it must run after that bar has been
    // created and named.
    BuildMenus();

    // The size and place of the puzzle preview, which the user set for looking at pages.
    PlacePreviewWindow(*this, m_context);
    // The labels and buttons ShowPlace updates exist only after BuildToolBar, so the page text is
    // correct before the first show. Drawing waits for showEvent.
    ShowPlace();
}

void TBookPreview::BuildToolBar(QWidget* bar) {
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    const auto button = [this, row](const char* name, const QString& hint, const QIcon& icon,
                                    auto command) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        b->setIcon(icon);
        b->setIconSize(QSize(26, 26));
        b->setAutoRaise(true);
        // The command is copied into each connection, and every click runs it through Guard, the
        // same route the menu items use.
        connect(b, &QToolButton::clicked, this, [this, command] { Guard(command); });
        row->addWidget(b);
        return b;
    };
    const QColor blue(0, 0, 160);
    const QColor green(0, 110, 0);
    // Only the four paging buttons are stored, because ShowPlace enables and disables them. The
    // zoom, PDF, print and Done buttons are never changed after creation.
    m_firstButton =
        button("firstPageButton", QStringLiteral("First Page"),
               PreviewToolIcon(QStringLiteral("|\u25C0"), blue), [this] { FirstPage(); });
    m_previousButton =
        button("previousPageButton", QStringLiteral("Previous Page"),
               PreviewToolIcon(QStringLiteral("\u25C0"), blue), [this] { PreviousPage(); });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_pageLabel->setMinimumWidth(150);
    row->addWidget(m_pageLabel);
    m_nextButton = button("nextPageButton", QStringLiteral("Next Page"),
                          PreviewToolIcon(QStringLiteral("\u25B6"), blue), [this] { NextPage(); });
    m_lastButton = button("lastPageButton", QStringLiteral("Last Page"),
                          PreviewToolIcon(QStringLiteral("\u25B6|"), blue), [this] { LastPage(); });
    row->addSpacing(12);
    button("zoomInButton", QStringLiteral("Zoom In"), PreviewToolIcon(QStringLiteral("+"), blue),
           [this] { ZoomIn(); });
    button("zoomOutButton", QStringLiteral("Zoom Out"),
           PreviewToolIcon(QStringLiteral("\u2212"), blue), [this] { ZoomOut(); });
    button("zoomPageWidthButton", QStringLiteral("Zoom Page Width"),
           PreviewToolIcon(QStringLiteral("\u2194"), blue), [this] { ZoomPageWidth(); });
    button("zoomWholePageButton", QStringLiteral("Zoom Whole Page"),
           PreviewToolIcon(QStringLiteral("\u2195"), blue), [this] { ZoomWholePage(); });
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("zoomLabel"));
    m_zoomLabel->setMinimumWidth(56);
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    row->addWidget(m_zoomLabel);
    row->addSpacing(12);
    button("pdfButton", QStringLiteral("Save as PDF"),
           PreviewToolIcon(QStringLiteral("PDF"), green), [this] { SavePdf(); });
    button("printButton", QStringLiteral("Print All Pages"), ToolIcon(ToolPicture::PrintPuzzle),
           [this] { PrintAllPages(); });
    button("doneButton", QStringLiteral("Done"), ToolIcon(ToolPicture::Exit), [this] { reject(); });
    row->addStretch(1);
}

void TBookPreview::BuildMenus() {
    // This looks up the bar the constructor created under this object name and installed with
    // setMenuBar.
    QMenuBar* bar = findChild<QMenuBar*>(QStringLiteral("bookPreviewMenu"));
    const auto add = [this](QMenu* menu, const QString& text, const char* name,
                            const QKeySequence& shortcut, auto command) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, [this, command] { Guard(command); });
        return action;
    };
    const auto key = [](const char* k) { return QKeySequence(QString::fromLatin1(k)); };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    add(file, QStringLiteral("&Print All Pages"), "printAllAction", key("Ctrl+P"),
        [this] { PrintAllPages(); });
    add(file, QStringLiteral("Save as P&DF..."), "savePdfAction", key("Ctrl+S"),
        [this] { SavePdf(); });
    file->addSeparator();
    add(file, QStringLiteral("E&xit"), "exitAction", key("Ctrl+X"), [this] { reject(); });

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("viewMenu"));
    // Home, Page Up, Page Down and End mirror the four paging buttons.
    add(view, QStringLiteral("&First Page"), "firstPageAction", QKeySequence(Qt::Key_Home),
        [this] { FirstPage(); });
    add(view, QStringLiteral("P&revious Page"), "previousPageAction", QKeySequence(Qt::Key_PageUp),
        [this] { PreviousPage(); });
    add(view, QStringLiteral("&Next Page"), "nextPageAction", QKeySequence(Qt::Key_PageDown),
        [this] { NextPage(); });
    add(view, QStringLiteral("&Last Page"), "lastPageAction", QKeySequence(Qt::Key_End),
        [this] { LastPage(); });
    view->addSeparator();
    add(view, QStringLiteral("Zoom &In"), "zoomInAction", key("Ctrl+I"), [this] { ZoomIn(); });
    add(view, QStringLiteral("Zoom &Out"), "zoomOutAction", key("Ctrl+O"), [this] { ZoomOut(); });
    add(view, QStringLiteral("Zoom &Page Width"), "zoomPageWidthAction", key("Ctrl+Z"),
        [this] { ZoomPageWidth(); });
    add(view, QStringLiteral("Zoom &Whole Page"), "zoomWholePageAction", key("Ctrl+W"),
        [this] { ZoomWholePage(); });
}

template <class F> void TBookPreview::Guard(F&& command) {
    RunCommand(Prompts(), std::forward<F>(command));
}

Prompter& TBookPreview::Prompts() {
    return *m_context.prompter;
}

// A printer set in the context takes precedence; without one, the program's own page printer is
// used.
PagePrinter& TBookPreview::Printer() {
    return m_context.printer != nullptr ? *m_context.printer : ProgramPagePrinter();
}

// The fonts, the first drawing and the focus are applied only on the first show. Later shows, such
// as after a restore, go straight to the base class.
void TBookPreview::showEvent(QShowEvent* event) {
    if (!m_shown) {
        m_shown = true;
        ApplyFonts(this, m_context.fonts);
        DrawPage();
        m_scrollBox->setFocus();
    }
    QDialog::showEvent(event);
}

// Every way of closing (Done, Exit, the close button, accept or reject) ends in done, so the
// window's size and place are always saved.
void TBookPreview::done(int result) {
    KeepPreviewWindowPlace(*this, m_context.settings);
    QDialog::done(result);
}

// The request is clamped to the page range: with 5 pages, a request for 7 shows index 4. An
// unchanged page returns without redrawing or resetting the scroll. A real change scrolls back to
// the top.
void TBookPreview::ShowPage(int page) {
    if (m_pages.empty())
        return;
    const int wanted = std::clamp(page, 0, PageCount() - 1);
    if (wanted == m_current)
        return;
    m_current = wanted;
    ShowPlace();
    DrawPage();
    m_scrollBox->verticalScrollBar()->setValue(0);
}

// With 3 pages and m_current 0 the label reads "Page 1 of 3", First and Previous are disabled, and
// Next and Last are enabled. With no pages it reads "No pages" and all four are disabled.
void TBookPreview::ShowPlace() {
    const bool any = !m_pages.empty();
    QString text = any ? QStringLiteral("Page %1 of %2").arg(m_current + 1).arg(PageCount())
                       : QStringLiteral("No pages");
    if (any && Info(m_current).AnswerKey)
        text += QStringLiteral(" (Answer Key)");
    m_pageLabel->setText(text);
    // The zoom is shown with no decimals, for example 150.0 as "150%".
    m_zoomLabel->setText(QString::number(m_zoom, 'f', 0) + QLatin1Char('%'));
    m_firstButton->setEnabled(any && m_current > 0);
    m_previousButton->setEnabled(any && m_current > 0);
    m_nextButton->setEnabled(any && m_current < PageCount() - 1);
    m_lastButton->setEnabled(any && m_current < PageCount() - 1);
}

// NaN and infinite values are ignored. Any other value is clamped to kMinZoom..kMaxZoom before the
// labels are updated and the page is redrawn.
void TBookPreview::SetZoom(double zoom) {
    if (!std::isfinite(zoom))
        return;
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    ShowPlace();
    DrawPage();
}

// Before the first show nothing is drawn; showEvent makes the first drawing. The device pixel
// ratio is passed so the page image can be made for the screen's pixel density.
void TBookPreview::DrawPage() {
    if (m_shown && !m_pages.empty())
        ShowPageImage(*m_pageImage, m_pages[static_cast<std::size_t>(m_current)], m_zoom,
                      devicePixelRatioF());
}

// When PageWidthZoom gives no value, the zoom is left as it is. The fit is measured against the
// current page only.
void TBookPreview::ZoomPageWidth() {
    if (m_pages.empty())
        return;
    if (const std::optional<double> zoom =
            PageWidthZoom(*m_scrollBox, m_pages[static_cast<std::size_t>(m_current)]))
        SetZoom(*zoom);
}

void TBookPreview::ZoomWholePage() {
    if (m_pages.empty())
        return;
    if (const std::optional<double> zoom =
            WholePageZoom(*m_scrollBox, m_pages[static_cast<std::size_t>(m_current)]))
        SetZoom(*zoom);
}

// The pointers keep the book's page order and stay valid only while m_pages is not changed.
std::vector<const PageRenderer*> TBookPreview::Order() const {
    std::vector<const PageRenderer*> order;
    order.reserve(m_pages.size());
    for (const PageRenderer& page : m_pages)
        order.push_back(&page);
    return order;
}

// The checks run in order: a busy printer, then no printer, each with a message. An empty book
// then returns without a message. The printer's default copy count is used, and the job is named
// after the title, or "Word Search Puzzles" when the title is empty.
void TBookPreview::PrintAllPages() {
    PagePrinter& printer = Printer();
    if (printer.Busy()) {
        Prompts().Inform(kBusy, QStringLiteral("Error"));
        return;
    }
    if (!printer.HasPrinter()) {
        Prompts().Inform(kNoPrinters, QStringLiteral("Error"));
        return;
    }
    if (m_pages.empty())
        return;
    const QString job = m_title.isEmpty() ? QStringLiteral("Word Search Puzzles") : m_title;
    if (!printer.PrintPages(Order(), printer.DefaultCopies(), job))
        Prompts().Inform(kNotPrinted, QStringLiteral("Error"));
}

// A cancelled file dialog does nothing. The title is converted to CP1252 for the PDF writer.
void TBookPreview::SavePdf() {
    if (const std::optional<QString> path = AskBookPdfName(m_context))
        WriteBookPdf(Prompts(), Order(), *path, ToCp1252(m_title));
}

// The filter uses the "label|pattern" form. The remembered export path starts the dialog and is
// updated only when the user picks a file.
std::optional<QString> AskBookPdfName(AppContext& context) {
    FileDialogRequest request;
    request.Title = QStringLiteral("Save Book As PDF");
    request.Filter = QStringLiteral("PDF (*.PDF)|*.PDF");
    request.DefaultExtension = QStringLiteral("PDF");
    request.InitialPath = FromPath(context.settings.LastExportPDFFile);
    request.ConfirmOverwrite = true;
    std::optional<QString> path = context.prompter->SaveFile(request);
    if (path)
        context.settings.LastExportPDFFile = ToPath(*path);
    return path;
}

// Any failure is reported with the path that could not be written.
void WriteBookPdf(Prompter& prompter, const std::vector<const PageRenderer*>& pages,
                  const QString& path, const std::string& title) {
    if (!PageRenderer::WritePdf(pages, ToPath(path), title))
        prompter.Inform(QStringLiteral("Unable to create ") + path + QStringLiteral("."),
                        QStringLiteral("Error"));
}

} // namespace vorlane
