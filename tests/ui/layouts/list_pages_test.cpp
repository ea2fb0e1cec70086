/*
 * Drives the page-layout list window through its buttons, keys and file commands, and checks what
 * it lists and selects, what its thumbnail draws, what it writes to the layout file and what the
 * scripted prompter shows. ListPagesTest writes three layouts before each test and opens the list
 * without blocking. Its designer callback logs every call and saves designerResult through
 * PageLayoutFile when that is set. ExtractTest adds a collection whose two puzzles carry their own
 * layouts, for the extract window. LayoutListRoadTest starts the main window and reaches the list
 * from its shortcut, the word-list editor and the print report.
 */
#include "core/collection_file.h"
#include "core/test_collections.h"
#include "layouts/layout_geometry.h"
#include "layouts/page_box.h"
#include "layouts/page_layout_file.h"
#include "shapes/shape_file.h"
#include "support/gui_helpers.h"
#include "support/program_folders.h"
#include "support/scripted_prompter.h"
#include "ui/common/app_context.h"
#include "ui/common/ui_text.h"
#include "ui/editor/page_thumbnail.h"
#include "ui/editor/word_list.h"
#include "ui/layouts/do_pages.h"
#include "ui/layouts/extract_a_puzzle.h"
#include "ui/layouts/list_pages.h"
#include "ui/main/later_windows.h"
#include "ui/main/main_win.h"
#include "ui/print/my_report.h"

#include <QAbstractButton>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>

namespace vorlane::testing {
namespace {

// Every expected caption and entry goes through this, so UTF-8 literals compare directly with the
// widgets' QString texts.
QString S(const char* text) {
    return QString::fromUtf8(text);
}

// Starts from the built-in default, so two layouts made here differ only in name, paper and object
// count, and record equality turns on those three fields; objects is narrowed to 16 bits to fit
// the record.
PageLayoutRecord Layout(const std::string& name, const std::string& paper, int objects) {
    PageLayoutRecord layout = BuiltInDefaultLayout();
    layout.SetLayoutName(name);
    layout.SetPaperName(paper);
    layout.SetObjectCount(static_cast<std::int16_t>(objects));
    return layout;
}

// Collects the row texts in display order, so comparing the result also checks the list's sort
// order; list is the object name of the QListWidget, the layout list unless told otherwise.
QStringList Items(QWidget* window, const char* list = "layoutListBox") {
    QStringList items;
    auto* box = Find<QListWidget>(window, list);
    for (int i = 0; i < box->count(); ++i)
        items << box->item(i)->text();
    return items;
}

// An empty string stands for no current row, which the tests never expect as an entry text.
QString Selected(QWidget* window, const char* list = "layoutListBox") {
    auto* item = Find<QListWidget>(window, list)->currentItem();
    return item ? item->text() : QString();
}

// What the page thumbnail of a window shows, against the drawing of a layout (none: an empty
// thumbnail).
void ExpectThumbnail(QWidget* window, const std::optional<PageLayoutRecord>& layout) {
    // An empty thumbnail is a zero scale with no steps. For a layout, the steps must match
    // DrawPageBox at the thumbnail's own width and height, so the check does not depend on a fixed
    // size.
    auto* thumbnail = Find<PageThumbnail>(window, "pageThumbnail");
    if (!layout) {
        EXPECT_EQ(thumbnail->Drawing().Scale, 0);
        EXPECT_TRUE(thumbnail->Drawing().Steps.empty());
        return;
    }
    EXPECT_EQ(thumbnail->Drawing().Steps,
              DrawPageBox(*layout, thumbnail->width(), thumbnail->height()).Steps);
}

// Saves a picture of a window when VORLANE_SCREENSHOT_DIR names a folder, for looking at.
void Screenshot(QWidget* window, const QString& name) {
    // With the variable unset or empty nothing is grabbed, so ordinary runs write no pictures.
    const QString dir = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        window->grab().save(QDir(dir).filePath(name));
}

// One entry per designer call: the mode, the record number it was handed (-1 for New and Copy in
// these tests) and the name of the layout it received, which for Copy is already the renamed copy.
struct DesignerCall {
    PageDesignerMode Mode;
    int RecordNumber;
    std::string LayoutName;
};

// The program directory's layout file holds "Classic" (Letter, record 0, the default),
// "Clues" (A4, 1) and "Big" (Custom, 2); the list opens without blocking, on a designer that
// records its calls and saves designerResult (nothing when unset).
class ListPagesTest : public ::testing::Test {
protected:
    // The folders come first because the settings are built on start. DefaultPage 0 makes Classic
    // (record 0) the default, and the file is written last so every test begins from the same
    // three records.
    void SetUp() override {
        UseTestFolders(context, prompter, start);
        context.settings = TestSettings(start);
        context.settings.DefaultPage = 0;
        WriteLayouts({classic, clues, big});
    }

    // Tests remove this file, leave it empty or put a directory in its place to make the window's
    // reads or writes fail.
    std::string LayoutPath() const { return context.programDir + "/VLFPAGE.DAT"; }

    // The file is the records back to back with nothing between them, so the vector order gives
    // the record numbers: classic 0, clues 1, big 2.
    void WriteLayouts(const std::vector<PageLayoutRecord>& layouts) {
        std::string bytes;
        for (const PageLayoutRecord& layout : layouts)
            bytes += layout.Bytes();
        test::WriteBytes(LayoutPath(), bytes);
    }

    // Reads the file anew on every call, so it shows what the window saved rather than what it
    // displays.
    std::vector<PageLayoutRecord> Stored() const { return PageLayoutFile(LayoutPath()).ReadAll(); }

    // Manage gets no target puzzle; the two choosing modes get target, which Select fills, and the
    // redraw callback only counts. The window is shown non-modal instead of run with exec so the
    // test keeps control, and activation is awaited so key clicks reach it.
    TListPages* Open(ListPagesMode mode = ListPagesMode::Manage) {
        // Returning false without saving is how a cancelled designer looks to the list. With
        // designerResult set, Modify replaces record n in place, New and Copy append, and true
        // reports the save. The parent check proves the designer is opened over the list window.
        const PageDesignerRun designer = [this](AppContext&, PageDesignerMode m, int n,
                                                const PageLayoutRecord& layout, QWidget* parent) {
            EXPECT_EQ(parent, window.get());
            calls.push_back({m, n, layout.LayoutName()});
            if (!designerResult)
                return false;
            PageLayoutFile file(LayoutPath());
            if (m == PageDesignerMode::Modify)
                EXPECT_EQ(file.Replace(n, *designerResult), SaveResult::Saved);
            else
                EXPECT_EQ(file.Append(*designerResult), SaveResult::Saved);
            return true;
        };
        // target.get() is taken here, once, so a test that replaces target must open a new window
        // for the new puzzle to receive the choice.
        window = std::make_unique<TListPages>(
            context, mode, mode == ListPagesMode::Manage ? nullptr : target.get(),
            [this] { ++redraws; }, designer);
        window->setModal(false);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window.get();
    }

    // Matches the whole entry text, default marker included, and asserts a single match so a
    // duplicated entry fails; the ASSERT ends only this helper, not the test.
    void SelectEntry(const char* text) {
        auto* list = Find<QListWidget>(window.get(), "layoutListBox");
        const auto found = list->findItems(S(text), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text;
        list->setCurrentItem(found.front());
    }

    bool Enabled(const char* name) { return Find<QPushButton>(window.get(), name)->isEnabled(); }

    // Only the latest prompt is checked, so tests call prompter.Clear() first where earlier
    // prompts could hide a missing one.
    void ExpectMessage(const char* text, const char* caption) {
        EXPECT_EQ(prompter.Last().text, S(text));
        EXPECT_EQ(prompter.Last().caption, S(caption));
    }

    test::TempDir start;
    ScriptedPrompter prompter;
    AppContext context;
    PageLayoutRecord classic = Layout("Classic", "Letter", 3);
    PageLayoutRecord clues = Layout("Clues", "A4", 2);
    PageLayoutRecord big = Layout("Big", "Custom", 1);
    // A default-constructed puzzle; tests compare it with PuzzleRecord() to prove nothing was
    // copied in.
    std::unique_ptr<PuzzleRecord> target = std::make_unique<PuzzleRecord>();
    // Declared after target, so it is destroyed first and never outlives the puzzle whose pointer
    // it holds.
    std::unique_ptr<TListPages> window;
    std::vector<DesignerCall> calls;
    // Unset means the designer cancels.
    std::optional<PageLayoutRecord> designerResult;
    // Counts calls of the redraw callback handed to the window.
    int redraws = 0;
};

// Sorted by text, which puts Big (record 2) first. A Custom paper shows its size in the entry, and
// the default entry ends in two spaces and <<DEFAULT>>.
const QStringList kThree = {S("Big (Custom 9\" x 11\")"), S("Classic (Letter)  <<DEFAULT>>"),
                            S("Clues (A4)")};

// In every mode the first sorted entry is selected and drawn and the list has the focus; only the
// choosing modes enable Select.
TEST_F(ListPagesTest, OpensSortedWithTheFirstEntryDrawnAndSelectOnlyWhenChoosing) {
    for (ListPagesMode mode :
         {ListPagesMode::Manage, ListPagesMode::EditorLayout, ListPagesMode::PrintLayout}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Open(mode);
        EXPECT_EQ(window->windowTitle(), S("Puzzle Page Layouts"));
        EXPECT_EQ(Find<QLabel>(window.get(), "layoutsLabel")->text(), S("Page Layouts"));
        EXPECT_EQ(Items(window.get()), kThree);
        EXPECT_EQ(Selected(window.get()), kThree[0]);
        ExpectThumbnail(window.get(), big);
        EXPECT_EQ(QApplication::focusWidget(), Find<QListWidget>(window.get(), "layoutListBox"));
        EXPECT_EQ(Enabled("selectButton"), mode != ListPagesMode::Manage);
        for (const char* name :
             {"newButton", "modifyButton", "copyButton", "deleteButton", "importButton",
              "exportButton", "extractButton", "defaultButton", "exitButton"})
            EXPECT_TRUE(Enabled(name)) << name;
        // The arrow keys load and draw the next layout.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // Down moves from row 0 (Big) to row 1, Classic, which is record 0, and its thumbnail is
        // redrawn from that record.
        EXPECT_EQ(Selected(window.get()), kThree[1]);
        ExpectThumbnail(window.get(), classic);
        Screenshot(window.get(),
                   QStringLiteral("list_pages_mode%1.png").arg(static_cast<int>(mode)));
        // Opening and moving the selection must show no prompt in any mode.
        EXPECT_TRUE(prompter.History().empty());
        // Each mode gets a fresh window; the next Open builds it again.
        window.reset();
    }
}

// The mnemonics in these captions are the Alt keys used in TheKeyboardReachesTheCommands.
TEST_F(ListPagesTest, TheButtonsHaveTheirCaptionsAndTheLegendItsColours) {
    Open();
    const std::pair<const char*, const char*> buttons[] = {
        {"selectButton", "&Select"},       {"newButton", "&New"},
        {"modifyButton", "&Modify"},       {"copyButton", "&Copy"},
        {"deleteButton", "&Delete"},       {"importButton", "&Import"},
        {"exportButton", "&Export"},       {"extractButton", "Ex&tract"},
        {"defaultButton", "Set De&fault"}, {"exitButton", "E&xit"}};
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(Find<QPushButton>(window.get(), name)->text(), S(caption));
    struct Swatch {
        const char* name;
        const char* text;
        QColor colour;
    } swatches[] = {{"puzzle", "Puzzle", QColor(128, 0, 0)},
                    {"words", "Words", QColor(0, 128, 128)},
                    {"title", "Title", QColor(255, 255, 0)},
                    {"bonus", "Bonus", QColor(255, 0, 255)},
                    {"textShapes", "Text, Shapes", QColor(128, 128, 128)}};
    // Object names are built from the swatch name, e.g. "puzzle" gives "puzzleSwatch" and
    // "puzzleLegend"; each swatch's colour is read from its Window palette role.
    for (const Swatch& s : swatches) {
        const QByteArray swatch = QByteArray(s.name) + "Swatch";
        const QByteArray legend = QByteArray(s.name) + "Legend";
        EXPECT_EQ(Find<QFrame>(window.get(), swatch.constData())->palette().color(QPalette::Window),
                  s.colour)
            << s.name;
        EXPECT_EQ(Find<QLabel>(window.get(), legend.constData())->text(), S(s.text));
    }
    auto* thumbnail = Find<PageThumbnail>(window.get(), "pageThumbnail");
    // The thumbnail keeps this fixed size, which ExpectThumbnail passes to DrawPageBox.
    EXPECT_EQ(thumbnail->size(), QSize(245, 313));
}

// A missing file and an empty file behave alike: one warning when the list opens, no entries and
// an empty thumbnail.
TEST_F(ListPagesTest, WithoutLayoutsItWarnsAndOnlyTheCommandsThatNeedNoneWork) {
    for (bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing file" : "empty file");
        // Removed each time so the empty-file case starts from no file before writing zero bytes.
        std::filesystem::remove(LayoutPath());
        if (!missing)
            test::WriteBytes(LayoutPath(), "");
        // Cleared so the count of one covers only this opening.
        prompter.Clear();
        Open(ListPagesMode::EditorLayout);
        ASSERT_EQ(prompter.Messages().size(), 1u);
        ExpectMessage("No saved page layouts could be found.", "Warning");
        EXPECT_TRUE(Items(window.get()).isEmpty());
        ExpectThumbnail(window.get(), std::nullopt);
        for (const char* name :
             {"selectButton", "modifyButton", "copyButton", "deleteButton", "exportButton"})
            EXPECT_FALSE(Enabled(name)) << name;
        for (const char* name :
             {"newButton", "importButton", "extractButton", "defaultButton", "exitButton"})
            EXPECT_TRUE(Enabled(name)) << name;
        // Set Default stays enabled without layouts but, with nothing selected, only reports an
        // error and leaves DefaultPage at 0.
        Click(window.get(), "defaultButton");
        ExpectMessage("No page layout selected.", "Error");
        EXPECT_EQ(context.settings.DefaultPage, 0);
        window.reset();
    }
    EXPECT_EQ(prompter.Unexpected(), 0);
}

TEST_F(ListPagesTest, NewOpensTheDesignerAndSelectsWhatItSaved) {
    Open(ListPagesMode::PrintLayout);
    // With designerResult unset the designer saves nothing, so the list and its selection stay as
    // they were.
    Click(window.get(), "newButton"); // the designer cancelled
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Mode, PageDesignerMode::New);
    // New hands over no record number.
    EXPECT_EQ(calls[0].RecordNumber, -1);
    EXPECT_EQ(Items(window.get()), kThree);
    EXPECT_EQ(Selected(window.get()), kThree[0]);

    designerResult = Layout("Another", "Legal", 2);
    Click(window.get(), "newButton");
    // The saved layout is appended as record 3, and the list selects it even though it was not
    // selected before.
    EXPECT_EQ(Stored().size(), 4u);
    EXPECT_EQ(Selected(window.get()), S("Another (Legal)"));
    ExpectThumbnail(window.get(), *designerResult);
    // PrintLayout mode keeps Select enabled after the reload.
    EXPECT_TRUE(Enabled("selectButton"));
    window.reset();

    // From an empty file, the first saved layout gives the buttons back.
    std::filesystem::remove(LayoutPath());
    Open(ListPagesMode::EditorLayout);
    Click(window.get(), "newButton");
    // The commands that need a layout are enabled again once the list has one entry.
    EXPECT_EQ(Items(window.get()), QStringList({S("Another (Legal)  <<DEFAULT>>")}));
    for (const char* name :
         {"selectButton", "modifyButton", "copyButton", "deleteButton", "exportButton"})
        EXPECT_TRUE(Enabled(name)) << name;
    ExpectThumbnail(window.get(), *designerResult);
}

// Clues is record 1, and the designer is handed that number and the record itself.
TEST_F(ListPagesTest, ModifyHandsTheDesignerTheSelectedRecordAndReselectsIt) {
    Open();
    SelectEntry("Clues (A4)");
    designerResult = Layout("Zebra", "A5", 3);
    Click(window.get(), "modifyButton");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Mode, PageDesignerMode::Modify);
    EXPECT_EQ(calls[0].RecordNumber, 1);
    EXPECT_EQ(calls[0].LayoutName, "Clues");
    // Replace keeps the record at position 1 in the file; only its contents change.
    EXPECT_EQ(Stored(), (std::vector<PageLayoutRecord>{classic, *designerResult, big}));
    EXPECT_EQ(Selected(window.get()), S("Zebra (A5)"));
    // In the list the new name sorts last, and the selection follows it there.
    EXPECT_EQ(Items(window.get()).last(), S("Zebra (A5)"));
    ExpectThumbnail(window.get(), *designerResult);
}

// Copy names the copy with " (n)", raising an existing suffix by one. "Seventeen Letters" is 17
// characters; adding " (2)" makes 21, so the name is cut to 20 and loses the closing parenthesis.
TEST_F(ListPagesTest, CopyNamesTheCopyWithTheSuffixCutToTwentyCharacters) {
    const struct {
        const char* name;
        const char* copy;
    } cases[] = {{"My Page", "My Page (2)"},
                 {"My Page (2)", "My Page (3)"},
                 {"Seventeen Letters", "Seventeen Letters (2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a one-record file, so the copied layout is the first entry, selected on
        // opening.
        WriteLayouts({Layout(c.name, "Letter", 2)});
        calls.clear();
        // Unset so the designer cancels and the file keeps its single record for the next case.
        designerResult.reset();
        Open();
        Click(window.get(), "copyButton");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Mode, PageDesignerMode::Copy);
        EXPECT_EQ(calls[0].RecordNumber, -1);
        EXPECT_EQ(calls[0].LayoutName, c.copy);
        window.reset();
    }
    // A saved copy is selected as the last record.
    WriteLayouts({classic, clues});
    designerResult = Layout("Classic (2)", "Letter", 3);
    Open();
    SelectEntry("Classic (Letter)  <<DEFAULT>>");
    Click(window.get(), "copyButton");
    EXPECT_EQ(Stored().size(), 3u);
    EXPECT_EQ(Selected(window.get()), S("Classic (2) (Letter)"));
}

// Deleting asks first; No leaves all three records.
TEST_F(ListPagesTest, DeleteAsksThenKeepsThePositionAndTheDefaultOnItsLayout) {
    Open();
    SelectEntry("Clues (A4)");
    prompter.AnswerNo();
    Click(window.get(), "deleteButton");
    EXPECT_EQ(prompter.Last().kind, ScriptedPrompter::Kind::Question);
    ExpectMessage("Are you sure you want to delete \"Clues (A4)\"?", "Delete?");
    EXPECT_EQ(Stored().size(), 3u);
    window.reset();

    // Rows in the sorted list are Big, Classic, Clues. Deleting row 1 (Classic) leaves Clues on
    // row 1; deleting row 2 (Clues) leaves only two rows, so the last, Classic, is selected;
    // deleting row 0 (Big) leaves Classic on row 0. The default is a record number: deleting
    // record 0 shifts Big from 2 to 1.
    const struct Case {
        int defaultPage;
        const char* entry;
        int defaultAfter;
        QStringList itemsAfter;
        const char* selectedAfter;
    } cases[] = {
        // An earlier record: the default moves down with its layout.
        {2,
         "Classic (Letter)",
         1,
         {S("Big (Custom 9\" x 11\")  <<DEFAULT>>"), S("Clues (A4)")},
         "Clues (A4)"},
        // The default itself: the first record becomes the default.
        {1,
         "Clues (A4)  <<DEFAULT>>",
         0,
         {S("Big (Custom 9\" x 11\")"), S("Classic (Letter)  <<DEFAULT>>")},
         "Classic (Letter)  <<DEFAULT>>"},
        // A later record: nothing moves.
        {0,
         "Big (Custom 9\" x 11\")",
         0,
         {S("Classic (Letter)  <<DEFAULT>>"), S("Clues (A4)")},
         "Classic (Letter)  <<DEFAULT>>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The file and the default are reset for each case, since the previous case deleted a
        // record.
        WriteLayouts({classic, clues, big});
        context.settings.DefaultPage = c.defaultPage;
        Open();
        SelectEntry(c.entry);
        prompter.AnswerYes();
        Click(window.get(), "deleteButton");
        ExpectMessage((std::string("Are you sure you want to delete \"") + c.entry + "\"?").c_str(),
                      "Delete?");
        EXPECT_EQ(Stored().size(), 2u);
        EXPECT_EQ(context.settings.DefaultPage, c.defaultAfter);
        EXPECT_EQ(Items(window.get()), c.itemsAfter);
        EXPECT_EQ(Selected(window.get()), S(c.selectedAfter));
        window.reset();
    }

    // The last one goes: the warning, an empty thumbnail and the buttons that need a layout
    // disabled.
    WriteLayouts({clues});
    Open(ListPagesMode::EditorLayout);
    prompter.AnswerYes();
    Click(window.get(), "deleteButton");
    EXPECT_TRUE(Stored().empty());
    // Emptying the file gives the same warning as opening without layouts.
    ExpectMessage("No saved page layouts could be found.", "Warning");
    ExpectThumbnail(window.get(), std::nullopt);
    EXPECT_FALSE(Enabled("selectButton"));
    EXPECT_FALSE(Enabled("deleteButton"));
    EXPECT_EQ(prompter.Unexpected(), 0);
}

// Replacing the file by a directory after the list was filled makes the delete fail while the list
// still shows three entries.
TEST_F(ListPagesTest, DeleteThatCannotChangeTheFileSaysSoAndKeepsTheList) {
    Open();
    std::filesystem::remove(LayoutPath());
    std::filesystem::create_directory(LayoutPath());
    prompter.AnswerYes();
    Click(window.get(), "deleteButton");
    ExpectMessage("Unable to delete page layout.", "Disk Error");
    EXPECT_EQ(Items(window.get()), kThree);
    // The default is left alone when nothing was deleted.
    EXPECT_EQ(context.settings.DefaultPage, 0);
}

TEST_F(ListPagesTest, CommandsThatNeedASelectionSaySoWithoutOne) {
    Open(ListPagesMode::PrintLayout);
    // Row -1 clears the current item, which also disables Select.
    Find<QListWidget>(window.get(), "layoutListBox")->setCurrentRow(-1);
    EXPECT_FALSE(Enabled("selectButton"));
    for (const char* name :
         {"modifyButton", "copyButton", "deleteButton", "exportButton", "defaultButton"}) {
        prompter.Clear();
        Click(window.get(), name);
        // After Clear, a single prompt shows that each command stops at the error, before any
        // question or file dialog.
        ASSERT_EQ(prompter.History().size(), 1u) << name; // no question, no file dialog
        ExpectMessage("No page layout selected.", "Error");
    }
    // Called directly, since the Select button is disabled; its message text differs from that of
    // the other commands.
    window->OkButtonClick();
    ExpectMessage("No layout has been selected.", "Error");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(window->Chosen());
    // A failed Select leaves the window open and nothing chosen.
    EXPECT_TRUE(window->isVisible());
}

// The list keeps no file open: a layout file that went away or shrank since the list was
// filled is read anew by every command that hands a layout on, and nothing stands in for it.
TEST_F(ListPagesTest, ALayoutThatCanNoLongerBeReadIsNeitherChosenNorHandedOn) {
    Open(ListPagesMode::EditorLayout);
    SelectEntry("Clues (A4)");
    std::filesystem::remove(LayoutPath());
    // The list still shows Clues, but each command re-reads the file and only warns, clearing the
    // thumbnail.
    for (const char* name : {"selectButton", "modifyButton", "copyButton", "exportButton"}) {
        prompter.Clear();
        // Export gets a file name ready, so the missing out.PAG below shows no export was written.
        if (std::string(name) == "exportButton")
            prompter.NextFile(FromPath(start.File("out.PAG")));
        Click(window.get(), name);
        ExpectMessage("No saved page layouts could be found.", "Warning");
        ExpectThumbnail(window.get(), std::nullopt);
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(std::filesystem::exists(start.File("out.PAG")));
    EXPECT_EQ(*target, PuzzleRecord());
    EXPECT_FALSE(window->Chosen());

    // Only record 0 left: "Big" (record 2) is past the end of the file.
    WriteLayouts({classic});
    // Selecting Classic first makes the move to Big a change of the current row, which reloads and
    // draws Big from the file.
    SelectEntry("Classic (Letter)  <<DEFAULT>>");
    SelectEntry("Big (Custom 9\" x 11\")");
    // The read error comes from changing the selection, before any command is clicked.
    ExpectMessage("Read beyond end of file", "Error");
    ExpectThumbnail(window.get(), std::nullopt);
    prompter.Clear();
    Click(window.get(), "selectButton");
    ExpectMessage("Read beyond end of file", "Error");
    EXPECT_EQ(*target, PuzzleRecord());
    EXPECT_TRUE(window->isVisible());
}

// An exchange file is a six-character tag followed by exactly one record. Removing the record's
// first byte or changing the tag is refused, and a missing file gets its own message.
TEST_F(ListPagesTest, ImportAppendsAnExchangeFileOfAnyVersionAndRefusesAnythingElse) {
    const PageLayoutRecord imported = Layout("Imported", "B5", 2);
    const struct {
        const char* what;
        std::string bytes; // empty: no such file
        const char* text;
    } cases[] = {
        {"missing file", "", "Page layout could not be imported."},
        {"one byte short", "PAG1.0" + std::string(imported.Bytes()).substr(1),
         "Page layout file is corrupt or incompatible.  Import aborted."},
        {"wrong tag", "PAX1.0" + std::string(imported.Bytes()),
         "Page layout file is corrupt or incompatible.  Import aborted."},
    };
    Open();
    // Captured once; every refused import must leave the layout file byte for byte as it was.
    const std::string before = test::ReadBytes(LayoutPath());
    const std::string path = start.File("in.PAG");
    for (const auto& c : cases) {
        // An empty bytes value leaves no file at the path, the missing-file case.
        std::filesystem::remove(path);
        if (!c.bytes.empty())
            test::WriteBytes(path, c.bytes);
        prompter.NextFile(FromPath(path));
        Click(window.get(), "importButton");
        ExpectMessage(c.text, "Error");
        EXPECT_EQ(test::ReadBytes(LayoutPath()), before) << c.what;
        EXPECT_EQ(Items(window.get()), kThree) << c.what;
    }
    // A cancelled open dialog imports nothing and shows no message.
    prompter.NextFile(std::nullopt);
    Click(window.get(), "importButton");
    EXPECT_EQ(test::ReadBytes(LayoutPath()), before);

    // Another version after the tag, which the import accepts.
    test::WriteBytes(path, "PAG9.9" + std::string(imported.Bytes()));
    prompter.Clear();
    for (int time = 1; time <= 2; ++time) {
        prompter.NextFile(FromPath(path));
        Click(window.get(), "importButton");
    }
    // The second dialog opens on the path the first import stored in LastImportLayoutFile.
    const ScriptedPrompter::Shown dialog = prompter.History().back();
    EXPECT_EQ(dialog.kind, ScriptedPrompter::Kind::OpenFile);
    EXPECT_EQ(dialog.request.Title, S("Import Page Layouts"));
    EXPECT_EQ(dialog.request.Filter, S("Page Layouts (*.PAG)|*.PAG"));
    EXPECT_EQ(dialog.request.DefaultExtension, S("PAG"));
    EXPECT_EQ(dialog.request.InitialPath, FromPath(path));
    // After Clear, two successful imports show no message at all.
    EXPECT_EQ(prompter.Messages().size(), 0u);
    EXPECT_EQ(context.settings.LastImportLayoutFile, path);
    // The same file twice: two identical layouts, the second one selected.
    EXPECT_EQ(Stored(), (std::vector<PageLayoutRecord>{classic, clues, big, imported, imported}));
    EXPECT_EQ(Items(window.get()).count(S("Imported (B5)")), 2);
    // The entry's user data holds the record number: the two imports are records 3 and 4, and the
    // later one is selected.
    EXPECT_EQ(
        Find<QListWidget>(window.get(), "layoutListBox")->currentItem()->data(Qt::UserRole).toInt(),
        4);
    ExpectThumbnail(window.get(), imported);

    // A layout file that cannot be written: the record is read but not added.
    std::filesystem::remove(LayoutPath());
    std::filesystem::create_directory(LayoutPath());
    prompter.NextFile(FromPath(path));
    Click(window.get(), "importButton");
    ExpectMessage("Unable to add page layout.", "Disk Error");
    // The list keeps its five entries after the failed add.
    EXPECT_EQ(Items(window.get()).size(), 5);
}

// The open dialog starts from LastExportLayoutFile and asks before overwriting a file.
TEST_F(ListPagesTest, ExportWritesTheSelectedLayoutAsAnExchangeFile) {
    context.settings.LastExportLayoutFile = start.File("last.PAG");
    Open();
    SelectEntry("Clues (A4)");
    prompter.NextFile(std::nullopt);
    Click(window.get(), "exportButton");
    const ScriptedPrompter::Shown dialog = prompter.History().back();
    EXPECT_EQ(dialog.kind, ScriptedPrompter::Kind::SaveFile);
    EXPECT_EQ(dialog.request.Title, S("Export Page Layouts"));
    EXPECT_EQ(dialog.request.Filter, S("Page Layouts (*.PAG)|*.PAG"));
    EXPECT_EQ(dialog.request.DefaultExtension, S("PAG"));
    EXPECT_EQ(dialog.request.InitialPath, FromPath(start.File("last.PAG")));
    EXPECT_TRUE(dialog.request.ConfirmOverwrite);
    // A cancelled save dialog shows no message.
    EXPECT_TRUE(prompter.Messages().empty());

    const std::string path = start.File("out.PAG");
    prompter.NextFile(FromPath(path));
    Click(window.get(), "exportButton");
    ExpectMessage("Page Layout Exported!", "OK");
    // The exported file is the tag followed by the selected record's bytes, the format Import
    // reads.
    EXPECT_EQ(test::ReadBytes(path), "PAG1.0" + std::string(clues.Bytes()));
    EXPECT_EQ(context.settings.LastExportLayoutFile, path);

    // A folder that does not exist makes the write fail.
    prompter.NextFile(FromPath(start.File("no folder/out.PAG")));
    Click(window.get(), "exportButton");
    ExpectMessage("Page layout could not be exported.", "Error");
}

TEST_F(ListPagesTest, SetDefaultMovesTheMarkerAndKeepsTheSelection) {
    Open();
    SelectEntry("Clues (A4)");
    Click(window.get(), "defaultButton");
    // The default is stored as the record number of the selected layout, 1 for Clues.
    EXPECT_EQ(context.settings.DefaultPage, 1);
    EXPECT_EQ(Items(window.get()), QStringList({S("Big (Custom 9\" x 11\")"), S("Classic (Letter)"),
                                                S("Clues (A4)  <<DEFAULT>>")}));
    // The selection stays on Clues, now with the marker in its text.
    EXPECT_EQ(Selected(window.get()), S("Clues (A4)  <<DEFAULT>>"));
    ExpectThumbnail(window.get(), clues);
    EXPECT_TRUE(prompter.History().empty());
}

// Each mode gets a fresh puzzle and counter, and a new window so that window holds the new target.
TEST_F(ListPagesTest, SelectCopiesTheLayoutIntoTheTargetAndCloses) {
    for (ListPagesMode mode : {ListPagesMode::EditorLayout, ListPagesMode::PrintLayout}) {
        SCOPED_TRACE(static_cast<int>(mode));
        target = std::make_unique<PuzzleRecord>();
        redraws = 0;
        Open(mode);
        SelectEntry("Clues (A4)");
        Click(window.get(), "selectButton");
        // The target's page layout bytes become the chosen record, and the redraw callback runs
        // once.
        EXPECT_EQ(PageLayoutRecord(std::as_const(*target).PageLayout()), clues);
        EXPECT_EQ(redraws, 1);
        EXPECT_TRUE(window->Chosen());
        EXPECT_FALSE(window->isVisible());
        // Select closes the window with the dialog result Accepted.
        EXPECT_EQ(window->result(), QDialog::Accepted);
        window.reset();
    }
    // Exit chooses nothing.
    target = std::make_unique<PuzzleRecord>();
    redraws = 0;
    Open(ListPagesMode::EditorLayout);
    // Exit closes without copying anything or calling the redraw callback.
    Click(window.get(), "exitButton");
    EXPECT_FALSE(window->Chosen());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(*target, PuzzleRecord());
    EXPECT_EQ(redraws, 0);
}

TEST_F(ListPagesTest, TheKeyboardReachesTheCommands) {
    Open(ListPagesMode::EditorLayout);
    // Big is row 0 and selected on opening, so Set Default stores its record number 2.
    PressAlt(Qt::Key_F); // Set De&fault on Big
    EXPECT_EQ(context.settings.DefaultPage, 2);
    // designerResult stays unset, so each designer call cancels and Big remains selected for the
    // next key.
    PressAlt(Qt::Key_N);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.back().Mode, PageDesignerMode::New);
    PressAlt(Qt::Key_M);
    EXPECT_EQ(calls.back().Mode, PageDesignerMode::Modify);
    PressAlt(Qt::Key_C);
    EXPECT_EQ(calls.back().Mode, PageDesignerMode::Copy);
    bool extracting = false;
    // Escape closes the extract window, which must have opened for the flag to be set.
    OnNextModalOf<TExtractAPuzzle>([&](TExtractAPuzzle* extract) {
        extracting = true;
        QTest::keyClick(extract, Qt::Key_Escape);
    });
    PressAlt(Qt::Key_T);
    EXPECT_TRUE(extracting);
    // The offscreen platform gives the activation back to no window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Alt+S selects Big, the row still current, and copies it into target.
    PressAlt(Qt::Key_S);
    EXPECT_TRUE(window->Chosen());
    EXPECT_EQ(PageLayoutRecord(std::as_const(*target).PageLayout()), big);
    window.reset();

    Open();
    // Escape closes the manager too, and the file keeps its three records.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Stored().size(), 3u);
}

// A collection whose puzzles each carry their own layout.
class ExtractTest : public ListPagesTest {
protected:
    // The collection goes to LastGroup, the file the extract window reads, after the base setup
    // has written the layout file and the settings.
    void SetUp() override {
        ListPagesTest::SetUp();
        zooPage = Layout("Zoo Page", "Legal", 2);
        antPage = Layout("Ant Page", "A5", 1);
        test::WriteCollection(context.settings.LastGroup,
                              {WithLayout(test::MakeRecord("Animals", "Zoo"), zooPage),
                               WithLayout(test::MakeRecord("Insects", "Ant"), antPage)});
    }

    // Copies the layout's bytes over the start of the puzzle's page layout, which must hold at
    // least as many bytes as the span.
    static PuzzleRecord WithLayout(PuzzleRecord puzzle, const PageLayoutRecord& layout) {
        std::copy(layout.Span().begin(), layout.Span().end(), puzzle.PageLayout().begin());
        return puzzle;
    }

    // Opens the extract window from the list and runs action on it.
    void Extract(std::function<void(TExtractAPuzzle*)> action) {
        bool seen = false;
        OnNextModalOf<TExtractAPuzzle>([&](TExtractAPuzzle* extract) {
            seen = true;
            action(extract);
            if (extract->isVisible())
                extract->reject();
        });
        Click(window.get(), "extractButton");
        EXPECT_TRUE(seen);
    }

    PageLayoutRecord zooPage, antPage;
};

TEST_F(ExtractTest, ExtractAppendsThePuzzlesLayoutAndSelectsIt) {
    Open(ListPagesMode::EditorLayout);
    Extract([&](TExtractAPuzzle* extract) {
        EXPECT_EQ(extract->windowTitle(), S("Extract Page Layout From Puzzle"));
        EXPECT_EQ(Find<QLabel>(extract, "availablePuzzlesLabel")->text(), S("Available Puzzles"));
        // The puzzles are listed sorted as Ant and Zoo, and the first one is selected.
        EXPECT_EQ(Items(extract, "puzzleListBox"), QStringList({S("Ant"), S("Zoo")}));
        EXPECT_EQ(Selected(extract, "puzzleListBox"), S("Ant"));
        EXPECT_EQ(QApplication::focusWidget(), Find<QListWidget>(extract, "puzzleListBox"));
        EXPECT_EQ(Find<QPushButton>(extract, "extractButton")->text(), S("&Extract"));
        EXPECT_EQ(Find<QPushButton>(extract, "cancelButton")->text(), S("&Cancel"));
        EXPECT_TRUE(Find<QPushButton>(extract, "extractButton")->isEnabled());
        Screenshot(extract, QStringLiteral("extract_a_puzzle.png"));
        // Down moves to Zoo, so Alt+E extracts the Zoo puzzle's layout and closes the window.
        QTest::keyClick(Find<QListWidget>(extract, "puzzleListBox"), Qt::Key_Down);
        PressAlt(Qt::Key_E);
        EXPECT_FALSE(extract->isVisible());
    });
    // The extracted layout is appended as record 3 and then selected in the list.
    EXPECT_EQ(Stored(), (std::vector<PageLayoutRecord>{classic, clues, big, zooPage}));
    EXPECT_EQ(Selected(window.get()), S("Zoo Page (Legal)"));
    ExpectThumbnail(window.get(), zooPage);
    EXPECT_TRUE(Enabled("selectButton"));

    // Cancel adds nothing.
    Extract([&](TExtractAPuzzle* extract) {
        PressAlt(Qt::Key_C);
        EXPECT_FALSE(extract->isVisible());
    });
    EXPECT_EQ(Stored().size(), 4u);
    EXPECT_EQ(prompter.Unexpected(), 0);
    EXPECT_TRUE(prompter.Messages().empty());
}

TEST_F(ExtractTest, ExtractFromAnEmptyListOrFailingFilesSaysSo) {
    std::filesystem::remove(LayoutPath());
    Open(ListPagesMode::Manage);
    prompter.Clear();
    // Into an empty layout file: the first layout gives the buttons back.
    Extract([&](TExtractAPuzzle* extract) { Click(extract, "extractButton"); });
    EXPECT_EQ(Stored(), std::vector<PageLayoutRecord>{antPage});
    EXPECT_EQ(Items(window.get()), QStringList({S("Ant Page (A5)  <<DEFAULT>>")}));
    EXPECT_TRUE(Enabled("deleteButton"));
    // Manage mode keeps Select disabled even with a layout.
    EXPECT_FALSE(Enabled("selectButton")); // still the manager

    Extract([&](TExtractAPuzzle* extract) {
        // With no puzzle selected the Extract button is disabled, so OkButtonClick is called
        // directly to reach the error.
        Find<QListWidget>(extract, "puzzleListBox")->setCurrentRow(-1);
        EXPECT_FALSE(Find<QPushButton>(extract, "extractButton")->isEnabled());
        extract->OkButtonClick();
        ExpectMessage("No puzzles have been selected for export.", "Error");
    });
    Extract([&](TExtractAPuzzle* extract) {
        // The collection is removed after the extract list was filled, so only the extraction
        // fails; its window stays open.
        std::filesystem::remove(context.settings.LastGroup);
        Click(extract, "extractButton");
        ExpectMessage("Unable to open puzzle.", "Error");
        EXPECT_TRUE(extract->isVisible());
    });
    EXPECT_EQ(Stored().size(), 1u);
    // A missing collection lists nothing.
    Extract([&](TExtractAPuzzle* extract) {
        EXPECT_TRUE(Items(extract, "puzzleListBox").isEmpty());
        EXPECT_FALSE(Find<QPushButton>(extract, "extractButton")->isEnabled());
    });
    // A damaged collection: the read error, and nothing to extract.
    test::WriteBytes(context.settings.LastGroup,
                     test::RecordBytes(test::MakeRecord("A", "B")) + "torn");
    prompter.Clear();
    Extract([&](TExtractAPuzzle* extract) {
        ExpectMessage("Read beyond end of file", "Error");
        EXPECT_TRUE(Items(extract, "puzzleListBox").isEmpty());
        EXPECT_FALSE(Find<QPushButton>(extract, "extractButton")->isEnabled());
    });

    // A readable collection again, while the layout file becomes a directory, so only the append
    // fails.
    test::WriteCollection(context.settings.LastGroup,
                          {WithLayout(test::MakeRecord("A", "B"), zooPage)});
    std::filesystem::remove(LayoutPath());
    std::filesystem::create_directory(LayoutPath());
    Extract([&](TExtractAPuzzle* extract) {
        Click(extract, "extractButton");
        ExpectMessage("Unable to add page layout.", "Disk Error");
    });
    // The list keeps its one entry after the failed add.
    EXPECT_EQ(Items(window.get()), QStringList({S("Ant Page (A5)  <<DEFAULT>>")}));
}

// The three windows that open the list, as the program wires them.
class LayoutListRoadTest : public ::testing::Test {
protected:
    // The settings are saved to the settings file before the main window is built. The layout file
    // gets two records, Classic as record 0, the default, and the puzzle editor hook shows the
    // word-list editor non-modal so the test keeps control.
    void SetUp() override {
        UseTestFolders(context, prompter, start);
        settings = TestSettings(start);
        ShapeFile(context.programDir + "/VLFLAY.DAT").Append(ShapeRecord::Blank("Square", 15, 15));
        std::string bytes = std::string(classic.Bytes()) + std::string(clues.Bytes());
        test::WriteBytes(context.programDir + "/VLFPAGE.DAT", bytes);
        test::WriteCollection(start.File("A.VL3"), {test::MakeRecord("Animals", "Cat")});
        options.Languages = NoLanguages(start);
        options.Windows.PuzzleEditor = [this](TMainWin& m, const QString& caption) {
            editor = std::make_unique<TWordList>(m, caption, ProgramEditorWindows());
            editor->setModal(false);
            editor->show();
            editor->activateWindow();
            ProcessEvents();
        };
        SaveSettings(settings, SettingsFilePath(start.Path()));
        main = std::make_unique<TMainWin>(context, options);
        main->show();
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    // Chooses "Clues (A4)" in the next layout list, which must offer "&Select".
    void ChooseClues() {
        // Select must be enabled, which only the choosing modes allow; Clues is then chosen by its
        // full entry text.
        OnNextModalOf<TListPages>([](TListPages* list) {
            EXPECT_TRUE(Find<QPushButton>(list, "selectButton")->isEnabled());
            auto* box = Find<QListWidget>(list, "layoutListBox");
            box->setCurrentItem(box->findItems(S("Clues (A4)"), Qt::MatchExactly).front());
            Click(list, "selectButton");
        });
    }

    test::TempDir start;
    ScriptedPrompter prompter;
    AppContext context;
    Settings settings;
    MainWinOptions options;
    PageLayoutRecord classic = Layout("Classic", "Letter", 3);
    PageLayoutRecord clues = Layout("Clues", "A4", 1);
    std::unique_ptr<TMainWin> main;
    std::unique_ptr<TWordList> editor;
};

TEST_F(LayoutListRoadTest, CtrlLOpensTheListToManageLayoutsAndItsNewTheDesigner) {
    bool seen = false;
    bool designerSeen = false;
    // Ctrl+L opens the list in Manage mode, so Select is disabled.
    OnNextModalOf<TListPages>([&](TListPages* list) {
        seen = true;
        EXPECT_EQ(list->windowTitle(), S("Puzzle Page Layouts"));
        EXPECT_EQ(Items(list), QStringList({S("Classic (Letter)  <<DEFAULT>>"), S("Clues (A4)")}));
        EXPECT_FALSE(Find<QPushButton>(list, "selectButton")->isEnabled());
        // "&New" opens the page designer itself, here left without saving.
        OnNextModalOfType<TDoPages>([&](TDoPages* designer) {
            designerSeen = true;
            EXPECT_EQ(designer->windowTitle(), S("Page Creator"));
            QTest::keyClick(designer, Qt::Key_Escape);
        });
        PressAlt(Qt::Key_N);
        EXPECT_EQ(Items(list), QStringList({S("Classic (Letter)  <<DEFAULT>>"), S("Clues (A4)")}));
        // The list is activated again after the designer closes, before Alt+X exits it.
        list->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(list));
        PressAlt(Qt::Key_X);
    });
    QTest::keyClick(main.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(designerSeen);
    EXPECT_TRUE(prompter.Messages().empty());
}

TEST_F(LayoutListRoadTest, TheEditorsChangeLayoutPutsTheChoiceIntoThePuzzleAndItsThumbnail) {
    // Opening a new puzzle creates the editor through the hook set in SetUp.
    main->findChild<QAction*>(S("newPuzzleAction"))->trigger();
    ASSERT_NE(editor, nullptr);
    // Registered before the click, so the list that opens chooses Clues.
    ChooseClues();
    Click(editor.get(), "changeLayoutButton");
    // The choice lands in the main window's working record and is drawn in the editor's thumbnail.
    EXPECT_EQ(PageLayoutRecord(std::as_const(main->WorkingRecord()).PageLayout()), clues);
    ExpectThumbnail(editor.get(), clues);
}

TEST_F(LayoutListRoadTest, ThePrintOptionsChangePageLayoutPutsTheChoiceIntoThePrintCopy) {
    PuzzleRecord puzzle = test::MakeRecord("Animals", "Cat");
    // The puzzle starts with Classic, which the report's thumbnail must show before the change.
    std::copy(classic.Span().begin(), classic.Span().end(), puzzle.PageLayout().begin());
    TMyReport report(context, puzzle, ProgramPrintWindows());
    report.setModal(false);
    report.show();
    report.activateWindow();
    ProcessEvents();
    ExpectThumbnail(&report, classic);
    ChooseClues();
    Click(&report, "changeLayoutButton");
    // The choice goes into the report's print copy, and its thumbnail is redrawn from it.
    EXPECT_EQ(PageLayoutRecord(report.PrintCopy().PageLayout()), clues);
    ExpectThumbnail(&report, clues);
}

} // namespace
} // namespace vorlane::testing
