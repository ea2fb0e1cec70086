/*
 * Tests for the HTML export window that run it modally on a fixed sample page, act as the user,
 * and then check the settings, the prompts shown and the files written. Each test builds one page
 * renderer from a seeded random source, and that renderer serves both as the window's page and as
 * the source of the expected JPEG, so the written picture can be compared byte for byte.
 * Formatting clicks are expected to reach the settings at once, while texts, the title and the
 * files only change when Save succeeds. Save first asks for a width through a nested modal dialog,
 * so the answer to it has to be armed before the click.
 */
#include "core/random_source.h"
#include "export/export_window_fixture.h"
#include "export/html_export.h"
#include "qt/jpeg_writer.h"
#include "qt/page_fixture.h"
#include "qt/page_renderer.h"
#include "ui/export/my_bitmap_width.h"
#include "ui/export/my_html.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

#include <array>
#include <filesystem>

using namespace vorlane;
using namespace vorlane::testing;

namespace {

// The four blocks by the prefix of their controls' names, in page order.
const std::array<const char*, 4> kBlocks = {"head1", "head2", "foot1", "foot2"};

// Joins a block's prefix and a control kind into the control's object name, e.g. Control(2,
// "Memo") gives "foot1Memo".
std::string Control(std::size_t block, const char* kind) {
    return std::string(kBlocks[block]) + kind;
}

// The random source is declared before the page, so it is built first and is ready when the page
// takes it. The fixed seed 98 makes every page of the sample puzzle the same.
struct MyHtmlTest : ExportWindowTest {
    MyHtmlTest() : random(98), page(test::SamplePuzzle(), PrintOptions(), random) {}

    // Looks up one block's control by its composed name, so the per-block checks can loop over the
    // four prefixes.
    template <class T> static T* In(QWidget* window, std::size_t block, const char* kind) {
        return Find<T>(window, Control(block, kind).c_str());
    }

    // Each call builds a new window on the shared context and page, so settings left by one run
    // are seen by the next run in the same test.
    Outcome Run(const std::function<void(TMyHtml*)>& user) {
        TMyHtml window(context, page);
        return RunModal<TMyHtml>(window, user);
    }

    // Answers the width dialog that Save opens next: width typed and confirmed, or cancelled
    // when empty. Waits for that dialog itself, since a button pressed by its accelerator
    // clicks a moment later.
    static void NextWidth(const QString& width) {
        // The timer has no parent and is armed before Save is clicked, because that click does not
        // return until the nested width dialog closes. It deletes itself once it has answered, or
        // after 2000 polls (about ten seconds at 5 ms).
        auto* timer = new QTimer();
        timer->setInterval(5);
        // The count is shared so that every copy of the lambda increments the same number of
        // attempts.
        auto attempts = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, [timer, width, attempts] {
            // The width dialog is modal over the export window, so it is found as the active modal
            // widget rather than by searching the export window.
            auto* dialog = qobject_cast<TMyBitmapWidth*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) {
                if (++*attempts > 2000) {
                    timer->stop();
                    timer->deleteLater();
                    ADD_FAILURE() << "no width dialog opened";
                }
                return;
            }
            timer->stop();
            timer->deleteLater();
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("JPeg"));
            if (width.isEmpty()) {
                Click(dialog, "cancelButton");
                return;
            }
            Type(dialog, "widthEdit", width);
            Click(dialog, "okButton");
        });
        timer->start();
    }

    // The JPEG the JPEG export makes of the page for a requested width.
    std::string ExpectedPicture(int requested, int quality) const {
        // The requested width goes through the page's own width rule first, so the expectation
        // uses the same pixel width that the export encodes.
        const int width = page.PictureWidth(requested);
        const std::optional<std::string> bytes =
            JpegWriter::Encode(page.RenderImage(width), quality, width / page.PageWidth());
        EXPECT_TRUE(bytes.has_value());
        // A failed encode yields an empty string, so the byte comparison that follows fails
        // instead of throwing.
        return bytes.value_or(std::string());
    }

    RandomSource random;
    PageRenderer page;
};

// The defaults come from the fixture's test settings. Only the first header has text, bold,
// centering and 14 pt. The other blocks start plain at 12 pt.
TEST_F(MyHtmlTest, ShowsItsTextsAndTheDefaultSettings) {
    EXPECT_TRUE(
        Run([&](TMyHtml* window) {
            EXPECT_EQ(window->windowTitle(), QStringLiteral("HTML Creation"));
            EXPECT_EQ(Find<QLabel>(window, "headingLabel")->text(),
                      QStringLiteral("Create A Web Page"));
            EXPECT_EQ(Find<QLabel>(window, "titleLabel")->text(), QStringLiteral("Web Page Title"));
            EXPECT_EQ(Find<QLabel>(window, "puzzleLabel")->text(),
                      QStringLiteral("Puzzle will go here"));
            auto* title = Find<QLineEdit>(window, "titleEdit");
            EXPECT_EQ(title->text(), QStringLiteral("Word Search Puzzle"));
            EXPECT_EQ(title->maxLength(), 100);
            // The focus begins in the title, which is what lets the keyboard test type into it at
            // once.
            EXPECT_EQ(window->focusWidget(), title);

            const std::array<const char*, 4> captions = {
                "First Header Lines", "Second Header Lines", "First Footer Lines",
                "Second Footer Lines"};
            const QStringList sizes = {QStringLiteral("8 pt"),  QStringLiteral("10 pt"),
                                       QStringLiteral("12 pt"), QStringLiteral("14 pt"),
                                       QStringLiteral("18 pt"), QStringLiteral("24 pt"),
                                       QStringLiteral("36 pt")};
            for (std::size_t b = 0; b < 4; ++b) {
                SCOPED_TRACE(kBlocks[b]);
                EXPECT_EQ(In<QLabel>(window, b, "Label")->text(), QString::fromLatin1(captions[b]));
                EXPECT_EQ(In<QPlainTextEdit>(window, b, "Memo")->toPlainText(),
                          b == 0 ? QStringLiteral("My Puzzle") : QString());
                EXPECT_EQ(In<QCheckBox>(window, b, "BoldCheckBox")->text(), QStringLiteral("Bold"));
                EXPECT_EQ(In<QCheckBox>(window, b, "ItalicCheckBox")->text(),
                          QStringLiteral("Italic"));
                EXPECT_EQ(In<QCheckBox>(window, b, "CenterCheckBox")->text(),
                          QStringLiteral("Center"));
                EXPECT_EQ(In<QLabel>(window, b, "FontLabel")->text(), QStringLiteral("Font Size"));
                EXPECT_EQ(In<QCheckBox>(window, b, "BoldCheckBox")->isChecked(), b == 0);
                EXPECT_FALSE(In<QCheckBox>(window, b, "ItalicCheckBox")->isChecked());
                EXPECT_EQ(In<QCheckBox>(window, b, "CenterCheckBox")->isChecked(), b == 0);
                auto* size = In<QComboBox>(window, b, "FontComboBox");
                QStringList items;
                for (int i = 0; i < size->count(); ++i)
                    items << size->itemText(i);
                // Each block offers the same seven sizes, in rising order.
                EXPECT_EQ(items, sizes);
                EXPECT_EQ(size->currentText(),
                          b == 0 ? QStringLiteral("14 pt") : QStringLiteral("12 pt"));
            }
            for (const char* rule : {"upperRuleCheckBox", "lowerRuleCheckBox"}) {
                EXPECT_EQ(Find<QCheckBox>(window, rule)->text(), QStringLiteral("Horizontal Line"));
                EXPECT_FALSE(Find<QCheckBox>(window, rule)->isChecked());
            }
            EXPECT_EQ(Find<QPushButton>(window, "saveButton")->text(),
                      QStringLiteral("&Save HTML"));
            EXPECT_EQ(Find<QPushButton>(window, "cancelButton")->text(), QStringLiteral("&Cancel"));
            Screenshot(*window, "my_html.png");
            Click(window, "cancelButton");
        }).Closed);
    // Opening and cancelling shows no prompt and no file dialog.
    EXPECT_TRUE(prompter.History().empty());
}

// Stored font numbers are one above the combo index: 7 shows 36 pt at index 6, 1 shows 8 pt at
// index 0, and 12 is clamped to index 6.
TEST_F(MyHtmlTest, ShowsStoredSettingsOfEveryBlock) {
    Settings& s = context.settings;
    s.WebTitle = "Caf\xE9 puzzles";
    // An empty first header still shows bold, centered and 14 pt (index 3), because only the text
    // is emptied here and the other first-header settings keep their defaults.
    s.FirstHeader = "";
    // Stored CRLF line breaks appear as single newlines in the memo, and markup is shown as plain
    // text.
    s.SecondHeader = "Line one\r\nLine two";
    s.ItalicSecondHeader = true;
    s.FontSecondHeader = 7;
    s.FirstFooter = "<i>Good luck</i>";
    s.CenterFirstFooter = true;
    s.FontFirstFooter = 1;
    s.SecondFooter = "Last";
    s.BoldSecondFooter = true;
    s.FontSecondFooter = 12; // out of range: the largest size
    s.HorizontalUpper = true;
    EXPECT_TRUE(
        Run([&](TMyHtml* window) {
            EXPECT_EQ(Find<QLineEdit>(window, "titleEdit")->text(),
                      QStringLiteral("Caf\u00E9 puzzles"));
            const std::array<QString, 4> texts = {QString(), QStringLiteral("Line one\nLine two"),
                                                  QStringLiteral("<i>Good luck</i>"),
                                                  QStringLiteral("Last")};
            const std::array<int, 4> sizes = {3, 6, 0, 6};
            const std::array<std::array<bool, 3>, 4> flags = {{{true, false, true},
                                                               {false, true, false},
                                                               {false, false, true},
                                                               {true, false, false}}};
            for (std::size_t b = 0; b < 4; ++b) {
                SCOPED_TRACE(kBlocks[b]);
                EXPECT_EQ(In<QPlainTextEdit>(window, b, "Memo")->toPlainText(), texts[b]);
                EXPECT_EQ(In<QComboBox>(window, b, "FontComboBox")->currentIndex(), sizes[b]);
                EXPECT_EQ(In<QCheckBox>(window, b, "BoldCheckBox")->isChecked(), flags[b][0]);
                EXPECT_EQ(In<QCheckBox>(window, b, "ItalicCheckBox")->isChecked(), flags[b][1]);
                EXPECT_EQ(In<QCheckBox>(window, b, "CenterCheckBox")->isChecked(), flags[b][2]);
            }
            EXPECT_TRUE(Find<QCheckBox>(window, "upperRuleCheckBox")->isChecked());
            EXPECT_FALSE(Find<QCheckBox>(window, "lowerRuleCheckBox")->isChecked());
            Click(window, "cancelButton");
        }).Closed);
    // The clamped index is written back on cancel: 12 becomes 7, the number of the last size.
    EXPECT_EQ(s.FontSecondFooter, 7);
}

// Each click is compared with the block's state just before it, so a toggle that fails to store
// itself is caught on the spot.
TEST_F(MyHtmlTest, FormattingIsStoredAtOnceAndTextsOnlyBySave) {
    const Settings before = context.settings;
    EXPECT_TRUE(
        Run([&](TMyHtml* window) {
            for (std::size_t b = 0; b < 4; ++b) {
                SCOPED_TRACE(kBlocks[b]);
                const HtmlBlock was = HtmlOptions::FromSettings(context.settings).Blocks[b];
                Click(window, Control(b, "BoldCheckBox").c_str());
                EXPECT_NE(HtmlOptions::FromSettings(context.settings).Blocks[b].Bold, was.Bold);
                Click(window, Control(b, "ItalicCheckBox").c_str());
                EXPECT_NE(HtmlOptions::FromSettings(context.settings).Blocks[b].Italic, was.Italic);
                Click(window, Control(b, "CenterCheckBox").c_str());
                EXPECT_NE(HtmlOptions::FromSettings(context.settings).Blocks[b].Center, was.Center);
                // Index b + 3 must be stored as size b + 4, so block 0 gets 4 (14 pt) and block 3
                // gets 7 (36 pt).
                In<QComboBox>(window, b, "FontComboBox")->setCurrentIndex(int(b) + 3);
                EXPECT_EQ(HtmlOptions::FromSettings(context.settings).Blocks[b].Size, int(b) + 4);
                In<QPlainTextEdit>(window, b, "Memo")->setPlainText(QStringLiteral("new"));
            }
            Click(window, "upperRuleCheckBox");
            EXPECT_TRUE(context.settings.HorizontalUpper);
            Click(window, "lowerRuleCheckBox");
            EXPECT_TRUE(context.settings.HorizontalLower);
            Type(window, "titleEdit", QStringLiteral("Another title"));
            Click(window, "cancelButton");
        }).Closed);
    const HtmlOptions after = HtmlOptions::FromSettings(context.settings);
    const HtmlOptions old = HtmlOptions::FromSettings(before);
    // After Cancel the typed title and the "new" memo texts are gone, while all toggles and sizes
    // stay inverted or changed.
    EXPECT_EQ(after.WebTitle, "Word Search Puzzle");
    for (std::size_t b = 0; b < 4; ++b) {
        SCOPED_TRACE(kBlocks[b]);
        EXPECT_EQ(after.Blocks[b].Text, old.Blocks[b].Text);
        EXPECT_EQ(after.Blocks[b].Bold, !old.Blocks[b].Bold);
        EXPECT_EQ(after.Blocks[b].Italic, !old.Blocks[b].Italic);
        EXPECT_EQ(after.Blocks[b].Center, !old.Blocks[b].Center);
        EXPECT_EQ(after.Blocks[b].Size, int(b) + 4);
    }
    EXPECT_TRUE(prompter.History().empty());
}

// A page already at the chosen path is replaced, since the prompter returns that path and the
// dialog is asked to confirm overwriting.
TEST_F(MyHtmlTest, SaveWritesThePageAndItsPictureAsTheEngineMakesThem) {
    context.settings.JPegCompressionQuality = 70;
    // The save dialog must open on the last exported file stored in the settings.
    const std::string proposed = context.settings.LastExportHTMLFile;
    const std::string path = start.File("FARM.htm");
    test::WriteBytes(path, "an older page the user agreed to replace");
    prompter.NextFile(QString::fromStdString(path));
    const QString longText(1200, QLatin1Char('w'));
    const Outcome outcome = Run([&](TMyHtml* window) {
        // The padding is trimmed, so the stored title is "Farm animals".
        Type(window, "titleEdit", QStringLiteral("   Farm animals  "));
        In<QPlainTextEdit>(window, 1, "Memo")
            ->setPlainText(QStringLiteral("Find <b>all</b>\n& more"));
        Click(window, Control(1, "ItalicCheckBox").c_str());
        auto* footer = In<QPlainTextEdit>(window, 2, "Memo");
        footer->setPlainText(longText);
        // Pasting 1200 characters leaves 1000 in the memo, and the saved setting below holds 999
        // of them.
        EXPECT_EQ(footer->toPlainText().size(), 1000) << "the memo holds 1000 characters";
        Click(window, "lowerRuleCheckBox");
        // The width is armed before Save, because the click blocks until the width dialog is
        // answered.
        NextWidth(QStringLiteral("480"));
        Click(window, "saveButton");
    });
    EXPECT_TRUE(outcome.Accepted);
    EXPECT_TRUE(prompter.Messages().empty());
    EXPECT_EQ(prompter.Unexpected(), 0);

    const std::vector<FileDialogRequest> dialogs = SaveDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].Title, QStringLiteral("Save HTML Document"));
    EXPECT_EQ(dialogs[0].Filter, QStringLiteral("html (*.htm)|*.htm"));
    EXPECT_EQ(dialogs[0].DefaultExtension, QStringLiteral("htm"));
    EXPECT_EQ(dialogs[0].InitialPath, QString::fromStdString(proposed));
    EXPECT_TRUE(dialogs[0].ConfirmOverwrite);

    EXPECT_EQ(context.settings.PixelWidth, 480);
    EXPECT_EQ(context.settings.LastExportHTMLFile, path);
    EXPECT_EQ(context.settings.WebTitle, "Farm animals");
    // Newlines typed in a memo are stored and exported as CRLF, and markup is kept as typed.
    EXPECT_EQ(context.settings.SecondHeader, "Find <b>all</b>\r\n& more");
    EXPECT_EQ(context.settings.FirstFooter, std::string(999, 'w'));

    HtmlOptions expected;
    expected.WebTitle = "Farm animals";
    // The untouched blocks keep their default size 3 (12 pt), and block 0 keeps 4 (14 pt).
    expected.Blocks[0] = {"My Puzzle", true, false, true, 4};
    expected.Blocks[1] = {"Find <b>all</b>\r\n& more", false, true, false, 3};
    expected.Blocks[2] = {std::string(999, 'w'), false, false, false, 3};
    expected.Blocks[3] = {"", false, false, false, 3};
    expected.HorizontalLower = true;
    // The page refers to the picture by its upper-case base name with .JPG, and the picture is
    // written beside the page.
    EXPECT_EQ(test::ReadBytes(path), HtmlExportBytes(expected, "FARM.JPG"));
    EXPECT_EQ(test::ReadBytes(start.File("FARM.JPG")), ExpectedPicture(480, 70));
}

// Cancelling the width stops Save before the file dialog. Cancelling the file dialog keeps the
// width already taken but stores neither the path nor the texts.
TEST_F(MyHtmlTest, CancellingTheWidthOrTheFileWritesNothing) {
    context.settings.PixelWidth = 640;
    const std::string proposed = context.settings.LastExportHTMLFile;
    const Outcome outcome = Run([&](TMyHtml* window) {
        In<QPlainTextEdit>(window, 0, "Memo")->setPlainText(QStringLiteral("Changed"));
        NextWidth(QString());
        Click(window, "saveButton");
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(context.settings.PixelWidth, 640);
        EXPECT_TRUE(SaveDialogs().empty());

        prompter.NextFile(std::nullopt);
        NextWidth(QStringLiteral("300"));
        Click(window, "saveButton");
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(context.settings.PixelWidth, 300);
        EXPECT_EQ(SaveDialogs().size(), 1u);
        Click(window, "cancelButton");
    });
    EXPECT_TRUE(outcome.Closed);
    EXPECT_FALSE(outcome.Accepted);
    EXPECT_EQ(context.settings.LastExportHTMLFile, proposed);
    EXPECT_EQ(context.settings.FirstHeader, "My Puzzle");
    EXPECT_TRUE(prompter.Messages().empty());
    // The folder holds only what the test folders set up, so no page or picture was written.
    EXPECT_EQ(start.Entries(), std::vector<std::string>{"program"});
}

// The first path lies in a folder that does not exist, so creating the page fails. The second
// attempt then uses a good path.
TEST_F(MyHtmlTest, APageThatCannotBeCreatedIsReportedAndTheWindowStays) {
    const std::string unreachable = start.File("missing/PAGE.htm");
    const std::string good = start.File("PAGE.htm");
    prompter.NextFile(QString::fromStdString(unreachable));
    prompter.NextFile(QString::fromStdString(good));
    const Outcome outcome = Run([&](TMyHtml* window) {
        Type(window, "titleEdit", QStringLiteral("Kept"));
        NextWidth(QStringLiteral("200"));
        Click(window, "saveButton");
        EXPECT_TRUE(window->isVisible());
        ASSERT_EQ(prompter.Messages().size(), 1u);
        EXPECT_EQ(prompter.Last().text, QStringLiteral("Unable to create html file."));
        EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
        // What was taken before the file was created stays taken.
        EXPECT_EQ(context.settings.LastExportHTMLFile, unreachable);
        EXPECT_EQ(context.settings.WebTitle, "Kept");
        EXPECT_EQ(context.settings.PixelWidth, 200);

        NextWidth(QStringLiteral("200"));
        Click(window, "saveButton");
    });
    EXPECT_TRUE(outcome.Accepted);
    // The failed save does not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(start.File("missing")));
    EXPECT_EQ(start.Entries(), (std::vector<std::string>{"PAGE.JPG", "PAGE.htm", "program"}));
    // The second file dialog opens on the failed path, because that path was stored before the
    // failure.
    EXPECT_EQ(SaveDialogs()[1].InitialPath, QString::fromStdString(unreachable));
    EXPECT_EQ(test::ReadBytes(start.File("PAGE.JPG")),
              ExpectedPicture(200, context.settings.JPegCompressionQuality));
}

// Covers focus order, typing, toggling and the Alt accelerators without any mouse clicks.
TEST_F(MyHtmlTest, WorksFromTheKeyboardAlone) {
    const std::string path = start.File("KEYS.htm");
    prompter.NextFile(QString::fromStdString(path));
    const Outcome outcome = Run([&](TMyHtml* window) {
        // The title starts selected, so typing replaces the default instead of appending to it.
        QTest::keyClicks(window->focusWidget(), QStringLiteral("Typed"));
        // Tab leaves the title for the first header's memo, and Tab leaves a memo too.
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        auto* memo = In<QPlainTextEdit>(window, 0, "Memo");
        EXPECT_EQ(window->focusWidget(), memo);
        memo->selectAll();
        QTest::keyClicks(memo, QStringLiteral("One"));
        // Return in a memo adds a line, which is stored as CRLF.
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral("Two"));
        // Tab in a memo moves the focus to the block's Bold box instead of inserting a tab.
        QTest::keyClick(memo, Qt::Key_Tab);
        EXPECT_EQ(window->focusWidget(), In<QCheckBox>(window, 0, "BoldCheckBox"));
        // Space unchecks the default bold, and that change is stored at once.
        QTest::keyClick(window->focusWidget(), Qt::Key_Space);
        EXPECT_FALSE(context.settings.BoldFirstHeader);
        NextWidth(QStringLiteral("150"));
        QTest::keyClick(window->focusWidget(), Qt::Key_S, Qt::AltModifier);
    });
    EXPECT_TRUE(outcome.Accepted);
    EXPECT_EQ(context.settings.WebTitle, "Typed") << "the title starts selected";
    EXPECT_EQ(context.settings.FirstHeader, "One\r\nTwo");
    HtmlOptions expected = HtmlOptions::FromSettings(context.settings);
    EXPECT_EQ(test::ReadBytes(path), HtmlExportBytes(expected, "KEYS.JPG"));

    // Alt+C and Escape both close the window without opening another save dialog.
    EXPECT_TRUE(Run([](TMyHtml* window) {
                    QTest::keyClick(window->focusWidget(), Qt::Key_C, Qt::AltModifier);
                }).Closed);
    EXPECT_TRUE(Run([](TMyHtml* window) {
                    QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
                }).Closed);
    EXPECT_EQ(SaveDialogs().size(), 1u);
}

// A folder already uses the picture's file name, so the page is written but the picture cannot be.
TEST_F(MyHtmlTest, APictureThatCannotBeWrittenIsReportedAfterThePage) {
    // A folder in the way of the picture's name.
    std::filesystem::create_directory(start.File("PIC.JPG"));
    const std::string path = start.File("PIC.htm");
    prompter.NextFile(QString::fromStdString(path));
    const Outcome outcome = Run([&](TMyHtml* window) {
        NextWidth(QStringLiteral("200"));
        Click(window, "saveButton");
        // After the picture fails the window stays open, so the test closes it with Cancel.
        EXPECT_TRUE(window->isVisible());
        Click(window, "cancelButton");
    });
    EXPECT_FALSE(outcome.Accepted);
    ASSERT_EQ(prompter.Messages().size(), 1u);
    // The message names the full path of the picture that could not be written.
    EXPECT_EQ(prompter.Last().text, QStringLiteral("Unable to create ") +
                                        QString::fromStdString(start.File("PIC.JPG")) +
                                        QLatin1Char('.'));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
    // The page is written in full before the picture fails.
    EXPECT_EQ(test::ReadBytes(path),
              HtmlExportBytes(HtmlOptions::FromSettings(context.settings), "PIC.JPG"));
    EXPECT_TRUE(std::filesystem::is_directory(start.File("PIC.JPG")));
}

} // namespace
