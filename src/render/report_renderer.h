#pragma once

#include "core/message.h"
#include "core/puzzle_record.h"
#include "core/random_source.h"
#include "core/settings.h"
#include "layouts/page_layout_record.h"
#include "render/picture_loader.h"
#include "render/render_results.h"
#include "render/report_canvas.h"
#include "render/report_stream.h"

#include <functional>
#include <vector>

namespace vorlane {

// The print options that decide what a page shows.
struct PrintOptions {
    bool PrintTitle = true;
    bool PrintBody = true;
    bool PrintWords = true;
    bool PrintBonus = true;
    bool AnswerKey = false;
    bool UseGrid = true;
    bool LowerCase = false;
    int NumColumns = 3;
    int WordOption = 1; // 1 normal, 2 clues, 3 scrambled, 4 partial
    bool ClueUnderscore = false;
    bool PartialUnderscore = false;
    int FirstLetters = 1;
    int LastLetters = 1;

    static PrintOptions FromSettings(const Settings& settings);
    // The options as the print options window starts them for a print copy: the settings,
    // then the overrides of the copy's page layout (ApplyLayout).
    static PrintOptions ForPrintCopy(const Settings& settings, const PuzzleRecord& printCopy);
    // The overrides a page layout makes whenever it is taken up for printing: the number of
    // columns goes back to 3; the puzzle grid object decides grid lines and lower case and
    // the words/clues object the number of columns (the last one of its kind, if several).
    void ApplyLayout(const PageLayoutRecord& layout);
};

// Asked before each object of the page is drawn, with the object's number
// (1..ObjectCount); false aborts the run and nothing more is drawn.
using ReportProgress = std::function<bool(int object)>;

struct RenderRun {
    RenderResults Results;
    // The bitmap warning, then the clues, words and text warnings; caption "Warning". An
    // aborted run keeps the bitmap warning only.
    std::vector<Message> Warnings;
    // The progress stopped the run; the objects before the one it refused were drawn.
    bool Aborted = false;
};

inline constexpr const char* kMissingBitmapsWarning =
    "One or more bitmaps in the layout design could not be located.";
inline constexpr const char* kCluesWarning =
    "Puzzle Clues would not fit in allocated space.  You will need to change the alotted clue "
    "space on the page layout, change the font size for the clues or select the \"Make It "
    "Fit\" attribute for the clue fonts.";
inline constexpr const char* kWordsWarning =
    "Puzzle Words would not fit in allocated space.  You will need to change the alotted word "
    "space on the page layout, change the font size for the words or select the \"Make It "
    "Fit\" attribute for the puzzle words.";
inline constexpr const char* kTextWarning =
    "Text would not fit in allocated space.  You will need to change the alotted text space "
    "on the page layout, change the font size for the text or select the \"Make It Fit\" "
    "attribute for the text object.";

// Draws the page of a print copy with its own page layout onto the canvas: chooses the
// paper, then draws the objects in order. The random source shuffles scrambled words; the
// loader finds the pictures of bitmap objects. Damaged values in the record are clamped.
RenderRun RenderPage(const PuzzleRecord& printCopy, const PrintOptions& options,
                     ReportCanvas& canvas, RandomSource& random, const PictureLoader& pictures,
                     const ReportProgress& progress = {});

// A page drawn into a report stream, measured with the metrics of a reference device.
struct RecordedPage {
    ReportStream Stream;
    RenderRun Run;
};
RecordedPage RecordPage(const PuzzleRecord& printCopy, const PrintOptions& options,
                        const TextMetrics& metrics, RandomSource& random,
                        const PictureLoader& pictures, const ReportProgress& progress = {});

// Writes the font sizes a run used into the objects of the print copy's layout, where the
// metafile renderer reads them; objects the run did not draw with a font keep theirs.
void StoreFittedFontSizes(const RenderResults& results, PuzzleRecord& printCopy);

} // namespace vorlane
