/*
 * Drives the bonus question window through its buttons and keys against a PuzzleRecord print copy.
 * The fixture's Run registers a handler for the next modal TBonusQuestion and then execs the
 * window. The handler performs the user's actions while exec() blocks, and Run returns whether the
 * window was accepted. The tests then check the print copy: Ok stores the edit's text exactly,
 * every way of cancelling leaves it alone, and the 120-character limit applies only to typing.
 */
#include "core/puzzle_record.h"
#include "core/settings.h"
#include "support/gui_helpers.h"
#include "support/scripted_prompter.h"
#include "ui/common/app_context.h"
#include "ui/editor/bonus_question.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace vorlane;
using namespace vorlane::testing;

namespace {

// Each test starts from a print copy that already has a title and a question, so a change to
// either one, or the lack of one, can be seen.
struct BonusQuestionTest : ::testing::Test {
    BonusQuestionTest() {
        context.screen = QSize(1024, 768);
        context.prompter = &prompter;
        context.settings = Settings::Defaults("/tmp");
        printCopy.SetTitle("On the Farm");
        printCopy.SetBonusQuestion("Which animal gives wool?");
    }

    // Opens the window on the print copy the way the print options window does, runs the
    // user's action on it and returns whether it was confirmed.
    bool Run(const std::function<void(TBonusQuestion*)>& user) {
        bool closed = false;
        // Registered before exec(), because exec() does not return until the window closes.
        OnNextModalOf<TBonusQuestion>([&](TBonusQuestion* window) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            edit = Find<QLineEdit>(window, "questionEdit");
            user(window);
            // Waits up to one second for the user's action to close the window. Rejecting
            // otherwise lets exec() return so the test can go on.
            closed = QTest::qWaitFor([window] { return !window->isVisible(); }, 1000);
            if (window->isVisible())
                window->reject(); // the user's keys failed to close it: the test goes on
        });
        TBonusQuestion window(context, printCopy);
        const int result = window.exec();
        EXPECT_TRUE(closed) << "the window stayed open";
        return result == QDialog::Accepted;
    }

    ScriptedPrompter prompter;
    AppContext context;
    PuzzleRecord printCopy;
    QLineEdit* edit = nullptr;
};

TEST_F(BonusQuestionTest, ShowsTheQuestionAndOkStoresItAsTyped) {
    const bool confirmed = Run([this](TBonusQuestion* window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Bonus Question"));
        EXPECT_EQ(Find<QPushButton>(window, "okButton")->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(Find<QPushButton>(window, "cancelButton")->text(), QStringLiteral("&Cancel"));
        EXPECT_EQ(edit->text(), QStringLiteral("Which animal gives wool?"));
        EXPECT_EQ(window->focusWidget(), edit);
        EXPECT_EQ(edit->maxLength(), 120);
        const QString dir = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            window->grab().save(QDir(dir).filePath(QStringLiteral("bonus_question.png")));
        // Typed over the selected question, with spaces around it and an accented letter.
        QTest::keyClicks(edit, QStringLiteral("  Qu"));
        edit->insert(QStringLiteral("\u00E9"));
        QTest::keyClicks(edit, QStringLiteral(" animal da lana?  "));
        Click(window, "okButton");
    });
    EXPECT_TRUE(confirmed);
    // The accented letter comes back as the single byte 0xE9 and the outer spaces are kept, so the
    // text is stored untrimmed, one byte per character.
    EXPECT_EQ(printCopy.BonusQuestion(), "  Qu\xE9 animal da lana?  ");
    EXPECT_EQ(printCopy.Title(), "On the Farm");
    // No message or prompt was raised along the way.
    EXPECT_TRUE(prompter.History().empty());
}

TEST_F(BonusQuestionTest, EveryWayOfCancellingKeepsTheQuestion) {
    const std::function<void(QWidget*)> cancels[] = {
        [](QWidget* w) { Click(w, "cancelButton"); },
        [](QWidget* w) { QTest::keyClick(w->focusWidget(), Qt::Key_C, Qt::AltModifier); },
        [](QWidget* w) { QTest::keyClick(w->focusWidget(), Qt::Key_Escape); },
    };
    // Each pass opens a new window on the same print copy. Typing changes only the edit, never the
    // record.
    int way = 0;
    for (const auto& cancel : cancels) {
        SCOPED_TRACE(way++);
        const bool confirmed = Run([&](TBonusQuestion* window) {
            QTest::keyClicks(edit, QStringLiteral("Something else"));
            cancel(window);
        });
        EXPECT_FALSE(confirmed);
        EXPECT_EQ(printCopy.BonusQuestion(), "Which animal gives wool?");
    }
}

TEST_F(BonusQuestionTest, TheKeyboardConfirms) {
    const std::function<void(QWidget*)> confirms[] = {
        [](QWidget* w) { QTest::keyClick(w->focusWidget(), Qt::Key_O, Qt::AltModifier); },
        [](QWidget* w) { QTest::keyClick(w->focusWidget(), Qt::Key_Return); },
    };
    int way = 0;
    for (const auto& confirm : confirms) {
        // The trace shows 0 and 1 while the texts typed are Question 1 and Question 2, because way
        // is incremented on the next line.
        SCOPED_TRACE(way);
        const std::string typed = "Question " + std::to_string(++way);
        // The second run opens on the first run's stored text, selected, so typing replaces it
        // rather than adding to it.
        EXPECT_TRUE(Run([&](TBonusQuestion* window) {
            QTest::keyClicks(edit, QString::fromStdString(typed));
            confirm(window);
        }));
        EXPECT_EQ(printCopy.BonusQuestion(), typed);
    }
}

TEST_F(BonusQuestionTest, TypingStopsAt120ButALongerStoredQuestionSurvivesOk) {
    EXPECT_TRUE(Run([this](TBonusQuestion* window) {
        QTest::keyClicks(edit, QString(130, QLatin1Char('x')));
        Click(window, "okButton");
    }));
    // Of the 130 typed x's, 120 remain, because the edit's maximum length drops the rest.
    EXPECT_EQ(printCopy.BonusQuestion(), std::string(120, 'x'));

    // The puzzle editor's record may hold the whole 150-character field.
    const std::string full = std::string(140, 'q') + "0123456789";
    printCopy.SetBonusQuestion(full);
    // A 150-character record is shown whole, and Ok writes it back unchanged, so the limit only
    // stops typing.
    EXPECT_TRUE(Run([this](TBonusQuestion* window) {
        EXPECT_EQ(edit->text().size(), 150);
        Click(window, "okButton");
    }));
    EXPECT_EQ(printCopy.BonusQuestion(), full);
}

} // namespace
