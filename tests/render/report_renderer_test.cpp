/*
 * Exercises the page renderer end to end: each test builds a puzzle record with the fixture
 * helpers, runs RenderPage (or RecordPage) against a fake canvas or metrics, and checks the logged
 * drawing operations, the RenderResults figures and the warnings. The sections follow the parts of
 * a page: paper size and scale, which objects the print options select, title fitting and frames,
 * the puzzle grid and the answer-key capsules, word and clue lists, free text, shapes and bitmaps,
 * cancelling through the progress callback, and damaged records. Worked numbers in the comments
 * take each character as size/100 inch wide and a line of text as size/72 inch high, which is what
 * the tests' own expected values assume.
 */
#include "render/render_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace vorlane::test {
namespace {

// Tolerance for coordinates reached by floating-point arithmetic. Where a test compares argument
// vectors with EXPECT_EQ instead, it expects exact values.
constexpr double kEps = 1e-9;

// Concatenates text the given number of times. A count of zero or less gives an empty string.
// TextLimits uses it to build one-letter words long enough to pass the line limit.
std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// ---- paper and scale ----

struct PaperCase {
    // Paper name stored in the layout, which selects a named size or the custom-paper path.
    const char* Paper;
    // Centimetres when Inches is false, so A4 is stored as 21 by 29.7.
    double PageWidth, PageHeight; // in page units
    bool Inches, Portrait;
    int DesignWidth, DesignHeight;
    // Name of the first logged canvas operation, which must set the paper before anything is
    // drawn.
    const char* ExpectedOp;
    // Paper code passed as the first argument. Zero means it is not checked, which is the case for
    // custom paper.
    int ExpectedCode;
    // Expected page size in inches, whatever units the layout uses.
    double ExpectedW, ExpectedH;
};

// Each case rewrites the layout of an object-less puzzle and checks three things: the first canvas
// op, the page size in inches, and the scale. The scale is the smaller of width over design width
// and height over design height, so the whole design fits the page. Example: Legal gives 8.5/612
// and 14/1008, both 1/72. Custom metric 25.4 by 12.7 cm must come out as 10 by 5 inches.
TEST(ReportRenderer, PaperPageSizeAndScale) {
    // Named metric papers are expected at their millimetre sizes, e.g. 210 / 25.4 ≈ 8.27 inches
    // for A4.
    const double a4w = 210 / 25.4, a4h = 297 / 25.4;
    const PaperCase cases[] = {
        {"Letter", 8.5, 11, true, true, 612, 792, "SetPaper", 1, 8.5, 11},
        {"A4", 21, 29.7, false, true, 612, 792, "SetPaper", 9, a4w, a4h},
        {"Legal", 8.5, 14, true, true, 612, 1008, "SetPaper", 5, 8.5, 14},
        {"A5", 14.8, 21, false, true, 444, 630, "SetPaper", 11, 148 / 25.4, 210 / 25.4},
        {"B5", 18.2, 25.7, false, true, 546, 771, "SetPaper", 13, 182 / 25.4, 257 / 25.4},
        {"Executive", 7.25, 10.5, true, true, 522, 756, "SetPaper", 7, 7.25, 10.5},
        {"Letter", 11, 8.5, true, false, 792, 612, "SetPaper", 1, 11, 8.5},
        {"Custom", 10, 5, true, true, 480, 240, "SetCustomPaper", 0, 10, 5},
        {"Custom", 25.4, 12.7, false, true, 762, 381, "SetCustomPaper", 0, 10, 5},
    };
    for (const PaperCase& c : cases) {
        // Letter appears twice, so the orientation is added to tell the two traces apart.
        SCOPED_TRACE(std::string(c.Paper) + (c.Portrait ? " portrait" : " landscape"));
        PuzzleRecord record = MakePuzzle({});
        // Edits a copy of the layout bytes. Nothing reaches the record until SetLayout copies the
        // bytes back.
        PageLayoutRecord layout(record.PageLayout());
        layout.SetPaperName(c.Paper);
        layout.SetPageWidth(c.PageWidth);
        layout.SetPageHeight(c.PageHeight);
        layout.SetInches(c.Inches);
        layout.SetPortrait(c.Portrait);
        layout.SetDesignWidth(static_cast<std::int16_t>(c.DesignWidth));
        layout.SetDesignHeight(static_cast<std::int16_t>(c.DesignHeight));
        SetLayout(record, layout);
        const Rendered r = Render(record, AllOptions());
        // Guards the Log[0] accesses below.
        ASSERT_FALSE(r.Canvas.Log.empty());
        EXPECT_EQ(r.Canvas.Log[0].Name, c.ExpectedOp);
        // Custom papers carry no paper code to compare.
        if (c.ExpectedCode != 0) {
            EXPECT_EQ(r.Canvas.Log[0].Args[0], c.ExpectedCode);
        }
        EXPECT_NEAR(r.Run.Results.PageWidth, c.ExpectedW, 1e-9);
        EXPECT_NEAR(r.Run.Results.PageHeight, c.ExpectedH, 1e-9);
        // Compared within a few ULPs, because both sides divide the same inch values.
        EXPECT_DOUBLE_EQ(r.Run.Results.Scale,
                         std::min(c.ExpectedW / c.DesignWidth, c.ExpectedH / c.DesignHeight));
    }
}

// The fixture's Letter layout at 612 by 792 design pixels gives exactly 1/72 inch per pixel. A4 at
// the same design size gives 8.27/612 ≈ 0.01351 against 11.69/792 ≈ 0.01476, so the narrower width
// decides the scale.
TEST(ReportRenderer, LetterAtMediumZoomIsOneSeventySecondAndA4FitsTheNarrowerSide) {
    PuzzleRecord record = MakePuzzle({});
    PageLayoutRecord layout(record.PageLayout());
    layout.SetDesignWidth(612);
    layout.SetDesignHeight(792);
    SetLayout(record, layout);
    EXPECT_DOUBLE_EQ(Render(record, AllOptions()).Run.Results.Scale, 1.0 / 72);

    // Only the name changes and the stored size stays 8.5 by 11 inches. Because A4's size is still
    // expected, a named paper's dimensions win over the stored ones.
    layout.SetPaperName("A4");
    SetLayout(record, layout);
    const RenderResults a4 = Render(record, AllOptions()).Run.Results;
    EXPECT_NEAR(a4.PageWidth, 8.27, 0.005);
    EXPECT_NEAR(a4.PageHeight, 11.69, 0.005);
    EXPECT_DOUBLE_EQ(a4.Scale, a4.PageWidth / 612);
    EXPECT_LT(a4.Scale, a4.PageHeight / 792);
}

// Entries 1 and 3 stay placed. The expected 3 is the highest placed entry number, not the two
// entries placed, so unplaced entries in between still count.
TEST(ReportRenderer, WordCountEndsAtTheLastPlacedEntry) {
    PuzzleRecord record = MakePuzzle({}, {"ONE", "TWO", "THREE", "FOUR", "FIVE"});
    record.SetPlaced(2, false);
    record.SetPlaced(4, false);
    record.SetPlaced(5, false);
    EXPECT_EQ(Render(record, AllOptions()).Run.Results.WordCount, 3);
}

// ---- objects by kind and print options ----

TEST(ReportRenderer, PrintOptionsChooseTheObjects) {
    // Title on top, bonus question below it, and the word list further down. The expected texts
    // come out in this object order.
    PageObject title = MakeObject(PageObjectKind::Title, {100, 100, 800, 200});
    PageObject bonus = MakeObject(PageObjectKind::BonusQuestion, {100, 200, 800, 300});
    PageObject words = MakeObject(PageObjectKind::WordsClues, {100, 700, 800, 1000});
    PuzzleRecord record = MakePuzzle({title, bonus, words}, {"CAT"});
    record.SetClue(1, "Pet");
    record.SetBonusQuestion("Why?");

    // WordOption 1 prints the words themselves. WordOption 2 prints the clue list, a number "1."
    // followed by the clue "Pet", as the second case shows.
    struct Case {
        bool Title, Words, Bonus;
        int WordOption;
        std::vector<std::string> Expected;
    } cases[] = {
        {true, true, true, 1, {"Animals", "Why?", "CAT"}},
        {false, true, true, 2, {"Why?", "1.", "Pet"}},
        {true, false, false, 1, {"Animals"}},
    };
    // PrintBody is turned off in every case, so only the title, bonus and word flags decide what
    // is printed.
    for (const Case& c : cases) {
        PrintOptions options = AllOptions();
        options.PrintTitle = c.Title;
        options.PrintWords = c.Words;
        options.PrintBonus = c.Bonus;
        options.PrintBody = false;
        options.WordOption = c.WordOption;
        EXPECT_EQ(Render(record, options).Canvas.PrintedTexts(), c.Expected);
    }
    // With the default options the title and the word list print. An empty bonus question prints
    // nothing, although its object is still on the page.
    record.SetBonusQuestion("");
    EXPECT_EQ(Render(record, AllOptions()).Canvas.PrintedTexts(),
              (std::vector<std::string>{"Animals", "CAT"}));
}

// ForPrintCopy takes the stored settings and then lets the layout's grid and list objects override
// them. The grid object's Transparent flag becomes UseGrid, its LowerCase flag becomes LowerCase,
// and the list's Columns become NumColumns. WordOption is always copied from the settings.
TEST(PrintOptions, ThePrintCopysLayoutOverridesGridCaseAndColumns) {
    // Builds a puzzle grid whose Transparent flag stands for the grid-line choice and whose
    // lower-case flag is set as given.
    auto grid = [](bool lines, bool lower) {
        PageObject o = MakeObject(PageObjectKind::PuzzleGrid, {100, 300, 600, 700});
        o.SetTransparent(lines);
        o.SetLowerCase(lower);
        return o;
    };
    // Builds a word list asking for the given number of columns.
    auto words = [](int columns) {
        PageObject o = MakeObject(PageObjectKind::WordsClues, {100, 700, 800, 1000});
        o.SetColumns(static_cast<std::int16_t>(columns));
        return o;
    };
    const PageObject title = MakeObject(PageObjectKind::Title, {100, 100, 800, 200});
    struct Case {
        const char* Name;
        std::vector<PageObject> Objects;
        // Only these two settings survive when the layout holds no grid object.
        bool StoredGrid, StoredLower; // the settings before the layout is taken up
        bool UseGrid, LowerCase;
        int NumColumns;
    } cases[] = {
        {"no grid or list: settings, and 3 columns", {title}, true, true, true, true, 3},
        {"no grid or list, settings off", {title}, false, false, false, false, 3},
        {"grid asks for lines and lower case",
         {grid(true, true), words(2)},
         false,
         false,
         true,
         true,
         2},
        {"grid asks for neither", {grid(false, false), words(1)}, true, true, false, false, 1},
        {"the last of a kind decides",
         {grid(true, false), words(4), grid(false, true), words(2)},
         false,
         false,
         false,
         true,
         2},
    };
    // Each case starts from the default settings with UseGrid and LowerCase set as stored.
    for (const Case& c : cases) {
        Settings settings = Settings::Defaults(".");
        settings.UseGrid = c.StoredGrid;
        settings.LowerCase = c.StoredLower;
        // Seven appears in no expected value. Without a list object the result is 3, so the column
        // count never falls back to the stored setting.
        settings.NumColumns = 7;
        const PrintOptions options =
            PrintOptions::ForPrintCopy(settings, MakePuzzle(c.Objects, {"CAT"}));
        EXPECT_EQ(options.UseGrid, c.UseGrid) << c.Name;
        EXPECT_EQ(options.LowerCase, c.LowerCase) << c.Name;
        EXPECT_EQ(options.NumColumns, c.NumColumns) << c.Name;
        EXPECT_EQ(options.WordOption, settings.WordOption) << c.Name;
    }
}

// ---- title ----

TEST(ReportRenderer, TitleShrinksToTheLargestSizeThatFits) {
    // Title text is 10 characters, each 0.01 inch per point wide. The font shrinks from 20 points
    // until the text is narrower than the object and the line height (size/72) is lower than it.
    // Example: 75 hundredths gives 7, since 0.7 < 0.75 but 0.8 is not.
    struct Case {
        int Width, Height; // hundredths of an inch
        bool MakeFit;
        int Expected;
    } cases[] = {
        {75, 100, true, 7},   // 10 characters: 0.1 inch per point must stay below 0.75
        {70, 100, true, 6},   // 0.7 is not below 0.7
        {500, 10, true, 7},   // the height size / 72 must stay below 0.1
        {5, 100, true, 2},    // never below 2 points
        {75, 100, false, 20}, // no shrinking
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Width);
        PageObject title =
            MakeObject(PageObjectKind::Title, {100, 100, 100 + c.Width, 100 + c.Height}, 20);
        // With MakeFit off the title keeps its 20 points, although at 2 inches it overflows the
        // 0.75-inch box.
        title.SetMakeFit(c.MakeFit);
        PuzzleRecord record = MakePuzzle({title});
        record.SetTitle("ABCDEFGHIJ");
        const Rendered r = Render(record, AllOptions());
        // FittedFontSize is indexed by object, and the title is the only object here.
        EXPECT_EQ(r.Run.Results.FittedFontSize[0], c.Expected);
        // The canvas font after rendering is the one the title was printed in.
        EXPECT_EQ(r.Canvas.Font().Size, c.Expected);
        EXPECT_TRUE(r.Run.Warnings.empty()); // a title never warns
    }
}

// Bounds span 1 to 5 inches across and 2 to 3 down. Alignment 1, 2 and 3 place the text left,
// centred and right.
TEST(ReportRenderer, TitleIsAlignedAndCentredVertically) {
    for (int alignment : {1, 2, 3}) {
        PageObject title = MakeObject(PageObjectKind::Title, {100, 200, 500, 300}, 10);
        title.SetAlignment(static_cast<std::int16_t>(alignment));
        PuzzleRecord record = MakePuzzle({title});
        record.SetTitle("ABCD"); // 0.4 inch wide
        const Rendered r = Render(record, AllOptions());
        const std::vector<FakeOp> texts = r.Canvas.Ops("PrintText");
        ASSERT_EQ(texts.size(), 1u);
        // For the 0.4-inch text in a 4-inch box the expected x values are 1.0 (left), 2.8
        // (centred) and 4.6 (right).
        const double expectedX[] = {1.0, 1.0 + (4 - 0.4) / 2, 5 - 0.4};
        EXPECT_NEAR(texts[0].Args[0], expectedX[alignment - 1], kEps);
        // bottom - h / 2 + (ascent - descent) / 2
        EXPECT_NEAR(texts[0].Args[1], 3 - 0.5 + (0.6 * 10 / 72) / 2, kEps);
    }
}

// A frame of width 2 is two rectangles, each one MoveTo and four LineTo. The second rectangle lies
// one design pixel (0.01 inch at this scale) further out on every side.
TEST(ReportRenderer, FrameGrowsOnePixelPerStep) {
    PageObject title = MakeObject(PageObjectKind::Title, {100, 200, 500, 300});
    title.SetBorder(true);
    title.SetBorderWidth(2);
    title.SetBorderColor(0x0000FF);
    const Rendered r = Render(MakePuzzle({title}), AllOptions());
    const std::vector<FakeOp> moves = r.Canvas.Ops("MoveTo");
    const std::vector<FakeOp> lines = r.Canvas.Ops("LineTo");
    ASSERT_EQ(moves.size(), 2u);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(moves[0].Args, (std::vector<double>{1, 2}));
    // The second LineTo of the inner rectangle reaches the bottom-right corner (5, 3), so each
    // rectangle starts at the top-left and goes clockwise.
    EXPECT_EQ(lines[1].Args, (std::vector<double>{5, 3}));
    EXPECT_EQ(moves[1].Args, (std::vector<double>{0.99, 1.99}));
    EXPECT_EQ(lines[5].Args, (std::vector<double>{5.01, 3.01}));
    // The last pen colour set is the frame colour.
    EXPECT_EQ(r.Canvas.Ops("SetPenColor").back().Args[0], 0x0000FF);
}

// ---- puzzle grid ----

TEST(ReportRenderer, CellsAreSquareAndCentred) {
    PageObject grid = MakeObject(PageObjectKind::PuzzleGrid, {100, 100, 700, 700}, 40);
    const Rendered r = Render(MakePuzzle({grid}, {}, 20, 15), AllOptions());
    const std::vector<FakeOp> cells = r.Canvas.Ops("FillRect");
    // One FillRect per cell: 20 × 15 = 300.
    ASSERT_EQ(cells.size(), 300u);
    // 6 inches / 20 columns; the 15 rows leave 0.75 inch above and below.
    const std::vector<double> first{1.0, 1.75, 1.3, 2.05};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(cells.front().Args[static_cast<std::size_t>(i)],
                    first[static_cast<std::size_t>(i)], kEps);
    // The last cell ends at the right edge (7.0) and 0.75 inch above the bottom.
    EXPECT_NEAR(cells.back().Args[2], 7.0, kEps);
    EXPECT_NEAR(cells.back().Args[3], 7.0 - 0.75, kEps);
    // The letters shrink until a "W" (0.01 inch per point) is narrower than 0.3 inch.
    EXPECT_EQ(r.Run.Results.FittedFontSize[0], 29);
    const FakeOp letter = r.Canvas.Ops("PrintText").front();
    // The 0.29-inch letter is centred across the 0.3-inch cell.
    EXPECT_NEAR(letter.Args[0], 1.0 + (0.3 - 0.29) / 2, kEps);
    // The baseline is the cell bottom less the descent (0.2 × size/72), less half the free height.
    // At 29 points the line height 0.403 exceeds the 0.3-inch cell, so that term is negative and
    // the text is centred on the cell.
    EXPECT_NEAR(letter.Args[1], 2.05 - 0.2 * 29 / 72 - (0.3 - 29.0 / 72) / 2, kEps);
}

// A two-by-two grid in a square of GridHundredths, so each cell is GridHundredths/200 inch. Only
// the "W" width is compared: 12 points (12/72 ≈ 0.167 inch high) is kept in a 0.125-inch cell. A
// search starting at 4 or more stops at 4 however small the cell. A smaller start goes down to 1,
// and size 0 gives 1.
TEST(ReportRenderer, GridFontSearchStopsAtFourOrAtOnePoint) {
    struct Case {
        int FontSize;
        int GridHundredths; // two cells
        int Expected;
    } cases[] = {{12, 9, 4}, {12, 25, 12}, {20, 25, 12}, {4, 1, 4},
                 {3, 1, 1},  {3, 5, 2},    {0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.FontSize);
        PageObject grid =
            MakeObject(PageObjectKind::PuzzleGrid,
                       {100, 100, 100 + c.GridHundredths, 100 + c.GridHundredths}, c.FontSize);
        EXPECT_EQ(Render(MakePuzzle({grid}, {}, 2, 2), AllOptions()).Run.Results.FittedFontSize[0],
                  c.Expected);
    }
}

// A three-by-one grid of one-inch cells. Cell 1 shows its word-grid letter. Cell 2 holds a space
// and shows the fill-grid letter instead. Cell 3 has a word-grid byte, so its fill letter 'Z' is
// never used.
TEST(ReportRenderer, GridLettersHolesLowerCaseAndFilledBackground) {
    PageObject grid = MakeObject(PageObjectKind::PuzzleGrid, {0, 0, 300, 100}, 10);
    grid.SetFilled(true);
    PuzzleRecord record = MakePuzzle({grid}, {}, 3, 1);
    record.SetWordGridCell(1, 'Q');
    record.SetWordGridCell(2, ' ');
    record.SetFillGridCell(2, 'X');
    record.SetFillGridCell(3, 'Z');
    record.SetWordGridCell(3, 0xC9); // É
    PrintOptions options = AllOptions();
    EXPECT_EQ(Render(record, options).Canvas.PrintedTexts(),
              (std::vector<std::string>{"Q", "X", "\xC9"}));
    EXPECT_TRUE(Render(record, options).Canvas.Ops("FillRect").empty());
    // Lower case applies to fill letters and to bytes above 127 too: 0xC9 prints as 0xE9.
    options.LowerCase = true;
    EXPECT_EQ(Render(record, options).Canvas.PrintedTexts(),
              (std::vector<std::string>{"q", "x", "\xE9"}));
    // A zero byte leaves the cell blank. Only a space falls back to the fill grid, although 'X' is
    // still stored there.
    record.SetWordGridCell(2, 0);
    EXPECT_EQ(Render(record, options).Canvas.PrintedTexts(),
              (std::vector<std::string>{"q", "\xE9"}));
}

// Two-by-two grid of one-inch cells. With line width 1 each cell gets one outline: 4 MoveTo and 16
// LineTo. With width 3 each cell gets three outlines stepping 0.01 inch inward, so 12 MoveTo.
TEST(ReportRenderer, GridLinesOncePerCellOrPerPixelInset) {
    for (int width : {1, 3}) {
        PageObject grid = MakeObject(PageObjectKind::PuzzleGrid, {100, 100, 300, 300}, 10);
        grid.SetGridLineWidth(width);
        grid.SetGridLineColor(0x00FF00);
        PrintOptions options = AllOptions();
        options.UseGrid = true;
        const Rendered r = Render(MakePuzzle({grid}, {}, 2, 2), options);
        const std::vector<FakeOp> moves = r.Canvas.Ops("MoveTo");
        ASSERT_EQ(moves.size(), width == 1 ? 4u : 12u);
        EXPECT_EQ(r.Canvas.Ops("LineTo").size(), moves.size() * 4);
        EXPECT_EQ(moves[0].Args, (std::vector<double>{1, 1}));
        if (width == 3) {
            EXPECT_EQ(moves[1].Args, (std::vector<double>{1.01, 1.01}));
            EXPECT_EQ(moves[2].Args, (std::vector<double>{1.02, 1.02}));
        }
        options.UseGrid = false;
        // With UseGrid off no grid lines are drawn at any width.
        EXPECT_TRUE(Render(MakePuzzle({grid}, {}, 2, 2), options).Canvas.Ops("MoveTo").empty());
    }
}

// The answer key of one word on a grid of half-inch cells from (1, 1).
struct Point {
    // A point in inches on the page.
    double X, Y;
};
struct CapsuleDrawing {
    std::vector<FakeOp> Ops;
};

// Midpoint of a cell edge: T, B, L, or R for any other letter. Cells are cellSize inches wide and
// the grid starts at (1, 1). Example: cell 105 is row 3, column 5, so its left edge is 3 and its
// top is 2, and 'T' gives (3.25, 2).
Point Mid(int cell, char edge, int gridSide = 10, double cellSize = 0.5) {
    (void)gridSide;
    const int row = PuzzleRecord::CellRow(cell), column = PuzzleRecord::CellColumn(cell);
    const double left = 1 + (column - 1) * cellSize, top = 1 + (row - 1) * cellSize;
    switch (edge) {
    case 'T':
        return {left + cellSize / 2, top};
    case 'B':
        return {left + cellSize / 2, top + cellSize};
    case 'L':
        return {left, top + cellSize / 2};
    default:
        return {left + cellSize, top + cellSize / 2};
    }
}

// A cell's rectangle in the left, top, right, bottom order that Arc and Ellipse take as their
// first four arguments.
std::vector<double> CellBounds(int cell, double cellSize = 0.5) {
    const int row = PuzzleRecord::CellRow(cell), column = PuzzleRecord::CellColumn(cell);
    const double left = 1 + (column - 1) * cellSize, top = 1 + (row - 1) * cellSize;
    return {left, top, left + cellSize, top + cellSize};
}

// Collects every op logged after the first SetPenColor with colour 0, which is where these tests
// expect the answer key to begin, after the grid letters. Later SetPenColor(0) ops are not
// collected.
std::vector<FakeOp> AnswerKeyOps(const Rendered& r) {
    std::vector<FakeOp> ops;
    bool inKey = false;
    for (const FakeOp& op : r.Canvas.Log) {
        if (op.Name == "SetPenColor" && op.Args[0] == 0)
            inKey = true;
        else if (inKey)
            ops.push_back(op);
    }
    return ops;
}

// Element-wise near comparison. The ASSERT on the sizes returns only from this helper, so a
// caller's following checks still run.
void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], kEps) << "argument " << i;
}

// A 5-inch grid of 10 by 10 gives half-inch cells, matching Mid and CellBounds. Each capsule has
// two parallel lines (MoveTo, LineTo) between edge midpoints of the start and end cells, then one
// Arc in each end cell from P to Q. Example NE: cell 203 (row 5, column 3) to 105 (row 3, column
// 5) joins left to top and bottom to right.
TEST(ReportRenderer, AnswerKeyCapsuleOfEveryDirection) {
    struct Case {
        const char* Direction;
        int Start, End;
        const char* Lines; // "sLeL" = start L to end L
        const char* Arcs;  // start arc P Q, end arc P Q
    } cases[] = {
        {"N", 205, 105, "LLRR", "LRRL"},        {"NE", 203, 105, "LTBR", "LBRT"},
        {"E", 53, 60, "TTBB", "TBBT"},          {"SE", 103, 205, "LBTR", "TLBR"},
        {"S", 105, 205, "LLRR", "RLLR"},        {"SW", 105, 203, "TLRB", "RTLB"},
        {"W", 60, 53, "TTBB", "BTTB"},          {"NW", 205, 103, "BLRT", "BRTL"},
        {"one letter", 55, 55, "LLRR", "LRRL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Direction);
        PageObject grid = MakeObject(PageObjectKind::PuzzleGrid, {100, 100, 600, 600}, 10);
        PuzzleRecord record = MakePuzzle({grid}, {"WORD"});
        record.SetStartCell(1, static_cast<std::int16_t>(c.Start));
        record.SetEndCell(1, static_cast<std::int16_t>(c.End));
        PrintOptions options = AllOptions();
        options.AnswerKey = true;
        const std::vector<FakeOp> ops = AnswerKeyOps(Render(record, options));
        // Exactly one capsule of six ops, with nothing drawn after it.
        ASSERT_EQ(ops.size(), 6u);
        const Point l1a = Mid(c.Start, c.Lines[0]), l1b = Mid(c.End, c.Lines[1]);
        const Point l2a = Mid(c.Start, c.Lines[2]), l2b = Mid(c.End, c.Lines[3]);
        EXPECT_EQ(ops[0].Name, "MoveTo");
        ExpectNear(ops[0].Args, {l1a.X, l1a.Y});
        ExpectNear(ops[1].Args, {l1b.X, l1b.Y});
        ExpectNear(ops[2].Args, {l2a.X, l2a.Y});
        ExpectNear(ops[3].Args, {l2b.X, l2b.Y});
        EXPECT_EQ(ops[4].Name, "Arc");
        std::vector<double> startArc = CellBounds(c.Start);
        for (const Point p : {Mid(c.Start, c.Arcs[0]), Mid(c.Start, c.Arcs[1])})
            startArc.insert(startArc.end(), {p.X, p.Y});
        ExpectNear(ops[4].Args, startArc);
        std::vector<double> endArc = CellBounds(c.End);
        for (const Point p : {Mid(c.End, c.Arcs[2]), Mid(c.End, c.Arcs[3])})
            endArc.insert(endArc.end(), {p.X, p.Y});
        ExpectNear(ops[5].Args, endArc);
    }
}

// A 50 by 50 grid in 5 inches gives 0.1-inch cells.
TEST(ReportRenderer, CapsuleOfAWordEndingInColumnFifty) {
    PageObject grid = MakeObject(PageObjectKind::PuzzleGrid, {100, 100, 600, 600}, 10);
    PuzzleRecord record = MakePuzzle({grid}, {"HORSE"}, 50, 50);
    // The cell number carries 50 cells per row whatever the grid width, so 146 is row 3, column
    // 46. The end cell 150 is a multiple of 50 and must still count as column 50 of row 3.
    record.SetStartCell(1, 146); // row 3, columns 46..50
    record.SetEndCell(1, 150);
    PrintOptions options = AllOptions();
    options.AnswerKey = true;
    const std::vector<FakeOp> ops = AnswerKeyOps(Render(record, options));
    ASSERT_EQ(ops.size(), 6u);
    // 0.1-inch cells; cell 150 is row 3, column 50.
    ExpectNear(std::vector<double>(ops[5].Args.begin(), ops[5].Args.begin() + 4),
               {1 + 49 * 0.1, 1 + 2 * 0.1, 1 + 50 * 0.1, 1 + 3 * 0.1});
}

// Cells holding a space are the free cells of a hidden phrase. They get rings only when the record
// uses a hidden phrase and the answer key is printed.
TEST(ReportRenderer, HiddenPhraseRingsTheFreeCells) {
    PageObject grid = MakeObject(PageObjectKind::PuzzleGrid, {100, 100, 600, 600}, 10);
    PuzzleRecord record = MakePuzzle({grid}, {}, 10, 10);
    record.SetWordGridCell(PuzzleRecord::CellIndex(2, 3), ' ');
    record.SetWordGridCell(PuzzleRecord::CellIndex(4, 4), ' ');
    PrintOptions options = AllOptions();
    options.AnswerKey = true;
    EXPECT_TRUE(Render(record, options).Canvas.Ops("Ellipse").empty());
    record.SetHiddenPhraseUsed(true);
    const Rendered r = Render(record, options);
    const std::vector<FakeOp> rings = r.Canvas.Ops("Ellipse");
    // One ring per free cell, each drawn in its cell's rectangle.
    ASSERT_EQ(rings.size(), 2u);
    ExpectNear(rings[0].Args, CellBounds(PuzzleRecord::CellIndex(2, 3)));
    const std::vector<FakeOp> brush = r.Canvas.Ops("SetBrushSolid");
    // Exactly two brush changes around the rings, the first with 0 and the second with 1.
    ASSERT_EQ(brush.size(), 2u);
    EXPECT_EQ(brush[0].Args[0], 0);
    EXPECT_EQ(brush[1].Args[0], 1);
    options.AnswerKey = false;
    EXPECT_TRUE(Render(record, options).Canvas.Ops("Ellipse").empty());
}

// 30 columns in 6 inches give 0.2-inch cells. The check has two parts: every printed letter's box
// lies inside its own cell, and each word's letters lie inside the rectangle spanned by its
// capsule ops.
TEST(ReportRenderer, AnswerKeyLettersOfAThirtyByThirtyGridStayInTheirCellsAndCapsules) {
    // The grid of the Large Grid layouts: 10-point bold letters in 30 columns of 0.2 inch.
    PageObject grid = MakeObject(PageObjectKind::PuzzleGrid, {100, 100, 700, 700}, 10);
    grid.SetFontBold(true);
    struct Word {
        int Start, End;
    } words[] = {{1, 30},                                                           // E, row 1
                 {PuzzleRecord::CellIndex(30, 30), PuzzleRecord::CellIndex(30, 1)}, // W
                 {PuzzleRecord::CellIndex(2, 2), PuzzleRecord::CellIndex(29, 2)},   // S
                 {PuzzleRecord::CellIndex(29, 29), PuzzleRecord::CellIndex(2, 29)}, // N
                 {PuzzleRecord::CellIndex(2, 3), PuzzleRecord::CellIndex(28, 29)}}; // SE
    // Five words covering east, west, south, north and a diagonal, each running to or near the
    // grid's edges.
    PuzzleRecord record = MakePuzzle({grid}, {"ACROSS", "BACK", "DOWN", "UP", "DIAGONAL"}, 30, 30);
    for (int i = 1; i <= 5; ++i) {
        record.SetStartCell(i, static_cast<std::int16_t>(words[i - 1].Start));
        record.SetEndCell(i, static_cast<std::int16_t>(words[i - 1].End));
    }
    PrintOptions options = AllOptions();
    options.AnswerKey = true;
    const Rendered r = Render(record, options);

    const double cell = 6.0 / 30;
    const std::vector<Box> letters = TextBoxes(r.Canvas);
    // With no word-grid gaps all 900 cells print, and the answer key adds no text.
    ASSERT_EQ(letters.size(), 900u);
    auto cellBox = [&](int index) {
        const int row = PuzzleRecord::CellRow(index), column = PuzzleRecord::CellColumn(index);
        return Box{1 + (column - 1) * cell, 1 + (row - 1) * cell, 1 + column * cell,
                   1 + row * cell};
    };
    // Maps a cell to its letter box, assuming letters are printed row by row, left to right.
    auto letterOf = [&](int index) {
        return letters[static_cast<std::size_t>((PuzzleRecord::CellRow(index) - 1) * 30 +
                                                PuzzleRecord::CellColumn(index) - 1)];
    };
    std::vector<int> outside;
    for (int row = 1; row <= 30; ++row)
        for (int column = 1; column <= 30; ++column) {
            const int index = PuzzleRecord::CellIndex(row, column);
            if (!cellBox(index).Contains(letterOf(index)))
                outside.push_back(index);
        }
    // The streamed message, including front(), is evaluated only when the check fails, and then
    // outside is not empty.
    EXPECT_TRUE(outside.empty()) << outside.size() << " letters leave their cells, the first in "
                                 << "cell " << outside.front();

    // Each capsule: two lines and the arcs in its end cells; its rectangle holds the letters
    // of the word's cells.
    const std::vector<FakeOp> key = AnswerKeyOps(r);
    // Five capsules of six ops each.
    ASSERT_EQ(key.size(), 30u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        // Starts inverted so the first point sets all four sides.
        Box capsule{1e9, 1e9, -1e9, -1e9};
        for (int op = 0; op < 6; ++op) {
            const std::vector<double>& a = key[static_cast<std::size_t>(i * 6 + op)].Args;
            // The four line ops add their one point (arguments 0 and 1). The two arcs add both
            // corners of their bounding rectangle (arguments 0 to 3), not their end points.
            for (std::size_t p = 0; p + 1 < (op < 4 ? 2u : 4u); p += 2) {
                capsule.Left = std::min(capsule.Left, a[p]);
                capsule.Top = std::min(capsule.Top, a[p + 1]);
                capsule.Right = std::max(capsule.Right, a[p]);
                capsule.Bottom = std::max(capsule.Bottom, a[p + 1]);
            }
        }
        const int start = words[i].Start, end = words[i].End;
        const int rowStep = PuzzleRecord::CellRow(end) > PuzzleRecord::CellRow(start)   ? 1
                            : PuzzleRecord::CellRow(end) < PuzzleRecord::CellRow(start) ? -1
                                                                                        : 0;
        const int columnStep = PuzzleRecord::CellColumn(end) > PuzzleRecord::CellColumn(start) ? 1
                               : PuzzleRecord::CellColumn(end) < PuzzleRecord::CellColumn(start)
                                   ? -1
                                   : 0;
        outside.clear();
        // Walks the word's cells from start to end. A row step moves 50 cell numbers, matching the
        // cell numbering.
        for (int index = start;; index += rowStep * 50 + columnStep) {
            if (!capsule.Contains(letterOf(index)))
                outside.push_back(index);
            if (index == end)
                break;
        }
        EXPECT_TRUE(outside.empty()) << outside.size() << " letters leave the capsule, the first "
                                     << "in cell " << outside.front();
    }
}

// ---- word list ----

// Ten-point words in 0.75 inch: 5 lines a column.
std::vector<std::string> Words(int count) {
    std::vector<std::string> words;
    for (int i = 1; i <= count; ++i)
        words.push_back("W" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    return words;
}

// The list is 3 by 0.75 inches in two columns, which holds 5 × 2 = 10 entries at 10 points. Eleven
// entries overflow when lenient: ten print and one warning is raised. When strict, the font drops
// to 9 points, which gives 6 lines a column and room for 12.
TEST(ReportRenderer, WordListFitsExactlyLinesTimesColumns) {
    struct Case {
        int Count;
        bool MakeFit;
        bool DidNotFit;
        int Fitted, FontSize, Lines;
    } cases[] = {
        {10, false, false, 10, 10, 5},
        {11, false, true, 10, 10, 5},
        {11, true, false, 11, 9, 6}, // 9 points give 6 lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Count);
        PageObject list = MakeObject(PageObjectKind::WordsClues, {100, 100, 400, 175});
        list.SetMakeFit(c.MakeFit);
        PrintOptions options = AllOptions();
        options.NumColumns = 2;
        const Rendered r = Render(MakePuzzle({list}, Words(c.Count)), options);
        const RenderResults& results = r.Run.Results;
        EXPECT_EQ(results.WordsDidNotFit, c.DidNotFit);
        EXPECT_EQ(results.Words.FittedCount, c.Fitted);
        EXPECT_EQ(results.Words.LinesPerColumn, c.Lines);
        EXPECT_EQ(results.FittedFontSize[0], c.FontSize);
        EXPECT_EQ(r.Canvas.PrintedTexts().size(), static_cast<std::size_t>(c.Fitted));
        EXPECT_EQ(r.Run.Warnings.size(), c.DidNotFit ? 1u : 0u);
        if (c.DidNotFit) {
            // The overflow warning carries kWordsWarning with the caption "Warning".
            EXPECT_EQ(r.Run.Warnings[0], (Message{kWordsWarning, "Warning"}));
        }
    }
}

// Entries fill column 1 top to bottom before column 2, so with five lines a column W06 opens
// column 2. Columns start after a 0.025-inch margin and share the remaining width. Each baseline
// sits 0.2 line heights above the bottom of its row, and rows divide the 0.75-inch height evenly.
TEST(ReportRenderer, WordListPositions) {
    PageObject list = MakeObject(PageObjectKind::WordsClues, {100, 100, 400, 175});
    PrintOptions options = AllOptions();
    options.NumColumns = 2;
    const Rendered r = Render(MakePuzzle({list}, Words(7)), options);
    const WordListResults& words = r.Run.Results.Words;
    EXPECT_NEAR(words.LeftMargin, 0.025, kEps);
    EXPECT_NEAR(words.ColumnWidth, (3 - 0.025) / 2, kEps);
    const std::vector<FakeOp> texts = r.Canvas.Ops("PrintText");
    ASSERT_EQ(texts.size(), 7u);
    const double lh = 0.75 / 5;
    EXPECT_EQ(texts[5].Text, "W06"); // row 1 of column 2
    ExpectNear(texts[5].Args, {1 + 0.025 + words.ColumnWidth, 1 + lh - 0.2 * lh});
    ExpectNear(texts[4].Args, {1 + 0.025, 1 + 5 * lh - 0.2 * lh});
}

// A one-inch, one-column list whose usable width is 0.975 inch. The 12-letter entry is 1.2 inches
// wide at 10 points.
TEST(ReportRenderer, WideEntryLenientKeepsAnEmptyRowStrictShrinks) {
    PageObject list = MakeObject(PageObjectKind::WordsClues, {100, 100, 200, 175});
    // Column 1 - 0.025 inch: "ELEPHANTS" (0.9) fits, the 12 letters do not.
    const std::vector<std::string> words{"AA", "BBBBBBBBBBBB", "CC"};
    // Lenient: the wide entry prints nothing but keeps its row, and the list does not count as
    // overflowing.
    list.SetMakeFit(false);
    Rendered r = Render(MakePuzzle({list}, words), AllOptions());
    EXPECT_EQ(r.Run.Results.Words.PrintedLengths, (std::vector<int>{2, 0, 2}));
    EXPECT_FALSE(r.Run.Results.WordsDidNotFit);
    std::vector<FakeOp> texts = r.Canvas.Ops("PrintText");
    ASSERT_EQ(texts.size(), 2u);
    const double lh = 0.75 / 5;
    EXPECT_NEAR(texts[1].Args[1], 1 + 3 * lh - 0.2 * lh, kEps); // "CC" stays on row 3

    // Strict: 8 points makes the entry 0.96 inch wide, which fits, while 9 points gives 1.08,
    // which does not.
    list.SetMakeFit(true);
    r = Render(MakePuzzle({list}, words), AllOptions());
    EXPECT_EQ(r.Run.Results.FittedFontSize[0], 8);
    EXPECT_EQ(r.Run.Results.Words.PrintedLengths, (std::vector<int>{2, 12, 2}));
    EXPECT_EQ(r.Canvas.PrintedTexts().size(), 3u);
}

// Entries in record order are zebra, Elephant, cat. Option 1 sorts them ignoring case, putting
// "cat" before "Elephant" although 'E' precedes 'c' in ASCII. Option 4 keeps record order and
// upper-cases the shown first and last letters, with "..." or one "_" per hidden letter, e.g. 6
// for Elephant.
TEST(ReportRenderer, WordOptionsInTheList) {
    PageObject list = MakeObject(PageObjectKind::WordsClues, {100, 100, 800, 1000});
    const PuzzleRecord record = MakePuzzle({list}, {"zebra", "Elephant", "cat"});
    struct Case {
        int WordOption;
        bool Underscore;
        std::vector<std::string> Expected;
    } cases[] = {
        {1, false, {"cat", "Elephant", "zebra"}},
        {4, false, {"Z...A", "E...T", "C...T"}},
        {4, true, {"Z _ _ _ A", "E _ _ _ _ _ _ T", "C _ T"}},
    };
    for (const Case& c : cases) {
        PrintOptions options = AllOptions();
        options.WordOption = c.WordOption;
        options.PartialUnderscore = c.Underscore;
        EXPECT_EQ(Render(record, options).Canvas.PrintedTexts(), c.Expected);
    }
    // Option 3 keeps record order and prints each word's letters rearranged in lower case. The
    // same seed must give the same output.
    PrintOptions options = AllOptions();
    options.WordOption = 3;
    const std::vector<std::string> first =
        Render(record, options, FakePictures(), 7).Canvas.PrintedTexts();
    EXPECT_EQ(Render(record, options, FakePictures(), 7).Canvas.PrintedTexts(), first);
    ASSERT_EQ(first.size(), 3u);
    std::string sorted = first[1];
    std::ranges::sort(sorted);
    // The second entry sorted letter by letter equals "elephant" sorted.
    EXPECT_EQ(sorted, "aeehlnpt");
}

// ---- clue list ----

// Ten points: "9" is 0.1 inch wide, so each column takes 0.2 inch for the numbers, and
// the gaps 0.2 inch, beside the clue column, plus a margin of 0.025 inch.
PageObject ClueObject(double clueWidth, int heightHundredths, int columns = 1) {
    // Computes the object width from the wanted clue width. Thousandths are rounded, then integer
    // division by 10 drops the last one. One column of 1.055 gives 1.28 inches exactly, i.e. 128
    // hundredths, while two columns give 2.735, stored as 273.
    const double width = columns * (clueWidth + 0.2) + (columns - 1) * 0.2 + 0.025;
    return MakeObject(
        PageObjectKind::WordsClues,
        {100, 100, 100 + static_cast<int>(std::lround(width * 1000)) / 10, 100 + heightHundredths});
}

// One word per clue ("W0", "W1", …), with clue i+1 set on entry i+1.
PuzzleRecord CluePuzzle(const PageObject& object, const std::vector<std::string>& clues) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < clues.size(); ++i)
        words.push_back("W" + std::to_string(i));
    PuzzleRecord record = MakePuzzle({object}, words);
    for (std::size_t i = 0; i < clues.size(); ++i)
        record.SetClue(static_cast<int>(i) + 1, clues[i]);
    return record;
}

// Word option 2 prints the clue list.
PrintOptions ClueOptions(int columns = 1) {
    PrintOptions options = AllOptions();
    options.WordOption = 2;
    options.NumColumns = columns;
    return options;
}

// The clue is 19 characters and ten fit at 0.1 inch each. The first line takes "AAAA BBBB " (10
// characters, counting the space) and the second takes the last 9. The printed text drops the
// space ending the first line.
TEST(ReportRenderer, ClueLinesBreakBeforeTheLastWord) {
    // 1.055 inch: ten characters fit, eleven do not.
    const Rendered r =
        Render(CluePuzzle(ClueObject(1.055, 75), {"AAAA BBBB CCCC DDDD"}), ClueOptions());
    const ClueListResults& clues = r.Run.Results.Clues;
    EXPECT_EQ(clues.LineLengths, (std::vector<std::vector<int>>{{10, 9}}));
    EXPECT_NEAR(clues.NumberWidth, 0.2, kEps);
    EXPECT_NEAR(clues.GapWidth, 0.2, kEps);
    EXPECT_NEAR(clues.ClueWidth, 1.055, 1e-6);
    const std::vector<FakeOp> texts = r.Canvas.Ops("PrintText");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].Text, "1.");
    EXPECT_EQ(texts[1].Text, "AAAA BBBB");
    EXPECT_EQ(texts[2].Text, "CCCC DDDD");
    const double lh = 0.75 / 5;
    // Numbers start after the 0.025-inch margin, and clue text follows after the 0.2-inch number
    // width with no gap. The gap separates columns only.
    ExpectNear(texts[0].Args, {1.025, 1 + lh - 0.2 * lh});
    ExpectNear(texts[2].Args, {1.225, 1 + 2 * lh - 0.2 * lh});
}

TEST(ReportRenderer, ClueColumnPlacement) {
    const std::string two = "AAAA BBBB CCCC", three = "AAAA BBBB CCCC DDDD EEEE";
    struct Case {
        std::string First;
        int Columns;
        bool DidNotFit;
        int Fitted;
        int SecondRow, SecondColumn; // of clue 2
    } cases[] = {
        {two, 1, false, 2, 3, 1},   // clue 2 ends on line 5 = L
        {three, 2, false, 2, 1, 2}, // it would end on line 6
        {three, 1, true, 1, 0, 0},  // and there is no second column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Columns);
        PageObject object = ClueObject(1.055, 75, c.Columns);
        // Lenient, so the font cannot shrink to squeeze clue 2 in.
        object.SetMakeFit(false);
        const Rendered r = Render(CluePuzzle(object, {c.First, three}), ClueOptions(c.Columns));
        const ClueListResults& clues = r.Run.Results.Clues;
        EXPECT_EQ(clues.LinesPerColumn, 5);
        EXPECT_EQ(clues.FittedCount, c.Fitted);
        EXPECT_EQ(r.Run.Results.CluesDidNotFit, c.DidNotFit);
        const std::vector<FakeOp> texts = r.Canvas.Ops("PrintText");
        auto number = std::ranges::find_if(texts, [](const FakeOp& op) { return op.Text == "2."; });
        if (c.SecondRow == 0) {
            EXPECT_EQ(number, texts.end());
            ASSERT_FALSE(r.Run.Warnings.empty());
            EXPECT_EQ(r.Run.Warnings[0].Text, kCluesWarning);
            continue;
        }
        ASSERT_NE(number, texts.end());
        const double lh = 0.15;
        // A column's left edge is the margin plus one full column pitch (number, gap and clue
        // width) per earlier column.
        const double x =
            1.025 + (c.SecondColumn - 1) * (clues.NumberWidth + clues.GapWidth + clues.ClueWidth);
        ExpectNear(number->Args, {x, 1 + c.SecondRow * lh - 0.2 * lh});
    }
}

// The object is 2 inches high, enough for more lines than a clue may take. The 16-word clue needs
// eight lines of ten characters, and only seven are kept, without counting as overflow. A
// 15-letter word (1.5 inches) cannot fit the 1.055-inch column: its line records 0 characters, and
// the clue is marked as not fitting.
TEST(ReportRenderer, ClueLimitsAndWideWords) {
    const std::string eight =
        "AAAA BBBB CCCC DDDD EEEE FFFF GGGG HHHH IIII JJJJ KKKK LLLL MMMM NNNN OOOO PPPP";
    struct Case {
        std::string Clue;
        bool MakeFit;
        bool DidNotFit;
        std::vector<int> Lengths;
    } cases[] = {
        {eight, false, false, {10, 10, 10, 10, 10, 10, 10}}, // the eighth line is dropped
        {"AA BBBBBBBBBBBBBBB CC", false, true, {3, 0}},      // a word wider than the column
        {"AA", false, false, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Clue);
        PageObject object = ClueObject(1.055, 200);
        object.SetMakeFit(c.MakeFit);
        const Rendered r = Render(CluePuzzle(object, {c.Clue}), ClueOptions());
        EXPECT_EQ(r.Run.Results.CluesDidNotFit, c.DidNotFit);
        ASSERT_EQ(r.Run.Results.Clues.LineLengths.size(), 1u);
        EXPECT_EQ(r.Run.Results.Clues.LineLengths[0], c.Lengths);
    }
    // Strict: a clue of eight lines shrinks the font until it takes seven.
    PageObject object = ClueObject(1.055, 200);
    const Rendered r = Render(CluePuzzle(object, {eight}), ClueOptions());
    EXPECT_FALSE(r.Run.Results.CluesDidNotFit);
    // At 7 points a line holds "AAAA BBBB CCCC " (1.05 inches), so 16 words need six lines. At 8
    // points only two words fit a line, which needs eight.
    EXPECT_EQ(r.Run.Results.FittedFontSize[0], 7); // three words a line
}

// Text 0 is the number "1.", so index 1 is the clue line. Clue underscores show one "_" per letter
// of the answer, and the answer key shows the word itself.
TEST(ReportRenderer, ClueTextsWithAnswersOrUnderscores) {
    PageObject object = ClueObject(5, 200);
    PuzzleRecord record = CluePuzzle(object, {"Pet"});
    record.SetWord(1, "CAT");
    PrintOptions options = ClueOptions();
    options.ClueUnderscore = true;
    EXPECT_EQ(Render(record, options).Canvas.PrintedTexts()[1], "(_ _ _) Pet");
    options.AnswerKey = true;
    EXPECT_EQ(Render(record, options).Canvas.PrintedTexts()[1], "(CAT) Pet");
}

// ---- text ----

PageObject TextObject(const std::string& text, int width, int height, bool makeFit = false) {
    PageObject object = MakeObject(PageObjectKind::Text, {100, 100, 100 + width, 100 + height});
    object.SetText(text);
    object.SetMakeFit(makeFit);
    return object;
}

// Line lengths count the source characters each line uses, so they always add up to the text's
// length. A "\r\n" belongs to the line it starts, and that line opens a paragraph. A wrapped line
// starts with its space ("AB CD EF" at 0.55 inch gives 5 + 3). The printed text drops the break
// characters and the leading space, and an empty paragraph line prints nothing.
TEST(ReportRenderer, TextParagraphsAndWrapping) {
    struct Case {
        std::string Text;
        int Width;
        std::vector<int> Lengths;
        std::vector<bool> Paragraphs;
        std::vector<std::string> Printed;
    } cases[] = {
        {"AB CD\r\nEF", 500, {5, 4}, {false, true}, {"AB CD", "EF"}},
        {"AB CD EF", 500, {8}, {false}, {"AB CD EF"}},
        {"AB CD EF", 55, {5, 3}, {false, false}, {"AB CD", "EF"}},
        {"AB\r\n\r\nCD", 500, {2, 2, 4}, {false, true, true}, {"AB", "CD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const Rendered r = Render(MakePuzzle({TextObject(c.Text, c.Width, 500)}), AllOptions());
        ASSERT_EQ(r.Run.Results.Texts.size(), 1u);
        EXPECT_EQ(r.Run.Results.Texts[0].LineLengths, c.Lengths);
        EXPECT_EQ(r.Run.Results.Texts[0].ParagraphStart, c.Paragraphs);
        EXPECT_EQ(r.Canvas.PrintedTexts(), c.Printed);
        EXPECT_FALSE(r.Run.Results.TextDidNotFit[0]);
    }
    const Rendered r = Render(MakePuzzle({TextObject("AB CD\r\nEF", 500, 500)}), AllOptions());
    // Text lines are spaced by the font height, 10/72 inch, unlike lists, which divide their
    // height evenly. The paragraph's line is the second row.
    const double lh = 10.0 / 72;
    EXPECT_NEAR(r.Canvas.Ops("PrintText")[1].Args[1], 1 + 2 * lh - 0.2 * lh, kEps);
}

// Width 25 hundredths (0.25 inch) holds "A" or " A" but not "A A". So 100 pairs and a final "A"
// make 101 lines, past a 100-line limit, while 99 pairs make exactly 100. In 0.34 by 0.28 inches
// "AB CD EF" needs three lines and there is room for two (2 × 10/72 ≈ 0.278). At 7 points "AB CD"
// is 0.35 wide, while at 6 points two lines of 6/72 fit.
TEST(ReportRenderer, TextLimits) {
    struct Case {
        std::string Text;
        int Width, Height;
        bool MakeFit;
        bool DidNotFit;
        int Lines, FontSize;
    } cases[] = {
        // A line after the first starts with its space: " A" is 0.2 inch wide.
        {Repeat("A ", 100) + "A", 25, 2000, false, true, 100, 10}, // 101 lines
        {Repeat("A ", 99) + "A", 25, 2000, false, false, 100, 10},
        {"AB CD EF", 34, 28, false, true, 2, 10},    // 3 lines, room for 2
        {"AB CD EF", 34, 28, true, false, 2, 6},     // at 6 points "AB CD" fits a line
        {"AB CD EF", 25, 100, false, true, 2, 10},   // " CD" alone is wider
        {"ABCDEFGHIJ", 50, 100, false, true, 1, 10}, // a word wider than the object
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lines);
        const Rendered r =
            Render(MakePuzzle({TextObject(c.Text, c.Width, c.Height, c.MakeFit)}), AllOptions());
        EXPECT_EQ(r.Run.Results.TextDidNotFit[0], c.DidNotFit);
        EXPECT_EQ(r.Run.Results.Texts[0].LineCount(), c.Lines);
        EXPECT_EQ(r.Run.Results.FittedFontSize[0], c.FontSize);
    }
}

// Each failing text is 0.25 by 0.14 inch, room for one 10-point line out of three. TextDidNotFit
// and Texts hold one entry per text object, yet the two failures raise one warning.
TEST(ReportRenderer, TwoTextsThatDoNotFitWarnOnce) {
    const Rendered r =
        Render(MakePuzzle({TextObject("AB CD EF", 25, 14), TextObject("OK", 500, 100),
                           TextObject("AB CD EF", 25, 14)}),
               AllOptions());
    EXPECT_TRUE(r.Run.Results.TextDidNotFit[0]);
    EXPECT_FALSE(r.Run.Results.TextDidNotFit[1]);
    EXPECT_TRUE(r.Run.Results.TextDidNotFit[2]);
    EXPECT_EQ(r.Run.Results.Texts.size(), 3u);
    EXPECT_EQ(r.Run.Warnings, (std::vector<Message>{{kTextWarning, "Warning"}}));
}

// ---- rectangles, circles, bitmaps ----

TEST(ReportRenderer, RectangleAndCircle) {
    // Rectangle from (1, 1) to (2, 3), filled with its colour.
    PageObject rect = MakeObject(PageObjectKind::Rectangle, {100, 100, 200, 300});
    rect.SetFilled(true);
    rect.SetFillColor(0x123456);
    PageObject circle = MakeObject(PageObjectKind::Circle, {100, 100, 200, 300});
    circle.SetBorder(true);
    circle.SetBorderWidth(2);
    const Rendered r = Render(MakePuzzle({rect, circle}), AllOptions());
    ExpectNear(r.Canvas.Ops("FillRect").at(0).Args, {1, 1, 2, 3});
    // The circle is drawn as arcs, not an ellipse, and as a transparent object it gets no fill.
    EXPECT_TRUE(r.Canvas.Ops("Ellipse").empty());
    const std::vector<FakeOp> arcs = r.Canvas.Ops("Arc");
    ASSERT_EQ(arcs.size(), 4u);
    // A width-2 border gives two rings of two half arcs each: right midpoint (2, 2) to left (1,
    // 2), then back. The second ring is 0.01 inch larger all round.
    ExpectNear(arcs[0].Args, {1, 1, 2, 3, 2, 2, 1, 2});
    ExpectNear(arcs[1].Args, {1, 1, 2, 3, 1, 2, 2, 2});
    ExpectNear(arcs[2].Args, {0.99, 0.99, 2.01, 3.01, 2.01, 2, 0.99, 2});
}

// The transparent bitmap is tiled in 2-inch tiles from the page corner. That makes 5 columns to
// cover 8.5 inches and 6 rows to cover 11, with the last tile overhanging to (10, 12). The leading
// argument is the loaded picture's id.
TEST(ReportRenderer, TiledBitmapCoversThePage) {
    PageObject bitmap = MakeObject(PageObjectKind::Bitmap, {300, 300, 500, 500});
    bitmap.SetBitmapFile("/pics/tile.bmp");
    FakePictures pictures;
    pictures.Existing = {"/pics/tile.bmp"};
    const Rendered r = Render(MakePuzzle({bitmap}), AllOptions(), pictures);
    const std::vector<FakeOp> tiles = r.Canvas.Ops("DrawPicture");
    ASSERT_EQ(tiles.size(), 30u); // 5 columns, 6 rows
    ExpectNear(tiles[0].Args, {1, 0, 0, 2, 2});
    ExpectNear(tiles[29].Args, {1, 8, 10, 10, 12});
    // MakeObject sets no frame, so nothing is outlined.
    EXPECT_TRUE(r.Canvas.Ops("MoveTo").empty());

    // An opaque bitmap is drawn once, stretched to its bounds, and its frame is drawn with one
    // MoveTo at width 1.
    bitmap.SetTransparent(false);
    bitmap.SetBorder(true);
    const Rendered stretched = Render(MakePuzzle({bitmap}), AllOptions(), pictures);
    ExpectNear(stretched.Canvas.Ops("DrawPicture").at(0).Args, {1, 3, 3, 5, 5});
    EXPECT_EQ(stretched.Canvas.Ops("MoveTo").size(), 1u);
}

// Two missing files and one empty file name give no pictures and one missing-bitmap warning. The
// page still draws its title. The one-hundredth-inch list prints no words and warns. The 0.25 by
// 0.14 text prints its first line "AB" and warns.
TEST(ReportRenderer, MissingBitmapsWarnOnceAndThePageIsDrawn) {
    PageObject a = MakeObject(PageObjectKind::Bitmap, {300, 300, 500, 500});
    a.SetBitmapFile("/gone/a.bmp");
    PageObject b = a;
    b.SetBitmapFile("/gone/b.bmp");
    PageObject empty = a;
    empty.SetBitmapFile("");
    PageObject title = MakeObject(PageObjectKind::Title, {100, 100, 800, 200});
    PageObject list = MakeObject(PageObjectKind::WordsClues, {100, 700, 800, 701});
    list.SetMakeFit(false);
    const Rendered r =
        Render(MakePuzzle({a, empty, title, b, list, TextObject("AB CD EF", 25, 14)}, {"CAT"}),
               AllOptions());
    EXPECT_TRUE(r.Canvas.Ops("DrawPicture").empty());
    EXPECT_EQ(r.Canvas.PrintedTexts(), (std::vector<std::string>{"Animals", "AB"}));
    EXPECT_EQ(r.Run.Warnings, (std::vector<Message>{{kMissingBitmapsWarning, "Warning"},
                                                    {kWordsWarning, "Warning"},
                                                    {kTextWarning, "Warning"}}));
}

// ---- cancelling the run ----

TEST(ReportRenderer, AbortedRunDrawsTheObjectsBeforeAndKeepsOnlyTheBitmapWarning) {
    PageObject missing = MakeObject(PageObjectKind::Bitmap, {300, 300, 500, 500});
    missing.SetBitmapFile("/gone/a.bmp");
    PageObject title = MakeObject(PageObjectKind::Title, {100, 100, 800, 200});
    PageObject list = MakeObject(PageObjectKind::WordsClues, {100, 700, 800, 701});
    list.SetMakeFit(false);
    PageObject rect = MakeObject(PageObjectKind::Rectangle, {100, 100, 200, 300});
    rect.SetFilled(true);
    const std::vector<PageObject> objects = {title, missing, list, TextObject("AB CD EF", 25, 14),
                                             rect};
    const std::vector<std::string> words = {"CAT"};
    const PuzzleRecord record = MakePuzzle(objects, words);

    // Objects 1 to 5 are title, missing bitmap, list, text and rectangle.
    for (int abortAt = 1; abortAt <= static_cast<int>(objects.size()) + 1; ++abortAt) {
        SCOPED_TRACE(abortAt);
        std::vector<int> asked;
        FakeCanvas canvas;
        RandomSource random(1);
        const RenderRun run =
            RenderPage(record, AllOptions(), canvas, random, FakePictures(), [&](int object) {
                asked.push_back(object);
                return object != abortAt;
            });
        const int drawn = std::min<int>(abortAt - 1, static_cast<int>(objects.size()));
        std::vector<int> expectedAsked;
        // Asking stops at the refused object.
        for (int k = 1; k <= std::min<int>(abortAt, static_cast<int>(objects.size())); ++k)
            expectedAsked.push_back(k);
        EXPECT_EQ(asked, expectedAsked);

        // The same page laid out with only the objects before the refused one.
        const Rendered before =
            Render(MakePuzzle({objects.begin(), objects.begin() + drawn}, words), AllOptions());
        // The log must equal a full render of only the objects before the refusal, including the
        // paper setup when none is drawn.
        EXPECT_EQ(canvas.Log, before.Canvas.Log);

        const bool aborted = abortAt <= static_cast<int>(objects.size());
        EXPECT_EQ(run.Aborted, aborted);
        // The missing-bitmap warning is present even when object 1 is refused, before the bitmap
        // object is reached.
        std::vector<Message> expected = {{kMissingBitmapsWarning, "Warning"}};
        if (!aborted) {
            expected.push_back({kWordsWarning, "Warning"});
            expected.push_back({kTextWarning, "Warning"});
        }
        EXPECT_EQ(run.Warnings, expected);
        // What did not fit before the abort is still known, only not warned about.
        EXPECT_EQ(run.Results.WordsDidNotFit, drawn >= 3);
        EXPECT_EQ(run.Results.TextDidNotFit[0], drawn >= 4);
    }
}

// RecordPage measures with FakeMetrics and records ops into a stream. The callback allows object 1
// and refuses 2, so only the title's text is recorded.
TEST(ReportRenderer, RecordedPageStopsWhereTheProgressSaysSo) {
    const PuzzleRecord record =
        MakePuzzle({MakeObject(PageObjectKind::Title, {100, 100, 800, 200}),
                    MakeObject(PageObjectKind::WordsClues, {100, 700, 800, 1000})},
                   {"CAT"});
    const FakeMetrics metrics;
    RandomSource random(1);
    const RecordedPage page = RecordPage(record, AllOptions(), metrics, random, FakePictures(),
                                         [](int object) { return object < 2; });
    EXPECT_TRUE(page.Run.Aborted);
    std::vector<std::string> printed;
    for (const ReportOp& op : page.Stream.Ops)
        if (const auto* text = std::get_if<report_op::PrintText>(&op))
            printed.push_back(text->Text);
    EXPECT_EQ(printed, (std::vector<std::string>{"Animals"}));

    // A fresh generator with the same seed, so the whole run starts from the same random state.
    RandomSource again(1);
    const RecordedPage whole = RecordPage(record, AllOptions(), metrics, again, FakePictures());
    EXPECT_FALSE(whole.Run.Aborted);
}

// ---- damaged and degenerate records ----

TEST(ReportRenderer, ObjectsWhereNoLineFitsPrintNothing) {
    PageObject list = MakeObject(PageObjectKind::WordsClues, {100, 100, 800, 101});
    PageObject text = TextObject("Some text", 700, 1);
    for (int option : {1, 2}) {
        for (bool makeFit : {false, true}) {
            list.SetMakeFit(makeFit);
            text.SetMakeFit(makeFit);
            PrintOptions options = AllOptions();
            options.WordOption = option;
            const Rendered r = Render(MakePuzzle({list, text}, {"CAT", "DOG"}), options);
            EXPECT_TRUE(r.Canvas.PrintedTexts().empty());
            EXPECT_EQ(option == 1 ? r.Run.Results.WordsDidNotFit : r.Run.Results.CluesDidNotFit,
                      true);
            EXPECT_TRUE(r.Run.Results.TextDidNotFit[0]);
        }
    }
}

// Each case damages the record and layout once (for object 1) and every object's own fields.
// Damage at other positions lands on scratch copies. All eight kinds are then rendered under each
// word option, with answer key, grid lines, and column and letter counts out of range. The checks
// bound the drawing work and font sizes, and require an empty page when the design size is not
// positive.
TEST(ReportRenderer, DamagedRecordsAreDrawnWithoutFault) {
    struct Case {
        const char* Name;
        void (*Damage)(PuzzleRecord&, PageLayoutRecord&, PageObject&);
    } cases[] = {
        {"grid width 0",
         [](PuzzleRecord& p, PageLayoutRecord&, PageObject&) { p.SetGridWidth(0); }},
        {"grid size negative",
         [](PuzzleRecord& p, PageLayoutRecord&, PageObject&) {
             p.SetGridWidth(-5);
             p.SetGridHeight(-7);
         }},
        {"grid size 1000",
         [](PuzzleRecord& p, PageLayoutRecord&, PageObject&) {
             p.SetGridWidth(1000);
             p.SetGridHeight(32767);
         }},
        {"word count 9999",
         [](PuzzleRecord& p, PageLayoutRecord&, PageObject&) { p.SetWordCount(9999); }},
        {"word count negative",
         [](PuzzleRecord& p, PageLayoutRecord&, PageObject&) { p.SetWordCount(-3); }},
        {"cells out of range",
         [](PuzzleRecord& p, PageLayoutRecord&, PageObject&) {
             p.SetStartCell(1, -7);
             p.SetEndCell(1, 30000);
         }},
        {"object count 99",
         [](PuzzleRecord&, PageLayoutRecord& l, PageObject&) { l.SetObjectCount(99); }},
        {"object count negative",
         [](PuzzleRecord&, PageLayoutRecord& l, PageObject&) { l.SetObjectCount(-1); }},
        {"design width 0",
         [](PuzzleRecord&, PageLayoutRecord& l, PageObject&) { l.SetDesignWidth(0); }},
        {"design height negative",
         [](PuzzleRecord&, PageLayoutRecord& l, PageObject&) { l.SetDesignHeight(-4); }},
        {"custom paper of zero size",
         [](PuzzleRecord&, PageLayoutRecord& l, PageObject&) {
             l.SetPaperName("Odd");
             l.SetPageWidth(0);
             l.SetPageHeight(-1);
         }},
        {"font size 0", [](PuzzleRecord&, PageLayoutRecord&, PageObject& o) { o.SetFontSize(0); }},
        {"font size negative",
         [](PuzzleRecord&, PageLayoutRecord&, PageObject& o) { o.SetFontSize(-30); }},
        {"font size huge",
         [](PuzzleRecord&, PageLayoutRecord&, PageObject& o) { o.SetFontSize(32767); }},
        {"frame and grid lines huge",
         [](PuzzleRecord&, PageLayoutRecord&, PageObject& o) {
             o.SetBorder(true);
             o.SetBorderWidth(32767);
             o.SetGridLineWidth(2000000000);
         }},
        {"frame width negative",
         [](PuzzleRecord&, PageLayoutRecord&, PageObject& o) {
             o.SetBorder(true);
             o.SetBorderWidth(-3);
         }},
        {"inverted bounds",
         [](PuzzleRecord&, PageLayoutRecord&, PageObject& o) {
             o.SetBounds({500, 500, 100, 100});
         }},
        {"huge bounds",
         [](PuzzleRecord&, PageLayoutRecord&, PageObject& o) {
             o.SetBounds({-2000000000, -2000000000, 2000000000, 2000000000});
         }},
    };
    const PageObjectKind kinds[] = {PageObjectKind::Title,      PageObjectKind::PuzzleGrid,
                                    PageObjectKind::WordsClues, PageObjectKind::BonusQuestion,
                                    PageObjectKind::Text,       PageObjectKind::Bitmap,
                                    PageObjectKind::Rectangle,  PageObjectKind::Circle};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<PageObject> objects;
        for (PageObjectKind kind : kinds) {
            // Each object gets text, a border and a picture that the fake loader finds, so every
            // kind has something to draw. Only the bitmap is transparent, which makes it tile.
            PageObject object = MakeObject(kind, {100, 100, 400, 400}, 10);
            object.SetText("Some words\r\nand more");
            object.SetBorder(true);
            object.SetTransparent(kind == PageObjectKind::Bitmap);
            object.SetBitmapFile("/pics/tile.bmp");
            objects.push_back(object);
        }
        PuzzleRecord record = MakePuzzle(objects, {"CAT", "DOG"});
        record.SetBonusQuestion("Why?");
        PageLayoutRecord layout(record.PageLayout());
        for (int k = 1; k <= static_cast<int>(objects.size()); ++k) {
            // Objects are numbered from 1. The object is copied out, damaged, and written back.
            PageObject object = layout.Object(k);
            PuzzleRecord scratch;
            PageLayoutRecord unused;
            c.Damage(k == 1 ? record : scratch, k == 1 ? layout : unused, object);
            layout.SetObject(k, object);
        }
        SetLayout(record, layout);
        FakePictures pictures;
        pictures.Existing = {"/pics/tile.bmp"};
        for (int option : {1, 2, 3, 4}) {
            PrintOptions options = AllOptions();
            options.WordOption = option;
            options.AnswerKey = true;
            options.UseGrid = true;
            // Column counts of 0 or -5, and the first and last letter counts below, are all
            // outside normal ranges.
            options.NumColumns = option == 3 ? 0 : -5;
            options.FirstLetters = -2;
            options.LastLetters = 99;
            const Rendered r = Render(record, options, pictures);
            // Caps the MoveTo count at 126,000, so huge line widths or grid sizes must not become
            // unbounded drawing.
            EXPECT_LE(r.Canvas.Ops("MoveTo").size(), 50u * 50u * 50u + 1000u);
            if (layout.DesignWidth() <= 0 || layout.DesignHeight() <= 0) {
                EXPECT_TRUE(r.Canvas.PrintedTexts().empty());
            }
            // No fitted size above 500 points, even from a stored font size of 32767.
            for (std::int16_t size : r.Run.Results.FittedFontSize)
                EXPECT_LE(size, 500);
        }
    }
}

} // namespace
} // namespace vorlane::test
