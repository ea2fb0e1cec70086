#include "core/safe_file.h"

#include "core/io_error.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vorlane {

namespace {

WriteFaultHook& Hook() {
    static WriteFaultHook hook;
    return hook;
}

// Returns the errno with which the step must fail, or 0.
int Injected(WriteStep step) {
    const WriteFaultHook& hook = Hook();
    return hook ? hook(step) : 0;
}

void Check(WriteStep step) {
    if (int err = Injected(step))
        throw IoError::FromErrno(err);
}

constexpr std::size_t kChunk = 1 << 20;

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A path beside the file, for one of the program's own files.
std::string Beside(const std::string& path, const char* suffix) {
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return folder + "." + NameOf(path) + suffix;
}

void RemoveChecked(const std::string& path) {
    Check(WriteStep::Remove);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw IoError::FromErrno(errno);
}

// Once the change is in place, a folder that cannot be flushed no longer makes it a failure:
// the new content is what every reader sees.
void SyncFolderAfterCommit(const std::string& path) {
    try {
        SyncFolderOf(path);
    } catch (const IoError&) {
    }
}

// A helper file cannot be made beside the file: the folder may not be written, or a file
// of that name is in the way. The change is then made in the file itself.
bool NoPlaceBeside(int err) {
    return err == EACCES || err == EPERM || err == EROFS || err == EEXIST;
}

// Creates one of the program's helper files, never taking over an existing file. Returns
// the descriptor, or -1 with errno set.
int CreateHelper(const std::string& path) {
    if (int err = Injected(WriteStep::Create)) {
        errno = err;
        return -1;
    }
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

std::size_t ReadRaw(int fd, std::uint64_t offset, char* out, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw IoError::FromErrno(errno);
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

// Journal layout: magic, old file length, region offset, region length, the old bytes of
// the region, and an FNV-1a checksum over everything before it. A journal that does not
// check out was torn while it was written, before the file itself was touched.
constexpr char kJournalMagic[8] = {'V', 'L', 'J', 'R', 'N', 'L', '0', '1'};
constexpr std::size_t kJournalHeader = 8 + 3 * 8;
constexpr std::uint64_t kFnvStart = 1469598103934665603ULL;

std::uint64_t Fnv1a(std::uint64_t h, const char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        h ^= static_cast<unsigned char>(bytes[i]);
        h *= 1099511628211ULL;
    }
    return h;
}

void PutU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint64_t GetU64(const char* in) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(in[i]);
    return v;
}

} // namespace

// The journal of an unfinished change, open for reading its saved region.
struct JournalView {
    File journal;
    std::uint64_t oldLength = 0;
    std::uint64_t offset = 0;
    std::uint64_t regionLength = 0;

    // Whether putting the region back into a file of this size gives the old content: the
    // bytes outside the region must still be the old ones.
    bool FitsFileOf(std::uint64_t size) const {
        return size >= offset && (size >= oldLength || offset + regionLength == oldLength);
    }
};

namespace {

enum class JournalState { None, Foreign, Torn, Valid };

struct JournalFound {
    JournalState state = JournalState::None;
    JournalView view;
};

// Looks at the file at a journal's name. Only a file that starts with the journal's magic,
// or the beginning of it (a journal torn as it was created), is the program's own.
JournalFound FindJournal(const std::string& journalPath) {
    JournalFound found;
    int fd = ::open(journalPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        struct stat st {};
        found.state =
            ::lstat(journalPath.c_str(), &st) == 0 ? JournalState::Foreign : JournalState::None;
        return found;
    }
    File in = File::Adopt(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        found.state = JournalState::Foreign;
        return found;
    }
    const auto size = static_cast<std::uint64_t>(st.st_size);
    char header[kJournalHeader];
    const std::size_t got = ReadRaw(fd, 0, header, sizeof header);
    const std::size_t magic = std::min(got, sizeof kJournalMagic);
    if (std::memcmp(header, kJournalMagic, magic) != 0) {
        found.state = JournalState::Foreign;
        return found;
    }
    found.state = JournalState::Torn;
    if (got < kJournalHeader || size < kJournalHeader + 8)
        return found;
    JournalView& view = found.view;
    view.oldLength = GetU64(header + 8);
    view.offset = GetU64(header + 16);
    view.regionLength = GetU64(header + 24);
    if (view.regionLength != size - kJournalHeader - 8)
        return found;
    std::uint64_t hash = Fnv1a(kFnvStart, header, sizeof header);
    std::vector<char> buffer(static_cast<std::size_t>(
        std::min<std::uint64_t>(std::max<std::uint64_t>(view.regionLength, 8), kChunk)));
    for (std::uint64_t done = 0; done < view.regionLength;) {
        auto chunk = static_cast<std::size_t>(
            std::min<std::uint64_t>(view.regionLength - done, buffer.size()));
        if (ReadRaw(fd, kJournalHeader + done, buffer.data(), chunk) != chunk)
            return found;
        hash = Fnv1a(hash, buffer.data(), chunk);
        done += chunk;
    }
    char sum[8];
    if (ReadRaw(fd, size - 8, sum, sizeof sum) != sizeof sum || GetU64(sum) != hash)
        return found;
    // The saved region always lies inside the old length; a journal saying otherwise is
    // not acted on.
    if (view.offset > view.oldLength || view.regionLength > view.oldLength - view.offset)
        return found;
    found.state = JournalState::Valid;
    view.journal = std::move(in);
    return found;
}

void PutBack(File& file, const JournalView& view) {
    if (view.regionLength > 0)
        file.CopyFrom(view.journal, kJournalHeader, view.regionLength, view.offset);
    file.Truncate(view.oldLength);
    file.Sync();
}

// Saves the old length of file and its bytes from offset on (regionLength of them) in a new
// journal. False when no journal can be made beside the file; nothing is left behind then.
bool WriteJournal(const std::string& journalPath, const File& file, std::uint64_t oldLength,
                  std::uint64_t offset, std::uint64_t regionLength) {
    const int fd = CreateHelper(journalPath);
    if (fd < 0) {
        const int err = errno;
        if (NoPlaceBeside(err))
            return false;
        throw IoError::FromErrno(err);
    }
    File out = File::Adopt(fd);
    try {
        // The journal holds the file's bytes: it is no more readable by others than the
        // file, and always readable by the one who has to roll it back.
        struct stat st {};
        if (::fstat(file.Descriptor(), &st) == 0)
            ::fchmod(fd, (st.st_mode & 0666) | 0600);
        std::string header(kJournalMagic, sizeof kJournalMagic);
        PutU64(header, oldLength);
        PutU64(header, offset);
        PutU64(header, regionLength);
        std::uint64_t hash = Fnv1a(kFnvStart, header.data(), header.size());
        out.WriteAt(0, header.data(), header.size());
        std::vector<char> buffer;
        for (std::uint64_t done = 0; done < regionLength;) {
            if (buffer.empty())
                buffer.resize(
                    static_cast<std::size_t>(std::min<std::uint64_t>(regionLength, kChunk)));
            auto chunk = static_cast<std::size_t>(
                std::min<std::uint64_t>(regionLength - done, buffer.size()));
            file.ReadAt(offset + done, buffer.data(), chunk);
            hash = Fnv1a(hash, buffer.data(), chunk);
            out.WriteAt(kJournalHeader + done, buffer.data(), chunk);
            done += chunk;
        }
        std::string sum;
        PutU64(sum, hash);
        out.WriteAt(kJournalHeader + regionLength, sum.data(), sum.size());
        out.Sync();
        out.Close();
        SyncFolderOf(journalPath);
    } catch (...) {
        ::unlink(journalPath.c_str());
        throw;
    }
    return true;
}

// Changes the open file of real in place by change, which alters at most regionLength old
// bytes from offset on. With a journal beside the file, a crash or a failure leaves the old
// content; without one (no place for it), the change is made plainly in place.
void ChangeInPlace(const std::string& real, File& file, std::uint64_t offset,
                   std::uint64_t regionLength, const std::function<void()>& change) {
    const std::string journalPath = JournalPath(real);
    const bool journaled = WriteJournal(journalPath, file, file.Size(), offset, regionLength);
    try {
        change();
        file.Sync();
        if (journaled)
            RemoveChecked(journalPath);
    } catch (...) {
        // Put the old content back now; if even that fails the journal stays, and the next
        // change of the file finishes the rollback.
        if (journaled) {
            try {
                JournalFound found = FindJournal(journalPath);
                if (found.state == JournalState::Valid)
                    PutBack(file, found.view);
                RemoveChecked(journalPath);
            } catch (...) {
            }
        }
        throw;
    }
    if (journaled)
        SyncFolderAfterCommit(journalPath);
}

// Writes the new content into a new file beside real and renames it over real, giving it
// the old file's owner, group and permissions (old is st, or none when real does not exist).
// Returns 0 when done, or the errno that kept the new file from being made or owned as the
// old one was; nothing changed then.
int RenameOver(const std::string& real, const struct stat* st, const File& old, std::uint64_t keep,
               const std::function<void(File& out, const File& old)>& writer) {
    const std::string helper = NewFilePath(real);
    const int fd = CreateHelper(helper);
    if (fd < 0)
        return errno;
    File out = File::Adopt(fd);
    bool owned = true;
    if (st != nullptr) {
        owned = ::fchown(fd, st->st_uid, st->st_gid) == 0 && ::fchmod(fd, st->st_mode & 07777) == 0;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    if (!owned) {
        out = File();
        ::unlink(helper.c_str());
        return EPERM;
    }
    try {
        if (keep > 0)
            out.CopyFrom(old, 0, keep, 0);
        writer(out, old);
        out.Sync();
        out.Close();
        Check(WriteStep::Rename);
        if (::rename(helper.c_str(), real.c_str()) != 0)
            throw IoError::FromErrno(errno);
    } catch (...) {
        ::unlink(helper.c_str());
        throw;
    }
    SyncFolderAfterCommit(real);
    return 0;
}

} // namespace

void SetWriteFaultHook(WriteFaultHook hook) {
    Hook() = std::move(hook);
}

File::File() = default;

File::File(int fd) : m_fd(fd) {}

File File::Open(const std::string& path, Mode mode) {
    int flags = (mode == Mode::ReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    int fd = ::open(path.c_str(), flags);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
            ::close(fd);
            return File();
        }
    }
    return File(fd);
}

File File::Create(const std::string& path) {
    if (int err = Injected(WriteStep::Create)) {
        errno = err;
        return File();
    }
    return File(::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
}

File::File(File&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_view(std::move(other.m_view)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_view = std::move(other.m_view);
    }
    return *this;
}

File::~File() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::uint64_t File::Size() const {
    if (m_view)
        return m_view->oldLength;
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        throw IoError::FromErrno(errno);
    return static_cast<std::uint64_t>(st.st_size);
}

std::size_t File::ReadSomeAt(std::uint64_t offset, void* data, std::size_t size) const {
    auto* out = static_cast<char*>(data);
    if (!m_view)
        return ReadRaw(m_fd, offset, out, size);
    // Read through the journal: the saved region comes from it, the rest from the file.
    const JournalView& view = *m_view;
    if (offset >= view.oldLength)
        return 0;
    size = static_cast<std::size_t>(std::min<std::uint64_t>(size, view.oldLength - offset));
    const std::uint64_t regionEnd = view.offset + view.regionLength;
    std::size_t done = 0;
    while (done < size) {
        const std::uint64_t at = offset + done;
        std::uint64_t until = at < view.offset ? view.offset
                              : at < regionEnd ? regionEnd
                                               : view.oldLength;
        auto part = static_cast<std::size_t>(std::min<std::uint64_t>(size - done, until - at));
        std::size_t got =
            at >= view.offset && at < regionEnd
                ? ReadRaw(view.journal.m_fd, kJournalHeader + (at - view.offset), out + done, part)
                : ReadRaw(m_fd, at, out + done, part);
        done += got;
        if (got < part)
            break;
    }
    return done;
}

void File::ReadAt(std::uint64_t offset, void* data, std::size_t size) const {
    if (ReadSomeAt(offset, data, size) != size)
        throw IoError::ReadBeyondEnd();
}

void File::WriteAt(std::uint64_t offset, const void* data, std::size_t size) {
    Check(WriteStep::Write);
    const auto* in = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pwrite(m_fd, in + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw IoError::FromErrno(errno);
        }
        if (n == 0)
            throw IoError::FromErrno(ENOSPC);
        done += static_cast<std::size_t>(n);
    }
}

void File::CopyFrom(const File& source, std::uint64_t sourceOffset, std::uint64_t length,
                    std::uint64_t offset) {
    Check(WriteStep::Write);
    auto in = static_cast<off_t>(sourceOffset);
    auto out = static_cast<off_t>(offset);
    std::uint64_t left = length;
    // The kernel copies without passing the bytes through this process where it can; bytes
    // read through a journal, or moved within one file, go through the buffer below.
    const bool direct = !source.m_view && source.m_fd != m_fd;
    while (direct && left > 0) {
        ssize_t n = ::copy_file_range(source.m_fd, &in, m_fd, &out, left, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                throw IoError::ReadBeyondEnd();
            if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
                throw IoError::FromErrno(errno);
            break; // fall back to plain reads and writes below
        }
        left -= static_cast<std::uint64_t>(n);
    }
    std::vector<char> buffer;
    while (left > 0) {
        if (buffer.empty())
            buffer.resize(static_cast<std::size_t>(std::min<std::uint64_t>(left, kChunk)));
        std::size_t chunk = left < buffer.size() ? static_cast<std::size_t>(left) : buffer.size();
        source.ReadAt(static_cast<std::uint64_t>(in), buffer.data(), chunk);
        WriteAt(static_cast<std::uint64_t>(out), buffer.data(), chunk);
        in += static_cast<off_t>(chunk);
        out += static_cast<off_t>(chunk);
        left -= chunk;
    }
}

void File::Truncate(std::uint64_t length) {
    Check(WriteStep::Truncate);
    if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0)
        throw IoError::FromErrno(errno);
}

void File::Sync() {
    Check(WriteStep::Sync);
    if (::fsync(m_fd) != 0)
        throw IoError::FromErrno(errno);
}

void File::Close() {
    m_view.reset();
    int fd = std::exchange(m_fd, -1);
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
        throw IoError::FromErrno(errno);
}

void SyncFolderOf(const std::string& path) {
    Check(WriteStep::SyncFolder);
    int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw IoError::FromErrno(errno);
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
    // Some file systems cannot flush a folder; the rename itself is then all there is.
    if (rc != 0 && err != EINVAL && err != ENOTSUP)
        throw IoError::FromErrno(err);
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string FollowLinks(const std::string& path) {
    std::string current = path;
    // As many links as the system itself follows; a longer chain is a loop that every
    // later open reports.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        char target[PATH_MAX];
        ssize_t n = ::readlink(current.c_str(), target, sizeof target);
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target)
            return current;
        std::string next(target, static_cast<std::size_t>(n));
        if (next.front() != '/') {
            std::size_t slash = current.rfind('/');
            if (slash != std::string::npos)
                next = current.substr(0, slash + 1) + next;
        }
        current = std::move(next);
    }
    return current;
}

File OpenForReading(const std::string& path) {
    File file = File::Open(path, File::Mode::ReadOnly);
    if (!file.IsOpen())
        return file;
    JournalFound found = FindJournal(JournalPath(FollowLinks(path)));
    if (found.state == JournalState::Valid) {
        struct stat st {};
        if (::fstat(file.m_fd, &st) == 0 &&
            found.view.FitsFileOf(static_cast<std::uint64_t>(st.st_size)))
            file.m_view = std::make_unique<JournalView>(std::move(found.view));
    }
    return file;
}

std::string NewFilePath(const std::string& path) {
    return Beside(FollowLinks(path), ".vl98-new");
}

std::string JournalPath(const std::string& path) {
    return Beside(FollowLinks(path), ".vl98-journal");
}

bool RewriteFile(const std::string& path, std::uint64_t keep, std::uint64_t newLength,
                 const std::function<void(File& out, const File& old)>& writer) {
    const std::string real = FollowLinks(path);
    RecoverJournal(real);
    struct stat st {};
    File old;
    const bool exists = ::lstat(real.c_str(), &st) == 0;
    if (exists) {
        if (!S_ISREG(st.st_mode))
            return false;
        // A file the user may not write to is left alone, although a rename could replace it.
        old = File::Open(real, File::Mode::ReadWrite);
        if (!old.IsOpen() || ::fstat(old.Descriptor(), &st) != 0)
            return false;
        keep = std::min<std::uint64_t>(keep, static_cast<std::uint64_t>(st.st_size));
    } else {
        keep = 0;
    }
    // A rename gives the path a new file: right only when nothing else names the old one.
    if (!exists || st.st_nlink == 1) {
        const int err = RenameOver(real, exists ? &st : nullptr, old, keep, writer);
        if (err == 0)
            return true;
        if (!exists) {
            errno = err;
            return false;
        }
        if (!NoPlaceBeside(err))
            throw IoError::FromErrno(err);
    }
    const std::uint64_t oldLength = old.Size();
    ChangeInPlace(real, old, keep, oldLength - keep, [&] {
        writer(old, old);
        old.Truncate(newLength);
    });
    old.Close();
    return true;
}

bool AtomicWriteFile(const std::string& path, std::string_view bytes) {
    return RewriteFile(path, 0, bytes.size(), [&](File& out, const File&) {
        if (!bytes.empty())
            out.WriteAt(0, bytes.data(), bytes.size());
    });
}

void JournaledWrite(const std::string& path, File& file, std::uint64_t offset,
                    std::string_view data) {
    const std::uint64_t oldLength = file.Size();
    const std::uint64_t overlap = oldLength > offset ? oldLength - offset : 0;
    ChangeInPlace(FollowLinks(path), file, offset, std::min<std::uint64_t>(overlap, data.size()),
                  [&] { file.WriteAt(offset, data.data(), data.size()); });
}

bool RecoverJournal(const std::string& path) {
    const std::string real = FollowLinks(path);
    // A new file that was never renamed into place is what a rewrite left when it died.
    const std::string stale = NewFilePath(real);
    struct stat st {};
    if (::lstat(stale.c_str(), &st) == 0) {
        try {
            RemoveChecked(stale);
        } catch (const IoError&) {
            // Then the next rewrite finds no place beside the file and changes it in place.
        }
    }
    const std::string journalPath = JournalPath(real);
    JournalFound found = FindJournal(journalPath);
    if (found.state == JournalState::None || found.state == JournalState::Foreign)
        return false;
    bool rolledBack = false;
    if (found.state == JournalState::Valid) {
        const JournalView& view = found.view;
        File file = File::Open(real, File::Mode::ReadWrite);
        if (!file.IsOpen() && view.oldLength == 0)
            file = File::Create(real);
        // A file that no longer fits the journal was changed since by someone else: leave it.
        if (file.IsOpen() && view.FitsFileOf(file.Size())) {
            PutBack(file, view);
            rolledBack = true;
        }
        if (file.IsOpen())
            file.Close();
    }
    RemoveChecked(journalPath);
    SyncFolderOf(journalPath);
    return rolledBack;
}

} // namespace vorlane
