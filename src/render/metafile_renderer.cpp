/*
 * Draws a recorded puzzle page onto a PixelCanvas, which the WMF and EMF writers provide, using
 * the fitted sizes that a report run left in RenderResults. MetafilePainter paints the page white,
 * then passes itself to DrawPageObjects with the count of used objects, and that template calls
 * back its Do methods. Those methods measure text with TextMetrics, convert inches to whole
 * metafile pixels, and share frames, grids and alignment with the printed page through
 * ObjectDrawing of PixelUnits. MetafileInfoFor sizes the file, WriteMetafile picks the writer and
 * returns its bytes, and MetafileWarnings reports the pictures the metafile leaves out.
 */
#include "render/metafile_renderer.h"

#include "core/text.h"
#include "layouts/page_layout_record.h"
#include "render/emf_writer.h"
#include "render/object_drawing.h"
#include "render/page_objects.h"
#include "render/wmf_writer.h"
#include "render/word_list_treatments.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

namespace vorlane {
namespace {

// Pixel coordinates of a WMF are 16-bit; larger pages are cut there.
constexpr int kMaxPixels = 32767;
// Paper size used when the results give no usable width or height.
constexpr double kDefaultWidth = 8.5, kDefaultHeight = 11.0;

constexpr int kMaxCoordinate = 100'000'000;

// Trunc(value), saturated to the int range (NaN gives 0).
int Trunc(double value) {
    // NaN is the only value that is not equal to itself.
    if (!(value == value))
        return 0;
    // Truncation goes toward zero, so 1.9 gives 1 and -1.9 gives -1. Values beyond the int range
    // saturate rather than overflow the cast.
    return static_cast<int>(std::clamp(std::trunc(value),
                                       static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

double PageSide(double inches, double fallback) {
    // NaN, infinities, zero, negative sides and sides over 1000 inches all take the fallback.
    return std::isfinite(inches) && inches > 0 && inches <= 1000 ? inches : fallback;
}

// Pixels of a length in inches, kept within a range where sums of a few of them cannot
// overflow (a damaged record may give any size; the writers clamp further).
int DoX(double inches) {
    return std::clamp(Trunc(inches * kMetafilePixelsPerInch), -kMaxCoordinate, kMaxCoordinate);
}

// Whole pixels of the metafile's canvas, Trunc(inches x 96) on both axes.
class PixelUnits {
public:
    using Coord = int;
    using Point = PixelPoint;
    using Rect = PixelRect;

    explicit PixelUnits(PixelCanvas& canvas) : m_canvas(&canvas) {}
    PixelCanvas& Canvas() const { return *m_canvas; }

    static int X(double inches) { return DoX(inches); }
    static PixelPoint At(InchPoint point) { return {DoX(point.X), DoX(point.Y)}; }
    static PixelRect Box(const InchRect& r) {
        return {DoX(r.Left), DoX(r.Top), DoX(r.Right), DoX(r.Bottom)};
    }
    static PixelRect Grown(const PixelRect& r, int by) {
        return {r.Left - by, r.Top - by, r.Right + by, r.Bottom + by};
    }

    void MoveTo(PixelPoint point) { m_canvas->MoveTo(point); }
    void LineTo(PixelPoint point) { m_canvas->LineTo(point); }
    // A clear brush leaves the text cells as they are; a solid one paints them.
    void TextBackground(bool transparent) { m_canvas->SetBrushSolid(!transparent); }
    void SolidBrushAfterText() { m_canvas->SetBrushSolid(true); }

private:
    PixelCanvas* m_canvas;
};

// Pixel-unit drawer for DrawPageObjects. The friend declaration lets that template call the
// private Do methods and helpers.
class MetafilePainter {
    template <class Drawer>
    friend bool vorlane::DrawPageObjects(const PuzzleRecord&, const PrintOptions&,
                                         PageLayoutRecord&, int, Drawer&, const ReportProgress&);

public:
    // m_layout is a copy because DrawPageObjects takes the layout by non-const reference.
    MetafilePainter(const PuzzleRecord& record, const PrintOptions& options,
                    const RenderResults& results, const TextMetrics& metrics, RandomSource& random,
                    PixelCanvas& canvas)
        : m_record(record), m_options(options), m_results(results), m_metrics(metrics),
          m_random(random), m_canvas(canvas), m_layout(record.PageLayout()),
          m_drawing(PixelUnits(canvas), record, options) {}

    void Paint() {
        const double w = PageSide(m_results.PageWidth, kDefaultWidth);
        const double h = PageSide(m_results.PageHeight, kDefaultHeight);
        // The whole page is painted white first, even when nothing else gets drawn.
        m_canvas.SetBrushColor(0xFFFFFF);
        m_canvas.FillRect({0, 0, DoX(w), DoX(h)});
        // The brush starts solid; a text object's Background may clear it.
        m_canvas.SetBrushSolid(true);
        m_scale = m_results.Scale;
        if (!std::isfinite(m_scale) || m_scale <= 0)
            return; // the report run laid nothing out
        m_drawing.SetScale(m_scale);
        // A negative word count is treated as no words.
        m_n = std::max(m_results.WordCount, 0);
        DrawPageObjects(m_record, m_options, m_layout, m_layout.UsedObjectCount(), *this);
    }

private:
    // Pictures stay out of the metafile (its warning says so).
    void DoBitmap(int, const PageObject&) {}

    // ---- measurements in pixels ----

    int TextWidth(std::string_view text) const {
        // Width in inches from the reference metrics, clamped to 0..1e6 inches and rounded to
        // whole pixels.
        return static_cast<int>(std::lround(
            std::clamp(m_metrics.TextWidth(m_font, text), 0.0, 1e6) * kMetafilePixelsPerInch));
    }
    int TextHeight() const {
        return static_cast<int>(std::lround(std::clamp(LineHeight(m_metrics, m_font), 0.0, 1e6) *
                                            kMetafilePixelsPerInch));
    }

    void Print(int x, int y, std::string_view text) {
        std::vector<int> advances;
        advances.reserve(text.size());
        // Each advance is how much the rounded width of the prefix grows with one more byte. The
        // advances therefore add up to the rounded width of the whole text, and rounding does not
        // build up along the line. For example, prefix widths of 6.4, 12.6 and 19.1 pixels round
        // to 6, 13 and 19, giving advances of 6, 7 and 6.
        int previous = 0;
        for (std::size_t i = 1; i <= text.size(); ++i) {
            const int width = TextWidth(text.substr(0, i));
            advances.push_back(width - previous);
            previous = width;
        }
        m_canvas.TextOut(x, y, text, advances);
    }

    // ---- common steps ----

    void SetUpFont(int k, const PageObject& object) {
        // FittedFontSize is indexed by object number k, counted from 1. A 0 there means the
        // object's stored size is used.
        int size = m_results.FittedFontSize[static_cast<std::size_t>(k - 1)];
        if (size == 0)
            size = object.FontSize();
        m_font = ObjectFont(object, size);
        m_canvas.SetFont(m_font);
    }

    // ---- title and bonus question ----

    void DoTextLine(int k, const PageObject& object, const std::string& text) {
        const InchRect r = m_drawing.RectOf(object);
        SetUpFont(k, object);
        m_drawing.Background(object);
        const int x = m_drawing.AlignedX(object, r, TextWidth(text));
        // Centred vertically: the rectangle's middle in pixels, less half the line height.
        const int y = DoX(r.Top + r.Height() / 2) - TextHeight() / 2;
        Print(x, y, text);
        // Drawn after the text, so the frame lies over it.
        m_drawing.Frame(object, r);
    }

    // ---- puzzle grid ----

    void DoPuzz(int k, const PageObject& object) {
        int height = 0;
        // ObjectDrawing calls the first callback only after the background and grid lines, so
        // height is measured in the letters' font.
        m_drawing.DoPuzz(
            object, m_n,
            [&] {
                SetUpFont(k, object);
                height = TextHeight();
            },
            [&](const InchRect& cell, const std::string& text) {
                const GridGeometry& grid = m_drawing.Grid();
                // Letters are centred by whole pixels: a 20-pixel cell and a 9-pixel letter put
                // the letter 5 pixels in.
                Print(DoX(cell.Left) + (DoX(grid.CellWidth) - TextWidth(text)) / 2,
                      DoX(cell.Top) + (DoX(grid.CellHeight) - height) / 2, text);
            });
    }

    // ---- word list ----

    void DoWords(int k, const PageObject& object) {
        // Scrambled treatments draw from random here.
        const std::vector<std::string> texts = WordListTexts(m_record, m_options, m_n, m_random);
        const WordListResults& list = m_results.Words;
        const InchRect r = m_drawing.RectOf(object);
        SetUpFont(k, object);
        m_drawing.Background(object);
        const int lines = list.LinesPerColumn;
        int count = static_cast<int>(texts.size());
        // When the run found the list too long, only the entries it fitted are printed.
        if (m_results.WordsDidNotFit)
            count = std::clamp(list.FittedCount, 0, count);
        if (lines > 0) {
            const double lh = r.Height() / lines;
            ForEachListRow(count, lines, [&](int j, int row, int column) {
                const std::string& entry = texts[static_cast<std::size_t>(j)];
                // PrintedLengths from the run cut each entry to what fitted its column; entries
                // beyond its end print whole.
                const int length = j < static_cast<int>(list.PrintedLengths.size())
                                       ? list.PrintedLengths[static_cast<std::size_t>(j)]
                                       : static_cast<int>(entry.size());
                const std::string text = PrintedEntry(entry, length);
                // An entry that is empty after trimming still takes its row but prints nothing.
                if (!text.empty())
                    Print(DoX(r.Left + list.LeftMargin + (column - 1) * list.ColumnWidth),
                          DoX(r.Top + (row - 1) * lh), text);
            });
        }
        m_drawing.Frame(object, r);
    }

    // ---- clue list ----

    void DoClues(int k, const PageObject& object) {
        const ClueListResults& list = m_results.Clues;
        const InchRect r = m_drawing.RectOf(object);
        SetUpFont(k, object);
        m_drawing.Background(object);
        const int lines = list.LinesPerColumn;
        // Only words that have line lengths from the run can be printed.
        int count = std::min(m_n, static_cast<int>(list.LineLengths.size()));
        if (m_results.CluesDidNotFit)
            count = std::clamp(list.FittedCount, 0, count);
        // PlaceClues stops at the last column, so clues that would need more columns are not
        // printed.
        const int columns = std::clamp(m_options.NumColumns, 1, kMaxColumns);
        if (lines > 0) {
            const double lh = r.Height() / lines;
            // A column holds the number, the gap and the clue text side by side, so one column
            // starts this far from the last.
            const double columnStep = list.NumberWidth + list.GapWidth + list.ClueWidth;
            std::vector<int> lineCounts;
            for (int i = 0; i < count; ++i)
                lineCounts.push_back(
                    static_cast<int>(list.LineLengths[static_cast<std::size_t>(i)].size()));
            // Each clue starts on its own row, below the previous one. A clue that would pass the
            // bottom moves to row 1 of the next column.
            const std::vector<CluePlace> places = PlaceClues(lineCounts, lines, columns);
            for (std::size_t i = 0; i < places.size(); ++i) {
                const auto [row, column] = places[i];
                // Clues are numbered by their position i in the list, from 1.
                Print(DoX(r.Left + list.LeftMargin + (column - 1) * columnStep),
                      DoX(r.Top + (row - 1) * lh), std::to_string(i + 1) + ".");
                const int entry = static_cast<int>(i) + 1;
                const std::string clue = ClueText(m_record.Word(entry), m_record.Clue(entry),
                                                  m_options.AnswerKey, m_options.ClueUnderscore);
                // j counts the clue's lines from 1, so line j sits row + j - 2 line heights below
                // the top.
                ForEachTextLine(clue, list.LineLengths[i], {}, [&](int j, const std::string& text) {
                    Print(DoX(r.Left + list.NumberWidth + list.LeftMargin +
                              (column - 1) * columnStep),
                          DoX(r.Top + (row + j - 2) * lh), text);
                });
            }
        }
        m_drawing.Frame(object, r);
    }

    // ---- text ----

    void DoText(int k, const PageObject& object) {
        // Text objects take their entries in m_results.Texts in drawing order. From
        // kMaxTextObjects on, they all use that last slot.
        const int ordinal = std::min(++m_textOrdinal, RenderResults::kMaxTextObjects);
        const InchRect r = m_drawing.RectOf(object);
        SetUpFont(k, object);
        m_drawing.Background(object);
        const int th = TextHeight();
        // A text object without a results entry still gets its background and frame, but no lines.
        if (ordinal <= static_cast<int>(m_results.Texts.size())) {
            const TextResults& lines = m_results.Texts[static_cast<std::size_t>(ordinal - 1)];
            ForEachTextLine(object.Text(), lines.LineLengths, lines.ParagraphStart,
                            [&](int j, const std::string& line) {
                                // Each line is aligned on its own width, one TextHeight below the
                                // last. Empty lines that are skipped keep their row, because j
                                // counts them.
                                Print(m_drawing.AlignedX(object, r, TextWidth(line)),
                                      DoX(r.Top) + (j - 1) * th, line);
                            });
        }
        m_drawing.Frame(object, r);
    }

    // ---- rectangle and circle ----

    void DoRect(const PageObject& object) { m_drawing.DoRect(object); }

    const PuzzleRecord& m_record;
    const PrintOptions& m_options;
    const RenderResults& m_results;
    const TextMetrics& m_metrics;
    RandomSource& m_random;
    PixelCanvas& m_canvas;
    PageLayoutRecord m_layout;
    FontSpec m_font;
    double m_scale = 0;
    // Number of words from the results, never negative.
    int m_n = 0;
    // How many text objects have been drawn so far; it picks their entry in m_results.Texts.
    int m_textOrdinal = 0;
    ObjectDrawing<PixelUnits> m_drawing;
};

} // namespace

// Gives one warning as soon as any used object is a picture, because DoBitmap draws nothing.
std::vector<Message> MetafileWarnings(const PuzzleRecord& printCopy) {
    const PageLayoutRecord layout(printCopy.PageLayout());
    for (int k = 1; k <= layout.UsedObjectCount(); ++k)
        if (layout.Object(k).Kind() == static_cast<std::int16_t>(PageObjectKind::Bitmap))
            return {{kMetafileBitmapsWarning, "Warning"}};
    return {};
}

MetafileInfo MetafileInfoFor(double pageWidth, double pageHeight) {
    const double w = PageSide(pageWidth, kDefaultWidth);
    const double h = PageSide(pageHeight, kDefaultHeight);
    MetafileInfo info;
    // The page in metafile pixels, kept within 1..kMaxPixels so that the 16-bit coordinates of a
    // WMF can hold it.
    info.PixelWidth = std::clamp(Trunc(w * kMetafilePixelsPerInch), 1, kMaxPixels);
    info.PixelHeight = std::clamp(Trunc(h * kMetafilePixelsPerInch), 1, kMaxPixels);
    info.PhysicalWidth = Trunc(w * 2540 * 1.2);
    info.PhysicalHeight = Trunc(h * 2540 * 1.2);
    info.Creator = kMetafileCreator;
    info.Description = kMetafileDescription;
    return info;
}

void DrawMetafilePage(const PuzzleRecord& printCopy, const PrintOptions& options,
                      const RenderResults& results, const TextMetrics& metrics,
                      RandomSource& random, PixelCanvas& canvas) {
    MetafilePainter(printCopy, options, results, metrics, random, canvas).Paint();
}

std::string WriteMetafile(const PuzzleRecord& printCopy, const PrintOptions& options,
                          const RenderResults& results, const TextMetrics& metrics,
                          RandomSource& random, MetafileKind kind) {
    // Both formats take the same info; only the writer differs.
    const MetafileInfo info = MetafileInfoFor(results.PageWidth, results.PageHeight);
    if (kind == MetafileKind::Wmf) {
        WmfWriter writer(info);
        // The writer is the canvas itself, so the drawing goes straight into it and Bytes returns
        // the finished file.
        DrawMetafilePage(printCopy, options, results, metrics, random, writer);
        return writer.Bytes();
    }
    EmfWriter writer(info);
    DrawMetafilePage(printCopy, options, results, metrics, random, writer);
    return writer.Bytes();
}

} // namespace vorlane
