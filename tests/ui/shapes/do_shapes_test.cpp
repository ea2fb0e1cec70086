/*
 * Tests the shape editor window: toggling and filling cells by mouse and keyboard, shifting and
 * inverting with undo, refusing widths and heights outside 5 to 30, saving in New, Copy and Modify
 * modes, cancelling, and scaling. The DoShapesTest fixture opens the editor without a nested event
 * loop, so each test drives it directly and reads its working shape and shown image. The stored
 * records come from the ShapeWindowTest base's shape file, which starts with three. The last test
 * opens the real editor through the main window and the shape lists, queuing each editor step with
 * OnNextEditor before the key that opens it.
 */
#include "shape_fixture.h"

#include "shapes/shape_editing.h"
#include "support/gui_helpers.h"
#include "ui/common/ui_text.h"
#include "ui/shapes/do_shapes.h"
#include "ui/shapes/select_shapes.h"
#include "ui/shapes/shape_grid_image.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>

namespace vorlane::testing {
namespace {

// A shape drawn as rows of '#' (inside) and '.' (outside), every other cell inside.
ShapeRecord Drawn(const std::string& name, const std::vector<std::string>& rows) {
    // Width is the first row's length and height the row count, so rows must not be empty and each
    // should be as long as the first. Rows and columns are 1-based.
    ShapeRecord shape =
        ShapeRecord::Blank(name, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t k = 0; k < rows[r].size(); ++k)
            shape.SetCell(static_cast<int>(r + 1), static_cast<int>(k + 1), rows[r][k] == '#');
    return shape;
}

// A 5 by 5 ring, with its 16 border cells inside and the 3 by 3 middle outside.
const std::vector<std::string> kRing = {"#####", "#...#", "#...#", "#...#", "#####"};

class DoShapesTest : public ShapeWindowTest {
protected:
    void SetUp() override {
        ShapeWindowTest::SetUp();
        context.settings = settings;
    }

    // The editor shown as the lists show it, but without a nested event loop.
    TDoShapes& Open(ShapeEditorMode mode, const ShapeRecord& start = ShapeRecord(),
                    int recordIndex = -1) {
        // Replaces any editor the test opened before; the window is made non-modal so that the
        // test keeps control after show.
        window = std::make_unique<TDoShapes>(context, mode, start, recordIndex);
        window->setModal(false);
        window->show();
        window->activateWindow();
        // Clicks and keys reach the window only once it is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    ShapeGridImage* Image() { return Find<ShapeGridImage>(window.get(), "shapeImage"); }
    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(window.get(), name); }
    QPushButton* Button(const char* name) { return Find<QPushButton>(window.get(), name); }

    // The centre of a 1-based cell in the drawing's own coordinates; with 12-pixel cells, row 3
    // column 2 lies at (18, 30).
    QPoint CellPoint(int row, int column) {
        const int c = Image()->CellSize();
        return QPoint((column - 1) * c + c / 2, (row - 1) * c + c / 2);
    }
    void Press(Qt::MouseButton button, int row, int column) {
        QTest::mousePress(Image(), button, {}, CellPoint(row, column));
    }
    void Release(Qt::MouseButton button, int row, int column) {
        QTest::mouseRelease(Image(), button, {}, CellPoint(row, column));
    }
    void ClickCell(Qt::MouseButton button, int row, int column) {
        Press(button, row, column);
        Release(button, row, column);
    }

    // Types into a field and leaves it by Tab.
    void TypeAndLeave(const char* name, const QString& text) {
        Type(window.get(), name, text);
        QTest::keyClick(Edit(name), Qt::Key_Tab);
    }

    std::unique_ptr<TDoShapes> window;
};

TEST_F(DoShapesTest, ANewShapeIsThirtyByThirtyAllInsideAndSavesAsItIs) {
    Open(ShapeEditorMode::New);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Shape Creator"));
    // A new editor opens at its design size, with a 401-pixel square drawing whose cells are 401 /
    // 30 - 1 = 12 pixels.
    EXPECT_EQ(window->size(), QSize(TDoShapes::kDesignWidth, TDoShapes::kDesignHeight));
    EXPECT_EQ(Image()->size(), QSize(401, 401));
    EXPECT_EQ(Image()->CellSize(), 12);
    EXPECT_EQ(Edit("titleEdit")->text(), QStringLiteral("New Layout"));
    EXPECT_EQ(Edit("widthEdit")->text(), QStringLiteral("30"));
    EXPECT_EQ(Edit("heightEdit")->text(), QStringLiteral("30"));
    EXPECT_EQ(QApplication::focusWidget(), Edit("titleEdit"));
    EXPECT_FALSE(Button("undoButton")->isEnabled());
    const ShapeRecord blank = ShapeRecord::Blank("New Layout", 30, 30);
    EXPECT_EQ(Image()->Shown(), blank);
    for (const char* name : {"toggleNote", "fillNote"})
        EXPECT_TRUE(Find<QWidget>(window.get(), name)->isVisible());
    EXPECT_EQ(Find<QLabel>(window.get(), "toggleNote")->text(),
              QStringLiteral("Left Click To Toggle"));
    EXPECT_EQ(Find<QLabel>(window.get(), "fillNote")->text(),
              QStringLiteral("Right Click To Fill"));

    // Alt+S saves the untouched blank shape as a fourth record after the three stored, with no
    // message.
    PressAlt(Qt::Key_S, window.get());
    EXPECT_TRUE(window->Saved());
    EXPECT_FALSE(window->isVisible());
    const std::vector<ShapeRecord> stored = StoredShapes();
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[3], blank);
    EXPECT_EQ(prompter.History().size(), 0u);
}

TEST_F(DoShapesTest, ALeftClickTogglesTheCellItWasPressedAndReleasedIn) {
    Open(ShapeEditorMode::Modify, Drawn("Ring", kRing), 0);
    // A press and release in the same cell flips it, so 3,3 in the ring's middle goes inside and
    // corner 1,1 goes outside.
    ClickCell(Qt::LeftButton, 3, 3);
    EXPECT_TRUE(window->WorkingShape().Cell(3, 3));
    EXPECT_TRUE(Image()->Shown().Cell(3, 3));
    ClickCell(Qt::LeftButton, 1, 1);
    EXPECT_FALSE(window->WorkingShape().Cell(1, 1));

    // Pressed in one cell and released in another: nothing.
    const ShapeRecord before = window->WorkingShape();
    Press(Qt::LeftButton, 2, 2);
    Release(Qt::LeftButton, 2, 3);
    EXPECT_EQ(window->WorkingShape(), before);

    // Below the drawn grid: a cell beyond the height, stored all the same.
    ClickCell(Qt::LeftButton, 6, 2);
    EXPECT_FALSE(window->WorkingShape().Cell(6, 2));
    EXPECT_EQ(window->WorkingShape().CellsInShape(), before.CellsInShape());
}

TEST_F(DoShapesTest, ARightClickFillsTheRegionAndUndoBringsItBack) {
    const ShapeRecord ring = Drawn("Ring", kRing);
    Open(ShapeEditorMode::Modify, ring, 0);
    // Released in another cell: nothing.
    Press(Qt::RightButton, 3, 3);
    // The right button acts only when released in the cell where it was pressed.
    Release(Qt::RightButton, 2, 3);
    EXPECT_EQ(window->WorkingShape(), ring);
    EXPECT_FALSE(Button("undoButton")->isEnabled());

    // Filling the middle from 3,3 turns its 9 cells inside, 16 + 9 = 25, and enables undo.
    ClickCell(Qt::RightButton, 3, 3);
    EXPECT_EQ(window->WorkingShape().CellsInShape(), 25);
    EXPECT_EQ(Image()->Shown(), window->WorkingShape());
    ASSERT_TRUE(Button("undoButton")->isEnabled());
    // Alt+U restores the ring and leaves nothing more to undo.
    PressAlt(Qt::Key_U, window.get());
    EXPECT_EQ(window->WorkingShape(), ring);
    EXPECT_EQ(Image()->Shown(), ring);
    EXPECT_FALSE(Button("undoButton")->isEnabled());

    // A left release after a right press fills nothing and toggles nothing.
    Press(Qt::RightButton, 3, 3);
    // Releasing a different button from the one pressed must neither fill nor toggle.
    QTest::mouseRelease(Image(), Qt::LeftButton, {}, CellPoint(3, 3));
    EXPECT_EQ(window->WorkingShape(), ring);
}

TEST_F(DoShapesTest, ShiftsLoseTheCellsShiftedOutUntilUndoAndAToggleEndsUndo) {
    const ShapeRecord start =
        Drawn("Edge", {"#....", "#....", "#....", "#....", "#...."}); // column 1 inside
    Open(ShapeEditorMode::Copy, start);
    // Each arrow button is paired with a cell the shift must leave outside. Left drops column 1
    // and right moves it to column 2. Up empties row 5 of column 1, and down empties row 1.
    const struct {
        const char* button;
        int row, column; // a cell the shift empties
    } shifts[] = {
        {"leftButton", 1, 1}, {"rightButton", 1, 1}, {"upButton", 5, 1}, {"downButton", 1, 1}};
    for (const auto& s : shifts) {
        Click(window.get(), s.button);
        EXPECT_FALSE(window->WorkingShape().Cell(s.row, s.column)) << s.button;
        EXPECT_EQ(Image()->Shown(), window->WorkingShape()) << s.button;
        ASSERT_TRUE(Button("undoButton")->isEnabled()) << s.button;
        // Undo after each shift restores the start exactly.
        Click(window.get(), "undoButton");
        EXPECT_EQ(window->WorkingShape(), start) << s.button;
    }
    // Shifting column 1 left loses it entirely, because cells shifted out do not wrap round, so
    // none remain inside.
    Click(window.get(), "leftButton");
    EXPECT_EQ(window->WorkingShape().CellsInShape(), 0);
    // Toggling a cell after a shift ends undo.
    ClickCell(Qt::LeftButton, 2, 2);
    EXPECT_FALSE(Button("undoButton")->isEnabled());

    // The arrow buttons are reached by Tab from the height field, and Space presses them.
    Click(window.get(), "downButton");
    Edit("heightEdit")->setFocus();
    // The Tab order after the height field.
    const char* order[] = {"leftButton", "upButton", "rightButton", "downButton", "reverseButton"};
    for (const char* name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Button(name)) << name;
    }
    Button("leftButton")->setFocus();
    const ShapeRecord before = window->WorkingShape();
    // Space presses the focused button, and the result must match ShiftShape applied to a copy of
    // the shape before.
    QTest::keyClick(Button("leftButton"), Qt::Key_Space);
    ShapeRecord expected = before;
    ShiftShape(expected, ShapeShift::Left);
    EXPECT_EQ(window->WorkingShape(), expected);
}

TEST_F(DoShapesTest, TheDrawingWorksFromTheKeyboard) {
    const ShapeRecord ring = Drawn("Ring", kRing);
    Open(ShapeEditorMode::Modify, ring, 0);
    // After Cancel, Tab reaches the drawing; the arrow keys move its cursor cell.
    Button("cancelButton")->setFocus();
    // Tab from Cancel goes to the drawing, whose cursor starts at 1,1, and Space toggles that
    // corner off.
    QTest::keyClick(Button("cancelButton"), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Image());
    QTest::keyClick(Image(), Qt::Key_Space);
    EXPECT_FALSE(window->WorkingShape().Cell(1, 1));
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left})
        QTest::keyClick(Image(), key);
    // From 1,1, two rights and two downs reach row 3 column 3, and a left then gives row 3 column
    // 2.
    EXPECT_EQ(Image()->Cursor(), (ShapeCell{3, 2}));
    QTest::keyClick(Image(), Qt::Key_Return);
    // Return fills from the cursor, and the 9 middle cells join the 15 left after the toggle,
    // giving 24. Corner 1,1 touches the middle only diagonally and stays outside, so the fill
    // spreads only through side neighbours.
    EXPECT_EQ(window->WorkingShape().CellsInShape(), 24);
    EXPECT_TRUE(Button("undoButton")->isEnabled());
    EXPECT_TRUE(window->isVisible());
    // The cursor stays within the shape.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(Image(), Qt::Key_Down);
    // Eight downs from row 3 stop at row 5, the ring's last.
    EXPECT_EQ(Image()->Cursor(), (ShapeCell{5, 2}));
    QTest::keyClick(Image(), Qt::Key_Tab);
    // Tab from the drawing wraps round to the title field.
    EXPECT_EQ(QApplication::focusWidget(), Edit("titleEdit"));
}

TEST_F(DoShapesTest, AWidthOrHeightOutsideFiveToThirtyIsRefusedWithTheFocusInTheField) {
    Open(ShapeEditorMode::New);
    const struct {
        const char* field;
        const char* typed;
        const char* message;
    } refused[] = {
        {"widthEdit", "4", "Width must be between 5 and 30.  Please re-enter width."},
        {"widthEdit", "31", "Width must be between 5 and 30.  Please re-enter width."},
        {"widthEdit", "", "Width must be between 5 and 30.  Please re-enter width."},
        {"heightEdit", "4", "Height must be between 5 and 30.  Please re-enter height."},
        {"heightEdit", "31", "Height must be between 5 and 30.  Please re-enter height."},
        {"heightEdit", "x", "Height must be between 5 and 30.  Please re-enter height."},
    };
    // Each refused value shows one error, keeps the focus in its field and leaves the shape 30 by
    // 30. The field is then reset to 30, so the next case starts from a valid pair.
    for (const auto& c : refused) {
        prompter.Clear();
        TypeAndLeave(c.field, QString::fromLatin1(c.typed));
        ASSERT_EQ(prompter.Messages().size(), 1u) << c.field << " " << c.typed;
        EXPECT_EQ(prompter.Last().text, QString::fromLatin1(c.message));
        EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
        EXPECT_EQ(QApplication::focusWidget(), Edit(c.field)) << c.field << " " << c.typed;
        EXPECT_EQ(window->WorkingShape().Width(), 30);
        EXPECT_EQ(window->WorkingShape().Height(), 30);
        Type(window.get(), c.field, QStringLiteral("30"));
    }

    prompter.Clear();
    const struct {
        const char* field;
        const char* typed;
        int width, height;
    } accepted[] = {
        {"widthEdit", "5", 5, 30}, {"heightEdit", "30", 5, 30}, {"heightEdit", " 7", 5, 7},
        {"widthEdit", "9 ", 9, 7}, {"widthEdit", "30", 30, 7},  {"heightEdit", "5", 30, 5},
    };
    // Applied in order, each changing one side of the shape, with spaces around a number trimmed.
    for (const auto& c : accepted) {
        TypeAndLeave(c.field, QString::fromLatin1(c.typed));
        EXPECT_EQ(window->WorkingShape().Width(), c.width) << c.field << " " << c.typed;
        EXPECT_EQ(window->WorkingShape().Height(), c.height) << c.field << " " << c.typed;
        EXPECT_EQ(Image()->Shown(), window->WorkingShape());
    }
    // Enter applies a field too.
    Type(window.get(), "widthEdit", QStringLiteral("12"));
    QTest::keyClick(Edit("widthEdit"), Qt::Key_Return);
    EXPECT_EQ(Image()->Shown().Width(), 12);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(prompter.Messages().size(), 0u);
    // None of this stores a record, so the file still holds the three it started with.
    EXPECT_EQ(StoredShapes().size(), 3u);
}

TEST_F(DoShapesTest, ShrinkingAndGrowingKeepsTheCellsAndInvertFlipsThemAll) {
    ShapeRecord start = TestShape("Wide", 20, 20);
    Open(ShapeEditorMode::Modify, start, 1);
    // A 10 by 20 shape is drawn with cells of 401 / 20 - 1 = 19 pixels, the height of 20 still
    // setting the size.
    TypeAndLeave("widthEdit", QStringLiteral("10"));
    EXPECT_EQ(Image()->Shown().Width(), 10);
    EXPECT_EQ(Image()->CellSize(), 401 / 20 - 1);
    // Growing back to 20 restores the start exactly, so the cells outside the narrower width were
    // kept.
    TypeAndLeave("widthEdit", QStringLiteral("20"));
    EXPECT_EQ(window->WorkingShape(), start);

    // Undo is left alone by a resize and brings back the cells, not the size.
    Click(window.get(), "rightButton");
    TypeAndLeave("heightEdit", QStringLiteral("8"));
    Click(window.get(), "undoButton");
    // Undo brings back every cell position of the record, but the height stays 8.
    EXPECT_EQ(window->WorkingShape().Height(), 8);
    for (int p = 1; p <= ShapeRecord::kCellCount; ++p)
        ASSERT_EQ(window->WorkingShape().Cell(p), start.Cell(p)) << p;
    TypeAndLeave("heightEdit", QStringLiteral("20"));

    Click(window.get(), "downButton");
    // Alt+R inverts after a down shift, and the invert ends undo. Every one of the kCellCount
    // positions must then be the opposite of the shifted shape, including those beyond the 20 by
    // 20 drawn.
    PressAlt(Qt::Key_R, window.get());
    EXPECT_FALSE(Button("undoButton")->isEnabled());
    ShapeRecord shifted = start;
    ShiftShape(shifted, ShapeShift::Down);
    for (int p = 1; p <= ShapeRecord::kCellCount; ++p)
        ASSERT_NE(window->WorkingShape().Cell(p), shifted.Cell(p)) << p;
    EXPECT_EQ(Image()->Shown(), window->WorkingShape());
}

TEST_F(DoShapesTest, SaveAppendsInNewAndCopyAndRewritesTheRecordInModify) {
    const std::vector<ShapeRecord> before = StoredShapes();
    const struct {
        ShapeEditorMode mode;
        ShapeRecord start;
        int index;
        QString title;     // typed
        std::string name;  // stored
        std::size_t where; // record written
    } cases[] = {
        {ShapeEditorMode::New, ShapeRecord(), -1, QStringLiteral("  Heart  "), "Heart", 3},
        {ShapeEditorMode::Copy, TestShape("Big (2)", 20, 20), -1, QString(), "Big (2)", 3},
        {ShapeEditorMode::Modify, TestShape("Big", 20, 20), 1, QStringLiteral("Caf\u00e9"),
         "Caf\xe9", 1},
    };
    // New appends as record 3 with its title trimmed. Copy keeps the copy's name when nothing is
    // typed and also appends, while Modify rewrites record 1. The é is stored as the single byte
    // 0xE9.
    for (const auto& c : cases) {
        // Each case starts from the same three records.
        WriteShapes(before);
        Open(c.mode, c.start, c.index);
        if (!c.title.isEmpty())
            Edit("titleEdit")->setText(c.title);
        // Every case toggles one cell and sets height 9 before saving, so the stored record must
        // be the working shape with the expected name.
        ClickCell(Qt::LeftButton, 2, 2);
        TypeAndLeave("heightEdit", QStringLiteral("9"));
        ShapeRecord expected = window->WorkingShape();
        expected.SetName(c.name);
        Click(window.get(), "saveButton");
        EXPECT_TRUE(window->Saved());
        EXPECT_FALSE(window->isVisible());
        std::vector<ShapeRecord> after = before;
        if (c.where == after.size())
            after.push_back(expected);
        else
            after[c.where] = expected;
        EXPECT_EQ(StoredShapes(), after) << static_cast<int>(c.mode);
        EXPECT_EQ(StoredShapes()[c.where].Height(), 9);
    }
    EXPECT_EQ(prompter.History().size(), 0u);
}

TEST_F(DoShapesTest, SaveChecksTheHeightFirstAndReportsAFileItCannotOpen) {
    Open(ShapeEditorMode::New);
    Edit("widthEdit")->setText(QStringLiteral("4"));
    Edit("heightEdit")->setText(QStringLiteral("31"));
    Edit("titleEdit")->setFocus();
    // Both fields are out of range, and the height is checked first. Its message and the focus
    // come first, and the width's follow only after the height is put right.
    Click(window.get(), "saveButton");
    ASSERT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Last().text,
              QStringLiteral("Height must be between 5 and 30.  Please re-enter height."));
    EXPECT_EQ(QApplication::focusWidget(), Edit("heightEdit"));
    Edit("heightEdit")->setText(QStringLiteral("10"));
    Edit("titleEdit")->setFocus();
    prompter.Clear();
    Click(window.get(), "saveButton");
    ASSERT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Last().text,
              QStringLiteral("Width must be between 5 and 30.  Please re-enter width."));
    EXPECT_EQ(QApplication::focusWidget(), Edit("widthEdit"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(StoredShapes().size(), 3u);

    // The shape file can be neither opened nor created.
    std::filesystem::remove(ShapePath());
    // A directory in the shape file's place means the file can be neither opened nor created.
    std::filesystem::create_directory(ShapePath());
    Edit("widthEdit")->setText(QStringLiteral("10"));
    prompter.Clear();
    Click(window.get(), "saveButton");
    ASSERT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Last().text, QStringLiteral("Unable to add shape."));
    EXPECT_EQ(prompter.Last().caption, QStringLiteral("Disk Error"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->Saved());
}

TEST_F(DoShapesTest, CancelWritesNothing) {
    // The shape file's bytes before any editing, which each way of cancelling must leave
    // unchanged.
    const std::string bytes = test::ReadBytes(ShapePath());
    for (int way = 0; way < 3; ++way) {
        Open(ShapeEditorMode::Modify, TestShape("Big", 20, 20), 1);
        // Changes are made first, so that any save would show in the file.
        ClickCell(Qt::LeftButton, 1, 1);
        Click(window.get(), "leftButton");
        if (way == 0) {
            PressAlt(Qt::Key_C, window.get());
        } else if (way == 1) {
            // Nor does a refused height hold up Escape.
            Type(window.get(), "heightEdit", QStringLiteral("99"));
            QTest::keyClick(Edit("heightEdit"), Qt::Key_Escape);
        } else {
            // A refused width in the field does not hold up a click on Cancel.
            Type(window.get(), "widthEdit", QStringLiteral("3"));
            QTest::mouseClick(Button("cancelButton"), Qt::LeftButton);
        }
        EXPECT_FALSE(window->isVisible()) << way;
        EXPECT_FALSE(window->Saved()) << way;
        EXPECT_EQ(test::ReadBytes(ShapePath()), bytes) << way;
    }
    EXPECT_EQ(prompter.History().size(), 0u);
}

TEST_F(DoShapesTest, Screenshots) {
    for (const double factor : {1.0, 1.6}) {
        // context.factor scales the window, and the drawing's width must follow it; 401 * 1.6 =
        // 641.6 rounds to 642.
        context.factor = factor;
        context.screen = QSize(1024, 768);
        Open(ShapeEditorMode::Modify, TestShape("Diamond", 15, 12), 2);
        // The drawing scales with the window, and clicks find their cells at any scale.
        EXPECT_EQ(Image()->width(), std::lround(401 * factor));
        // Row 12, column 15 is the far corner of this 15 by 12 shape, so the click tests the
        // scaled cell lookup at its edge.
        ClickCell(Qt::LeftButton, 12, 15);
        EXPECT_TRUE(window->WorkingShape().Cell(12, 15));
        const QString dir = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR");
        // Screenshots are written only when a directory is given.
        if (!dir.isEmpty())
            window->grab().save(QStringLiteral("%1/do_shapes_%2.png").arg(dir).arg(factor));
    }
}

TEST_F(DoShapesTest, AStoredNameLongerThanTheFieldIsKept) {
    const std::string longName(45, 'L');
    Open(ShapeEditorMode::Modify, TestShape(longName, 20, 20), 1);
    // The 45-character stored name must appear whole in the field and survive a save.
    EXPECT_EQ(Edit("titleEdit")->text(), QString::fromLatin1(longName.c_str()));
    Click(window.get(), "saveButton");
    EXPECT_EQ(StoredShapes()[1].Name(), longName);

    // A new name is typed into 30 characters at most.
    Open(ShapeEditorMode::New);
    Type(window.get(), "titleEdit", QString(40, QLatin1Char('x')));
    // Typing is cut off at 30 characters.
    EXPECT_EQ(Edit("titleEdit")->text().size(), 30);
}

// Runs action on the shape editor once a window opened over another modal one has shown it.
void OnNextEditor(std::function<void(TDoShapes*)> action) {
    // A repeating 5 ms timer on the heap, so that it keeps polling after this returns. It is
    // stopped and left to deleteLater once the editor is found, or after 2000 attempts, about ten
    // seconds.
    auto* timer = new QTimer();
    timer->setInterval(5);
    // The counter is shared because the lambda is copied into the connection.
    auto attempts = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action = std::move(action), attempts] {
        auto* editor = qobject_cast<TDoShapes*>(QApplication::activeModalWidget());
        if (editor && editor->isVisible()) {
            timer->stop();
            timer->deleteLater();
            editor->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
            action(editor);
        } else if (++*attempts > 2000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the shape editor did not open";
        }
    });
    timer->start();
}

// The real editor, opened by the shape lists.
class ShapeEditorWiringTest : public ShapeWindowTest {
protected:
    void SetUp() override {
        ShapeWindowTest::SetUp();
        ShapeEditor() = DefaultShapeEditor();
    }
};

TEST_F(ShapeEditorWiringTest, CtrlHOpensShapesAndItsNewOpensTheShapeCreator) {
    Main().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    bool editorSeen = false;
    // Everything here runs while the Shapes list is open, after the Ctrl+H below, and each editor
    // step is queued before the Alt key that opens it.
    OnNextModalOf<TSelectShapes>([&](TSelectShapes* shapes) {
        EXPECT_EQ(shapes->windowTitle(), QStringLiteral("Shapes"));
        OnNextEditor([&](TDoShapes* editor) {
            editorSeen = true;
            EXPECT_EQ(editor->windowTitle(), QStringLiteral("Shape Creator"));
            EXPECT_EQ(Find<QLineEdit>(editor, "titleEdit")->text(), QStringLiteral("New Layout"));
            Type(editor, "titleEdit", QStringLiteral("Heart"));
            Click(editor, "saveButton");
        });
        shapes->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(shapes));
        PressAlt(Qt::Key_N, shapes);
        auto* list = Find<QListWidget>(shapes, "shapeListBox");
        // The new shape is listed as width x height and name, is selected, and becomes the main
        // window's current shape.
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("30x30 Heart"));
        ShapeRecord heart = ShapeRecord::Blank("New Layout", 30, 30);
        heart.SetName("Heart");
        EXPECT_EQ(Main().CurrentShape(), heart);

        // Copy starts from the selected shape, named as its copy.
        list->setCurrentRow(0); // 15x15 Diamond
        OnNextEditor([&](TDoShapes* editor) {
            EXPECT_EQ(Find<QLineEdit>(editor, "titleEdit")->text(), QStringLiteral("Diamond (2)"));
            EXPECT_EQ(editor->WorkingShape().Width(), 15);
            Click(editor, "saveButton");
        });
        shapes->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(shapes));
        PressAlt(Qt::Key_O, shapes);
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("15x15 Diamond (2)"));

        // Modify rewrites the selected record; Cancel leaves the file as it was.
        list->setCurrentRow(2); // 20x20 Big, record 1
        // Row 2 of the list is record 1 of the file, so the list is not in file order. The first
        // Modify is cancelled by Escape, and the second sets the width to 25 and saves.
        OnNextEditor([&](TDoShapes* editor) { QTest::keyClick(editor, Qt::Key_Escape); });
        shapes->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(shapes));
        PressAlt(Qt::Key_M, shapes);
        OnNextEditor([&](TDoShapes* editor) {
            Type(editor, "widthEdit", QStringLiteral("25"));
            Click(editor, "saveButton");
        });
        shapes->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(shapes));
        PressAlt(Qt::Key_M, shapes);
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("25x20 Big"));
        shapes->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(shapes));
        // Alt+X should close the list; if it is still visible, reject closes it so that the Ctrl+H
        // press below returns.
        PressAlt(Qt::Key_X, shapes);
        if (shapes->isVisible())
            shapes->reject();
    });
    QTest::keyClick(&Main(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(editorSeen);

    const std::vector<ShapeRecord> stored = StoredShapes();
    // Three records at the start, plus Heart and the Diamond copy, while the Modify rewrote record
    // 1 in place.
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(stored[1].Width(), 25);
    EXPECT_EQ(stored[1].Name(), "Big");
    EXPECT_EQ(stored[3].EntryText(), "30x30 Heart");
    // Heart is the blank new shape, with all 30 * 30 = 900 cells inside.
    EXPECT_EQ(stored[3].CellsInShape(), 900);
    ShapeRecord copy = TestShape("Diamond", 15, 15);
    copy.SetName("Diamond (2)");
    EXPECT_EQ(stored[4], copy);
    EXPECT_EQ(prompter.Messages().size(), 0u);
}

} // namespace
} // namespace vorlane::testing
