#pragma once

#include <optional>

class QColor;
class QIcon;
class QLabel;
class QScrollArea;
class QString;
class QWidget;

namespace vorlane {

class PageRenderer;
struct AppContext;
struct Settings;

// What the puzzle preview and the book preview share in showing a page: the scroll box with
// the page's picture in it, drawing the page at a zoom, the zooms that fit it, and the
// windows' place and size, which both keep in the "Report Viewing Window" settings.

// A scroll box holding a label for the page's picture, which it gives back in pageImage.
QScrollArea* NewPageScrollBox(QWidget* parent, QLabel*& pageImage);

// The page's width in screen pixels at 100 per cent.
double FullPageWidth(const PageRenderer& page);
// The width of the page's picture at zoom per cent; at least one pixel.
int PagePixelWidth(const PageRenderer& page, double zoom);

// Draws page into pageImage at zoom per cent, at the screen's density (devicePixelRatio) and
// with the margin round it.
void ShowPageImage(QLabel& pageImage, const PageRenderer& page, double zoom,
                   double devicePixelRatio);

// The zoom that fits the page's width, or the whole page, into box; nothing for a page
// without a size.
std::optional<double> PageWidthZoom(const QScrollArea& box, const PageRenderer& page);
std::optional<double> WholePageZoom(const QScrollArea& box, const PageRenderer& page);

// A tool bar picture of the previews: a word or sign in ink on a sheet, drawn in code so it
// stays sharp at every size.
QIcon PreviewToolIcon(const QString& text, const QColor& ink);

// Puts a preview window where the last one was closed, brought back within the screen.
void PlacePreviewWindow(QWidget& window, const AppContext& context);
// Keeps the window's place and size for the next preview.
void KeepPreviewWindowPlace(const QWidget& window, Settings& settings);

} // namespace vorlane
