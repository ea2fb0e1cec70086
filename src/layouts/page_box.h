#pragma once

#include "layouts/page_layout_record.h"

#include <cstdint>
#include <vector>

// The page thumbnail of the puzzle editor and the print options window: a page layout drawn
// small, each object as a coloured block of its kind.
namespace vorlane {

struct PageBoxColor {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    bool operator==(const PageBoxColor&) const = default;
};

// One drawing step, in thumbnail pixels. Rectangles run from (Left, Top) to (Right, Bottom)
// with the right and bottom edges outside, as the page's fill and outlines are drawn.
struct PageBoxStep {
    enum class Kind {
        Fill,    // fill Rect with Color
        Outline, // a black outline around Rect
        Ellipse, // an ellipse filling Rect with Color, black outline
        Line,    // a black vertical line at Rect.Left from Rect.Top to Rect.Bottom
    };
    Kind What = Kind::Fill;
    DesignRect Rect;
    PageBoxColor Color;
    bool Dotted = false; // the pen of outlines and lines
    bool operator==(const PageBoxStep&) const = default;
};

struct PageBoxDrawing {
    double Scale = 0; // thumbnail pixels per design pixel; 0 when nothing is drawn
    // The steps after the background (the window's button face) is filled: the white page,
    // then every object in order.
    std::vector<PageBoxStep> Steps;
};

// The drawing of a layout in a thumbnail of width × height pixels. A layout whose design
// size is not positive draws nothing; the object count is limited to 0..20, the column
// count of a word list to 1..330, and scaled coordinates to ±1,000,000.
PageBoxDrawing DrawPageBox(const PageLayoutRecord& layout, int width, int height);

} // namespace vorlane
