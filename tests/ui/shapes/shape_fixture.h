#pragma once

#include "core/settings.h"
#include "core/test_collections.h"
#include "shapes/shape_file.h"
#include "support/program_folders.h"
#include "support/scripted_prompter.h"
#include "ui/common/app_context.h"
#include "ui/main/main_win.h"
#include "ui/shapes/shape_editor_seam.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vorlane::testing {

// A diamond of the given size; the name's length shifts it, so that records differ.
inline ShapeRecord TestShape(const std::string& name, int width, int height) {
    ShapeRecord shape = ShapeRecord::Blank(name, width, height);
    const int shift = static_cast<int>(name.size()) % 2;
    for (int row = 1; row <= 50; ++row)
        for (int column = 1; column <= 50; ++column)
            shape.SetCell(row, column,
                          std::abs(2 * row - height - 1) + std::abs(2 * column - width - 1) <=
                              std::max(width, height) + shift);
    return shape;
}

// One call of the shape editor as the lists made it, and the name of the current shape then.
struct EditorCall {
    ShapeEditorMode Mode;
    int RecordIndex;
    std::string ShapeName;
};

// A main window over a start directory whose program directory holds a shape file of
// "5x5 Small" (0), "20x20 Big" (1) and "15x15 Diamond" (2), with the shape editor replaced by
// a recorder that saves EditorResult (nothing when unset).
class ShapeWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        vorlane::testing::UseTestFolders(context, prompter, start);
        settings = vorlane::testing::TestSettings(start);
        test::WriteCollection(start.File("A.VL3"), {test::MakeRecord("Animals", "Cat")});
        options.Languages = vorlane::testing::NoLanguages(start);
        WriteShapes(
            {TestShape("Small", 5, 5), TestShape("Big", 20, 20), TestShape("Diamond", 15, 15)});
        ShapeEditor().Run = [this](TMainWin& main, ShapeEditorMode mode, int index, QWidget*) {
            editorCalls.push_back({mode, index, main.CurrentShape().Name()});
            if (!editorResult)
                return false;
            ShapeFile file = ShapeFile::InProgramDirectory(context.programDir);
            if (mode == ShapeEditorMode::Modify)
                file.Rewrite(index, *editorResult);
            else
                file.Append(*editorResult);
            return true;
        };
    }

    void TearDown() override { ShapeEditor() = DefaultShapeEditor(); }

    TMainWin& Main() {
        if (!main) {
            SaveSettings(settings, SettingsFilePath(start.Path()));
            main = std::make_unique<TMainWin>(context, options);
        }
        return *main;
    }

    std::string ShapePath() const { return context.programDir + "/" + ShapeFile::kFileName; }

    void WriteShapes(const std::vector<ShapeRecord>& shapes) {
        std::string bytes;
        for (const ShapeRecord& shape : shapes)
            bytes += shape.Bytes();
        test::WriteBytes(ShapePath(), bytes);
    }

    std::vector<ShapeRecord> StoredShapes() const {
        return ShapeFile::InProgramDirectory(context.programDir).ReadAll();
    }

    test::TempDir start;
    AppContext context;
    ScriptedPrompter prompter;
    Settings settings;
    MainWinOptions options;
    std::unique_ptr<TMainWin> main;
    std::vector<EditorCall> editorCalls;
    std::optional<ShapeRecord> editorResult;
};

} // namespace vorlane::testing
