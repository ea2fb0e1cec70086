// Page layout exchange files and layout files from outside: reading, listing, the page
// thumbnail, rescaling.
#include "fuzz_input.h"
#include "layouts/layout_geometry.h"
#include "layouts/page_box.h"
#include "layouts/page_layout_file.h"

#include "core/io_error.h"

#include <string>
#include <vector>

namespace {

// Taken by value because the rescale, unit and orientation changes alter the layout; the caller's
// record is left as it was.
void Use(vorlane::PageLayoutRecord layout) {
    using namespace vorlane;
    (void)LayoutEntryText(layout, 0, 0);
    for (int k = 1; k <= layout.UsedObjectCount(); ++k) {
        PageObject object = layout.Object(k);
        (void)object.Text();
        (void)object.BitmapFile();
        (void)object.Bounds().Width();
    }
    (void)DrawPageBox(layout, 117, 137);
    // Unit and orientation are flipped so the conversion away from the stored setting is always
    // exercised.
    RescaleZoom(layout, layout.DesignZoom(), 3);
    ChangeUnit(layout, !layout.Inches());
    ChangeOrientation(layout, !layout.Portrait());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlane;
    const std::string& path = fuzz::InputFile(data, size);
    LayoutImport read = ReadLayoutExchange(path);
    // Only an Imported outcome carries a layout to use.
    if (read.Outcome == LayoutImportOutcome::Imported)
        Use(read.Layout);
    // The same bytes are also read as a layout file; an IoError ends that part of the run.
    try {
        for (const PageLayoutRecord& layout : PageLayoutFile(path).ReadAll())
            Use(layout);
        // size % 7 picks an index from 0 to 6 that varies with the input.
        Use(PageLayoutFile(path).DefaultLayout(static_cast<int>(size % 7)));
    } catch (const IoError&) {
    }
    return 0;
}

std::vector<std::string> FuzzSeeds() {
    vorlane::PageLayoutRecord layout = vorlane::BuiltInDefaultLayout();
    // The seed is the exchange header followed by the built-in default layout's bytes.
    return {"PAG1.0" + std::string(layout.Bytes())};
}
