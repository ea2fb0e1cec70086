/*
 * Tests PageSvg, which turns a ReportStream into a whole SVG page, with FakeMetrics supplying the
 * text measurements. Each test builds a short stream of report_op operations and renders it
 * through Svg. It then looks for exact fragments of the output or counts how often an element
 * appears. Together the tests cover paper size at 96 units per inch, fonts and escaping, path
 * grouping, arcs, embedded pictures and damaged numbers.
 */
#include "core/test_collections.h"
#include "render/fake_canvas.h"
#include "render/svg_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vorlane::test {
namespace {

using namespace report_op;

// Counts overlapping matches, since each search resumes one character after the last hit, so "aa"
// occurs twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A fresh FakeMetrics for each call keeps text cells at the fake's fixed ascent, line height and
// per-character width.
std::string Svg(const ReportStream& stream, const std::string& title = "Page") {
    const FakeMetrics metrics;
    return PageSvg(stream, metrics, title);
}

TEST(SvgCanvas, PaperGivesTheSizeInInchesAndTheViewBoxAtNinetySixUnits) {
    // A 5 by 4 inch sheet gives a viewBox of 5 x 96 = 480 by 4 x 96 = 384.
    const std::string custom = Svg({{SetCustomPaper{5, 4}}});
    EXPECT_NE(custom.find("width=\"5in\" height=\"4in\" viewBox=\"0 0 480 384\""),
              std::string::npos)
        << custom;
    EXPECT_TRUE(custom.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\""));
    EXPECT_NE(custom.find("version=\"1.1\""), std::string::npos);
    // The paper is white, whatever the page draws on it.
    EXPECT_NE(custom.find("<rect x=\"0\" y=\"0\" width=\"480\" height=\"384\" fill=\"#ffffff\"/>"),
              std::string::npos);
    // With false, letter paper comes out 11 by 8.5 inches, so the viewBox is 1056 by 816.
    const std::string landscape = Svg({{SetPaper{kPaperLetter, false}}});
    EXPECT_NE(landscape.find("width=\"11in\" height=\"8.5in\" viewBox=\"0 0 1056 816\""),
              std::string::npos);
}

TEST(SvgCanvas, TextKeepsItsFontAndIsEscapedUtf8) {
    // An 18 point size becomes font-size 24 (18 x 96 / 72). The colour 0x0000FF is written as
    // #ff0000, so the low byte is red.
    FontSpec font{"Times New Roman", 18, 0x0000FF, true, true, true, false};
    // An empty family name falls back to 'Arial', and this colour value is written as #000000.
    FontSpec plain{"", 9, 0x80000008u};
    const std::string svg =
        Svg({{SetFont{font}, PrintText{1, 2, "Tom & \"Jerry's\" <caf\xE9>"}, SetFont{plain},
              SetTextTransparent{false}, SetBrushColor{0x00FF00}, PrintText{0.5, 0.25, "a\x01z  b"},
              PrintText{0, 0, ""}}},
            "Fish & Chips");
    // The title is escaped the same way as the text, and the Latin-1 byte 0xE9 is re-encoded as
    // two UTF-8 bytes.
    EXPECT_NE(svg.find("<title>Fish &amp; Chips</title>"), std::string::npos);
    EXPECT_NE(svg.find("<text x=\"96\" y=\"192\" font-family=\"'Times New Roman', sans-serif\" "
                       "font-size=\"24\" font-weight=\"bold\" font-style=\"italic\" "
                       "text-decoration=\"underline\" fill=\"#ff0000\">Tom &amp; "
                       "&quot;Jerry&apos;s&quot; &lt;caf\xC3\xA9&gt;</text>"),
              std::string::npos)
        << svg;
    // An opaque text gets its cell painted first in the brush colour: ascent 0.1 inch, line
    // 0.125 inch, width 9 points x 6 characters x 0.01 inch. Spaces stay (xml:space).
    EXPECT_NE(svg.find("<rect x=\"48\" y=\"14.4\" width=\"51.84\" height=\"12\" "
                       "fill=\"#00ff00\"/>\n<text x=\"48\" y=\"24\" font-family=\"'Arial', "
                       "sans-serif\" font-size=\"12\" fill=\"#000000\">a z  b</text>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("xml:space=\"preserve\""), std::string::npos);
    // The empty PrintText writes no element, so only two texts appear.
    EXPECT_EQ(Count(svg, "<text"), 2u);
}

TEST(SvgCanvas, LinesOfOneColourShareAPathAndShapesKeepTheirOrder) {
    const std::string svg =
        Svg({{SetPenColor{0xFF0000}, MoveTo{{0, 0}}, LineTo{{1, 0}}, LineTo{{1, 1}}, MoveTo{{2, 2}},
              LineTo{{3, 2}}, SetPenColor{0x0000FF}, MoveTo{{0, 1}}, LineTo{{0, 2}},
              SetBrushColor{0x00FFFF}, FillRect{{1, 1, 2, 1.5}}, FillRect{{2, 2, 1, 3}},
              SetBrushSolid{false}, Ellipse{{1, 1, 3, 2}}, SetPenColor{0}, MoveTo{{4, 4}},
              LineTo{{5, 5}}}});
    // Red lines stay in one path until the pen changes. The blue path is then flushed before the
    // rectangle, which keeps the drawing order. The rectangle (1,1)-(2,1.5) gives x 96, y 96,
    // width 96 and height 48. The ellipse from (1,1) to (3,2) is centred at 192,144, and with a
    // hollow brush it gets fill none.
    EXPECT_NE(svg.find("stroke=\"#0000ff\" stroke-width=\"1\" stroke-linecap=\"square\" "
                       "d=\"M0 0 L96 0 L96 96 M192 192 L288 192\"/>\n<path fill=\"none\" "
                       "stroke=\"#ff0000\" stroke-width=\"1\" stroke-linecap=\"square\" "
                       "d=\"M0 96 L0 192\"/>\n<rect x=\"96\" y=\"96\" width=\"96\" "
                       "height=\"48\" fill=\"#ffff00\"/>\n<ellipse cx=\"192\" cy=\"144\" "
                       "rx=\"96\" ry=\"48\" fill=\"none\" stroke=\"#ff0000\""),
              std::string::npos)
        << svg;
    // The last path is written after everything else, and an empty rectangle not at all.
    EXPECT_NE(svg.find("d=\"M384 384 L480 480\"/>\n</svg>\n"), std::string::npos);
    // One rectangle is the white paper and one is the first fill. FillRect {2,2,1,3} has its right
    // edge left of its left edge, so it is dropped.
    EXPECT_EQ(Count(svg, "<rect"), 2u);
}

TEST(SvgCanvas, ArcsRunCounterClockwiseFromTheStartRayToTheEndRay) {
    const InchRect box{0, 0, 2, 1}; // centre (96, 48), radii 96 and 48
    struct Case {
        InchPoint start;
        InchPoint end;
        std::string path;
    };
    // Start and end only give directions from the centre. For example, (1,-3) points north and
    // lands on (96,0) on the ellipse.
    const Case cases[] = {
        // East to north: a quarter over the top.
        {{2, 0.5}, {1, 0}, "d=\"M192 48 A96 48 0 0 0 96 0\""},
        // North to east: three quarters, drawn in two halves.
        {{1, -3}, {5, 0.5}, "d=\"M96 0 A96 48 0 0 0 28.118 81.941 A96 48 0 0 0 192 48\""},
        // West to east: the lower half.
        {{0, 0.5}, {2, 0.5}, "d=\"M0 48 A96 48 0 0 0 192 48\""},
        // Equal rays: the whole ellipse.
        {{2, 0.5}, {3, 0.5}, "d=\"M192 48 A96 48 0 0 0 0 48 A96 48 0 0 0 192 48\""},
    };
    for (const Case& c : cases) {
        const std::string svg = Svg({{Arc{box, c.start, c.end}}});
        EXPECT_NE(svg.find(c.path), std::string::npos) << svg;
    }
    // A box of zero width draws no arc at all.
    EXPECT_EQ(Count(Svg({{Arc{{1, 1, 1, 2}, {0, 0}, {1, 1}}}}), "<path"), 0u);
}

TEST(SvgCanvas, PicturesAreEmbeddedOnceAndMissingOnesDrawNothing) {
    TempDir dir;
    const std::string bmp = dir.File("logo.bmp");
    WriteBytes(bmp, std::string("BM\x01\x02", 4));
    WriteBytes(dir.File("note.txt"), "no picture");
    const PictureRef logo{1, bmp};
    const std::string svg = Svg(
        {{DrawPicture{logo, {0, 0, 1, 1}}, DrawPicture{logo, {1, 1, 2, 3}},
          DrawPicture{{2, dir.File("note.txt")}, {0, 0, 1, 1}},
          DrawPicture{{3, dir.File("gone.bmp")}, {0, 0, 1, 1}}, DrawPicture{{}, {0, 0, 1, 1}}}});
    // The file's bytes go into one symbol, and both draws of picture 1 reuse it through <use>.
    EXPECT_EQ(Count(svg, "xlink:href=\"data:image/bmp;base64,Qk0BAg==\""), 1u) << svg;
    EXPECT_NE(svg.find("<use xlink:href=\"#picture1\" x=\"0\" y=\"0\" width=\"96\" "
                       "height=\"96\"/>\n<use xlink:href=\"#picture1\" x=\"96\" y=\"96\" "
                       "width=\"96\" height=\"192\"/>"),
              std::string::npos)
        << svg;
    // The text file, the missing file and the empty PictureRef draw nothing.
    EXPECT_EQ(Count(svg, "<use"), 2u);
    EXPECT_EQ(Count(svg, "<symbol"), 1u);
}

TEST(SvgCanvas, DamagedNumbersAndNamesStayWithinTheDocument) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    FontSpec font{"Evil'\"; font-size:99", 0};
    const std::string svg =
        Svg({{SetCustomPaper{nan, inf}, SetFont{font}, MoveTo{{nan, 1}}, LineTo{{inf, -inf}},
              PrintText{nan, 1, "x"}, MoveTo{{0, 0}}, LineTo{{2e7, 1}}}});
    // 2e7 inches is written as 96000000, a million inches, in plain digits.
    EXPECT_NE(svg.find("L96000000 96\""), std::string::npos) << svg;
    // Numbers that are not finite are drawn as 0, as the page canvases draw them.
    EXPECT_NE(svg.find("width=\"0in\" height=\"0in\""), std::string::npos) << svg;
    // MoveTo(NaN, 1) becomes M0 96, and LineTo(inf, -inf) becomes L0 0.
    EXPECT_NE(svg.find("d=\"M0 96 L0 0\""), std::string::npos) << svg;
    // Quotes and semicolons are stripped from the family name. A size of 0 is written as 1.333,
    // which is one point.
    EXPECT_NE(svg.find("font-family=\"'Evil font-size:99', sans-serif\" font-size=\"1.333\""),
              std::string::npos)
        << svg;
    // No non-finite value leaks into the text, including the NaN x of the PrintText.
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
}

} // namespace
} // namespace vorlane::test
