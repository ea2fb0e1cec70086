#pragma once

#include "core/puzzle_record.h"
#include "core/random_source.h"
#include "core/text.h"
#include "layouts/page_object.h"
#include "render/page_objects.h"
#include "render/render_results.h"
#include "render/report_canvas.h"
#include "render/report_renderer.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// The object drawing that the printed page and the metafile share: frames, rectangles and
// circles, the puzzle grid with its answer key, and where list entries and text lines go.
// Geometry is worked out in inches; a units policy carries it onto its canvas:
//   using Coord, Point, Rect;       the canvas's numbers, points and rectangles
//   Coord X(double inches);         a position or a length
//   Point At(InchPoint); Rect Box(const InchRect&);
//   Rect Grown(const Rect&, int by); by device pixels on every side (inward when negative)
//   Canvas();                       SetPenColor, SetBrushColor, SetBrushSolid, FillRect(Rect),
//                                   Ellipse(Rect), Arc(Rect, Point, Point) of the canvas
//   MoveTo(Point); LineTo(Point);
//   TextBackground(bool transparent); SolidBrushAfterText();
namespace vorlane {

inline constexpr const char* kLineSample = "ABCWjkl";
inline constexpr int kMaxFrameWidth = 50;
inline constexpr int kMaxColumns = 330;
inline constexpr int kMinFontSize = 1, kMaxFontSize = 500;

inline bool StartsWithCrLf(std::string_view text) {
    return text.size() >= 2 && text.substr(0, 2) == "\r\n";
}

// The object's rectangle in inches at a scale of inches per design pixel.
InchRect ObjectRect(const PageObject& object, double scale);

// The object's font at a size (clamped to what a canvas can take).
FontSpec ObjectFont(const PageObject& object, int size);

// The texts of word list entries 1..n in printed order by the options' word list treatment:
// sorted stored words, scrambled or partial working texts. Scrambling draws from random.
std::vector<std::string> WordListTexts(const PuzzleRecord& record, const PrintOptions& options,
                                       int n, RandomSource& random);

// The first length characters of a list entry, without leading and trailing spaces.
std::string PrintedEntry(std::string_view text, int length);

// Calls place(j, row, column) for the entries j = 0..count - 1 of a list of lines rows to a
// column, filling each column from row 1.
template <class Place> void ForEachListRow(int count, int lines, Place place) {
    int row = 1, column = 1;
    for (int j = 0; j < count; ++j) {
        if (row > lines) {
            row = 1;
            ++column;
        }
        place(j, row, column);
        ++row;
    }
}

struct CluePlace {
    int Row = 0;
    int Column = 0;
};

// Where the clues of the given line counts start: each below the previous one, or at row 1
// of the next column when it would end below line lines. Stops before the first clue that
// would need column columns + 1; nothing is placed when not one line fits.
std::vector<CluePlace> PlaceClues(const std::vector<int>& lineCounts, int lines, int columns);

// Calls print(j, line) for the lines j = 1.. of a text cut into lines of the given lengths:
// each line without leading and trailing spaces, the CR LF of a paragraph start removed,
// empty lines left out.
template <class Print>
void ForEachTextLine(std::string_view text, const std::vector<int>& lengths,
                     const std::vector<bool>& paragraphStart, Print print) {
    std::size_t start = 0;
    for (std::size_t index = 0; index < lengths.size(); ++index) {
        const std::size_t length = static_cast<std::size_t>(std::max(lengths[index], 0));
        std::string line = Trim(text.substr(std::min(start, text.size()), length));
        start += length;
        if (index < paragraphStart.size() && paragraphStart[index] && StartsWithCrLf(line))
            line = Trim(std::string_view(line).substr(2));
        if (!line.empty())
            print(static_cast<int>(index) + 1, line);
    }
}

// The drawing of page objects in one unit.
template <class Units> class ObjectDrawing {
public:
    using Coord = typename Units::Coord;
    using Point = typename Units::Point;
    using Rect = typename Units::Rect;

    ObjectDrawing(Units units, const PuzzleRecord& record, const PrintOptions& options)
        : m_units(std::move(units)), m_record(record), m_options(options) {}

    Units& Unit() { return m_units; }

    // Inches per design pixel of the page.
    void SetScale(double scale) { m_scale = scale; }
    InchRect RectOf(const PageObject& object) const { return ObjectRect(object, m_scale); }

    // Text of the object with its background left as it is, or painted.
    void Background(const PageObject& object) { m_units.TextBackground(object.Transparent()); }

    void Outline(const Rect& r) {
        m_units.MoveTo(Point{r.Left, r.Top});
        m_units.LineTo(Point{r.Right, r.Top});
        m_units.LineTo(Point{r.Right, r.Bottom});
        m_units.LineTo(Point{r.Left, r.Bottom});
        m_units.LineTo(Point{r.Left, r.Top});
    }

    static int FrameWidth(const PageObject& object) {
        return std::clamp<int>(object.BorderWidth(), 0, kMaxFrameWidth);
    }

    // BorderWidth one-pixel outlines growing outward from the object's rectangle.
    void Frame(const PageObject& object, const InchRect& r) {
        if (!object.Border())
            return;
        m_units.Canvas().SetPenColor(object.BorderColor());
        for (int c = 0; c < FrameWidth(object); ++c)
            Outline(m_units.Grown(m_units.Box(r), c));
    }

    // Where a text of that width starts in the rectangle by the object's alignment.
    Coord AlignedX(const PageObject& object, const InchRect& r, Coord width) const {
        switch (object.Alignment()) {
        case 2:
            return m_units.X(r.Left) + (m_units.X(r.Width()) - width) / 2;
        case 3:
            return m_units.X(r.Left + r.Width()) - width;
        default:
            return m_units.X(r.Left);
        }
    }

    void DoRect(const PageObject& object) {
        const Rect r = m_units.Box(RectOf(object));
        const bool circle = object.Kind() == static_cast<std::int16_t>(PageObjectKind::Circle);
        auto& canvas = m_units.Canvas();
        m_units.SolidBrushAfterText();
        if (object.Filled()) {
            canvas.SetPenColor(object.FillColor());
            canvas.SetBrushColor(object.FillColor());
            if (circle)
                canvas.Ellipse(r);
            else
                canvas.FillRect(r);
        }
        if (object.Border()) {
            canvas.SetPenColor(object.BorderColor());
            for (int c = 0; c < FrameWidth(object); ++c) {
                const Rect g = m_units.Grown(r, c);
                if (circle) {
                    const Coord cy = (g.Top + g.Bottom) / 2;
                    canvas.Arc(g, Point{g.Right, cy}, Point{g.Left, cy});
                    canvas.Arc(g, Point{g.Left, cy}, Point{g.Right, cy});
                } else {
                    Outline(g);
                }
            }
        }
    }

    // The square cells of the last grid drawn.
    const GridGeometry& Grid() const { return m_grid; }

    // The puzzle grid: background, grid lines, letters, and the answer key of words 1..n.
    // letterFont() sets the letters' font; printLetter(cell, text) prints one letter in its
    // cell (inches).
    template <class LetterFont, class PrintLetter>
    void DoPuzz(const PageObject& object, int n, LetterFont letterFont, PrintLetter printLetter) {
        const InchRect r = RectOf(object);
        const int gw = m_record.UsedWidth(), gh = m_record.UsedHeight();
        m_grid = SquareGridIn(r.Left, r.Top, r.Width(), r.Height(), gw, gh);
        auto& canvas = m_units.Canvas();
        auto exists = [&](int row, int column) {
            return m_record.WordGridCell(PuzzleRecord::CellIndex(row, column)) != 0;
        };

        if (!object.Filled()) {
            canvas.SetBrushColor(object.GridBackColor());
            for (int row = 1; row <= gh; ++row)
                for (int column = 1; column <= gw; ++column)
                    if (exists(row, column))
                        canvas.FillRect(m_units.Box(CellRect(row, column)));
        }

        if (m_options.UseGrid) {
            canvas.SetPenColor(object.GridLineColor());
            const int lineWidth = std::clamp<int>(object.GridLineWidth(), 0, kMaxFrameWidth);
            for (int row = 1; row <= gh; ++row)
                for (int column = 1; column <= gw; ++column) {
                    if (!exists(row, column))
                        continue;
                    const Rect cell = m_units.Box(CellRect(row, column));
                    if (lineWidth < 2) {
                        Outline(cell);
                    } else {
                        for (int t = 0; t < lineWidth; ++t)
                            Outline(m_units.Grown(cell, -t));
                    }
                }
        }

        m_units.TextBackground(true);
        letterFont();
        for (int row = 1; row <= gh; ++row)
            for (int column = 1; column <= gw; ++column) {
                const int cell = PuzzleRecord::CellIndex(row, column);
                unsigned char letter = m_record.WordGridCell(cell);
                if (letter == 0)
                    continue;
                if (letter == ' ')
                    letter = m_record.FillGridCell(cell);
                if (m_options.LowerCase)
                    letter = LowerCase1252(letter);
                printLetter(CellRect(row, column), std::string(1, static_cast<char>(letter)));
            }
        m_units.SolidBrushAfterText();

        if (m_options.AnswerKey) {
            canvas.SetPenColor(0x000000);
            for (int i = 1; i <= n; ++i)
                if (m_record.Placed(i))
                    Capsule(i);
            if (m_record.HiddenPhraseUsed()) {
                canvas.SetBrushSolid(false);
                for (int row = 1; row <= gh; ++row)
                    for (int column = 1; column <= gw; ++column)
                        if (m_record.WordGridCell(PuzzleRecord::CellIndex(row, column)) == ' ')
                            canvas.Ellipse(m_units.Box(CellRect(row, column)));
                canvas.SetBrushSolid(true);
            }
        }
    }

private:
    InchRect CellRect(int row, int column) const {
        return {m_grid.Left + (column - 1) * m_grid.CellWidth,
                m_grid.Top + (row - 1) * m_grid.CellHeight, m_grid.Left + column * m_grid.CellWidth,
                m_grid.Top + row * m_grid.CellHeight};
    }

    // Two lines along the word's cells and an arc round each end cell: a stadium round a
    // straight word, quarter arcs on the outer corners of a diagonal one.
    void Capsule(int i) {
        const int start = std::clamp<int>(m_record.StartCell(i), 1, PuzzleRecord::kCellCount);
        const int end = std::clamp<int>(m_record.EndCell(i), 1, PuzzleRecord::kCellCount);
        const int rs = PuzzleRecord::CellRow(start), cs = PuzzleRecord::CellColumn(start);
        const int re = PuzzleRecord::CellRow(end), ce = PuzzleRecord::CellColumn(end);
        const InchRect s = CellRect(rs, cs), e = CellRect(re, ce);
        // The midpoints of a cell's top, bottom, left and right edges.
        auto T = [&](const InchRect& c) { return m_units.At({(c.Left + c.Right) / 2, c.Top}); };
        auto B = [&](const InchRect& c) { return m_units.At({(c.Left + c.Right) / 2, c.Bottom}); };
        auto L = [&](const InchRect& c) { return m_units.At({c.Left, (c.Top + c.Bottom) / 2}); };
        auto R = [&](const InchRect& c) { return m_units.At({c.Right, (c.Top + c.Bottom) / 2}); };
        auto draw = [&](Point l1a, Point l1b, Point l2a, Point l2b, Point sa, Point sb, Point ea,
                        Point eb) {
            m_units.MoveTo(l1a);
            m_units.LineTo(l1b);
            m_units.MoveTo(l2a);
            m_units.LineTo(l2b);
            m_units.Canvas().Arc(m_units.Box(s), sa, sb);
            m_units.Canvas().Arc(m_units.Box(e), ea, eb);
        };
        if (cs < ce) {
            if (re == rs) // E
                draw(T(s), T(e), B(s), B(e), T(s), B(s), B(e), T(e));
            else if (rs < re) // SE
                draw(L(s), B(e), T(s), R(e), T(s), L(s), B(e), R(e));
            else // NE
                draw(L(s), T(e), B(s), R(e), L(s), B(s), R(e), T(e));
        } else if (cs > ce) {
            if (re == rs) // W
                draw(T(s), T(e), B(s), B(e), B(s), T(s), T(e), B(e));
            else if (rs < re) // SW
                draw(T(s), L(e), R(s), B(e), R(s), T(s), L(e), B(e));
            else // NW
                draw(B(s), L(e), R(s), T(e), B(s), R(s), T(e), L(e));
        } else if (rs < re) { // S
            draw(L(s), L(e), R(s), R(e), R(s), L(s), L(e), R(e));
        } else { // N, and a one-letter word
            draw(L(s), L(e), R(s), R(e), L(s), R(s), R(e), L(e));
        }
    }

    Units m_units;
    const PuzzleRecord& m_record;
    const PrintOptions& m_options;
    double m_scale = 0;
    GridGeometry m_grid;
};

} // namespace vorlane
