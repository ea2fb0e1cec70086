/*
 * Shows one puzzle page in a window at an adjustable zoom, and prints or exports it as a bitmap,
 * JPEG, WMF, EMF, PDF, web page or text. The constructor lays out a menu bar, a tool bar with two
 * zoom fields and a scroll box, but the page is first drawn in showEvent. After that, every zoom
 * change goes through SetZoom, which clamps the value, refreshes the "Zoom %" and "Pixel Width"
 * fields and redraws. Tool buttons and menu entries run their commands through Guard, which hands
 * them to RunCommand with the context's prompter. Exports ask for a file name through AskSaveName,
 * which writes the chosen path back into the matching last-export setting.
 */
#include "ui/print/my_preview.h"

#include "qt/bmp_writer.h"
#include "qt/jpeg_writer.h"
#include "ui/common/app_context.h"
#include "ui/common/artwork.h"
#include "ui/common/command_guard.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/common/window_helpers.h"
#include "ui/export/ascii_output.h"
#include "ui/export/my_bitmap_width.h"
#include "ui/export/my_html.h"
#include "ui/export/the_jpeg_factor.h"
#include "ui/print/do_meta.h"
#include "ui/print/num_copies.h"
#include "ui/print/page_printer.h"
#include "ui/print/page_view.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vorlane {

namespace {

// Messages of the print commands, each shown with the caption "Error".
const QString kBusy = QStringLiteral("Previous print job has not yet finished.  Try again later.");
const QString kNoPrinters = QStringLiteral("No printers are defined, aborting print job.");
const QString kNotPrinted = QStringLiteral("The page could not be printed.");

} // namespace

TMyPreview::TMyPreview(AppContext& context, PreviewJob job, QWidget* parent)
    : QDialog(parent), m_context(context), m_job(std::move(job)), m_page(m_job.Page) {
    setObjectName(QStringLiteral("previewWindow"));
    setWindowTitle(QStringLiteral("Puzzle Preview"));
    setModal(true);
    setFont(DesignFont());
    setSizeGripEnabled(true);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("previewMenu"));
    // Keeps the menu bar inside the dialog instead of handing it to a platform-wide menu bar.
    menuBar->setNativeMenuBar(false);
    layout->setMenuBar(menuBar);

    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setFixedHeight(51);
    toolBar->setIconSize(QSize(26, 26));
    toolBar->setMovable(false);
    layout->addWidget(toolBar);
    BuildToolBar(toolBar);

    m_scrollBox = NewPageScrollBox(this, m_pageImage);
    // Stretch 1 gives the scroll box all the height left below the tool bar.
    layout->addWidget(m_scrollBox, 1);

    // BuildMenus finds the menu bar by its object name "previewMenu", so it must run after the bar
    // above was created and named.
    BuildMenus();

    // The window where it was last closed.
    PlacePreviewWindow(*this, m_context);
    // Only the fields are filled here: DrawPage does nothing until showEvent sets m_shown. Both
    // fields exist once BuildToolBar has run.
    ShowZoomFields();
}

TMyPreview::~TMyPreview() {
    // The fields lose their focus as the window's children go, after this object is gone:
    // their "editing finished" must not reach it then.
    m_zoomEdit->disconnect(this);
    m_pixelsEdit->disconnect(this);
}

void TMyPreview::BuildToolBar(QToolBar* row) {
    // command is a parameterless member of TMyPreview, so reject fits as well as the click
    // handlers; each click runs it through Guard.
    const auto button = [this, row](const char* name, const QString& hint, const QIcon& icon,
                                    void (TMyPreview::*command)()) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        b->setIcon(icon);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this,
                [this, command] { Guard([=, this] { (this->*command)(); }); });
        row->addWidget(b);
        return b;
    };
    const QColor blue(0, 0, 160);
    const QColor green(0, 110, 0);
    button("zoomInButton", QStringLiteral("Zoom In"), PreviewToolIcon(QStringLiteral("+"), blue),
           &TMyPreview::SBZoomInClick);
    button("zoomOutButton", QStringLiteral("Zoom Out"),
           PreviewToolIcon(QStringLiteral("\u2212"), blue), &TMyPreview::SBZoomOutClick);
    button("zoomPageWidthButton", QStringLiteral("Zoom Page Width"),
           PreviewToolIcon(QStringLiteral("\u2194"), blue), &TMyPreview::DoZoomPageWidth);
    button("zoomWholePageButton", QStringLiteral("Zoom Whole Page"),
           PreviewToolIcon(QStringLiteral("\u2195"), blue), &TMyPreview::DoZoomWholePage);
    row->addSeparator();
    button("bitmapButton", QStringLiteral("Export As Bitmap"),
           PreviewToolIcon(QStringLiteral("BMP"), green), &TMyPreview::MenuBitmapClick);
    button("metafileButton", QStringLiteral("Export As Metafile"),
           PreviewToolIcon(QStringLiteral("WMF"), green), &TMyPreview::MenuWinMetaClick);
    button("jpegButton", QStringLiteral("Export As JPEG"),
           PreviewToolIcon(QStringLiteral("JPG"), green), &TMyPreview::MenuJPegClick);
    button("pdfButton", QStringLiteral("Export As PDF"),
           PreviewToolIcon(QStringLiteral("PDF"), green), &TMyPreview::MenuPdfClick);
    button("webPageButton", QStringLiteral("Create Web Page"),
           PreviewToolIcon(QStringLiteral("WEB"), green), &TMyPreview::MenuHTMLClick);
    row->addSeparator();
    button("printButton", QStringLiteral("Print Page"), ToolIcon(ToolPicture::PrintPuzzle),
           &TMyPreview::SBPrintClick);
    // reject leads to done, so the Done button also keeps the window's place.
    button("doneButton", QStringLiteral("Done"), ToolIcon(ToolPicture::Exit), &TMyPreview::reject);

    // A labelled field whose text is taken on Enter and on leaving it.
    const auto field = [this, row](const QString& caption, const char* labelName,
                                   const char* editName, int width, void (TMyPreview::*taken)()) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(QString::fromLatin1(labelName));
        row->addWidget(label);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(editName));
        edit->setFixedWidth(width);
        edit->setAccessibleName(caption);
        label->setBuddy(edit);
        // The field's text is read only when editing finishes, not on each keystroke.
        connect(edit, &QLineEdit::editingFinished, this, [this, taken] { (this->*taken)(); });
        row->addWidget(edit);
        return edit;
    };
    m_zoomEdit =
        field(QStringLiteral("Zoom %"), "zoomLabel", "zoomEdit", 52, &TMyPreview::ZoomEditExit);
    row->addSeparator();
    m_pixelsEdit = field(QStringLiteral("Pixel Width"), "pixelsLabel", "pixelsEdit", 44,
                         &TMyPreview::PixelsExit);
    // Four characters, unless the page at 200 per cent is wider than 9999 pixels.
    m_pixelsEdit->setMaxLength(
        std::max(4, static_cast<int>(QString::number(PixelWidthAt(kMaxZoom)).size())));
}

void TMyPreview::BuildMenus() {
    // The menu bar made in the constructor, found by the name given to it there.
    QMenuBar* bar = findChild<QMenuBar*>(QStringLiteral("previewMenu"));
    const auto key = [](const char* k) { return QKeySequence(QString::fromLatin1(k)); };
    // command may be any callable; the action runs it through Guard and is returned to the caller.
    const auto add = [this](QMenu* menu, const QString& text, const char* name,
                            const QKeySequence& shortcut, auto command) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, [this, command] { Guard(command); });
        return action;
    };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    add(file, QStringLiteral("&Print Page"), "printPageAction", key("Ctrl+P"),
        [this] { MenuPrintPageClick(); });
    add(file, QStringLiteral("Print &Multiple Copies"), "multiCopiesAction", key("Ctrl+M"),
        [this] { MenuMultiClick(); });
    add(file, QStringLiteral("E&xit"), "exitAction", key("Ctrl+X"), [this] { reject(); });

    QMenu* graphic = bar->addMenu(QStringLiteral("&Graphic Export"));
    graphic->setObjectName(QStringLiteral("graphicExportMenu"));
    // Ctrl+W is the key of "Zoom Whole Page"; the metafile keeps its menu letter.
    add(graphic, QStringLiteral("&Windows MetaFile (WMF)"), "wmfAction", QKeySequence(),
        [this] { MenuWinMetaClick(); });
    add(graphic, QStringLiteral("&Enhanced MetaFile (EMF)"), "emfAction", key("Ctrl+E"),
        [this] { MenuEnhancedClick(); });
    add(graphic, QStringLiteral("Windows &Bitmap (BMP)"), "bitmapAction", key("Ctrl+B"),
        [this] { MenuBitmapClick(); });
    add(graphic, QStringLiteral("&JPEG (JPG)"), "jpegAction", key("Ctrl+J"),
        [this] { MenuJPegClick(); });
    add(graphic, QStringLiteral("&Portable Document (PDF)"), "pdfAction", QKeySequence(),
        [this] { MenuPdfClick(); });
    add(graphic, QStringLiteral("PDF With &Answer Key (PDF)"), "pdfAnswerKeyAction", QKeySequence(),
        [this] { MenuPdfAnswerKeyClick(); });
    graphic->addSeparator();
    add(graphic, QStringLiteral("JPEG Compression &Factor"), "jpegFactorAction", key("Ctrl+F"),
        [this] { JPEGCompressionFactor1Click(); });

    // HTML and Text export are plain actions on the menu bar, not menus, so a click on the title
    // runs them.
    QAction* html = bar->addAction(QStringLiteral("&HTML Export"));
    html->setObjectName(QStringLiteral("htmlExportAction"));
    connect(html, &QAction::triggered, this, [this] { Guard([this] { MenuHTMLClick(); }); });
    QAction* text = bar->addAction(QStringLiteral("&Text Export"));
    text->setObjectName(QStringLiteral("textExportAction"));
    connect(text, &QAction::triggered, this, [this] { Guard([this] { MenuTextExportClick(); }); });

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("viewMenu"));
    QMenu* zoomIn = view->addMenu(QStringLiteral("Zoom &In"));
    zoomIn->setObjectName(QStringLiteral("zoomInMenu"));
    add(zoomIn, QStringLiteral("&1 : 1"), "zoomIn1Action", QKeySequence(),
        [this] { SetZoom(100); });
    add(zoomIn, QStringLiteral("&2 : 1"), "zoomIn2Action", QKeySequence(),
        [this] { SetZoom(200); });
    QMenu* zoomOut = view->addMenu(QStringLiteral("Zoom &Out"));
    zoomOut->setObjectName(QStringLiteral("zoomOutMenu"));
    // Captions with their zoom; each action is named from a counter, so "1 : &3" becomes
    // "zoomOut3Action" and sets the zoom to 33.3.
    const std::pair<const char*, double> outSteps[] = {
        {"1 : &1", 100}, {"1 : &2", 50}, {"1 : &3", 33.3}, {"1 : &4", 25}, {"1 : &5", 20}};
    int step = 1;
    for (const auto& [caption, zoom] : outSteps) {
        const QByteArray name = "zoomOut" + QByteArray::number(step++) + "Action";
        const double z = zoom;
        add(zoomOut, QString::fromLatin1(caption), name.constData(), QKeySequence(),
            [this, z] { SetZoom(z); });
    }
    add(view, QStringLiteral("Zoom &Page Width"), "zoomPageWidthAction", key("Ctrl+Z"),
        [this] { DoZoomPageWidth(); });
    add(view, QStringLiteral("Zoom &Whole Page"), "zoomWholePageAction", key("Ctrl+W"),
        [this] { DoZoomWholePage(); });

    // The keys of the "Zoom In" and "Zoom Out" submenus step the zoom, as the tool bar does.
    auto* stepIn = new QAction(this);
    stepIn->setObjectName(QStringLiteral("zoomInKeyAction"));
    stepIn->setShortcut(key("Ctrl+I"));
    connect(stepIn, &QAction::triggered, this, [this] { SBZoomInClick(); });
    // Added to the dialog, the action has no menu entry but its shortcut still works while the
    // window is active.
    addAction(stepIn);
    auto* stepOut = new QAction(this);
    stepOut->setObjectName(QStringLiteral("zoomOutKeyAction"));
    stepOut->setShortcut(key("Ctrl+O"));
    connect(stepOut, &QAction::triggered, this, [this] { SBZoomOutClick(); });
    addAction(stepOut);
}

template <class F> void TMyPreview::Guard(F&& command) {
    RunCommand(Prompts(), std::forward<F>(command));
}

Prompter& TMyPreview::Prompts() {
    return *m_context.prompter;
}

// The context's printer when one is set, otherwise ProgramPagePrinter().
PagePrinter& TMyPreview::Printer() {
    return m_context.printer != nullptr ? *m_context.printer : ProgramPagePrinter();
}

// Used for the print job and the PDF. It is the print copy's title decoded from Windows-1252 and
// trimmed; no print copy or an empty title gives "Word Search Puzzle".
QString TMyPreview::JobTitle() const {
    const QString title =
        m_job.PrintCopy != nullptr ? FromCp1252(m_job.PrintCopy->Title()).trimmed() : QString();
    return title.isEmpty() ? QStringLiteral("Word Search Puzzle") : title;
}

void TMyPreview::showEvent(QShowEvent* event) {
    // showEvent comes again each time the window is shown after being hidden, and this flag limits
    // the fonts, the first drawing and the focus to the first time.
    if (!m_shown) {
        m_shown = true;
        // On first showing: the user's fonts, then the page at the current zoom.
        ApplyFonts(this, m_context.fonts);
        DrawPage();
        m_scrollBox->setFocus();
    }
    QDialog::showEvent(event);
}

void TMyPreview::done(int result) {
    // However the window closes, its place and size are kept for the next preview.
    KeepPreviewWindowPlace(*this, m_context.settings);
    QDialog::done(result);
}

// The page's width at 100 per cent: PixelsExit and PictureExport divide a pixel width by it to get
// a zoom.
double TMyPreview::FullWidth() const {
    return FullPageWidth(m_page);
}

int TMyPreview::PixelWidthAt(double zoom) const {
    return PagePixelWidth(m_page, zoom);
}

// Infinite or NaN values are ignored. Anything else is clamped, so Zoom In at kMaxZoom leaves the
// zoom unchanged but still refreshes the fields and redraws.
void TMyPreview::SetZoom(double zoom) {
    if (!std::isfinite(zoom))
        return;
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    ShowZoomFields();
    DrawPage();
}

void TMyPreview::ShowZoomFields() {
    // Two decimals, so 33.3 shows as "33.30".
    m_zoomEdit->setText(QString::number(m_zoom, 'f', 2));
    m_pixelsEdit->setText(QString::number(PixelWidthAt(m_zoom)));
}

// Skipped before the first showing. After that, the page is drawn at m_zoom for the window's
// device pixel ratio.
void TMyPreview::DrawPage() {
    if (m_shown)
        ShowPageImage(*m_pageImage, m_page, m_zoom, devicePixelRatioF());
}

void TMyPreview::SBZoomInClick() {
    SetZoom(m_zoom + 10);
}

void TMyPreview::SBZoomOutClick() {
    SetZoom(m_zoom - 10);
}

void TMyPreview::DoZoomPageWidth() {
    // If no zoom comes back, the zoom stays as it is.
    if (const std::optional<double> zoom = PageWidthZoom(*m_scrollBox, m_page))
        SetZoom(*zoom);
}

void TMyPreview::DoZoomWholePage() {
    if (const std::optional<double> zoom = WholePageZoom(*m_scrollBox, m_page))
        SetZoom(*zoom);
}

void TMyPreview::ZoomEditExit() {
    bool ok = false;
    // Read with the C locale, so the decimal mark is always a point whatever the user's locale.
    const double zoom = QLocale::c().toDouble(m_zoomEdit->text().trimmed(), &ok);
    // Text that is not a number puts back the current values instead of changing the zoom.
    if (!ok || !std::isfinite(zoom)) {
        ShowZoomFields();
        return;
    }
    // An unchanged value only reformats the field, so "50" typed at 50 per cent becomes "50.00"
    // without a redraw.
    if (zoom != m_zoom)
        SetZoom(zoom);
    else
        ShowZoomFields();
}

void TMyPreview::PixelsExit() {
    bool ok = false;
    const int pixels = m_pixelsEdit->text().trimmed().toInt(&ok);
    // A non-number, or a page whose full width is zero or less (which would divide by zero below),
    // only restores the fields.
    if (!ok || FullWidth() <= 0) {
        ShowZoomFields();
        return;
    }
    // The zoom is derived from the pixels: with a FullWidth of 816, typing 408 gives 408 * 100 /
    // 816 = 50 per cent. An unchanged width keeps the zoom as it is, which may not be a whole
    // number.
    if (pixels != PixelWidthAt(m_zoom))
        SetZoom(pixels * 100.0 / FullWidth());
    else
        ShowZoomFields();
}

// True, after telling the user, while an earlier job is still running.
bool TMyPreview::PrinterBusy() {
    if (!Printer().Busy())
        return false;
    Prompts().Inform(kBusy, QStringLiteral("Error"));
    return true;
}

// Each failure is reported here, so callers only need the result to stop.
bool TMyPreview::PrintRun(int copies) {
    PagePrinter& printer = Printer();
    if (!printer.HasPrinter()) {
        Prompts().Inform(kNoPrinters, QStringLiteral("Error"));
        return false;
    }
    if (!printer.Print(m_page, copies, JobTitle())) {
        Prompts().Inform(kNotPrinted, QStringLiteral("Error"));
        return false;
    }
    return true;
}

// The menu entry prints one copy.
void TMyPreview::MenuPrintPageClick() {
    if (!PrinterBusy())
        PrintRun(1);
}

void TMyPreview::SBPrintClick() {
    // The tool button prints the printer's default number of copies.
    if (!PrinterBusy())
        PrintRun(Printer().DefaultCopies());
}

void TMyPreview::MenuMultiClick() {
    int copies = 0;
    {
        // The dialog sits in its own block, so it is gone before printing starts.
        TNumCopies dialog(m_context, this);
        dialog.exec();
        copies = dialog.Result();
    }
    // A result of zero or less prints nothing.
    if (copies <= 0)
        return;
    // Fewer copies than MaxCopies go out as one job. Otherwise, say 5 copies with a MaxCopies of
    // 1, there are five one-copy runs, stopping at the first that fails.
    if (copies < Printer().MaxCopies()) {
        if (!PrinterBusy())
            PrintRun(copies);
        return;
    }
    // A driver that makes no copies itself gets one run per copy.
    for (int i = 0; i < copies; ++i)
        if (!PrintRun(1))
            return;
}

// The dialog opens at the path in setting. A chosen path is stored back into setting at once, even
// if the later write fails. Cancel gives nothing and leaves the setting unchanged.
std::optional<QString> TMyPreview::AskSaveName(const QString& title, const QString& filter,
                                               const QString& extension, std::string& setting) {
    FileDialogRequest request;
    request.Title = title;
    request.Filter = filter;
    request.DefaultExtension = extension;
    request.InitialPath = FromPath(setting);
    request.ConfirmOverwrite = true;
    std::optional<QString> path = Prompts().SaveFile(request);
    if (path)
        setting = ToPath(*path);
    return path;
}

void TMyPreview::CannotCreate(const QString& path) {
    Prompts().Inform(QStringLiteral("Unable to create ") + path + QStringLiteral("."),
                     QStringLiteral("Error"));
}

void TMyPreview::MenuWinMetaClick() {
    MetafileExport(MetafileKind::Wmf);
}

void TMyPreview::MenuEnhancedClick() {
    MetafileExport(MetafileKind::Emf);
}

// The name is asked for, and stored, before the print copy is checked. Any warnings are shown
// before the TDoMeta window, which writes the file as it opens.
void TMyPreview::MetafileExport(MetafileKind kind) {
    const bool emf = kind == MetafileKind::Emf;
    std::string& setting =
        emf ? m_context.settings.LastExportEMFFile : m_context.settings.LastExportWMFFile;
    const std::optional<QString> path =
        emf ? AskSaveName(QStringLiteral("Save Puzzle As Enhanced MetaFile"),
                          QStringLiteral("Enhanced Metafile (*.EMF)|*.EMF"), QStringLiteral("EMF"),
                          setting)
            : AskSaveName(QStringLiteral("Save Puzzle As MetaFile"),
                          QStringLiteral("Metafile (*.WMF)|*.WMF"), QStringLiteral("WMF"), setting);
    if (!path)
        return;
    if (m_job.PrintCopy == nullptr)
        return;
    for (const Message& warning : MetafileWarnings(*m_job.PrintCopy))
        ShowMessage(Prompts(), warning);
    TDoMeta meta(m_context, m_job, kind, *path, this);
    meta.exec();
}

void TMyPreview::MenuBitmapClick() {
    PictureExport(false);
}

void TMyPreview::MenuJPegClick() {
    PictureExport(true);
}

void TMyPreview::PictureExport(bool jpeg) {
    // If the width dialog returns false, nothing is exported.
    if (!AskPictureWidth(m_context, jpeg ? TMyBitmapWidth::kJPegMode : TMyBitmapWidth::kBitmapMode,
                         this))
        return;
    std::string& setting =
        jpeg ? m_context.settings.LastExportJPEGFile : m_context.settings.LastExportBitmapFile;
    const std::optional<QString> path =
        jpeg ? AskSaveName(QStringLiteral("Save Puzzle As JPeg"),
                           QStringLiteral("JPeg (*.JPG)|*.JPG"), QStringLiteral("JPG"), setting)
             : AskSaveName(QStringLiteral("Save Puzzle As Bitmap"),
                           QStringLiteral("Bitmap (*.BMP)|*.BMP"), QStringLiteral("BMP"), setting);
    if (!path)
        return;

    // The picture is the page image at the zoom that gives the width asked for; the preview
    // shows that zoom while the file is written and then goes back.
    const double remembered = m_zoom;
    // Example: a PixelWidth of 1632 with a FullWidth of 816 gives 200 per cent. A zero FullWidth
    // keeps the current zoom.
    const double pictureZoom =
        FullWidth() > 0 ? m_context.settings.PixelWidth * 100.0 / FullWidth() : m_zoom;
    SetZoom(pictureZoom);
    // The destructor puts the earlier zoom back on every way out of this method, including an
    // exception.
    struct ZoomBack {
        TMyPreview* preview;
        double zoom;
        ~ZoomBack() { preview->SetZoom(zoom); }
    } back{this, remembered};

    // Taken from the zoom after SetZoom clamped it, so a width asked for outside the zoom range
    // comes out at the clamped zoom's width.
    const int width = PixelWidthAt(m_zoom);
    const QImage image = m_page.RenderImage(width);
    // Pixels per unit of PageWidth: 1632 pixels over a PageWidth of 8.5 gives 192. A page without
    // width uses the screen value.
    const double dpi =
        m_page.PageWidth() > 0 ? width / m_page.PageWidth() : PageRenderer::kScreenDpi;
    // The file goes to setting, which AskSaveName has just set to the chosen path. A PixelFormat
    // of 2 writes an 8-bit bitmap; any other value writes a 24-bit one.
    const bool written =
        jpeg ? JpegWriter::Write(setting, image, m_context.settings.JPegCompressionQuality, dpi)
             : BmpWriter::Write(setting, image, m_context.settings.PixelFormat == 2 ? 8 : 24, dpi);
    if (!written)
        CannotCreate(*path);
}

void TMyPreview::MenuPdfClick() {
    PdfExport(false);
}

void TMyPreview::MenuPdfAnswerKeyClick() {
    PdfExport(true);
}

void TMyPreview::PdfExport(bool withAnswerKey) {
    const std::optional<QString> path =
        AskSaveName(withAnswerKey ? QStringLiteral("Save Puzzle And Answer Key As PDF")
                                  : QStringLiteral("Save Puzzle As PDF"),
                    QStringLiteral("PDF (*.PDF)|*.PDF"), QStringLiteral("PDF"),
                    m_context.settings.LastExportPDFFile);
    if (!path)
        return;
    // The PDF title is written in Windows-1252.
    const std::string title = ToCp1252(JobTitle());
    std::vector<const PageRenderer*> pages = {&m_page};
    // Declared outside the if so that the redrawn page outlives the pointer to it kept in pages
    // until WritePdf is done.
    std::optional<PageRenderer> redrawn;
    if (withAnswerKey && m_job.PrintCopy != nullptr) {
        // The same run drawn again with the answer key switched: from the run's seed, scrambled
        // words come out as on the previewed page. A previewed answer key gets the puzzle
        // page in front of it, so the file is always the worksheet followed by its key.
        PrintOptions options = m_job.Options;
        options.AnswerKey = !options.AnswerKey;
        RandomSource random(m_job.Seed);
        redrawn.emplace(*m_job.PrintCopy, options, random);
        if (options.AnswerKey)
            pages.push_back(&*redrawn);
        else
            pages.insert(pages.begin(), &*redrawn);
    }
    // Both pages go into one file, in the order of pages.
    if (!PageRenderer::WritePdf(pages, ToPath(*path), title))
        CannotCreate(*path);
}

void TMyPreview::JPEGCompressionFactor1Click() {
    TTheJPegFactor dialog(m_context, this);
    dialog.exec();
}

void TMyPreview::MenuHTMLClick() {
    // The web page is made from the page as previewed.
    TMyHtml dialog(m_context, m_page, this);
    dialog.exec();
}

void TMyPreview::MenuTextExportClick() {
    // Without a print copy there is no text to export.
    if (m_job.PrintCopy == nullptr)
        return;
    TAsciiOutput dialog(m_context, *m_job.PrintCopy, this);
    dialog.exec();
}

} // namespace vorlane
