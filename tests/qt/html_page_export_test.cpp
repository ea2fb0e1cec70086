/*
 * Checks the export of a puzzle page as an HTML file with a JPEG picture beside it. Each test
 * builds one PageRenderer over the sample puzzle with seed 98 and calls HtmlPageExport::Write with
 * a target path, the options, the renderer, a picture width and one further number. It then
 * inspects the returned Result and the files on disk. The checks cover the picture's name, format
 * and size, the exact page bytes, how a browser resolves the picture's address from names with
 * non-ASCII bytes, the zoom limit on width, and what happens when the page cannot be created.
 */
#include "core/test_collections.h"
#include "export/html_export.h"
#include "qt/html_page_export.h"
#include "qt/page_fixture.h"
#include "qt/page_renderer.h"
#include "qt/qt_fonts.h"

#include <QImage>
#include <QImageReader>
#include <QUrl>

#include <gtest/gtest.h>

namespace vorlane {
namespace {

using test::TempDir;

class HtmlPage : public ::testing::Test {
protected:
    // random is declared before renderer, so it is constructed first and the renderer gets a ready
    // RandomSource; the fixed seed draws the same page on every run.
    HtmlPage() : random(98), renderer(test::SamplePuzzle(), PrintOptions(), random) {}
    static HtmlOptions Options() {
        HtmlOptions options;
        options.WebTitle = "Farm";
        options.Blocks[0] = {"Find them all", true, false, true, 4};
        return options;
    }

    TempDir dir;
    RandomSource random;
    PageRenderer renderer;
};

TEST_F(HtmlPage, WritesThePageAndAJpegOfTheRequestedWidthBesideIt) {
    const std::string html = dir.File("FARM.html");
    const HtmlPageExport::Result result = HtmlPageExport::Write(html, Options(), renderer, 500, 60);
    EXPECT_TRUE(result.HtmlWritten);
    EXPECT_TRUE(result.PictureWritten);
    // The picture takes the page's stem with an upper-case JPG extension, in the same folder as
    // the page.
    EXPECT_EQ(result.PicturePath, dir.File("FARM.JPG"));
    // The page is compared byte for byte with what HtmlExportBytes gives for the bare picture
    // name, so the page refers to its picture by that name alone.
    EXPECT_EQ(test::ReadBytes(html), HtmlExportBytes(Options(), "FARM.JPG"));

    QImageReader reader(QString::fromStdString(result.PicturePath));
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage picture = reader.read();
    ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(picture.width(), 500);
    // The height comes from the renderer's own width-to-height rule, not from a fixed number.
    EXPECT_EQ(picture.height(), renderer.PixelHeight(500));
    EXPECT_EQ(result.PictureWidth, 500);
    EXPECT_EQ(result.PictureHeight, picture.height());
    // The page is drawn: the picture is not blank paper.
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);
}

TEST_F(HtmlPage, ABrowserFindsThePictureWhateverItsName) {
    // A browser reads a page without a declared character set as Windows-1252 and resolves
    // the picture's address against the page's own file address.
    for (const char* name :
         {"R\xC3\xA4tsel.html", "Gro\xC3\x9F und klein #1.htm", "\xE4\xB8\xAD\xE6\x96\x87.html"}) {
        const std::string html = dir.File(name);
        const HtmlPageExport::Result result =
            HtmlPageExport::Write(html, Options(), renderer, 200, 60);
        ASSERT_TRUE(result.PictureWritten) << name;
        const QString page = PageText(test::ReadBytes(html));
        // The added 5 skips the five characters of SRC=" itself; the value then runs to the next
        // double quote.
        const qsizetype start = page.indexOf(QStringLiteral("SRC=\"")) + 5;
        const QString src = page.mid(start, page.indexOf(QLatin1Char('"'), start) - start);
        const QUrl picture =
            QUrl::fromLocalFile(QString::fromStdString(html)).resolved(QUrl(src, QUrl::StrictMode));
        EXPECT_EQ(picture.toLocalFile().toStdString(), result.PicturePath) << name;
        EXPECT_FALSE(QImage(picture.toLocalFile()).isNull()) << name;
    }
}

TEST_F(HtmlPage, ThePictureKeepsTheZoomLimitsOfTheJpegExport) {
    const HtmlPageExport::Result result =
        HtmlPageExport::Write(dir.File("WIDE.htm"), Options(), renderer, 5000, 50);
    ASSERT_TRUE(result.PictureWritten);
    // 5000 is beyond the preview's zoom range, so the picture width is whatever PictureWidth
    // limits it to.
    EXPECT_EQ(QImage(QString::fromStdString(dir.File("WIDE.JPG"))).width(),
              renderer.PictureWidth(5000));
}

TEST_F(HtmlPage, NoPictureWhenTheHtmlFileCannotBeCreated) {
    const HtmlPageExport::Result result =
        HtmlPageExport::Write(dir.File("missing/FARM.htm"), Options(), renderer, 400, 50);
    EXPECT_FALSE(result.HtmlWritten);
    EXPECT_FALSE(result.PictureWritten);
    // A page that cannot be created leaves no picture on disk either.
    EXPECT_FALSE(FileExists(dir.File("missing/FARM.JPG")));
}

} // namespace
} // namespace vorlane
