/*
 * Tests DrawPageBox, which turns a page layout record into a list of drawing steps for a
 * thumbnail. It first picks a scale from the design size and the thumbnail size, then emits a
 * white page fill and, object by object, fills, outlines, ellipses and dotted lines in scaled,
 * truncated coordinates. Object and Page build the inputs. One test compares a full step list
 * field by field, and the others check step counts and rectangles for odd thumbnails, damaged
 * sizes, too many objects and extreme bounds.
 */
#include "layouts/page_box.h"

#include <gtest/gtest.h>

#include <limits>

namespace vorlane {
namespace {

using Kind = PageBoxStep::Kind;

// The tiled flag is stored through SetTransparent. A Bitmap built with it draws a dotted outline
// of the whole page instead of its own.
PageObject Object(PageObjectKind kind, DesignRect bounds, int columns = 1, bool tiled = false) {
    PageObject object;
    object.SetKind(kind);
    object.SetBounds(bounds);
    // Columns are narrowed to int16, so 32767 is the largest count a case can pass through
    // unchanged.
    object.SetColumns(static_cast<std::int16_t>(columns));
    object.SetTransparent(tiled);
    return object;
}

// A page of 400 x 500 design pixels in a 100 x 200 thumbnail: scale 0.25.
PageLayoutRecord Page() {
    PageLayoutRecord layout;
    layout.SetDesignWidth(400);
    layout.SetDesignHeight(500);
    return layout;
}

// The page in thumbnail pixels. 400 x 500 at scale 0.25 gives 100 x 125, and the height 125 leaves
// room in the 200 available.
constexpr DesignRect kPage{0, 0, 100, 125};
constexpr PageBoxColor kWhite{255, 255, 255};
constexpr PageBoxColor kGrey{128, 128, 128};

TEST(PageBoxTest, EveryKindIsDrawnInItsColourAndOrder) {
    PageLayoutRecord layout = Page();
    layout.AddObject(Object(PageObjectKind::Title, {40, 8, 360, 43}));
    layout.AddObject(Object(PageObjectKind::PuzzleGrid, {40, 50, 362, 300}));
    layout.AddObject(Object(PageObjectKind::WordsClues, {40, 310, 363, 480}, 3));
    layout.AddObject(Object(PageObjectKind::BonusQuestion, {0, 480, 400, 500}));
    layout.AddObject(Object(PageObjectKind::Text, {1, 1, 9, 9}));
    layout.AddObject(Object(PageObjectKind::Rectangle, {10, 10, 20, 20}));
    layout.AddObject(Object(PageObjectKind::Circle, {20, 20, 40, 40}));
    layout.AddObject(Object(PageObjectKind::Bitmap, {4, 4, 8, 8}));
    layout.AddObject(Object(static_cast<PageObjectKind>(99), {0, 0, 400, 500}));
    layout.AddObject(Object(PageObjectKind::Bitmap, {8, 8, 16, 16}, 1, true));

    // The scale is the smaller of 100 / 400 = 0.25 and 200 / 500 = 0.4.
    const PageBoxDrawing drawing = DrawPageBox(layout, 100, 200);
    EXPECT_DOUBLE_EQ(drawing.Scale, 0.25);
    // Rectangles are design bounds times 0.25, truncated: the title's bottom 43 becomes 10.75,
    // then 10. Text and Rectangle give a grey fill and outline, Circle a grey ellipse alone, and
    // Bitmap a white fill with a dotted outline.
    const std::vector<PageBoxStep> expected = {
        {Kind::Fill, kPage, kWhite, false},
        {Kind::Fill, {10, 2, 90, 10}, {255, 255, 0}, false},
        {Kind::Outline, {10, 2, 90, 10}, {}, false},
        {Kind::Fill, {10, 12, 90, 75}, {128, 0, 0}, false}, // 90.5 truncated
        {Kind::Outline, {10, 12, 90, 75}, {}, false},
        {Kind::Fill, {10, 77, 90, 120}, {0, 128, 128}, false},
        {Kind::Outline, {10, 77, 90, 120}, {}, false},
        // Three columns of (90 - 10) div 3 = 26 pixels: dotted lines at 36 and 62.
        {Kind::Line, {36, 77, 36, 120}, {}, true},
        {Kind::Line, {62, 77, 62, 120}, {}, true},
        {Kind::Fill, {0, 120, 100, 125}, {255, 0, 255}, false},
        {Kind::Outline, {0, 120, 100, 125}, {}, false},
        {Kind::Fill, {0, 0, 2, 2}, kGrey, false},
        {Kind::Outline, {0, 0, 2, 2}, {}, false},
        {Kind::Fill, {2, 2, 5, 5}, kGrey, false},
        {Kind::Outline, {2, 2, 5, 5}, {}, false},
        {Kind::Ellipse, {5, 5, 10, 10}, kGrey, false},
        {Kind::Fill, {1, 1, 2, 2}, kWhite, false},
        {Kind::Outline, {1, 1, 2, 2}, {}, true},
        // The unknown kind draws nothing; a tiled picture marks the whole page, dotted.
        {Kind::Fill, {2, 2, 4, 4}, kWhite, false},
        {Kind::Outline, kPage, {}, true},
    };
    // ASSERT stops the test before the loop could index past either vector when the counts differ.
    ASSERT_EQ(drawing.Steps.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Labels each failure with the step index, so a mismatch names which step in the expected
        // list went wrong.
        SCOPED_TRACE(i);
        EXPECT_EQ(drawing.Steps[i].What, expected[i].What);
        EXPECT_EQ(drawing.Steps[i].Rect, expected[i].Rect);
        EXPECT_EQ(drawing.Steps[i].Color, expected[i].Color);
        EXPECT_EQ(drawing.Steps[i].Dotted, expected[i].Dotted);
    }
}

// Each scale fits a different side. For 408 x 528, 117 / 408 ≈ 0.287 and 137 / 528 ≈ 0.259; the
// smaller wins, and 408 × 0.259 truncates to 105. For 528 x 408, 117 / 528 ≈ 0.222 wins, and 408 ×
// 0.222 ≈ 90.4 truncates to 90.
TEST(PageBoxTest, TheScaleFitsTheNarrowerSideOfTheThumbnail) {
    // The editor's 117 x 137 thumbnail: a Letter page of 408 x 528 fits by its height, a
    // landscape page by its width.
    PageLayoutRecord layout;
    layout.SetDesignWidth(408);
    layout.SetDesignHeight(528);
    PageBoxDrawing drawing = DrawPageBox(layout, 117, 137);
    ASSERT_EQ(drawing.Steps.size(), 1u); // no objects: only the white page
    EXPECT_EQ(drawing.Steps[0].Rect, (DesignRect{0, 0, 105, 137}));
    layout.SetDesignWidth(528);
    layout.SetDesignHeight(408);
    drawing = DrawPageBox(layout, 117, 137);
    ASSERT_EQ(drawing.Steps.size(), 1u);
    EXPECT_EQ(drawing.Steps[0].Rect, (DesignRect{0, 0, 117, 90}));
}

TEST(PageBoxTest, DamagedLayoutsDrawWithinBounds) {
    // A zero or negative design width or height yields no steps at all, not even the white page,
    // though a title object is present.
    for (auto [w, h] : {std::pair{0, 500}, {400, 0}, {-400, 500}, {400, -1}}) {
        PageLayoutRecord layout = Page();
        layout.SetDesignWidth(static_cast<std::int16_t>(w));
        layout.SetDesignHeight(static_cast<std::int16_t>(h));
        layout.AddObject(Object(PageObjectKind::Title, {0, 0, 10, 10}));
        const PageBoxDrawing drawing = DrawPageBox(layout, 117, 137);
        EXPECT_TRUE(drawing.Steps.empty()) << w << " x " << h;
    }
    // A zero thumbnail width also yields no steps.
    EXPECT_TRUE(DrawPageBox(Page(), 0, 137).Steps.empty());

    PageLayoutRecord layout = Page();
    for (int k = 1; k <= PageLayoutRecord::kMaxObjects; ++k)
        layout.SetObject(k, Object(PageObjectKind::Text, {0, 0, 4, 4}));
    // The stored count far exceeds the filled slots. The drawing still stops at 20 objects, each
    // text giving a fill and an outline after the white page.
    layout.SetObjectCount(30000);
    EXPECT_EQ(DrawPageBox(layout, 100, 200).Steps.size(), 1u + 2 * 20);

    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        int columns;
        DesignRect bounds;
        std::size_t lines;
        DesignRect scaled;
    };
    // Zero or negative columns draw no divider lines. 32767 columns draw only 329 lines. Full
    // int32 bounds scale to a rectangle clamped to ±1000000, and two columns give one line.
    const Case cases[] = {
        {0, {0, 0, 400, 400}, 0, {0, 0, 100, 100}},
        {-5, {0, 0, 400, 400}, 0, {0, 0, 100, 100}},
        {32767, {0, 0, 400, 400}, 329, {0, 0, 100, 100}},
        {2, {kMin, kMin, kMax, kMax}, 1, {-1000000, -1000000, 1000000, 1000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        PageLayoutRecord words = Page();
        words.AddObject(Object(PageObjectKind::WordsClues, c.bounds, c.columns));
        const PageBoxDrawing drawing = DrawPageBox(words, 100, 200);
        // Three steps are always present: the white page, then the object's fill and outline. The
        // dotted lines follow them.
        ASSERT_EQ(drawing.Steps.size(), 3 + c.lines);
        EXPECT_EQ(drawing.Steps[1].Rect, c.scaled);
        if (c.lines > 0) {
            // The last line lies at Left + lines × (width div (lines + 1)). For two columns that
            // is −1000000 + 1 × (2000000 / 2) = 0.
            EXPECT_EQ(drawing.Steps.back().Rect.Left,
                      c.scaled.Left + static_cast<std::int32_t>(c.lines) *
                                          ((c.scaled.Right - c.scaled.Left) /
                                           static_cast<std::int32_t>(c.lines + 1)));
        }
    }
}

} // namespace
} // namespace vorlane
