#pragma once

#include "core/message.h"
#include "layouts/page_layout_record.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// What the page designer does to a layout that is not widget work: finding the object under
// the mouse, the handles of the selected object, applying a finished drag, reordering and
// deleting objects, which commands each kind offers, the rulers and the custom paper size.
namespace vorlane {

// The object a press at (x, y) of the page hits: the topmost (highest numbered) object of a
// known kind whose rectangle holds the point, edges included; 0 when none.
int HitObject(const PageLayoutRecord& layout, std::int32_t x, std::int32_t y);

// What a drag does to the selected object: move it, or move the edges of one of its eight
// handles.
enum class DragHandle {
    None,
    Move,
    TopLeft,
    Top,
    TopRight,
    Left,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

enum class CursorKind { Normal, Hand, SizeNwSe, SizeNeSw, SizeVertical, SizeHorizontal };

// The eight handles, corners first, as they are drawn and tested.
inline constexpr std::array<DragHandle, 8> kHandles = {
    DragHandle::TopLeft, DragHandle::TopRight, DragHandle::BottomLeft, DragHandle::BottomRight,
    DragHandle::Top,     DragHandle::Bottom,   DragHandle::Left,       DragHandle::Right};

// The 5 x 5 square of a handle of a rectangle, right and bottom edges outside.
DesignRect HandleSquare(const DesignRect& bounds, DragHandle handle);
// The handle whose zone holds (x, y): within -2..+3 of a left or top edge, -3..+2 of a right or
// bottom edge or of a midpoint, on both axes; None when no zone holds it.
DragHandle HandleAt(const DesignRect& bounds, std::int32_t x, std::int32_t y);
// What a press at (x, y) would do with the selected object (0 = none): a handle, Move over the
// object itself, None elsewhere.
DragHandle PointerAt(const PageLayoutRecord& layout, int selected, std::int32_t x, std::int32_t y);
CursorKind CursorOf(DragHandle handle);

// The rectangle a drag by (dx, dy) leaves, before normalising: all four edges move for Move,
// the handle's edges for a handle.
DesignRect DraggedFrame(const DesignRect& bounds, DragHandle handle, std::int32_t dx,
                        std::int32_t dy);
// Left/Right and Top/Bottom swapped where a drag turned them over.
DesignRect Normalised(const DesignRect& r);
// Applies a finished drag to object k; false when nothing was changed.
bool ApplyDrag(PageLayoutRecord& layout, int k, DragHandle handle, std::int32_t dx,
               std::int32_t dy);

// Object k becomes the last (topmost); the objects after it move down by one. Returns its new
// number, or 0 when k is not an object in use.
int BringToFront(PageLayoutRecord& layout, int k);
// Object k becomes object 1; the objects before it move up by one. Returns 1, or 0 when k is
// not an object in use.
int SendToBack(PageLayoutRecord& layout, int k);
// Removes object k; the objects after it move down by one. False when k is not in use.
bool DeleteObject(PageLayoutRecord& layout, int k);
// The number an object selected as `selected` has after object `from` moved to `to`.
int FollowMove(int selected, int from, int to);
// The number the selected object has after object k was deleted; 0 when it was the one.
int FollowDelete(int selected, int k);

// The placement buttons, in the order they are shown.
inline constexpr std::array<PageObjectKind, 8> kPlacementKinds = {
    PageObjectKind::Title,         PageObjectKind::PuzzleGrid, PageObjectKind::WordsClues,
    PageObjectKind::BonusQuestion, PageObjectKind::Text,       PageObjectKind::Bitmap,
    PageObjectKind::Rectangle,     PageObjectKind::Circle};
// Which placement buttons are enabled: none with 20 objects; otherwise all but the
// one-per-layout kinds that the layout already holds.
std::array<bool, 8> PlacementEnabled(const PageLayoutRecord& layout);

// The commands of the object popup menu, in menu order.
enum class PopupItem {
    SizePosition,
    Properties,
    Border,
    Fill,
    ChangeText,
    TextAlignment,
    TextFont,
    LoadBitmap,
    Delete,
    BringToFront,
    SendToBack,
};
// Whether the popup menu offers a command for an object of a kind. A bitmap offers
// "&Properties" for its tile option.
bool PopupItemEnabled(std::int16_t kind, PopupItem item);

// The marks of one ruler along a page extent.
struct RulerTick {
    std::int32_t Position = 0; // design pixels from the page's edge
    std::int32_t Depth = 0;    // the tick runs from this depth to the band's edge
    bool operator==(const RulerTick&) const = default;
};
struct RulerMarks {
    std::vector<RulerTick> Ticks;
    std::vector<std::int32_t> Numbers; // unit i at Numbers[i - 1] pixels (the tick's place)
};
inline constexpr int kRulerThickness = 29;
// The ticks of a ruler over extent units at pixelsPerUnit: a main tick at every whole unit
// (depth 15); in inches halves (18), quarters (21) and eighths (24), in centimetres tenths
// (24) with the half at 20, as far as the page reaches.
RulerMarks RulerTicks(double extent, int pixelsPerUnit, bool inches);

// A page extent in design pixels as the designer's page image has it: truncated, at least 1,
// and at most kMaxPagePixels, so that a damaged record cannot ask for a giant image.
inline constexpr std::int32_t kMaxPagePixels = 4000;
std::int32_t PagePixels(double extent, int pixelsPerUnit);

// The custom paper fields, read trimmed as a decimal number and checked against the limits of
// the unit: width 3..12 inches or 7..31 centimetres, height 4..18 inches or 10..46
// centimetres. The value, or the message that refuses it.
struct SizeCheck {
    std::optional<double> Value;
    Message Refusal;
};
SizeCheck CheckWidth(std::string_view field, bool inches);
SizeCheck CheckHeight(std::string_view field, bool inches);

// A paper of the list chosen for the layout: a standard paper sets the size (as oriented) and
// the unit; "Custom" keeps both. True when the paper is one that printers may not support
// ("A5", "B5", "Executive", "Custom").
bool ChoosePaper(PageLayoutRecord& layout, std::string_view paper);
// "Some printers do not support odd sized pages.  Printed results may vary."
Message OddPaperWarning();

} // namespace vorlane
