// How changes reach the user's files: the file the user named changes, through its links,
// keeping its owner, permissions and hard links; a folder the user may not write does not
// stop a change the file itself allows; and reading leaves every file as it was.
#include "core/collection_file.h"
#include "core/io_error.h"
#include "core/puzzle_transfer.h"
#include "core/safe_file.h"
#include "core/settings.h"
#include "core/test_collections.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vorlane {
namespace {

namespace fs = std::filesystem;
using test::MakeRecord;
using test::ReadBytes;
using test::RecordBytes;
using test::TempDir;
using test::WriteBytes;

const PuzzleRecord kA = MakeRecord("Animals", "Zoo");
const PuzzleRecord kB = MakeRecord("Food", "Fruit");
const PuzzleRecord kC = MakeRecord("Food", "Vegetables");
const PuzzleRecord kD = MakeRecord("Sport", "Ball games");
const PuzzleRecord kS = MakeRecord("Source", "Imported");

// Compares file contents by size and bytes, without printing them.
::testing::AssertionResult SameBytes(const std::string& seen, const std::string& expected) {
    if (seen == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "content differs (" << seen.size() << " bytes, expected " << expected.size() << ")";
}

std::string Records(std::initializer_list<PuzzleRecord> records) {
    std::string bytes;
    for (const PuzzleRecord& r : records)
        bytes += RecordBytes(r);
    return bytes;
}

const std::string kOldSettings = "; kept\r\n[Create Options]\r\nAttempts=7\r\n";

Settings ChangedSettings() {
    Settings settings = Settings::Defaults("/start");
    settings.Attempts = 9;
    return settings;
}

// What a settings save makes of kOldSettings, as an ordinary file in a writable folder gets it.
std::string SavedSettings() {
    TempDir scratch;
    const std::string path = scratch.File("VRLAN3.INI");
    WriteBytes(path, kOldSettings);
    EXPECT_TRUE(SaveSettings(ChangedSettings(), path));
    return ReadBytes(path);
}

// One change of a user's file. source names a readable collection holding kS for the
// transfers.
struct Change {
    const char* name;
    std::string before; // the file's content; empty for a settings file means kOldSettings
    std::function<bool(const std::string& path, const std::string& source)> run;
    std::string after;
};

std::vector<Change> Changes() {
    const std::string abc = Records({kA, kB, kC});
    return {
        {"append", abc,
         [](const std::string& p, const std::string&) {
             return CollectionFile(p).Append(kD) == SaveResult::Saved;
         },
         Records({kA, kB, kC, kD})},
        {"replace", abc,
         [](const std::string& p, const std::string&) {
             return CollectionFile(p).Replace(1, kD) == SaveResult::Saved;
         },
         Records({kA, kD, kC})},
        {"delete", abc,
         [](const std::string& p, const std::string&) { return CollectionFile(p).Delete(0); },
         Records({kB, kC})},
        {"create empty", abc,
         [](const std::string& p, const std::string&) { return CollectionFile(p).CreateEmpty(); },
         ""},
        {"import", abc,
         [](const std::string& p, const std::string& source) {
             return ImportPuzzles(source, p, {0}) == TransferOutcome::Done;
         },
         Records({kA, kB, kC, kS})},
        {"export", abc,
         [](const std::string& p, const std::string& source) {
             return ExportPuzzles(source, p, {0}) == TransferOutcome::Done;
         },
         Records({kS})},
        {"settings save", kOldSettings,
         [](const std::string& p, const std::string&) {
             return SaveSettings(ChangedSettings(), p);
         },
         SavedSettings()},
    };
}

// Exit codes of a change run in a child process.
enum ChildExit { kDone = 0, kRefused = 1, kDiskFull = 2, kOtherIoError = 3, kFolderWritable = 4 };

int RunChange(const Change& change, const std::string& path, const std::string& source) {
    try {
        return change.run(path, source) ? kDone : kRefused;
    } catch (const IoError& e) {
        return std::string(e.what()) == "Disk full" ? kDiskFull : kOtherIoError;
    }
}

// Runs body in a child process that may write the files in folder but not the folder
// itself: as root (who may write anywhere) the child becomes the user nobody, otherwise the
// folder is made read-only while it runs. Returns the child's exit code.
int WithoutFolderWrite(const std::string& folder, const std::function<int()>& body) {
    const bool root = ::geteuid() == 0;
    ::chmod(folder.c_str(), root ? 0755 : 0555);
    pid_t child = ::fork();
    if (child == 0) {
        if (root && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                     ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(kFolderWritable);
        const std::string probe = folder + "/probe";
        if (::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600) >= 0 || errno != EACCES)
            ::_exit(kFolderWritable);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(folder.c_str(), 0700);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

TEST(UserFile, AFolderTheUserCannotWriteStillLetsAWritableFileChange) {
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.name);
        TempDir dir;
        const std::string path = dir.File("PUZZLES.VL3");
        const std::string source = dir.File("SOURCE.VL3");
        WriteBytes(path, change.before);
        WriteBytes(source, Records({kS}));
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        ASSERT_EQ(::chmod(source.c_str(), 0644), 0);
        const struct stat before = StatOf(path);

        EXPECT_EQ(WithoutFolderWrite(dir.Path(), [&] { return RunChange(change, path, source); }),
                  kDone);
        EXPECT_TRUE(SameBytes(ReadBytes(path), change.after));
        const struct stat after = StatOf(path);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"PUZZLES.VL3", "SOURCE.VL3"}));

        // A write that fails there is reported as a failure, as anywhere else.
        WriteBytes(path, change.before);
        EXPECT_EQ(WithoutFolderWrite(dir.Path(),
                                     [&] {
                                         SetWriteFaultHook([](WriteStep step) {
                                             return step == WriteStep::Write ||
                                                            step == WriteStep::Truncate
                                                        ? ENOSPC
                                                        : 0;
                                         });
                                         return RunChange(change, path, source);
                                     }),
                  std::string(change.name) == "settings save" ? kRefused : kDiskFull);
        EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"PUZZLES.VL3", "SOURCE.VL3"}));
    }
}

TEST(UserFile, ChangesReachTheLinkedFileAndKeepItsOwnerModeAndHardLinks) {
    for (const bool hardLinked : {false, true}) {
        for (const Change& change : Changes()) {
            SCOPED_TRACE(std::string(change.name) + (hardLinked ? ", hard-linked" : ""));
            TempDir dir;
            fs::create_directory(dir.File("real"));
            const std::string real = dir.File("real/PUZZLES.VL3");
            const std::string link = dir.File("LINK.VL3");
            const std::string source = dir.File("SOURCE.VL3");
            WriteBytes(real, change.before);
            WriteBytes(source, Records({kS}));
            fs::create_symlink("real/PUZZLES.VL3", link);
            if (hardLinked)
                fs::create_hard_link(real, dir.File("real/SECOND.VL3"));
            // Another user's file that this one may change, where the user can give files away.
            if (::geteuid() == 0) {
                ASSERT_EQ(::chown(real.c_str(), 65534, 65534), 0);
            }
            ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
            const struct stat before = StatOf(real);

            EXPECT_EQ(RunChange(change, link, source), kDone);
            EXPECT_TRUE(fs::is_symlink(link));
            EXPECT_TRUE(SameBytes(ReadBytes(real), change.after));
            const struct stat after = StatOf(real);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_nlink, before.st_nlink);
            if (hardLinked) {
                EXPECT_TRUE(SameBytes(ReadBytes(dir.File("real/SECOND.VL3")), change.after));
            }
        }
    }
}

TEST(UserFile, ADanglingLinkGetsItsTargetCreated) {
    for (const Change& change : Changes()) {
        if (change.name == std::string("replace") || change.name == std::string("delete"))
            continue; // these need an existing record
        SCOPED_TRACE(change.name);
        TempDir dir;
        fs::create_directory(dir.File("real"));
        const std::string link = dir.File("LINK.VL3");
        const std::string source = dir.File("SOURCE.VL3");
        WriteBytes(source, Records({kS}));
        fs::create_symlink("real/NEW.VL3", link);

        EXPECT_EQ(RunChange(change, link, source), kDone);
        EXPECT_TRUE(fs::is_symlink(link));
        ASSERT_TRUE(fs::exists(dir.File("real/NEW.VL3")));
        // A new file starts from nothing: what the change adds is all it holds.
        const std::string added = change.name == std::string("append")   ? Records({kD})
                                  : change.name == std::string("import") ? Records({kS})
                                                                         : change.after;
        if (change.name != std::string("settings save")) {
            EXPECT_TRUE(SameBytes(ReadBytes(dir.File("real/NEW.VL3")), added));
        } else {
            EXPECT_NE(ReadBytes(dir.File("real/NEW.VL3")).find("Attempts=9"), std::string::npos);
        }
    }
}

// Every file of the folder with a hash of its bytes.
std::map<std::string, std::size_t> Snapshot(const TempDir& dir) {
    std::map<std::string, std::size_t> files;
    for (const std::string& name : dir.Entries())
        files[name] = std::hash<std::string>()(ReadBytes(dir.File(name)));
    return files;
}

// A replace of record 1 by kD that dies after writing the new record and before finishing:
// the file holds the new record and an unfinished change is left beside it.
void LeaveUnfinishedReplace(const std::string& path) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool folderFlushed = false;
        SetWriteFaultHook([&](WriteStep step) {
            if (step == WriteStep::SyncFolder)
                folderFlushed = true;
            else if (step == WriteStep::Sync && folderFlushed)
                ::_exit(0);
            return 0;
        });
        try {
            CollectionFile(path).Replace(1, kD);
        } catch (...) {
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(SameBytes(ReadBytes(path), Records({kA, kD, kC})));
}

TEST(UserFile, ReadingChangesNoFileAndSeesTheContentBeforeAnUnfinishedChange) {
    TempDir dir;
    TempDir other;
    const std::string path = dir.File("PUZZLES.VL3");
    test::WriteCollection(path, {kA, kB, kC});
    LeaveUnfinishedReplace(path);
    // Files of the user's that only look like the program's.
    WriteBytes(path + "-new", "notes");
    WriteBytes(path + "-journal", "notes");
    const auto before = Snapshot(dir);

    CollectionFile file(path);
    EXPECT_EQ(file.Count(), 3);
    PuzzleRecord record;
    ASSERT_TRUE(file.Read(1, record));
    EXPECT_EQ(RecordBytes(record), RecordBytes(kB));
    const CollectionListing listing = file.List();
    ASSERT_EQ(listing.TitleList.size(), 3u);
    EXPECT_EQ(listing.TitleList[1].Title, "Fruit");
    const TransferListing transfer = TransferList(path);
    EXPECT_FALSE(transfer.Damaged);
    const std::vector<TransferEntry>& entries = transfer.Entries;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].Title, "Fruit");
    EXPECT_EQ(ImportPuzzles(path, other.File("IMPORTED.VL3"), {1, 0}), TransferOutcome::Done);
    EXPECT_TRUE(SameBytes(ReadBytes(other.File("IMPORTED.VL3")), Records({kB, kA})));
    EXPECT_EQ(ExportPuzzles(path, other.File("EXPORTED.VL3"), {2, 1}), TransferOutcome::Done);
    EXPECT_TRUE(SameBytes(ReadBytes(other.File("EXPORTED.VL3")), Records({kC, kB})));

    EXPECT_EQ(Snapshot(dir), before);

    // The next change rolls the unfinished one back first, and removes only the program's
    // own files.
    EXPECT_TRUE(file.Delete(0));
    EXPECT_TRUE(SameBytes(ReadBytes(path), Records({kB, kC})));
    EXPECT_EQ(dir.Entries(),
              (std::vector<std::string>{"PUZZLES.VL3", "PUZZLES.VL3-journal", "PUZZLES.VL3-new"}));
    EXPECT_EQ(ReadBytes(path + "-new"), "notes");
    EXPECT_EQ(ReadBytes(path + "-journal"), "notes");
}

TEST(UserFile, AFileAtTheJournalsNameThatTheProgramDidNotWriteIsLeftAlone) {
    for (const bool hardLinked : {false, true}) {
        for (const Change& change : Changes()) {
            SCOPED_TRACE(std::string(change.name) + (hardLinked ? ", hard-linked" : ""));
            TempDir dir;
            const std::string path = dir.File("PUZZLES.VL3");
            const std::string journal = JournalPath(path);
            WriteBytes(path, change.before);
            WriteBytes(dir.File("SOURCE.VL3"), Records({kS}));
            WriteBytes(journal, "notes, not a journal");
            // A hard link makes even a rewrite change the file in place.
            if (hardLinked)
                fs::create_hard_link(path, dir.File("SECOND.VL3"));
            EXPECT_FALSE(RecoverJournal(path));
            EXPECT_EQ(RunChange(change, path, dir.File("SOURCE.VL3")), kDone);
            EXPECT_TRUE(SameBytes(ReadBytes(path), change.after));
            EXPECT_EQ(ReadBytes(journal), "notes, not a journal");
        }
    }
}

} // namespace
} // namespace vorlane
