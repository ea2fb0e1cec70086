/*
 * Drives the whole path from the puzzle editor to a stored puzzle. A shape is drawn in the shape
 * dialog that the editor's New button opens, words are entered, and the puzzle is created and
 * saved. The collection file is then read back to check that letters lie only inside the shape.
 * SetUp routes the main window's puzzle editor into a TWordList that the test holds and drives.
 */
#include "shape_fixture.h"

#include "core/collection_file.h"
#include "support/gui_helpers.h"
#include "ui/editor/word_list.h"
#include "ui/generate/created_puzzle.h"
#include "ui/main/later_windows.h"
#include "ui/shapes/do_shapes.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <filesystem>

namespace vorlane::testing {
namespace {

// A shape drawn in the shape editor of the puzzle editor's panel is the shape the puzzle is
// then created in.
class ShapeToPuzzleTest : public ShapeWindowTest {
protected:
    void SetUp() override {
        ShapeWindowTest::SetUp();
        ShapeEditor() = DefaultShapeEditor();
        // The page file is copied from the build folder into the test's program folder before any
        // window is opened.
        std::filesystem::copy_file(std::string(VORLANE_BIN_DIR) + "/VLFPAGE.DAT",
                                   context.programDir + "/VLFPAGE.DAT");
        // One creation attempt with no shrinking; the checks at the end expect the grid to stay
        // the drawn 10 x 10.
        settings.Attempts = 1;
        settings.Shrink = false;
        // The hook stores the editor it builds, so the test can click its buttons and fill its
        // cells after the menu action returns.
        options.Windows.PuzzleEditor = [this](TMainWin& m, const QString& caption) {
            editor = std::make_unique<TWordList>(m, caption, editorWindows);
            editor->show();
            editor->activateWindow();
            ProcessEvents();
        };
    }

    EditorWindows editorWindows = ProgramEditorWindows();
    std::unique_ptr<TWordList> editor;
};

TEST_F(ShapeToPuzzleTest, APuzzleCreatedInADrawnShapeHasLettersOnlyInsideIt) {
    Main().show();
    Main().findChild<QAction*>(QStringLiteral("newPuzzleAction"))->trigger();
    ASSERT_NE(editor, nullptr);

    // A 10 x 10 shape with its first three rows and columns shifted out.
    OnNextModalOf<TDoShapes>([](TDoShapes* shapes) {
        Type(shapes, "titleEdit", QStringLiteral("Corner"));
        Type(shapes, "widthEdit", QStringLiteral("10"));
        Type(shapes, "heightEdit", QStringLiteral("10"));
        QTest::keyClick(Find<QLineEdit>(shapes, "heightEdit"), Qt::Key_Tab);
        // Three shifts right and three down leave rows and columns 4 to 10 in the shape: 7 * 7 =
        // 49 cells, as checked after the dialog closes.
        for (int i = 0; i < 3; ++i) {
            Click(shapes, "rightButton");
            Click(shapes, "downButton");
        }
        Click(shapes, "saveButton");
    });
    // The modal handler is registered before this click, because the click returns only once that
    // handler's Save has closed the shape dialog.
    Click(editor.get(), "newShapeButton");
    ASSERT_EQ(Main().CurrentShape().EntryText(), "10x10 Corner");
    EXPECT_EQ(Main().CurrentShape().CellsInShape(), 49);

    Type(editor.get(), "titleEdit", QStringLiteral("Farm"));
    Find<QComboBox>(editor.get(), "categoryBox")->setEditText(QStringLiteral("Animals"));
    const char* words[] = {"COW", "PIG", "HORSE", "SHEEP", "GOAT"};
    for (int row = 1; row <= 5; ++row)
        editor->SetCell(TWordList::kWordColumn, row, QString::fromLatin1(words[row - 1]));
    OnNextModalOf<TCreatedPuzzle>([](TCreatedPuzzle* result) {
        const QString dir = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            result->grab().save(dir + QStringLiteral("/shape_to_puzzle.png"));
        Click(result, "saveButton");
    });
    Click(editor.get(), "createButton");

    // The collection must hold two records, and the new puzzle is read from index 1.
    CollectionFile file(start.File("A.VL3"));
    ASSERT_EQ(file.Count(), 2);
    PuzzleRecord stored;
    ASSERT_TRUE(file.Read(1, stored));
    EXPECT_EQ(stored.Title(), "Farm");
    EXPECT_EQ(stored.GridWidth(), 10);
    EXPECT_EQ(stored.GridHeight(), 10);
    for (int row = 1; row <= 10; ++row)
        for (int column = 1; column <= 10; ++column) {
            const bool inside = row > 3 && column > 3;
            // Row r, column c is stored at (r - 1) * 50 + c; a zero byte means the cell has no
            // letter.
            const unsigned char letter = stored.WordGridCell((row - 1) * 50 + column);
            EXPECT_EQ(letter != 0, inside) << row << "," << column;
        }
    EXPECT_EQ(prompter.Unexpected(), 0);
}

} // namespace
} // namespace vorlane::testing
