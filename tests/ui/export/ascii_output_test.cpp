/*
 * Tests a modal dialog that saves the current puzzle as a text file, with two radio groups bound
 * to the letter and line spacing settings and Ok/Cancel buttons. Each test sets values in the
 * shared context, runs a fresh dialog through Run with a callback that drives it, then checks the
 * Outcome, the settings, the prompter's recorded file dialogs and messages, and the written bytes.
 * The written bytes are compared against TextExportBytes for the same print copy. File answers are
 * queued on the prompter with NextFile before Run, in the order the save dialogs will ask for
 * them.
 */
#include "export/export_window_fixture.h"
#include "export/text_export.h"
#include "qt/page_fixture.h"
#include "ui/export/ascii_output.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <filesystem>

using namespace vorlane;
using namespace vorlane::testing;

namespace {

// Object names of the letter spacing buttons; index i holds the button for setting i + 1, so
// setting 1 ("None") is index 0.
const std::array<const char*, 4> kLetterButtons = {"noLetterRadioButton", "oneLetterRadioButton",
                                                   "twoLetterRadioButton",
                                                   "threeLetterRadioButton"};
// Line spacing buttons, indexed the same way: setting 1 is Single, setting 2 is Double.
const std::array<const char*, 2> kLineButtons = {"singleLineRadioButton", "doubleLineRadioButton"};

struct AsciiOutputTest : ExportWindowTest {
    AsciiOutputTest() : printCopy(test::SamplePuzzle()) {}

    // Which spacing buttons are checked, as the settings' numbers (0: none).
    static std::pair<int, int> Checked(QWidget* window) {
        // Each element becomes i + 1 for the one checked button, stays 0 if none is checked, and
        // turns to -1 once a second checked button is found, so any result other than a setting
        // number fails the comparison.
        std::pair<int, int> checked{0, 0};
        for (int i = 0; i < 4; ++i)
            if (Find<QRadioButton>(window, kLetterButtons[i])->isChecked())
                checked.first = checked.first ? -1 : i + 1;
        for (int i = 0; i < 2; ++i)
            if (Find<QRadioButton>(window, kLineButtons[i])->isChecked())
                checked.second = checked.second ? -1 : i + 1;
        return checked;
    }

    Outcome Run(const std::function<void(TAsciiOutput*)>& user) {
        // A new window is built for every Run, so each call starts from whatever the settings hold
        // at that moment.
        TAsciiOutput window(context, printCopy);
        return RunModal<TAsciiOutput>(window, user);
    }

    // The sample puzzle handed to the window; the expected file contents are computed from this
    // same object.
    PuzzleRecord printCopy;
};

TEST_F(AsciiOutputTest, ShowsItsTextsAndTheSpacingSettings) {
    struct Case {
        int letter, line;   // the settings
        int shown1, shown2; // the buttons checked, and the settings after showing
    };
    // In-range settings are shown unchanged; out-of-range ones fall back, 0/0 to 1/1 and 9/7 to
    // 4/1, and showing the window writes those values back into the settings even though the user
    // then cancels.
    const std::array<Case, 6> cases = {{
        {2, 1, 2, 1},
        {1, 2, 1, 2},
        {3, 1, 3, 1},
        {4, 2, 4, 2},
        {0, 0, 1, 1}, // out of range: the choice the file would be written with
        {9, 7, 4, 1},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.letter << "/" << c.line);
        context.settings.LetterSpacing = c.letter;
        context.settings.LineSpacing = c.line;
        const Outcome outcome = Run([&](TAsciiOutput* window) {
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Output To Text File"));
            EXPECT_EQ(Find<QLabel>(window, "noteLabel")->text(),
                      QStringLiteral("This function allows you to save the current puzzle into "
                                     "a standard text file.  This will permit you to edit and "
                                     "print the puzzle using your favorite word processor."));
            EXPECT_EQ(Find<QGroupBox>(window, "letterSpacingGroupBox")->title(),
                      QStringLiteral("Spaces Between Letters"));
            EXPECT_EQ(Find<QGroupBox>(window, "lineSpacingGroupBox")->title(),
                      QStringLiteral("Line Spacing"));
            const std::array<const char*, 4> letterTexts = {"None", "One", "Two", "Three"};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(Find<QRadioButton>(window, kLetterButtons[i])->text(),
                          QString::fromLatin1(letterTexts[i]));
            EXPECT_EQ(Find<QRadioButton>(window, kLineButtons[0])->text(),
                      QStringLiteral("Single"));
            EXPECT_EQ(Find<QRadioButton>(window, kLineButtons[1])->text(),
                      QStringLiteral("Double"));
            EXPECT_EQ(Find<QPushButton>(window, "okButton")->text(), QStringLiteral("&Ok"));
            EXPECT_TRUE(Find<QPushButton>(window, "okButton")->isDefault());
            EXPECT_EQ(Find<QPushButton>(window, "cancelButton")->text(), QStringLiteral("&Cancel"));
            EXPECT_EQ(Checked(window), std::make_pair(c.shown1, c.shown2));
            // The focus starts on the spacing chosen.
            EXPECT_EQ(window->focusWidget(),
                      Find<QRadioButton>(window, kLetterButtons[c.shown1 - 1]));
            // A single screenshot is taken, for the 2/1 case only.
            if (c.letter == 2)
                Screenshot(*window, "ascii_output.png");
            Click(window, "cancelButton");
        });
        EXPECT_TRUE(outcome.Closed);
        EXPECT_FALSE(outcome.Accepted);
        EXPECT_EQ(context.settings.LetterSpacing, c.shown1);
        EXPECT_EQ(context.settings.LineSpacing, c.shown2);
    }
    // Opening and cancelling the window never asks for a file or shows a message.
    EXPECT_TRUE(prompter.History().empty());
}

// The settings start on a different button from the one clicked, for example letter 4 starts from
// 1 and letter 1 from 4, so each click is a real change.
TEST_F(AsciiOutputTest, EveryChoiceIsStoredAtOnceAndStaysAfterCancel) {
    for (int letter = 1; letter <= 4; ++letter)
        for (int line = 1; line <= 2; ++line) {
            SCOPED_TRACE(::testing::Message() << letter << "/" << line);
            context.settings.LetterSpacing = letter == 4 ? 1 : 4;
            context.settings.LineSpacing = line == 2 ? 1 : 2;
            const Outcome outcome = Run([&](TAsciiOutput* window) {
                Click(window, kLetterButtons[letter - 1]);
                EXPECT_EQ(context.settings.LetterSpacing, letter);
                Click(window, kLineButtons[line - 1]);
                EXPECT_EQ(context.settings.LineSpacing, line);
                EXPECT_EQ(Checked(window), std::make_pair(letter, line));
                // Escape closes the window like Cancel, yet the clicked values stay stored because
                // each click writes the setting straight away.
                QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
            });
            EXPECT_TRUE(outcome.Closed);
            EXPECT_EQ(context.settings.LetterSpacing, letter);
            EXPECT_EQ(context.settings.LineSpacing, line);
        }
}

TEST_F(AsciiOutputTest, OkWritesThePrintCopyAsTheEngineLaysItOut) {
    struct Case {
        int letter, line;
        bool lowerCase;
    };
    const std::array<Case, 3> cases = {{{2, 1, false}, {4, 2, true}, {1, 2, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.letter << "/" << c.line << "/" << c.lowerCase);
        prompter.Clear();
        context.settings.LowerCase = c.lowerCase;
        // Each case writes its own file name, for example PUZZLE4.TXT for letter spacing 4.
        const std::string path = start.File("PUZZLE" + std::to_string(c.letter) + ".TXT");
        const std::string proposed = context.settings.LastExportTextFile;
        // The prompter answers with this existing file while ConfirmOverwrite is requested, so the
        // export must replace the old contents.
        test::WriteBytes(path, "an older file the user agreed to replace");
        prompter.NextFile(QString::fromStdString(path));
        const Outcome outcome = Run([&](TAsciiOutput* window) {
            Click(window, kLetterButtons[c.letter - 1]);
            Click(window, kLineButtons[c.line - 1]);
            Click(window, "okButton");
        });
        EXPECT_TRUE(outcome.Accepted);

        const std::vector<FileDialogRequest> dialogs = SaveDialogs();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].Title, QStringLiteral("Puzzle To Ascii Text File"));
        EXPECT_EQ(dialogs[0].Filter, QStringLiteral("Text File (*.TXT)|*.TXT"));
        EXPECT_EQ(dialogs[0].DefaultExtension, QStringLiteral("TXT"));
        // The dialog proposes the previous LastExportTextFile, and after the save that setting
        // holds the chosen path.
        EXPECT_EQ(dialogs[0].InitialPath, QString::fromStdString(proposed));
        EXPECT_TRUE(dialogs[0].ConfirmOverwrite);
        EXPECT_EQ(context.settings.LastExportTextFile, path);

        TextExportOptions options;
        options.LetterSpacing = c.letter;
        options.LineSpacing = c.line;
        options.LowerCase = c.lowerCase;
        // Expected bytes come from the export engine with the same three options the case set
        // through the window.
        EXPECT_EQ(test::ReadBytes(path), TextExportBytes(printCopy, options));

        ASSERT_EQ(prompter.Messages().size(), 1u);
        EXPECT_EQ(prompter.Last().text, QStringLiteral("File created succesfully."));
        EXPECT_EQ(prompter.Last().caption, QStringLiteral("Notice"));
    }
    // No prompter call fell outside what the three cases planned for.
    EXPECT_EQ(prompter.Unexpected(), 0);
}

// Three queued answers: a cancelled dialog, a path inside a folder that does not exist, then a
// writable path.
TEST_F(AsciiOutputTest, ACancelledOrFailedSaveKeepsTheWindowOpen) {
    const std::string proposed = context.settings.LastExportTextFile;
    const std::string unreachable = start.File("missing/folder/PUZZLE.TXT");
    const std::string good = start.File("PUZZLE.TXT");
    prompter.NextFile(std::nullopt);
    prompter.NextFile(QString::fromStdString(unreachable));
    prompter.NextFile(QString::fromStdString(good));
    const Outcome outcome = Run([&](TAsciiOutput* window) {
        // A cancelled file dialog keeps the window open, shows no message and leaves the proposed
        // name untouched.
        Click(window, "okButton");
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(prompter.Messages().empty());
        EXPECT_EQ(context.settings.LastExportTextFile, proposed);

        // A failed write keeps the window open and reports the error once.
        Click(window, "okButton");
        EXPECT_TRUE(window->isVisible());
        ASSERT_EQ(prompter.Messages().size(), 1u);
        EXPECT_EQ(prompter.Last().text, QStringLiteral("Unable to save puzzle."));
        EXPECT_EQ(prompter.Last().caption, QStringLiteral("Error"));
        // The name chosen is the one proposed next time, as after a successful save.
        EXPECT_EQ(context.settings.LastExportTextFile, unreachable);

        Click(window, "okButton");
    });
    EXPECT_TRUE(outcome.Accepted);
    // The failed save does not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(start.File("missing")));
    EXPECT_EQ(test::ReadBytes(good),
              TextExportBytes(printCopy, TextExportOptions::FromSettings(context.settings)));
    const std::vector<FileDialogRequest> dialogs = SaveDialogs();
    ASSERT_EQ(dialogs.size(), 3u);
    // The second dialog still proposes the original name because the cancel stored nothing; the
    // third proposes the failed path.
    EXPECT_EQ(dialogs[1].InitialPath, QString::fromStdString(proposed));
    EXPECT_EQ(dialogs[2].InitialPath, QString::fromStdString(unreachable));
    EXPECT_EQ(prompter.Messages().size(), 2u);
}

TEST_F(AsciiOutputTest, WorksFromTheKeyboardAlone) {
    context.settings.LetterSpacing = 2;
    context.settings.LineSpacing = 1;
    const std::string path = start.File("KEYS.TXT");
    prompter.NextFile(QString::fromStdString(path));
    const Outcome outcome = Run([&](TAsciiOutput* window) {
        // Arrows move within a panel, Tab to the next panel.
        QTest::keyClick(window->focusWidget(), Qt::Key_Down);
        // Down moves from letter button 2 to button 3, and the setting follows at once.
        EXPECT_EQ(context.settings.LetterSpacing, 3);
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(window->focusWidget(), Find<QRadioButton>(window, kLineButtons[0]));
        QTest::keyClick(window->focusWidget(), Qt::Key_Down);
        EXPECT_EQ(context.settings.LineSpacing, 2);
        // Alt+O triggers the "&Ok" mnemonic, which saves to the queued path.
        QTest::keyClick(window->focusWidget(), Qt::Key_O, Qt::AltModifier);
    });
    EXPECT_TRUE(outcome.Accepted);
    TextExportOptions options;
    options.LetterSpacing = 3;
    options.LineSpacing = 2;
    // LowerCase is left at the TextExportOptions default, matching the settings, which this test
    // never changes.
    EXPECT_EQ(test::ReadBytes(path), TextExportBytes(printCopy, options));

    // Alt+C triggers the "&Cancel" mnemonic; the window closes without opening a second save
    // dialog, so the count stays at one.
    EXPECT_TRUE(Run([](TAsciiOutput* window) {
                    QTest::keyClick(window->focusWidget(), Qt::Key_C, Qt::AltModifier);
                }).Closed);
    EXPECT_EQ(SaveDialogs().size(), 1u);
}

} // namespace
