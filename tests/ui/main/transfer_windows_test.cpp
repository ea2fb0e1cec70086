/*
 * Tests for the import and export windows that move puzzle records between collection files. The
 * fixture writes a source collection whose records are out of title order, plus a one-record
 * current collection, into a temporary folder. Tests click rows and buttons by object name. They
 * compare the resulting files byte for byte against concatenations of RecordBytes, so both the
 * records chosen and their order are checked. The ScriptedPrompter returns the save-file answers
 * queued with NextFile and records every message and file dialog request for later checks.
 */
#include "core/puzzle_transfer.h"
#include "core/test_collections.h"
#include "support/gui_helpers.h"
#include "support/scripted_prompter.h"
#include "ui/common/app_context.h"
#include "ui/common/ui_text.h"
#include "ui/main/export_puzzles.h"
#include "ui/main/import_puzzles.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorlane;
using namespace vorlane::test;
using vorlane::testing::Click;
using vorlane::testing::Find;
using vorlane::testing::ScriptedPrompter;

namespace {

// Two records share the "Animals" category. The titles mix case so that sorting can be observed:
// the expected order apple, Banana, cherry is not plain code-point order, in which "Banana" would
// come first.
const PuzzleRecord kA = MakeRecord("Animals", "apple");
const PuzzleRecord kB = MakeRecord("Birds", "Banana");
const PuzzleRecord kC = MakeRecord("Animals", "cherry");
const PuzzleRecord kOld = MakeRecord("Old", "Kept");

// Builds the exact bytes a collection file should hold, with the records in the order given; an
// empty list gives an empty string.
std::string Records(std::initializer_list<PuzzleRecord> records) {
    std::string bytes;
    for (const PuzzleRecord& r : records)
        bytes += RecordBytes(r);
    return bytes;
}

// Reads the titles in display order, which is the sorted order, not the order in the file.
QStringList Titles(QWidget* window) {
    QStringList titles;
    auto* list = Find<QListWidget>(window, "puzzleListBox");
    for (int i = 0; i < list->count(); ++i)
        titles << list->item(i)->text();
    return titles;
}

// A real mouse click at the row's centre, so selection goes through the list's own click handling
// rather than setSelected.
void ClickRow(QWidget* window, int row) {
    auto* list = Find<QListWidget>(window, "puzzleListBox");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

bool Enabled(QWidget* window, const char* button) {
    return Find<QPushButton>(window, button)->isEnabled();
}

// source and current get their paths from dir through member initializers, which relies on dir
// being declared before them. Files are written only in the constructor body, after all members
// exist.
class TransferWindows : public ::testing::Test {
protected:
    TransferWindows() {
        context.prompter = &prompts;
        context.screen = QSize(800, 600);
        // File order C, A, B; the lists show A, B, C.
        WriteCollection(source, {kC, kA, kB});
        WriteCollection(current, {kOld});
    }
    // Message texts and captions are stored as Cp1252 bytes and are converted before being
    // compared with the QString the prompter recorded.
    void ExpectMessage(const Message& message) {
        EXPECT_EQ(prompts.Last().text, FromCp1252(message.Text));
        EXPECT_EQ(prompts.Last().caption, FromCp1252(message.Caption));
    }

    ScriptedPrompter prompts;
    AppContext context;
    TempDir dir;
    std::string source = dir.File("OTHER.VL3");
    std::string current = dir.File("CURRENT.VL3");
};

const QStringList kSorted = {QStringLiteral("apple"), QStringLiteral("Banana"),
                             QStringLiteral("cherry")};

} // namespace

// With nothing selected, OK starts disabled. Select All then OK appends the records after kOld in
// list order, A, B, C, not file order C, A, B, and shows no prompt.
TEST_F(TransferWindows, ImportListsSortedTitlesAndAppendsThemInListOrder) {
    TImportPuzzles window(context, source, current);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Import Word Search Puzzles"));
    EXPECT_EQ(Find<QLabel>(&window, "headingLabel")->text(), QStringLiteral("Puzzles in File"));
    EXPECT_EQ(Find<QLabel>(&window, "fileNameLabel")->text(),
              QStringLiteral("File Name: ") + FromPath(source));
    EXPECT_EQ(Titles(&window), kSorted);
    EXPECT_FALSE(Enabled(&window, "okButton"));

    Click(&window, "selectAllButton");
    Click(&window, "okButton");
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(ReadBytes(current), Records({kOld, kA, kB, kC}));
    EXPECT_TRUE(prompts.History().empty());
}

// The same click sequence runs against both windows. Clicking a selected row deselects it: rows 1
// and 2 are selected, row 1 is then deselected leaving row 2, and clicking row 2 leaves nothing
// selected. The action button is enabled exactly while at least one row is selected.
TEST_F(TransferWindows, ActionButtonFollowsTheSelection) {
    TImportPuzzles import(context, source, current);
    TExportPuzzles exporting(context, source);
    for (auto [window, action] :
         {std::pair<QWidget*, const char*>{&import, "okButton"}, {&exporting, "saveFileButton"}}) {
        window->show();
        ClickRow(window, 1);
        EXPECT_TRUE(Enabled(window, action));
        ClickRow(window, 2);
        ClickRow(window, 1);
        EXPECT_TRUE(Enabled(window, action)) << "one item is still selected";
        ClickRow(window, 2);
        EXPECT_FALSE(Enabled(window, action));
        Click(window, "selectAllButton");
        EXPECT_TRUE(Enabled(window, action));
        Click(window, "clearAllButton");
        EXPECT_FALSE(Enabled(window, action));
        EXPECT_TRUE(Find<QListWidget>(window, "puzzleListBox")->selectedItems().isEmpty());
    }
}

// Cancel after Select All leaves the current collection byte-identical, holding only kOld.
TEST_F(TransferWindows, ImportCancelChangesNothing) {
    TImportPuzzles window(context, source, current);
    window.show();
    Click(&window, "selectAllButton");
    Click(&window, "cancelButton");
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(ReadBytes(current), Records({kOld}));
}

// The source keeps C and A whole but only the first 500 bytes of B. Opening it shows one "Warning"
// and lists just the complete records, sorted. Those can be imported, and the torn source itself
// is never rewritten.
TEST_F(TransferWindows, ADamagedFileListsThePuzzlesBeforeTheDamage) {
    const std::string torn = Records({kC, kA}) + RecordBytes(kB).substr(0, 500);
    WriteBytes(source, torn);
    TImportPuzzles damaged(context, source, current);
    damaged.show();
    const QString warning = QStringLiteral(
        "The end of this file is damaged and could not be read.  Only the puzzles before the "
        "damage are listed.");
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Last().text, warning);
    EXPECT_EQ(prompts.Last().caption, QStringLiteral("Warning"));
    EXPECT_EQ(Titles(&damaged), QStringList({QStringLiteral("apple"), QStringLiteral("cherry")}));
    // What is listed can be imported; the damaged file stays as it was.
    Click(&damaged, "selectAllButton");
    Click(&damaged, "okButton");
    EXPECT_EQ(damaged.result(), QDialog::Accepted);
    EXPECT_EQ(ReadBytes(current), Records({kOld, kA, kC}));
    EXPECT_EQ(ReadBytes(source), torn);

    // A damaged current collection can still have its complete puzzles exported.
    prompts.Clear();
    TExportPuzzles exporting(context, source);
    exporting.show();
    EXPECT_EQ(prompts.Last().text, warning);
    // Row 1 of the two listed titles is cherry, so the saved file holds only kC.
    ClickRow(&exporting, 1);
    prompts.NextFile(FromPath(dir.File("SAVED.VL3")));
    Click(&exporting, "saveFileButton");
    EXPECT_EQ(ReadBytes(dir.File("SAVED.VL3")), Records({kC}));
}

// A missing source lists nothing, so Select All selects nothing and OK reports
// NoneSelectedForImport. The window stays open and the current collection is untouched.
TEST_F(TransferWindows, ImportOfAMissingFileListsNothing) {
    TImportPuzzles missing(context, dir.File("MISSING.VL3"), current);
    missing.show();
    EXPECT_TRUE(Titles(&missing).isEmpty());
    Click(&missing, "selectAllButton");
    Click(&missing, "okButton");
    ExpectMessage(transfer_messages::NoneSelectedForImport());
    EXPECT_TRUE(missing.isVisible());
    EXPECT_EQ(ReadBytes(current), Records({kOld}));
}

TEST_F(TransferWindows, ImportIntoAnUnwritableCollectionSaysSoAndCloses) {
    // The target lies in a folder that does not exist, so the append fails. The window shows
    // CannotImport and closes as rejected.
    TImportPuzzles window(context, source, dir.File("no/such/folder.VL3"));
    window.show();
    ClickRow(&window, 0);
    Click(&window, "okButton");
    ExpectMessage(transfer_messages::CannotImport());
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(window.isVisible());
}

// Rows are clicked in the order 2 then 0, but the file is written in list order, A then C. The
// save dialog starts from LastExportPuzzleFile, and the chosen target replaces that setting only
// after a successful save.
TEST_F(TransferWindows, ExportWritesTheChosenPuzzlesInListOrder) {
    const std::string target = dir.File("CHOSEN.VL3");
    context.settings.LastExportPuzzleFile = dir.File("LAST.VL3");
    TExportPuzzles window(context, source);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Export Word Search Puzzles"));
    EXPECT_EQ(Find<QLabel>(&window, "headingLabel")->text(),
              QStringLiteral("Puzzles Available For Export"));
    EXPECT_EQ(Titles(&window), kSorted);
    EXPECT_FALSE(Enabled(&window, "saveFileButton"));

    ClickRow(&window, 2);
    ClickRow(&window, 0);
    prompts.NextFile(FromPath(target));
    Click(&window, "saveFileButton");

    ASSERT_EQ(prompts.History().size(), 1u);
    const FileDialogRequest& request = prompts.History()[0].request;
    EXPECT_EQ(request.Title, QStringLiteral("Save Word Search Puzzles"));
    EXPECT_EQ(request.Filter, QStringLiteral("VRLAN Files (*.VL3)|*.VL3"));
    EXPECT_EQ(request.DefaultExtension, QStringLiteral("VL3"));
    EXPECT_EQ(request.InitialPath, FromPath(dir.File("LAST.VL3")));
    EXPECT_TRUE(request.ConfirmOverwrite);

    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(context.settings.LastExportPuzzleFile, target);
    EXPECT_EQ(ReadBytes(target), Records({kA, kC}));
}

// A queued nullopt answers the save dialog as cancelled. The window closes as rejected, and the
// folder still holds only the two fixture files. Unexpected() being 0 shows no prompt appeared
// that the script did not expect.
TEST_F(TransferWindows, CancellingTheSaveDialogClosesWithoutWriting) {
    TExportPuzzles window(context, source);
    window.show();
    Click(&window, "selectAllButton");
    prompts.NextFile(std::nullopt);
    Click(&window, "saveFileButton");
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"CURRENT.VL3", "OTHER.VL3"}));
    EXPECT_EQ(prompts.Unexpected(), 0);
}

// "/./CURRENT.VL3" names the current collection through a different path spelling and must still
// be refused. The window stays open, the file is unchanged, and the refused name is not stored as
// the last export file.
TEST_F(TransferWindows, ExportRefusesTheCurrentCollectionUnderAnySpelling) {
    context.settings.LastExportPuzzleFile = dir.File("LAST.VL3");
    TExportPuzzles window(context, current);
    window.show();
    ClickRow(&window, 0);
    prompts.NextFile(FromPath(dir.Path() + "/./CURRENT.VL3"));
    Click(&window, "saveFileButton");
    EXPECT_EQ(prompts.Last().text,
              QStringLiteral("Export File cannot be the same as the currently open file."));
    EXPECT_EQ(prompts.Last().caption, QStringLiteral("Error"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(ReadBytes(current), Records({kOld}));
    // The refused name is not proposed again.
    EXPECT_EQ(context.settings.LastExportPuzzleFile, dir.File("LAST.VL3"));
    prompts.NextFile(std::nullopt);
    Click(&window, "saveFileButton");
    EXPECT_EQ(prompts.History().back().request.InitialPath, FromPath(dir.File("LAST.VL3")));

    // Nothing selected (an empty list after Select All): no dialog at all.
    TExportPuzzles empty(context, dir.File("MISSING.VL3"));
    empty.show();
    Click(&empty, "selectAllButton");
    Click(&empty, "saveFileButton");
    ExpectMessage(transfer_messages::NoneSelectedForExport());
    EXPECT_TRUE(empty.isVisible());
}

// The test is skipped unless a folder is named. The source is rewritten with two extra records in
// a new category, giving a longer list to picture.
TEST_F(TransferWindows, Screenshots) {
    const QString folder = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "VORLANE_SCREENSHOT_DIR is not set";
    QDir().mkpath(folder);
    WriteCollection(
        source, {kC, kA, kB, MakeRecord("Sea", "Ocean Life"), MakeRecord("Sea", "Caf\xE9 Words")});
    TImportPuzzles import(context, source, current);
    import.show();
    ClickRow(&import, 1);
    // Queued events are processed before grab so that the clicked selection is painted into the
    // picture.
    vorlane::testing::ProcessEvents();
    EXPECT_TRUE(import.grab().save(folder + QStringLiteral("/import_puzzles.png")));
    TExportPuzzles exporting(context, source);
    exporting.show();
    Click(&exporting, "selectAllButton");
    vorlane::testing::ProcessEvents();
    EXPECT_TRUE(exporting.grab().save(folder + QStringLiteral("/export_puzzles.png")));
}
