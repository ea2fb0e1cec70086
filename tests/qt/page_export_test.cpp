/*
 * Checks the still-image and PDF exports of a rendered puzzle page. The PageExport fixture builds
 * one PageRenderer over the sample puzzle with the answer key on and seed 98. Tests render it at a
 * chosen pixel width with RenderImage and write the image through BmpWriter, JpegWriter or
 * PngWriter. They then read it back, either byte by byte with U32 and U16, through Qt, or through
 * libjpeg in DecodeJpeg, while Ink measures the dark pixels in a band of rows. The PDF tests check
 * the page count and media boxes in the raw bytes and, when pdftotext is installed, the extracted
 * text.
 */
#include "core/test_collections.h"
#include "layouts/page_layout_record.h"
#include "qt/bmp_writer.h"
#include "qt/jpeg_writer.h"
#include "qt/page_fixture.h"
#include "qt/page_renderer.h"
#include "qt/png_writer.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <jpeglib.h>

namespace vorlane {
namespace {

using test::TempDir;

// Builds the value from four bytes starting at at, least significant first, as BMP headers store
// them. Each byte goes through unsigned char first so that a byte of 0x80 or more is not
// sign-extended. at + 3 must lie inside b.
std::uint32_t U32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
// Two-byte counterpart of U32, low byte first.
std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

class PageExport : public ::testing::Test {
protected:
    PageExport() : random(98), renderer(test::SamplePuzzle(), Options(), random) {}
    static PrintOptions Options() {
        PrintOptions options;
        options.AnswerKey = true;
        return options;
    }
    // Dark pixels in a band of the image, as a share of its pixels.
    static double Ink(const QImage& image, int top, int bottom) {
        int dark = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        // The count is divided by the band's area, giving a share. For example, 850 columns by 100
        // rows is 85000 pixels, so 425 dark pixels give 0.005.
        return static_cast<double>(dark) / (image.width() * (bottom - top));
    }

    TempDir dir;
    RandomSource random;
    PageRenderer renderer;
};

TEST_F(PageExport, ThePageImageHasThePapersProportionsAndInkInTitleGridAndWords) {
    EXPECT_TRUE(renderer.Warnings().empty());
    EXPECT_DOUBLE_EQ(renderer.PageWidth(), 8.5);
    EXPECT_DOUBLE_EQ(renderer.PageHeight(), 11.0);
    // At 850 pixels for 8.5 inches the image has 100 pixels per inch, so 11 inches give 1100 rows
    // and each band below is measured in hundredths of an inch.
    const QImage image = renderer.RenderImage(850);
    EXPECT_EQ(image.width(), 850);
    EXPECT_EQ(image.height(), 1100);
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
    // Title near the top, the grid in the middle, the word list below it.
    EXPECT_GT(Ink(image, 40, 140), 0.005);
    EXPECT_GT(Ink(image, 300, 600), 0.02);
    EXPECT_GT(Ink(image, 900, 1000), 0.002);
    // The top 20 rows, a fifth of an inch, must hold no ink at all.
    EXPECT_EQ(Ink(image, 0, 20), 0.0);
}

TEST_F(PageExport, ALayoutPictureWithAnAccentedNameIsFound) {
    // The layout names the picture in Windows-1252, as records hold every text. On disk the
    // name is UTF-8, or, for a file copied from an old medium, Windows-1252 bytes too.
    const std::string recordName = dir.Path() + "/Bilder f\xFCr Sch\xFCler/K\xE4"
                                                "fer.bmp";
    // The two disk names spell the same path. One has the accented letters in UTF-8 and the other
    // uses the record's own bytes, and each is tried on its own.
    const std::string diskNames[] = {
        dir.Path() + "/Bilder f\xC3\xBCr Sch\xC3\xBCler/K\xC3\xA4"
                     "fer.bmp",
        recordName,
    };
    QImage blue(2, 2, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    for (const std::string& diskName : diskNames) {
        const std::filesystem::path file(diskName);
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(BmpWriter::Write(diskName, blue, 24, 96));

        PuzzleRecord puzzle = test::SamplePuzzle();
        PageLayoutRecord layout(puzzle.PageLayout());
        PageObject picture;
        picture.SetKind(PageObjectKind::Bitmap);
        picture.SetBounds({10, 10, 60, 60});
        picture.SetTransparent(true); // tiled over the whole page
        picture.SetBitmapFile(recordName);
        ASSERT_TRUE(layout.AddObject(picture));
        // The edited layout's bytes are written back into the puzzle's layout field, which is what
        // the renderer reads.
        std::copy(layout.Data(), layout.Data() + PageLayoutRecord::kSize,
                  puzzle.PageLayout().data());

        RandomSource random(1);
        const PageRenderer page(puzzle, Options(), random);
        // gtest evaluates the streamed message only when the check fails, so front() is read only
        // when a warning exists.
        EXPECT_TRUE(page.Warnings().empty()) << page.Warnings().front().Text;
        // The plain page is white at this corner, so blue there shows the picture was found on
        // disk and tiled.
        EXPECT_EQ(page.RenderImage(200).pixel(2, 2), qRgb(0, 0, 255));
        // Removing the folder before the next name keeps an earlier file from being found in place
        // of the one under test.
        std::filesystem::remove_all(file.parent_path());
    }
}

TEST_F(PageExport, PictureWidthsFollowThePreviewsZoomLimits) {
    // At 100 per cent Letter is 816 screen pixels wide; zoom runs from 10 to 200 per cent.
    EXPECT_EQ(renderer.PictureWidth(640), 640);
    EXPECT_EQ(renderer.PictureWidth(1632), 1632);
    EXPECT_EQ(renderer.PictureWidth(2000), 1632);
    // 10 per cent of 816 is 81.6, rounded to 82, so a smaller request is raised to it; 2000 is
    // above 200 per cent and falls to 1632.
    EXPECT_EQ(renderer.PictureWidth(50), 82);
    // The height keeps the paper's 11 to 8.5 ratio: 640 × 11 / 8.5 = 828.2, rounded to 828.
    EXPECT_EQ(renderer.PixelHeight(640), 828);
}

TEST_F(PageExport, BitmapHeadersFor24And8Bits) {
    const QImage image = renderer.RenderImage(641); // rows need padding to 4 bytes
    struct Case {
        int bits;
        std::uint32_t rowBytes;
        std::uint32_t offset;
    } cases[] = {{24, (641 * 3 + 3) / 4 * 4, 54}, {8, 644, 54 + 1024}};
    for (const Case& c : cases) {
        const std::string path = dir.File("PAGE" + std::to_string(c.bits) + ".BMP");
        // 641 / 8.5 is the image's dots per inch, about 75.4.
        ASSERT_TRUE(BmpWriter::Write(path, image, c.bits, 641 / 8.5));
        const std::string b = test::ReadBytes(path);
        const std::uint32_t height = static_cast<std::uint32_t>(image.height());
        ASSERT_GE(b.size(), 54u);
        // The offsets follow the BMP file header and the 40-byte BITMAPINFOHEADER: file size at 2,
        // pixel data offset at 10, width and height at 18 and 22, then one plane, the bit count,
        // no compression, image size, horizontal resolution at 38 and colours used at 46.
        EXPECT_EQ(b.substr(0, 2), "BM");
        EXPECT_EQ(U32(b, 2), b.size());
        EXPECT_EQ(U32(b, 6), 0u);
        EXPECT_EQ(U32(b, 10), c.offset);
        EXPECT_EQ(U32(b, 14), 40u);
        EXPECT_EQ(U32(b, 18), 641u);
        // A positive height means the rows are stored bottom-up.
        EXPECT_EQ(U32(b, 22), height);
        EXPECT_EQ(U16(b, 26), 1);
        EXPECT_EQ(U16(b, 28), c.bits);
        EXPECT_EQ(U32(b, 30), 0u);
        EXPECT_EQ(U32(b, 34), c.rowBytes * height);
        // 75.4 dots per inch divided by 0.0254 metres per inch is about 2969 pixels per metre, the
        // unit BMP stores.
        EXPECT_EQ(U32(b, 38), 2969u); // 75.4 dots per inch
        EXPECT_EQ(U32(b, 46), c.bits == 8 ? 256u : 0u);
        EXPECT_EQ(b.size(), c.offset + c.rowBytes * height);
        // Read back, the bitmap is the page (8 bits: up to its palette).
        const QImage back(QString::fromStdString(path));
        ASSERT_FALSE(back.isNull()) << c.bits;
        EXPECT_EQ(back.size(), image.size());
        int differing = 0;
        // Every seventh row and every third column are sampled. Grey is compared in four bands of
        // 64, so rounding to the palette alone does not count as a difference.
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 3)
                differing += qGray(back.pixel(x, y)) / 64 != qGray(image.pixel(x, y)) / 64;
        EXPECT_LT(differing, 50) << c.bits;
        // The bottom row comes first, and the page's bottom left corner is white.
        const auto first = static_cast<unsigned char>(b[c.offset]);
        // In an 8-bit file the first pixel byte is a palette index, and palette entries start at
        // 54 with 4 bytes each in blue, green, red order. In a 24-bit file the first pixel's blue
        // byte sits at the data offset itself.
        const std::size_t blue = c.bits == 8 ? 54 + 4 * std::size_t{first} : c.offset;
        EXPECT_EQ(static_cast<unsigned char>(b[blue]), 255);
        EXPECT_EQ(static_cast<unsigned char>(b[blue + 1]), 255);
        EXPECT_EQ(static_cast<unsigned char>(b[blue + 2]), 255);
    }
}

struct JpegInfo {
    // ok stays false unless the whole image decoded, so a failed decode reports zero sizes.
    int width = 0;
    int height = 0;
    int components = 0;
    bool ok = false;
};

// base must stay the first member: libjpeg passes a pointer to base back as c->err, and error_exit
// casts it back to JpegErrors to reach jump.
struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

JpegInfo DecodeJpeg(const std::string& bytes) {
    JpegInfo info;
    jpeg_decompress_struct d{};
    JpegErrors errors{};
    d.err = jpeg_std_error(&errors.base);
    // This replaces libjpeg's default error_exit, which ends the process, with a jump back to the
    // setjmp below. The lambda captures nothing, so it converts to the plain function pointer
    // libjpeg expects.
    errors.base.error_exit = [](j_common_ptr c) {
        std::longjmp(reinterpret_cast<JpegErrors*>(c->err)->jump, 1);
    };
    // setjmp returns 0 on the direct call and 1 after an error jumps here. In that case the
    // decompressor is destroyed and info comes back with ok false.
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&d);
        return info;
    }
    jpeg_create_decompress(&d);
    // The source reads straight from the string's buffer, so bytes must outlive the decode.
    jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&d, TRUE);
    jpeg_start_decompress(&d);
    std::vector<unsigned char> row(d.output_width * d.output_components);
    // Every scanline is read into one reused row buffer, so a truncated or corrupt body fails here
    // instead of passing on its header alone.
    while (d.output_scanline < d.output_height) {
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&d, &r, 1);
    }
    info = {static_cast<int>(d.output_width), static_cast<int>(d.output_height),
            d.output_components, true};
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return info;
}

TEST_F(PageExport, JpegsDecodeToTheAskedSizeAndQualityChangesTheirSize) {
    const QImage image = renderer.RenderImage(700);
    std::size_t previous = 0;
    // Qualities rise, so each file must be strictly larger than the one before; previous starts at
    // 0, so the first file always passes.
    for (int quality : {1, 50, 100}) {
        const std::string path = dir.File("PAGE" + std::to_string(quality) + ".JPG");
        ASSERT_TRUE(JpegWriter::Write(path, image, quality, 700 / 8.5));
        const std::string bytes = test::ReadBytes(path);
        ASSERT_GT(bytes.size(), 2u);
        // 0xFF 0xD8 is the JPEG start-of-image marker.
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
        const JpegInfo info = DecodeJpeg(bytes);
        EXPECT_TRUE(info.ok);
        EXPECT_EQ(info.width, 700);
        // 700 × 11 / 8.5 = 905.9, rounded to 906 rows; 3 components means colour output.
        EXPECT_EQ(info.height, 906);
        EXPECT_EQ(info.components, 3);
        EXPECT_GT(bytes.size(), previous) << quality;
        previous = bytes.size();
    }
}

TEST_F(PageExport, PngRoundTrip) {
    const QImage image = renderer.RenderImage(400);
    const std::string path = dir.File("PAGE.PNG");
    ASSERT_TRUE(PngWriter::Write(path, image));
    const QImage back(QString::fromStdString(path));
    // PNG is lossless, so once converted to 32-bit RGB the image read back equals the one written,
    // pixel for pixel.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"PAGE.PNG"}); // no new file left beside it
}

TEST_F(PageExport, WritersRefuseAFolderThatDoesNotExist) {
    const QImage image = renderer.RenderImage(100);
    // The folder NONE does not exist, so every writer, the PDF one included, must report failure.
    const std::string path = dir.File("NONE/PAGE");
    EXPECT_FALSE(PngWriter::Write(path, image));
    EXPECT_FALSE(BmpWriter::Write(path, image, 24, 96));
    EXPECT_FALSE(JpegWriter::Write(path, image, 50, 96));
    EXPECT_FALSE(renderer.WritePdf(path, "x"));
}

TEST_F(PageExport, PdfIsOnePageAtThePaperSizeWithItsTextKept) {
    const std::string path = dir.File("PAGE.PDF");
    ASSERT_TRUE(renderer.WritePdf(path, test::SamplePuzzle().Title()));
    const std::string bytes = test::ReadBytes(path);
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    // 612 by 792 points is 8.5 by 11 inches at 72 points per inch.
    EXPECT_NE(bytes.find("/MediaBox [0 0 612.000000 792.000000]"), std::string::npos);
    EXPECT_NE(bytes.find("/Count 1"), std::string::npos);
    // The byte checks above still count when the text check is skipped because pdftotext is
    // missing.
    if (std::system("pdftotext -v > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    const std::string text = dir.File("PAGE.TXT");
    ASSERT_EQ(std::system(("pdftotext " + path + " " + text).c_str()), 0);
    const std::string extracted = test::ReadBytes(text);
    EXPECT_NE(extracted.find(test::SamplePuzzle().Title()), std::string::npos) << extracted;
    EXPECT_NE(extracted.find(test::SamplePuzzle().Word(1)), std::string::npos) << extracted;
}

TEST_F(PageExport, PdfOfSeveralPagesKeepsThemInOrderEachAtItsPaperSize) {
    // A Letter page followed by the same page turned to landscape.
    PrintOptions plain = Options();
    plain.AnswerKey = false;
    // Both renderers start from the same seed, so the two pages are filled alike and differ only
    // in orientation.
    RandomSource seeded(98);
    const PageRenderer first(test::SamplePuzzle(), plain, seeded);
    PuzzleRecord turned = test::SamplePuzzle();
    PageLayoutRecord layout(turned.PageLayout());
    layout.SetPortrait(false);
    std::copy(layout.Data(), layout.Data() + PageLayoutRecord::kSize, turned.PageLayout().data());
    RandomSource again(98);
    const PageRenderer second(turned, plain, again);
    // Turning the layout to landscape swaps width and height, 792 by 612 points.
    ASSERT_GT(second.PageWidth(), second.PageHeight());

    const std::string path = dir.File("BOTH.PDF");
    ASSERT_TRUE(PageRenderer::WritePdf({&first, &second}, path, "Both"));
    const std::string bytes = test::ReadBytes(path);
    EXPECT_NE(bytes.find("/Count 2"), std::string::npos);
    EXPECT_NE(bytes.find("/MediaBox [0 0 612.000000 792.000000]"), std::string::npos);
    EXPECT_NE(bytes.find("/MediaBox [0 0 792.000000 612.000000]"), std::string::npos);
    // The portrait media box must come first in the file, which shows the pages kept their order.
    EXPECT_LT(bytes.find("/MediaBox [0 0 612"), bytes.find("/MediaBox [0 0 792"));
    if (std::system("pdftotext -v > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    const std::string text = dir.File("BOTH.TXT");
    ASSERT_EQ(std::system(("pdftotext " + path + " " + text).c_str()), 0);
    const std::string extracted = test::ReadBytes(text);
    // pdftotext ends every page with a form feed: the title is on both pages.
    const std::size_t pageBreak = extracted.find('\f');
    ASSERT_NE(pageBreak, std::string::npos);
    EXPECT_NE(extracted.find(test::SamplePuzzle().Title()), std::string::npos);
    // Searching again from the first form feed proves the title is on the second page as well.
    EXPECT_NE(extracted.find(test::SamplePuzzle().Title(), pageBreak), std::string::npos)
        << extracted;
}

} // namespace
} // namespace vorlane
