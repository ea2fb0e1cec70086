/*
 * Tests the page layout designer window on its own. A fixture builds a temporary program folder
 * with settings at zoom medium, opens TDoPages without blocking in New, Modify or Copy mode on a
 * given layout, and drives its page widget with mouse and key events. Layouts are built in memory
 * from objects whose bounds are in design pixels at the layout's saved zoom; the window rescales
 * them to the current zoom when it opens and saves at that zoom. After each save the layout file
 * in the program directory is read back, to check what Modify overwrites and what Copy and New
 * append. Object dialogs are injected through ObjectDialogs: some tests replace them with lambdas,
 * others answer the program's own dialogs with queued modal handlers.
 */
#include "core/test_collections.h"
#include "layouts/layout_geometry.h"
#include "layouts/page_design.h"
#include "layouts/page_layout_file.h"
#include "support/gui_helpers.h"
#include "support/program_folders.h"
#include "support/scripted_prompter.h"
#include "ui/common/app_context.h"
#include "ui/layouts/do_pages.h"
#include "ui/layouts/size_location.h"
#include "ui/main/help_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vorlane;
using namespace vorlane::testing;

namespace {

// Keeps the kind's defaults from NewObject but sets the name and bounds, so tests can place
// rectangles directly in design pixels.
PageObject Object(PageObjectKind kind, const std::string& name, DesignRect bounds) {
    PageObject object = NewObject(kind, 0, 0, 72, 0);
    object.SetObjectName(name);
    object.SetBounds(bounds);
    return object;
}

// A Letter page saved at zoom medium holding the given objects.
PageLayoutRecord LayoutOf(const std::vector<PageObject>& objects, int zoom = 2) {
    // NewPage supplies the Letter page. Zoom 2 is the medium zoom, whose action is checked at zoom
    // 2, while zoom 1 checks smallAction.
    PageLayoutRecord layout = NewPage();
    layout.SetLayoutName("Mine");
    layout.SetDesignZoom(static_cast<std::int16_t>(zoom));
    for (const PageObject& object : objects)
        layout.AddObject(object);
    return layout;
}

// Object names in list order, starting at 1 and joined by spaces. Later objects lie above earlier
// ones, so four objects named 1 to 4 give "1 2 3 4", bottom to top.
std::string Order(const PageLayoutRecord& layout) {
    std::string order;
    for (int k = 1; k <= layout.UsedObjectCount(); ++k)
        order += (k > 1 ? " " : "") + layout.Object(k).ObjectName();
    return order;
}

struct Designer : ::testing::Test {
    // At zoom medium a Letter page is 612 by 792, so a point clicked on the page is the same point
    // in design coordinates.
    Designer() {
        UseTestFolders(context, prompter, start);
        context.settings = TestSettings(start);
        context.settings.Zoom = 2;
    }

    // Assigning window destroys the designer opened before, so a reference returned by an earlier
    // Open must not be used after the next one. record is the file index that Modify writes over.
    TDoPages& Open(PageDesignerMode mode, const PageLayoutRecord& layout = PageLayoutRecord(),
                   int record = 0) {
        window = std::make_unique<TDoPages>(context, mode, record, layout, dialogs);
        // Shown without blocking, so that the windows it opens are the modal ones.
        window->setModal(false);
        window->show();
        window->activateWindow();
        ProcessEvents();
        return *window;
    }

    // Built on each call from context.programDir, so it follows a test that changes that folder.
    PageLayoutFile File() const { return PageLayoutFile::InProgramDirectory(context.programDir); }
    // Reads every record in file order; a failed read is reported but the record is still added,
    // keeping the indices in line with the file.
    std::vector<PageLayoutRecord> Records() const {
        std::vector<PageLayoutRecord> records;
        const PageLayoutFile file = File();
        for (int n = 0; n < file.Count(); ++n) {
            PageLayoutRecord r;
            EXPECT_TRUE(file.Read(n, r));
            records.push_back(r);
        }
        return records;
    }

    QWidget* W() { return window.get(); }
    // Clicks go to the page widget, whose coordinates equal design pixels at zoom medium.
    void LeftClick(QPoint at) { QTest::mouseClick(window->Page(), Qt::LeftButton, {}, at); }
    void RightClick(QPoint at) { QTest::mouseClick(window->Page(), Qt::RightButton, {}, at); }
    // The move to the midpoint gives the page a move event before the last one, so the drag is
    // seen while the button is held.
    void Drag(QPoint from, QPoint to) {
        QTest::mousePress(window->Page(), Qt::LeftButton, {}, from);
        QTest::mouseMove(window->Page(), (from + to) / 2);
        QTest::mouseMove(window->Page(), to);
        QTest::mouseRelease(window->Page(), Qt::LeftButton, {}, to);
    }
    // Shortcuts fire only in the active window, so Key activates the window and waits up to two
    // seconds. Events are processed before and after the key, so its effects are in place when Key
    // returns.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get(), 2000));
        ProcessEvents();
        QTest::keyClick(window.get(), key, modifiers);
        ProcessEvents();
    }
    // Looks an action up by object name and reports a missing one with its name.
    QAction* Action(const char* name) {
        auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    // Fires a popup action as the menu would, only if it is enabled, and then hides the popup menu
    // itself, since triggering the action does not close it.
    void Popup(const char* name) {
        QAction* action = Action(name);
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
        window->PopupMenu()->hide();
        ProcessEvents();
    }
    // Selects a paper by its text, so the window reacts as it does to a choice in the combo box.
    void ChoosePaper(const char* paper) {
        auto* box = Find<QComboBox>(W(), "paperComboBox");
        box->setCurrentIndex(box->findText(QString::fromLatin1(paper)));
        ProcessEvents();
    }
    // Only the latest message is compared.
    void ExpectMessage(const QString& text, const QString& caption) {
        ASSERT_FALSE(prompter.Messages().empty());
        EXPECT_EQ(prompter.Messages().back().text, text);
        EXPECT_EQ(prompter.Messages().back().caption, caption);
    }

    // window is declared last, so it is destroyed before the dialogs, context and prompter it was
    // built with.
    test::TempDir start;
    ScriptedPrompter prompter;
    AppContext context;
    ObjectDialogs dialogs;
    std::unique_ptr<TDoPages> window;
};

TEST_F(Designer, OpensForANewPage) {
    TDoPages& d = Open(PageDesignerMode::New);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Page Creator"));
    EXPECT_EQ(Find<QLineEdit>(W(), "nameEdit")->text(), QStringLiteral("New Page"));
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>(W(), "nameEdit"));
    EXPECT_EQ(Find<QComboBox>(W(), "paperComboBox")->currentText(), QStringLiteral("Letter"));
    EXPECT_TRUE(Find<QRadioButton>(W(), "portraitRadioButton")->isChecked());
    EXPECT_FALSE(Find<QLineEdit>(W(), "customWidthEdit")->isVisible());
    EXPECT_FALSE(Find<QCheckBox>(W(), "inchesCheckBox")->isVisible());
    EXPECT_EQ(Find<QLineEdit>(W(), "customWidthEdit")->text(), QStringLiteral("8.50"));
    // On an empty page every placement button starts enabled.
    for (const char* name : {"titleButton", "puzzleButton", "wordsButton", "bonusButton",
                             "textButton", "bitmapButton", "rectangleButton", "circleButton"})
        EXPECT_TRUE(Find<QPushButton>(W(), name)->isEnabled()) << name;
    // The objects menu has one action per object, and a new page has none, so obj1Action is
    // hidden.
    EXPECT_FALSE(Action("obj1Action")->isVisible());
    EXPECT_TRUE(Action("mediumAction")->isChecked());
    // The page at 72 design pixels per inch.
    EXPECT_EQ(d.Page()->size(), QSize(612, 792));
    EXPECT_EQ(d.Layout().DesignWidth(), 612);
    EXPECT_EQ(d.Layout().DesignHeight(), 792);
    EXPECT_TRUE(prompter.Messages().empty());
    // Enter in the name field presses no button.
    QTest::keyClick(Find<QLineEdit>(W(), "nameEdit"), Qt::Key_Return);
    // Armed is set only by a placement button, so it stays empty here.
    EXPECT_FALSE(d.Armed().has_value());
    EXPECT_TRUE(d.isVisible());
}

TEST_F(Designer, OpensALayoutAtTheCurrentZoom) {
    // Saved at zoom large, opened at zoom small: every rectangle at half its size, truncated.
    PageLayoutRecord large =
        LayoutOf({Object(PageObjectKind::Title, "Title", {97, 51, 289, 75}),
                  Object(PageObjectKind::PuzzleGrid, "Puzzle", {100, 100, 389, 389})},
                 3);
    // The layout is stored first, so the save below has a record to write over.
    ASSERT_EQ(File().Append(large), SaveResult::Saved);
    context.settings.Zoom = 1;
    TDoPages& d = Open(PageDesignerMode::Modify, large, 0);
    // For example, the title 97, 51, 289, 75 halved becomes 48.5, 25.5, 144.5, 37.5, truncated to
    // 48, 25, 144, 37.
    EXPECT_EQ(d.Layout().Object(1).Bounds(), (DesignRect{48, 25, 144, 37}));
    EXPECT_EQ(d.Layout().Object(2).Bounds(), (DesignRect{50, 50, 194, 194}));
    EXPECT_TRUE(Action("smallAction")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(W(), "nameEdit")->text(), QStringLiteral("Mine"));
    EXPECT_EQ(Action("obj1Action")->text(), QStringLiteral("Title"));
    EXPECT_EQ(Action("obj2Action")->text(), QStringLiteral("Puzzle"));
    EXPECT_FALSE(Action("obj3Action")->isVisible());
    // Title and puzzle are already on the page, so their one-per-layout buttons are off; words is
    // not placed yet and stays on.
    EXPECT_FALSE(Find<QPushButton>(W(), "titleButton")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(W(), "puzzleButton")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(W(), "wordsButton")->isEnabled());

    Click(W(), "saveButton");
    EXPECT_TRUE(d.Saved());
    const std::vector<PageLayoutRecord> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].DesignZoom(), 1);
    // Saved at the small zoom: 8.5 inches times 48 is 408 and 11 inches times 48 is 528, as the
    // small page size elsewhere shows.
    EXPECT_EQ(records[0].DesignWidth(), 408);
    EXPECT_EQ(records[0].DesignHeight(), 528);
    EXPECT_EQ(records[0].Object(1).Bounds(), (DesignRect{48, 25, 144, 37}));
}

TEST_F(Designer, PlacesEachKindAtAClickWithItsDefaultSize) {
    // Each kind with the name it gets and its default size. For example, the title's 144 by 18 is
    // two inches by a quarter inch.
    const struct {
        const char* button;
        const char* name;
        int w, h; // at 72 per inch
    } kinds[] = {{"titleButton", "Title", 144, 18},
                 {"puzzleButton", "Puzzle", 216, 216},
                 {"wordsButton", "Words / Clues", 144, 216},
                 {"bonusButton", "Bonus Question", 288, 18},
                 {"textButton", "Text 1", 144, 144},
                 {"bitmapButton", "Bitmap 1", 144, 144},
                 {"rectangleButton", "Rectangle 1", 144, 144},
                 {"circleButton", "Circle 1", 144, 144}};
    TDoPages& d = Open(PageDesignerMode::New);
    int k = 0;
    for (const auto& kind : kinds) {
        Click(W(), kind.button);
        EXPECT_TRUE(Find<QPushButton>(W(), kind.button)->isChecked());
        EXPECT_TRUE(d.Armed().has_value());
        // Each click point moves further down and right, for example (120, 150) for the third
        // kind.
        const QPoint at(20 + 50 * k, 30 + 60 * k);
        LeftClick(at);
        ++k;
        ASSERT_EQ(d.Layout().UsedObjectCount(), k) << kind.button;
        const PageObject placed = d.Layout().Object(k);
        EXPECT_EQ(placed.ObjectName(), kind.name);
        // The click point becomes the top-left corner, and the size is the kind's default.
        EXPECT_EQ(placed.Bounds(), (DesignRect{at.x(), at.y(), at.x() + kind.w, at.y() + kind.h}))
            << kind.button;
        // Placing an object disarms its button, so each placement needs its own click on the
        // button.
        EXPECT_FALSE(d.Armed().has_value());
        EXPECT_FALSE(Find<QPushButton>(W(), kind.button)->isChecked());
        EXPECT_EQ(Action(("obj" + std::to_string(k) + "Action").c_str())->text(),
                  QString::fromLatin1(kind.name));
    }
    // The one-per-layout kinds are placed; the others can be placed again.
    for (const char* name : {"titleButton", "puzzleButton", "wordsButton", "bonusButton"})
        EXPECT_FALSE(Find<QPushButton>(W(), name)->isEnabled()) << name;
    Click(W(), "textButton");
    LeftClick(QPoint(5, 5));
    // Numbering continues per kind: the second text object is named Text 2.
    EXPECT_EQ(d.Layout().Object(9).ObjectName(), "Text 2");

    // A second click on an armed button disarms it; a click on the page then only selects.
    Click(W(), "circleButton");
    Click(W(), "circleButton");
    EXPECT_FALSE(d.Armed().has_value());
    LeftClick(QPoint(600, 780));
    EXPECT_EQ(d.Layout().UsedObjectCount(), 9);

    // From the keyboard: an armed button and Enter on the page.
    Click(W(), "rectangleButton");
    d.Page()->setFocus();
    QTest::keyClick(d.Page(), Qt::Key_Return);
    EXPECT_EQ(d.Layout().UsedObjectCount(), 10);
    // With no mouse point, Enter places the object with its top-left corner at the page origin.
    EXPECT_EQ(d.Layout().Object(10).Bounds(), (DesignRect{0, 0, 144, 144}));
}

TEST_F(Designer, TwentyObjectsDisableEveryPlacementButton) {
    // One title plus nineteen rectangles reaches the limit of twenty objects.
    std::vector<PageObject> objects = {Object(PageObjectKind::Title, "Title", {0, 0, 50, 20})};
    for (int i = 0; i < 19; ++i)
        objects.push_back(Object(PageObjectKind::Rectangle, "R", {0, 30 + i, 40, 60 + i}));
    TDoPages& d = Open(PageDesignerMode::Modify, LayoutOf(objects));
    // At twenty objects, every checkable button is disabled.
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->isCheckable()) {
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        }
    EXPECT_TRUE(Action("obj20Action")->isVisible());
    // Deleting one gives back every kind that may be placed again.
    Action("obj20Action")->trigger();
    // obj20Action opened the popup on object 20, so Delete removes that object.
    Popup("popDeleteAction");
    EXPECT_EQ(d.Layout().UsedObjectCount(), 19);
    EXPECT_FALSE(Action("obj20Action")->isVisible());
    // The title button stays off because the remaining title still counts.
    EXPECT_FALSE(Find<QPushButton>(W(), "titleButton")->isEnabled());
    for (const char* name : {"puzzleButton", "wordsButton", "bonusButton", "textButton",
                             "bitmapButton", "rectangleButton", "circleButton"})
        EXPECT_TRUE(Find<QPushButton>(W(), name)->isEnabled()) << name;
}

TEST_F(Designer, SelectsAndMovesWithTheHand) {
    TDoPages& d =
        Open(PageDesignerMode::Modify,
             LayoutOf({Object(PageObjectKind::Text, "Text 1", {100, 100, 244, 244}),
                       Object(PageObjectKind::Circle, "Circle 1", {200, 200, 300, 300})}));
    LeftClick(QPoint(150, 150));
    EXPECT_EQ(d.Selected(), 1);
    EXPECT_EQ(d.Page()->Selected(), 1);
    // Over the selected object the hand, over a handle a sizing cursor, elsewhere the arrow.
    const struct {
        QPoint at;
        Qt::CursorShape shape;
    } cursors[] = {{{150, 150}, Qt::OpenHandCursor},  {{100, 100}, Qt::SizeFDiagCursor},
                   {{243, 243}, Qt::SizeFDiagCursor}, {{243, 100}, Qt::SizeBDiagCursor},
                   {{100, 243}, Qt::SizeBDiagCursor}, {{172, 100}, Qt::SizeVerCursor},
                   {{172, 244}, Qt::SizeVerCursor},   {{100, 172}, Qt::SizeHorCursor},
                   {{244, 172}, Qt::SizeHorCursor},   {{400, 400}, Qt::ArrowCursor},
                   {{280, 280}, Qt::ArrowCursor}};
    for (const auto& c : cursors) {
        QTest::mouseMove(d.Page(), c.at);
        ProcessEvents();
        EXPECT_EQ(d.Page()->cursor().shape(), c.shape) << c.at.x() << "," << c.at.y();
    }
    // Moved partly off the page, it keeps its coordinates.
    Drag(QPoint(150, 150), QPoint(20, 160));
    // The drag moves by (-130, +10): 100 - 130 gives Left -30 and 100 + 10 gives Top 110, and the
    // negative Left is kept.
    EXPECT_EQ(d.Layout().Object(1).Bounds(), (DesignRect{-30, 110, 114, 254}));
    EXPECT_EQ(d.Selected(), 1);
    // Release clears the drag frame.
    EXPECT_FALSE(d.Page()->Frame().has_value());
    // A click on a handle, even where it lies outside the object, keeps the selection.
    LeftClick(QPoint(-29, 109));
    EXPECT_EQ(d.Selected(), 1);
    // A click where the circle lies over nothing selected selects it; on no object, nothing.
    LeftClick(QPoint(280, 280));
    EXPECT_EQ(d.Selected(), 2);
    LeftClick(QPoint(500, 500));
    EXPECT_EQ(d.Selected(), 0);
    // Without a selection a drag moves nothing.
    Drag(QPoint(250, 250), QPoint(260, 270));
    // Without a selection, the drag left the circle where it was.
    EXPECT_EQ(d.Layout().Object(2).Bounds(), (DesignRect{200, 200, 300, 300}));
}

TEST_F(Designer, EachHandleMovesItsEdgesAndRectanglesComeOutNormalised) {
    const DesignRect start{100, 100, 200, 160}; // midpoints 150, 130
    // Each handle moves only its own edges. For example, the left-middle handle at (100, 130)
    // moved by (10, 5) changes Left to 110 and leaves Top at 100.
    const struct {
        QPoint handle;
        QPoint offset;
        DesignRect after;
    } cases[] = {
        {{100, 100}, {10, 5}, {110, 105, 200, 160}},
        {{150, 100}, {10, 5}, {100, 105, 200, 160}},
        {{199, 100}, {10, 5}, {100, 105, 210, 160}},
        {{100, 130}, {10, 5}, {110, 100, 200, 160}},
        {{199, 130}, {10, 5}, {100, 100, 210, 160}},
        {{100, 159}, {10, 5}, {110, 100, 200, 165}},
        {{150, 159}, {10, 5}, {100, 100, 200, 165}},
        {{199, 159}, {10, 5}, {100, 100, 210, 165}},
        // The top-left handle dragged past the bottom-right corner.
        {{100, 100}, {150, 100}, {200, 160, 250, 200}},
        {{199, 159}, {-150, -100}, {50, 60, 100, 100}},
    };
    // In the last two cases a corner passes the opposite one. Top-left moved by (150, 100) ends at
    // (250, 200), beyond the corner at (200, 160), and the stored rectangle comes out as 200, 160,
    // 250, 200. Each case opens a fresh designer, since every drag changes the rectangle.
    for (const auto& c : cases) {
        TDoPages& d = Open(PageDesignerMode::Modify,
                           LayoutOf({Object(PageObjectKind::Rectangle, "Rectangle 1", start)}));
        // A click on the centre selects the rectangle, so its handles respond to the drag.
        LeftClick(QPoint(150, 130));
        ASSERT_EQ(d.Selected(), 1);
        Drag(c.handle, c.handle + c.offset);
        const DesignRect r = d.Layout().Object(1).Bounds();
        EXPECT_EQ(r, c.after) << c.handle.x() << "," << c.handle.y();
        EXPECT_LT(r.Left, r.Right);
        EXPECT_LT(r.Top, r.Bottom);
    }
}

TEST_F(Designer, RightClickOpensThePopupForTheUpperObject) {
    TDoPages& d =
        Open(PageDesignerMode::Modify,
             LayoutOf({Object(PageObjectKind::Title, "Title", {10, 10, 200, 100}),
                       Object(PageObjectKind::Bitmap, "Bitmap 1", {50, 50, 150, 150}),
                       Object(PageObjectKind::Circle, "Circle 1", {300, 300, 400, 400})}));
    // The point (60, 60) lies in both the title and the bitmap, and the later object, the bitmap,
    // gets the popup.
    RightClick(QPoint(60, 60));
    EXPECT_EQ(d.PopupObject(), 2);
    EXPECT_TRUE(d.PopupMenu()->isVisible());
    const auto enabled = [this](const char* name) { return Action(name)->isEnabled(); };
    // A bitmap: its properties hold the tile option.
    EXPECT_TRUE(enabled("popSizeAction"));
    EXPECT_TRUE(enabled("popPropertiesAction"));
    EXPECT_TRUE(enabled("popBorderAction"));
    EXPECT_FALSE(enabled("popFillAction"));
    EXPECT_FALSE(enabled("popChangeTextAction"));
    EXPECT_FALSE(enabled("popAlignmentAction"));
    EXPECT_FALSE(enabled("popTextFontAction"));
    EXPECT_TRUE(enabled("popBitmapAction"));
    EXPECT_TRUE(enabled("popDeleteAction"));
    d.PopupMenu()->hide();

    RightClick(QPoint(20, 20));
    EXPECT_EQ(d.PopupObject(), 1);
    EXPECT_FALSE(enabled("popFillAction"));
    EXPECT_FALSE(enabled("popChangeTextAction"));
    EXPECT_TRUE(enabled("popAlignmentAction"));
    EXPECT_TRUE(enabled("popTextFontAction"));
    EXPECT_TRUE(Action("popCenterAction")->isChecked()); // a title is centred
    // Choosing Right stores alignment 3 on the title.
    Popup("popRightAction");
    EXPECT_EQ(d.Layout().Object(1).Alignment(), 3);

    RightClick(QPoint(350, 350));
    EXPECT_EQ(d.PopupObject(), 3);
    EXPECT_FALSE(enabled("popPropertiesAction"));
    EXPECT_TRUE(enabled("popFillAction"));
    EXPECT_FALSE(enabled("popTextFontAction"));
    d.PopupMenu()->hide();

    // On no object no menu opens.
    RightClick(QPoint(500, 20));
    EXPECT_FALSE(d.PopupMenu()->isVisible());

    // The objects menu opens the same popup for its object.
    Action("obj3Action")->trigger();
    EXPECT_EQ(d.PopupObject(), 3);
    EXPECT_TRUE(d.PopupMenu()->isVisible());
    d.PopupMenu()->hide();
}

TEST_F(Designer, FrontBackAndDeleteKeepTheHandlesOnTheirObject) {
    std::vector<PageObject> four;
    for (int k = 1; k <= 4; ++k)
        four.push_back(
            Object(PageObjectKind::Rectangle, std::to_string(k), {100 * k, 10, 100 * k + 50, 60}));
    TDoPages& d = Open(PageDesignerMode::Modify, LayoutOf(four));
    LeftClick(QPoint(320, 30)); // object 3
    ASSERT_EQ(d.Selected(), 3);
    // Object 3 is selected, and the popup is opened on object 2.
    Action("obj2Action")->trigger();
    Popup("popFrontAction");
    // Front moves object 2 to the end of the list, the top; the objects menu follows, and the
    // selected index shifts so that it still names object 3.
    EXPECT_EQ(Order(d.Layout()), "1 3 4 2");
    EXPECT_EQ(Action("obj4Action")->text(), QStringLiteral("2"));
    EXPECT_EQ(d.Layout().Object(d.Selected()).ObjectName(), "3");

    TDoPages& e = Open(PageDesignerMode::Modify, LayoutOf(four));
    LeftClick(QPoint(120, 30)); // object 1
    Action("obj3Action")->trigger();
    Popup("popBackAction");
    // Back moves object 3 to the start. The selected object 1 is now at index 2, and the selection
    // follows it.
    EXPECT_EQ(Order(e.Layout()), "3 1 2 4");
    EXPECT_EQ(e.Layout().Object(e.Selected()).ObjectName(), "1");

    Action("obj3Action")->trigger(); // "2"
    // Deleting an object above the selection leaves the selected index on 1.
    Popup("popDeleteAction");
    EXPECT_EQ(Order(e.Layout()), "3 1 4");
    EXPECT_EQ(e.Layout().Object(e.Selected()).ObjectName(), "1");
    Action("obj2Action")->trigger(); // the selected "1"
    // Deleting the selected object leaves no selection, 0.
    Popup("popDeleteAction");
    EXPECT_EQ(Order(e.Layout()), "3 4");
    EXPECT_EQ(e.Selected(), 0);
}

TEST_F(Designer, PaperAndOrientation) {
    TDoPages& d = Open(PageDesignerMode::New);
    // Legal, then back to Letter, then landscape, which swaps width and height: 11 by 8.5.
    ChoosePaper("Legal");
    ChoosePaper("Letter");
    Find<QRadioButton>(W(), "landscapeRadioButton")->click();
    EXPECT_EQ(d.Layout().PageWidth(), 11.0);
    EXPECT_EQ(d.Layout().PageHeight(), 8.5);
    EXPECT_EQ(d.Page()->size(), QSize(792, 612));
    ChoosePaper("Legal");
    EXPECT_EQ(d.Layout().PageWidth(), 14.0);
    EXPECT_EQ(d.Layout().PageHeight(), 8.5);
    EXPECT_TRUE(prompter.Messages().empty());
    // The custom fields follow every paper chosen.
    EXPECT_EQ(Find<QLineEdit>(W(), "customWidthEdit")->text(), QStringLiteral("14.00"));
    EXPECT_EQ(Find<QLineEdit>(W(), "customHeightEdit")->text(), QStringLiteral("8.50"));

    ChoosePaper("A5");
    ExpectMessage(QStringLiteral("Some printers do not support odd sized pages.  Printed results "
                                 "may vary."),
                  QStringLiteral("Warning"));
    EXPECT_EQ(d.Layout().PageWidth(), 21.0);
    EXPECT_FALSE(d.Layout().Inches());
    // A5 landscape is 21 by 14.8 centimetres, times 30 per centimetre: 630 by 444.
    EXPECT_EQ(d.Page()->size(), QSize(630, 444)); // 30 per centimetre
    Find<QRadioButton>(W(), "portraitRadioButton")->click();
    EXPECT_EQ(d.Layout().PageWidth(), 14.8);

    // A standard paper saves, whatever the custom limits of its unit; Legal landscape is wider
    // than a custom page may be.
    Find<QRadioButton>(W(), "landscapeRadioButton")->click();
    ChoosePaper("Legal");
    prompter.Clear();
    Click(W(), "saveButton");
    EXPECT_TRUE(prompter.Messages().empty());
    ASSERT_TRUE(d.Saved());
    const std::vector<PageLayoutRecord> records = Records();
    ASSERT_EQ(records.size(), 1u);
    // Legal landscape, 14 inches wide, saves with no message.
    EXPECT_EQ(records[0].PaperName(), "Legal");
    EXPECT_EQ(records[0].PageWidth(), 14.0);
    EXPECT_FALSE(records[0].Portrait());
}

TEST_F(Designer, CustomSizeIsCheckedAndConverted) {
    // Below, the library's ChoosePaper is called fully qualified, because inside the test the
    // fixture's own ChoosePaper would be found first.
    PageLayoutRecord a4 = NewPage();
    ::vorlane::ChoosePaper(a4, "A4");
    a4.AddObject(Object(PageObjectKind::Text, "Text 1", {100, 200, 300, 400}));
    // Copy opens an existing A4 layout whose paper is then switched to Custom.
    TDoPages& d = Open(PageDesignerMode::Copy, a4);
    ChoosePaper("Custom");
    ExpectMessage(QStringLiteral("Some printers do not support odd sized pages.  Printed results "
                                 "may vary."),
                  QStringLiteral("Warning"));
    auto* width = Find<QLineEdit>(W(), "customWidthEdit");
    auto* height = Find<QLineEdit>(W(), "customHeightEdit");
    auto* inches = Find<QCheckBox>(W(), "inchesCheckBox");
    ASSERT_TRUE(height->isVisible());
    EXPECT_EQ(width->text(), QStringLiteral("21.00"));
    EXPECT_EQ(height->text(), QStringLiteral("29.70"));
    EXPECT_FALSE(inches->isChecked());

    const QString heightMessage =
        QStringLiteral("Height must be between 10 and 46 centimeters.  Please re-enter height.");
    // Nine centimetres is under the height limit. The layout keeps 29.7, and the focus returns to
    // the field.
    Type(W(), "customHeightEdit", QStringLiteral("9"));
    QTest::keyClick(height, Qt::Key_Return);
    ExpectMessage(heightMessage, QStringLiteral("Error"));
    EXPECT_EQ(QApplication::focusWidget(), height);
    EXPECT_EQ(d.Layout().PageHeight(), 29.7);
    // A mouse click on "&Save" checks the field once and leaves the focus in it.
    prompter.Clear();
    QTest::mouseClick(Find<QPushButton>(W(), "saveButton"), Qt::LeftButton);
    ASSERT_EQ(prompter.Messages().size(), 1u);
    ExpectMessage(heightMessage, QStringLiteral("Error"));
    EXPECT_EQ(QApplication::focusWidget(), height);
    EXPECT_FALSE(d.Saved());
    // The refused save wrote nothing to the layout file.
    EXPECT_EQ(File().Count(), 0);

    Type(W(), "customHeightEdit", QStringLiteral("29.7"));
    Type(W(), "customWidthEdit", QStringLiteral("32"));
    QTest::keyClick(width, Qt::Key_Return);
    ExpectMessage(
        QStringLiteral("Width must be between 7 and 31 centimeters.  Please re-enter width."),
        QStringLiteral("Error"));
    Type(W(), "customWidthEdit", QStringLiteral("21"));
    QTest::keyClick(width, Qt::Key_Return);

    // To inches: the size truncated to hundredths, the rectangles scaled.
    inches->click();
    // 21 / 2.54 = 8.267 truncates to 8.26, and 29.7 / 2.54 = 11.692 to 11.69. The rectangle scales
    // by 72 / 76.2: 100, 200, 300, 400 become 94.5, 189.0, 283.5, 377.95, truncated to 94, 188,
    // 283, 377.
    EXPECT_EQ(d.Layout().PageWidth(), 8.26);
    EXPECT_EQ(d.Layout().PageHeight(), 11.69);
    EXPECT_EQ(width->text(), QStringLiteral("8.26"));
    EXPECT_EQ(height->text(), QStringLiteral("11.69"));
    EXPECT_EQ(d.Layout().Object(1).Bounds(), (DesignRect{94, 188, 283, 377}));
    Type(W(), "customHeightEdit", QStringLiteral("19"));
    QTest::keyClick(height, Qt::Key_Return);
    ExpectMessage(
        QStringLiteral("Height must be between 4 and 18 inches.  Please re-enter height."),
        QStringLiteral("Error"));
    Type(W(), "customHeightEdit", QStringLiteral("11"));
    // The name is trimmed when it is saved.
    Type(W(), "nameEdit", QStringLiteral("  Wide page  "));
    Key(Qt::Key_S);
    ASSERT_TRUE(d.Saved());
    const std::vector<PageLayoutRecord> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].PaperName(), "Custom");
    EXPECT_EQ(records[0].PageHeight(), 11.0);
    EXPECT_EQ(records[0].PageWidth(), 8.26);
    EXPECT_TRUE(records[0].Inches());
    EXPECT_EQ(records[0].LayoutName(), "Wide page");
    // 8.26 times 72 is 594.72, truncated to 594; 11 times 72 is 792.
    EXPECT_EQ(records[0].DesignWidth(), 594);
    EXPECT_EQ(records[0].DesignHeight(), 792);

    // A custom layout opens with its fields shown.
    Open(PageDesignerMode::Modify, records[0], 0);
    // A custom layout reopens on Custom with its fields shown and filled.
    EXPECT_EQ(Find<QComboBox>(W(), "paperComboBox")->currentText(), QStringLiteral("Custom"));
    EXPECT_TRUE(Find<QLineEdit>(W(), "customWidthEdit")->isVisible());
    EXPECT_EQ(Find<QLineEdit>(W(), "customWidthEdit")->text(), QStringLiteral("8.26"));
    EXPECT_EQ(Find<QLineEdit>(W(), "customHeightEdit")->text(), QStringLiteral("11.00"));
    EXPECT_TRUE(Find<QCheckBox>(W(), "inchesCheckBox")->isChecked());
}

TEST_F(Designer, ZoomRoundTripsByTheKeys) {
    context.settings.Zoom = 1;
    TDoPages& d = Open(PageDesignerMode::Modify,
                       LayoutOf({Object(PageObjectKind::Text, "Text 1", {100, 7, 100, 7})}, 1));
    Key(Qt::Key_F2);
    EXPECT_EQ(d.Zoom(), 2);
    // A zoom key also updates the stored zoom setting.
    EXPECT_EQ(context.settings.Zoom, 2);
    EXPECT_TRUE(Action("mediumAction")->isChecked());
    EXPECT_EQ(d.Layout().Object(1).Bounds(), (DesignRect{150, 10, 150, 10}));
    EXPECT_EQ(d.Page()->size(), QSize(612, 792));
    Key(Qt::Key_F1);
    EXPECT_EQ(d.Layout().Object(1).Bounds(), (DesignRect{100, 6, 100, 6}));
    EXPECT_EQ(d.Page()->size(), QSize(408, 528));
    Key(Qt::Key_F3);
    EXPECT_EQ(d.Layout().Object(1).Bounds(), (DesignRect{200, 12, 200, 12}));
    EXPECT_EQ(context.settings.Zoom, 3);
    Key(Qt::Key_F3); // the same zoom again changes nothing
    EXPECT_EQ(d.Layout().Object(1).Bounds(), (DesignRect{200, 12, 200, 12}));
}

TEST_F(Designer, SavesInEachMode) {
    const PageLayoutRecord first = LayoutOf({Object(PageObjectKind::Title, "Title", {1, 2, 3, 4})});
    PageLayoutRecord second = first;
    second.SetLayoutName("Second");
    ASSERT_EQ(File().Append(first), SaveResult::Saved);
    ASSERT_EQ(File().Append(second), SaveResult::Saved);

    // Modify writes over its record.
    TDoPages& m = Open(PageDesignerMode::Modify, second, 1);
    Type(W(), "nameEdit", QStringLiteral("Changed"));
    Click(W(), "saveButton");
    EXPECT_TRUE(m.Saved());
    EXPECT_FALSE(m.isVisible());
    std::vector<PageLayoutRecord> records = Records();
    ASSERT_EQ(records.size(), 2u);
    // Record 1 is the second in the file; Modify wrote over that index only, and record 0 is
    // unchanged.
    EXPECT_EQ(records[0], first);
    EXPECT_EQ(records[1].LayoutName(), "Changed");
    EXPECT_EQ(records[1].Object(1).Bounds(), (DesignRect{1, 2, 3, 4}));
    // The overwritten record is stored at the current medium zoom.
    EXPECT_EQ(records[1].DesignZoom(), 2);

    // Copy appends.
    Open(PageDesignerMode::Copy, first, 0);
    Key(Qt::Key_S);
    records = Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2].LayoutName(), "Mine");
    // Copy saves a new record after the existing ones with the copied objects.
    EXPECT_EQ(records[2].ObjectCount(), 1);

    // New appends a new page, whatever layout it was given.
    Open(PageDesignerMode::New, second, 0);
    Click(W(), "textButton");
    LeftClick(QPoint(10, 10));
    Click(W(), "saveButton");
    records = Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3].LayoutName(), "New Page");
    EXPECT_EQ(records[3].PaperName(), "Letter");
    // New ignores the given layout's objects; only the one placed here is saved.
    EXPECT_EQ(records[3].ObjectCount(), 1);
    EXPECT_EQ(records[3].Object(1).ObjectName(), "Text 1");
    EXPECT_EQ(records[3].DesignWidth(), 612);
    EXPECT_TRUE(prompter.Messages().empty());
}

TEST_F(Designer, CancelAndExitWriteNothing) {
    TDoPages& d = Open(PageDesignerMode::New);
    Click(W(), "textButton");
    LeftClick(QPoint(10, 10));
    Click(W(), "cancelButton");
    EXPECT_FALSE(d.Saved());
    EXPECT_FALSE(d.isVisible());
    TDoPages& e = Open(PageDesignerMode::New);
    // Ctrl+X exits without saving.
    Key(Qt::Key_X);
    EXPECT_FALSE(e.isVisible());
    TDoPages& f = Open(PageDesignerMode::New);
    QTest::keyClick(f.focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    // None of the three ways out created the layout file.
    EXPECT_FALSE(std::filesystem::exists(File().Path()));
}

TEST_F(Designer, AFileThatCannotBeWrittenKeepsTheWindowOpen) {
    // The program folder does not exist, so appending the layout fails.
    context.programDir = start.File("missing/folder");
    TDoPages& d = Open(PageDesignerMode::New);
    Click(W(), "saveButton");
    ExpectMessage(QStringLiteral("Unable to add page layout."), QStringLiteral("Disk Error"));
    EXPECT_FALSE(d.Saved());
    EXPECT_TRUE(d.isVisible());
}

TEST_F(Designer, TheWindowKeepsItsPlace) {
    context.settings.PageDesignerWindowLeft = 40;
    context.settings.PageDesignerWindowTop = 50;
    context.settings.PageDesignerWindowWidth = 700;
    context.settings.PageDesignerWindowHeight = 560;
    TDoPages& d = Open(PageDesignerMode::New);
    // The window opens at the stored size, and on closing, even by Cancel, it writes back where it
    // was and how big.
    EXPECT_EQ(d.size(), QSize(700, 560));
    d.move(77, 88);
    d.resize(800, 600);
    Click(W(), "cancelButton");
    EXPECT_EQ(context.settings.PageDesignerWindowLeft, 77);
    EXPECT_EQ(context.settings.PageDesignerWindowTop, 88);
    EXPECT_EQ(context.settings.PageDesignerWindowWidth, 800);
    EXPECT_EQ(context.settings.PageDesignerWindowHeight, 600);
}

TEST_F(Designer, ThePanelFollowsTheWindowSizeSetting) {
    context.factor = 1.25;
    TDoPages& d = Open(PageDesignerMode::New);
    // The panel is scaled by the window size factor, the page is not.
    EXPECT_EQ(Find<QWidget>(W(), "leftPanel")->width(), 188);
    EXPECT_EQ(Find<QPushButton>(W(), "saveButton")->width(), 80);
    EXPECT_EQ(d.Page()->width(), 612);
    EXPECT_GE(d.height(), Find<QWidget>(W(), "leftPanel")->height());
}

TEST_F(Designer, ObjectDialogsChangeTheObjectOnlyWhenConfirmed) {
    PageScale seen;
    // The size dialog stub records the page scale it is given and always confirms with new bounds.
    dialogs.SizeLocation = [&seen](AppContext&, PageObject& o, const PageScale& scale, QWidget*) {
        seen = scale;
        o.SetBounds({5, 6, 70, 80});
        return true;
    };
    bool confirm = false;
    // The stub always changes the object but returns confirm; while confirm is false, the window
    // must keep the object as it was.
    const auto touch = [&confirm](AppContext&, PageObject& o, QWidget*) {
        o.SetBorderWidth(7);
        o.SetText("changed");
        o.SetFilled(true);
        return confirm;
    };
    // One stub serves four dialogs through chained assignment.
    dialogs.Properties = dialogs.Border = dialogs.Fill = dialogs.Text = touch;
    TDoPages& d = Open(PageDesignerMode::Modify,
                       LayoutOf({Object(PageObjectKind::Text, "Text 1", {100, 100, 200, 200})}));
    const PageObject before = d.Layout().Object(1);
    RightClick(QPoint(150, 150));
    Popup("popSizeAction");
    EXPECT_EQ(d.Layout().Object(1).Bounds(), (DesignRect{5, 6, 70, 80}));
    // At medium Letter in inches: 72 pixels per inch, 612 by 792.
    EXPECT_EQ(seen.PixelsPerUnit, 72);
    EXPECT_TRUE(seen.Inches);
    EXPECT_EQ(seen.DesignWidth, 612);
    EXPECT_EQ(seen.DesignHeight, 792);

    for (const char* item : {"popPropertiesAction", "popBorderAction", "popChangeTextAction"}) {
        // The object now covers 5..70 by 6..80, so the right click moves to (20, 20).
        RightClick(QPoint(20, 20));
        Popup(item);
        EXPECT_EQ(d.Layout().Object(1).Text(), "") << item;
        EXPECT_EQ(d.Layout().Object(1).BorderWidth(), before.BorderWidth()) << item;
    }
    confirm = true;
    RightClick(QPoint(20, 20));
    Popup("popChangeTextAction");
    EXPECT_EQ(d.Layout().Object(1).Text(), "changed");
    EXPECT_EQ(d.Layout().Object(1).BorderWidth(), 7);
}

TEST_F(Designer, TextFont) {
    TDoPages& d = Open(PageDesignerMode::Modify,
                       LayoutOf({Object(PageObjectKind::Title, "Title", {100, 100, 200, 200})}));
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSize(16);
    font.setBold(true);
    font.setItalic(true);
    // NextFont scripts the answer of the font dialog.
    prompter.NextFont(FontChoice{font, QColor(0x11, 0x22, 0x33)});
    RightClick(QPoint(150, 150));
    Popup("popTextFontAction");
    const PageObject title = d.Layout().Object(1);
    EXPECT_EQ(title.FontName(), "Liberation Serif");
    EXPECT_EQ(title.FontSize(), 16);
    // The colour is stored with red in the low byte: red 0x11, green 0x22, blue 0x33 give
    // 0x332211.
    EXPECT_EQ(title.FontColor(), 0x332211u);
    EXPECT_TRUE(title.FontBold());
    EXPECT_TRUE(title.FontItalic());
    EXPECT_FALSE(title.FontUnderline());
    // Cancelled, nothing changes.
    prompter.NextFont(std::nullopt);
    RightClick(QPoint(150, 150));
    Popup("popTextFontAction");
    EXPECT_EQ(d.Layout().Object(1), title);
}

TEST_F(Designer, Bitmaps) {
    const std::string picture = start.File("picture.bmp");
    // A small blue picture saved as BMP, for the bitmap that exists.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "BMP"));
    PageObject missing = Object(PageObjectKind::Bitmap, "Bitmap 1", {10, 10, 110, 110});
    missing.SetBitmapFile(start.File("gone.bmp"));
    PageObject present = Object(PageObjectKind::Bitmap, "Bitmap 2", {200, 10, 300, 110});
    present.SetBitmapFile(picture);
    TDoPages& d = Open(PageDesignerMode::Modify, LayoutOf({missing, present}));
    // The missing file gives exactly one warning, and the present one gives none.
    ASSERT_EQ(prompter.Messages().size(), 1u);
    ExpectMessage(QStringLiteral("A bitmap for this layout could not be located."),
                  QStringLiteral("Warning"));
    // The record keeps the name of the missing file.
    EXPECT_EQ(d.Layout().Object(1).BitmapFile(), start.File("gone.bmp"));
    // The placeholder is white, the picture is drawn stretched.
    const QImage shown = d.Page()->grab().toImage();
    // (60, 30) lies in the missing bitmap's white placeholder; (250, 60) lies inside the 8 by 6
    // picture stretched over 100 by 100.
    EXPECT_EQ(shown.pixelColor(60, 30), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(250, 60), QColor(Qt::blue));

    // Another extension is refused and nothing changes.
    const std::string text = start.File("notes.txt");
    { std::ofstream(text) << "text"; }
    // NextFile scripts the file dialog's answer.
    prompter.NextFile(QString::fromStdString(text));
    RightClick(QPoint(50, 50));
    Popup("popBitmapAction");
    // The refusal is an informing message, not another file dialog.
    EXPECT_EQ(prompter.History().back().kind, ScriptedPrompter::Kind::Inform);
    ExpectMessage(QStringLiteral("The file selected is not a valid bitmap file."),
                  QStringLiteral("Error"));
    EXPECT_EQ(d.Layout().Object(1).BitmapFile(), start.File("gone.bmp"));

    prompter.NextFile(QString::fromStdString(picture));
    RightClick(QPoint(50, 50));
    Popup("popBitmapAction");
    // The request of the file dialog that returned the picture.
    const auto& request = prompter.History()[prompter.History().size() - 1].request;
    EXPECT_EQ(request.Title, QStringLiteral("Load Bitmap File"));
    EXPECT_EQ(request.Filter, QStringLiteral("Bitmap (*.BMP)|*.BMP"));
    EXPECT_EQ(d.Layout().Object(1).BitmapFile(), picture);
    EXPECT_EQ(d.Page()->grab().toImage().pixelColor(60, 30), QColor(Qt::blue));
}

TEST_F(Designer, DamagedLayoutsOpenWithoutHarm) {
    PageLayoutRecord damaged = LayoutOf({Object(PageObjectKind::Text, "Text 1", {0, 0, 50, 50})});
    // Each value is out of range: 300 objects, a page 1e12 wide with a negative height, zoom 9,
    // and an object spanning the whole int range.
    damaged.SetObjectCount(300);
    damaged.SetPageWidth(1e12);
    damaged.SetPageHeight(-5);
    damaged.SetDesignZoom(9);
    PageObject odd =
        Object(PageObjectKind::Text, "Odd", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
    odd.SetBorderWidth(32767);
    odd.SetKind(std::int16_t{4});
    damaged.SetObject(2, odd);
    TDoPages& d = Open(PageDesignerMode::Modify, damaged);
    // The page widget is held to kMaxPagePixels wide and 1 high.
    EXPECT_EQ(d.Page()->size(), QSize(kMaxPagePixels, 1));
    d.Page()->grab();
    // The objects menu fills up to obj20Action.
    EXPECT_EQ(Action("obj20Action")->isVisible(), true);
    RightClick(QPoint(10, 10));
    EXPECT_EQ(d.PopupObject(), 1);
    d.PopupMenu()->hide();
}

TEST_F(Designer, RunsModallyAndTellsWhetherItSaved) {
    // RunPageDesigner blocks until the window closes, so the handler is queued first; the call
    // returns whether the layout was saved.
    OnNextModalOf<TDoPages>([](TDoPages* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Page Creator"));
        QTest::keyClick(d, Qt::Key_S, Qt::ControlModifier);
    });
    EXPECT_TRUE(RunPageDesigner(context, PageDesignerMode::New, 0, PageLayoutRecord(), nullptr));
    EXPECT_EQ(File().Count(), 1);
    OnNextModalOf<TDoPages>([](TDoPages* d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_FALSE(RunPageDesigner(context, PageDesignerMode::New, 0, PageLayoutRecord(), nullptr));
    EXPECT_EQ(File().Count(), 1);
}

TEST_F(Designer, DrawsLabelledBlocksHandlesAndTheDragFrame) {
    PageObject words = Object(PageObjectKind::WordsClues, "Words / Clues", {200, 10, 290, 100});
    words.SetColumns(3);
    words.SetBorder(false);
    PageObject filled = Object(PageObjectKind::Rectangle, "Rectangle 1", {10, 200, 100, 300});
    filled.SetFilled(true);
    filled.SetFillColor(0x0000FF); // red
    TDoPages& d = Open(PageDesignerMode::Modify,
                       LayoutOf({Object(PageObjectKind::Title, "Title", {10, 10, 100, 40}),
                                 Object(PageObjectKind::PuzzleGrid, "Puzzle", {10, 50, 100, 150}),
                                 words, filled}));
    QImage page = d.Page()->grab().toImage();
    EXPECT_EQ(page.pixelColor(15, 15), QColor(255, 255, 0));  // title: yellow
    EXPECT_EQ(page.pixelColor(15, 140), QColor(128, 0, 0));   // grid: maroon
    EXPECT_EQ(page.pixelColor(205, 95), QColor(0, 128, 128)); // words: teal
    EXPECT_EQ(page.pixelColor(20, 290), QColor(255, 0, 0));   // filled rectangle
    EXPECT_EQ(page.pixelColor(10, 50), QColor(Qt::black));    // the grid's outline
    EXPECT_EQ(page.pixelColor(500, 500), QColor(Qt::white));
    // Dotted lines divide the word list into its three columns.
    int dark = 0;
    // At x = 230 the divider falls one third across the 200..290 list, at 200 + 90 / 3. A dotted
    // line blackens some but not all of the 88 rows checked.
    for (int y = 11; y < 99; ++y)
        dark += page.pixelColor(230, y) == QColor(Qt::black) ? 1 : 0;
    EXPECT_GT(dark, 10);
    EXPECT_LT(dark, 88);
    // The rulers: red bands as long as the page.
    auto* top = Find<PageRuler>(W(), "topRuler");
    EXPECT_EQ(top->size(), QSize(612, kRulerThickness));
    // Letter is 8.5 by 11 inches: 8 numbers along the top and 11 down the side.
    EXPECT_EQ(top->Marks().Numbers.size(), 8u);
    EXPECT_EQ(Find<PageRuler>(W(), "leftRuler")->Marks().Numbers.size(), 11u);
    EXPECT_EQ(top->grab().toImage().pixelColor(30, 5), QColor(Qt::red));

    // The click on the grid selects it, so its handles are drawn.
    LeftClick(QPoint(50, 100));
    page = d.Page()->grab().toImage();
    EXPECT_EQ(page.pixelColor(9, 49), QColor(Qt::black));  // the top-left handle
    EXPECT_EQ(page.pixelColor(55, 49), QColor(Qt::black)); // the top handle

    // While the mouse drags, a frame follows it.
    QTest::mousePress(d.Page(), Qt::LeftButton, {}, QPoint(50, 100));
    // Built by hand so that the move carries the held left button.
    QMouseEvent move(QEvent::MouseMove, QPointF(70, 130), d.Page()->mapToGlobal(QPointF(70, 130)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.Page(), &move);
    ASSERT_TRUE(d.Page()->Frame().has_value());
    // The frame is the grid's 10, 50, 100, 150 moved by the drag's (20, 30).
    EXPECT_EQ(*d.Page()->Frame(), (DesignRect{30, 80, 120, 180}));
    QTest::mouseRelease(d.Page(), Qt::LeftButton, {}, QPoint(70, 130));
    EXPECT_FALSE(d.Page()->Frame().has_value());
    // Release applies the frame to the object and clears it.
    EXPECT_EQ(d.Layout().Object(2).Bounds(), (DesignRect{30, 80, 120, 180}));
}

TEST_F(Designer, AcceleratorsAndHelp) {
    TDoPages& d = Open(PageDesignerMode::New);
    // An accelerator clicks its button after the short press animation, which a loaded
    // machine may run late: wait for what it does.
    const auto alt = [&d](Qt::Key key, const std::function<bool()>& done) {
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d, 2000));
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor(done, 3000));
        ProcessEvents();
    };
    // Alt+L selects landscape, and Alt+P portrait.
    alt(Qt::Key_L, [&d] { return !d.Layout().Portrait(); });
    EXPECT_EQ(d.Layout().PageWidth(), 11.0);
    alt(Qt::Key_P, [&d] { return d.Layout().Portrait(); });
    // Tab reaches the placement buttons, and Space arms one.
    auto* title = Find<QPushButton>(W(), "titleButton");
    // Tab is pressed at most 30 times; if the focus never reaches the title button, the assertion
    // below fails.
    for (int i = 0; i < 30 && QApplication::focusWidget() != title; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), title);
    QTest::keyClick(title, Qt::Key_Space);
    EXPECT_EQ(d.Armed(), PageObjectKind::Title);

    // Help opens at the page designer's topic.
    const QString help = QString::fromStdString(context.programDir) + QStringLiteral("/help");
    ASSERT_TRUE(QDir().mkpath(help));
    // Help pages are copied from the source tree's data folder, so the help action finds its
    // pages.
    const QDir source(QDir::cleanPath(QStringLiteral(VORLANE_TEST_DATA_DIR "/../../data/help")));
    for (const QString& name : source.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(source.filePath(name), help + QLatin1Char('/') + name));
    Action("helpAction")->trigger();
    ProcessEvents();
    THelpWindow* window = THelpWindow::Current();
    ASSERT_NE(window, nullptr);
    const QUrl shown = Find<QTextBrowser>(window, "helpBrowser")->source();
    EXPECT_TRUE(shown.path().endsWith(QStringLiteral("layouts.html")));
    EXPECT_EQ(shown.fragment(), QStringLiteral("word-search-objects"));
    delete window;

    // Alt+C cancels, so the layout is not saved.
    alt(Qt::Key_C, [&d] { return !d.isVisible(); });
    EXPECT_FALSE(d.Saved());
}

} // namespace

namespace {

// The designer with the program's own dialogs: what they confirm reaches the layout.
TEST_F(Designer, TheRealDialogsChangeTheObjectTheyWereOpenedOn) {
    PageObject picture = Object(PageObjectKind::Bitmap, "Bitmap 1", {300, 300, 400, 400});
    TDoPages& d =
        Open(PageDesignerMode::Modify,
             LayoutOf({Object(PageObjectKind::Title, "Title", {36, 36, 180, 54}),
                       Object(PageObjectKind::PuzzleGrid, "Puzzle", {72, 72, 288, 288}), picture}));
    prompter.Clear();
    RightClick(QPoint(50, 40));
    ASSERT_EQ(d.PopupObject(), 1);
    // The size dialog shows inches: left 36 / 72 = 0.500. A width of 1.5 inches is 108 pixels, so
    // Right becomes 36 + 108 = 144.
    OnNextModalOf<TSizeLocation>([](TSizeLocation* size) {
        EXPECT_EQ(size->windowTitle(), QStringLiteral("Size & Location of Title"));
        EXPECT_EQ(Find<QLineEdit>(size, "leftEdit")->text(), QStringLiteral("0.500"));
        Type(size, "widthEdit", QStringLiteral("1.5"));
        Click(size, "okButton");
    });
    Popup("popSizeAction");
    EXPECT_EQ(d.Layout().Object(1).Bounds(), (DesignRect{36, 36, 144, 54}));

    // A bitmap's properties offer the tile option.
    RightClick(QPoint(350, 350));
    ASSERT_EQ(d.PopupObject(), 3);
    // The properties dialog is answered by object names alone. Its transparentBox is labelled Tile
    // Bitmap for a bitmap, and ticking it sets Transparent.
    OnNextModal([](QWidget* properties) {
        auto* tile = Find<QCheckBox>(properties, "transparentBox");
        EXPECT_EQ(tile->text(), QStringLiteral("&Tile Bitmap"));
        tile->click();
        Click(properties, "okButton");
    });
    Popup("popPropertiesAction");
    EXPECT_TRUE(d.Layout().Object(3).Transparent());
    EXPECT_TRUE(prompter.Messages().empty());

    LeftClick(QPoint(100, 100));
    // A screenshot is saved only when VORLANE_SCREENSHOT_DIR is set.
    if (const QString dir = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR"); !dir.isEmpty())
        d.grab().save(QDir(dir).filePath(QStringLiteral("do_pages.png")));
}

} // namespace
