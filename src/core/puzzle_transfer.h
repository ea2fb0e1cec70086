#pragma once

#include "core/message.h"

#include <string>
#include <vector>

// Moving whole puzzle records between collection files: import into the current
// collection and export of chosen puzzles into a new collection.
namespace vorlane {

// True when the two paths name the same file on disk (same device and inode, following
// links), or, when either does not exist, when they are equal after making them absolute
// and normal, so that two spellings of one file are recognised.
bool SameFile(const std::string& a, const std::string& b);

// One entry of a transfer window's list: a record's title and its record number.
struct TransferEntry {
    std::string Title;
    int Record = 0;
};

// What a transfer window lists: every complete record's title with its record number, in
// file order, and whether the file ends in a torn record that could not be read.
struct TransferListing {
    std::vector<TransferEntry> Entries;
    bool Damaged = false;
};

// Lists a collection for moving its puzzles. A file that cannot be opened lists nothing. A
// torn last record is left out and marked Damaged, so that the puzzles before it can still
// be moved; a failure to read after opening throws IoError.
TransferListing TransferList(const std::string& path);

enum class TransferOutcome { Done, CannotOpenSource, CannotOpenTarget, Full };

// Appends the records (in the order given) of source to the collection at target, which is
// created when it does not exist. CannotOpenTarget when it can be neither opened nor
// created; Full (nothing appended) when the target cannot take them all. The target either
// gains all of them or, wherever its folder allows a new file or a journal beside it, keeps
// what it held.
TransferOutcome ImportPuzzles(const std::string& source, const std::string& target,
                              const std::vector<int>& records);

// Writes the records (in the order given) of current into a new collection at target,
// replacing what it held; CannotOpenTarget when target is current itself. A failure part way
// leaves the old target whole instead of empty or half written, wherever the target's folder
// allows a new file or a journal beside it.
TransferOutcome ExportPuzzles(const std::string& current, const std::string& target,
                              const std::vector<int>& records);

namespace transfer_messages {
Message NotValidVorlaneFile();
Message SameAsCurrentFile();
// The export's target is the current collection, which the export would empty.
Message ExportSameAsCurrentFile();
// A listed file ended in a torn record.
Message DamagedFileListed();
Message NoneSelectedForImport();
Message CannotImport();
Message NoneSelectedForExport();
Message CannotExport();
// The target collection would come to hold more puzzles than a collection can.
Message CollectionFull();
} // namespace transfer_messages

} // namespace vorlane
