/*
 * Checks the page-layout geometry helpers: pixels per unit at each zoom, conversions between
 * inches or centimetres and design pixels, new page objects and their defaults, the built-in
 * default page, and rescaling a layout when zoom, unit or orientation changes. Typed values round
 * to nearest with halves to even, extents and rescaled coordinates truncate, and results past the
 * int32 range saturate. Objects in a PageLayoutRecord are numbered from 1, and a DesignRect holds
 * left, top, right and bottom.
 */
#include "layouts/layout_geometry.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vorlane {
namespace {

TEST(LayoutGeometryTest, PixelsPerUnitAndConversions) {
    // Zoom 1 to 3 gives 24 × (zoom + 1) pixels per inch and 10 × (zoom + 1) per centimetre.
    EXPECT_EQ(DesignPixelsPerUnit(1, true), 48);
    EXPECT_EQ(DesignPixelsPerUnit(2, true), 72);
    EXPECT_EQ(DesignPixelsPerUnit(3, true), 96);
    EXPECT_EQ(DesignPixelsPerUnit(1, false), 20);
    EXPECT_EQ(DesignPixelsPerUnit(2, false), 30);
    EXPECT_EQ(DesignPixelsPerUnit(3, false), 40);
    // 1.99 × 72 = 143.28, so both give 143.
    EXPECT_EQ(TypedUnitsToPixels(1.99, 72), 143);
    EXPECT_EQ(ExtentToPixels(1.99, 72), 143);
    EXPECT_EQ(TypedUnitsToPixels(0.256, 72), 18);
    EXPECT_EQ(ExtentToPixels(0.256, 72), 18);
    EXPECT_EQ(TypedUnitsToPixels(0.26, 72), 19);
    // 0.26 × 72 = 18.72: the typed value rounds to 19, the extent truncates to 18.
    EXPECT_EQ(ExtentToPixels(0.26, 72), 18);
    // 29.7 cm at 20 per centimetre is exactly 594.
    EXPECT_EQ(ExtentToPixels(29.7, 20), 594);
    // A typed value rounds its halves to the even pixel.
    const std::vector<std::pair<double, std::int32_t>> halves = {
        {0.09375, 4},   {0.03125, 2},   {0.15625, 8}, {0.01, 0},
        {-0.09375, -4}, {-0.03125, -2}, {1.0, 48}};
    // At 48 per unit 0.09375 is 4.5 and 0.03125 is 1.5, which round to 4 and 2; the negatives
    // mirror them.
    for (const auto& [units, pixels] : halves)
        EXPECT_EQ(TypedUnitsToPixels(units, 48), pixels) << units;
    EXPECT_EQ(TypedUnitsToPixels(0.0625, 72), 4);
    EXPECT_EQ(TypedUnitsToPixels(1.5, 72), 108);
    // Values past the int32 range clamp to its ends.
    EXPECT_EQ(TypedUnitsToPixels(1e300, 96), INT32_MAX);
    EXPECT_EQ(TypedUnitsToPixels(-1e300, 96), INT32_MIN);
    // Left 0.5 × 72 = 36 and top 18; right is left plus the width 108, giving 144, and bottom is
    // 18 + 18 = 36.
    EXPECT_EQ(TypedBounds(0.5, 0.25, 1.5, 0.25, 72), (DesignRect{36, 18, 144, 36}));
    // Each value rounds on its own: 4.5 -> 4 for the left, 1.5 -> 2 for the width.
    EXPECT_EQ(TypedBounds(0.09375, 0.03125, 0.03125, 0.09375, 48), (DesignRect{4, 2, 6, 6}));
    // Every edge saturates, the bottom too, though the height alone is only 96.
    EXPECT_EQ(TypedBounds(1e300, 1e300, 1e300, 1, 96),
              (DesignRect{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}));
    EXPECT_EQ(ExtentToPixels(1e300, 96), INT32_MAX); // no overflow from a typed value
    EXPECT_DOUBLE_EQ(PixelsToUnits(144, 72), 2.0);
    // A4 is stored in centimetres, 29.7 high; a name with no standard size gives no value.
    EXPECT_EQ(StandardPaper("A4")->Height, 29.7);
    EXPECT_FALSE(StandardPaper("A4")->Inches);
    EXPECT_FALSE(StandardPaper("Custom").has_value());
}

TEST(LayoutGeometryTest, NewObjectsGetTheirDefaults) {
    // p is 72, so two units make the 144-pixel title width.
    const int p = DesignPixelsPerUnit(2, true);
    PageObject title = NewObject(PageObjectKind::Title, 10, 20, p, 0);
    EXPECT_EQ(title.ObjectName(), "Title");
    EXPECT_EQ(title.Bounds(), (DesignRect{10, 20, 154, 38})); // 144 x 18
    EXPECT_EQ(title.Alignment(), 2);
    EXPECT_TRUE(title.Transparent());
    EXPECT_TRUE(title.Border());
    EXPECT_EQ(title.FontName(), "Arial");
    EXPECT_EQ(title.FontSize(), 10);
    EXPECT_EQ(title.SecondFontSize(), 5);
    EXPECT_EQ(title.Columns(), 3);
    EXPECT_TRUE(title.MakeFit());
    EXPECT_EQ(title.FillColor(), 0xFFFFFFu);
    EXPECT_EQ(title.GridBackColor(), 0xFFFFFFu);
    EXPECT_EQ(title.GridLineWidth(), 1);

    PageObject grid = NewObject(PageObjectKind::PuzzleGrid, 0, 0, p, 0);
    // A grid starts 3 units square, 216 at 72 per unit.
    EXPECT_EQ(grid.Bounds(), (DesignRect{0, 0, 216, 216}));
    EXPECT_FALSE(grid.Transparent());
    EXPECT_EQ(grid.FillColor(), 0u);
    EXPECT_EQ(grid.Alignment(), 1);

    // At 40 per unit the bitmap is 2 units square, and with one bitmap already present it is
    // numbered 2.
    PageObject bitmap = NewObject(PageObjectKind::Bitmap, 0, 0, 40, 1);
    EXPECT_EQ(bitmap.ObjectName(), "Bitmap 2");
    EXPECT_FALSE(bitmap.Border());
    EXPECT_FALSE(bitmap.Transparent());
    EXPECT_EQ(bitmap.Bounds(), (DesignRect{0, 0, 80, 80}));

    struct Named {
        PageObjectKind kind;
        int existing;
        const char* name;
        int w, h; // at 48 per inch
    };
    // The existing count plus one numbers the name, except for kinds with one fixed name such as
    // Words / Clues and Bonus Question.
    const Named kinds[] = {{PageObjectKind::WordsClues, 0, "Words / Clues", 96, 144},
                           {PageObjectKind::BonusQuestion, 0, "Bonus Question", 192, 12},
                           {PageObjectKind::Text, 2, "Text 3", 96, 96},
                           {PageObjectKind::Rectangle, 0, "Rectangle 1", 96, 96},
                           {PageObjectKind::Circle, 9, "Circle 10", 96, 96}};
    for (const Named& n : kinds) {
        PageObject o = NewObject(n.kind, 5, 5, 48, n.existing);
        EXPECT_EQ(o.ObjectName(), n.name);
        EXPECT_EQ(o.Kind(), static_cast<std::int16_t>(n.kind));
        EXPECT_EQ(o.Bounds().Width(), n.w) << n.name;
        EXPECT_EQ(o.Bounds().Height(), n.h) << n.name;
    }
}

TEST(LayoutGeometryTest, BuiltInDefaultLayout) {
    // Letter in inches at 48 per unit: 8.5 × 48 = 408 and 11 × 48 = 528 design pixels.
    PageLayoutRecord d = BuiltInDefaultLayout();
    EXPECT_EQ(d.LayoutName(), "New Page");
    EXPECT_EQ(d.PaperName(), "Letter");
    EXPECT_EQ(d.PageWidth(), 8.5);
    EXPECT_EQ(d.PageHeight(), 11.0);
    EXPECT_EQ(d.DesignWidth(), 408);
    EXPECT_EQ(d.DesignHeight(), 528);
    EXPECT_TRUE(d.Inches());
    EXPECT_TRUE(d.Portrait());
    ASSERT_EQ(d.ObjectCount(), 3);
    PageObject title = d.Object(1);
    EXPECT_EQ(title.Kind(), 1);
    EXPECT_EQ(title.ObjectName(), "Title");
    // One-inch margins put the title 48 pixels in from the left and top.
    EXPECT_EQ(title.Bounds(), (DesignRect{48, 48, 360, 72}));
    EXPECT_EQ(title.FontSize(), 12);
    EXPECT_TRUE(title.Transparent());
    EXPECT_FALSE(title.Border());
    EXPECT_EQ(title.Alignment(), 2);
    PageObject grid = d.Object(2);
    EXPECT_EQ(grid.Kind(), 2);
    EXPECT_EQ(grid.ObjectName(), "Puzzle");
    EXPECT_EQ(grid.Bounds(), (DesignRect{96, 76, 312, 292}));
    EXPECT_FALSE(grid.Transparent());
    EXPECT_EQ(grid.FillColor(), 0u);
    EXPECT_EQ(grid.GridBackColor(), 0xFFFFFFu);
    EXPECT_EQ(grid.SecondFontSize(), 5);
    PageObject words = d.Object(3);
    EXPECT_EQ(words.Kind(), 7);
    EXPECT_EQ(words.ObjectName(), "Word List");
    EXPECT_EQ(words.Bounds(), (DesignRect{48, 316, 192, 484}));
    EXPECT_EQ(words.Columns(), 1);
    EXPECT_TRUE(words.Transparent());
    EXPECT_TRUE(d.IsValid());
}

TEST(LayoutGeometryTest, ZoomRescalingTruncates) {
    PageLayoutRecord r = NewPage();
    PageObject o = NewObject(PageObjectKind::Text, 100, 7, 48, 0);
    o.SetBounds({100, 7, -7, 0});
    r.AddObject(o);
    // From 48 to 72 per unit is × 1.5: 100 → 150, 7 → 10.5 → 10 and -7 → -10.5 → -10, so
    // truncation is toward zero.
    RescaleZoom(r, 1, 2);
    EXPECT_EQ(r.Object(1).Bounds(), (DesignRect{150, 10, -10, 0}));
    // Back at × 2/3: 10 → 6.67 → 6 and -10 → -6, so a round trip need not restore the original.
    RescaleZoom(r, 2, 1);
    EXPECT_EQ(r.Object(1).Bounds(), (DesignRect{100, 6, -6, 0}));
    struct Step {
        int from, to, expected; // from a coordinate of 1000
    };
    const Step steps[] = {{1, 3, 2000}, {2, 3, 1334}, {3, 1, 500}, {3, 2, 750}, {2, 2, 1000}};
    for (const Step& s : steps) {
        PageLayoutRecord one = NewPage();
        PageObject big;
        big.SetBounds({1000, 1000, 1000, 1000});
        one.AddObject(big);
        RescaleZoom(one, s.from, s.to);
        EXPECT_EQ(one.Object(1).Bounds().Left, s.expected) << s.from << "->" << s.to;
    }
}

TEST(LayoutGeometryTest, UnitAndOrientationChanges) {
    PageLayoutRecord a4 = NewPage();
    a4.SetPaperName("A4");
    a4.SetInches(false);
    a4.SetPageWidth(21.0);
    a4.SetPageHeight(29.7);
    PageObject o;
    o.SetBounds({100, 200, 300, 1000});
    a4.AddObject(o);
    // 21 / 2.54 = 8.2677 and 29.7 / 2.54 = 11.693 keep two decimals, 8.26 and 11.69; coordinates
    // scale by 48 / (20 × 2.54) and truncate, so 100 → 94.49 → 94.
    ChangeUnit(a4, true);
    EXPECT_TRUE(a4.Inches());
    EXPECT_DOUBLE_EQ(a4.PageWidth(), 8.26);
    EXPECT_DOUBLE_EQ(a4.PageHeight(), 11.69);
    EXPECT_EQ(a4.Object(1).Bounds(), (DesignRect{94, 188, 283, 944}));
    // Changing to the unit already in use leaves the page alone.
    ChangeUnit(a4, true); // already inches
    EXPECT_DOUBLE_EQ(a4.PageWidth(), 8.26);
    // Back again: 8.26 × 2.54 = 20.9804 → 20.98 and 94 → 99.48 → 99, so the round trip loses a
    // little.
    ChangeUnit(a4, false);
    EXPECT_DOUBLE_EQ(a4.PageWidth(), 20.98);
    EXPECT_DOUBLE_EQ(a4.PageHeight(), 29.69);
    EXPECT_EQ(a4.Object(1).Bounds(), (DesignRect{99, 198, 299, 999}));

    PageLayoutRecord letter = NewPage();
    // false turns the portrait page to landscape by swapping width and height; asking for
    // landscape again swaps nothing.
    ChangeOrientation(letter, false);
    EXPECT_EQ(letter.PageWidth(), 11.0);
    EXPECT_EQ(letter.PageHeight(), 8.5);
    EXPECT_FALSE(letter.Portrait());
    ChangeOrientation(letter, false);
    EXPECT_EQ(letter.PageWidth(), 11.0);
}

} // namespace
} // namespace vorlane
