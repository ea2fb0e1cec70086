#pragma once

#include "core/message.h"
#include "core/sorted_list.h"
#include "layouts/page_layout_record.h"

#include <vector>

namespace vorlane {

// The entries of the page layout list: one per record of the layout file, with its record
// number, sorted by entry text without regard to case (LayoutEntryText, with the default
// marker on the record defaultPage).
SortedList LayoutListEntries(const std::vector<PageLayoutRecord>& layouts, int defaultPage);

// The row whose record number is recordNumber; the first row when none is, -1 for an empty
// list.
int RowOfLayout(const SortedList& list, int recordNumber);

// The row selected after a delete reloaded the list: the same position, or the last one when
// the list has become shorter; -1 when it is empty.
int LayoutRowAfterDelete(int row, int count);

// "Default Page" after record deleted was removed from the layout file. The records behind
// it moved down by one, so the default follows its layout: one lower when an earlier record
// went, 0 when the default itself went, unchanged when a later one went.
int DefaultPageAfterDelete(int defaultPage, int deleted);

namespace layout_list_messages {
Message NoLayoutChosen();
Message NoPuzzleSelected();
Message CannotOpenPuzzle();
} // namespace layout_list_messages

} // namespace vorlane
