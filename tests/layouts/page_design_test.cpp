/*
 * Tests the layout editor's page-design helpers: hit testing, handle zones, drags, reordering and
 * deletion with a following selection, enabled placement buttons and popup items, ruler ticks,
 * page extents, custom size checks and paper choice. Objects are addressed by 1-based index, 0
 * meaning none, and a higher index lies on top. Named and Numbered build layouts of named
 * rectangles, so Order can read a reorder back as a string such as "1 3 4 2".
 */
#include "layouts/page_design.h"

#include "layouts/layout_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

namespace vorlane {
namespace {

PageObject Named(PageObjectKind kind, const std::string& name, DesignRect bounds) {
    // The object starts from NewObject's defaults for its kind; the name and bounds then replace
    // what was set there.
    PageObject object = NewObject(kind, 0, 0, 72, 0);
    object.SetObjectName(name);
    object.SetBounds(bounds);
    return object;
}

// A layout of n rectangles named "1".."n", object k at (10k, 10k, 10k + 100, 10k + 100).
PageLayoutRecord Numbered(int n) {
    PageLayoutRecord layout = NewPage();
    for (int k = 1; k <= n; ++k)
        layout.AddObject(Named(PageObjectKind::Rectangle, std::to_string(k),
                               {10 * k, 10 * k, 10 * k + 100, 10 * k + 100}));
    return layout;
}

std::string Order(const PageLayoutRecord& layout) {
    std::string order;
    // Only used objects are joined, so slots cleared by a delete never show in the string.
    for (int k = 1; k <= layout.UsedObjectCount(); ++k)
        order += (k > 1 ? " " : "") + layout.Object(k).ObjectName();
    return order;
}

// HitObject returns the highest index whose rectangle holds the point, edges included. (100, 100)
// lies in both 1 and 2 and gives 2, and (150, 150) on 2's corner hits while (151, 150) misses.
// Object 3 has a raw kind of 5: (180, 180) lies only inside it and gives 0, and (10, 10) skips it
// for object 1.
TEST(PageDesignTest, HitTestFindsTheTopmostObjectEdgesIncluded) {
    PageLayoutRecord layout = NewPage();
    layout.AddObject(Named(PageObjectKind::Title, "low", {0, 0, 100, 100}));
    layout.AddObject(Named(PageObjectKind::Text, "high", {50, 50, 150, 150}));
    PageObject unknown = Named(PageObjectKind::Circle, "odd", {0, 0, 200, 200});
    // SetKind also accepts a raw int16, which lets a kind outside the enumeration be stored.
    unknown.SetKind(std::int16_t{5});
    layout.AddObject(unknown);
    // A rectangle stored upside down is still found where it lies.
    layout.AddObject(Named(PageObjectKind::Circle, "turned", {300, 300, 250, 250}));
    const struct {
        int x, y, hit;
    } cases[] = {{10, 10, 1},   {75, 75, 2},   {100, 100, 2}, {0, 0, 1},    {150, 150, 2},
                 {151, 150, 0}, {180, 180, 0}, {-1, 5, 0},    {275, 260, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(HitObject(layout, c.x, c.y), c.hit) << c.x << "," << c.y;
}

// Handle zones reach from 2 before to 3 after a left or top edge, and from 3 before to 2 after a
// right or bottom edge. A side handle spans 3 before to 2 after the midpoint, so (147, 100) is Top
// and (153, 100) is nothing. The interior, as at (150, 130), is no handle.
TEST(PageDesignTest, HandleZonesAndCursors) {
    const DesignRect r{100, 100, 200, 160}; // midpoints 150 and 130
    const struct {
        int x, y;
        DragHandle handle;
    } cases[] = {
        {98, 98, DragHandle::TopLeft},       {103, 103, DragHandle::TopLeft},
        {97, 100, DragHandle::None},         {104, 100, DragHandle::None},
        {197, 100, DragHandle::TopRight},    {202, 103, DragHandle::TopRight},
        {203, 100, DragHandle::None},        {100, 157, DragHandle::BottomLeft},
        {200, 162, DragHandle::BottomRight}, {147, 100, DragHandle::Top},
        {152, 98, DragHandle::Top},          {153, 100, DragHandle::None},
        {150, 160, DragHandle::Bottom},      {100, 130, DragHandle::Left},
        {200, 127, DragHandle::Right},       {150, 130, DragHandle::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HandleAt(r, c.x, c.y), c.handle) << c.x << "," << c.y;

    // Opposite corners share a diagonal cursor, opposite sides a straight one, and Move shows the
    // hand.
    EXPECT_EQ(CursorOf(DragHandle::TopLeft), CursorKind::SizeNwSe);
    EXPECT_EQ(CursorOf(DragHandle::BottomRight), CursorKind::SizeNwSe);
    EXPECT_EQ(CursorOf(DragHandle::TopRight), CursorKind::SizeNeSw);
    EXPECT_EQ(CursorOf(DragHandle::BottomLeft), CursorKind::SizeNeSw);
    EXPECT_EQ(CursorOf(DragHandle::Top), CursorKind::SizeVertical);
    EXPECT_EQ(CursorOf(DragHandle::Bottom), CursorKind::SizeVertical);
    EXPECT_EQ(CursorOf(DragHandle::Left), CursorKind::SizeHorizontal);
    EXPECT_EQ(CursorOf(DragHandle::Right), CursorKind::SizeHorizontal);
    EXPECT_EQ(CursorOf(DragHandle::Move), CursorKind::Hand);
    EXPECT_EQ(CursorOf(DragHandle::None), CursorKind::Normal);

    // The drawn squares are 5 x 5: -2..+2 at a left or top edge, -3..+1 at a right or bottom.
    EXPECT_EQ(HandleSquare(r, DragHandle::TopLeft), (DesignRect{98, 98, 103, 103}));
    // The bottom-right square spans 197..202 and 157..162 around the corner (200, 160).
    EXPECT_EQ(HandleSquare(r, DragHandle::BottomRight), (DesignRect{197, 157, 202, 162}));
    // A side square is centred on the midpoint: 150 gives 148..153.
    EXPECT_EQ(HandleSquare(r, DragHandle::Top), (DesignRect{148, 98, 153, 103}));
    EXPECT_EQ(HandleSquare(r, DragHandle::Left), (DesignRect{98, 128, 103, 133}));

    // Only the selected object has a hand and handles.
    PageLayoutRecord layout = NewPage();
    layout.AddObject(Named(PageObjectKind::Text, "a", r));
    // Nothing is selected here, so even the object's centre gives None.
    EXPECT_EQ(PointerAt(layout, 0, 150, 130), DragHandle::None);
    EXPECT_EQ(PointerAt(layout, 1, 150, 130), DragHandle::Move);
    EXPECT_EQ(PointerAt(layout, 1, 99, 99), DragHandle::TopLeft);
    EXPECT_EQ(PointerAt(layout, 1, 250, 130), DragHandle::None);
    // Selecting a missing object (2 of 1) gives None as well.
    EXPECT_EQ(PointerAt(layout, 2, 150, 130), DragHandle::None);
}

// Move shifts both corners by (dx, dy), and every other handle moves only the edges it names. The
// result is then normalised. TopLeft by (150, 100) makes left 250 and top 200 against right 200
// and bottom 160, which swap to {200, 160, 250, 200}.
TEST(PageDesignTest, DragsMoveTheHandlesEdgesAndNormalise) {
    const DesignRect r{100, 100, 200, 160};
    const struct {
        DragHandle handle;
        int dx, dy;
        DesignRect after;
    } cases[] = {
        {DragHandle::Move, 15, -20, {115, 80, 215, 140}},
        {DragHandle::Move, -300, -300, {-200, -200, -100, -140}}, // off the page is kept
        {DragHandle::TopLeft, 10, 5, {110, 105, 200, 160}},
        {DragHandle::Top, 10, 5, {100, 105, 200, 160}},
        {DragHandle::TopRight, 10, 5, {100, 105, 210, 160}},
        {DragHandle::Left, 10, 5, {110, 100, 200, 160}},
        {DragHandle::Right, 10, 5, {100, 100, 210, 160}},
        {DragHandle::BottomLeft, 10, 5, {110, 100, 200, 165}},
        {DragHandle::Bottom, 10, 5, {100, 100, 200, 165}},
        {DragHandle::BottomRight, 10, 5, {100, 100, 210, 165}},
        // Past the opposite corner: the rectangle is turned the right way round.
        {DragHandle::TopLeft, 150, 100, {200, 160, 250, 200}},
        {DragHandle::BottomRight, -130, -90, {70, 70, 100, 100}},
        {DragHandle::Top, 0, 80, {100, 160, 200, 180}},
        {DragHandle::Left, 120, 0, {200, 100, 220, 160}},
    };
    for (const auto& c : cases) {
        PageLayoutRecord layout = NewPage();
        layout.AddObject(Named(PageObjectKind::Text, "a", r));
        EXPECT_TRUE(ApplyDrag(layout, 1, c.handle, c.dx, c.dy));
        EXPECT_EQ(layout.Object(1).Bounds(), c.after) << static_cast<int>(c.handle);
    }
    PageLayoutRecord layout = NewPage();
    layout.AddObject(Named(PageObjectKind::Text, "a", r));
    // ApplyDrag returns false and changes nothing for a zero drag, an index past the count, or no
    // handle.
    EXPECT_FALSE(ApplyDrag(layout, 1, DragHandle::Move, 0, 0));
    EXPECT_FALSE(ApplyDrag(layout, 2, DragHandle::Move, 5, 5));
    EXPECT_FALSE(ApplyDrag(layout, 1, DragHandle::None, 5, 5));
    // A drag never wraps a coordinate round.
    PageObject far = layout.Object(1);
    far.SetBounds({INT32_MAX - 5, 0, INT32_MAX, 10});
    layout.SetObject(1, far);
    // The move saturates at INT32_MAX; only Right is checked.
    ApplyDrag(layout, 1, DragHandle::Move, 100, 0);
    EXPECT_EQ(layout.Object(1).Bounds().Right, INT32_MAX);
}

// BringToFront moves an object to the last index and SendToBack to index 1, each returning the new
// index while the others shift by one. DeleteObject closes the gap, lowers ObjectCount and resets
// the freed slot to a default PageObject. Out-of-range indices return 0 or false.
TEST(PageDesignTest, FrontBackAndDeleteReorderAndTheSelectionFollows) {
    PageLayoutRecord layout = Numbered(4);
    EXPECT_EQ(BringToFront(layout, 2), 4);
    EXPECT_EQ(Order(layout), "1 3 4 2");

    layout = Numbered(4);
    EXPECT_EQ(SendToBack(layout, 3), 1);
    EXPECT_EQ(Order(layout), "3 1 2 4");

    layout = Numbered(4);
    EXPECT_TRUE(DeleteObject(layout, 2));
    EXPECT_EQ(Order(layout), "1 3 4");
    EXPECT_EQ(layout.ObjectCount(), 3);
    EXPECT_EQ(layout.Object(4), PageObject());
    EXPECT_FALSE(DeleteObject(layout, 4));
    EXPECT_FALSE(DeleteObject(layout, 0));
    EXPECT_EQ(BringToFront(layout, 9), 0);
    EXPECT_EQ(SendToBack(layout, 0), 0);

    // The selected object keeps its handles through a reorder: (selected, from, to) -> new.
    const struct {
        // FollowMove sends the moved object's index to `to`. Indices between `from` and `to` shift
        // one place toward the vacated slot: moving 2 to 4 turns 3 into 2 and 4 into 3, and moving
        // 3 to 1 turns 1 into 2 and 2 into 3. Indices outside that range and 0 are unchanged.
        int selected, from, to, after;
    } moves[] = {{2, 2, 4, 4}, {3, 2, 4, 2}, {4, 2, 4, 3}, {1, 2, 4, 1}, {3, 3, 1, 1},
                 {1, 3, 1, 2}, {2, 3, 1, 3}, {4, 3, 1, 4}, {0, 3, 1, 0}};
    for (const auto& m : moves)
        EXPECT_EQ(FollowMove(m.selected, m.from, m.to), m.after)
            << m.selected << " " << m.from << "->" << m.to;
    // Deleting the selection clears it to 0. Later indices drop by one, and earlier ones stay.
    EXPECT_EQ(FollowDelete(2, 2), 0);
    EXPECT_EQ(FollowDelete(3, 2), 2);
    EXPECT_EQ(FollowDelete(1, 2), 1);
    EXPECT_EQ(FollowDelete(0, 2), 0);
}

// All eight flags are on for an empty page. After a puzzle grid and a bonus question are added,
// the second and fourth go off, and a text object changes none. At 20 used objects every flag is
// off, and deleting one brings back all but those two.
TEST(PageDesignTest, PlacementButtonsFollowTheObjects) {
    PageLayoutRecord layout = NewPage();
    EXPECT_EQ(PlacementEnabled(layout), (std::array<bool, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
    layout.AddObject(Named(PageObjectKind::PuzzleGrid, "g", {}));
    layout.AddObject(Named(PageObjectKind::BonusQuestion, "b", {}));
    layout.AddObject(Named(PageObjectKind::Text, "t", {}));
    EXPECT_EQ(PlacementEnabled(layout), (std::array<bool, 8>{1, 0, 1, 0, 1, 1, 1, 1}));
    while (layout.UsedObjectCount() < 20)
        layout.AddObject(Named(PageObjectKind::Circle, "c", {}));
    EXPECT_EQ(PlacementEnabled(layout), (std::array<bool, 8>{}));
    DeleteObject(layout, 20);
    EXPECT_EQ(PlacementEnabled(layout), (std::array<bool, 8>{1, 0, 1, 0, 1, 1, 1, 1}));
}

TEST(PageDesignTest, PopupItemsByKind) {
    using P = PopupItem;
    // Every item is checked for every kind, and an item is expected enabled exactly when it is
    // absent from the case's disabled list.
    const std::vector<P> all = {P::SizePosition, P::Properties,    P::Border,    P::Fill,
                                P::ChangeText,   P::TextAlignment, P::TextFont,  P::LoadBitmap,
                                P::Delete,       P::BringToFront,  P::SendToBack};
    const struct {
        PageObjectKind kind;
        std::vector<P> disabled;
    } cases[] = {
        {PageObjectKind::Title, {P::ChangeText, P::LoadBitmap, P::Fill}},
        {PageObjectKind::PuzzleGrid,
         {P::ChangeText, P::TextAlignment, P::LoadBitmap, P::Border, P::Fill}},
        {PageObjectKind::WordsClues, {P::ChangeText, P::TextAlignment, P::LoadBitmap, P::Fill}},
        {PageObjectKind::BonusQuestion, {P::ChangeText, P::LoadBitmap, P::Fill}},
        {PageObjectKind::Text, {P::LoadBitmap, P::Fill}},
        // "&Properties" stays for a bitmap: it holds the tile option.
        {PageObjectKind::Bitmap, {P::TextFont, P::ChangeText, P::TextAlignment, P::Fill}},
        {PageObjectKind::Rectangle,
         {P::Properties, P::ChangeText, P::TextFont, P::TextAlignment, P::LoadBitmap}},
        {PageObjectKind::Circle,
         {P::Properties, P::ChangeText, P::TextFont, P::TextAlignment, P::LoadBitmap}},
    };
    for (const auto& c : cases)
        for (P item : all) {
            const bool disabled =
                std::find(c.disabled.begin(), c.disabled.end(), item) != c.disabled.end();
            EXPECT_EQ(PopupItemEnabled(static_cast<std::int16_t>(c.kind), item), !disabled)
                << static_cast<int>(c.kind) << " item " << static_cast<int>(item);
        }
    // Raw kind 5 matches no case but still allows Delete and refuses TextFont.
    EXPECT_TRUE(PopupItemEnabled(5, P::Delete));
    EXPECT_FALSE(PopupItemEnabled(5, P::TextFont));
}

TEST(PageDesignTest, RulerTicks) {
    // One and a quarter inches at 48 per inch: the inch, its eighths, and the first two
    // eighths of the incomplete second inch.
    RulerMarks inches = RulerTicks(1.25, 48, true);
    // Eighths fall every 48 / 8 = 6 pixels. The second value is 24 for odd eighths, 21 for
    // quarters, 18 for the half and 15 at the whole inch. Ticks run up to 1.25 × 48 = 60, which is
    // included, and only the complete inch at 48 is numbered.
    const std::vector<RulerTick> expected = {{6, 24},  {12, 21}, {18, 24}, {24, 18}, {30, 24},
                                             {36, 21}, {42, 24}, {48, 15}, {54, 24}, {60, 21}};
    EXPECT_EQ(inches.Ticks, expected);
    EXPECT_EQ(inches.Numbers, (std::vector<std::int32_t>{48}));

    // Tenths fall every 3 pixels, the fifth tenth with 20 and the others with 24, and each whole
    // centimetre has 15. The ticks end with the one at 60.
    RulerMarks cm = RulerTicks(2.0, 30, false);
    EXPECT_EQ(cm.Numbers, (std::vector<std::int32_t>{30, 60}));
    ASSERT_EQ(cm.Ticks.size(), 20u); // 9 tenths and a main tick for each centimetre, and 60
    EXPECT_EQ(cm.Ticks[0], (RulerTick{3, 24}));
    EXPECT_EQ(cm.Ticks[4], (RulerTick{15, 20}));
    EXPECT_EQ(cm.Ticks[9], (RulerTick{30, 15}));
    EXPECT_EQ(cm.Ticks.back(), (RulerTick{60, 15}));

    // Letter at zoom large: 8 numbers along the width.
    EXPECT_EQ(RulerTicks(8.5, 96, true).Numbers.size(), 8u);
    // A huge length is capped at kMaxPagePixels, so the numbering stops at kMaxPagePixels / 96. A
    // negative length numbers nothing.
    EXPECT_EQ(RulerTicks(1e300, 96, true).Numbers.size(),
              static_cast<std::size_t>(kMaxPagePixels / 96));
    EXPECT_TRUE(RulerTicks(-3, 96, true).Numbers.empty());
}

TEST(PageDesignTest, PageExtentsAreBounded) {
    // The length times the pixels per unit: 8.5 × 72 = 612 and 29.7 × 20 = 594.
    EXPECT_EQ(PagePixels(8.5, 72), 612);
    EXPECT_EQ(PagePixels(29.7, 20), 594);
    // Zero, negative and NaN lengths give at least 1 pixel, and a huge one gives kMaxPagePixels.
    EXPECT_EQ(PagePixels(0, 72), 1);
    EXPECT_EQ(PagePixels(-4, 72), 1);
    EXPECT_EQ(PagePixels(std::nan(""), 72), 1);
    EXPECT_EQ(PagePixels(1e9, 96), kMaxPagePixels);
}

// Widths accept 3..12 inches or 7..31 centimetres, and heights 4..18 inches or 10..46 centimetres,
// bounds included. Surrounding spaces and a leading plus are accepted. Trailing text, empty
// fields, inf and nan are refused with an "Error" caption and a text naming the range.
TEST(PageDesignTest, CustomSizeChecks) {
    const struct {
        bool width;
        bool inches;
        const char* field;
        double value; // 0 = refused
    } cases[] = {
        {true, true, "3", 3},          {true, true, " 12 ", 12}, {true, true, "8.5", 8.5},
        {true, true, "2.99", 0},       {true, true, "12.01", 0}, {true, true, "abc", 0},
        {true, true, "", 0},           {true, true, "8.5x", 0},  {true, true, "+4", 4},
        {true, false, "7", 7},         {true, false, "31", 31},  {true, false, "6.9", 0},
        {false, true, "4", 4},         {false, true, "18", 18},  {false, true, "18.5", 0},
        {false, false, "9", 0},        {false, false, "10", 10}, {false, false, "46", 46},
        {false, false, "29.70", 29.7}, {false, false, "inf", 0}, {false, false, "nan", 0},
    };
    for (const auto& c : cases) {
        const SizeCheck check =
            c.width ? CheckWidth(c.field, c.inches) : CheckHeight(c.field, c.inches);
        if (c.value == 0) {
            EXPECT_FALSE(check.Value) << c.field;
            EXPECT_EQ(check.Refusal.Caption, "Error");
        } else {
            ASSERT_TRUE(check.Value) << c.field;
            EXPECT_DOUBLE_EQ(*check.Value, c.value);
        }
    }
    EXPECT_EQ(CheckWidth("1", true).Refusal.Text,
              "Width must be between 3 and 12 inches.  Please re-enter width.");
    EXPECT_EQ(CheckWidth("1", false).Refusal.Text,
              "Width must be between 7 and 31 centimeters.  Please re-enter width.");
    EXPECT_EQ(CheckHeight("1", true).Refusal.Text,
              "Height must be between 4 and 18 inches.  Please re-enter height.");
    EXPECT_EQ(CheckHeight("9", false).Refusal.Text,
              "Height must be between 10 and 46 centimeters.  Please re-enter height.");
}

TEST(PageDesignTest, ChoosingAPaper) {
    PageLayoutRecord layout = NewPage();
    // ChoosePaper returns false for Legal and A4 and true for Custom, A5, B5 and Executive. Either
    // way, the named size is applied.
    EXPECT_FALSE(ChoosePaper(layout, "Legal"));
    EXPECT_EQ(layout.PageWidth(), 8.5);
    EXPECT_EQ(layout.PageHeight(), 14.0);
    // Landscape persists across later choices: A4 comes out 29.7 x 21, and Executive's width is
    // 10.5.
    ChangeOrientation(layout, false);
    EXPECT_FALSE(ChoosePaper(layout, "A4"));
    EXPECT_EQ(layout.PageWidth(), 29.7);
    EXPECT_EQ(layout.PageHeight(), 21.0);
    // A4 switches the layout to centimetres, and Executive switches it back to inches.
    EXPECT_FALSE(layout.Inches());
    EXPECT_EQ(layout.PaperName(), "A4");
    // Custom keeps the size as it is, already turned.
    EXPECT_TRUE(ChoosePaper(layout, "Custom"));
    EXPECT_EQ(layout.PageWidth(), 29.7);
    EXPECT_EQ(layout.PageHeight(), 21.0);
    EXPECT_TRUE(ChoosePaper(layout, "A5"));
    EXPECT_TRUE(ChoosePaper(layout, "B5"));
    EXPECT_TRUE(ChoosePaper(layout, "Executive"));
    EXPECT_EQ(layout.PageWidth(), 10.5);
    EXPECT_TRUE(layout.Inches());
    EXPECT_EQ(OddPaperWarning(),
              (Message{"Some printers do not support odd sized pages.  Printed results may vary.",
                       "Warning"}));
}

} // namespace
} // namespace vorlane
