/*
 * Fills the function slots of the seam structs with the windows of this build: the puzzle
 * editor's, the print options', the shape editor's and the main window's. Each factory builds a
 * fresh struct and returns it by value, so every caller gets its own set of callbacks. Slots take
 * either a free function from another subsystem or a lambda that first reads what it needs from
 * TMainWin, such as the context, the current collection path or the current shape, and then opens
 * the window.
 */
#include "ui/main/later_windows.h"

#include "ui/common/app_context.h"
#include "ui/common/prompter.h"
#include "ui/editor/import.h"
#include "ui/editor/int_chars.h"
#include "ui/editor/my_export.h"
#include "ui/editor/word_list.h"
#include "ui/language/choose_thes_check.h"
#include "ui/language/my_edit_box.h"
#include "ui/language/spell_check_command.h"
#include "ui/layouts/list_pages.h"
#include "ui/main/main_win.h"
#include "ui/print/my_preview.h"
#include "ui/print/my_report.h"
#include "ui/print/print_book.h"
#include "ui/shapes/do_shapes.h"
#include "ui/shapes/select_shapes.h"
#include "ui/shapes/shape_editor_seam.h"

namespace vorlane {

// The windows that windows of other subsystems open, wired in one place.

EditorWindows ProgramEditorWindows() {
    EditorWindows windows;
    windows.ChangeLayout = ChangeEditorLayout;
    windows.SpellCheck = SpellClueClick;
    windows.Thesaurus = ThesClick;
    windows.ImportWords = ImportWordList;
    windows.ExportWords = ExportWordList;
    return windows;
}

PrintWindows ProgramPrintWindows() {
    PrintWindows windows;
    windows.ChooseLayout = ChoosePrintLayout;
    // The preview is modal: the job is moved into the window and lives only until exec() returns.
    windows.Preview = [](AppContext& context, PreviewJob job, QWidget* parent) {
        TMyPreview preview(context, std::move(job), parent);
        preview.exec();
    };
    return windows;
}

ShapeEditorSeam DefaultShapeEditor() {
    ShapeEditorSeam seam;
    // Hands DoShapes the main window's current shape together with the mode and record index, and
    // passes its result straight back to the caller.
    seam.Run = [](TMainWin& main, ShapeEditorMode mode, int recordIndex, QWidget* parent) {
        return DoShapes(main.Context(), mode, main.CurrentShape(), recordIndex, parent);
    };
    return seam;
}

LaterWindows ProgramWindows() {
    LaterWindows windows;
    windows.PuzzleEditor = OpenPuzzleEditor;
    windows.PrintOptions = OpenPrintOptions;
    // The book is always printed from the collection the main window currently has open, with the
    // main window as parent.
    windows.PrintBook = [](TMainWin& main, const std::string& category) {
        PrintCategoryBook(main.Context(), main.CurrentPath(), category, &main);
    };
    windows.ShapeList = [](TMainWin& main) { SelectShapes(main); };
    windows.LayoutList = [](TMainWin& main) { ListPageLayouts(main.Context(), &main); };
    windows.UserDictionary = OpenUserDictionary;
    windows.InternationalCharacters = [](TMainWin& main) { DoIntChars(main.Context(), &main); };
    windows.OtherProducts = [](TMainWin& main) {
        // Only shows a message through the prompter; no window is built.
        main.Context().prompter->Inform(
            QStringLiteral("Vorlane 98 makes word search puzzles.  There is no other product "
                           "information in this edition."),
            QStringLiteral("Other Products"));
    };
    return windows;
}

} // namespace vorlane
