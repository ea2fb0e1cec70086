#include "core/puzzle_transfer.h"

#include "core/bytes.h"
#include "core/collection_file.h"
#include "core/io_error.h"
#include "core/puzzle_record.h"
#include "core/record_file.h"
#include "core/safe_file.h"
#include "core/text.h"

#include <filesystem>
#include <sys/stat.h>

namespace vorlane {

namespace {

constexpr std::uint64_t kRecordSize = PuzzleRecord::kSize;

std::string AbsoluteNormal(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        return path;
    return absolute.lexically_normal().string();
}

// Writes the chosen records of source at the end of the target's complete records when
// keepTarget is set, or as the target's whole new content. The target either holds the
// whole result or, wherever its folder allows a journal or a new file beside it, stays as
// it was.
TransferOutcome WriteTransfer(const std::string& sourcePath, const std::string& target,
                              const std::vector<int>& records, bool keepTarget) {
    File source = RecordFile(sourcePath, kRecordSize).OpenForReading();
    if (!source.IsOpen())
        return TransferOutcome::CannotOpenSource;
    // A record number beyond the source means the file changed since it was listed; that
    // fails before anything is written.
    const std::uint64_t available = source.Size() / kRecordSize;
    for (int r : records)
        if (r < 0 || static_cast<std::uint64_t>(r) >= available)
            throw IoError::ReadBeyondEnd();
    // Rewritten in place, the target would lose records before they were read.
    if (!keepTarget && SameFile(sourcePath, target))
        return TransferOutcome::CannotOpenTarget;

    // The kept records are counted after an unfinished change was rolled back.
    const std::string place = FollowLinks(target);
    RecoverJournal(place);
    std::uint64_t kept = 0;
    {
        File old = File::Open(place, File::Mode::ReadWrite);
        // A file the user may not write to is left alone.
        if (!old.IsOpen() && FileExists(place))
            return TransferOutcome::CannotOpenTarget;
        kept = keepTarget && old.IsOpen() ? old.Size() / kRecordSize : 0;
    }
    if (kept + records.size() > static_cast<std::uint64_t>(CollectionFile::kMaxRecords))
        return TransferOutcome::Full;

    // A torn last record of the target is left out, as an append writes over it.
    const std::uint64_t start = kept * kRecordSize;
    const bool written = RewriteFile(
        place, start, start + records.size() * kRecordSize, [&](File& out, const File&) {
            std::uint64_t at = start;
            for (int r : records) {
                out.CopyFrom(source, static_cast<std::uint64_t>(r) * kRecordSize, kRecordSize, at);
                at += kRecordSize;
            }
        });
    return written ? TransferOutcome::Done : TransferOutcome::CannotOpenTarget;
}

Message Error(std::string text) {
    return Message{std::move(text), "Error"};
}

} // namespace

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return AbsoluteNormal(a) == AbsoluteNormal(b);
}

TransferListing TransferList(const std::string& path) {
    TransferListing listing;
    File file = RecordFile(path, kRecordSize).OpenForReading();
    if (!file.IsOpen())
        return listing;
    const std::uint64_t size = file.Size();
    const std::uint64_t count = size / kRecordSize;
    listing.Damaged = size % kRecordSize != 0;
    // Record numbers are ints; no collection the program can use comes near that.
    if (count > static_cast<std::uint64_t>(INT_MAX))
        throw IoError("The file holds more puzzles than can be listed.");
    listing.Entries.reserve(static_cast<std::size_t>(count));
    unsigned char title[PuzzleRecord::kTitleCapacity + 1];
    for (std::uint64_t r = 0; r < count; ++r) {
        file.ReadAt(r * kRecordSize + PuzzleRecord::kTitleOffset, title, sizeof title);
        listing.Entries.push_back(
            {bytes::GetShortString(title, PuzzleRecord::kTitleCapacity), static_cast<int>(r)});
    }
    return listing;
}

TransferOutcome ImportPuzzles(const std::string& source, const std::string& target,
                              const std::vector<int>& records) {
    return WriteTransfer(source, target, records, true);
}

TransferOutcome ExportPuzzles(const std::string& current, const std::string& target,
                              const std::vector<int>& records) {
    return WriteTransfer(current, target, records, false);
}

namespace transfer_messages {

Message NotValidVorlaneFile() {
    return Error("The file selected is not a valid Vorlane file.");
}
Message SameAsCurrentFile() {
    return Error("Import File cannot be the same as the currently open file.");
}
Message ExportSameAsCurrentFile() {
    return Error("Export File cannot be the same as the currently open file.");
}
Message DamagedFileListed() {
    return Message{"The end of this file is damaged and could not be read.  Only the puzzles "
                   "before the damage are listed.",
                   "Warning"};
}
Message NoneSelectedForImport() {
    return Error("No puzzles have been selected for import.");
}
Message CannotImport() {
    return Error("Unable to import puzzles.");
}
Message NoneSelectedForExport() {
    return Error("No puzzles have been selected for export.");
}
Message CannotExport() {
    return Error("Unable to export puzzles.");
}
Message CollectionFull() {
    return Error("The collection cannot take that many puzzles.  A collection holds at most " +
                 FormatThousands(CollectionFile::kMaxRecords) + " puzzles.");
}

} // namespace transfer_messages

} // namespace vorlane
