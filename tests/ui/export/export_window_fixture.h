#pragma once

#include "core/test_collections.h"
#include "support/gui_helpers.h"
#include "support/program_folders.h"
#include "support/scripted_prompter.h"
#include "ui/common/app_context.h"

#include <QDialog>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

// What the tests of the export windows share: a program started in a folder of its own with
// the default settings, and a window run modally the way the preview runs it.
namespace vorlane::testing {

struct ExportWindowTest : ::testing::Test {
    ExportWindowTest() {
        UseTestFolders(context, prompter, start, QSize(1024, 768));
        context.settings = TestSettings(start);
    }

    struct Outcome {
        bool Closed = false;   // the user's action closed the window
        bool Accepted = false; // and it closed as confirmed
    };

    // exec()s the window and runs the user's action on it once it is up and active; a window
    // the action leaves open is then closed, so the test goes on.
    template <class T> Outcome RunModal(T& window, const std::function<void(T*)>& user) {
        Outcome outcome;
        OnNextModalOf<T>([&](T* shown) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
            user(shown);
            outcome.Closed = QTest::qWaitFor([shown] { return !shown->isVisible(); }, 500);
            if (shown->isVisible())
                shown->reject();
        });
        const int result = window.exec();
        outcome.Accepted = outcome.Closed && result == QDialog::Accepted;
        return outcome;
    }

    // The save dialogs the program showed.
    std::vector<FileDialogRequest> SaveDialogs() const {
        std::vector<FileDialogRequest> requests;
        for (const ScriptedPrompter::Shown& shown : prompter.History())
            if (shown.kind == ScriptedPrompter::Kind::SaveFile)
                requests.push_back(shown.request);
        return requests;
    }

    static void Screenshot(QWidget& window, const char* name) {
        const QString dir = qEnvironmentVariable("VORLANE_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            window.grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
    }

    test::TempDir start;
    ScriptedPrompter prompter;
    AppContext context;
};

} // namespace vorlane::testing
