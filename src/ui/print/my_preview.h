#pragma once

#include "qt/page_renderer.h"
#include "render/metafile_renderer.h"
#include "ui/print/preview_job.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QScrollArea;
class QToolBar;

namespace vorlane {

struct AppContext;
class PagePrinter;
class Prompter;

// "Puzzle Preview": shows the page of one report run, zooms it, prints it and starts every
// export of it.
class TMyPreview : public QDialog {
    Q_OBJECT
public:
    TMyPreview(AppContext& context, PreviewJob job, QWidget* parent = nullptr);
    ~TMyPreview() override;

    static constexpr double kMinZoom = 10;
    static constexpr double kMaxZoom = 200;

    double Zoom() const { return m_zoom; }
    // The page's width in pixels at 100 per cent (96 pixels per inch).
    double FullWidth() const;
    // The width of the page image at a zoom.
    int PixelWidthAt(double zoom) const;
    // Every zoom change goes through here: limited to 10..200, fields and page image follow.
    void SetZoom(double zoom);
    const PageRenderer& Page() const { return m_page; }

    // The commands, as the menus, the tool bar and the keys reach them.
    void SBZoomInClick();
    void SBZoomOutClick();
    void DoZoomPageWidth();
    void DoZoomWholePage();
    void MenuPrintPageClick();
    void SBPrintClick();
    void MenuMultiClick();
    void MenuWinMetaClick();
    void MenuEnhancedClick();
    void MenuBitmapClick();
    void MenuJPegClick();
    void MenuPdfClick();
    void MenuPdfAnswerKeyClick();
    void JPEGCompressionFactor1Click();
    void MenuHTMLClick();
    void MenuTextExportClick();

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar(QToolBar* bar);
    void DrawPage();
    void ZoomEditExit();
    void PixelsExit();
    void ShowZoomFields();
    void MetafileExport(MetafileKind kind);
    void PictureExport(bool jpeg);
    void PdfExport(bool withAnswerKey);
    // The save dialog of an export, proposing the name of its setting; the chosen name
    // becomes the setting.
    std::optional<QString> AskSaveName(const QString& title, const QString& filter,
                                       const QString& extension, std::string& setting);
    void CannotCreate(const QString& path);
    // One print run after the printer checks; false when nothing was printed.
    bool PrintRun(int copies);
    bool PrinterBusy();
    PagePrinter& Printer();
    Prompter& Prompts();
    QString JobTitle() const;
    // Runs a command under the general error handler.
    template <class F> void Guard(F&& command);

    AppContext& m_context;
    PreviewJob m_job;
    PageRenderer m_page;
    double m_zoom = 100;
    bool m_shown = false;
    QLineEdit* m_zoomEdit = nullptr;
    QLineEdit* m_pixelsEdit = nullptr;
    QScrollArea* m_scrollBox = nullptr;
    QLabel* m_pageImage = nullptr;
};

} // namespace vorlane
