/*
 * Builds the page layout list and keeps it consistent after a delete. Each entry carries its
 * record number, so a sorted row still leads back to its record. The row and default-page helpers
 * keep the selection and the default on the same layouts. The messages are the error dialogs of
 * the list's commands.
 */
#include "layouts/layout_list.h"

#include "layouts/page_layout_file.h"

namespace vorlane {

SortedList LayoutListEntries(const std::vector<PageLayoutRecord>& layouts, int defaultPage) {
    std::vector<SortedList::Item> items;
    items.reserve(layouts.size());
    for (std::size_t n = 0; n < layouts.size(); ++n) {
        // The record number travels as the item's value, because once the list is sorted it is the
        // only link from a row back to its record.
        const int number = static_cast<int>(n);
        items.push_back({LayoutEntryText(layouts[n], number, defaultPage), number});
    }
    SortedList list;
    list.Assign(std::move(items));
    return list;
}

int RowOfLayout(const SortedList& list, int recordNumber) {
    if (list.Empty())
        return -1;
    for (int row = 0; row < list.Count(); ++row)
        if (list.Value(row) == recordNumber)
            return row;
    return 0;
}

int LayoutRowAfterDelete(int row, int count) {
    if (count <= 0)
        return -1;
    if (row < 0)
        return 0;
    return row < count ? row : count - 1;
}

// Example: with default 3, deleting record 1 gives 2 and deleting record 5 leaves 3. A negative
// index means nothing was deleted.
int DefaultPageAfterDelete(int defaultPage, int deleted) {
    if (deleted < 0)
        return defaultPage;
    if (deleted < defaultPage)
        return defaultPage - 1;
    if (deleted == defaultPage)
        return 0;
    return defaultPage;
}

namespace layout_list_messages {
Message NoLayoutChosen() {
    return {"No layout has been selected.", "Error"};
}
Message NoPuzzleSelected() {
    return {"No puzzles have been selected for export.", "Error"};
}
Message CannotOpenPuzzle() {
    return {"Unable to open puzzle.", "Error"};
}
} // namespace layout_list_messages

} // namespace vorlane
