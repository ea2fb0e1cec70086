/*
 * Applies the page designer's editing rules to a PageLayoutRecord whose objects are numbered
 * 1..UsedObjectCount, with higher numbers lying on top. HitObject picks an object for a press, and
 * PointerAt, through HandleAt, decides whether the press grabs a handle or the body. The finished
 * drag's offset goes to ApplyDrag, which moves edges with DraggedFrame and stores the normalised
 * result. Reordering and deletion shift objects through MoveObject, and callers renumber their
 * selection with FollowMove or FollowDelete. The rest covers button and menu enabling, ruler
 * ticks, page pixel sizes and custom paper checks.
 */
#include "layouts/page_design.h"

#include "core/text.h"
#include "layouts/layout_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace vorlane {

namespace {

// Arithmetic widened to 64 bits is clamped back into 32, so an edge pushed past the range stops at
// its limit instead of wrapping.
std::int32_t Clamped(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The difference is taken in 64 bits so that edges near the 32-bit limits cannot overflow; e.g. x
// 98 against edge 100 with -2..3 gives d = -2, inside the zone.
bool Within(std::int32_t value, std::int32_t edge, int below, int above) {
    const std::int64_t d = static_cast<std::int64_t>(value) - edge;
    return d >= below && d <= above;
}

// Sums in 64 bits before halving; the division truncates toward zero, so Mid(0, 5) is 2 and
// Mid(-5, 0) is -2.
std::int32_t Mid(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>((static_cast<std::int64_t>(a) + b) / 2);
}

} // namespace

int HitObject(const PageLayoutRecord& layout, std::int32_t x, std::int32_t y) {
    // Scanning from the highest number down returns the topmost object when several overlap.
    for (int k = layout.UsedObjectCount(); k >= 1; --k) {
        const PageObject object = layout.Object(k);
        // An object of unknown kind is passed over, so the press falls through to whatever lies
        // below it.
        if (!IsKnownKind(object.Kind()))
            continue;
        const DesignRect r = Normalised(object.Bounds());
        if (r.Left <= x && x <= r.Right && r.Top <= y && y <= r.Bottom)
            return k;
    }
    return 0;
}

DesignRect HandleSquare(const DesignRect& b, DragHandle handle) {
    // A square starts 2 pixels before an edge on the left or top side, 3 before it on the
    // right or bottom side (those edges lie outside the object).
    const auto span = [](std::int32_t at, int from) {
        // Example: a Right of 100 gives 97..102, so with the far edge excluded the square covers
        // pixels 97 to 101; a Left of 10 gives 8..13.
        return std::pair<std::int32_t, std::int32_t>{Clamped(std::int64_t{at} + from),
                                                     Clamped(std::int64_t{at} + from + 5)};
    };
    std::pair<std::int32_t, std::int32_t> x{0, 0}, y{0, 0};
    switch (handle) {
    case DragHandle::TopLeft:
    case DragHandle::Left:
    case DragHandle::BottomLeft:
        x = span(b.Left, -2);
        break;
    case DragHandle::TopRight:
    case DragHandle::Right:
    case DragHandle::BottomRight:
        x = span(b.Right, -3);
        break;
    // Top and Bottom use the horizontal midpoint, and so do None and Move.
    default:
        x = span(Mid(b.Left, b.Right), -2);
        break;
    }
    switch (handle) {
    case DragHandle::TopLeft:
    case DragHandle::Top:
    case DragHandle::TopRight:
        y = span(b.Top, -2);
        break;
    case DragHandle::BottomLeft:
    case DragHandle::Bottom:
    case DragHandle::BottomRight:
        y = span(b.Bottom, -3);
        break;
    default:
        y = span(Mid(b.Top, b.Bottom), -2);
        break;
    }
    return {x.first, y.first, x.second, y.second};
}

DragHandle HandleAt(const DesignRect& b, std::int32_t x, std::int32_t y) {
    const bool left = Within(x, b.Left, -2, 3);
    const bool right = Within(x, b.Right, -3, 2);
    const bool midX = Within(x, Mid(b.Left, b.Right), -3, 2);
    const bool top = Within(y, b.Top, -2, 3);
    const bool bottom = Within(y, b.Bottom, -3, 2);
    const bool midY = Within(y, Mid(b.Top, b.Bottom), -3, 2);
    // Corners are tested before edge midpoints, and left before right. On a narrow object the
    // zones overlap: with Left 0 and Right 4, x 1..3 lies in both the left and the right zone, and
    // the left one wins.
    if (left && top)
        return DragHandle::TopLeft;
    if (right && top)
        return DragHandle::TopRight;
    if (left && bottom)
        return DragHandle::BottomLeft;
    if (right && bottom)
        return DragHandle::BottomRight;
    if (midX && top)
        return DragHandle::Top;
    if (midX && bottom)
        return DragHandle::Bottom;
    if (left && midY)
        return DragHandle::Left;
    if (right && midY)
        return DragHandle::Right;
    return DragHandle::None;
}

DragHandle PointerAt(const PageLayoutRecord& layout, int selected, std::int32_t x, std::int32_t y) {
    if (selected < 1 || selected > layout.UsedObjectCount())
        return DragHandle::None;
    const DesignRect r = Normalised(layout.Object(selected).Bounds());
    // Handles are tested before the body, and their zones reach past the rectangle, so a press
    // just outside an edge still resizes.
    if (const DragHandle handle = HandleAt(r, x, y); handle != DragHandle::None)
        return handle;
    if (r.Left <= x && x <= r.Right && r.Top <= y && y <= r.Bottom)
        return DragHandle::Move;
    return DragHandle::None;
}

CursorKind CursorOf(DragHandle handle) {
    switch (handle) {
    case DragHandle::None:
        return CursorKind::Normal;
    case DragHandle::Move:
        return CursorKind::Hand;
    case DragHandle::TopLeft:
    case DragHandle::BottomRight:
        return CursorKind::SizeNwSe;
    case DragHandle::TopRight:
    case DragHandle::BottomLeft:
        return CursorKind::SizeNeSw;
    case DragHandle::Top:
    case DragHandle::Bottom:
        return CursorKind::SizeVertical;
    case DragHandle::Left:
    case DragHandle::Right:
        return CursorKind::SizeHorizontal;
    }
    return CursorKind::Normal;
}

DesignRect DraggedFrame(const DesignRect& b, DragHandle handle, std::int32_t dx, std::int32_t dy) {
    const auto by = [](std::int32_t v, std::int32_t d) { return Clamped(std::int64_t{v} + d); };
    DesignRect r = b;
    // Move sets all four flags, so the whole frame shifts by (dx, dy); a corner handle sets two
    // edges and a side handle one.
    const bool all = handle == DragHandle::Move;
    const bool left = all || handle == DragHandle::TopLeft || handle == DragHandle::Left ||
                      handle == DragHandle::BottomLeft;
    const bool right = all || handle == DragHandle::TopRight || handle == DragHandle::Right ||
                       handle == DragHandle::BottomRight;
    const bool top = all || handle == DragHandle::TopLeft || handle == DragHandle::Top ||
                     handle == DragHandle::TopRight;
    const bool bottom = all || handle == DragHandle::BottomLeft || handle == DragHandle::Bottom ||
                        handle == DragHandle::BottomRight;
    if (left)
        r.Left = by(r.Left, dx);
    if (right)
        r.Right = by(r.Right, dx);
    if (top)
        r.Top = by(r.Top, dy);
    if (bottom)
        r.Bottom = by(r.Bottom, dy);
    return r;
}

DesignRect Normalised(const DesignRect& r) {
    return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
            std::max(r.Top, r.Bottom)};
}

bool ApplyDrag(PageLayoutRecord& layout, int k, DragHandle handle, std::int32_t dx,
               std::int32_t dy) {
    if (k < 1 || k > layout.UsedObjectCount() || handle == DragHandle::None)
        return false;
    PageObject object = layout.Object(k);
    const DesignRect before = object.Bounds();
    // Normalising lets a handle be dragged past the opposite edge: Left 10 and Right 50, dragged
    // by the Right handle with dx -60, give Right -10, which is stored as Left -10 and Right 10.
    const DesignRect after = Normalised(DraggedFrame(before, handle, dx, dy));
    // The comparison is against the stored bounds, so a rectangle stored inverted is rewritten
    // normalised even by a zero drag.
    if (after == before)
        return false;
    object.SetBounds(after);
    layout.SetObject(k, object);
    return true;
}

namespace {

// Moves object from to place to, shifting the objects between by one.
void MoveObject(PageLayoutRecord& layout, int from, int to) {
    // The moving object is copied first because the shifting loop overwrites its place.
    const PageObject moving = layout.Object(from);
    // Example: moving from 2 to 5 copies objects 3..5 into places 2..4, and the saved object lands
    // at 5.
    if (from < to)
        for (int k = from; k < to; ++k)
            layout.SetObject(k, layout.Object(k + 1));
    else
        for (int k = from; k > to; --k)
            layout.SetObject(k, layout.Object(k - 1));
    layout.SetObject(to, moving);
}

} // namespace

int BringToFront(PageLayoutRecord& layout, int k) {
    const int count = layout.UsedObjectCount();
    if (k < 1 || k > count)
        return 0;
    MoveObject(layout, k, count);
    return count;
}

int SendToBack(PageLayoutRecord& layout, int k) {
    if (k < 1 || k > layout.UsedObjectCount())
        return 0;
    MoveObject(layout, k, 1);
    return 1;
}

bool DeleteObject(PageLayoutRecord& layout, int k) {
    const int count = layout.UsedObjectCount();
    if (k < 1 || k > count)
        return false;
    // Moving the deleted object to the end first shifts the later objects down by one, so only the
    // last place needs clearing.
    MoveObject(layout, k, count);
    // The freed place holds nothing any more.
    layout.SetObject(count, PageObject());
    // Count is at least 1 here, so the new count is never negative.
    layout.SetObjectCount(static_cast<std::int16_t>(count - 1));
    return true;
}

// Example: a move from 2 to 5 changes selection 4 to 3 and selection 2 to 5; a move from 5 to 1
// changes 3 to 4. Any of the three below 1 leaves selected as it is.
int FollowMove(int selected, int from, int to) {
    if (selected < 1 || from < 1 || to < 1)
        return selected;
    if (selected == from)
        return to;
    if (from < to && selected > from && selected <= to)
        return selected - 1;
    if (to < from && selected >= to && selected < from)
        return selected + 1;
    return selected;
}

int FollowDelete(int selected, int k) {
    if (selected == k)
        return 0;
    // With no selection (0) and k of 1 or more, the result stays 0.
    return selected > k ? selected - 1 : selected;
}

std::array<bool, 8> PlacementEnabled(const PageLayoutRecord& layout) {
    std::array<bool, 8> enabled{};
    const bool full = layout.UsedObjectCount() >= PageLayoutRecord::kMaxObjects;
    for (std::size_t i = 0; i < kPlacementKinds.size(); ++i) {
        const PageObjectKind kind = kPlacementKinds[i];
        // A kind for which IsSingleKind holds is disabled as soon as the layout has one object of
        // it.
        enabled[i] = !full && !(IsSingleKind(kind) && layout.CountOfKind(kind) > 0);
    }
    return enabled;
}

bool PopupItemEnabled(std::int16_t kind, PopupItem item) {
    using P = PopupItem;
    // The four commands every object has are answered before the kind is checked, so they stay
    // enabled even for an unknown kind.
    switch (item) {
    case P::SizePosition:
    case P::Delete:
    case P::BringToFront:
    case P::SendToBack:
        return true;
    default:
        break;
    }
    if (!IsKnownKind(kind))
        return false;
    switch (static_cast<PageObjectKind>(kind)) {
    case PageObjectKind::Title:
    case PageObjectKind::BonusQuestion:
        // Title and bonus question offer every command except changing text, loading a bitmap and
        // fill.
        return item != P::ChangeText && item != P::LoadBitmap && item != P::Fill;
    case PageObjectKind::PuzzleGrid:
        return item == P::Properties || item == P::TextFont;
    case PageObjectKind::WordsClues:
        return item == P::Properties || item == P::Border || item == P::TextFont;
    case PageObjectKind::Text:
        return item != P::LoadBitmap && item != P::Fill;
    case PageObjectKind::Bitmap:
        return item == P::Properties || item == P::Border || item == P::LoadBitmap;
    case PageObjectKind::Rectangle:
    case PageObjectKind::Circle:
        return item == P::Border || item == P::Fill;
    }
    return false;
}

std::int32_t PagePixels(double extent, int pixelsPerUnit) {
    const double pixels = std::trunc(extent * pixelsPerUnit);
    // The negated test also catches NaN, which compares false with everything, and sends it to 1
    // along with zero and negative sizes; e.g. 8.5 inches at 48 per inch gives 408.
    if (!(pixels >= 1))
        return 1;
    return pixels > kMaxPagePixels ? kMaxPagePixels : static_cast<std::int32_t>(pixels);
}

RulerMarks RulerTicks(double extent, int pixelsPerUnit, bool inches) {
    RulerMarks marks;
    const std::int32_t p = pixelsPerUnit;
    // The end comes from PagePixels, so ticks never pass the clamped page image.
    const std::int32_t end = PagePixels(extent, p);
    if (p <= 0)
        return marks;
    struct Sub {
        int Num;
        int Den;
        int Depth;
    };
    static constexpr Sub kInchSubs[] = {{1, 8, 24}, {1, 4, 21}, {3, 8, 24}, {1, 2, 18},
                                        {5, 8, 24}, {3, 4, 21}, {7, 8, 24}};
    static constexpr Sub kCentimetreSubs[] = {{1, 10, 24}, {2, 10, 24}, {3, 10, 24},
                                              {4, 10, 24}, {5, 10, 20}, {6, 10, 24},
                                              {7, 10, 24}, {8, 10, 24}, {9, 10, 24}};
    // Example: an 8.5-inch page at 48 per inch has end 408. Units 1..8 get main ticks at 48..384
    // and numbers, and the half tick of unit 8, at 408, is the last sub tick that fits.
    for (std::int32_t unit = 0; unit * p <= end; ++unit) {
        const std::int32_t base = unit * p;
        // Whole unit 0 is the page's edge and gets neither a main tick nor a number.
        if (unit > 0) {
            marks.Ticks.push_back({base, 15});
            marks.Numbers.push_back(base);
        }
        const auto add = [&](const auto& subs) {
            for (const Sub& s : subs) {
                // Multiplying before dividing keeps the fractions exact in integers: 3/8 of 48 is
                // 18, and at 30 per inch 1/8 truncates to 3.
                const std::int32_t at = base + p * s.Num / s.Den;
                if (at <= end)
                    marks.Ticks.push_back({at, s.Depth});
            }
        };
        if (inches)
            add(kInchSubs);
        else
            add(kCentimetreSubs);
    }
    return marks;
}

namespace {

SizeCheck Check(std::string_view field, double low, double high, const char* first,
                const char* second) {
    SizeCheck check;
    const std::optional<double> value = ReadDecimalNumber(Trim(field));
    // A field that does not read as a number, or falls outside low..high inclusive, gets the
    // refusal.
    if (value && *value >= low && *value <= high) {
        check.Value = value;
        return check;
    }
    // Only the upper bound is inserted, as an integer; the lower bound is already part of the
    // fixed text.
    check.Refusal = {first + std::to_string(static_cast<int>(high)) + second, "Error"};
    return check;
}

} // namespace

SizeCheck CheckWidth(std::string_view field, bool inches) {
    return inches ? Check(field, 3, 12, "Width must be between 3 and ",
                          " inches.  Please re-enter width.")
                  : Check(field, 7, 31, "Width must be between 7 and ",
                          " centimeters.  Please re-enter width.");
}

SizeCheck CheckHeight(std::string_view field, bool inches) {
    return inches ? Check(field, 4, 18, "Height must be between 4 and ",
                          " inches.  Please re-enter height.")
                  : Check(field, 10, 46, "Height must be between 10 and ",
                          " centimeters.  Please re-enter height.");
}

bool ChoosePaper(PageLayoutRecord& layout, std::string_view paper) {
    // The name is stored even when the table has no size for it, so "Custom" or an unknown name
    // keeps the page's size and unit.
    layout.SetPaperName(paper);
    if (const std::optional<Paper> standard = StandardPaper(paper)) {
        layout.SetInches(standard->Inches);
        // The table's sizes are portrait; a landscape page turns them.
        layout.SetPageWidth(layout.Portrait() ? standard->Width : standard->Height);
        layout.SetPageHeight(layout.Portrait() ? standard->Height : standard->Width);
    }
    // The result depends only on the name, not on whether the table held it.
    return paper == "A5" || paper == "B5" || paper == "Executive" || paper == "Custom";
}

Message OddPaperWarning() {
    return {"Some printers do not support odd sized pages.  Printed results may vary.", "Warning"};
}

} // namespace vorlane
