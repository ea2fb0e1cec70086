/*
 * Tests the shape panel inside a dialog of the editor's size. It checks which shape the panel
 * selects on opening in create and modify mode, which buttons it enables, and how locking turns
 * off the list and buttons. It also checks what the panel stores in the settings after a selection
 * or a delete, how its picture draws a shape, and how the picture scales. Each test calls Open,
 * which replaces any previous host window and waits until the new one is active. Showing the host
 * runs FormShow, which fills the list and selects a row.
 */
#include "shape_fixture.h"

#include "support/gui_helpers.h"
#include "ui/common/vorlane_dialog.h"
#include "ui/shapes/shape_panel.h"
#include "ui/shapes/shape_picture_box.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace vorlane::testing {
namespace {

// Every button of the panel, checked together where all of them must share one enabled state.
constexpr const char* kButtons[] = {"modifyShapeButton", "deleteShapeButton", "copyShapeButton",
                                    "newShapeButton",    "importShapeButton", "exportShapeButton"};

// A window of the editor's size holding the panel where the editor would place it.
class Host : public VorlaneDialog {
public:
    Host(TMainWin& main, bool modifyMode)
        : VorlaneDialog(main.Context(), 632, 444), panel(new ShapePanel(main, modifyMode, this)) {
        panel->setGeometry(308, 236, ShapePanel::kDesignWidth, ShapePanel::kDesignHeight);
    }
    ShapePanel* panel;

protected:
    // The list is filled only when the window is shown, so the show() in Open is what puts the
    // rows in and selects the remembered one.
    void FormShow() override { panel->FillAndSelect(); }
};

class ShapePanelTest : public ShapeWindowTest {
protected:
    Host& Open(bool modifyMode) {
        // Assigning a new Host destroys the host a previous Open made, so the loops below get one
        // fresh window per case.
        host = std::make_unique<Host>(Main(), modifyMode);
        host->show();
        host->activateWindow();
        // The keyboard checks below need the host to be active; a failure here is reported and the
        // test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(host.get()));
        return *host;
    }

    QListWidget* List() { return Find<QListWidget>(host.get(), "shapeListBox"); }
    // Gives an empty string when no row is current, so a comparison fails instead of dereferencing
    // null.
    QString Selected() { return List()->currentItem() ? List()->currentItem()->text() : QString(); }

    std::unique_ptr<Host> host;
};

TEST_F(ShapePanelTest, CreateModeSelectsTheRememberedShapeAndRemembersEachSelection) {
    struct Case {
        int lastShape;
        const char* selected;
    } cases[] = {{1, "20x20 Big"}, {0, "5x5 Small"}, {3, "15x15 Diamond"}, {-7, "15x15 Diamond"}};
    for (const Case& c : cases) {
        Main().Context().settings.LastShape = c.lastShape;
        Open(false);
        EXPECT_EQ(Selected(), QString::fromLatin1(c.selected)) << c.lastShape;
        for (const char* name : kButtons)
            EXPECT_TRUE(Find<QPushButton>(host.get(), name)->isEnabled()) << name;
    }
    // Big (1) from a choice of the list by keyboard.
    List()->setFocus();
    // After the loop the -7 case left Diamond selected, so one Down moves to Big, record 1. The
    // change of row alone must update the setting, the main window's shape and the picture.
    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_EQ(Selected(), QStringLiteral("20x20 Big"));
    EXPECT_EQ(Main().Context().settings.LastShape, 1);
    EXPECT_EQ(Main().CurrentShape(), TestShape("Big", 20, 20));
    EXPECT_EQ(Find<ShapePictureBox>(host.get(), "shapePicture")->Shown(), TestShape("Big", 20, 20));
}

TEST_F(ShapePanelTest, ModifyModeListsThePuzzlesOwnShapeFirstAndLocksThePanel) {
    PuzzleRecord& puzzle = Main().WorkingRecord();
    puzzle.SetGridWidth(12);
    puzzle.SetGridHeight(10);
    puzzle.SetWordGridCell(1, 'A');
    // Cells are indexed (row - 1) * 50 + column, as shape_to_puzzle_test reads them, so this
    // letter sits in row 3, column 3 of the 12 x 10 grid. Cell 2 holds no letter and must come out
    // as outside the shape.
    puzzle.SetWordGridCell(2 * 50 + 3, 'B');
    // A remembered shape is set to show that modify mode still selects the puzzle's own shape
    // first.
    Main().Context().settings.LastShape = 1;
    Open(true);
    EXPECT_EQ(List()->item(0)->text(), QStringLiteral("12x10 <Current Puzzle>"));
    EXPECT_EQ(Selected(), QStringLiteral("12x10 <Current Puzzle>"));
    const ShapeRecord expected = ShapeRecord::FromPuzzle(puzzle);
    EXPECT_EQ(Main().CurrentShape(), expected);
    EXPECT_EQ(Main().CurrentShape().Name(), "<Current Puzzle>");
    EXPECT_TRUE(Main().CurrentShape().Cell(2 * 50 + 3));
    EXPECT_FALSE(Main().CurrentShape().Cell(2));
    EXPECT_EQ(Find<ShapePictureBox>(host.get(), "shapePicture")->Shown(), expected);
    // Modify and Delete have nothing to work on for the puzzle's own shape.
    EXPECT_FALSE(Find<QPushButton>(host.get(), "modifyShapeButton")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(host.get(), "deleteShapeButton")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(host.get(), "copyShapeButton")->isEnabled());

    host->panel->SetLocked(true);
    EXPECT_FALSE(List()->isEnabled());
    for (const char* name : kButtons)
        EXPECT_FALSE(Find<QPushButton>(host.get(), name)->isEnabled()) << name;
    // A locked panel keeps its buttons off whatever the selection does.
    List()->setCurrentRow(1);
    for (const char* name : kButtons)
        EXPECT_FALSE(Find<QPushButton>(host.get(), name)->isEnabled()) << name;

    host->panel->SetLocked(false);
    EXPECT_TRUE(Find<QPushButton>(host.get(), "modifyShapeButton")->isEnabled());
    // Neither the lock nor the rebuilt shape touches the remembered shape of create mode.
    List()->setCurrentRow(0);
    EXPECT_EQ(Main().CurrentShape(), expected);
}

TEST_F(ShapePanelTest, AfterADeleteThePanelRemembersTheShapeNowSelected) {
    Main().Context().settings.LastShape = 0; // 5x5 Small, the last row
    Open(false);
    // The Yes must be queued before the key, because the question is asked while Alt+D is being
    // handled.
    prompter.AnswerYes();
    PressAlt(Qt::Key_D, host.get());
    ASSERT_FALSE(prompter.Messages().empty());
    EXPECT_EQ(prompter.Messages().front().text,
              QStringLiteral("Are you sure you want to delete \"5x5 Small\"?"));
    EXPECT_EQ(Selected(), QStringLiteral("20x20 Big"));
    // Big was record 1 and is now record 0.
    EXPECT_EQ(Main().Context().settings.LastShape, 0);
    EXPECT_EQ(Main().CurrentShape(), TestShape("Big", 20, 20));
}

TEST_F(ShapePanelTest, ThePictureShowsTheShapeInBlackOnAWhiteGridOfSquareCells) {
    ShapeRecord shape = ShapeRecord::Blank("Corner", 10, 5);
    // Every cell is cleared first, so only the two cells set below are black.
    for (int p = 1; p <= ShapeRecord::kCellCount; ++p)
        shape.SetCell(p, false);
    // SetCell takes row, then column: (1, 1) is the top left and (5, 10) the bottom right of 10
    // columns by 5 rows, drawn around x = 9 * 14 + 7 = 133, y = 4 * 14 + 7 = 63.
    shape.SetCell(1, 1, true);
    shape.SetCell(5, 10, true);
    WriteShapes({shape});
    Open(false);
    const QImage image = Find<ShapePictureBox>(host.get(), "shapePicture")->grab().toImage();
    ASSERT_EQ(image.size(), QSize(148, 148));
    const int c = 14; // 148 div 10 = 14, 148 div 5 = 29: the smaller
    const auto at = [&](int x, int y) { return image.pixelColor(x, y); };
    EXPECT_EQ(at(c / 2, c / 2), QColor(Qt::black));                 // cell (1, 1)
    EXPECT_EQ(at(c + c / 2, c / 2), QColor(Qt::white));             // cell (1, 2)
    EXPECT_EQ(at(9 * c + c / 2, 4 * c + c / 2), QColor(Qt::black)); // cell (5, 10)
    EXPECT_EQ(at(c, c / 2), QColor(Qt::black));                     // the line between them
    EXPECT_EQ(at(c + c / 2, c), QColor(Qt::black));                 // a line under a white cell
    // Below the fifth row the picture shows the button face, not the grid.
    EXPECT_EQ(at(c / 2, 5 * c + 10), host->palette().color(QPalette::Button));
}

TEST_F(ShapePanelTest, Screenshots) {
    Main();
    // At factor 1.6 the picture must be lround(148 * 1.6) = lround(236.8) = 237 pixels wide.
    for (const auto& [screen, factor] : {std::pair{640, 1.0}, std::pair{1024, 1.6}}) {
        context.factor = factor;
        context.screen = screen == 640 ? QSize(640, 480) : QSize(1024, 768);
        Open(false);
        auto* picture = Find<ShapePictureBox>(host.get(), "shapePicture");
        EXPECT_EQ(picture->width(), std::lround(148 * factor));
        const QString dir = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR");
        // Images are written only when the environment names a folder; otherwise the loop checks
        // only the width.
        if (!dir.isEmpty())
            host->panel->grab().save(
                QDir(dir).filePath(QStringLiteral("shape_panel_%1.png").arg(screen)));
    }
}

} // namespace
} // namespace vorlane::testing
