/*
 * Exercises the print preview's export, save and print commands from the outside, by triggering
 * its named actions and scripting the modal dialogs and file prompts they open. Each export test
 * queues a file answer with the prompter and registers handlers for the dialogs it expects, and
 * only then triggers the action, because a modal dialog blocks until a queued handler closes it.
 * The test then checks the recorded save request, the remembered setting and the first bytes of
 * the written file. PDF results are also checked through pdftotext or pdftoppm when those tools
 * are installed, and the tests skip those checks otherwise.
 */
#include "print/preview_fixture.h"
#include "support/gui_helpers.h"
#include "ui/common/ui_text.h"
#include "ui/export/my_bitmap_width.h"
#include "ui/print/do_meta.h"
#include "ui/print/my_preview.h"

#include "layouts/page_layout_record.h"
#include "render/report_stream.h"

#include <QAction>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

using namespace vorlane;
using namespace vorlane::testing;

namespace {

const QString kBitmapsWarning =
    QStringLiteral("Bitmaps in this puzzle will not be saved in the metafile.");

// The text pdftotext finds in a PDF, pages ended by form feeds; nothing when it cannot run.
std::optional<std::string> PdfText(const std::string& pdf) {
    // Running the tool with -v only checks that it starts, so a missing tool gives nullopt, while
    // a failed conversion gives an empty string, which the callers' checks then reject.
    if (std::system("pdftotext -v > /dev/null 2>&1") != 0)
        return std::nullopt;
    const std::string text = pdf + ".txt";
    if (std::system(("pdftotext '" + pdf + "' '" + text + "'").c_str()) != 0)
        return std::string();
    return test::ReadBytes(text);
}

// Mixes the gtest base with the preview fixture, so each TEST_F gets a fresh temp folder,
// prompter, settings and recorded page.
struct PreviewExport : ::testing::Test, PreviewFixture {
    explicit PreviewExport(PrintOptions options = PrintOptions(),
                           PuzzleRecord puzzle = test::SamplePuzzle())
        : PreviewFixture(options, std::move(puzzle)) {}

    void AnswerWidth(int width) {
        // Only queues a handler, so it must be called before the action that opens the width
        // dialog; the handler types the width and confirms it.
        OnNextModalOf<TMyBitmapWidth>([width](TMyBitmapWidth* dialog) {
            Type(dialog, "widthEdit", QString::number(width));
            Click(dialog, "okButton");
        });
    }
    // Closes the metafile window once it says the file is written.
    void CloseMetafileWindow() {
        OnNextModalOf<TDoMeta>([this](TDoMeta* meta) {
            EXPECT_EQ(meta->windowTitle(), QStringLiteral("Metafile Creation"));
            EXPECT_EQ(Find<QLabel>(meta, "statusLabel")->text(),
                      QStringLiteral("Metafile Created"));
            metaWindowSeen = true;
            // Records how many messages the prompter had shown when this window appeared, so a
            // test can tell whether a warning came before the window or after it.
            messagesBeforeMeta = static_cast<int>(prompter.Messages().size());
            QPushButton* ok = Find<QPushButton>(meta, "okButton");
            EXPECT_TRUE(ok->isVisible());
            EXPECT_EQ(meta->focusWidget(), ok);
            // Closing with Space on the focused button relies on that button having focus, which
            // the check above asserts.
            QTest::keyClick(ok, Qt::Key_Space);
        });
    }

    // Set by the metafile handler and cleared by the export loop after each case, so every case
    // checks only its own export.
    bool metaWindowSeen = false;
    // Stays -1 until a metafile window has been handled.
    int messagesBeforeMeta = -1;
};

// Keeps a copy of a written file for looking at, when the test run asks for one.
void KeepForLooking(const std::string& path) {
    const QString dir = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        std::filesystem::copy_file(
            path, dir.toStdString() + "/" + std::filesystem::path(path).filename().string(),
            std::filesystem::copy_options::overwrite_existing);
}

// One export of the preview: its command, its save dialog and setting, and the file's start.
struct ExportCase {
    const char* name;
    const char* action;
    QString title;
    QString filter;
    QString extension;
    // Pointer to the Settings member that remembers the last file of this export; tests read it
    // with .* to compare the value before and after.
    std::string Settings::*setting;
    // Expected leading bytes of the written file, compared against the file's first magic.size()
    // bytes.
    std::string magic;
};

// Both PDF cases share LastExportPDFFile, so the second one's save dialog starts at the path the
// first one just wrote.
std::vector<ExportCase> Exports() {
    return {
        {"WMF", "wmfAction", QStringLiteral("Save Puzzle As MetaFile"),
         QStringLiteral("Metafile (*.WMF)|*.WMF"), QStringLiteral("WMF"),
         &Settings::LastExportWMFFile, std::string("\xD7\xCD\xC6\x9A", 4)},
        {"EMF", "emfAction", QStringLiteral("Save Puzzle As Enhanced MetaFile"),
         QStringLiteral("Enhanced Metafile (*.EMF)|*.EMF"), QStringLiteral("EMF"),
         &Settings::LastExportEMFFile, std::string("\x01\x00\x00\x00", 4)},
        {"BMP", "bitmapAction", QStringLiteral("Save Puzzle As Bitmap"),
         QStringLiteral("Bitmap (*.BMP)|*.BMP"), QStringLiteral("BMP"),
         &Settings::LastExportBitmapFile, "BM"},
        {"JPEG", "jpegAction", QStringLiteral("Save Puzzle As JPeg"),
         QStringLiteral("JPeg (*.JPG)|*.JPG"), QStringLiteral("JPG"), &Settings::LastExportJPEGFile,
         std::string("\xFF\xD8\xFF", 3)},
        {"PDF", "pdfAction", QStringLiteral("Save Puzzle As PDF"),
         QStringLiteral("PDF (*.PDF)|*.PDF"), QStringLiteral("PDF"), &Settings::LastExportPDFFile,
         "%PDF-"},
        {"PDF with answer key", "pdfAnswerKeyAction",
         QStringLiteral("Save Puzzle And Answer Key As PDF"), QStringLiteral("PDF (*.PDF)|*.PDF"),
         QStringLiteral("PDF"), &Settings::LastExportPDFFile, "%PDF-"},
    };
}

// Picture exports ask for a pixel width before their save dialog, so their tests must answer the
// width dialog first.
bool IsPicture(const ExportCase& c) {
    return c.extension == QStringLiteral("BMP") || c.extension == QStringLiteral("JPG");
}
// Metafile exports open a progress window that a test must close.
bool IsMetafile(const ExportCase& c) {
    return c.extension == QStringLiteral("WMF") || c.extension == QStringLiteral("EMF");
}

TEST_F(PreviewExport, EachExportWritesItsFileAndRemembersItsName) {
    Open();
    for (const ExportCase& c : Exports()) {
        SCOPED_TRACE(c.name);
        // Cleared each round so that History holds only this export's save request.
        prompter.Clear();
        const std::string path =
            start.File(std::string("PAGE_") + c.action + "." + c.extension.toStdString());
        // Taken before triggering, because the save dialog's initial path should be the file
        // remembered from the previous export.
        const std::string before = context.settings.*c.setting;
        prompter.NextFile(FromPath(path));
        if (IsPicture(c))
            AnswerWidth(500);
        if (IsMetafile(c))
            CloseMetafileWindow();
        Trigger(c.action);

        ASSERT_EQ(prompter.History().size(), 1u);
        const auto& dialog = prompter.History().front();
        EXPECT_EQ(dialog.kind, ScriptedPrompter::Kind::SaveFile);
        EXPECT_EQ(dialog.request.Title, c.title);
        EXPECT_EQ(dialog.request.Filter, c.filter);
        EXPECT_EQ(dialog.request.DefaultExtension, c.extension);
        EXPECT_EQ(dialog.request.InitialPath, FromPath(before));
        EXPECT_TRUE(dialog.request.ConfirmOverwrite);
        EXPECT_EQ(context.settings.*c.setting, path);
        const std::string bytes = test::ReadBytes(path);
        // Any real export is more than 100 bytes, so a file that is empty or cut short fails here
        // before the magic check.
        ASSERT_GT(bytes.size(), 100u);
        EXPECT_EQ(bytes.substr(0, c.magic.size()), c.magic);
        EXPECT_EQ(IsMetafile(c), metaWindowSeen);
        KeepForLooking(path);
        metaWindowSeen = false;
    }
    EXPECT_EQ(prompter.Unexpected(), 0);
}

// Checks that a cancelled dialog leaves no file on disk and no change to the settings, apart from
// a width that was confirmed.
TEST_F(PreviewExport, CancelledDialogsWriteNothingAndKeepTheSetting) {
    Open();
    const Settings before = context.settings;
    for (const ExportCase& c : Exports()) {
        SCOPED_TRACE(c.name);
        // A nullopt answer makes the save dialog report a cancel.
        prompter.NextFile(std::nullopt);
        if (IsPicture(c))
            AnswerWidth(300);
        Trigger(c.action);
    }
    // The width dialog cancelled stops a picture export before its save dialog.
    for (const char* action : {"bitmapAction", "jpegAction"}) {
        // No file answer is queued here, because the export stops before it asks for a file.
        OnNextModalOf<TMyBitmapWidth>(
            [](TMyBitmapWidth* dialog) { Click(dialog, "cancelButton"); });
        Trigger(action);
    }
    // The start folder still holds only its "program" entry, so no cancelled export wrote
    // anything.
    EXPECT_EQ(start.Entries(), (std::vector<std::string>{"program"}));
    Settings expected = before;
    expected.PixelWidth = 300; // a confirmed width dialog keeps its width
    EXPECT_EQ(context.settings, expected);
    EXPECT_DOUBLE_EQ(preview->Zoom(), 100);
}

TEST_F(PreviewExport, PicturesHaveTheAskedWidthWithinTheZoomLimits) {
    TMyPreview& window = Open();
    // The zoom is changed first, so the test can check that rendering a picture restores it
    // afterwards.
    window.SetZoom(60);
    context.settings.PixelFormat = 2;
    // FullWidth is read at zoom 60; the expected widths below are derived from it.
    const int full = static_cast<int>(window.FullWidth());
    struct Case {
        const char* action;
        int asked;
        int width;
    };
    // A width of 500 is kept as asked, 9000 is capped at twice the full width, and 20 is raised to
    // a tenth of it, rounded; with a full width of 850, for example, these give 500, 1700 and 85.
    const Case cases[] = {{"bitmapAction", 500, 500},
                          {"jpegAction", 9000, full * 2},
                          {"bitmapAction", 20, static_cast<int>(std::lround(full / 10.0))}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const std::string path = start.File("PICTURE_" + std::to_string(c.asked));
        prompter.NextFile(FromPath(path));
        AnswerWidth(c.asked);
        Trigger(c.action);
        // The setting keeps the width as typed, even when the picture was written at a clamped
        // width.
        EXPECT_EQ(context.settings.PixelWidth, c.asked);
        QImageReader reader(FromPath(path));
        const QImage picture = reader.read();
        ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(picture.width(), c.width);
        // The height follows the page's own proportion for the width that was written.
        EXPECT_EQ(picture.height(), window.Page().PixelHeight(c.width));
        EXPECT_DOUBLE_EQ(window.Zoom(), 60); // the preview goes back to its zoom
    }
    // "Pixel Format" 2 writes bitmaps of 256 colours.
    const std::string bitmap = test::ReadBytes(start.File("PICTURE_500"));
    // Byte 28 of a BMP header is its bits per pixel, and 8 bits give the 256 colours of format 2.
    EXPECT_EQ(static_cast<unsigned char>(bitmap[28]), 8);
}

TEST_F(PreviewExport, AnUnwritableTargetIsSaid) {
    Open();
    // NO_FOLDER is never created, so the file cannot be opened.
    const std::string path = start.File("NO_FOLDER/PAGE.PDF");
    prompter.NextFile(FromPath(path));
    Trigger("pdfAction");
    EXPECT_EQ(prompter.Last().text,
              QStringLiteral("Unable to create ") + FromPath(path) + QStringLiteral("."));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));

    // The metafile window then stays without "Metafile Created" and without its Ok button.
    prompter.Clear();
    prompter.NextFile(FromPath(start.File("NO_FOLDER/PAGE.EMF")));
    // By the time this handler runs, the failure has already been reported, so the window shows
    // its waiting text, and Escape is the only way to close it.
    OnNextModalOf<TDoMeta>([this](TDoMeta* meta) {
        EXPECT_EQ(Find<QLabel>(meta, "statusLabel")->text(),
                  QStringLiteral("Creating Metafile...  Please Wait."));
        EXPECT_FALSE(Find<QPushButton>(meta, "okButton")->isVisible());
        EXPECT_FALSE(meta->Created());
        EXPECT_EQ(prompter.Last().text, QStringLiteral("Unable to create ") +
                                            FromPath(start.File("NO_FOLDER/PAGE.EMF")) +
                                            QStringLiteral("."));
        QTest::keyClick(meta, Qt::Key_Escape);
    });
    Trigger("emfAction");
}

// Builds the metafile window directly from the fixture's job, without the preview, so its output
// can be compared byte for byte.
TEST_F(PreviewExport, MetafileIsThePageDrawnAgainFromTheRunsResults) {
    for (const MetafileKind kind : {MetafileKind::Wmf, MetafileKind::Emf}) {
        const std::string path = start.File(kind == MetafileKind::Wmf ? "RUN.WMF" : "RUN.EMF");
        // Showing the window and running events is enough to create the file; Created reports
        // whether the write worked.
        TDoMeta meta(context, job, kind, FromPath(path));
        meta.show();
        ProcessEvents();
        EXPECT_TRUE(meta.Created());
        EXPECT_EQ(Find<QLabel>(&meta, "statusLabel")->text(), QStringLiteral("Metafile Created"));
        Screenshot(meta, "metafile.png");
        // The same bytes as the command line's export of that run: words in their normal
        // order need no random numbers.
        RandomSource random(1);
        const QtTextMetrics metrics(kMetafilePixelsPerInch);
        EXPECT_EQ(test::ReadBytes(path), WriteMetafile(printCopy, job.Options, job.Page.Run.Results,
                                                       metrics, random, kind));
        Click(&meta, "okButton");
        EXPECT_FALSE(meta.isVisible());
    }
}

// A layout with a bitmap object: the metafile warns before it is drawn without it.
PuzzleRecord WithBitmapObject() {
    PuzzleRecord puzzle = test::SamplePuzzle();
    // The record edits a copy of the layout bytes, so the std::copy below writes its kSize bytes
    // back into the puzzle.
    PageLayoutRecord layout(puzzle.PageLayout());
    PageObject picture;
    picture.SetKind(PageObjectKind::Bitmap);
    picture.SetObjectName("Picture");
    EXPECT_TRUE(layout.AddObject(picture));
    std::copy(layout.Data(), layout.Data() + PageLayoutRecord::kSize, puzzle.PageLayout().data());
    return puzzle;
}

struct PreviewWithBitmap : PreviewExport {
    PreviewWithBitmap() : PreviewExport(PrintOptions(), WithBitmapObject()) {}
};

TEST_F(PreviewWithBitmap, MetafileExportWarnsOfTheBitmapsFirst) {
    Open();
    for (const char* action : {"wmfAction", "emfAction"}) {
        SCOPED_TRACE(action);
        prompter.Clear();
        // Names such as "wmfAction.MF" keep the two metafile outputs apart.
        const std::string path = start.File(std::string(action) + ".MF");
        prompter.NextFile(FromPath(path));
        CloseMetafileWindow();
        Trigger(action);
        ASSERT_EQ(prompter.Messages().size(), 1u);
        EXPECT_EQ(prompter.Last().text, kBitmapsWarning);
        EXPECT_EQ(prompter.Last().caption, QStringLiteral("Warning"));
        // One message had been shown when the metafile window opened, which proves that the
        // warning came first.
        EXPECT_EQ(messagesBeforeMeta, 1); // said before the metafile window opened
        EXPECT_TRUE(test::ReadBytes(path).size() > 100u);
    }
    // No warning for the other exports, and none when the metafile dialog is cancelled.
    prompter.Clear();
    // The save dialog is cancelled here, and no message may appear, so the warning depends on a
    // file being chosen.
    prompter.NextFile(std::nullopt);
    Trigger("wmfAction");
    EXPECT_TRUE(prompter.Messages().empty());
}

// The words of a page as the report run printed them, in order.
std::vector<std::string> PrintedTexts(const ReportStream& stream) {
    std::vector<std::string> texts;
    for (const auto& op : stream.Ops)
        if (const auto* text = std::get_if<report_op::PrintText>(&op))
            texts.push_back(text->Text);
    return texts;
}

struct ScrambledPreview : PreviewExport {
    static PrintOptions Scrambled() {
        PrintOptions options;
        options.WordOption = 3;
        return options;
    }
    ScrambledPreview() : PreviewExport(Scrambled()) {}
};

// The answer key page must contain every word exactly as the recorded worksheet printed it, so the
// key follows the same word arrangement as the page.
TEST_F(ScrambledPreview, AnswerKeyPageScramblesTheWordsAsThePageDoes) {
    Open();
    const std::string path = start.File("KEY.PDF");
    prompter.NextFile(FromPath(path));
    Trigger("pdfAnswerKeyAction");
    const std::string bytes = test::ReadBytes(path);
    KeepForLooking(path);
    // A /Count of 2 in the PDF page tree means the file has the worksheet page and the key page.
    EXPECT_NE(bytes.find("/Count 2"), std::string::npos);
    const std::optional<std::string> text = PdfText(path);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    // pdftotext ends each page with a form feed, so the text after the first one is the key page.
    const std::size_t pageBreak = text->find('\f');
    ASSERT_NE(pageBreak, std::string::npos) << *text;
    const std::string keyPage = text->substr(pageBreak);
    int words = 0;
    for (const std::string& printed : PrintedTexts(job.Page.Stream)) {
        // Strings shorter than three characters would be found by chance, and the title appears on
        // both pages, so these are not counted.
        if (printed.size() < 3 || printed == printCopy.Title())
            continue;
        ++words;
        EXPECT_NE(keyPage.find(printed), std::string::npos) << printed << "\n" << keyPage;
    }
    // At least three words must have been checked, so the test cannot pass on an empty stream.
    EXPECT_GE(words, 3);
}

TEST_F(PreviewExport, WebPageAndTextFileAreOfThePreviewedPuzzle) {
    Open();
    const std::string html = start.File("WEB.htm");
    prompter.NextFile(FromPath(html));
    // The HTML window's save button opens the width dialog, so its handler is queued from inside
    // this one and serves that nested modal.
    OnNextModal([this](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("HTML Creation"));
        AnswerWidth(400);
        Click(window, "saveButton");
    });
    Click(preview.get(), "webPageButton");
    ProcessEvents();
    // The page refers to its picture by a name made from the page's stem, written next to it with
    // the width typed in the width dialog.
    EXPECT_NE(test::ReadBytes(html).find("WEB.JPG"), std::string::npos);
    QImageReader reader(FromPath(start.File("WEB.JPG")));
    EXPECT_EQ(reader.read().width(), 400);

    const std::string text = start.File("WEB.TXT");
    prompter.NextFile(FromPath(text));
    OnNextModal([](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Output To Text File"));
        Click(window, "okButton");
    });
    Trigger("textExportAction");
    EXPECT_NE(test::ReadBytes(text).find(printCopy.Title()), std::string::npos);
    EXPECT_EQ(context.settings.LastExportHTMLFile, html);
    EXPECT_EQ(context.settings.LastExportTextFile, text);
}

// The inked pixels of each page of a PDF drawn by pdftoppm; nothing when
// pdftoppm cannot run.
std::optional<std::vector<long>> InkedPixelsPerPage(const std::string& pdf) {
    if (std::system("pdftoppm -v > /dev/null 2>&1") != 0)
        return std::nullopt;
    const std::string stem = pdf + "-page";
    // A failed render gives an empty list, which fails the page count check instead of skipping.
    if (std::system(("pdftoppm -r 60 -gray '" + pdf + "' '" + stem + "'").c_str()) != 0)
        return std::vector<long>();
    std::vector<long> inked;
    for (int page = 1; page <= 9; ++page) {
        const QImage image(FromPath(stem + "-" + std::to_string(page) + ".pgm"));
        if (image.isNull())
            break;
        long count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) < 240;
        inked.push_back(count);
    }
    return inked;
}

// The PDF with the answer key is the worksheet followed by its key, whichever of the two
// the preview shows: the key page has the rings round the words on top of the same page.
class AnswerKeyPdf : public ::testing::TestWithParam<bool> {};

// Runs once with the preview showing the worksheet and once showing the key, and the PDF must hold
// both pages in the same order in both runs.
TEST_P(AnswerKeyPdf, IsTheWorksheetFollowedByItsKey) {
    PrintOptions options;
    options.AnswerKey = GetParam();
    PreviewFixture fixture(options);
    fixture.Open();
    const std::string path = fixture.start.File("SHEET.PDF");
    fixture.prompter.NextFile(FromPath(path));
    fixture.Trigger("pdfAnswerKeyAction");
    const std::optional<std::vector<long>> dark = InkedPixelsPerPage(path);
    if (!dark)
        GTEST_SKIP() << "pdftoppm is not installed";
    ASSERT_EQ(dark->size(), 2u);
    // The key page draws the same page with rings added, so it must have at least 1000 more inked
    // pixels than the worksheet.
    EXPECT_GT((*dark)[1], (*dark)[0] + 1000) << (*dark)[0] << " " << (*dark)[1];
}

INSTANTIATE_TEST_SUITE_P(PreviewShowing, AnswerKeyPdf, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "TheKey" : "ThePuzzle"; });

// Prints a landscape page to a Qt PDF printer and checks the paper orientation, the document name
// and that the printer's copy count is kept.
TEST(PreviewPrint, PrinterTakesThePagesPaperAndTurnAndKeepsItsCopyCount) {
    PuzzleRecord turned = test::SamplePuzzle();
    PageLayoutRecord layout(turned.PageLayout());
    layout.SetPortrait(false);
    // Writes the edited layout bytes back, as WithBitmapObject does.
    std::copy(layout.Data(), layout.Data() + PageLayoutRecord::kSize, turned.PageLayout().data());
    PreviewFixture fixture(PrintOptions(), turned);
    const PageRenderer page(fixture.job.Page);
    ASSERT_GT(page.PageWidth(), page.PageHeight());

    const std::string path = fixture.start.File("TURNED.PDF");
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(FromPath(path));
    pdf.setCopyCount(2);
    QtPagePrinter printer(pdf);
    // Asks for 3 copies, although the printer was set up with 2.
    ASSERT_TRUE(printer.Print(page, 3, QStringLiteral("Turned")));
    EXPECT_EQ(pdf.copyCount(), 2); // the set-up's copies are the printer's again
    EXPECT_EQ(pdf.docName(), QStringLiteral("Turned"));
    // A MediaBox 792 points wide, against the 612 of the upright page in the next test, shows that
    // the page is turned.
    EXPECT_NE(test::ReadBytes(path).find("/MediaBox [0 0 792"), std::string::npos);
}

TEST(PreviewPrint, PrintsThroughQtToAPdfFile) {
    PreviewFixture fixture;
    const std::string path = fixture.start.File("PRINTED.PDF");
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(FromPath(path));
    QtPagePrinter printer(pdf);
    // Replaces the fixture's fake printer, so Ctrl+P in the preview goes through Qt to the PDF
    // file.
    fixture.context.printer = &printer;
    EXPECT_TRUE(printer.HasPrinter());
    EXPECT_FALSE(printer.Busy());

    TMyPreview preview(fixture.context, fixture.job);
    preview.show();
    preview.activateWindow();
    ProcessEvents();
    QTest::keyClick(&preview, Qt::Key_P, Qt::ControlModifier);
    ProcessEvents();
    // Printing with Ctrl+P goes through without any prompt.
    EXPECT_TRUE(fixture.prompter.History().empty());
    const std::string bytes = test::ReadBytes(path);
    KeepForLooking(path);
    ASSERT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_NE(bytes.find("/MediaBox [0 0 612"), std::string::npos);
    const std::optional<std::string> text = PdfText(path);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_NE(text->find(fixture.printCopy.Title()), std::string::npos) << *text;
    EXPECT_NE(text->find(fixture.printCopy.Word(1)), std::string::npos) << *text;
}

} // namespace
