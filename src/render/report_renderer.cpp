/*
 * Draws one puzzle page onto a ReportCanvas and reports how its contents fit. PrintOptions come
 * from the settings and are then adjusted by the page layout. PageRenderer first sets the paper,
 * the scale and the bitmap pictures in BeforePrint, then hands itself to DrawPageObjects, which
 * calls back into its Do* methods once per object. Each method sets the object's font, shrinks it
 * while a MakeFit object does not fit, and records fitted sizes, line breaks and did-not-fit flags
 * in one RenderRun. Run turns those flags into warnings. RecordPage captures the drawing on a
 * RecordingCanvas, and StoreFittedFontSizes writes the fitted sizes back into a record's layout.
 */
#include "render/report_renderer.h"

#include "core/text.h"
#include "layouts/page_layout_record.h"
#include "render/object_drawing.h"
#include "render/page_objects.h"
#include "render/word_list_treatments.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace vorlane {

// Copies each print setting field by field; ForPrintCopy later overwrites the grid, case and
// column fields from the layout.
PrintOptions PrintOptions::FromSettings(const Settings& settings) {
    PrintOptions options;
    options.PrintTitle = settings.PrintTitle;
    options.PrintBody = settings.PrintBody;
    options.PrintWords = settings.PrintWords;
    options.PrintBonus = settings.PrintBonus;
    options.AnswerKey = settings.AnswerKey;
    options.UseGrid = settings.UseGrid;
    options.LowerCase = settings.LowerCase;
    options.NumColumns = settings.NumColumns;
    options.WordOption = settings.WordOption;
    options.ClueUnderscore = settings.ClueUnderscore;
    options.PartialUnderscore = settings.PartialUnderscore;
    options.FirstLetters = settings.FirstLetters;
    options.LastLetters = settings.LastLetters;
    return options;
}

// Settings first, layout second, so whatever the layout's grid and word objects say wins over the
// settings.
PrintOptions PrintOptions::ForPrintCopy(const Settings& settings, const PuzzleRecord& printCopy) {
    PrintOptions options = FromSettings(settings);
    options.ApplyLayout(PageLayoutRecord(printCopy.PageLayout()));
    return options;
}

void PrintOptions::ApplyLayout(const PageLayoutRecord& layout) {
    // Three columns when the layout has no word/clue object; with several grid or word objects,
    // the last one of each kind decides.
    NumColumns = 3;
    for (int k = 1; k <= layout.UsedObjectCount(); ++k) {
        const PageObject object = layout.Object(k);
        if (object.Kind() == static_cast<std::int16_t>(PageObjectKind::PuzzleGrid)) {
            UseGrid = object.Transparent();
            LowerCase = object.LowerCase();
        } else if (object.Kind() == static_cast<std::int16_t>(PageObjectKind::WordsClues)) {
            NumColumns = object.Columns();
        }
    }
}

namespace {

// One centimetre in inches (1 / 2.54).
constexpr double kCentimetresToInches = 0.3937007874015748;
// A clue may wrap to at most this many lines; BreakClue stops when an eighth would be needed.
constexpr int kMaxClueLines = 7;
// BreakText stops laying out a text object after this many lines.
constexpr int kMaxTextLines = 100;
// Caps the columns and the rows when a transparent bitmap is tiled over the page.
constexpr int kMaxTiles = 256; // per axis

// Only these names map to a canvas paper code; any other name, the empty one included, returns 0,
// which BeforePrint takes as a custom size.
int PaperCodeOf(const std::string& name) {
    if (name == "Letter")
        return kPaperLetter;
    if (name == "Legal")
        return kPaperLegal;
    if (name == "A4")
        return kPaperA4;
    if (name == "A5")
        return kPaperA5;
    if (name == "B5")
        return kPaperB5;
    if (name == "Executive")
        return kPaperExecutive;
    return 0;
}

// True for the empty string as well, since find_first_not_of then finds nothing.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// Inches on the report canvas; one-pixel steps in its device pixels.
class InchUnits {
public:
    using Coord = double;
    using Point = InchPoint;
    using Rect = InchRect;

    // Coordinates pass through unchanged because the report canvas already works in inches.
    explicit InchUnits(ReportCanvas& canvas) : m_canvas(&canvas) {}
    ReportCanvas& Canvas() const { return *m_canvas; }

    static double X(double inches) { return inches; }
    static InchPoint At(InchPoint point) { return point; }
    static const InchRect& Box(const InchRect& rect) { return rect; }

    // The rectangle moved outward by grow device pixels on every side (inward when negative).
    InchRect Grown(const InchRect& r, int grow) const {
        // The edge goes to device pixels, is moved, and comes back to inches. The sum is taken in
        // long long and clamped to int so that a huge coordinate plus the step cannot overflow the
        // int the canvas takes.
        auto move = [&](double inches, int by) {
            const long long pixels = static_cast<long long>(m_canvas->XInchToDevice(inches)) + by;
            return m_canvas->XDeviceToInch(static_cast<int>(std::clamp<long long>(
                pixels, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
        };
        return {move(r.Left, -grow), move(r.Top, -grow), move(r.Right, grow), move(r.Bottom, grow)};
    }

    void MoveTo(InchPoint point) { m_canvas->MoveTo(point.X, point.Y); }
    void LineTo(InchPoint point) { m_canvas->LineTo(point.X, point.Y); }
    void TextBackground(bool transparent) { m_canvas->SetTextTransparent(transparent); }
    // A text background is no brush on the report canvas: the brush stays as it is.
    void SolidBrushAfterText() {}

private:
    ReportCanvas* m_canvas;
};

// The drawer that DrawPageObjects calls for each object; the friend declaration lets the template
// reach the private Do* methods. Each instance draws one page and gathers that page's results in
// m_run.
class PageRenderer {
    template <class Drawer>
    friend bool vorlane::DrawPageObjects(const PuzzleRecord&, const PrintOptions&,
                                         PageLayoutRecord&, int, Drawer&, const ReportProgress&);

public:
    // m_layout is a copy of the record's layout, so the bonus question text DrawPageObjects writes
    // into it leaves the record untouched.
    PageRenderer(const PuzzleRecord& record, const PrintOptions& options, ReportCanvas& canvas,
                 RandomSource& random, const PictureLoader& pictures)
        : m_record(record), m_options(options), m_canvas(canvas), m_random(random),
          m_pictures(pictures), m_layout(record.PageLayout()),
          m_drawing(InchUnits(canvas), record, options) {}

    // When BeforePrint rejects the layout, no object is drawn. A run stopped by progress returns
    // before the fit warnings are added, though a missing-bitmap warning is already in it.
    RenderRun Run(const ReportProgress& progress) {
        if (BeforePrint())
            m_run.Aborted =
                !DrawPageObjects(m_record, m_options, m_layout, m_objectCount, *this, progress);
        if (m_run.Aborted)
            return std::move(m_run);
        if (m_run.Results.CluesDidNotFit)
            m_run.Warnings.push_back({kCluesWarning, "Warning"});
        if (m_run.Results.WordsDidNotFit)
            m_run.Warnings.push_back({kWordsWarning, "Warning"});
        if (std::ranges::any_of(m_run.Results.TextDidNotFit, [](bool b) { return b; }))
            m_run.Warnings.push_back({kTextWarning, "Warning"});
        return std::move(m_run);
    }

private:
    RenderResults& Results() { return m_run.Results; }

    // Returns false when the layout cannot be placed on the paper at all.
    bool BeforePrint() {
        // The paper must be set before anything else, because the scale and the bitmap tiling use
        // the page size the canvas reports.
        const std::string paper = m_layout.PaperName();
        if (const int code = PaperCodeOf(paper); code != 0) {
            m_canvas.SetPaper(code, m_layout.Portrait());
        } else {
            double width = m_layout.PageWidth(), height = m_layout.PageHeight();
            if (!m_layout.Inches()) {
                width *= kCentimetresToInches;
                height *= kCentimetresToInches;
            }
            // Each axis falls back on its own to letter size when it is not finite, not positive,
            // or over 1000 inches.
            if (!std::isfinite(width) || width <= 0 || width > 1000)
                width = 8.5;
            if (!std::isfinite(height) || height <= 0 || height > 1000)
                height = 11.0;
            m_canvas.SetCustomPaper(width, height);
        }
        // From here on the page size is the canvas's, not the layout's numbers.
        m_pageWidth = m_canvas.PageWidth();
        m_pageHeight = m_canvas.PageHeight();
        Results().PageWidth = m_pageWidth;
        Results().PageHeight = m_pageHeight;
        // Stored before the design check, so the results carry the page size and word count even
        // when the layout is rejected.
        m_n = m_record.PrintedWordCount();
        Results().WordCount = m_n;
        const int designWidth = m_layout.DesignWidth(), designHeight = m_layout.DesignHeight();
        // A zero or negative design size would make the scale a division by zero.
        if (designWidth <= 0 || designHeight <= 0)
            return false;
        // One scale for both axes, the smaller ratio, so the whole design fits the paper. Example:
        // an 8.5 x 11 in page and an 850 x 1000 design give min(0.01, 0.011) = 0.01 in per design
        // unit.
        m_scale = std::min(m_pageWidth / designWidth, m_pageHeight / designHeight);
        Results().Scale = m_scale;
        m_drawing.SetScale(m_scale);
        // DoText numbers text objects from 1 in drawing order.
        m_textOrdinal = 0;
        m_objectCount = m_layout.UsedObjectCount();
        bool missing = false;
        // Pictures are loaded ahead and stored at index k - 1. A bitmap object with no file name
        // keeps an empty picture and does not count as missing. All missing files give a single
        // warning.
        for (int k = 1; k <= m_objectCount; ++k) {
            const PageObject object = m_layout.Object(k);
            if (object.Kind() != static_cast<std::int16_t>(PageObjectKind::Bitmap))
                continue;
            const std::string file = object.BitmapFile();
            if (file.empty())
                continue;
            if (std::optional<PictureRef> picture = m_pictures.Load(file))
                m_picture[static_cast<std::size_t>(k - 1)] = *picture;
            else
                missing = true;
        }
        if (missing)
            m_run.Warnings.push_back({kMissingBitmapsWarning, "Warning"});
        return true;
    }

    // ---- common steps ----

    void SetUpFont(int k, const PageObject& object) {
        // Starts from the object's own font size. Every font change records the size for object k,
        // so the last value recorded is the size the object was drawn with.
        m_font = ObjectFont(object, object.FontSize());
        m_canvas.SetFont(m_font);
        RecordFontSize(k);
    }

    void SetFontSize(int k, int size) {
        m_font.Size = size;
        m_canvas.SetFont(m_font);
        RecordFontSize(k);
    }
    // One point smaller per step of a fitting loop.
    void Shrink(int k) { SetFontSize(k, m_font.Size - 1); }
    void RecordFontSize(int k) {
        Results().FittedFontSize[static_cast<std::size_t>(k - 1)] =
            static_cast<std::int16_t>(m_font.Size);
    }

    // Whole lines of the sample text that fit in height, truncated. Zero when either height is not
    // positive or is NaN. The cap keeps the int conversion in range. Example: a 2 in box and 0.17
    // in lines give 11.76, so 11.
    int LinesIn(double height) const {
        const double lh = m_canvas.TextHeight(kLineSample);
        if (!(lh > 0) || !(height > 0))
            return 0;
        return static_cast<int>(std::min(height / lh, 1e6));
    }

    // ---- title and bonus question ----

    void DoTextLine(int k, const PageObject& object, const std::string& text) {
        const InchRect r = m_drawing.RectOf(object);
        SetUpFont(k, object);
        // Shrinks until the text is strictly narrower and shorter than the rectangle, or the font
        // reaches 2 points, whichever comes first.
        if (object.MakeFit()) {
            while (m_font.Size > 2 && (m_canvas.TextWidth(text) >= r.Width() ||
                                       m_canvas.TextHeight(text) >= r.Height()))
                Shrink(k);
        }
        m_drawing.Background(object);
        const double x = m_drawing.AlignedX(object, r, m_canvas.TextWidth(text));
        // r.Bottom - Height / 2 is the rectangle's middle; adding half of ascent minus descent
        // centres the glyphs on it. Example: Top 1, Bottom 2, ascent 0.15, descent 0.05 give y =
        // 1.5 + 0.05 = 1.55.
        const double y =
            r.Bottom - r.Height() / 2 + (m_canvas.FontAscent() - m_canvas.FontDescent()) / 2;
        m_canvas.PrintText(x, y, text);
        // The background is drawn before the text and the frame after it, so the frame lies on
        // top.
        m_drawing.Frame(object, r);
    }

    // ---- puzzle grid ----

    void DoPuzz(int k, const PageObject& object) {
        // m_drawing lays out the grid and calls back twice: once to choose the font after the cell
        // size is known, since that step reads Grid().CellWidth, and once per cell to print its
        // letter.
        m_drawing.DoPuzz(
            object, m_n,
            [&] {
                SetUpFont(k, object);
                // The letters shrink until a "W" fits the cell; 4 points ends the search
                // untested, and a smaller starting size is searched down to 1 point.
                while (m_font.Size != 4 && m_font.Size > kMinFontSize &&
                       !(m_canvas.TextWidth("W") < m_drawing.Grid().CellWidth))
                    Shrink(k);
            },
            [&](const InchRect& cell, const std::string& text) {
                const GridGeometry& grid = m_drawing.Grid();
                // Centred across the cell, and vertically by lifting the baseline by the descent
                // plus half the spare height. Example: cell height 0.3, text height 0.2 and
                // descent 0.04 put the baseline 0.09 above the cell's bottom.
                m_canvas.PrintText(cell.Left + (grid.CellWidth - m_canvas.TextWidth(text)) / 2,
                                   cell.Bottom - m_canvas.FontDescent() -
                                       (grid.CellHeight - m_canvas.TextHeight(text)) / 2,
                                   text);
            });
    }

    // ---- word list ----

    struct WordEntry {
        std::string Text; // as it is measured and printed
        // Characters printed for the entry; 0 marks a too-wide entry in a box that is not MakeFit,
        // which keeps its slot but prints nothing.
        int PrintedLength = 0;
    };

    // m_random is passed on, so the entries depend on the random source's state when the word list
    // is drawn.
    std::vector<WordEntry> WordEntries() {
        std::vector<WordEntry> entries;
        for (std::string& text : WordListTexts(m_record, m_options, m_n, m_random))
            entries.push_back({std::move(text)});
        return entries;
    }

    // A layout asking for zero or negative columns still gets one, and never more than
    // kMaxColumns.
    int Columns() const { return std::clamp(m_options.NumColumns, 1, kMaxColumns); }

    // Places the entries; returns the fitted count when an entry fails, nothing when all fit.
    std::optional<int> FitWords(std::vector<WordEntry>& entries, int lines, double columnWidth,
                                bool strict) {
        // With no line to fill, an empty list still counts as fitting; any entry fails at index 0.
        if (lines <= 0)
            return entries.empty() ? std::nullopt : std::optional<int>(0);
        // Entries fill a column top to bottom, then move to the next column. Example: 3 lines, 2
        // columns and 7 entries: the seventh (j = 6) would open column 3, so 6 is returned.
        int row = 1, column = 1;
        for (std::size_t j = 0; j < entries.size(); ++j) {
            if (row > lines) {
                row = 1;
                ++column;
            }
            if (column > Columns())
                return static_cast<int>(j);
            WordEntry& entry = entries[j];
            // A strict box fails at its first too-wide entry; otherwise the entry gets length 0
            // and placing goes on.
            const bool wide = m_canvas.TextWidth(entry.Text) > columnWidth;
            if (wide && strict)
                return static_cast<int>(j);
            entry.PrintedLength = wide ? 0 : static_cast<int>(entry.Text.size());
            ++row;
        }
        return std::nullopt;
    }

    void DoWords(int k, const PageObject& object) {
        std::vector<WordEntry> entries = WordEntries();
        const InchRect r = m_drawing.RectOf(object);
        SetUpFont(k, object);
        // Only a MakeFit object shrinks its font. The loop ends on a fit, in a box that is not
        // MakeFit, or at 3 points.
        const bool strict = object.MakeFit();
        int lines = 0;
        double margin = 0, columnWidth = 0;
        std::optional<int> failed;
        while (true) {
            lines = LinesIn(r.Height());
            // Recomputed on every pass because the margin and column width follow the shrinking
            // font.
            margin = m_canvas.TextWidth("9") * 0.25;
            columnWidth = (r.Width() - margin) / Columns();
            failed = FitWords(entries, lines, columnWidth, strict);
            if (!failed || !strict || m_font.Size <= 3)
                break;
            Shrink(k);
        }
        // After a strict fit every entry is printed in full, since none was allowed to be too
        // wide.
        if (strict)
            for (WordEntry& entry : entries)
                entry.PrintedLength = static_cast<int>(entry.Text.size());
        // The index of the first entry that failed is also the number of entries before it, all of
        // which are printed.
        const int fitted = failed ? *failed : static_cast<int>(entries.size());
        if (failed)
            Results().WordsDidNotFit = true;
        WordListResults& out = Results().Words;
        out = {lines, margin, columnWidth, fitted, {}};
        for (const WordEntry& entry : entries)
            out.PrintedLengths.push_back(entry.PrintedLength);

        m_drawing.Background(object);
        if (lines > 0) {
            // Rows divide the box evenly, not by the font's line height. Each baseline sits 0.8 of
            // the way down its row. Example: a 2 in box with 10 lines gives lh = 0.2, so row 1
            // prints at Top + 0.16.
            const double lh = r.Height() / lines;
            ForEachListRow(fitted, lines, [&](int j, int row, int column) {
                const WordEntry& entry = entries[static_cast<std::size_t>(j)];
                const std::string text = PrintedEntry(entry.Text, entry.PrintedLength);
                if (!text.empty())
                    m_canvas.PrintText(r.Left + margin + (column - 1) * columnWidth,
                                       r.Top + row * lh - 0.2 * lh, text);
            });
        }
        m_drawing.Frame(object, r);
    }

    // ---- clue list ----

    struct BrokenClue {
        std::vector<std::string> Lines;
        bool Failed = false;
    };

    // Wraps greedily: while a line is too wide, its last word with its trailing spaces moves to
    // the front of carry, which becomes the next line. A word that alone is too wide empties the
    // line. Such a clue fails at once when the box is not MakeFit. In a MakeFit box, the empty
    // lines pile up until the line limit makes it fail.
    BrokenClue BreakClue(const std::string& text, double width, bool strict) const {
        BrokenClue clue;
        std::string line = text, carry;
        while (true) {
            bool emptied = false;
            while (m_canvas.TextWidth(line) >= width) {
                if (line.empty()) {
                    emptied = true;
                    break;
                }
                // Example: for "red fox ", cut is 7 and the space before it is at 3, so from is 4.
                // "fox " moves to carry and "red " stays. An all-space line gives cut 0 and moves
                // whole.
                std::size_t cut = line.find_last_not_of(' ');
                cut = cut == std::string::npos ? 0 : cut + 1;
                const std::size_t wordStart = line.find_last_of(' ', cut == 0 ? 0 : cut - 1);
                const std::size_t from =
                    cut == 0 ? 0 : (wordStart == std::string::npos ? 0 : wordStart + 1);
                carry.insert(0, line.substr(from));
                line.resize(from);
            }
            // An empty line with words still to place means the next word cannot fit on any line.
            if (line.empty() && !IsBlank(carry))
                emptied = true;
            // Seven lines are already kept. The clue fails only in a MakeFit box; otherwise it is
            // cut to seven lines without a flag.
            if (static_cast<int>(clue.Lines.size()) == kMaxClueLines) {
                // An eighth line would be needed.
                if (strict)
                    clue.Failed = true;
                return clue;
            }
            clue.Lines.push_back(line);
            if (emptied && !strict) {
                clue.Failed = true;
                return clue;
            }
            if (carry.empty())
                return clue;
            line = std::move(carry);
            carry.clear();
        }
    }

    // The clue texts are built once; each fitting pass breaks and places them again with the
    // current font.
    void DoClues(int k, const PageObject& object) {
        std::vector<std::string> texts;
        for (int i = 1; i <= m_n; ++i)
            texts.push_back(ClueText(m_record.Word(i), m_record.Clue(i), m_options.AnswerKey,
                                     m_options.ClueUnderscore));
        const InchRect r = m_drawing.RectOf(object);
        SetUpFont(k, object);
        const bool strict = object.MakeFit();
        const int columns = Columns();
        ClueListResults layout;
        std::vector<BrokenClue> clues;
        std::vector<CluePlace> places;
        bool failed = false;
        while (true) {
            layout = {};
            clues.clear();
            places.clear();
            failed = false;
            const double nine = m_canvas.TextWidth("9");
            layout.LinesPerColumn = LinesIn(r.Height());
            // Room for the number and its period: two digit widths up to 9 clues, three up to 99,
            // four beyond.
            layout.NumberWidth = nine * (m_n > 99 ? 4 : m_n > 9 ? 3 : 2);
            layout.GapWidth = nine * 2;
            layout.LeftMargin = nine * 0.25;
            // Example: width 6, a digit 0.1 wide, 3 columns and 20 clues give NumberWidth 0.3, gap
            // 0.2 and margin 0.025, so ClueWidth = (6 - 1.325) / 3 ≈ 1.558.
            layout.ClueWidth = (r.Width() - (columns * layout.NumberWidth +
                                             (columns - 1) * layout.GapWidth + layout.LeftMargin)) /
                               columns;
            const int lines = layout.LinesPerColumn;
            // -1 while no clue limits the count. In a MakeFit box the first failed clue ends what
            // is printed; otherwise a failed clue is still printed with the lines it kept.
            int fitted = -1;
            for (const std::string& text : texts) {
                clues.push_back(BreakClue(text, layout.ClueWidth, strict));
                if (clues.back().Failed) {
                    failed = true;
                    if (strict && fitted < 0)
                        fitted = static_cast<int>(clues.size()) - 1;
                }
            }
            std::vector<int> lineCounts;
            for (const BrokenClue& clue : clues)
                lineCounts.push_back(static_cast<int>(clue.Lines.size()));
            places = PlaceClues(lineCounts, lines, columns);
            // Fewer places than clues means the columns ran out; the printed count is the smaller
            // of the placed count and the first failed clue.
            if (places.size() < clues.size()) {
                failed = true;
                const int placed = static_cast<int>(places.size());
                fitted = fitted < 0 ? placed : std::min(fitted, placed);
            }
            layout.FittedCount = fitted < 0 ? static_cast<int>(clues.size()) : fitted;
            if (!failed || !strict || m_font.Size <= 3)
                break;
            Shrink(k);
        }
        if (failed)
            Results().CluesDidNotFit = true;
        // Line lengths are kept for every clue, printed or not.
        for (const BrokenClue& clue : clues) {
            std::vector<int> lengths;
            for (const std::string& line : clue.Lines)
                lengths.push_back(static_cast<int>(line.size()));
            layout.LineLengths.push_back(std::move(lengths));
        }
        Results().Clues = layout;

        m_drawing.Background(object);
        const int lines = layout.LinesPerColumn;
        if (lines > 0) {
            const double lh = r.Height() / lines;
            // Also bounded by the places, so no clue is printed without a position.
            const int printed = std::min<int>(layout.FittedCount, static_cast<int>(places.size()));
            for (int i = 0; i < printed; ++i) {
                const auto [row, column] = places[static_cast<std::size_t>(i)];
                const double x =
                    r.Left + layout.LeftMargin +
                    (column - 1) * (layout.NumberWidth + layout.GapWidth + layout.ClueWidth);
                // The number goes on the clue's first row; its lines follow on successive rows,
                // indented by the number width.
                m_canvas.PrintText(x, r.Top + row * lh - 0.2 * lh, std::to_string(i + 1) + ".");
                const BrokenClue& clue = clues[static_cast<std::size_t>(i)];
                for (std::size_t j = 0; j < clue.Lines.size(); ++j) {
                    const std::string text = Trim(clue.Lines[j]);
                    const int lineRow = row + static_cast<int>(j);
                    if (!text.empty())
                        m_canvas.PrintText(x + layout.NumberWidth, r.Top + lineRow * lh - 0.2 * lh,
                                           text);
                }
            }
        }
        m_drawing.Frame(object, r);
    }

    // ---- text ----

    // The next token from pos: an optional CR LF, the spaces after it and a run of other
    // characters up to the next space or CR LF.
    static std::string_view NextToken(std::string_view text, std::size_t& pos) {
        // The view keeps the CR LF and the spaces, so consecutive tokens tile the text and a line
        // is one span of it. Example: "ab  cd\r\nef" gives "ab", "  cd" and "\r\nef", then an
        // empty token at the end.
        const std::size_t start = pos;
        if (StartsWithCrLf(text.substr(pos)))
            pos += 2;
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        while (pos < text.size() && text[pos] != ' ' && !StartsWithCrLf(text.substr(pos)))
            ++pos;
        return text.substr(start, pos - start);
    }

    struct TextLayout {
        TextResults Lines;
        bool Failed = false;
    };

    // A line is the span [lineStart, lineStart + lineLength) of text. Tokens join it while the
    // wider span still fits, and a token starting with CR LF always opens a new line, flagged as a
    // paragraph start.
    TextLayout BreakText(std::string_view text, double width, int maxLines) const {
        TextLayout layout;
        std::size_t pos = 0;
        std::string_view first = NextToken(text, pos);
        std::size_t lineStart = 0, lineLength = first.size();
        layout.Lines.ParagraphStart.push_back(StartsWithCrLf(first));
        auto lineText = [&] { return text.substr(lineStart, lineLength); };
        // Records the current line; false when it is wider than the object.
        auto finish = [&] {
            layout.Lines.LineLengths.push_back(static_cast<int>(lineLength));
            if (m_canvas.TextWidth(lineText()) > width) {
                layout.Failed = true;
                return false;
            }
            return true;
        };
        while (true) {
            const std::string_view token = NextToken(text, pos);
            // An empty or all-space token ends the text; the last line is recorded as it stands.
            if (IsBlank(token)) {
                finish();
                break;
            }
            const bool paragraph = StartsWithCrLf(token);
            if (!paragraph &&
                m_canvas.TextWidth(text.substr(lineStart, lineLength + token.size())) <= width) {
                lineLength += token.size();
                continue;
            }
            // A line wider than the box, such as one long word, stops the layout; the rest of the
            // text gets no lines.
            if (!finish())
                break;
            if (layout.Lines.LineCount() == kMaxTextLines) {
                layout.Failed = true;
                break;
            }
            // The next line starts right after the last, taking the token's leading CR LF and
            // spaces with it.
            lineStart += lineLength;
            lineLength = token.size();
            layout.Lines.ParagraphStart.push_back(paragraph);
        }
        layout.Lines.ParagraphStart.resize(layout.Lines.LineLengths.size());
        // More lines than the box holds fail and are cut to maxLines, a negative count being taken
        // as 0.
        if (layout.Lines.LineCount() > maxLines) {
            layout.Failed = true;
            layout.Lines.LineLengths.resize(static_cast<std::size_t>(std::max(maxLines, 0)));
            layout.Lines.ParagraphStart.resize(layout.Lines.LineLengths.size());
        }
        return layout;
    }

    void DoText(int k, const PageObject& object) {
        // Text objects past kMaxTextObjects share the last results slot; Texts grows to hold at
        // least this ordinal.
        const int ordinal = std::min(++m_textOrdinal, RenderResults::kMaxTextObjects);
        Results().Texts.resize(static_cast<std::size_t>(
            std::max<int>(ordinal, static_cast<int>(Results().Texts.size()))));
        const std::string text = object.Text();
        const InchRect r = m_drawing.RectOf(object);
        SetUpFont(k, object);
        TextLayout layout;
        double lh = 0;
        while (true) {
            lh = m_canvas.TextHeight(kLineSample);
            const int maxLines = LinesIn(r.Height());
            layout = BreakText(text, r.Width(), maxLines);
            // A blank text in a box too low for one line is no failure and lays out no lines.
            if (maxLines == 0 && IsBlank(text))
                layout = {};
            if (!layout.Failed || !object.MakeFit() || m_font.Size <= 3)
                break;
            Shrink(k);
        }
        if (layout.Failed)
            Results().TextDidNotFit[static_cast<std::size_t>(ordinal - 1)] = true;
        Results().Texts[static_cast<std::size_t>(ordinal - 1)] = layout.Lines;

        m_drawing.Background(object);
        ForEachTextLine(text, layout.Lines.LineLengths, layout.Lines.ParagraphStart,
                        [&](int j, const std::string& line) {
                            // Each line is aligned on its own. Here rows use the font's line
                            // height, not the box divided evenly as in the word and clue lists.
                            m_canvas.PrintText(
                                m_drawing.AlignedX(object, r, m_canvas.TextWidth(line)),
                                r.Top + j * lh - 0.2 * lh, line);
                        });
        m_drawing.Frame(object, r);
    }

    // ---- rectangle, circle, bitmap ----

    void DoRect(const PageObject& object) { m_drawing.DoRect(object); }

    void DoBitmap(int k, const PageObject& object) {
        const PictureRef& picture = m_picture[static_cast<std::size_t>(k - 1)];
        const InchRect r = m_drawing.RectOf(object);
        // A transparent bitmap is tiled over the whole page from its top-left corner at the
        // object's size, without a frame. Example: an 8.5 in page and 2 in tiles give ceil(4.25) =
        // 5 columns.
        if (object.Transparent()) {
            const double tw = r.Width(), th = r.Height();
            if (picture.Empty() || !(tw > 0) || !(th > 0))
                return;
            const int columns =
                static_cast<int>(std::min(std::ceil(m_pageWidth / tw), 1.0 * kMaxTiles));
            const int rows =
                static_cast<int>(std::min(std::ceil(m_pageHeight / th), 1.0 * kMaxTiles));
            for (int row = 0; row < rows; ++row)
                for (int column = 0; column < columns; ++column)
                    m_canvas.DrawPicture(
                        picture, {column * tw, row * th, (column + 1) * tw, (row + 1) * th});
            return;
        }
        // A plain bitmap is drawn into its rectangle when loaded; the frame is drawn even without
        // a picture.
        if (!picture.Empty())
            m_canvas.DrawPicture(picture, r);
        m_drawing.Frame(object, r);
    }

    const PuzzleRecord& m_record;
    const PrintOptions& m_options;
    ReportCanvas& m_canvas;
    RandomSource& m_random;
    const PictureLoader& m_pictures;
    PageLayoutRecord m_layout;
    RenderRun m_run;
    FontSpec m_font;
    // Indexed by object number minus one, filled by BeforePrint.
    std::array<PictureRef, PageLayoutRecord::kMaxObjects> m_picture{};
    double m_pageWidth = 0, m_pageHeight = 0, m_scale = 0;
    int m_n = 0;
    int m_objectCount = 0;
    int m_textOrdinal = 0;
    ObjectDrawing<InchUnits> m_drawing;
};

} // namespace

RenderRun RenderPage(const PuzzleRecord& printCopy, const PrintOptions& options,
                     ReportCanvas& canvas, RandomSource& random, const PictureLoader& pictures,
                     const ReportProgress& progress) {
    // A fresh renderer for each call, so no results carry over between pages.
    return PageRenderer(printCopy, options, canvas, random, pictures).Run(progress);
}

RecordedPage RecordPage(const PuzzleRecord& printCopy, const PrintOptions& options,
                        const TextMetrics& metrics, RandomSource& random,
                        const PictureLoader& pictures, const ReportProgress& progress) {
    // The recording canvas measures text with metrics; the stream is taken only after the run has
    // drawn everything.
    RecordingCanvas canvas(metrics);
    RecordedPage page;
    page.Run = RenderPage(printCopy, options, canvas, random, pictures, progress);
    page.Stream = canvas.TakeStream();
    return page;
}

void StoreFittedFontSizes(const RenderResults& results, PuzzleRecord& printCopy) {
    PageLayoutRecord layout(printCopy.PageLayout());
    for (int k = 1; k <= PageLayoutRecord::kMaxObjects; ++k) {
        const std::int16_t size = results.FittedFontSize[static_cast<std::size_t>(k - 1)];
        // Zero means the object never set a font in the run, so its stored size is left as it was.
        if (size == 0)
            continue;
        PageObject object = layout.Object(k);
        object.SetFittedFontSize(size);
        layout.SetObject(k, object);
    }
    // The whole edited layout is copied back over the record's layout bytes.
    std::copy(layout.Data(), layout.Data() + PageLayoutRecord::kSize,
              printCopy.PageLayout().data());
}

} // namespace vorlane
