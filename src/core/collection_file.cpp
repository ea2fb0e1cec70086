/*
 * Reads and changes a collection file of fixed-size puzzle records through a RecordFile. Listing
 * reads just the category and title slice of each record, numbers the distinct categories in order
 * of first appearance and gives each title a key packing its record and category numbers. Reads,
 * appends, replacements and deletions go straight to the RecordFile, with a record's whole byte
 * image as the unit written.
 */
#include "core/collection_file.h"

#include "core/io_error.h"
#include "core/text.h"

#include <unordered_map>

namespace vorlane {

namespace {

constexpr std::uint64_t kRecordSize = PuzzleRecord::kSize;

std::string ShortString(const unsigned char* p, std::size_t capacity) {
    // The length byte is capped by the capacity: a length of 200 in a 40-byte field yields 40
    // bytes.
    std::size_t length = p[0] < capacity ? p[0] : capacity;
    return std::string(reinterpret_cast<const char*>(p + 1), length);
}

std::string_view Bytes(const PuzzleRecord& record) {
    return std::string_view(reinterpret_cast<const char*>(record.Data()), PuzzleRecord::kSize);
}

} // namespace

CollectionListing CollectionFile::List() const {
    CollectionListing listing;
    File file = m_file.OpenForReading();
    if (!file.IsOpen())
        return listing;
    const std::uint64_t size = file.Size();
    // A torn last record makes the whole file unreadable for listing, as it always has.
    if (size % kRecordSize != 0)
        throw IoError::ReadBeyondEnd();
    const std::uint64_t count = size / kRecordSize;
    // Beyond kMaxRecords the record number no longer fits the 16-bit half of the key.
    if (count > static_cast<std::uint64_t>(kMaxRecords))
        throw IoError("The collection holds " + FormatThousands(static_cast<long long>(count)) +
                      " puzzles; a collection can hold at most " + FormatThousands(kMaxRecords) +
                      ".");

    listing.TitleList.reserve(static_cast<std::size_t>(count));
    // Maps each category seen so far to its index in CategoryList, so a repeat reuses its number.
    std::unordered_map<std::string, int> categoryNumbers;
    unsigned char listed[PuzzleRecord::kListedSize];
    constexpr std::size_t kCategoryAt = PuzzleRecord::kCategoryOffset - PuzzleRecord::kListedOffset;
    constexpr std::size_t kTitleAt = PuzzleRecord::kTitleOffset - PuzzleRecord::kListedOffset;
    for (std::uint64_t r = 0; r < count; ++r) {
        // Only the listed slice of each record is read, not the whole record.
        file.ReadAt(r * kRecordSize + PuzzleRecord::kListedOffset, listed, sizeof listed);
        std::string category = ShortString(listed + kCategoryAt, PuzzleRecord::kCategoryCapacity);
        auto [found, added] =
            categoryNumbers.try_emplace(category, static_cast<int>(listing.CategoryList.size()));
        if (added)
            listing.CategoryList.push_back(std::move(category));
        const int c = found->second;
        // Record 5 in category 2 gets the key 5 + 2 * 65536 = 131077.
        listing.TitleList.push_back({ShortString(listed + kTitleAt, PuzzleRecord::kTitleCapacity),
                                     PuzzleKey(static_cast<int>(r), c)});
    }
    return listing;
}

int CollectionFile::Count() const {
    return static_cast<int>(m_file.Count());
}

bool CollectionFile::Read(int n, PuzzleRecord& record) const {
    // Read into a temporary, so the caller's record is untouched when the read fails.
    PuzzleRecord read;
    if (!m_file.Read(n, read.Data()))
        return false;
    record = read;
    return true;
}

SaveResult CollectionFile::Append(const PuzzleRecord& record) {
    return m_file.Append(Bytes(record), kMaxRecords);
}

SaveResult CollectionFile::AppendAll(const std::vector<PuzzleRecord>& records) {
    std::string bytes;
    // All records go into one buffer so RecordFile can write them in a single step.
    bytes.reserve(records.size() * PuzzleRecord::kSize);
    for (const PuzzleRecord& record : records)
        bytes += Bytes(record);
    return m_file.AppendAll(bytes, kMaxRecords);
}

SaveResult CollectionFile::Replace(int n, const PuzzleRecord& record) {
    return m_file.Replace(n, Bytes(record));
}

bool CollectionFile::Delete(int n) {
    return m_file.Delete(n);
}

bool CollectionFile::CreateEmpty() {
    return m_file.CreateEmpty();
}

} // namespace vorlane
