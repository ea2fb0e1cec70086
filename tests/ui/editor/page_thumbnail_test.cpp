/*
 * Checks how the page thumbnail paints a layout by grabbing the widget to an image and sampling
 * single pixels. A fixed 400 x 500 layout holds one object of each of five kinds, and the test
 * looks for the colour each kind paints, the word list's dotted column lines and the dotted page
 * edge. The fixture shows the widget and processes events before any grab, so every picture is
 * already painted. Face is the button colour left outside the page. Further tests cover resizing,
 * empty and damaged layouts, and screenshots that are written only when an environment variable
 * names a folder.
 */
#include "layouts/layout_geometry.h"
#include "support/gui_helpers.h"
#include "ui/common/window_helpers.h"
#include "ui/editor/page_thumbnail.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

using namespace vorlane;
using namespace vorlane::testing;

namespace {

// Builds one object from a kind and its design bounds. The column count is narrowed to the
// record's 16-bit field, and tiled is stored through SetTransparent, which is how the bitmap below
// is marked.
PageObject Object(PageObjectKind kind, DesignRect bounds, int columns = 1, bool tiled = false) {
    PageObject object;
    object.SetKind(kind);
    object.SetBounds(bounds);
    object.SetColumns(static_cast<std::int16_t>(columns));
    object.SetTransparent(tiled);
    return object;
}

// A page of 400 x 500 design pixels; in a 100 x 200 thumbnail the scale is 0.25 and the
// page covers 100 x 125 pixels.
PageLayoutRecord Layout() {
    // At scale 0.25 the title {40, 8, 360, 44} maps to x 10..90 and y 2..11, the grid to y 15..75,
    // the word list to x 10..91 and y 78..120, and the circle to x 0..10 and y 100..110. The
    // sampled spots below are taken from these ranges.
    PageLayoutRecord layout;
    layout.SetDesignWidth(400);
    layout.SetDesignHeight(500);
    layout.AddObject(Object(PageObjectKind::Title, {40, 8, 360, 44}));
    layout.AddObject(Object(PageObjectKind::PuzzleGrid, {40, 60, 360, 300}));
    layout.AddObject(Object(PageObjectKind::WordsClues, {40, 312, 364, 480}, 3));
    layout.AddObject(Object(PageObjectKind::Circle, {0, 400, 40, 440}));
    layout.AddObject(Object(PageObjectKind::Bitmap, {4, 4, 8, 8}, 1, true));
    return layout;
}

// Each test gets a 300 x 300 window with the thumbnail at (10, 10), requested at 100 x 200 so that
// the page is limited by its width.
struct PageThumbnailTest : ::testing::Test {
    PageThumbnailTest() {
        window.resize(300, 300);
        thumbnail = new PageThumbnail(QSize(100, 200), &window);
        thumbnail->move(10, 10);
        window.show();
        ProcessEvents();
    }
    // grab renders only the thumbnail, so pixel coordinates are the widget's own and do not
    // include the (10, 10) offset in the window.
    QImage Picture() { return thumbnail->grab().toImage(); }
    QColor Face() const { return thumbnail->palette().color(QPalette::Button); }

    QWidget window;
    PageThumbnail* thumbnail;
};

TEST_F(PageThumbnailTest, DrawsThePageAndItsObjectsByKind) {
    EXPECT_EQ(thumbnail->size(), QSize(100, 200));
    EXPECT_EQ(Picture().pixelColor(50, 50), Face()) << "no layout yet: only the background";

    // The outline at x 89 but white at x 90 shows that the title's right edge at 90 is not
    // painted: the frame ends one pixel inside the scaled bounds.
    thumbnail->DrawPageBox(Layout());
    const QImage picture = Picture();
    struct Spot {
        int x, y;
        QColor color;
        const char* what;
    };
    const Spot spots[] = {
        {50, 160, Face(), "below the page"},
        {5, 50, Qt::white, "the page"},
        {50, 6, QColor(255, 255, 0), "the title"},
        {10, 6, Qt::black, "the title's outline"},
        {89, 6, Qt::black, "the title's outline, right edge"},
        {90, 6, Qt::white, "beyond the title's right edge"},
        {50, 40, QColor(128, 0, 0), "the grid"},
        {50, 100, QColor(0, 128, 128), "the word list"},
        {5, 105, QColor(128, 128, 128), "the circle's middle"},
        {9, 109, Qt::white, "the circle's corner: nothing but the ellipse"},
    };
    for (const Spot& s : spots)
        EXPECT_EQ(picture.pixelColor(s.x, s.y), s.color) << s.what;

    // The word list's three columns of (91 - 10) div 3 = 27 pixels: dotted lines at 37 and
    // 64, and none between.
    auto blackIn = [&picture](int x) {
        int black = 0;
        // Rows 79..118 stay inside the word list's y 78..120 and skip its top and bottom border,
        // so only the column separators are counted; a solid line would give 40 black pixels.
        for (int y = 79; y < 119; ++y)
            black += picture.pixelColor(x, y) == Qt::black;
        return black;
    };
    EXPECT_GT(blackIn(37), 5);
    EXPECT_LT(blackIn(37), 35) << "dotted";
    EXPECT_GT(blackIn(64), 5);
    EXPECT_EQ(blackIn(50), 0);
    // The tiled picture marks the page's edge with a dotted outline.
    int edge = 0;
    // x 99 is the page's last column (it spans 0..99 by 0..124). More than ten black pixels are
    // required, which accepts a dotted line as well as a solid one.
    for (int y = 1; y < 124; ++y)
        edge += picture.pixelColor(99, y) == Qt::black;
    EXPECT_GT(edge, 10);
}

TEST_F(PageThumbnailTest, TheDrawingFollowsTheWidgetsScaledSize) {
    thumbnail->DrawPageBox(Layout());
    EXPECT_DOUBLE_EQ(thumbnail->Drawing().Scale, 0.25);
    // The scale is the smaller ratio: at 100 x 200 it is min(100/400, 200/500) = 0.25, and at 160
    // x 320 it is min(0.4, 0.64) = 0.4. The page then covers 160 x 200, so y 195 is inside it and
    // y 205 is below it, while the title starts at y 3.2.
    thumbnail->resize(160, 320); // as the window is scaled by 1.6
    ProcessEvents();
    EXPECT_DOUBLE_EQ(thumbnail->Drawing().Scale, 0.4);
    const QImage picture = Picture();
    EXPECT_EQ(picture.pixelColor(80, 10), QColor(255, 255, 0));
    EXPECT_EQ(picture.pixelColor(150, 195), Qt::white);
    EXPECT_EQ(picture.pixelColor(150, 205), Face());
}

TEST_F(PageThumbnailTest, AnEmptyOrDamagedLayoutDrawsNoObjects) {
    PageLayoutRecord empty;
    empty.SetDesignWidth(400);
    empty.SetDesignHeight(500);
    // Without objects only the white page is painted, 100 x 125 as before, so (99, 124) is its
    // last pixel and (50, 125) is already background.
    thumbnail->DrawPageBox(empty);
    QImage picture = Picture();
    EXPECT_EQ(picture.pixelColor(50, 6), Qt::white);
    EXPECT_EQ(picture.pixelColor(99, 124), Qt::white);
    EXPECT_EQ(picture.pixelColor(50, 125), Face());

    PageLayoutRecord damaged = Layout();
    // A design width of zero and a negative object count together leave even the page undrawn, so
    // the whole widget shows only its background.
    damaged.SetDesignWidth(0);
    damaged.SetObjectCount(-3);
    thumbnail->DrawPageBox(damaged);
    picture = Picture();
    EXPECT_EQ(picture.pixelColor(50, 6), Face());
    EXPECT_EQ(picture.pixelColor(5, 50), Face());
}

// The editor's 117 x 137 thumbnail with the program's default layout, at both screen sizes.
TEST(PageThumbnailScreenshot, TheDefaultLayoutAtBothScreenSizes) {
    for (double factor : {1.0, 1.6}) {
        QDialog window;
        window.setFixedSize(150, 190);
        auto* caption = new QLabel(QStringLiteral("Page Layout"), &window);
        caption->setGeometry(16, 4, 117, 18);
        auto* thumbnail = new PageThumbnail(QSize(117, 137), &window);
        thumbnail->move(16, 24);
        // At 1.6 the thumbnail grows to qRound(117 * 1.6) = 187 pixels, which the width check
        // below confirms.
        ScaleAndCentre(&window, factor, factor == 1.0 ? QSize(640, 480) : QSize(1024, 768));
        thumbnail->DrawPageBox(BuiltInDefaultLayout());
        window.show();
        ProcessEvents();
        EXPECT_EQ(thumbnail->width(), qRound(117 * factor));
        const QString dir = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            window.grab().save(QDir(dir).filePath(
                QStringLiteral("page_thumbnail_%1.png").arg(factor == 1.0 ? 640 : 1024)));
    }
}

} // namespace
