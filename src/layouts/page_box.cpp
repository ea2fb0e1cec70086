/*
 * Turns a page layout into drawing steps for a thumbnail. DrawPageBox picks one scale that fits
 * the whole design page into the box and lays down the white page. It then hands each object, in
 * number order, to DrawPageItem, which picks the colour of the object's kind and emits fill,
 * outline and column-line steps. Later steps paint over earlier ones, so higher-numbered objects
 * appear on top.
 */
#include "layouts/page_box.h"

#include <algorithm>
#include <cmath>

namespace vorlane {

namespace {

constexpr int kMaxColumns = 330;
constexpr double kCoordinateLimit = 1000000;

constexpr PageBoxColor kWhite{255, 255, 255};

// Multiplies in double and truncates toward zero, then clamps so that a damaged rectangle cannot
// overflow the 32-bit cast; e.g. 150 at scale 0.25 gives 37.
std::int32_t Scaled(std::int32_t value, double scale) {
    return static_cast<std::int32_t>(
        std::clamp(std::trunc(value * scale), -kCoordinateLimit, kCoordinateLimit));
}

struct KindLook {
    PageBoxColor Color;
    bool Drawn = true;
};

KindLook LookOf(std::int16_t kind) {
    switch (static_cast<PageObjectKind>(kind)) {
    case PageObjectKind::Title:
        return {{255, 255, 0}};
    case PageObjectKind::PuzzleGrid:
        return {{128, 0, 0}};
    case PageObjectKind::WordsClues:
        return {{0, 128, 128}};
    case PageObjectKind::BonusQuestion:
        return {{255, 0, 255}};
    case PageObjectKind::Text:
    case PageObjectKind::Rectangle:
    case PageObjectKind::Circle:
        return {{128, 128, 128}};
    case PageObjectKind::Bitmap:
        return {kWhite};
    }
    // A kind value outside the enum falls past the switch and is marked not drawn, so the caller
    // skips it.
    return {{}, false};
}

// DrawPageItem: one object.
void DrawPageItem(const PageObject& object, double scale, const DesignRect& page,
                  std::vector<PageBoxStep>& steps) {
    const KindLook look = LookOf(object.Kind());
    if (!look.Drawn)
        return;
    const DesignRect bounds = object.Bounds();
    const DesignRect r{Scaled(bounds.Left, scale), Scaled(bounds.Top, scale),
                       Scaled(bounds.Right, scale), Scaled(bounds.Bottom, scale)};
    const auto kind = static_cast<PageObjectKind>(object.Kind());
    if (kind == PageObjectKind::Circle) {
        steps.push_back({PageBoxStep::Kind::Ellipse, r, look.Color, false});
        return;
    }
    steps.push_back({PageBoxStep::Kind::Fill, r, look.Color, false});
    const bool bitmap = kind == PageObjectKind::Bitmap;
    // A tiled picture covers the whole page, so its outline marks the page.
    const bool tiled = bitmap && object.Transparent();
    steps.push_back({PageBoxStep::Kind::Outline, tiled ? page : r, {}, bitmap});
    const int columns =
        kind == PageObjectKind::WordsClues ? std::clamp<int>(object.Columns(), 1, kMaxColumns) : 1;
    // Integer division: a list 100 pixels wide with 3 columns gets lines at Left+33 and Left+66,
    // and the last column takes the remainder.
    const std::int32_t columnWidth = (r.Right - r.Left) / columns;
    for (int k = 1; k < columns; ++k) {
        const std::int32_t x = r.Left + k * columnWidth;
        steps.push_back({PageBoxStep::Kind::Line, {x, r.Top, x, r.Bottom}, {}, true});
    }
}

} // namespace

PageBoxDrawing DrawPageBox(const PageLayoutRecord& layout, int width, int height) {
    PageBoxDrawing drawing;
    const int designWidth = layout.DesignWidth();
    const int designHeight = layout.DesignHeight();
    if (designWidth <= 0 || designHeight <= 0 || width <= 0 || height <= 0)
        return drawing;
    // The smaller ratio keeps the page's proportions: a 400 x 500 design in a 100 x 100 box scales
    // by 0.2, so the page becomes 80 x 100.
    drawing.Scale = std::min(static_cast<double>(width) / designWidth,
                             static_cast<double>(height) / designHeight);
    const DesignRect page{0, 0, Scaled(designWidth, drawing.Scale),
                          Scaled(designHeight, drawing.Scale)};
    drawing.Steps.push_back({PageBoxStep::Kind::Fill, page, kWhite, false});
    // Objects are numbered from 1, and drawing them in rising order stacks higher numbers over
    // lower ones.
    for (int k = 1; k <= layout.UsedObjectCount(); ++k)
        DrawPageItem(layout.Object(k), drawing.Scale, page, drawing.Steps);
    return drawing;
}

} // namespace vorlane
