#include "core/settings.h"
#include "core/test_collections.h"
#include "support/gui_helpers.h"
#include "support/scripted_prompter.h"
#include "ui/common/app_context.h"
#include "ui/editor/do_int_chars.h"
#include "ui/editor/int_chars.h"
#include "ui/main/main_win.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>

using namespace vorlane;
using namespace vorlane::testing;

namespace {

void Screenshot(QWidget& window, const QString& name) {
    const QString dir = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        window.grab().save(QDir(dir).filePath(name));
}

void Activate(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

struct IntCharsTest : ::testing::Test {
    IntCharsTest() {
        context.screen = QSize(1024, 768);
        context.prompter = &prompter;
        context.settings = Settings::Defaults("/tmp");
        defaults = context.settings.IntKey;
    }

    ScriptedPrompter prompter;
    AppContext context;
    std::array<std::string, 12> defaults;
};

TEST_F(IntCharsTest, TheWindowShowsEveryKeysCharacterAndOkStoresTheChoices) {
    context.settings.IntKey[0] = "233"; // é, written without the leading zero
    context.settings.IntKey[3] = "0300";
    context.settings.IntKey[5] = "abc";
    bool checked = false;
    OnNextModalOf<TDoIntChars>([&](TDoIntChars* dialog) {
        checked = true;
        Activate(*dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("International Characters"));
        EXPECT_EQ(Find<QLabel>(dialog, "noteLabel")->text(),
                  QStringLiteral("The function keys F1 through F12 can be assigned any number of "
                                 "international characters.  The function keys will play back "
                                 "the assigned international key in the Puzzle Creation "
                                 "Window."));
        const int expected[12] = {41, 41, 45, 0, 49, 0, 58, 36, 37, 32, 40, 50};
        for (int key = 1; key <= 12; ++key) {
            SCOPED_TRACE(key);
            const QByteArray n = QByteArray::number(key);
            EXPECT_EQ(Find<QLabel>(dialog, "keyLabel" + n)->text(), QStringLiteral("F%1").arg(key));
            auto* list = Find<QComboBox>(dialog, "keyCombo" + n);
            EXPECT_FALSE(list->isEditable());
            ASSERT_EQ(list->count(), 64);
            EXPECT_EQ(list->itemText(0), QStringLiteral("\u00C0"));
            EXPECT_EQ(list->itemText(41), QStringLiteral("\u00E9"));
            EXPECT_EQ(list->itemText(63), QStringLiteral("\u00FF"));
            EXPECT_EQ(list->currentIndex(), expected[key - 1]);
        }
        EXPECT_EQ(dialog->focusWidget(), Find<QComboBox>(dialog, "keyCombo1"));
        EXPECT_TRUE(Find<QPushButton>(dialog, "okButton")->isDefault());
        // From the keyboard: Tab to F2's list, one down (é to ê), then Alt+O for "&Ok".
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dialog->focusWidget(), Find<QComboBox>(dialog, "keyCombo2"));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Down);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }));
        dialog->reject(); // in case the keys failed: the test goes on
    });
    DoIntChars(context, nullptr);
    ASSERT_TRUE(checked);

    std::array<std::string, 12> stored = defaults;
    stored[0] = "0233"; // rewritten in the setting's own form
    stored[1] = "0234";
    stored[3] = "0192"; // outside the choices: the first character is stored
    stored[5] = "0192";
    EXPECT_EQ(context.settings.IntKey, stored);
    EXPECT_EQ(prompter.History().size(), 0u);
}

TEST_F(IntCharsTest, CancelAndEscapeChangeNothing) {
    context.settings.IntKey[0] = "233";
    const auto before = context.settings.IntKey;
    // Alt+C for "&Cancel", Escape, and a click.
    for (auto close :
         {+[](QDialog* d) { QTest::keyClick(d->focusWidget(), Qt::Key_C, Qt::AltModifier); },
          +[](QDialog* d) { QTest::keyClick(d->focusWidget(), Qt::Key_Escape); },
          +[](QDialog* d) { Click(d, "cancelButton"); }}) {
        OnNextModalOf<TDoIntChars>([&](TDoIntChars* dialog) {
            Activate(*dialog);
            Find<QComboBox>(dialog, "keyCombo1")->setCurrentIndex(5);
            Find<QComboBox>(dialog, "keyCombo12")->setCurrentIndex(5);
            close(dialog);
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }));
            dialog->reject();
        });
        DoIntChars(context, nullptr);
        EXPECT_EQ(context.settings.IntKey, before);
    }
}

TEST_F(IntCharsTest, ScreenshotsAtBothScreenSizes) {
    for (QSize screen : {QSize(640, 480), QSize(1024, 768)}) {
        context.screen = screen;
        context.factor = screen.width() == 640 ? 1.0 : 1.6; // the "Window Size" of each
        TDoIntChars dialog(context);
        dialog.show();
        ProcessEvents();
        EXPECT_LE(dialog.frameGeometry().bottom(), screen.height());
        Screenshot(dialog, QStringLiteral("int_chars_%1.png").arg(screen.width()));
    }
}

// A window with the kinds of field the editor has: the title, the category box, the word
// and clue grid, and a field the user cannot type into.
struct KeysWindow {
    explicit KeysWindow(AppContext& context) {
        window.resize(400, 300);
        title = new QLineEdit(&window);
        title->setObjectName(QStringLiteral("titleEdit"));
        title->setMaxLength(35);
        category = new QComboBox(&window);
        category->setEditable(true);
        category->move(0, 30);
        grid = new QTableWidget(3, 2, &window);
        grid->move(0, 60);
        grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
        locked = new QLineEdit(QStringLiteral("fixed"), &window);
        locked->setReadOnly(true);
        locked->move(0, 250);
        InstallInternationalKeys(&window, context);
    }
    QDialog window;
    QLineEdit* title;
    QComboBox* category;
    QTableWidget* grid;
    QLineEdit* locked;
};

TEST_F(IntCharsTest, FunctionKeysTypeIntoTheFocusedFieldAsTypingWould) {
    KeysWindow w(context);
    Activate(w.window);

    // At the caret, replacing a selection.
    w.title->setFocus();
    QTest::keyClicks(w.title, QStringLiteral("Caf"));
    QTest::keyClick(w.title, Qt::Key_F2);
    EXPECT_EQ(w.title->text(), QStringLiteral("Caf\u00E9"));
    w.title->setSelection(0, 2);
    QTest::keyClick(w.title, Qt::Key_F5);
    EXPECT_EQ(w.title->text(), QStringLiteral("\u00F1f\u00E9"));
    EXPECT_EQ(w.title->cursorPosition(), 1);
    QTest::keyClick(w.title, Qt::Key_Z, Qt::ControlModifier); // undone like a typed key
    EXPECT_EQ(w.title->text(), QStringLiteral("Caf\u00E9"));

    // Every key with its default character.
    const QString all = QStringLiteral("\u00E1\u00E9\u00ED\u00F3\u00F1\u00F6\u00FA\u00E4\u00E5"
                                       "\u00E0\u00E8\u00F2");
    w.title->clear();
    for (int key = 0; key < 12; ++key)
        QTest::keyClick(w.title, static_cast<Qt::Key>(Qt::Key_F1 + key));
    EXPECT_EQ(w.title->text(), all);

    // The field's length limit holds.
    w.title->setText(QString(35, QLatin1Char('x')));
    QTest::keyClick(w.title, Qt::Key_F2);
    EXPECT_EQ(w.title->text(), QString(35, QLatin1Char('x')));

    // The category box's edit.
    w.category->setFocus();
    QTest::keyClicks(w.category, QStringLiteral("K"));
    QTest::keyClick(w.category, Qt::Key_F6);
    EXPECT_EQ(w.category->currentText(), QStringLiteral("K\u00F6"));

    // A read-only field takes nothing.
    w.locked->setFocus();
    QTest::keyClick(w.locked, Qt::Key_F2);
    EXPECT_EQ(w.locked->text(), QStringLiteral("fixed"));
}

TEST_F(IntCharsTest, FunctionKeysTypeIntoTheGridsCellEditor) {
    KeysWindow w(context);
    Activate(w.window);
    // A cell being edited: into its editor at the caret.
    w.grid->setFocus();
    w.grid->setCurrentCell(0, 0);
    w.grid->edit(w.grid->model()->index(0, 0));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(w.grid->isAncestorOf(editor));
    QTest::keyClicks(editor, QStringLiteral("Ni"));
    QTest::keyClick(editor, Qt::Key_F5);
    QTest::keyClicks(editor, QStringLiteral("o"));
    EXPECT_EQ(editor->text(), QStringLiteral("Ni\u00F1o"));
    QTest::keyClick(editor, Qt::Key_Return);
    ProcessEvents(); // the grid takes the text in a queued call
    ASSERT_NE(w.grid->item(0, 0), nullptr);
    EXPECT_EQ(w.grid->item(0, 0)->text(), QStringLiteral("Ni\u00F1o"));

    // A cell not yet edited opens its editor on the key, as a typed letter does.
    w.grid->setFocus();
    w.grid->setCurrentCell(1, 1);
    QTest::keyClick(w.grid, Qt::Key_F3);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("\u00ED"));
}

TEST_F(IntCharsTest, KeysFollowTheSettingsOfTheMomentAndStayInTheirWindow) {
    KeysWindow w(context);
    InstallInternationalKeys(&w.window, context); // a second time changes nothing
    Activate(w.window);
    w.title->setFocus();

    context.settings.IntKey[1] = "0128"; // outside the window's choices, still a character
    context.settings.IntKey[2] = "0009"; // a tab: no character to type
    context.settings.IntKey[3] = "";
    QTest::keyClick(w.title, Qt::Key_F2);
    QTest::keyClick(w.title, Qt::Key_F3);
    QTest::keyClick(w.title, Qt::Key_F4);
    EXPECT_EQ(w.title->text(), QStringLiteral("\u20AC"));

    // Only the plain key types: Ctrl+F5 and Shift+F5 are other keys.
    QTest::keyClick(w.title, Qt::Key_F5, Qt::ControlModifier);
    QTest::keyClick(w.title, Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(w.title->text(), QStringLiteral("\u20AC"));

    // Another window does not get the keys, and the first window's field stays as it was.
    QDialog other;
    auto* otherEdit = new QLineEdit(&other);
    Activate(other);
    otherEdit->setFocus();
    QTest::keyClick(otherEdit, Qt::Key_F2);
    EXPECT_EQ(otherEdit->text(), QString());
    EXPECT_EQ(w.title->text(), QStringLiteral("\u20AC"));
}

// The main window's "&International Characters" opens the keys window on the program's
// settings.
TEST(IntCharsMainWindowTest, TheMainWindowsCommandOpensTheWindow) {
    vorlane::test::TempDir start;
    std::filesystem::create_directory(start.Path() + "/program");
    ScriptedPrompter prompter;
    AppContext context;
    context.startDir = start.Path();
    context.programDir = start.Path() + "/program";
    context.screen = QSize(1024, 768);
    context.prompter = &prompter;
    Settings settings = Settings::Defaults(start.Path());
    settings.ShowTips = false;
    SaveSettings(settings, SettingsFilePath(start.Path()));
    MainWinOptions options;
    options.Languages = LanguageSearch{{start.Path() + "/none"}, {start.Path() + "/none"}};
    TMainWin main(context, options);
    main.show();
    ProcessEvents();
    prompter.Clear();

    auto* action = main.findChild<QAction*>(QStringLiteral("internationalCharactersAction"));
    ASSERT_NE(action, nullptr);
    bool opened = false;
    OnNextModalOf<TDoIntChars>([&](TDoIntChars* dialog) {
        opened = true;
        EXPECT_EQ(dialog->parentWidget(), &main);
        Activate(*dialog);
        Find<QComboBox>(dialog, "keyCombo12")->setCurrentIndex(63);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return); // the default button, "&Ok"
        EXPECT_FALSE(dialog->isVisible());
        dialog->reject();
    });
    action->trigger();
    EXPECT_TRUE(opened);
    EXPECT_EQ(context.settings.IntKey[11], "0255");
    EXPECT_TRUE(prompter.Messages().empty());
}

} // namespace
