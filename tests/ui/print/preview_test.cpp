/*
 * Drives the puzzle preview window through its tool bar, menu actions and keys, and checks the
 * zoom, the pixel-width field, fitting the page to the scroll box, printing runs and copies,
 * window geometry and the dialogs it opens. Each test opens the window through the fixture, which
 * also holds the fake printer, the scripted prompter and the settings the window reads and writes.
 * Dialog answers are registered before the action that opens the dialog, and printer state is set
 * before the command that prints. Zoom is checked both as the window's own value and as the width
 * of the image actually shown.
 */
#include "print/preview_fixture.h"
#include "support/gui_helpers.h"
#include "ui/common/ui_text.h"
#include "ui/export/my_bitmap_width.h"
#include "ui/export/the_jpeg_factor.h"
#include "ui/print/my_preview.h"
#include "ui/print/num_copies.h"

#include "layouts/page_layout_record.h"
#include "qt/page_fixture.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace vorlane;
using namespace vorlane::testing;

namespace {

// The exact texts the prompter must have shown; tests compare them with each recorded message.
const QString kBusy = QStringLiteral("Previous print job has not yet finished.  Try again later.");
const QString kNoPrinters = QStringLiteral("No printers are defined, aborting print job.");
const QString kInvalidCopies = QStringLiteral("Invalid number of copies entered.");

// Adds the field lookups and input steps the tests below share; all of them act on the window that
// the fixture's Open created.
struct Preview : ::testing::Test, PreviewFixture {
    QLineEdit* ZoomEdit() { return Find<QLineEdit>(preview.get(), "zoomEdit"); }
    QLineEdit* PixelsEdit() { return Find<QLineEdit>(preview.get(), "pixelsEdit"); }
    // Types into a tool bar field and presses Enter.
    void Enter(const char* field, const QString& text) {
        // Events are handled after the key so that the redraw Enter causes has landed before the
        // caller reads the fields or the image.
        Type(preview.get(), field, text);
        QTest::keyClick(Find<QLineEdit>(preview.get(), field), Qt::Key_Return);
        ProcessEvents();
    }
    // The width of the page image in window pixels; it is drawn at the screen's density.
    int ShownPixelWidth() {
        const QPixmap pixmap = Find<QLabel>(preview.get(), "pageImage")->pixmap();
        // Device pixels per window pixel; the pixmap must carry the same ratio as the window it is
        // shown in.
        const double ratio = preview->devicePixelRatioF();
        EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), ratio);
        // Rounds the device width back to window pixels; for example, a ratio of 1.5 and 612
        // device pixels give 408.
        const int logical = static_cast<int>(std::lround(pixmap.width() / ratio));
        // As many device pixels as the screen has under the page, not a stretched picture.
        EXPECT_EQ(pixmap.width(), std::lround(logical * ratio));
        // The height must follow the page's proportions for the device width, not for the logical
        // one.
        EXPECT_EQ(pixmap.height(), preview->Page().PixelHeight(pixmap.width()));
        // When the run forces a scale factor, the window's ratio must be exactly that factor.
        if (const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR"); !scale.isEmpty()) {
            EXPECT_DOUBLE_EQ(ratio, scale.toDouble());
        }
        return static_cast<int>(std::lround(pixmap.width() / pixmap.devicePixelRatio()));
    }
    // Answers the copies dialog with a number, or cancels it.
    void AnswerCopies(std::optional<QString> copies) {
        // Whatever the answer, the dialog must open with its title and a default of one copy.
        OnNextModalOf<TNumCopies>([copies](TNumCopies* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Multi-Copies"));
            EXPECT_EQ(Find<QLineEdit>(dialog, "copiesEdit")->text(), QStringLiteral("1"));
            if (!copies) {
                Click(dialog, "cancelButton");
                return;
            }
            Type(dialog, "copiesEdit", *copies);
            Click(dialog, "okButton");
        });
    }
};

TEST_F(Preview, ZoomStaysWithinTenAndTwoHundredPerCent) {
    TMyPreview& window = Open();
    // 96 window pixels per inch of page width give the width at 100%; a 120-inch page gives 11520,
    // as the huge-page test expects. If no copy was generated, the value is 0 and the next
    // assertion stops the test.
    const double full = std::round(printCopy.Generated() ? window.Page().PageWidth() * 96 : 0);
    ASSERT_GT(full, 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Puzzle Preview"));
    Screenshot(window, "preview.png");
    // At the window's first size the whole tool bar shows.
    EXPECT_EQ(window.size(), QSize(640, 480));
    for (const char* name : {"zoomInButton", "doneButton", "zoomEdit", "pixelsEdit"})
        EXPECT_TRUE(window.findChild<QWidget*>(QString::fromLatin1(name))->isVisible()) << name;
    EXPECT_EQ(ZoomEdit()->text(), QStringLiteral("100.00"));
    EXPECT_EQ(PixelsEdit()->text(), QString::number(full));
    EXPECT_EQ(ShownPixelWidth(), full);

    struct Case {
        const char* typed;
        double zoom;
        const char* shown;
    };
    // Each case gives the typed text, the zoom it must give and the text the field then shows.
    // Out-of-range numbers clamp to 10 or 200, while non-numbers and an empty field keep the
    // previous 33.3. Surrounding spaces are trimmed. The cases run in order, so each starts from
    // the zoom the one before left.
    const Case cases[] = {{"5", 10, "10.00"},     {"250", 200, "200.00"}, {"33.3", 33.3, "33.30"},
                          {"abc", 33.3, "33.30"}, {"", 33.3, "33.30"},    {"-40", 10, "10.00"},
                          {" 75 ", 75, "75.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Enter("zoomEdit", QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(window.Zoom(), c.zoom);
        EXPECT_EQ(ZoomEdit()->text(), QString::fromLatin1(c.shown));
        // The pixel field and the shown image both follow the zoom; for a page 816 pixels wide at
        // full size, 33.3% gives lround(271.728) = 272.
        const int pixels = static_cast<int>(std::lround(full * c.zoom / 100));
        EXPECT_EQ(PixelsEdit()->text(), QString::number(pixels));
        EXPECT_EQ(ShownPixelWidth(), pixels);
    }

    // Leaving the field takes the number as Enter does; the current zoom again changes nothing.
    Type(preview.get(), "zoomEdit", QStringLiteral("120"));
    // Moving the focus away, without Enter, must commit the 120 typed.
    Find<QScrollArea>(preview.get(), "pageScrollBox")->setFocus();
    ProcessEvents();
    EXPECT_DOUBLE_EQ(window.Zoom(), 120);
    // The cache key identifies the pixmap; the same key after entering 120.00 shows that the image
    // was not drawn again for an unchanged zoom.
    const qint64 drawn = Find<QLabel>(preview.get(), "pageImage")->pixmap().cacheKey();
    Enter("zoomEdit", QStringLiteral("120.00"));
    EXPECT_EQ(Find<QLabel>(preview.get(), "pageImage")->pixmap().cacheKey(), drawn);

    // Zoom in and out step by ten, within the limits.
    Enter("zoomEdit", QStringLiteral("195"));
    // 195 plus ten would be 205 and is clamped to 200; 15 minus ten is clamped to 10, and ten more
    // from there gives 20.
    Click(preview.get(), "zoomInButton");
    EXPECT_DOUBLE_EQ(window.Zoom(), 200);
    Enter("zoomEdit", QStringLiteral("15"));
    Click(preview.get(), "zoomOutButton");
    EXPECT_DOUBLE_EQ(window.Zoom(), 10);
    Click(preview.get(), "zoomInButton");
    EXPECT_DOUBLE_EQ(window.Zoom(), 20);

    // The "View" menu's fixed steps.
    const std::pair<const char*, double> steps[] = {
        {"zoomIn1Action", 100}, {"zoomIn2Action", 200},   {"zoomOut1Action", 100},
        {"zoomOut2Action", 50}, {"zoomOut3Action", 33.3}, {"zoomOut4Action", 25},
        {"zoomOut5Action", 20}};
    // Each action sets an absolute zoom rather than a step. Starting from 20, the first zoom-in
    // action gives 100, and the values are checked in this order.
    for (const auto& [action, zoom] : steps) {
        Trigger(action);
        EXPECT_DOUBLE_EQ(window.Zoom(), zoom) << action;
    }
}

TEST_F(Preview, PixelWidthFieldSetsTheZoomThatGivesThatWidth) {
    TMyPreview& window = Open();
    // The pixel width at 100%, the reference for turning a typed width into a zoom.
    const double full = window.FullWidth();
    Enter("pixelsEdit", QStringLiteral("408"));
    // A typed width w gives the zoom w * 100 / full; for a full width of 816, 408 gives exactly
    // 50, shown as 50.00.
    EXPECT_DOUBLE_EQ(window.Zoom(), 408 * 100.0 / full);
    EXPECT_EQ(PixelsEdit()->text(), QStringLiteral("408"));
    EXPECT_EQ(ZoomEdit()->text(), QString::number(408 * 100.0 / full, 'f', 2));
    EXPECT_EQ(ShownPixelWidth(), 408);
    // Beyond the limits the width follows the zoom limit; text that is no number is ignored.
    Enter("pixelsEdit", QStringLiteral("9999"));
    // 9999 would need more than 200%, so the zoom stops there and the field is rewritten with the
    // width that 200% really gives.
    EXPECT_DOUBLE_EQ(window.Zoom(), 200);
    EXPECT_EQ(PixelsEdit()->text(), QString::number(std::lround(full * 2)));
    Enter("pixelsEdit", QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(window.Zoom(), 10);
    EXPECT_EQ(ZoomEdit()->text(), QStringLiteral("10.00"));
    // Unparsable text leaves the 10% zoom, and the field is reset to the width at 10%, full / 10
    // rounded.
    Enter("pixelsEdit", QStringLiteral("x1"));
    EXPECT_DOUBLE_EQ(window.Zoom(), 10);
    EXPECT_EQ(PixelsEdit()->text(), QString::number(std::lround(full / 10)));
    // The field takes four characters for this page, against five for the 11520-pixel page below.
    EXPECT_EQ(PixelsEdit()->maxLength(), 4);
}

// The sample puzzle on a custom paper of size x size inches.
PuzzleRecord OnPaper(double size) {
    PuzzleRecord puzzle = test::SamplePuzzle();
    // The layout record is built from the puzzle's raw layout bytes, and its changes reach the
    // puzzle only through the copy below.
    PageLayoutRecord layout(puzzle.PageLayout());
    layout.SetPaperName("Banner");
    layout.SetInches(true);
    layout.SetPageWidth(size);
    layout.SetPageHeight(size);
    // Writes exactly kSize bytes back over the puzzle's layout storage, which must be at least
    // that long.
    std::copy(layout.Data(), layout.Data() + PageLayoutRecord::kSize, puzzle.PageLayout().data());
    return puzzle;
}

TEST(PreviewOfAHugePage, KeepsItsImageWithinMemoryAndShowsItsWholeWidth) {
    // Opens the preview with default print options on a 120-inch square page.
    PreviewFixture fixture(PrintOptions(), OnPaper(120));
    TMyPreview& window = fixture.Open();
    ASSERT_DOUBLE_EQ(window.Page().PageWidth(), 120);
    QLineEdit* pixels = Find<QLineEdit>(&window, "pixelsEdit");
    // 120 inches at 96 pixels per inch.
    EXPECT_EQ(pixels->text(), QStringLiteral("11520"));
    EXPECT_EQ(pixels->maxLength(), 5);
    const QPixmap image = Find<QLabel>(&window, "pageImage")->pixmap();
    // The image stays within 32 Mi device pixels, 33554432. A full-density 11520 square would be
    // 132710400, so it must be drawn at about 0.503 device pixels per window pixel or less. Its
    // device-independent size must still report the whole page.
    EXPECT_LE(static_cast<double>(image.width()) * image.height(), 32.0 * 1024 * 1024);
    EXPECT_NEAR(image.deviceIndependentSize().width(), 11520, 0.5);
    // The height is allowed 2 pixels of rounding, against 0.5 for the width.
    EXPECT_NEAR(image.deviceIndependentSize().height(), 11520, 2);
}

TEST_F(Preview, PageWidthAndWholePageFitTheScrollBox) {
    // A landscape 900 by 600 window, so that page width and whole page give different zooms.
    context.settings.ReportViewingWindowWidth = 900;
    context.settings.ReportViewingWindowHeight = 600;
    TMyPreview& window = Open();
    const QSize room = Find<QScrollArea>(preview.get(), "pageScrollBox")->viewport()->size();
    Click(preview.get(), "zoomPageWidthButton");
    const int widthFit = window.PixelWidthAt(window.Zoom());
    // The fitted width plus 5% for margins must match the viewport width to within one pixel above
    // and five below.
    EXPECT_LE(widthFit * 1.05, room.width() + 1);
    EXPECT_GE(widthFit * 1.05, room.width() - 5);
    Click(preview.get(), "zoomWholePageButton");
    // Lets the layout and the scroll bars settle before they are captured and checked.
    ProcessEvents();
    Screenshot(window, "preview_whole_page.png");
    auto* scrollBox = Find<QScrollArea>(preview.get(), "pageScrollBox");
    // At whole page, no scroll bar may show in either direction.
    EXPECT_FALSE(scrollBox->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scrollBox->horizontalScrollBar()->isVisible());
    const int wholeWidth = window.PixelWidthAt(window.Zoom());
    const int wholeHeight = window.Page().PixelHeight(wholeWidth);
    EXPECT_LT(wholeWidth, widthFit); // a portrait page in a landscape window
    // The page height plus a margin of 2.5% of the width above and below must match the viewport
    // height to within one pixel above and six below.
    EXPECT_LE(wholeHeight + 2 * std::lround(wholeWidth * 0.025), room.height() + 1);
    EXPECT_GE(wholeHeight + 2 * std::lround(wholeWidth * 0.025), room.height() - 6);
}

TEST_F(Preview, CopiesGoInOneRunWhenTheDriverMakesThem) {
    // driverCopies is the most the fake driver makes in one run. typed is the answer to the copies
    // dialog, or a cancel. runs lists the copies in each run that reaches the printer.
    struct Case {
        int driverCopies;
        std::optional<QString> typed;
        std::vector<int> runs;
    };
    // One run happens only when the copies asked are fewer than the driver's figure, so 4 under 99
    // and 3 under 4 each go as one run. Against 1, 0 or an equal 3, the copies go out one at a
    // time, and cancelling prints nothing.
    const Case cases[] = {
        {99, QStringLiteral("4"), {4}},
        {1, QStringLiteral("4"), {1, 1, 1, 1}},
        {0, QStringLiteral("3"), {1, 1, 1}},
        {99, std::nullopt, {}},
        // The driver's maximum itself is made one copy per run, as the program always did.
        {3, QStringLiteral("3"), {1, 1, 1}},
        {4, QStringLiteral("3"), {3}},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driverCopies);
        // The window stays open across cases, so the printer's runs and the prompter are emptied
        // first.
        printer.Runs.clear();
        prompter.Clear();
        printer.DriverCopies = c.driverCopies;
        AnswerCopies(c.typed);
        Trigger("multiCopiesAction");
        EXPECT_EQ(printer.Copies(), c.runs);
        // No case may show a message or ask anything.
        EXPECT_TRUE(prompter.History().empty());
        // Each run carries the puzzle title, converted from its CP-1252 bytes.
        for (const FakePagePrinter::Run& run : printer.Runs)
            EXPECT_EQ(run.Title, FromCp1252(printCopy.Title()));
    }
}

TEST_F(Preview, CopiesDialogRefusesWhatIsNotAPositiveNumber) {
    // The dialog is shown on its own, without the preview, so that its checks can be driven one at
    // a time.
    TNumCopies dialog(context);
    dialog.show();
    dialog.activateWindow();
    ProcessEvents();
    QLineEdit* edit = Find<QLineEdit>(&dialog, "copiesEdit");
    EXPECT_EQ(edit->maxLength(), 3);
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.focusWidget(), edit);
    Screenshot(dialog, "copies.png");
    // Zero, a negative number, letters and blanks are each refused with one error message. The
    // dialog stays open, the focus returns to the field and no result is set.
    for (const char* text : {"0", "-2", "abc", "  "}) {
        SCOPED_TRACE(text);
        prompter.Clear();
        Type(&dialog, "copiesEdit", QString::fromLatin1(text));
        // The focus leaves the field first, so the later check that it comes back to the field
        // means something.
        Find<QPushButton>(&dialog, "okButton")->setFocus();
        Click(&dialog, "okButton");
        ASSERT_EQ(prompter.Messages().size(), 1u);
        EXPECT_EQ(prompter.Last().text, kInvalidCopies);
        EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), edit);
        EXPECT_EQ(dialog.Result(), 0);
    }
    // A leading space is trimmed and 12 is accepted, which closes the dialog.
    Type(&dialog, "copiesEdit", QStringLiteral(" 12"));
    Click(&dialog, "okButton");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Result(), 12);
}

TEST_F(Preview, BusyPrinterRefusesTheSingleRunCommands) {
    Open();
    // The fake reports a job in progress. The single page, the whole report by button and the
    // copies dialog's single run must each be refused with the busy message.
    printer.Printing = true;
    Trigger("printPageAction");
    Click(preview.get(), "printButton");
    // With the fixture's driver making both copies in one run, this run meets the busy check too.
    AnswerCopies(QStringLiteral("2"));
    Trigger("multiCopiesAction");
    EXPECT_TRUE(printer.Runs.empty());
    ASSERT_EQ(prompter.Messages().size(), 3u);
    for (const auto& shown : prompter.Messages()) {
        EXPECT_EQ(shown.text, kBusy);
        EXPECT_EQ(shown.caption, QStringLiteral("Error"));
    }
    // Copies a driver cannot make go out one run after the other, without the check.
    prompter.Clear();
    printer.DriverCopies = 1;
    AnswerCopies(QStringLiteral("2"));
    Trigger("multiCopiesAction");
    // Two runs of one copy each, and no busy message.
    EXPECT_EQ(printer.Copies(), (std::vector<int>{1, 1}));
    EXPECT_TRUE(prompter.Messages().empty());
    // Free again: the page once, and the whole report with the copies of the printer set-up.
    printer.Printing = false;
    printer.Runs.clear();
    // The report run takes its copy count from the printer set-up, while the page run prints one.
    printer.SetupCopies = 2;
    Trigger("printPageAction");
    Click(preview.get(), "printButton");
    EXPECT_EQ(printer.Copies(), (std::vector<int>{1, 2}));
}

TEST_F(Preview, WithoutAPrinterNothingIsPrinted) {
    Open();
    // With no printer defined, the single page must stop with one message.
    printer.Defined = false;
    Trigger("printPageAction");
    ASSERT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Last().text, kNoPrinters);
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
    // Four runs of one copy stop at the first: one message.
    prompter.Clear();
    // A driver of one copy turns four copies into four runs. The first failure ends the loop, so
    // only one message appears and nothing runs.
    printer.DriverCopies = 1;
    AnswerCopies(QStringLiteral("4"));
    Trigger("multiCopiesAction");
    EXPECT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Last().text, kNoPrinters);
    EXPECT_TRUE(printer.Runs.empty());
    // A run the printer refuses is said, not passed over.
    prompter.Clear();
    printer.Defined = true;
    // A printer exists but refuses the run, and the error must come through the prompter.
    printer.Fails = true;
    Trigger("printPageAction");
    EXPECT_EQ(prompter.Last().text, QStringLiteral("The page could not be printed."));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
}

TEST_F(Preview, WindowPlaceAndSizeComeFromTheSettingsAndGoBackOnClose) {
    // The saved geometry is read when the window opens.
    context.settings.ReportViewingWindowLeft = 30;
    context.settings.ReportViewingWindowTop = 40;
    context.settings.ReportViewingWindowWidth = 700;
    context.settings.ReportViewingWindowHeight = 520;
    TMyPreview& window = Open();
    EXPECT_EQ(window.pos(), QPoint(30, 40));
    EXPECT_EQ(window.size(), QSize(700, 520));
    EXPECT_TRUE(window.isSizeGripEnabled());
    // The new place and size must be written back to the settings when Done closes the window.
    window.move(55, 66);
    window.resize(820, 610);
    ProcessEvents();
    Click(preview.get(), "doneButton");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(context.settings.ReportViewingWindowLeft, 55);
    EXPECT_EQ(context.settings.ReportViewingWindowTop, 66);
    EXPECT_EQ(context.settings.ReportViewingWindowWidth, 820);
    EXPECT_EQ(context.settings.ReportViewingWindowHeight, 610);

    // Closed by the window's own close button, the place is kept too.
    context.settings.ReportViewingWindowLeft = 0;
    // Left was cleared just before, so 77 afterwards can only come from the close.
    TMyPreview& again = Open();
    again.move(77, 88);
    again.close();
    EXPECT_EQ(context.settings.ReportViewingWindowLeft, 77);
    EXPECT_EQ(context.settings.ReportViewingWindowTop, 88);

    // A place off this screen (1280 x 1024) comes back onto it.
    context.settings.ReportViewingWindowLeft = 5000;
    context.settings.ReportViewingWindowTop = -300;
    TMyPreview& moved = Open();
    // The left edge comes back to 1180, 100 pixels inside the 1280-pixel width, and the top comes
    // back to 0.
    EXPECT_EQ(moved.pos(), QPoint(1180, 0));
}

TEST_F(Preview, KeysReachTheirCommands) {
    TMyPreview& window = Open();
    // The page starts with the focus, so the arrow keys scroll it.
    EXPECT_EQ(window.focusWidget(), Find<QScrollArea>(preview.get(), "pageScrollBox"));
    // Sends Ctrl plus the key, handling events before and after so that each shortcut's effect is
    // visible to the next check.
    const auto key = [&window](Qt::Key k) {
        // The window comes back to the front after each dialog, as a window manager brings it.
        window.activateWindow();
        ProcessEvents();
        QTest::keyClick(&window, k, Qt::ControlModifier);
        ProcessEvents();
    };
    // Tab goes round the tool bar and the page: the zoom field, then the pixel field.
    for (int i = 0; i < 20 && window.focusWidget() != ZoomEdit(); ++i)
        QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
    // At most 20 Tab presses must bring the focus to the zoom field, and the next Tab goes
    // straight to the pixel field.
    ASSERT_EQ(window.focusWidget(), ZoomEdit());
    QTest::keyClick(ZoomEdit(), Qt::Key_Tab);
    EXPECT_EQ(window.focusWidget(), PixelsEdit());
    // The focus goes back to the page, away from the line edits, before the shortcuts.
    Find<QScrollArea>(preview.get(), "pageScrollBox")->setFocus();
    key(Qt::Key_I);
    EXPECT_DOUBLE_EQ(window.Zoom(), 110);
    key(Qt::Key_O);
    key(Qt::Key_O);
    EXPECT_DOUBLE_EQ(window.Zoom(), 90);
    // Ctrl+Z fits the page width, which must differ from 90. Ctrl+W then fits the whole page,
    // which is smaller for this portrait page.
    key(Qt::Key_Z);
    const double pageWidth = window.Zoom();
    EXPECT_NE(pageWidth, 90);
    key(Qt::Key_W);
    EXPECT_LT(window.Zoom(), pageWidth);
    key(Qt::Key_P);
    // Ctrl+P prints the page once, as one run of one copy.
    EXPECT_EQ(printer.Copies(), std::vector<int>{1});

    // The dialogs the keys open, each closed at once.
    struct Case {
        Qt::Key key;
        const char* window;
        const char* closeButton;
    };
    // Ctrl+B and Ctrl+J both open the bitmap width dialog. Each dialog is told apart by its class
    // name and closed by Cancel.
    const Case cases[] = {{Qt::Key_M, "vorlane::TNumCopies", "cancelButton"},
                          {Qt::Key_B, "vorlane::TMyBitmapWidth", "cancelButton"},
                          {Qt::Key_J, "vorlane::TMyBitmapWidth", "cancelButton"},
                          {Qt::Key_F, "vorlane::TTheJPegFactor", "cancelButton"}};
    for (const Case& c : cases) {
        QString opened;
        OnNextModal([&opened, &c](QWidget* dialog) {
            opened = QString::fromLatin1(dialog->metaObject()->className());
            Click(dialog, c.closeButton);
        });
        key(c.key);
        EXPECT_EQ(opened, QString::fromLatin1(c.window));
    }
    EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("bitmapAction"))->text(),
              QStringLiteral("Windows &Bitmap (BMP)"));
    // Ctrl+E asks where the enhanced metafile goes.
    key(Qt::Key_E);
    // The save request goes through the prompter, which records it, and the window must stay open
    // afterwards.
    ASSERT_FALSE(prompter.History().empty());
    EXPECT_EQ(prompter.History().back().request.Title,
              QStringLiteral("Save Puzzle As Enhanced MetaFile"));
    EXPECT_TRUE(window.isVisible());
    // Ctrl+X closes the preview.
    key(Qt::Key_X);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(Preview, WebPageAndTextExportOpenTheirWindows) {
    TMyPreview& window = Open();
    struct Case {
        std::function<void()> open;
        const char* className;
        QString caption;
    };
    // Builds an Alt shortcut step, with the key captured by value so that each case keeps its own.
    const auto alt = [&window](Qt::Key k) {
        return [&window, k] {
            window.activateWindow();
            ProcessEvents();
            QTest::keyClick(&window, k, Qt::AltModifier);
        };
    };
    // The web page button, its menu action and Alt+H must all open the HTML dialog. The text
    // export action and Alt+T must open the text file dialog.
    const Case cases[] = {
        {[this] { Click(preview.get(), "webPageButton"); }, "vorlane::TMyHtml",
         QStringLiteral("HTML Creation")},
        {[this] { Trigger("htmlExportAction"); }, "vorlane::TMyHtml",
         QStringLiteral("HTML Creation")},
        {alt(Qt::Key_H), "vorlane::TMyHtml", QStringLiteral("HTML Creation")},
        {[this] { Trigger("textExportAction"); }, "vorlane::TAsciiOutput",
         QStringLiteral("Output To Text File")},
        {alt(Qt::Key_T), "vorlane::TAsciiOutput", QStringLiteral("Output To Text File")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        QString opened;
        QString caption;
        // Records the opened class and its title, then closes it with Escape.
        OnNextModal([&](QWidget* dialog) {
            opened = QString::fromLatin1(dialog->metaObject()->className());
            caption = dialog->windowTitle();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        c.open();
        ProcessEvents();
        EXPECT_EQ(opened, QString::fromLatin1(c.className));
        EXPECT_EQ(caption, c.caption);
        // The preview must still be open after each dialog closes.
        EXPECT_TRUE(window.isVisible());
    }
}

} // namespace
