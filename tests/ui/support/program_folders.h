#pragma once

#include "core/settings.h"
#include "core/test_collections.h"
#include "language/languages.h"
#include "support/scripted_prompter.h"
#include "ui/common/app_context.h"

#include <QSize>

#include <filesystem>

// The folders a test of the main window and its windows runs in: a start directory with an
// empty program directory inside it, as a program started there would see them.
namespace vorlane::testing {

// The context of a program started in start, on a screen of the given size, whose messages
// go to prompter.
inline void UseTestFolders(AppContext& context, ScriptedPrompter& prompter,
                           const test::TempDir& start, QSize screen = QSize(1280, 1024)) {
    std::filesystem::create_directory(start.Path() + "/program");
    context.startDir = start.Path();
    context.programDir = start.Path() + "/program";
    context.screen = screen;
    context.prompter = &prompter;
}

// The settings of such a start: the defaults, without the tip of the day, on the collection
// A.VL3 of the start directory.
inline Settings TestSettings(const test::TempDir& start) {
    Settings settings = Settings::Defaults(start.Path());
    settings.ShowTips = false;
    settings.LastGroup = start.File("A.VL3");
    return settings;
}

// Where the main window looks for spelling and thesaurus files in a test: a folder that
// holds none.
inline LanguageSearch NoLanguages(const test::TempDir& start) {
    return LanguageSearch{{start.Path() + "/nolanguages"}, {start.Path() + "/nolanguages"}};
}

} // namespace vorlane::testing
