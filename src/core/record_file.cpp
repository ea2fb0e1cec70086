/*
 * Stores fixed-size records on top of the safe-file layer. Reads go through OpenForReading, which
 * shows the file as it stood before any unfinished change. Every RecordFile change first rolls
 * back a leftover journal, then computes byte offsets as record index times record size, using
 * JournaledWrite for appends and replaces and RewriteFile for deletes and CreateEmpty. Counts use
 * whole records only, so a torn tail is ignored and later overwritten. Exchange files use a
 * six-byte header whose first three bytes must equal the tag, followed by one record.
 */
#include "core/record_file.h"

#include "core/io_error.h"

#include <cerrno>
#include <climits>

namespace vorlane {

File RecordFile::OpenForReading() const {
    return vorlane::OpenForReading(m_path);
}

std::int64_t RecordFile::Count() const {
    File file = OpenForReading();
    if (!file.IsOpen())
        return 0;
    // Integer division drops a torn tail: with 100-byte records, a 250-byte file counts 2.
    return static_cast<std::int64_t>(file.Size() / m_recordSize);
}

bool RecordFile::Read(std::int64_t n, void* data) const {
    File file = OpenForReading();
    if (!file.IsOpen())
        return false;
    if (n < 0)
        throw IoError::ReadBeyondEnd();
    // ReadAt throws IoError when the record runs past the end, so an n at or beyond Count() throws
    // rather than returning false.
    file.ReadAt(static_cast<std::uint64_t>(n) * m_recordSize, data, m_recordSize);
    return true;
}

File RecordFile::OpenForWriting() {
    const std::string real = FollowLinks(m_path);
    // Rolling back before opening makes the Size() seen by callers the last committed length.
    RecoverJournal(real);
    File file = File::Open(real, File::Mode::ReadWrite);
    if (!file.IsOpen())
        file = File::Create(real);
    return file;
}

SaveResult RecordFile::Append(std::string_view record, std::int64_t maxRecords) {
    File file = OpenForWriting();
    if (!file.IsOpen())
        return SaveResult::CannotOpen;
    const auto count = static_cast<std::int64_t>(file.Size() / m_recordSize);
    if (count >= maxRecords)
        return SaveResult::Full;
    // Writing at count times size overwrites any torn tail; a longer record is cut to one slot.
    JournaledWrite(m_path, file, static_cast<std::uint64_t>(count) * m_recordSize,
                   record.substr(0, m_recordSize));
    file.Close();
    return SaveResult::Saved;
}

SaveResult RecordFile::AppendAll(std::string_view records, std::int64_t maxRecords) {
    // Drops a trailing partial record: 250 bytes with size 100 keeps 200.
    records = records.substr(0, records.size() - records.size() % m_recordSize);
    File file = OpenForWriting();
    if (!file.IsOpen())
        return SaveResult::CannotOpen;
    const auto count = static_cast<std::int64_t>(file.Size() / m_recordSize);
    // Subtracting avoids overflow when maxRecords is INT64_MAX: count 3, 2 new, max 5 passes
    // because 3 > 3 is false.
    if (count > maxRecords - static_cast<std::int64_t>(records.size() / m_recordSize))
        return SaveResult::Full;
    JournaledWrite(m_path, file, static_cast<std::uint64_t>(count) * m_recordSize, records);
    file.Close();
    return SaveResult::Saved;
}

SaveResult RecordFile::Replace(std::int64_t n, std::string_view record) {
    File file = OpenForWriting();
    if (!file.IsOpen())
        return SaveResult::CannotOpen;
    const auto count = static_cast<std::int64_t>(file.Size() / m_recordSize);
    if (n < 0 || n >= count)
        throw IoError::ReadBeyondEnd();
    JournaledWrite(m_path, file, static_cast<std::uint64_t>(n) * m_recordSize,
                   record.substr(0, m_recordSize));
    file.Close();
    return SaveResult::Saved;
}

bool RecordFile::Delete(std::int64_t n) {
    RecoverJournal(m_path);
    std::uint64_t count = 0;
    {
        File file = File::Open(m_path, File::Mode::ReadWrite);
        if (!file.IsOpen())
            return false;
        count = file.Size() / m_recordSize;
    }
    if (n < 0 || static_cast<std::uint64_t>(n) >= count)
        return false;
    const std::uint64_t at = static_cast<std::uint64_t>(n) * m_recordSize;
    // With count 5, size 100 and n 1: at is 100 and after is 300.
    const std::uint64_t after = (count - 1) * m_recordSize - at;
    // The records after n move up by one; a torn tail is cut off with the last slot.
    return RewriteFile(m_path, at, at + after, [&](File& out, const File& old) {
        if (after > 0)
            out.CopyFrom(old, at + m_recordSize, after, at);
    });
}

bool RecordFile::CreateEmpty() {
    return AtomicWriteFile(m_path, {});
}

} // namespace vorlane

namespace vorlane {

ExchangeOutcome ReadExchangeFile(const std::string& path, std::string_view tag, void* record,
                                 std::size_t size) {
    File file = File::Open(path, File::Mode::ReadOnly);
    if (!file.IsOpen())
        return ExchangeOutcome::CannotOpen;
    char header[6];
    if (file.ReadSomeAt(0, header, sizeof header) != sizeof header ||
        std::string_view(header, 3) != tag)
        return ExchangeOutcome::Corrupt;
    if (file.ReadSomeAt(sizeof header, record, size) != size)
        return ExchangeOutcome::Corrupt;
    return ExchangeOutcome::Read;
}

bool WriteExchangeFile(const std::string& path, std::string_view tag, std::string_view record) {
    std::string bytes(tag);
    // A fixed three-character version keeps the record at byte six, where ReadExchangeFile reads
    // it.
    bytes += "1.0";
    bytes += record;
    return AtomicWriteFile(path, bytes);
}

} // namespace vorlane
