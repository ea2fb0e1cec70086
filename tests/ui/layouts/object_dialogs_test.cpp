/*
 * Drives the layout designer's object dialogs end to end through Qt Test: size and location,
 * properties, grid properties, border, fill and text. Each test either builds a dialog directly
 * and opens it with Open, or schedules a script with OnNextModalOf or OnNextModal and then calls
 * the matching Edit function, which returns whether the dialog was confirmed. Message boxes and
 * colour choices go through the fixture's ColourPrompter, whose queued answers and recorded
 * history the tests check. Typed text is converted into the object's stored units, colours and CR
 * LF text, and the tests compare the object before and after.
 */
#include "layouts/layout_geometry.h"
#include "support/gui_helpers.h"
#include "support/scripted_prompter.h"
#include "ui/common/app_context.h"
#include "ui/common/ui_text.h"
#include "ui/layouts/object_borders.h"
#include "ui/layouts/object_dialog_parts.h"
#include "ui/layouts/object_dialogs.h"
#include "ui/layouts/object_fill.h"
#include "ui/layouts/object_prop.h"
#include "ui/layouts/object_prop2.h"
#include "ui/layouts/size_location.h"
#include "ui/layouts/text_input.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vorlane::testing {
namespace {

const QString kError = QStringLiteral("Error");
// Compared word for word with the question text, including the double space after "object" and the
// missing "to".
const QString kOffPage = QStringLiteral("The location you have specified will place the object "
                                        "off the page.  Do you wish abort your changes?");

// Remembers the colour each colour dialog was preset with.
class ColourPrompter : public ScriptedPrompter {
public:
    // Records the preset colour first, then lets the scripted base class give its queued answer,
    // so tests check both what the dialog offered and what it received.
    std::optional<QColor> ChooseColor(const QString& title, const QColor& initial) override {
        initials.push_back(initial);
        return ScriptedPrompter::ChooseColor(title, initial);
    }
    // One entry per colour dialog, in call order; only tests that open a colour dialog expect it
    // to be non-empty.
    std::vector<QColor> initials;
};

// Saves an image of the window only when VORLANE_SCREENSHOT_DIR is set; otherwise it does nothing,
// so normal runs write no files.
void Screenshot(QWidget& window, const char* name) {
    const QString dir = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        window.grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
}

// Owns the scripted prompter and the AppContext that every dialog and Edit function receives. The
// prompter lives for the whole test, so messages and colour requests build up until a test calls
// Clear.
class ObjectDialogsTest : public ::testing::Test {
protected:
    ObjectDialogsTest() {
        // A fixed 1024 by 768 screen and the scripted prompter are set in the context before any
        // dialog is built from it.
        context.screen = QSize(1024, 768);
        context.prompter = &prompter;
    }
    // Fails any test that leaves the prompter with requests its script did not expect, even when
    // every assertion in the test passed.
    ~ObjectDialogsTest() override { EXPECT_EQ(prompter.Unexpected(), 0); }

    // Every object in these tests comes from the same fixed arguments. The off-page test shows the
    // Rectangle made here has its top at 72 pixels and is 144 pixels square.
    static PageObject Object(PageObjectKind kind) { return NewObject(kind, 36, 72, 72, 0); }

    // Shows a dialog as the designer does, but without a nested event loop.
    void Open(QDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        // Waits until the window is active, because the focus checks made afterwards are only
        // meaningful once the dialog has keyboard focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    // A refused value: the message with caption "Error", the window open, the focus there.
    void ExpectRefused(QDialog& dialog, const QString& message, QWidget* focus) {
        // Asserted rather than expected, so Last is never read from an empty history.
        ASSERT_FALSE(prompter.Messages().empty());
        EXPECT_EQ(prompter.Last().text, message);
        EXPECT_EQ(prompter.Last().caption, kError);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), focus);
    }

    ColourPrompter prompter;
    AppContext context;
};

// ---- Size and location ----

TEST_F(ObjectDialogsTest, SizeLocationShowsTheRectangleInPageUnits) {
    // One row per page scale: the object's rectangle in pixels and the five texts the dialog
    // should show for it.
    struct Case {
        PageScale scale;
        DesignRect bounds;
        const char* header;
        const char* left;
        const char* top;
        const char* width;
        const char* height;
    };
    // The scale's first number is pixels per unit, the flag picks inches or centimetres, and the
    // last two numbers are the page's width and height in pixels. In the second row, 45/30 = 1.5
    // for the left and 10/30 = 0.333 for the top; the width is (345 − 45)/30 = 10 and the height
    // is (100 − 10)/30 = 3. This shows the rectangle is Left, Top, Right, Bottom and values are
    // shown to three decimals.
    const Case cases[] = {
        {{72, true, 612, 792},
         {36, 72, 180, 90},
         "Values In Inches",
         "0.500",
         "1.000",
         "2.000",
         "0.250"},
        {{30, false, 630, 891},
         {45, 10, 345, 100},
         "Values In Centimeters",
         "1.500",
         "0.333",
         "10.000",
         "3.000"},
        // Off the page to the left, as a drag may leave it.
        {{48, true, 408, 528},
         {-24, 0, 24, 1},
         "Values In Inches",
         "-0.500",
         "0.000",
         "1.000",
         "0.021"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        PageObject object = Object(PageObjectKind::Title);
        object.SetBounds(c.bounds);
        // Built directly rather than through EditSizeLocation, so the test can read the fields of
        // a dialog that is still open.
        TSizeLocation dialog(context, object, c.scale);
        Open(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Size & Location of Title"));
        EXPECT_EQ(Find<QLabel>(&dialog, "unitsLabel")->text(), QString::fromLatin1(c.header));
        EXPECT_EQ(Find<QLineEdit>(&dialog, "leftEdit")->text(), QString::fromLatin1(c.left));
        EXPECT_EQ(Find<QLineEdit>(&dialog, "topEdit")->text(), QString::fromLatin1(c.top));
        EXPECT_EQ(Find<QLineEdit>(&dialog, "widthEdit")->text(), QString::fromLatin1(c.width));
        EXPECT_EQ(Find<QLineEdit>(&dialog, "heightEdit")->text(), QString::fromLatin1(c.height));
        // Six characters allows values such as "10.000" or "-0.500"; only the height field's limit
        // is checked here.
        EXPECT_EQ(Find<QLineEdit>(&dialog, "heightEdit")->maxLength(), 6);
        // Focus starts in the left field, which the keyboard test at the end relies on.
        EXPECT_EQ(dialog.focusWidget(), Find<QLineEdit>(&dialog, "leftEdit"));
        Screenshot(dialog, "size_location.png");
    }
}

// Width typed in units is multiplied by the pixels per unit and rounded with halves to even. The
// left and top must stay where they were, so only the right edge moves.
TEST_F(ObjectDialogsTest, SizeLocationRoundsTypedValuesWithHalvesToEven) {
    struct Case {
        int p;
        const char* width;
        std::int32_t pixels;
    };
    // At 48 pixels per inch, .09375 gives 4.5, which rounds to the even 4, and .03125 gives 1.5,
    // which rounds to 2. "0.01" is accepted because the check is on the typed value, even though
    // 0.48 rounds to a zero-pixel width. Surrounding spaces, a plus sign and exponent notation all
    // parse.
    const Case cases[] = {
        {72, "1.5", 108},  // Right = Left + 108
        {48, ".09375", 4}, // 4.5 -> 4
        {48, ".03125", 2}, // 1.5 -> 2
        {48, "0.01", 0},   // 0.48 -> 0: accepted, the typed value is above 0
        {48, " 2 ", 96},   // trimmed
        {48, "+1e0", 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        PageObject object = Object(PageObjectKind::Text);
        const DesignRect before = object.Bounds();
        // The script runs inside the modal dialog that EditSizeLocation opens next; the Edit call
        // returns only after the script closes it.
        OnNextModalOf<TSizeLocation>([&](TSizeLocation* dialog) {
            Type(dialog, "widthEdit", QString::fromLatin1(c.width));
            Click(dialog, "okButton");
        });
        // An 816 by 1056 page keeps every width in these rows on the page, so no off-page question
        // is asked.
        ASSERT_TRUE(EditSizeLocation(context, object, {c.p, true, 816, 1056}, nullptr));
        const DesignRect after = object.Bounds();
        EXPECT_EQ(after.Left, before.Left);
        EXPECT_EQ(after.Top, before.Top);
        EXPECT_EQ(after.Width(), c.pixels);
    }
    // Unchanged fields give back the same rectangle.
    PageObject object = Object(PageObjectKind::Text);
    // Confirming without edits must convert the shown three-decimal texts back to exactly the same
    // pixels, with no message and no drift in any other member.
    const PageObject before = object;
    OnNextModalOf<TSizeLocation>([](TSizeLocation* dialog) { Click(dialog, "okButton"); });
    ASSERT_TRUE(EditSizeLocation(context, object, {72, true, 612, 792}, nullptr));
    EXPECT_EQ(object, before);
    EXPECT_TRUE(prompter.Messages().empty());
}

// Each bad field produces one error message. The dialog stays open, focus goes to the offending
// field, and the dialog is not confirmed.
TEST_F(ObjectDialogsTest, SizeLocationRefusesWhatIsNotAPositionOrASize) {
    struct Case {
        const char* field;
        const char* text;
        const char* message;
    };
    // Left and top must be zero or more, while width and height must be above zero. A comma is not
    // accepted as a decimal point, and empty or blank input is refused like non-numbers.
    const Case cases[] = {
        {"leftEdit", "-1", "Invalid left position entered."},
        {"leftEdit", "abc", "Invalid left position entered."},
        {"leftEdit", "", "Invalid left position entered."},
        {"topEdit", "-0.5", "Invalid top position entered."},
        {"topEdit", "1,5", "Invalid top position entered."},
        {"widthEdit", "0", "Invalid width entered."},
        {"widthEdit", "-2", "Invalid width entered."},
        {"widthEdit", "1.2.3", "Invalid width entered."},
        {"heightEdit", "0.000", "Invalid height entered."},
        {"heightEdit", "   ", "Invalid height entered."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.text + '"');
        // Cleared on each pass so that the exact count of one message applies only to this row.
        prompter.Clear();
        TSizeLocation dialog(context, Object(PageObjectKind::Title), {72, true, 612, 792});
        Open(dialog);
        Type(&dialog, c.field, QString::fromLatin1(c.text));
        Click(&dialog, "okButton");
        // Exactly one message means validation stops at the first refusal instead of reporting
        // every field.
        ASSERT_EQ(prompter.Messages().size(), 1u);
        ExpectRefused(dialog, QString::fromLatin1(c.message), Find<QLineEdit>(&dialog, c.field));
        // Refusal leaves Confirmed false, so an Edit function that opened this dialog would report
        // no change.
        EXPECT_FALSE(dialog.Confirmed());
    }
    // The fields are checked from Left to Height: the first bad one is named.
    prompter.Clear();
    // The height is made invalid before the top so that the order of typing cannot be what decides
    // which field is reported.
    TSizeLocation dialog(context, Object(PageObjectKind::Title), {72, true, 612, 792});
    Open(dialog);
    Type(&dialog, "heightEdit", QStringLiteral("0"));
    Type(&dialog, "topEdit", QStringLiteral("x"));
    Click(&dialog, "okButton");
    ExpectRefused(dialog, QStringLiteral("Invalid top position entered."),
                  Find<QLineEdit>(&dialog, "topEdit"));
    // After the top is fixed, the same OK press moves on to report the height, proving each field
    // is checked in turn.
    Type(&dialog, "topEdit", QStringLiteral("0"));
    Click(&dialog, "okButton");
    ExpectRefused(dialog, QStringLiteral("Invalid height entered."),
                  Find<QLineEdit>(&dialog, "heightEdit"));
}

// The question is asked when the left reaches the page width or the top reaches the page height.
// Yes aborts the change and keeps the dialog open, No accepts it, and a value just under the edge
// is accepted silently.
TEST_F(ObjectDialogsTest, SizeLocationAsksBeforePlacingAnObjectOffThePage) {
    const PageScale scale{72, true, 612, 792};
    const PageObject original = Object(PageObjectKind::Rectangle);
    // Just inside the page: no question.
    PageObject object = original;
    // 8.49 × 72 = 611.28 rounds to 611 and 10.99 × 72 = 791.28 rounds to 791, both below the 612
    // by 792 page, so no question is asked.
    OnNextModalOf<TSizeLocation>([](TSizeLocation* dialog) {
        Type(dialog, "leftEdit", QStringLiteral("8.49"));
        Type(dialog, "topEdit", QStringLiteral("10.99"));
        Click(dialog, "okButton");
    });
    ASSERT_TRUE(EditSizeLocation(context, object, scale, nullptr));
    EXPECT_EQ(object.Bounds().Left, 611);
    EXPECT_EQ(object.Bounds().Top, 791);
    EXPECT_TRUE(prompter.Messages().empty());

    // Left equal to the page's width: Yes keeps the dialog open with what was typed, No
    // places the object just right of the page.
    object = original;
    // Answers are consumed in order: Yes for the first OK press and No for the second.
    prompter.AnswerYes();
    prompter.AnswerNo();
    OnNextModalOf<TSizeLocation>([&](TSizeLocation* dialog) {
        Type(dialog, "leftEdit", QStringLiteral("8.5"));
        Click(dialog, "okButton");
        ASSERT_EQ(prompter.Messages().size(), 1u);
        EXPECT_EQ(prompter.Last().text, kOffPage);
        EXPECT_EQ(prompter.Last().caption, QStringLiteral("Warning"));
        EXPECT_EQ(prompter.Last().kind, ScriptedPrompter::Kind::Question);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->Confirmed());
        EXPECT_EQ(Find<QLineEdit>(dialog, "leftEdit")->text(), QStringLiteral("8.5"));
        // The second press asks again and gets No, so the dialog closes with the off-page position
        // accepted.
        Click(dialog, "okButton");
    });
    ASSERT_TRUE(EditSizeLocation(context, object, scale, nullptr));
    EXPECT_EQ(prompter.Messages().size(), 2u);
    // 8.5 × 72 = 612 becomes the left edge. The width of 144 and the top of 72 are kept, so the
    // right is 756 and the bottom is 216.
    EXPECT_EQ(object.Bounds(), (DesignRect{612, 72, 612 + 144, 72 + 144}));

    // Below the page: the same question; Yes and then Cancel change nothing.
    object = original;
    prompter.Clear();
    prompter.AnswerYes();
    OnNextModalOf<TSizeLocation>([](TSizeLocation* dialog) {
        Type(dialog, "topEdit", QStringLiteral("11"));
        Click(dialog, "okButton");
        // Cancelling after a Yes discards the typed top, and EditSizeLocation reports false.
        Click(dialog, "cancelButton");
    });
    EXPECT_FALSE(EditSizeLocation(context, object, scale, nullptr));
    EXPECT_EQ(prompter.Last().text, kOffPage);
    EXPECT_EQ(object, original);
}

// ---- Properties ----

TEST_F(ObjectDialogsTest, PropertiesShowWhatEachKindUses) {
    // One row per object kind: whether the make-fit box and the columns field apply to that kind,
    // and what the first check box is labelled.
    struct Case {
        PageObjectKind kind;
        const char* caption;
        const char* firstBox;
        bool makeFit;
        bool columns;
    };
    const Case cases[] = {
        {PageObjectKind::Title, "Properties for Title", "&Transparent Background", true, false},
        {PageObjectKind::WordsClues, "Properties for Words / Clues", "&Transparent Background",
         true, true},
        {PageObjectKind::BonusQuestion, "Properties for Bonus Question", "&Transparent Background",
         true, false},
        {PageObjectKind::Text, "Properties for Text 1", "&Transparent Background", true, false},
        // The tile option for pictures; a picture has no font to shrink.
        {PageObjectKind::Bitmap, "Properties for Bitmap 1", "&Tile Bitmap", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        PageObject object = Object(c.kind);
        // The stored values are set the same way for every kind, so each box shows stored state
        // even where the control is hidden.
        object.SetTransparent(true);
        object.SetMakeFit(false);
        object.SetColumns(2);
        TObjectProp dialog(context, object);
        Open(dialog);
        EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(c.caption));
        auto* first = Find<QCheckBox>(&dialog, "transparentBox");
        auto* makeFit = Find<QCheckBox>(&dialog, "makeFitBox");
        auto* columns = Find<QLineEdit>(&dialog, "columnsEdit");
        EXPECT_EQ(first->text(), QString::fromLatin1(c.firstBox));
        EXPECT_TRUE(first->isChecked());
        EXPECT_EQ(dialog.focusWidget(), first);
        EXPECT_EQ(makeFit->text(), QStringLiteral("&Make It Fit (Auto-Shrink Font)"));
        EXPECT_FALSE(makeFit->isChecked());
        // Controls that do not apply are both hidden and disabled, so neither the mouse nor the
        // keyboard can reach them.
        EXPECT_EQ(makeFit->isVisible(), c.makeFit);
        EXPECT_EQ(makeFit->isEnabled(), c.makeFit);
        EXPECT_EQ(Find<QLabel>(&dialog, "columnsLabel")->text(),
                  QStringLiteral("Number of Columns"));
        EXPECT_EQ(Find<QLabel>(&dialog, "columnsLabel")->isVisible(), c.columns);
        EXPECT_EQ(columns->isVisible(), c.columns);
        EXPECT_EQ(columns->isEnabled(), c.columns);
        EXPECT_EQ(columns->text(), QStringLiteral("2"));
        // One character allows columns 1 to 9 to be typed; the later case with 12 shows a longer
        // stored value is still displayed whole.
        EXPECT_EQ(columns->maxLength(), 1);
        if (c.kind == PageObjectKind::WordsClues)
            Screenshot(dialog, "object_prop.png");
        if (c.kind == PageObjectKind::Bitmap)
            Screenshot(dialog, "object_prop_bitmap.png");
    }
}

// OK copies the check boxes into the object. The columns value is validated only for a word list,
// the one kind where the field is shown.
TEST_F(ObjectDialogsTest, PropertiesStoreTheBoxesAndCheckOnlyAWordListsColumns) {
    // A bitmap's tile box stores Transparent.
    PageObject bitmap = Object(PageObjectKind::Bitmap);
    ASSERT_FALSE(bitmap.Transparent());
    OnNextModalOf<TObjectProp>([](TObjectProp* dialog) {
        Click(dialog, "transparentBox");
        Click(dialog, "okButton");
    });
    ASSERT_TRUE(EditProperties(context, bitmap, nullptr));
    EXPECT_TRUE(bitmap.Transparent());
    // The bitmap's make-fit box is hidden, and the stored value survives the dialog untouched.
    EXPECT_TRUE(bitmap.MakeFit());

    // A title with a columns value of 0: the hidden field is not checked.
    PageObject title = Object(PageObjectKind::Title);
    title.SetColumns(0);
    OnNextModalOf<TObjectProp>([](TObjectProp* dialog) {
        Click(dialog, "transparentBox");
        // One click each leaves both values false, so a title made by Object starts transparent
        // and make-fit.
        Click(dialog, "makeFitBox");
        Click(dialog, "okButton");
    });
    ASSERT_TRUE(EditProperties(context, title, nullptr));
    EXPECT_FALSE(title.Transparent());
    EXPECT_FALSE(title.MakeFit());
    // A zero that would be refused for a word list passes here because the hidden field is not
    // checked.
    EXPECT_EQ(title.Columns(), 0);
    EXPECT_TRUE(prompter.Messages().empty());

    // The word list's columns must be a whole number above 0.
    for (const char* text : {"0", "x", "-", ""}) {
        SCOPED_TRACE(text);
        prompter.Clear();
        TObjectProp dialog(context, Object(PageObjectKind::WordsClues));
        Open(dialog);
        Type(&dialog, "columnsEdit", QString::fromLatin1(text));
        Click(&dialog, "okButton");
        ASSERT_EQ(prompter.Messages().size(), 1u);
        ExpectRefused(dialog, QStringLiteral("Invalid columns entered."),
                      Find<QLineEdit>(&dialog, "columnsEdit"));
        EXPECT_FALSE(dialog.Confirmed());
    }
    PageObject words = Object(PageObjectKind::WordsClues);
    // The first OK press is refused and the dialog stays open; the second, with 4, is accepted
    // within the same modal session.
    OnNextModalOf<TObjectProp>([](TObjectProp* dialog) {
        Type(dialog, "columnsEdit", QStringLiteral("0"));
        Click(dialog, "okButton");
        Type(dialog, "columnsEdit", QStringLiteral("4"));
        Click(dialog, "okButton");
    });
    ASSERT_TRUE(EditProperties(context, words, nullptr));
    EXPECT_EQ(words.Columns(), 4);

    // A value wider than the field, from a layout made elsewhere, is shown whole and kept.
    words.SetColumns(12);
    OnNextModalOf<TObjectProp>([](TObjectProp* dialog) {
        EXPECT_EQ(Find<QLineEdit>(dialog, "columnsEdit")->text(), QStringLiteral("12"));
        Click(dialog, "okButton");
    });
    ASSERT_TRUE(EditProperties(context, words, nullptr));
    EXPECT_EQ(words.Columns(), 12);
}

// The grid dialog shows stored state inverted: Transparent true shows "Transparent Background"
// unchecked, and Filled false shows "Use Grid" checked.
TEST_F(ObjectDialogsTest, GridPropertiesShowTheGridAndEnableByTheBoxes) {
    PageObject grid = Object(PageObjectKind::PuzzleGrid);
    grid.SetFilled(false);
    grid.SetTransparent(true);
    grid.SetLowerCase(true);
    // Colours are stored with red in the low byte: 0x00336699 shows as red 0x99, green 0x66 and
    // blue 0x33, and 0x00FF0000 shows as pure blue.
    grid.SetGridBackColor(0x00336699);
    grid.SetGridLineColor(0x00FF0000);
    grid.SetGridLineWidth(3);
    TObjectProp2 dialog(context, grid);
    Open(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Properties for Puzzle"));
    auto* transparent = Find<QCheckBox>(&dialog, "transparentBox");
    auto* useGrid = Find<QCheckBox>(&dialog, "useGridBox");
    auto* lowerCase = Find<QCheckBox>(&dialog, "lowerCaseBox");
    auto* backButton = Find<QAbstractButton>(&dialog, "backColorButton");
    auto* lineButton = Find<QAbstractButton>(&dialog, "lineColorButton");
    auto* width = Find<QLineEdit>(&dialog, "lineWidthEdit");
    EXPECT_EQ(transparent->text(), QStringLiteral("&Transparent Background"));
    EXPECT_EQ(useGrid->text(), QStringLiteral("&Use Grid"));
    EXPECT_EQ(lowerCase->text(), QStringLiteral("&Lower Case Letters"));
    EXPECT_EQ(backButton->text(), QStringLiteral("Ch&ange Color"));
    EXPECT_EQ(lineButton->text(), QStringLiteral("Ch&ange Color"));
    EXPECT_EQ(Find<QLabel>(&dialog, "backColorLabel")->text(), QStringLiteral("Background Color"));
    EXPECT_EQ(Find<QLabel>(&dialog, "lineColorLabel")->text(), QStringLiteral("Grid Line Color"));
    EXPECT_EQ(Find<QLabel>(&dialog, "lineWidthLabel")->text(), QStringLiteral("Puzzle Line Width"));
    EXPECT_FALSE(transparent->isChecked());
    EXPECT_TRUE(useGrid->isChecked());
    EXPECT_TRUE(lowerCase->isChecked());
    EXPECT_EQ(Find<ColorSwatch>(&dialog, "backColorSwatch")->palette().color(QPalette::Window),
              QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(Find<ColorSwatch>(&dialog, "lineColorSwatch")->palette().color(QPalette::Window),
              QColor(0, 0, 0xFF));
    EXPECT_EQ(width->text(), QStringLiteral("3"));
    EXPECT_EQ(width->maxLength(), 1);
    EXPECT_EQ(dialog.focusWidget(), transparent);
    Screenshot(dialog, "object_prop2.png");

    // The line colour and width follow "Use Grid", the background colour the transparency.
    EXPECT_TRUE(backButton->isEnabled());
    EXPECT_TRUE(lineButton->isEnabled());
    EXPECT_TRUE(width->isEnabled());
    Click(&dialog, "useGridBox");
    EXPECT_FALSE(lineButton->isEnabled());
    EXPECT_FALSE(width->isEnabled());
    EXPECT_TRUE(backButton->isEnabled());
    Click(&dialog, "transparentBox");
    EXPECT_FALSE(backButton->isEnabled());
    // The lower case box affects no enabling, so the buttons stay as the other two boxes left
    // them.
    Click(&dialog, "lowerCaseBox");
    EXPECT_FALSE(backButton->isEnabled());
    EXPECT_FALSE(lineButton->isEnabled());
    // Restoring both boxes enables everything again; the enabled state depends only on the current
    // boxes, not on the order of clicks.
    Click(&dialog, "useGridBox");
    Click(&dialog, "transparentBox");
    EXPECT_TRUE(backButton->isEnabled());
    EXPECT_TRUE(lineButton->isEnabled());
    EXPECT_TRUE(width->isEnabled());
}

TEST_F(ObjectDialogsTest, GridPropertiesStoreBoxesColoursAndACheckedWidth) {
    PageObject grid = Object(PageObjectKind::PuzzleGrid);
    grid.SetGridBackColor(0x00FFFFFF);
    grid.SetGridLineColor(0x00000000);
    grid.SetTransparent(true);
    // Queued answers go to colour dialogs in order: a chosen colour for the background and a
    // cancel for the line colour.
    prompter.NextColor(QColor(0x10, 0x20, 0x30));
    prompter.NextColor(std::nullopt); // the line colour's dialog cancelled
    OnNextModalOf<TObjectProp2>([&](TObjectProp2* dialog) {
        Click(dialog, "backColorButton");
        EXPECT_EQ(Find<ColorSwatch>(dialog, "backColorSwatch")->palette().color(QPalette::Window),
                  QColor(0x10, 0x20, 0x30));
        Click(dialog, "lineColorButton");
        // Checking the box the object showed unchecked flips Transparent to false, matching the
        // inverted display.
        Click(dialog, "transparentBox");
        Click(dialog, "lowerCaseBox");
        // A width of 0 is refused; the width must be a whole number above zero.
        Type(dialog, "lineWidthEdit", QStringLiteral("0"));
        Click(dialog, "okButton");
        ExpectRefused(*dialog, QStringLiteral("Invalid width entered."),
                      Find<QLineEdit>(dialog, "lineWidthEdit"));
        // Refused also while the grid lines are off; the focus goes to the box that lets
        // the field be corrected.
        Click(dialog, "useGridBox");
        // The width is still checked while the field is disabled.
        Click(dialog, "okButton");
        ExpectRefused(*dialog, QStringLiteral("Invalid width entered."),
                      Find<QCheckBox>(dialog, "useGridBox"));
        Click(dialog, "useGridBox");
        Type(dialog, "lineWidthEdit", QStringLiteral("5"));
        // Grid lines go back on so that 5 can be typed into the enabled field, then off again. A
        // valid width is accepted whatever the box shows.
        Click(dialog, "useGridBox");
        Click(dialog, "okButton");
    });
    ASSERT_TRUE(EditProperties(context, grid, nullptr));
    // Only the two refusals count as messages; the two colour dialogs do not.
    EXPECT_EQ(prompter.Messages().size(), 2u);
    ASSERT_EQ(prompter.initials.size(), 2u);
    EXPECT_EQ(prompter.initials[0], QColor(Qt::white));
    EXPECT_EQ(prompter.initials[1], QColor(Qt::black));
    // QColor(0x10, 0x20, 0x30) is stored as 0x00302010, red in the low byte; the cancelled line
    // colour leaves black in place.
    EXPECT_EQ(grid.GridBackColor(), 0x00302010u);
    EXPECT_EQ(grid.GridLineColor(), 0x00000000u);
    // Three clicks on "Use Grid" leave it unchecked, which is stored as Filled true.
    EXPECT_TRUE(grid.Filled());
    EXPECT_TRUE(grid.LowerCase());
    EXPECT_FALSE(grid.Transparent());
    EXPECT_EQ(grid.GridLineWidth(), 5);
}

// ---- Border and fill ----

TEST_F(ObjectDialogsTest, BorderEnablesByItsBoxAndChecksTheWidthAlways) {
    // The border width field and colour button are enabled only while "Use Border" is checked. The
    // width is checked on OK whether or not the box is checked.
    PageObject object = Object(PageObjectKind::Text);
    object.SetBorder(false);
    object.SetBorderWidth(2);
    // 0x000000FF holds red in the low byte, so the swatch below shows pure red.
    object.SetBorderColor(0x000000FF);
    {
        TObjectBorders dialog(context, object);
        Open(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Border Info for Text 1"));
        auto* use = Find<QCheckBox>(&dialog, "useBorderBox");
        auto* width = Find<QLineEdit>(&dialog, "widthEdit");
        auto* colour = Find<QAbstractButton>(&dialog, "colorButton");
        EXPECT_EQ(use->text(), QStringLiteral("&Use Border"));
        EXPECT_EQ(colour->text(), QStringLiteral("C&hange Color"));
        EXPECT_EQ(Find<QLabel>(&dialog, "widthLabel")->text(), QStringLiteral("Width"));
        EXPECT_EQ(Find<QLabel>(&dialog, "colorLabel")->text(), QStringLiteral("Border Color"));
        EXPECT_EQ(Find<ColorSwatch>(&dialog, "colorSwatch")->palette().color(QPalette::Window),
                  QColor(0xFF, 0, 0));
        EXPECT_FALSE(use->isChecked());
        EXPECT_EQ(width->text(), QStringLiteral("2"));
        EXPECT_EQ(width->maxLength(), 1);
        EXPECT_FALSE(width->isEnabled());
        EXPECT_FALSE(colour->isEnabled());
        Click(&dialog, "useBorderBox");
        EXPECT_TRUE(width->isEnabled());
        EXPECT_TRUE(colour->isEnabled());
        Screenshot(dialog, "object_borders.png");
    }
    // Each bad width is tried both with the border on and with it switched off again after typing.
    for (const char* text : {"0", "a"}) {
        for (bool useBorder : {true, false}) {
            SCOPED_TRACE(std::string(text) + (useBorder ? " with border" : " without"));
            prompter.Clear();
            TObjectBorders dialog(context, object);
            Open(dialog);
            // The box is checked first because the width field accepts typing only while enabled.
            Click(&dialog, "useBorderBox");
            Type(&dialog, "widthEdit", QString::fromLatin1(text));
            if (!useBorder)
                Click(&dialog, "useBorderBox");
            Click(&dialog, "okButton");
            ASSERT_EQ(prompter.Messages().size(), 1u);
            ExpectRefused(dialog, QStringLiteral("Invalid width entered."),
                          useBorder ? static_cast<QWidget*>(Find<QLineEdit>(&dialog, "widthEdit"))
                                    : Find<QCheckBox>(&dialog, "useBorderBox"));
            EXPECT_FALSE(dialog.Confirmed());
        }
    }
    // The refused dialogs above were never confirmed, so the object still has its border off,
    // width 2 and red colour.
    prompter.Clear();
    prompter.NextColor(QColor(0x01, 0x02, 0x03));
    OnNextModalOf<TObjectBorders>([](TObjectBorders* dialog) {
        Click(dialog, "useBorderBox");
        Type(dialog, "widthEdit", QStringLiteral("7"));
        Click(dialog, "colorButton");
        Click(dialog, "okButton");
    });
    ASSERT_TRUE(EditBorder(context, object, nullptr));
    EXPECT_TRUE(object.Border());
    EXPECT_EQ(object.BorderWidth(), 7);
    // QColor(1, 2, 3) is stored as 0x00030201.
    EXPECT_EQ(object.BorderColor(), 0x00030201u);
    ASSERT_EQ(prompter.initials.size(), 1u);
    EXPECT_EQ(prompter.initials[0], QColor(0xFF, 0, 0));
    // The colour dialog's title is the label beside the swatch, "Border Color".
    EXPECT_EQ(prompter.History().back().kind, ScriptedPrompter::Kind::Color);
    EXPECT_EQ(prompter.History().back().text, QStringLiteral("Border Color"));
}

TEST_F(ObjectDialogsTest, FillEnablesItsColourByTheBox) {
    PageObject object = Object(PageObjectKind::Circle);
    // A new Circle is not filled, so the colour button starts disabled.
    ASSERT_FALSE(object.Filled());
    {
        TObjectFill dialog(context, object);
        Open(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Fill Info for Circle 1"));
        auto* fill = Find<QCheckBox>(&dialog, "fillBox");
        auto* colour = Find<QAbstractButton>(&dialog, "colorButton");
        EXPECT_EQ(fill->text(), QStringLiteral("&Fill In Shape"));
        EXPECT_EQ(colour->text(), QStringLiteral("C&hange Color"));
        EXPECT_EQ(Find<QLabel>(&dialog, "colorLabel")->text(), QStringLiteral("Fill Color"));
        EXPECT_EQ(Find<ColorSwatch>(&dialog, "colorSwatch")->palette().color(QPalette::Window),
                  QColor(Qt::white));
        EXPECT_FALSE(colour->isEnabled());
        Click(&dialog, "fillBox");
        EXPECT_TRUE(colour->isEnabled());
        Screenshot(dialog, "object_fill.png");
    }
    prompter.NextColor(QColor(0x80, 0x00, 0x40));
    OnNextModalOf<TObjectFill>([](TObjectFill* dialog) {
        Click(dialog, "fillBox");
        Click(dialog, "colorButton");
        Click(dialog, "okButton");
    });
    ASSERT_TRUE(EditFill(context, object, nullptr));
    EXPECT_TRUE(object.Filled());
    // QColor(0x80, 0x00, 0x40) is stored as 0x00400080, red in the low byte.
    EXPECT_EQ(object.FillColor(), 0x00400080u);
    // Colour choices are not counted as messages, so a fill edit produces none.
    EXPECT_TRUE(prompter.Messages().empty());
}

// ---- Text ----

TEST_F(ObjectDialogsTest, TextShowsLinesAndStoresThemWithCrLf) {
    // Stored text uses CR LF and one byte per character, while the editor shows plain line feeds;
    // OK converts back.
    PageObject object = Object(PageObjectKind::Text);
    object.SetText("First line\r\nCaf\xE9");
    OnNextModalOf<TTextInput>([](TTextInput* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Text"));
        auto* edit = Find<QPlainTextEdit>(dialog, "textEdit");
        // CR LF becomes one line feed, and the single byte 0xE9 shows as the one character é.
        EXPECT_EQ(edit->toPlainText(), QStringLiteral("First line\nCaf\u00E9"));
        EXPECT_EQ(dialog->focusWidget(), edit);
        Screenshot(*dialog, "text_input.png");
        // Return in the editor adds a line break and does not press the default button.
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("3rd"));
        Click(dialog, "okButton");
    });
    ASSERT_TRUE(EditText(context, object, nullptr));
    // The new line feed is stored as CR LF, and é goes back to the single byte 0xE9.
    EXPECT_EQ(object.Text(), "First line\r\nCaf\xE9\r\n3rd");
}

// The editor limits the text by its stored size, where each line break counts two, so what is
// shown never converts to more than the object's capacity.
TEST_F(ObjectDialogsTest, TextIsCutToTheThousandCharactersTheObjectHolds) {
    // The field takes no more: typing and pasting beyond the limit drop the excess.
    PageObject object = Object(PageObjectKind::Text);
    // 996 letters plus CR LF is 998 stored characters, leaving room for 2 more.
    object.SetText(std::string(996, 'a') + "\r\n");
    OnNextModalOf<TTextInput>([](TTextInput* dialog) {
        auto* edit = Find<QPlainTextEdit>(dialog, "textEdit");
        QTest::keyClicks(edit, QStringLiteral("bcdef"));
        // Only "bc" fits: 996 + 2 + 2 = 1000 stored characters, shown as 999.
        EXPECT_EQ(edit->toPlainText(), QString(996, QLatin1Char('a')) + QStringLiteral("\nbc"));
        // A line break takes two characters, so it no longer fits.
        QTest::keyClick(edit, Qt::Key_Return);
        // A Return would need two more stored characters, so it is dropped and the shown length
        // stays 999.
        EXPECT_EQ(edit->toPlainText().size(), 999);
        // An insertion in the middle keeps the text after it.
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(0);
        edit->setTextCursor(cursor);
        // The field is full, so the whole insertion is dropped: the text still starts with the
        // letters and keeps its tail.
        edit->insertPlainText(QStringLiteral("XYZ"));
        EXPECT_EQ(edit->toPlainText().left(3), QStringLiteral("aaa"));
        EXPECT_TRUE(edit->toPlainText().endsWith(QStringLiteral("\nbc")));
        Click(dialog, "okButton");
    });
    ASSERT_TRUE(EditText(context, object, nullptr));
    EXPECT_EQ(object.Text(), std::string(996, 'a') + "\r\nbc");

    object.SetText("");
    OnNextModalOf<TTextInput>([](TTextInput* dialog) {
        auto* edit = Find<QPlainTextEdit>(dialog, "textEdit");
        // A paste is cut at the limit: 600 + 2 + 398 = 1000 stored characters, shown as 600 + 1 +
        // 398 = 999.
        edit->insertPlainText(QString(600, QLatin1Char('x')) + QLatin1Char('\n') +
                              QString(600, QLatin1Char('y')));
        EXPECT_EQ(edit->toPlainText().size(), 999);
        Click(dialog, "okButton");
    });
    ASSERT_TRUE(EditText(context, object, nullptr));
    EXPECT_EQ(object.Text(), std::string(600, 'x') + "\r\n" + std::string(398, 'y'));
    // The capacity is thus 1000 stored characters, reached exactly.
    EXPECT_EQ(object.Text().size(), PageObject::kTextCapacity);

    // Stored texts never end in half a line break.
    EXPECT_EQ(TextForRecord(QString(999, QLatin1Char('z')) + QStringLiteral("\nmore")),
              std::string(999, 'z'));
    // A lone CR and the Unicode paragraph separator are each stored as CR LF.
    EXPECT_EQ(TextForRecord(QStringLiteral("a\rb\u2029c")), "a\r\nb\r\nc");
}

// ---- Every dialog ----

TEST_F(ObjectDialogsTest, CancelEscapeAndTheCloseBoxLeaveTheObjectAsItWas) {
    // One row per dialog: how it is opened through its Edit function and an edit made inside it
    // before leaving.
    struct Case {
        const char* name;
        PageObjectKind kind;
        std::function<bool(AppContext&, PageObject&)> run;
        std::function<void(QWidget*)> change;
    };
    const PageScale scale{72, true, 612, 792};
    // The properties and grid rows both go through EditProperties; the object's kind decides which
    // dialog opens.
    const std::vector<Case> cases = {
        {"size", PageObjectKind::Title,
         [&](AppContext& c, PageObject& o) { return EditSizeLocation(c, o, scale, nullptr); },
         [](QWidget* w) { Type(w, "widthEdit", QStringLiteral("3")); }},
        {"properties", PageObjectKind::WordsClues,
         [](AppContext& c, PageObject& o) { return EditProperties(c, o, nullptr); },
         [](QWidget* w) {
             Click(w, "transparentBox");
             Type(w, "columnsEdit", QStringLiteral("5"));
         }},
        {"grid", PageObjectKind::PuzzleGrid,
         [](AppContext& c, PageObject& o) { return EditProperties(c, o, nullptr); },
         [](QWidget* w) { Click(w, "lowerCaseBox"); }},
        {"border", PageObjectKind::Rectangle,
         [](AppContext& c, PageObject& o) { return EditBorder(c, o, nullptr); },
         [](QWidget* w) { Click(w, "useBorderBox"); }},
        {"fill", PageObjectKind::Rectangle,
         [](AppContext& c, PageObject& o) { return EditFill(c, o, nullptr); },
         [](QWidget* w) { Click(w, "fillBox"); }},
        {"text", PageObjectKind::Text,
         [](AppContext& c, PageObject& o) { return EditText(c, o, nullptr); },
         [](QWidget* w) {
             Find<QPlainTextEdit>(w, "textEdit")->setPlainText(QStringLiteral("x"));
         }},
    };
    for (const Case& c : cases) {
        for (const char* how : {"cancel", "escape", "close"}) {
            SCOPED_TRACE(std::string(c.name) + " " + how);
            PageObject object = Object(c.kind);
            const PageObject before = object;
            // The kind-agnostic hook is used because the dialog class differs from row to row.
            OnNextModal([&](QWidget* dialog) {
                c.change(dialog);
                if (std::string(how) == "cancel") {
                    Click(dialog, "cancelButton");
                } else if (std::string(how) == "escape") {
                    // Focus is put on the OK button so the test shows Escape leaves the dialog
                    // even when OK has focus.
                    Find<QAbstractButton>(dialog, "okButton")->setFocus();
                    QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
                } else {
                    // Closing the window is treated like Cancel: the Edit function returns false.
                    dialog->close();
                }
            });
            EXPECT_FALSE(c.run(context, object));
            // Each edit made before leaving is discarded, so the object compares equal to its
            // copy.
            EXPECT_EQ(object, before);
        }
    }
    // Leaving a dialog without confirming asks nothing and validates nothing.
    EXPECT_TRUE(prompter.Messages().empty());
}

// Mnemonics, Tab, Space and Return operate the dialogs without the mouse, and the results reach
// the object just as clicks would.
TEST_F(ObjectDialogsTest, TheKeyboardReachesBoxesButtonsAndOk) {
    PageObject object = Object(PageObjectKind::Text);
    object.SetBorder(false);
    prompter.NextColor(QColor(0, 0x80, 0));
    OnNextModalOf<TObjectBorders>([](TObjectBorders* dialog) {
        PressAlt(Qt::Key_U); // "&Use Border"
        EXPECT_TRUE(Find<QCheckBox>(dialog, "useBorderBox")->isChecked());
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dialog->focusWidget(), Find<QLineEdit>(dialog, "widthEdit"));
        // Ctrl+A selects the old width "2", so typing 4 replaces it.
        QTest::keyClick(dialog->focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog->focusWidget(), QStringLiteral("4"));
        // Alt+H opens the colour dialog, which takes the queued green; stored red-low, it becomes
        // 0x00008000.
        PressAlt(Qt::Key_H); // "C&hange Color"
        PressAlt(Qt::Key_O); // "&Ok"
    });
    ASSERT_TRUE(EditBorder(context, object, nullptr));
    EXPECT_TRUE(object.Border());
    EXPECT_EQ(object.BorderWidth(), 4);
    EXPECT_EQ(object.BorderColor(), 0x00008000u);

    // The grid's two "Ch&ange Color" buttons share their key: it moves between them, and
    // Space clicks the one reached.
    PageObject grid = Object(PageObjectKind::PuzzleGrid);
    grid.SetTransparent(true); // grid lines on: both buttons enabled
    prompter.NextColor(QColor(0, 0, 0x80));
    OnNextModalOf<TObjectProp2>([](TObjectProp2* dialog) {
        // The first Alt+A focuses the background button without clicking it, which is why only one
        // colour is queued and the background stays white.
        PressAlt(Qt::Key_A);
        EXPECT_EQ(dialog->focusWidget(), Find<QAbstractButton>(dialog, "backColorButton"));
        PressAlt(Qt::Key_A);
        EXPECT_EQ(dialog->focusWidget(), Find<QAbstractButton>(dialog, "lineColorButton"));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Space);
        PressAlt(Qt::Key_O);
    });
    ASSERT_TRUE(EditProperties(context, grid, nullptr));
    // QColor(0, 0, 0x80) is stored with blue in the third byte, 0x00800000.
    EXPECT_EQ(grid.GridLineColor(), 0x00800000u);
    EXPECT_EQ(grid.GridBackColor(), 0x00FFFFFFu);

    // Return in a field takes the default button, Ok.
    OnNextModalOf<TSizeLocation>([](TSizeLocation* dialog) {
        // Focus starts in the left field, and the 1 typed there replaces the shown value.
        QTest::keyClicks(dialog->focusWidget(), QStringLiteral("1"));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog->focusWidget(), QStringLiteral("2"));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    ASSERT_TRUE(EditSizeLocation(context, object, {72, true, 612, 792}, nullptr));
    // One inch is 72 pixels and two inches 144, so the typed text replaced the old values rather
    // than adding to them.
    EXPECT_EQ(object.Bounds().Left, 72);
    EXPECT_EQ(object.Bounds().Top, 144);
}

} // namespace
} // namespace vorlane::testing
