#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Files opened for one command, and crash-safe changes to them.
//
// A change goes to the file a path names, through its symbolic links, and keeps that file's
// owner, group, permissions and hard links. Where the folder lets the program write beside
// the file, a rewrite goes to a new file that is flushed and renamed over it, and an in-place
// change is preceded by a rollback journal; where only the file itself is writable, the change
// is still made, in place. Reading never changes or removes anything: it sees the content as
// it was before a change that a crash left unfinished, and the next change rolls that back.
//
// The program's own files beside a file NAME are ".NAME.vl98-journal", which always starts
// with the journal's magic, and ".NAME.vl98-new"; nothing else is ever removed.
//
// Every step that writes to the disk passes one hook, so tests can make it fail or stop the
// process there.
namespace vorlane {

enum class WriteStep { Create, Write, Truncate, Sync, SyncFolder, Rename, Remove };

// Called before every write-class step. Returns 0 to go on, or an errno value with which
// the step then fails (ENOSPC stands for a full disk, EACCES for a folder the user may not
// write). Tests install it; the program does not.
using WriteFaultHook = std::function<int(WriteStep)>;
void SetWriteFaultHook(WriteFaultHook hook);

struct JournalView;

// An open file descriptor, closed on destruction. Failures after opening throw IoError.
class File {
public:
    enum class Mode { ReadOnly, ReadWrite };

    // Opens an existing file; returns an unopened File (IsOpen() false) when that fails.
    static File Open(const std::string& path, Mode mode);
    // Creates the file empty (or truncates it); unopened when that fails.
    static File Create(const std::string& path);

    File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    bool IsOpen() const { return m_fd >= 0; }
    int Descriptor() const { return m_fd; }

    std::uint64_t Size() const;
    // Reads exactly size bytes or throws "Read beyond end of file".
    void ReadAt(std::uint64_t offset, void* data, std::size_t size) const;
    // Reads up to size bytes; returns how many arrived (fewer only at the end of the file).
    std::size_t ReadSomeAt(std::uint64_t offset, void* data, std::size_t size) const;
    void WriteAt(std::uint64_t offset, const void* data, std::size_t size);
    // Copies length bytes of source from sourceOffset to offset in this file. Source may be
    // this file itself when the bytes move towards its start.
    void CopyFrom(const File& source, std::uint64_t sourceOffset, std::uint64_t length,
                  std::uint64_t offset);
    void Truncate(std::uint64_t length);
    void Sync();
    // Closes the descriptor; a failing close (a late write error) throws.
    void Close();

    // Takes ownership of an open descriptor.
    static File Adopt(int fd) { return File(fd); }

private:
    explicit File(int fd);
    friend File OpenForReading(const std::string& path);

    int m_fd = -1;
    // Set when the file is read through the journal of an unfinished change.
    std::unique_ptr<JournalView> m_view;
};

// Flushes the folder that holds path, so a rename or removal in it survives a crash.
void SyncFolderOf(const std::string& path);
bool FileExists(const std::string& path);

// The file path names: its symbolic links followed to the end, also when the last one points
// at a file that does not exist yet (that file is then the one to create).
std::string FollowLinks(const std::string& path);

// Opens path read-only as it stood before a change that a crash left unfinished: the old
// bytes show through that change's journal. Nothing on disk changes. Unopened when the file
// cannot be opened.
File OpenForReading(const std::string& path);

// Replaces the content of path from keep on: the first keep bytes of the old file stay, then
// writer writes the new bytes from keep up to newLength, and the file ends at newLength.
// writer gets the file to write and the old file to read (unopened when path did not exist);
// they are one and the same file when the change is made in place, so the writer may only
// move bytes towards the start. Returns false when path can be neither opened for writing
// nor created (nothing changed); throws IoError when a later step fails, leaving the old
// content whole wherever the folder allows a journal or a new file beside the file.
bool RewriteFile(const std::string& path, std::uint64_t keep, std::uint64_t newLength,
                 const std::function<void(File& out, const File& old)>& writer);
// Writes a whole new content for path, as RewriteFile does.
bool AtomicWriteFile(const std::string& path, std::string_view bytes);

// The new file beside a file (after its links are followed) that a rewrite fills before
// renaming it over the file.
std::string NewFilePath(const std::string& path);
// The rollback journal of a file that is changed in place.
std::string JournalPath(const std::string& path);

// Writes data at offset of the open file of path (which may extend it) so that a crash at
// any point leaves either the old or the new content: the old length and the old bytes of
// the region go to the journal first. On a failure the old content is put back at once and
// IoError is thrown. Where no journal can be made beside the file, the bytes are written
// plainly in place.
void JournaledWrite(const std::string& path, File& file, std::uint64_t offset,
                    std::string_view data);

// Before a change: puts back the old content of path when an unfinished journaled change
// was left behind, and removes the new file of a rewrite that never finished. A journal that
// was not completely written is discarded: the file was not yet touched. A file at the
// journal's name that the program did not write is left alone.
// Returns true when a change was rolled back. Throws IoError when it cannot be done.
bool RecoverJournal(const std::string& path);

} // namespace vorlane
