/*
 * Converts between typed measurements in inches or centimetres and the designer's whole pixels,
 * and builds new pages, new objects and the built-in default layout. Positions are rounded half to
 * even, extents are truncated, and every result passes through ToCoordinate, which keeps it inside
 * the 32-bit range. RescaleZoom, ChangeUnit and ChangeOrientation change a PageLayoutRecord in
 * place, and each does nothing when the layout already has the asked-for setting. The first two
 * scale every object's rectangle through ScaleBounds.
 */
#include "layouts/layout_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vorlane {

// Zoom 1 gives 48 pixels per inch or 20 per centimetre, zoom 3 gives 96 or 40, and any other zoom
// gives 72 or 30. Every pair has the same ratio, 2.4, which ChangeUnit relies on.
int DesignPixelsPerUnit(int zoom, bool inches) {
    switch (zoom) {
    case 1:
        return inches ? 48 : 20;
    case 3:
        return inches ? 96 : 40;
    default:
        return inches ? 72 : 30;
    }
}

namespace {

// Whole design pixels of a value, kept inside the 32-bit range of a rectangle coordinate.
std::int32_t ToCoordinate(double value) {
    // NaN fails both comparisons: the first test catches it and maps it to 0. Values below the
    // range map to INT32_MIN and values at or above INT32_MAX map to INT32_MAX; the rest are
    // truncated toward zero.
    if (!(value > -2147483648.0))
        return value != value ? 0 : INT32_MIN;
    if (!(value < 2147483647.0))
        return INT32_MAX;
    return static_cast<std::int32_t>(value);
}

} // namespace

std::int32_t TypedUnitsToPixels(double units, int pixelsPerUnit) {
    // Halves go to the even neighbour (4.5 -> 4, 1.5 -> 2), independent of the current
    // floating-point rounding mode.
    const double product = units * pixelsPerUnit;
    double whole = std::floor(product);
    const double rest = product - whole;
    // Works for negatives too: -4.5 gives a floor of -5 with a rest of 0.5, and fmod(-5, 2) is -1,
    // so the result is -4.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return ToCoordinate(whole);
}

// Truncates toward zero: 0.25 inch at 72 pixels per inch gives 18.
std::int32_t ExtentToPixels(double units, int pixelsPerUnit) {
    return ToCoordinate(std::trunc(units * pixelsPerUnit));
}

// Width and height are rounded on their own, then added to the rounded corner in 64 bits and
// clamped. At 48 pixels per inch, left 0.25 and width 0.3 give 12 and 14 (14.4 rounded), so Right
// is 26.
DesignRect TypedBounds(double left, double top, double width, double height, int pixelsPerUnit) {
    const std::int32_t x = TypedUnitsToPixels(left, pixelsPerUnit);
    const std::int32_t y = TypedUnitsToPixels(top, pixelsPerUnit);
    const auto far = [](std::int32_t from, std::int32_t extent) {
        const std::int64_t sum = std::int64_t{from} + extent;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
    };
    return DesignRect{x, y, far(x, TypedUnitsToPixels(width, pixelsPerUnit)),
                      far(y, TypedUnitsToPixels(height, pixelsPerUnit))};
}

double PixelsToUnits(std::int32_t pixels, int pixelsPerUnit) {
    // A zero scale gives 0 rather than a division by zero.
    return pixelsPerUnit == 0 ? 0.0 : static_cast<double>(pixels) / pixelsPerUnit;
}

// Names must match exactly, case included. Letter, Legal and Executive carry inch sizes with the
// flag set; the ISO sizes are in centimetres with it clear.
std::optional<Paper> StandardPaper(std::string_view name) {
    static constexpr std::array<Paper, 6> kPapers = {{
        {"Letter", 8.5, 11.0, true},
        {"Legal", 8.5, 14.0, true},
        {"A4", 21.0, 29.7, false},
        {"A5", 14.8, 21.0, false},
        {"B5", 18.2, 25.7, false},
        {"Executive", 7.25, 10.5, true},
    }};
    for (const Paper& paper : kPapers)
        if (paper.Name == name)
            return paper;
    return std::nullopt;
}

// Sets the paper, the unit and an object count of zero; unlike BuiltInDefaultLayout, it sets no
// design size or zoom.
PageLayoutRecord NewPage() {
    PageLayoutRecord page;
    page.SetLayoutName("New Page");
    page.SetPaperName("Letter");
    page.SetPageWidth(8.5);
    page.SetPageHeight(11.0);
    page.SetInches(true);
    page.SetPortrait(true);
    page.SetObjectCount(0);
    return page;
}

// The top-left corner is (x, y) and the size comes from the kind, in typed units truncated to
// pixels. At 72 pixels per inch, a Title of 2 by 0.25 is 144 by 18 pixels. Only the numbered kinds
// use sameKindCount: with 2 existing texts, the new one is "Text 3".
PageObject NewObject(PageObjectKind kind, std::int32_t x, std::int32_t y, int pixelsPerUnit,
                     int sameKindCount) {
    PageObject object;
    object.SetKind(kind);
    const std::string number = std::to_string(sameKindCount + 1);
    double w = 2;
    double h = 2;
    switch (kind) {
    case PageObjectKind::Title:
        object.SetObjectName("Title");
        h = 0.25;
        break;
    case PageObjectKind::PuzzleGrid:
        object.SetObjectName("Puzzle");
        w = h = 3;
        break;
    case PageObjectKind::WordsClues:
        object.SetObjectName("Words / Clues");
        h = 3;
        break;
    case PageObjectKind::BonusQuestion:
        object.SetObjectName("Bonus Question");
        w = 4;
        h = 0.25;
        break;
    case PageObjectKind::Text:
        object.SetObjectName("Text " + number);
        break;
    case PageObjectKind::Bitmap:
        object.SetObjectName("Bitmap " + number);
        break;
    case PageObjectKind::Rectangle:
        object.SetObjectName("Rectangle " + number);
        break;
    case PageObjectKind::Circle:
        object.SetObjectName("Circle " + number);
        break;
    }
    object.SetBounds(
        {x, y, x + ExtentToPixels(w, pixelsPerUnit), y + ExtentToPixels(h, pixelsPerUnit)});
    object.SetFontName("Arial");
    object.SetFontSize(10);
    object.SetFontColor(0x000000);
    object.SetSecondFontName("Arial");
    object.SetSecondFontSize(5);
    object.SetSecondFontColor(0x000000);
    object.SetSecondFontStyle(false, false, false, false);
    object.SetGridBackColor(0xFFFFFF);
    object.SetGridLineColor(0x000000);
    object.SetLowerCase(false);
    object.SetGridLineWidth(1);
    object.SetAlignment(kind == PageObjectKind::Title ? 2 : 1);
    object.SetText("");
    // Grids and bitmaps are the only kinds drawn opaque; every kind except Bitmap gets a border.
    const bool gridOrBitmap = kind == PageObjectKind::PuzzleGrid || kind == PageObjectKind::Bitmap;
    object.SetTransparent(!gridOrBitmap);
    object.SetColumns(3);
    object.SetMakeFit(true);
    object.SetFilled(false);
    object.SetFillColor(kind == PageObjectKind::PuzzleGrid ? 0x000000 : 0xFFFFFF);
    object.SetBorderColor(0x000000);
    object.SetBorder(kind != PageObjectKind::Bitmap);
    object.SetBorderWidth(1);
    object.SetBitmapFile("");
    return object;
}

namespace {

// The settings shared by the three built-in objects; the caller adds the ones specific to each
// kind.
PageObject BuiltInObject(PageObjectKind kind, std::string_view name, DesignRect bounds) {
    PageObject object;
    object.SetKind(kind);
    object.SetObjectName(name);
    object.SetBounds(bounds);
    object.SetFontName("Arial");
    object.SetFontSize(12);
    object.SetFontColor(0);
    object.SetText("");
    object.SetMakeFit(true);
    object.SetFilled(false);
    object.SetBorderColor(0);
    object.SetBorder(false);
    object.SetBorderWidth(1);
    object.SetBitmapFile("");
    object.SetAlignment(2);
    return object;
}

} // namespace

PageLayoutRecord BuiltInDefaultLayout() {
    PageLayoutRecord layout;
    layout.SetLayoutName("New Page");
    layout.SetPaperName("Letter");
    layout.SetPageWidth(8.5);
    layout.SetPageHeight(11.0);
    // 408 by 528 is Letter's 8.5 by 11 inches at zoom 1's 48 pixels per inch, so the title's
    // corner at 48 sits one inch in from the edges.
    layout.SetDesignWidth(408);
    layout.SetDesignHeight(528);
    layout.SetInches(true);
    layout.SetPortrait(true);
    // Its rectangles are in the pixels of the small zoom; saying so keeps a designer that
    // opens it from reading them at another scale.
    layout.SetDesignZoom(1);

    PageObject title = BuiltInObject(PageObjectKind::Title, "Title", {48, 48, 360, 72});
    title.SetTransparent(true);
    title.SetFillColor(0xFFFFFF);
    layout.AddObject(title);

    PageObject grid = BuiltInObject(PageObjectKind::PuzzleGrid, "Puzzle", {96, 76, 312, 292});
    grid.SetSecondFontName("Arial");
    grid.SetSecondFontSize(5);
    grid.SetSecondFontColor(0);
    grid.SetLowerCase(false);
    grid.SetFillColor(0);
    grid.SetTransparent(false);
    grid.SetGridBackColor(0xFFFFFF);
    grid.SetGridLineColor(0);
    grid.SetGridLineWidth(1);
    layout.AddObject(grid);

    PageObject words = BuiltInObject(PageObjectKind::WordsClues, "Word List", {48, 316, 192, 484});
    words.SetFillColor(0xFFFFFF);
    words.SetTransparent(true);
    words.SetColumns(1);
    layout.AddObject(words);
    return layout;
}

namespace {

// The row is the zoom changed from and the column the zoom changed to; row and column 0 are never
// used. For example, 1 to 3 gives 2 (48 to 96 pixels per inch) and 3 to 2 gives 0.75. Zooms
// outside 1..3 give 1, which leaves the bounds untouched.
double ZoomFactor(int from, int to) {
    // The designer's factors, 0.667 and 1.334 included, not two and four thirds.
    static constexpr double kFactors[4][4] = {
        {1, 1, 1, 1},
        {1, 1, 1.5, 2},
        {1, 0.667, 1, 1.334},
        {1, 0.5, 0.75, 1},
    };
    if (from < 1 || from > 3 || to < 1 || to > 3)
        return 1;
    return kFactors[from][to];
}

// Objects are numbered from 1. Each one is copied, scaled, truncated toward zero and written back;
// page sizes are not touched.
void ScaleBounds(PageLayoutRecord& layout, double factor) {
    for (int k = 1; k <= layout.UsedObjectCount(); ++k) {
        PageObject object = layout.Object(k);
        DesignRect r = object.Bounds();
        object.SetBounds({ToCoordinate(r.Left * factor), ToCoordinate(r.Top * factor),
                          ToCoordinate(r.Right * factor), ToCoordinate(r.Bottom * factor)});
        layout.SetObject(k, object);
    }
}

// Takes a value already multiplied by 100: 8.5 inches × 254 is 2159, which gives 21.59 cm.
double TruncHundredths(double value) {
    return std::trunc(value) / 100;
}

} // namespace

void RescaleZoom(PageLayoutRecord& layout, int fromZoom, int toZoom) {
    if (fromZoom == toZoom)
        return;
    double factor = ZoomFactor(fromZoom, toZoom);
    if (factor != 1)
        ScaleBounds(layout, factor);
}

void ChangeUnit(PageLayoutRecord& layout, bool toInches) {
    if (layout.Inches() == toInches)
        return;
    if (toInches) {
        // 21 cm × 0.3937… × 100 is 826.77, which gives 8.26 inches.
        layout.SetPageWidth(TruncHundredths(layout.PageWidth() * 0.3937007874015748 * 100));
        layout.SetPageHeight(TruncHundredths(layout.PageHeight() * 0.3937007874015748 * 100));
        // The scale is 2.4 / 2.54, so an object at 76 pixels in centimetres moves to 71. It holds
        // at every zoom because each zoom has the same ratio of inch to centimetre pixels.
        ScaleBounds(layout, 0.9448818897637795);
    } else {
        layout.SetPageWidth(TruncHundredths(layout.PageWidth() * 254));
        layout.SetPageHeight(TruncHundredths(layout.PageHeight() * 254));
        ScaleBounds(layout, 1.0583333333333333);
    }
    // The flag changes last, after both branches; the early return above depends on it.
    layout.SetInches(toInches);
}

// Only the page size swaps; object rectangles keep their coordinates.
void ChangeOrientation(PageLayoutRecord& layout, bool portrait) {
    if (layout.Portrait() == portrait)
        return;
    double width = layout.PageWidth();
    layout.SetPageWidth(layout.PageHeight());
    layout.SetPageHeight(width);
    layout.SetPortrait(portrait);
}

} // namespace vorlane
