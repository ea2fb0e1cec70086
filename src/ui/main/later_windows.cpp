#include "ui/main/later_windows.h"

#include "ui/common/app_context.h"
#include "ui/common/prompter.h"
#include "ui/editor/int_chars.h"
#include "ui/editor/word_list.h"
#include "ui/language/choose_thes_check.h"
#include "ui/layouts/list_pages.h"
#include "ui/main/main_win.h"
#include "ui/print/my_preview.h"
#include "ui/print/my_report.h"
#include "ui/shapes/do_shapes.h"
#include "ui/shapes/select_shapes.h"
#include "ui/shapes/shape_editor_seam.h"

namespace vorlane {

namespace {

void NotInThisBuild(TMainWin& main, const QString& what) {
    main.Context().prompter->Inform(what + QStringLiteral(" is not part of this build yet."),
                                    QStringLiteral("Notice"));
}

} // namespace

// The windows the other windows open, where those are not built yet, answer here too, so
// that each later window replaces a line of this file.

EditorWindows ProgramEditorWindows() {
    EditorWindows windows;
    auto notYet = [](const char* what) {
        return
            [what](TWordList& editor) { NotInThisBuild(editor.Main(), QString::fromLatin1(what)); };
    };
    windows.ChangeLayout = ChangeEditorLayout;
    windows.SpellCheck = notYet("The spelling check");
    windows.Thesaurus = ThesClick;
    windows.ImportWords = notYet("The word list import");
    windows.ExportWords = notYet("The word list export");
    return windows;
}

PrintWindows ProgramPrintWindows() {
    PrintWindows windows;
    windows.ChooseLayout = ChoosePrintLayout;
    windows.Preview = [](AppContext& context, PreviewJob job, QWidget* parent) {
        TMyPreview preview(context, std::move(job), parent);
        preview.exec();
    };
    return windows;
}

ShapeEditorSeam DefaultShapeEditor() {
    ShapeEditorSeam seam;
    seam.Run = [](TMainWin& main, ShapeEditorMode mode, int recordIndex, QWidget* parent) {
        return DoShapes(main.Context(), mode, main.CurrentShape(), recordIndex, parent);
    };
    return seam;
}

LaterWindows ProgramWindows() {
    LaterWindows windows;
    windows.PuzzleEditor = OpenPuzzleEditor;
    windows.PrintOptions = OpenPrintOptions;
    windows.ShapeList = [](TMainWin& main) { SelectShapes(main); };
    windows.LayoutList = [](TMainWin& main) { ListPageLayouts(main.Context(), &main); };
    windows.UserDictionary = [](TMainWin& main, bool) {
        NotInThisBuild(main, QStringLiteral("The user dictionary"));
    };
    windows.InternationalCharacters = [](TMainWin& main) { DoIntChars(main.Context(), &main); };
    windows.OtherProducts = [](TMainWin& main) {
        main.Context().prompter->Inform(
            QStringLiteral("Vorlane 98 makes word search puzzles.  There is no other product "
                           "information in this edition."),
            QStringLiteral("Other Products"));
    };
    return windows;
}

} // namespace vorlane
