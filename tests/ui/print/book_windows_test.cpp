/*
 * Tests the main window's book command from end to end. It covers the menu entry and its key, the
 * TPrintBook dialog's defaults and choices, the TBookPreview's paging, zoom, printing and PDF
 * saving, the TBookProgress window and its cancel, and the messages each failure gives.
 * BookWindows writes a collection into a temp folder, and Start then saves the settings and opens
 * the window. Because each dialog blocks while it is open, a test queues its handler with
 * OnNextModalOf before it triggers the action. A FakePagePrinter records print runs, and a
 * ScriptedPrompter answers every file or font prompt and keeps every message shown. PDFs are read
 * back through pdftotext when it is installed; otherwise those checks are skipped.
 */
#include "print/preview_fixture.h"

#include "core/collection_file.h"
#include "layouts/layout_geometry.h"
#include "layouts/page_layout_file.h"
#include "qt/page_fixture.h"
#include "qt/qt_text_metrics.h"
#include "render/picture_loader.h"
#include "render/puzzle_book.h"
#include "support/gui_helpers.h"
#include "support/program_folders.h"
#include "support/scripted_prompter.h"
#include "ui/common/ui_text.h"
#include "ui/main/main_win.h"
#include "ui/print/book_preview.h"
#include "ui/print/book_progress.h"
#include "ui/print/print_book.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

using namespace vorlane;
using namespace vorlane::testing;

namespace {

// A generated puzzle drawn with the sample's grid and layout.
PuzzleRecord Puzzle(const std::string& category, const std::string& title) {
    // Starting from the sample puzzle keeps a real grid and layout; only the category and title
    // differ, and those are what the category list and the book's ordering see.
    PuzzleRecord puzzle = test::SamplePuzzle();
    puzzle.SetCategory(category);
    puzzle.SetTitle(title);
    return puzzle;
}

// Same as Puzzle but marked never generated; the book leaves such puzzles out, and the dialog
// counts them apart ("never generated: 1").
PuzzleRecord NeverGenerated(const std::string& category, const std::string& title) {
    PuzzleRecord puzzle = Puzzle(category, title);
    puzzle.SetGenerated(false);
    return puzzle;
}

// The text pdftotext finds in a PDF, pages ended by form feeds; nothing when it cannot run.
std::optional<std::string> PdfText(const std::string& pdf) {
    // Probing "pdftotext -v" first separates "not installed" (nullopt, which makes callers skip)
    // from a conversion that fails (an empty string, which counts as zero pages and so fails the
    // page check).
    if (std::system("pdftotext -v > /dev/null 2>&1") != 0)
        return std::nullopt;
    // The text lands next to the PDF with ".txt" appended, e.g. book.pdf gives book.pdf.txt.
    const std::string text = pdf + ".txt";
    // The paths are wrapped in single quotes so that spaces in the temp folder do not split them
    // into several arguments.
    if (std::system(("pdftotext '" + pdf + "' '" + text + "'").c_str()) != 0)
        return std::string();
    return test::ReadBytes(text);
}

// Keeps a copy of a written file for looking at, when the test run asks for one.
void KeepForLooking(const std::string& path, const char* name) {
    // Does nothing unless VORLANE_SCREENSHOT_DIR is set and non-empty; a copy of the same name
    // from an earlier run is overwritten.
    const QString dir = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        std::filesystem::copy_file(path, ToPath(dir) + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
}

// pdftotext ends every page with a form feed, so the count of '\f' is the page count; empty text
// gives 0.
long PageCount(const std::string& text) {
    return std::count(text.begin(), text.end(), '\f');
}

// The main window on collection A: three generated animals and one never generated, and a
// category whose only puzzle was never generated.
class BookWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the context's folders and prompter at the temp folder, so no test touches the
        // real program folders.
        UseTestFolders(context, prompter, start);
        settings = TestSettings(start);
        // Every print call of the window goes to the fake printer, whose Runs and Copies the tests
        // read back.
        context.printer = &printer;
        // File order is Zebra, Yak, Bread, Cat, Mouse. Animals therefore holds three generated
        // puzzles (Zebra, Cat, Mouse) plus Yak, which was never generated. Food holds only Bread,
        // which was never generated. Since the file is not alphabetical, the Cat, Mouse, Zebra
        // order that the PDF test finds comes from the book.
        test::WriteCollection(start.File("A.VL3"),
                              {Puzzle("Animals", "Zebra"), NeverGenerated("Animals", "Yak"),
                               NeverGenerated("Food", "Bread"), Puzzle("Animals", "Cat"),
                               Puzzle("Animals", "Mouse")});
        options.Languages = NoLanguages(start);
    }

    TMainWin& Start() {
        // Settings are saved only here, so a test may change `settings` or rewrite the collection
        // between SetUp and Start.
        SaveSettings(settings, SettingsFilePath(start.Path()));
        window = std::make_unique<TMainWin>(context, options);
        window->show();
        window->activateWindow();
        // The window must be active for key clicks such as Ctrl+B to reach it; EXPECT is used
        // because ASSERT cannot return from a function that returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    QAction* Action(const char* name) {
        // Looked up by object name; a missing action is reported with that name, and null is
        // returned.
        auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }

    void ShowCategory(const QString& name) {
        // Selecting the item is what makes it the shown category that the book command works on;
        // ASSERT ends the helper early when the name is not found exactly once.
        auto* box = Find<QListWidget>(window.get(), "categoryListBox");
        const auto found = box->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        box->setCurrentItem(found.front());
    }

    // The book the engine makes of the shown animals, for the warnings it gives.
    Book AnimalsBook(AnswerKeyPlacement placement) {
        // Builds the book straight from the engine with the same settings, so the warnings the
        // window shows can be compared with the engine's own.
        const CollectionFile file(start.File("A.VL3"));
        BookOptions book;
        book.AnswerKeys = placement;
        const QtTextMetrics metrics;
        const FilePictureLoader pictures;
        // A fixed seed of 1 makes the engine's book repeatable.
        RandomSource random(1);
        return MakeBook(file, BookRecords(file.List(), std::string("Animals")), context.settings,
                        book, metrics, pictures, random);
    }

    // The engine's warnings as the command shows them: each distinct one, in one box.
    ScriptedPrompter::Shown Warnings(const Book& book) {
        // Duplicates are dropped and first-seen order is kept, e.g. warnings A, B, A give the text
        // "A\nB".
        std::vector<Message> distinct;
        for (const Message& m : book.Warnings)
            if (std::find(distinct.begin(), distinct.end(), m) == distinct.end())
                distinct.push_back(m);
        // With no warnings, the result keeps empty text and caption, which callers can test with
        // isEmpty.
        ScriptedPrompter::Shown shown{ScriptedPrompter::Kind::Inform, {}, {}, {}};
        if (distinct.empty())
            return shown;
        std::string text;
        for (const Message& m : distinct)
            text += (text.empty() ? "" : "\n") + m.Text;
        shown.text = FromCp1252(text);
        // The box takes its caption from the first distinct warning; both text and caption are
        // converted from CP1252 as the window shows them.
        shown.caption = FromCp1252(distinct.front().Caption);
        return shown;
    }

    test::TempDir start;
    AppContext context;
    ScriptedPrompter prompter;
    FakePagePrinter printer;
    Settings settings;
    MainWinOptions options;
    std::unique_ptr<TMainWin> window;
};

TEST_F(BookWindows, TheCommandFollowsPrintPuzzleWithAKeyOfItsOwn) {
    // The book command must sit directly after Print Puzzle in the File menu, read "Print
    // &Book..." and answer Ctrl+B.
    Start();
    QMenu* file = window->findChild<QMenu*>(QStringLiteral("fileMenu"));
    ASSERT_NE(file, nullptr);
    const QList<QAction*> items = file->actions();
    const auto print = std::find(items.begin(), items.end(), Action("printPuzzleAction"));
    ASSERT_NE(print, items.end());
    // Checked before dereferencing, so that a Print Puzzle entry at the end of the menu fails
    // cleanly.
    ASSERT_NE(print + 1, items.end());
    EXPECT_EQ((*(print + 1))->objectName(), QStringLiteral("printBookAction"));
    EXPECT_EQ(Action("printBookAction")->text(), QStringLiteral("Print &Book..."));
    EXPECT_EQ(Action("printBookAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));

    // No other command of the main window answers to a key the book uses.
    std::map<QString, QString> owners;
    // Each shortcut is recorded with its action's name; a second action on the same key fails and
    // names both owners.
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->shortcut().isEmpty())
            continue;
        const QString key = action->shortcut().toString();
        EXPECT_FALSE(owners.count(key))
            << key.toStdString() << " is on " << owners[key].toStdString() << " and "
            << action->objectName().toStdString();
        owners[key] = action->objectName();
    }
}

TEST_F(BookWindows, TheCommandNeedsACategory) {
    // An empty collection has no category, so the command starts disabled.
    test::WriteCollection(start.File("A.VL3"), {});
    Start();
    EXPECT_FALSE(Action("printBookAction")->isEnabled());

    test::WriteCollection(start.File("A.VL3"), {Puzzle("Animals", "Cat")});
    // LoadInPuzzles rereads the rewritten file; one category is then enough to enable the command.
    window->LoadInPuzzles();
    EXPECT_TRUE(Action("printBookAction")->isEnabled());
}

TEST_F(BookWindows, CtrlBOpensTheDialogOnTheShownCategory) {
    Start();
    ShowCategory(QStringLiteral("Animals"));
    bool seen = false;
    // The handler runs once the dialog's modal loop starts, because Ctrl+B blocks until the dialog
    // closes; Escape closes it at the end.
    OnNextModalOf<TPrintBook>([&](TPrintBook* dialog) {
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Print Book"));
        EXPECT_EQ(Find<QLabel>(dialog, "categoryLabel")->text(),
                  QStringLiteral("Category: Animals"));
        // Three generated animals (Zebra, Cat, Mouse) go in the book, and Yak is the one never
        // generated.
        EXPECT_EQ(Find<QLabel>(dialog, "countLabel")->text(),
                  QStringLiteral("Puzzles in the book: 3; never generated: 1"));
        // Answer keys at the end, each puzzle's own layout, and Enter previews.
        EXPECT_TRUE(Find<QRadioButton>(dialog, "endRadio")->isChecked());
        EXPECT_TRUE(Find<QRadioButton>(dialog, "ownLayoutRadio")->isChecked());
        // No page layout file: there is none to choose.
        EXPECT_FALSE(Find<QRadioButton>(dialog, "fileLayoutRadio")->isEnabled());
        EXPECT_FALSE(Find<QComboBox>(dialog, "layoutBox")->isEnabled());
        auto* preview = Find<QPushButton>(dialog, "previewButton");
        EXPECT_EQ(preview->text(), QStringLiteral("&Preview"));
        EXPECT_TRUE(preview->isDefault());
        EXPECT_EQ(dialog->focusWidget(), preview);
        EXPECT_EQ(Find<QPushButton>(dialog, "pdfButton")->text(),
                  QStringLiteral("Save as P&DF..."));
        EXPECT_EQ(Find<QPushButton>(dialog, "cancelButton")->text(), QStringLiteral("Cancel"));
        Screenshot(*dialog, "print_book.png");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::keyClick(window.get(), Qt::Key_B, Qt::ControlModifier);
    ProcessEvents();
    EXPECT_TRUE(seen);
    // Opening the dialog shows no message or prompt of any kind.
    EXPECT_TRUE(prompter.History().empty());
}

TEST_F(BookWindows, ACategoryWithoutAGeneratedPuzzleIsRefused) {
    Start();
    // Food's only puzzle was never generated, so the command refuses before any dialog, with a
    // single Warning.
    ShowCategory(QStringLiteral("Food"));
    Action("printBookAction")->trigger();
    ProcessEvents();
    ASSERT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Last().text,
              QStringLiteral("No puzzle of the category \"Food\" has ever been generated. Please "
                             "select \"File|Modify\" from the menu and create the puzzles first"));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Warning"));
}

TEST_F(BookWindows, ThePreviewPagesThroughTheBook) {
    Start();
    ShowCategory(QStringLiteral("Animals"));
    // Pages placement matches afterEachRadio below, so the engine's warnings are those of the very
    // book the preview will show.
    const ScriptedPrompter::Shown warnings = Warnings(AnimalsBook(AnswerKeyPlacement::Pages));
    // The first handler answers the print dialog and the second, queued after it, drives the
    // preview that follows.
    OnNextModalOf<TPrintBook>([](TPrintBook* dialog) {
        Click(dialog, "afterEachRadio");
        Click(dialog, "previewButton");
    });
    const std::string pdf = start.File("book.pdf");
    bool seen = false;
    OnNextModalOfType<TBookPreview>([&](TBookPreview* preview) {
        seen = true;
        EXPECT_EQ(preview->windowTitle(), QStringLiteral("Book Preview"));
        auto* label = Find<QLabel>(preview, "pageLabel");
        // Three puzzles, each followed by its answer key.
        ASSERT_EQ(preview->PageCount(), 6);
        EXPECT_EQ(label->text(), QStringLiteral("Page 1 of 6"));
        EXPECT_FALSE(Find<QToolButton>(preview, "previousPageButton")->isEnabled());
        EXPECT_FALSE(Find<QToolButton>(preview, "firstPageButton")->isEnabled());
        QTest::keyClick(preview, Qt::Key_PageDown);
        EXPECT_EQ(label->text(), QStringLiteral("Page 2 of 6 (Answer Key)"));
        EXPECT_TRUE(preview->Info(1).AnswerKey);
        EXPECT_EQ(preview->Info(1).PuzzlePageNumber, 1);
        QTest::keyClick(preview, Qt::Key_End);
        EXPECT_EQ(label->text(), QStringLiteral("Page 6 of 6 (Answer Key)"));
        EXPECT_FALSE(Find<QToolButton>(preview, "nextPageButton")->isEnabled());
        EXPECT_FALSE(Find<QToolButton>(preview, "lastPageButton")->isEnabled());
        QTest::keyClick(preview, Qt::Key_PageDown); // stays on the last page
        EXPECT_EQ(preview->CurrentPage(), 5);
        // From page index 5 the steps go: PageUp to 4 ("Page 5 of 6", a puzzle page so no "(Answer
        // Key)"), previous to 3, Home to 0, then last, first and next ending at 1.
        QTest::keyClick(preview, Qt::Key_PageUp);
        EXPECT_EQ(label->text(), QStringLiteral("Page 5 of 6"));
        Click(preview, "previousPageButton");
        EXPECT_EQ(preview->CurrentPage(), 3);
        QTest::keyClick(preview, Qt::Key_Home);
        EXPECT_EQ(preview->CurrentPage(), 0);
        Click(preview, "lastPageButton");
        Click(preview, "firstPageButton");
        Click(preview, "nextPageButton");
        EXPECT_EQ(preview->CurrentPage(), 1);

        // Zoom, within its limits.
        EXPECT_EQ(preview->Zoom(), 100);
        QTest::keyClick(preview, Qt::Key_I, Qt::ControlModifier);
        EXPECT_EQ(preview->Zoom(), 110);
        EXPECT_EQ(Find<QLabel>(preview, "zoomLabel")->text(), QStringLiteral("110%"));
        for (int i = 0; i < 20; ++i)
            Click(preview, "zoomOutButton");
        EXPECT_EQ(preview->Zoom(), TBookPreview::kMinZoom);
        Click(preview, "zoomWholePageButton");
        ProcessEvents();
        Screenshot(*preview, "book_preview.png");

        // Every page printed in one run, with the copies of the printer set-up.
        printer.SetupCopies = 2;
        QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(printer.Runs.size(), 6u);
        EXPECT_EQ(printer.Copies(), std::vector<int>(6, 2));

        // The same pages as one PDF.
        prompter.NextFile(QString::fromStdString(pdf));
        QTest::keyClick(preview, Qt::Key_S, Qt::ControlModifier);
        Click(preview, "doneButton");
    });
    Action("printBookAction")->trigger();
    ProcessEvents();
    ASSERT_TRUE(seen);
    // The puzzle never generated is left out, with the engine's words.
    ASSERT_FALSE(warnings.text.isEmpty());
    const auto messages = prompter.Messages();
    // Exactly one message: the skipped-puzzle warning, shown once with the engine's own text and
    // caption.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, warnings.text);
    EXPECT_EQ(messages[0].caption, warnings.caption);
    EXPECT_EQ(prompter.History().back().request.Title, QStringLiteral("Save Book As PDF"));
    // A saved PDF's path is remembered in the settings for the next save.
    EXPECT_EQ(context.settings.LastExportPDFFile, pdf);
    const auto text = PdfText(pdf);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_EQ(PageCount(*text), 6);
}

TEST_F(BookWindows, ThePreviewSaysWhenItCannotPrint) {
    struct Case {
        bool defined, busy, fails;
        const char* message;
    };
    // Each case sets the fake printer's state: no printer defined, a job still running, or a print
    // that fails. Each expects one Error message with its own text.
    const Case cases[] = {
        {false, false, false, "No printers are defined, aborting print job."},
        {true, true, false, "Previous print job has not yet finished.  Try again later."},
        {true, false, true, "The book could not be printed."},
    };
    // Two pages taken from the preview fixture's page, so the preview is built directly without
    // the main window or a real book.
    std::vector<BookPage> pages(2);
    for (BookPage& page : pages)
        page.Page = PreviewFixture().job.Page;
    for (const Case& c : cases) {
        printer.Defined = c.defined;
        printer.Printing = c.busy;
        printer.Fails = c.fails;
        // Cleared so that each case counts only its own message.
        prompter.Clear();
        TBookPreview preview(context, pages, QStringLiteral("Animals"));
        preview.PrintAllPages();
        ASSERT_EQ(prompter.Messages().size(), 1u) << c.message;
        EXPECT_EQ(prompter.Last().text, QString::fromLatin1(c.message));
        EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
    }
}

TEST_F(BookWindows, SaveAsPdfWritesTheBookStraightAway) {
    Start();
    ShowCategory(QStringLiteral("Animals"));
    const std::string pdf = start.File("animals.pdf");
    prompter.NextFile(QString::fromStdString(pdf));
    // Alt+D presses "Save as P&DF...", so the book is written at once with the default choices and
    // no preview.
    OnNextModalOf<TPrintBook>([](TPrintBook* dialog) { PressAlt(Qt::Key_D, dialog); });
    Action("printBookAction")->trigger();
    ProcessEvents();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(context.settings.LastExportPDFFile, pdf);
    KeepForLooking(pdf, "book.pdf");
    const auto text = PdfText(pdf);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    // Three puzzles, then their three answer keys.
    EXPECT_EQ(PageCount(*text), 6);
    const std::size_t cat = text->find("Cat");
    const std::size_t mouse = text->find("Mouse");
    const std::size_t zebra = text->find("Zebra");
    EXPECT_LT(cat, mouse);
    EXPECT_LT(mouse, zebra);
    // find gives npos, the largest value, when a word is missing. Once Zebra is found, Mouse <
    // Zebra proves Mouse is found, and Cat < Mouse proves Cat is found, so all three appear in
    // order.
    EXPECT_NE(zebra, std::string::npos);
}

TEST_F(BookWindows, AnUnwritablePdfIsReported) {
    Start();
    ShowCategory(QStringLiteral("Animals"));
    // The "missing" folder does not exist, so the write fails and the full path is named in the
    // Error.
    const std::string pdf = start.File("missing/animals.pdf");
    prompter.NextFile(QString::fromStdString(pdf));
    OnNextModalOf<TPrintBook>([](TPrintBook* dialog) {
        // Leaving answer keys out does not change the failure.
        Click(dialog, "noneRadio");
        Click(dialog, "pdfButton");
    });
    Action("printBookAction")->trigger();
    ProcessEvents();
    EXPECT_EQ(prompter.Last().text, QStringLiteral("Unable to create ") +
                                        QString::fromStdString(pdf) + QStringLiteral("."));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
}

TEST_F(BookWindows, CancellingTheSaveDialogOrTheProgressSavesNothing) {
    Start();
    ShowCategory(QStringLiteral("Animals"));
    const std::string pdf = start.File("animals.pdf");

    // A null file answer is a cancelled save prompt: nothing is written and no message is shown.
    prompter.NextFile(std::nullopt);
    OnNextModalOf<TPrintBook>([](TPrintBook* dialog) { Click(dialog, "pdfButton"); });
    Action("printBookAction")->trigger();
    ProcessEvents();
    EXPECT_EQ(prompter.Messages().size(), 0u);

    // Cancel once the first page is drawn: the book stops there and nothing is written.
    prompter.NextFile(QString::fromStdString(pdf));
    OnNextModalOf<TPrintBook>([](TPrintBook* dialog) { Click(dialog, "pdfButton"); });
    int barAtCancel = -1;
    QString statusAtCancel;
    QTimer watch;
    // A zero interval fires on every turn of the event loop. This lets it catch the progress
    // window while that window's own loop runs the book.
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* progress = qobject_cast<TBookProgress*>(QApplication::activeModalWidget());
        if (progress == nullptr || !progress->isVisible())
            return;
        auto* bar = progress->findChild<QProgressBar*>(QStringLiteral("progressBar"));
        // Waits until the bar shows one page drawn, so the cancel lands between pages.
        if (bar->value() < 1)
            return;
        // Stopped before the click, so it does not fire again while the cancel is handled.
        watch.stop();
        barAtCancel = bar->value();
        statusAtCancel = Find<QLabel>(progress, "statusLabel")->text();
        EXPECT_EQ(progress->windowTitle(), QStringLiteral("Making Book"));
        EXPECT_EQ(progress->focusWidget(), Find<QPushButton>(progress, "cancelButton"));
        Screenshot(*progress, "book_progress.png");
        Click(progress, "cancelButton");
    });
    watch.start();
    Action("printBookAction")->trigger();
    ProcessEvents();
    EXPECT_EQ(barAtCancel, 1);
    // With one page done under End placement, the status names the second puzzle, as
    // StatusText(End, 1, 3) does.
    EXPECT_EQ(statusAtCancel, QStringLiteral("Puzzle 2 of 3"));
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(prompter.Messages().size(), 0u);
}

TEST_F(BookWindows, ACollectionThatShrankMeanwhileEndsTheCommandWithItsError) {
    Start();
    ShowCategory(QStringLiteral("Animals"));
    const std::string collection = start.File("A.VL3");
    // The file loses its last puzzles while the dialog is open.
    OnNextModalOf<TPrintBook>([&](TPrintBook* dialog) {
        // Rewriting the file with one puzzle while the dialog is open makes the book read past the
        // end of the shorter file.
        test::WriteCollection(collection, {Puzzle("Animals", "Zebra")});
        Click(dialog, "previewButton");
    });
    Action("printBookAction")->trigger();
    ProcessEvents();
    ASSERT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Last().text, QStringLiteral("Read beyond end of file"));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
    // The error ends the command, and no dialog or progress window is left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The program goes on: the next command works.
    prompter.Clear();
    // Food still gives its Warning, which shows that the window takes commands again after the
    // error.
    ShowCategory(QStringLiteral("Food"));
    Action("printBookAction")->trigger();
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Warning"));
}

TEST(BookPrinting, PrintsEveryPageInOneRunOnItsOwnPaper) {
    PuzzleRecord turned = test::SamplePuzzle();
    // The sample layout is turned to landscape through a PageLayoutRecord. Its kSize bytes are
    // then copied back over the puzzle's layout.
    PageLayoutRecord layout(turned.PageLayout());
    layout.SetPortrait(false);
    std::copy(layout.Data(), layout.Data() + PageLayoutRecord::kSize, turned.PageLayout().data());
    PreviewFixture upright;
    PreviewFixture across(PrintOptions(), turned);
    const PageRenderer first(upright.job.Page);
    const PageRenderer second(across.job.Page);
    // Confirms that the second page really is landscape before printing.
    ASSERT_GT(second.PageWidth(), second.PageHeight());

    const std::string path = upright.start.File("BOOK.PDF");
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(FromPath(path));
    pdf.setCopyCount(2);
    QtPagePrinter printer(pdf);
    // Upright, landscape, upright in one run; each page must get its own paper size.
    ASSERT_TRUE(printer.PrintPages({&first, &second, &first}, 1, QStringLiteral("Animals")));
    EXPECT_FALSE(printer.Busy());
    EXPECT_EQ(pdf.copyCount(), 2); // the set-up's copies are the printer's again
    EXPECT_EQ(pdf.docName(), QStringLiteral("Animals"));
    const std::string bytes = test::ReadBytes(path);
    // 612 and 792 points are the Letter width upright and turned, so both MediaBox entries show
    // that both orientations were written.
    EXPECT_NE(bytes.find("/MediaBox [0 0 612"), std::string::npos);
    EXPECT_NE(bytes.find("/MediaBox [0 0 792"), std::string::npos);
    const auto text = PdfText(path);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_EQ(PageCount(*text), 3);
}

TEST(BookProgressText, NamesThePuzzleOrAnswerKeyBeingDrawn) {
    struct Case {
        AnswerKeyPlacement placement;
        int done;
        const char* text;
    };
    // Three puzzles throughout. With End placement, done counts 0 to 2 name puzzles done+1, and 3
    // to 5 name key done-2. A count past the end (6) stays on key 3. With Pages placement, puzzle
    // and key alternate: done 1 is key 1, and done 4 is puzzle 3. With None, counts past the end
    // stay on puzzle 3.
    const Case cases[] = {
        {AnswerKeyPlacement::End, 0, "Puzzle 1 of 3"},
        {AnswerKeyPlacement::End, 2, "Puzzle 3 of 3"},
        {AnswerKeyPlacement::End, 3, "Answer Key 1 of 3"},
        {AnswerKeyPlacement::End, 5, "Answer Key 3 of 3"},
        {AnswerKeyPlacement::End, 6, "Answer Key 3 of 3"},
        {AnswerKeyPlacement::Pages, 0, "Puzzle 1 of 3"},
        {AnswerKeyPlacement::Pages, 1, "Answer Key 1 of 3"},
        {AnswerKeyPlacement::Pages, 4, "Puzzle 3 of 3"},
        {AnswerKeyPlacement::None, 2, "Puzzle 3 of 3"},
        {AnswerKeyPlacement::None, 7, "Puzzle 3 of 3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TBookProgress::StatusText(c.placement, c.done, 3), QString::fromLatin1(c.text))
            << c.text;
}

// The dialog on a page layout file of two layouts, the second the default.
class PrintBookDialog : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestFolders(context, prompter, start);
        // DefaultPage 1 makes record 1 the default; that is Alpha, the second layout appended.
        context.settings = TestSettings(start);
        context.settings.DefaultPage = 1;
        PageLayoutFile layouts = PageLayoutFile::InProgramDirectory(context.programDir);
        // Appended in this order into the layout file of the program folder, so Zeta is record 0
        // and Alpha is record 1.
        for (const char* name : {"Zeta", "Alpha"}) {
            PageLayoutRecord layout = BuiltInDefaultLayout();
            layout.SetLayoutName(name);
            layouts.Append(layout);
        }
        // A dialog for three Animals puzzles, shown without blocking so that the test can click it
        // directly.
        dialog = std::make_unique<TPrintBook>(context, QStringLiteral("Animals"), 3);
        dialog->setModal(false);
        dialog->show();
        ProcessEvents();
    }

    test::TempDir start;
    ScriptedPrompter prompter;
    AppContext context;
    std::unique_ptr<TPrintBook> dialog;
};

TEST_F(PrintBookDialog, ListsTheLayoutsAsTheLayoutListDoes) {
    auto* box = Find<QComboBox>(dialog.get(), "layoutBox");
    const std::vector<PageLayoutRecord> layouts =
        PageLayoutFile::InProgramDirectory(context.programDir).ReadAll();
    ASSERT_EQ(box->count(), 2);
    // The default layout is listed first with its marker, so item 0 is record 1 (Alpha) and item 1
    // is record 0 (Zeta).
    EXPECT_EQ(box->itemText(0), FromCp1252(LayoutEntryText(layouts[1], 1, 1)));
    EXPECT_EQ(box->itemText(1), FromCp1252(LayoutEntryText(layouts[0], 0, 1)));
    EXPECT_TRUE(box->itemText(0).endsWith(QStringLiteral("  <<DEFAULT>>")));
    EXPECT_EQ(box->currentIndex(), 0); // the default
    EXPECT_FALSE(box->isEnabled());

    // Alt+L picks the file-layout radio, which enables the box.
    PressAlt(Qt::Key_L, dialog.get());
    EXPECT_TRUE(Find<QRadioButton>(dialog.get(), "fileLayoutRadio")->isChecked());
    EXPECT_TRUE(box->isEnabled());
    box->setCurrentIndex(1);
    Click(dialog.get(), "afterEachRadio");
    Screenshot(*dialog, "print_book_layouts.png");
    Click(dialog.get(), "pdfButton");
    EXPECT_EQ(dialog->Result(), TPrintBook::Choice::Pdf);
    EXPECT_EQ(dialog->Options().AnswerKeys, AnswerKeyPlacement::Pages);
    ASSERT_TRUE(dialog->Options().Layout.has_value());
    // Item 1 of the box is record 0, so choosing it yields the layout named Zeta.
    EXPECT_EQ(dialog->Options().Layout->LayoutName(), "Zeta");
}

TEST_F(PrintBookDialog, ALayoutGoneFromTheFileIsReported) {
    Click(dialog.get(), "fileLayoutRadio");
    // Item 0 is record 1, because the default is listed first; that record is then deleted from
    // the file behind the dialog.
    Find<QComboBox>(dialog.get(), "layoutBox")->setCurrentIndex(0); // record 1
    PageLayoutFile(PageLayoutFile::InProgramDirectory(context.programDir)).Delete(1);
    Click(dialog.get(), "previewButton");
    EXPECT_EQ(prompter.Last().text, QStringLiteral("Unable to load page layout."));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
    // A layout that cannot be loaded keeps the dialog open, with no choice made.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Result(), TPrintBook::Choice::Cancelled);

    Click(dialog.get(), "ownLayoutRadio");
    // The puzzle's own layout needs no file, so the same dialog then previews, with End placement
    // and no layout given.
    Click(dialog.get(), "previewButton");
    EXPECT_EQ(dialog->Result(), TPrintBook::Choice::Preview);
    EXPECT_EQ(dialog->Options().AnswerKeys, AnswerKeyPlacement::End);
    EXPECT_FALSE(dialog->Options().Layout.has_value());
}

} // namespace
