#pragma once

#include "core/puzzle_record.h"
#include "render/report_renderer.h"

#include <cstdint>

namespace vorlane {

// What one "View/Print" of the print options window hands to the preview: the print copy as
// the report run left it (its fitted font sizes stored in its layout), the options of that
// run and the run itself. The print options window owns the print copy and outlives the
// preview.
struct PreviewJob {
    const PuzzleRecord* PrintCopy = nullptr;
    PrintOptions Options;
    // The report stream and the render results of the run.
    RecordedPage Page;
    // The seed the run's random source started from, so that a page drawn again for the same
    // run (the answer key beside the page) scrambles its words the same way.
    std::uint64_t Seed = 0;
};

} // namespace vorlane
