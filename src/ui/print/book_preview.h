#pragma once

#include "qt/page_renderer.h"
#include "render/puzzle_book.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

class QLabel;
class QScrollArea;
class QToolButton;

namespace vorlane {

struct AppContext;
class PagePrinter;
class Prompter;

// "Book Preview": the pages of a book, one at a time, paged with the buttons and PgUp, PgDn,
// Home and End, zoomed, printed whole or saved as one PDF.
class TBookPreview : public QDialog {
    Q_OBJECT
public:
    // title names the book (its category) in the print job and the PDF.
    TBookPreview(AppContext& context, std::vector<BookPage> pages, QString title,
                 QWidget* parent = nullptr);

    static constexpr double kMinZoom = 10;
    static constexpr double kMaxZoom = 200;

    int PageCount() const { return static_cast<int>(m_pages.size()); }
    // 0-based.
    int CurrentPage() const { return m_current; }
    double Zoom() const { return m_zoom; }
    const BookPage& Info(int page) const { return m_info[static_cast<std::size_t>(page)]; }

    // The commands, as the menus, the tool bar and the keys reach them.
    void ShowPage(int page);
    void FirstPage() { ShowPage(0); }
    void PreviousPage() { ShowPage(m_current - 1); }
    void NextPage() { ShowPage(m_current + 1); }
    void LastPage() { ShowPage(PageCount() - 1); }
    void SetZoom(double zoom);
    void ZoomIn() { SetZoom(m_zoom + 10); }
    void ZoomOut() { SetZoom(m_zoom - 10); }
    void ZoomPageWidth();
    void ZoomWholePage();
    void PrintAllPages();
    void SavePdf();

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar(QWidget* bar);
    void DrawPage();
    void ShowPlace();
    std::vector<const PageRenderer*> Order() const;
    PagePrinter& Printer();
    Prompter& Prompts();
    template <class F> void Guard(F&& command);

    AppContext& m_context;
    std::vector<PageRenderer> m_pages;
    std::vector<BookPage> m_info; // the pages' facts, their streams moved into m_pages
    QString m_title;
    int m_current = 0;
    double m_zoom = 100;
    bool m_shown = false;
    QScrollArea* m_scrollBox = nullptr;
    QLabel* m_pageImage = nullptr;
    QLabel* m_pageLabel = nullptr;
    QLabel* m_zoomLabel = nullptr;
    QToolButton* m_firstButton = nullptr;
    QToolButton* m_previousButton = nullptr;
    QToolButton* m_nextButton = nullptr;
    QToolButton* m_lastButton = nullptr;
};

// The save dialog of a book's PDF, proposing the last PDF exported; the chosen name becomes
// that setting. Nothing when cancelled.
std::optional<QString> AskBookPdfName(AppContext& context);
// Writes the pages as one PDF titled title (Windows-1252), saying so when the file cannot
// be created.
void WriteBookPdf(Prompter& prompter, const std::vector<const PageRenderer*>& pages,
                  const QString& path, const std::string& title);

} // namespace vorlane
