/*
 * Drives the shape manager window through its list, buttons and Alt shortcuts against the
 * fixture's three-record shape file. Each check covers some of the list order, the selected entry,
 * the main window's current shape, the stored records and every prompt shown. A test opens the
 * manager either through the main window's shape action, which runs it modally so its checks live
 * in an OnNextModalOf callback, or through Open, which shows it without a nested loop so the test
 * can click afterwards. The scripted prompter is primed before each click that asks a question or
 * a file, and its history is read back to check text and caption.
 */
#include "shape_fixture.h"

#include "support/gui_helpers.h"
#include "ui/common/ui_text.h"
#include "ui/shapes/do_shapes.h"
#include "ui/shapes/select_shapes.h"
#include "ui/shapes/shape_picture_box.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace vorlane::testing {
namespace {

// Collects each entry's text in list order, which is the sorted display order rather than the
// record order of the shape file.
QStringList Items(QWidget* window) {
    QStringList items;
    auto* list = Find<QListWidget>(window, "shapeListBox");
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Gives an empty string when the list has no current item, as after opening without a shape file.
QString Selected(QWidget* window) {
    auto* item = Find<QListWidget>(window, "shapeListBox")->currentItem();
    return item ? item->text() : QString();
}

// Saves a grab only when VORLANE_SCREENSHOT_DIR is set, so the screenshot test checks sizes
// everywhere but writes image files just on request.
void Screenshot(QWidget& window, const QString& name) {
    const QString dir = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        window.grab().save(QDir(dir).filePath(name));
}

// Keeps the opened manager in window for the whole test, so later clicks and checks reach the same
// instance.
class SelectShapesTest : public ShapeWindowTest {
protected:
    // The manager shown as the shape command shows it, but without a nested event loop.
    TSelectShapes& Open() {
        // Main() saves the test's settings and builds the main window on first use, so any
        // settings change must come before Open.
        window = std::make_unique<TSelectShapes>(Main(), &Main());
        window->show();
        window->activateWindow();
        // Waiting for activation makes the focus and keyboard checks reliable; a failure is
        // recorded but the window is still returned.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    // Rows count sorted entries, not records; in the fixture's file row 1, "20x20 Big", is also
    // record 1.
    void SelectRow(int row) { Find<QListWidget>(window.get(), "shapeListBox")->setCurrentRow(row); }

    std::unique_ptr<TSelectShapes> window;
};

// The checks sit in the callback because trigger returns only after the modal run ends, which the
// Alt+X press causes.
TEST_F(SelectShapesTest, TheShapeCommandOpensItSortedWithTheFirstEntryLoadedAndExitCloses) {
    Main().show();
    bool seen = false;
    OnNextModalOf<TSelectShapes>([&](TSelectShapes* shapes) {
        seen = true;
        EXPECT_EQ(shapes->windowTitle(), QStringLiteral("Shapes"));
        // Centred, then 15 pixels higher.
        EXPECT_EQ(shapes->pos(), CentredPosition(shapes->size(), context.screen) - QPoint(0, 15));
        // Sorted by text: 15x15 and 20x20 before 5x5, not the file order.
        EXPECT_EQ(Items(shapes),
                  QStringList({QStringLiteral("15x15 Diamond"), QStringLiteral("20x20 Big"),
                               QStringLiteral("5x5 Small")}));
        // The first sorted entry is loaded on opening even though it is record 2 in the file.
        EXPECT_EQ(Selected(shapes), QStringLiteral("15x15 Diamond"));
        EXPECT_EQ(Main().CurrentShape(), TestShape("Diamond", 15, 15));
        EXPECT_EQ(Find<ShapePictureBox>(shapes, "shapePicture")->Shown(),
                  TestShape("Diamond", 15, 15));
        auto* list = Find<QListWidget>(shapes, "shapeListBox");
        // The list holds the initial focus, so the arrow keys work without a click.
        EXPECT_EQ(QApplication::focusWidget(), list);
        // The keyboard alone: the arrow keys load the shape, Alt+X leaves.
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(Main().CurrentShape(), TestShape("Big", 20, 20));
        EXPECT_EQ(Find<ShapePictureBox>(shapes, "shapePicture")->Shown(), TestShape("Big", 20, 20));
        // Alt+X closes the manager, ending the modal run and letting trigger return.
        QTest::keyClick(list, Qt::Key_X, Qt::AltModifier);
    });
    auto* action = Main().findChild<QAction*>(QStringLiteral("puzzleShapeAction"));
    ASSERT_NE(action, nullptr);
    action->trigger();
    // Without this, a callback that never fired would let every check inside it pass unseen.
    EXPECT_TRUE(seen);
    // The manager leaves the editor's remembered shape alone.
    EXPECT_EQ(Main().Context().settings.LastShape, settings.LastShape);
    EXPECT_EQ(prompter.Messages().size(), 0u);
}

// Removing the shape file before opening gives one warning, an empty list and no picture.
TEST_F(SelectShapesTest, WithoutAShapeFileItWarnsAndTheButtonsThatNeedASelectionDoNothing) {
    std::filesystem::remove(ShapePath());
    Open();
    ASSERT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Last().text, QStringLiteral("No saved shape information could be found."));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Warning"));
    EXPECT_TRUE(Items(window.get()).isEmpty());
    EXPECT_FALSE(Find<ShapePictureBox>(window.get(), "shapePicture")->Shown().has_value());

    // Clearing first means any message afterwards comes from these three clicks; none may appear
    // and the editor hook must not run.
    prompter.Clear();
    for (const char* name : {"modifyShapeButton", "deleteShapeButton", "copyShapeButton"})
        Click(window.get(), name);
    EXPECT_TRUE(editorCalls.empty());
    EXPECT_TRUE(prompter.History().empty());
    // Export differs: it reports the missing selection as an error before any save dialog.
    Click(window.get(), "exportShapeButton");
    EXPECT_EQ(prompter.Last().text, QStringLiteral("No shape selected."));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
    EXPECT_EQ(prompter.History().size(), 1u); // no file dialog
    // None of these paths recreates the shape file.
    EXPECT_FALSE(std::filesystem::exists(ShapePath()));
}

// Records after a deleted one shift down by one, so the remembered LastShape index 2 has to become
// 1.
TEST_F(SelectShapesTest, DeleteAsksThenClosesTheGapAndSelectsTheSamePosition) {
    settings.LastShape = 2; // Diamond, remembered by the editor
    Open();
    SelectRow(1); // 20x20 Big, record 1
    // The first click is answered No, so all three records must still be stored.
    prompter.AnswerNo();
    Click(window.get(), "deleteShapeButton");
    EXPECT_EQ(prompter.Last().kind, ScriptedPrompter::Kind::Question);
    EXPECT_EQ(prompter.Last().text,
              QStringLiteral("Are you sure you want to delete \"20x20 Big\"?"));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Delete?"));
    EXPECT_EQ(StoredShapes().size(), 3u);

    prompter.AnswerYes();
    Click(window.get(), "deleteShapeButton");
    EXPECT_EQ(StoredShapes(),
              (std::vector<ShapeRecord>{TestShape("Small", 5, 5), TestShape("Diamond", 15, 15)}));
    EXPECT_EQ(Items(window.get()),
              QStringList({QStringLiteral("15x15 Diamond"), QStringLiteral("5x5 Small")}));
    // The row is kept: once row 1 "20x20 Big" is gone, the entry now at row 1, "5x5 Small", is
    // selected and loaded.
    EXPECT_EQ(Selected(window.get()), QStringLiteral("5x5 Small"));
    EXPECT_EQ(Main().CurrentShape(), TestShape("Small", 5, 5));
    EXPECT_EQ(Find<ShapePictureBox>(window.get(), "shapePicture")->Shown(),
              TestShape("Small", 5, 5));
    // Diamond moved from record 2 to 1; the editor's remembered shape moves with it.
    EXPECT_EQ(Main().Context().settings.LastShape, 1);

    // The last entry deleted: the new last one is selected.
    prompter.AnswerYes();
    // This removes "5x5 Small", now the last row, so the selection falls back to row 0, the only
    // entry left.
    Click(window.get(), "deleteShapeButton");
    EXPECT_EQ(Items(window.get()), QStringList({QStringLiteral("15x15 Diamond")}));
    EXPECT_EQ(Selected(window.get()), QStringLiteral("15x15 Diamond"));
    EXPECT_EQ(Main().CurrentShape(), TestShape("Diamond", 15, 15));
    EXPECT_EQ(prompter.Unexpected(), 0);
}

// Replacing the shape file with a directory of the same name after opening makes the delete fail
// while the list is already loaded.
TEST_F(SelectShapesTest, DeleteThatCannotOpenTheFileSaysSoAndKeepsTheList) {
    Open();
    std::filesystem::remove(ShapePath());
    std::filesystem::create_directory(ShapePath());
    prompter.AnswerYes();
    Click(window.get(), "deleteShapeButton");
    EXPECT_EQ(prompter.Last().text, QStringLiteral("Unable to delete puzzle shape."));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Disk Error"));
    // The failed delete keeps all three entries and the loaded Diamond.
    EXPECT_EQ(Items(window.get()).size(), 3);
    EXPECT_EQ(Main().CurrentShape(), TestShape("Diamond", 15, 15));
}

TEST_F(SelectShapesTest, ImportAppendsAValidExchangeFileAndRefusesAnythingElse) {
    const ShapeRecord imported = TestShape("Arrow", 9, 7);
    // The good file carries a different version number and bytes after the record, and import
    // still accepts it.
    const std::string good = "LAY2.7" + std::string(imported.Bytes()) + "trailing bytes";
    std::string wrongSize = "LAY1.0" + std::string(imported.Bytes());
    // Offset 6 skips the six-character tag, so this overwrites byte 51 of the record itself.
    wrongSize[6 + 51] = 31; // a width no editor makes
    struct Case {
        const char* what;
        std::string bytes; // empty: no such file
        const char* text;
    } cases[] = {
        {"missing file", "", "Puzzle shape could not be imported."},
        {"one byte short", "LAY1.0" + std::string(imported.Bytes()).substr(0, 2554),
         "Puzzle shape file is corrupt or incompatible.  Import aborted."},
        {"wrong tag", "LAX1.0" + std::string(imported.Bytes()),
         "Puzzle shape file is corrupt or incompatible.  Import aborted."},
        {"width 31", wrongSize, "Puzzle shape file is corrupt or incompatible.  Import aborted."},
    };
    Open();
    const std::string before = test::ReadBytes(ShapePath());
    for (const Case& c : cases) {
        // Every case reuses one path and removes it first, so the missing-file case really has no
        // file.
        const std::string path = start.File("in.LAY");
        std::filesystem::remove(path);
        if (!c.bytes.empty())
            test::WriteBytes(path, c.bytes);
        // Scripts the path the open dialog returns for the next import.
        prompter.NextFile(FromPath(path));
        Click(window.get(), "importShapeButton");
        EXPECT_EQ(prompter.Last().text, QString::fromLatin1(c.text)) << c.what;
        EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error")) << c.what;
        // A refused import leaves the shape file byte for byte as it was.
        EXPECT_EQ(test::ReadBytes(ShapePath()), before) << c.what;
        EXPECT_EQ(Main().CurrentShape(), TestShape("Diamond", 15, 15)) << c.what;
    }

    prompter.Clear();
    // A null file stands for a cancelled dialog; the only check is that nothing was written.
    prompter.NextFile(std::nullopt);
    Click(window.get(), "importShapeButton");
    EXPECT_EQ(test::ReadBytes(ShapePath()), before);

    test::WriteBytes(start.File("good.LAY"), good);
    prompter.NextFile(FromPath(start.File("good.LAY")));
    Click(window.get(), "importShapeButton");
    const ScriptedPrompter::Shown dialog = prompter.History().back();
    EXPECT_EQ(dialog.kind, ScriptedPrompter::Kind::OpenFile);
    EXPECT_EQ(dialog.request.Title, QStringLiteral("Import Puzzle Shape"));
    EXPECT_EQ(dialog.request.Filter, QStringLiteral("Puzzle Shapes (*.LAY)|*.LAY"));
    // The dialog opens at in.LAY, the file chosen in the refused attempts, so a refused choice is
    // still kept as the starting point.
    EXPECT_EQ(dialog.request.InitialPath, FromPath(start.File("in.LAY")));
    ASSERT_EQ(StoredShapes().size(), 4u);
    // The import is appended after the three existing records and becomes both the selection and
    // the current shape.
    EXPECT_EQ(StoredShapes()[3], imported);
    EXPECT_EQ(Selected(window.get()), QStringLiteral("9x7 Arrow"));
    EXPECT_EQ(Main().CurrentShape(), imported);
    EXPECT_EQ(Main().Context().settings.LastImportShapeFile, start.File("good.LAY"));
    EXPECT_EQ(prompter.Messages().size(), 0u);
}

// The same directory trick, here making the append fail after a valid exchange file has been read.
TEST_F(SelectShapesTest, ImportThatCannotAddToTheShapeFileSaysSo) {
    Open();
    std::filesystem::remove(ShapePath());
    std::filesystem::create_directory(ShapePath());
    test::WriteBytes(start.File("good.LAY"),
                     "LAY1.0" + std::string(TestShape("Arrow", 9, 7).Bytes()));
    prompter.NextFile(FromPath(start.File("good.LAY")));
    Click(window.get(), "importShapeButton");
    EXPECT_EQ(prompter.Last().text, QStringLiteral("Unable to add shape."));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Disk Error"));
    EXPECT_EQ(Items(window.get()).size(), 3);
}

// The cancelled copy still renames the current shape to "Diamond (2)"; export must ignore that and
// write record 2 as it is stored.
TEST_F(SelectShapesTest, ExportWritesTheStoredRecordEvenAfterACancelledCopyRenamedIt) {
    Open();
    Click(window.get(), "copyShapeButton"); // the editor is cancelled
    ASSERT_EQ(editorCalls.size(), 1u);
    EXPECT_EQ(editorCalls[0].Mode, ShapeEditorMode::Copy);
    // The recorder takes the current shape's name at call time, so this shows the name the copy
    // starts from.
    EXPECT_EQ(editorCalls[0].ShapeName, "Diamond (2)");
    EXPECT_EQ(Main().CurrentShape().Name(), "Diamond (2)");

    const std::string path = start.File("out.LAY");
    prompter.NextFile(FromPath(path));
    Click(window.get(), "exportShapeButton");
    // The save dialog is the first prompt, and the success message follows it.
    const ScriptedPrompter::Shown dialog = prompter.History().front();
    EXPECT_EQ(dialog.kind, ScriptedPrompter::Kind::SaveFile);
    EXPECT_EQ(dialog.request.Title, QStringLiteral("Export Puzzle Shape"));
    EXPECT_EQ(dialog.request.Filter, QStringLiteral("Puzzle Shape (*.LAY)|*.LAY"));
    EXPECT_TRUE(dialog.request.ConfirmOverwrite);
    EXPECT_EQ(prompter.Last().text, QStringLiteral("Puzzle Shape Exported!"));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("OK"));
    // The export is the six-character tag followed by the record bytes and nothing else.
    EXPECT_EQ(test::ReadBytes(path), "LAY1.0" + std::string(TestShape("Diamond", 15, 15).Bytes()));
    EXPECT_EQ(Main().Context().settings.LastExportShapeFile, path);

    // A path inside a missing folder makes the write fail after the dialog returns.
    prompter.NextFile(FromPath(start.File("no/such/folder/out.LAY")));
    Click(window.get(), "exportShapeButton");
    EXPECT_EQ(prompter.Last().text, QStringLiteral("Shape could not be exported."));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
}

// The fixture's recorder writes editorResult to the file and reports success; the manager must
// then reload and select the record written.
TEST_F(SelectShapesTest, TheShapeEditorsSaveReloadsAndSelectsTheShapeItWrote) {
    Open();
    // New: the appended record is selected wherever it sorts.
    editorResult = TestShape("Aardvark", 30, 30);
    PressAlt(Qt::Key_N, window.get());
    ASSERT_EQ(editorCalls.size(), 1u);
    EXPECT_EQ(editorCalls[0].Mode, ShapeEditorMode::New);
    // "30x30 Aardvark" sorts after "15x15 Diamond" and "20x20 Big", so the front entry is
    // unchanged and the selection follows the new record rather than row 0.
    EXPECT_EQ(Items(window.get()).front(), QStringLiteral("15x15 Diamond"));
    EXPECT_EQ(Selected(window.get()), QStringLiteral("30x30 Aardvark"));
    EXPECT_EQ(Main().CurrentShape(), TestShape("Aardvark", 30, 30));

    // Modify: the record at the entry's index is the one edited and then selected.
    SelectRow(1); // 20x20 Big, record 1
    editorResult = TestShape("Bigger", 25, 25);
    PressAlt(Qt::Key_M, window.get());
    ASSERT_EQ(editorCalls.size(), 2u);
    EXPECT_EQ(editorCalls[1].Mode, ShapeEditorMode::Modify);
    // RecordIndex is the file index of the selected entry, which the recorder passes to Rewrite.
    EXPECT_EQ(editorCalls[1].RecordIndex, 1);
    EXPECT_EQ(StoredShapes()[1], TestShape("Bigger", 25, 25));
    EXPECT_EQ(Selected(window.get()), QStringLiteral("25x25 Bigger"));

    // Copy of "Bigger": the editor starts from "Bigger (2)", and its copy is selected.
    ShapeRecord copy = TestShape("Bigger", 25, 25);
    copy.SetName("Bigger (2)");
    editorResult = copy;
    PressAlt(Qt::Key_O, window.get());
    ASSERT_EQ(editorCalls.size(), 3u);
    EXPECT_EQ(editorCalls[2].ShapeName, "Bigger (2)");
    // Copy appends, giving five records after the earlier New.
    EXPECT_EQ(StoredShapes().size(), 5u);
    EXPECT_EQ(Selected(window.get()), QStringLiteral("25x25 Bigger (2)"));
    EXPECT_EQ(prompter.Messages().size(), 0u);
}

// Restores the real editor seam so the buttons open the Shape Creator, which the callback rejects
// so nothing is written.
TEST_F(SelectShapesTest, NewAndModifyOpenTheShapeCreatorOfThisBuild) {
    ShapeEditor() = DefaultShapeEditor();
    Open();
    const std::string before = test::ReadBytes(ShapePath());
    for (const char* name : {"newShapeButton", "modifyShapeButton"}) {
        bool seen = false;
        OnNextModalOf<TDoShapes>([&](TDoShapes* editor) {
            seen = true;
            EXPECT_EQ(editor->windowTitle(), QStringLiteral("Shape Creator"));
            EXPECT_EQ(Find<QLineEdit>(editor, "titleEdit")->text(),
                      QString::fromLatin1(name[0] == 'n' ? "New Layout" : "Diamond"));
            editor->reject();
        });
        Click(window.get(), name);
        EXPECT_TRUE(seen) << name;
    }
    EXPECT_EQ(Selected(window.get()), QStringLiteral("15x15 Diamond"));
    // The rejected editors leave the shape file unchanged.
    EXPECT_EQ(test::ReadBytes(ShapePath()), before);
    EXPECT_EQ(prompter.History().size(), 0u);
}

// Builds a manager with no parent at two screen sizes; the factor goes into both the fixture's
// context and the main window's, so the layout sees it.
TEST_F(SelectShapesTest, Screenshots) {
    for (const auto& [screen, factor] : {std::pair{640, 1.0}, std::pair{1024, 1.6}}) {
        context.factor = factor;
        context.screen = screen == 640 ? QSize(640, 480) : QSize(1024, 768);
        TSelectShapes shapes(Main(), nullptr);
        Main().Context().factor = factor;
        Main().Context().screen = context.screen;
        shapes.show();
        ProcessEvents();
        // The picture scales with the window and stays square.
        auto* picture = Find<ShapePictureBox>(&shapes, "shapePicture");
        // At factor 1.6 the picture is 240 × 1.6 = 384 pixels wide; at 1.0 it stays 240.
        EXPECT_EQ(picture->width(), std::lround(240 * factor));
        EXPECT_EQ(picture->height(), picture->width());
        Screenshot(shapes, QStringLiteral("select_shapes_%1.png").arg(screen));
    }
}

} // namespace
} // namespace vorlane::testing
