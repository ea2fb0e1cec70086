/*
 * Exercises CollectionFile against real files in a temporary folder: listing, reading, appending,
 * replacing, deleting and truncating records. Each check compares the exact bytes left on disk and
 * the folder's entries, so no helper or journal file may survive. Failures are forced either
 * through the write fault hook, which returns an errno for a chosen write step, or through real
 * limits: sparse files near the record cap, and a file size rlimit set in a child process. Errors
 * surface as IoError messages, as SaveResult values or as false from Read, Delete and CreateEmpty.
 */
#include "core/collection_file.h"
#include "core/io_error.h"
#include "core/safe_file.h"
#include "core/test_collections.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vorlane {
namespace {

using test::MakeRecord;
using test::ReadBytes;
using test::RecordBytes;
using test::TempDir;
using test::WriteCollection;

// Byte length of one stored record; every well-formed file in these tests is a whole multiple of
// it.
constexpr std::size_t kSize = PuzzleRecord::kSize;

// Collects a listing's titles in listing order, so a whole listing can be compared in one
// assertion.
std::vector<std::string> Titles(const CollectionListing& listing) {
    std::vector<std::string> titles;
    for (const TitleEntry& e : listing.TitleList)
        titles.push_back(e.Title);
    return titles;
}

class CollectionFileTest : public ::testing::Test {
protected:
    // Clears the fault hook after every test, so a test that stops at a failed assertion does not
    // leave faults injected into the next one.
    void TearDown() override { SetWriteFaultHook(nullptr); }

    TempDir dir;
    std::string path = dir.File("DEFAULT.VL3");
    // Two categories differ only in case, Animals and animals, to show categories are matched
    // exactly; Zoo and Pets share the first.
    std::vector<PuzzleRecord> three = {MakeRecord("Animals", "Zoo"), MakeRecord("animals", "Farm"),
                                       MakeRecord("Animals", "Pets")};
};

TEST_F(CollectionFileTest, MissingAndEmptyFilesListNothing) {
    CollectionFile missing(path);
    EXPECT_TRUE(missing.List().TitleList.empty());
    EXPECT_EQ(missing.Count(), 0);
    PuzzleRecord r;
    EXPECT_FALSE(missing.Read(0, r));
    EXPECT_FALSE(missing.Delete(0));
    EXPECT_FALSE(FileExists(path)); // nothing was created by looking

    test::WriteBytes(path, "");
    CollectionFile empty(path);
    EXPECT_TRUE(empty.List().CategoryList.empty());
    EXPECT_TRUE(empty.List().TitleList.empty());
    // An existing empty file differs from a missing one: reading record 0 throws instead of
    // returning false.
    EXPECT_THROW(empty.Read(0, r), IoError);
}

TEST_F(CollectionFileTest, ListingKeepsFileOrderAndExactCategories) {
    WriteCollection(path, three);
    CollectionListing listing = CollectionFile(path).List();
    ASSERT_EQ(listing.CategoryList, (std::vector<std::string>{"Animals", "animals"}));
    ASSERT_EQ(Titles(listing), (std::vector<std::string>{"Zoo", "Farm", "Pets"}));
    // Record 1 sits in the second category and its key is 1 + 65536, so the record number takes
    // the low 16 bits and the category the bits above; 65535 survives in both halves.
    EXPECT_EQ(listing.TitleList[0].Key, PuzzleKey(0, 0));
    EXPECT_EQ(listing.TitleList[1].Key, 1u + 65536u);
    EXPECT_EQ(listing.TitleList[2].Key, PuzzleKey(2, 0));
    EXPECT_EQ(KeyRecord(PuzzleKey(65535, 65535)), 65535);
    EXPECT_EQ(KeyCategory(PuzzleKey(65535, 65535)), 65535);
}

TEST_F(CollectionFileTest, ReadsWholeRecords) {
    WriteCollection(path, three);
    CollectionFile file(path);
    PuzzleRecord r;
    ASSERT_TRUE(file.Read(2, r));
    EXPECT_TRUE(r == three[2]);
    PuzzleRecord before = r;
    EXPECT_THROW(
        {
            try {
                file.Read(3, r);
            } catch (const IoError& e) {
                EXPECT_STREQ(e.what(), "Read beyond end of file");
                throw;
            }
        },
        IoError);
    EXPECT_TRUE(r == before); // a failed read leaves the working record alone
}

TEST_F(CollectionFileTest, DamagedSizeFailsListingAndAppendOverwritesTheTail) {
    WriteCollection(path, {three[0]});
    // One whole record followed by 100 stray bytes, as a write cut short would leave.
    test::WriteBytes(path, ReadBytes(path) + std::string(100, 'x'));
    CollectionFile file(path);
    try {
        file.List();
        FAIL() << "listing a torn file must fail";
    } catch (const IoError& e) {
        EXPECT_STREQ(e.what(), "Read beyond end of file");
    }
    // Count still reports the one whole record, dropping the stray bytes, and Append writes right
    // after that record, so the 100 bytes are overwritten rather than kept.
    EXPECT_EQ(file.Count(), 1);
    EXPECT_EQ(file.Append(three[1]), SaveResult::Saved);
    EXPECT_EQ(ReadBytes(path), RecordBytes(three[0]) + RecordBytes(three[1]));
    EXPECT_EQ(Titles(file.List()), (std::vector<std::string>{"Zoo", "Farm"}));
}

TEST_F(CollectionFileTest, AppendCreatesTheFileAndReplaceWritesInPlace) {
    CollectionFile file(path);
    EXPECT_EQ(file.Append(three[0]), SaveResult::Saved);
    EXPECT_EQ(file.Append(three[1]), SaveResult::Saved);
    EXPECT_EQ(ReadBytes(path), RecordBytes(three[0]) + RecordBytes(three[1]));
    EXPECT_EQ(file.Replace(0, three[2]), SaveResult::Saved);
    EXPECT_EQ(ReadBytes(path), RecordBytes(three[2]) + RecordBytes(three[1]));
    // A record that is no longer there is not written past the end.
    EXPECT_THROW(file.Replace(2, three[0]), IoError);
    EXPECT_THROW(file.Replace(-1, three[0]), IoError);
    EXPECT_EQ(ReadBytes(path).size(), 2 * kSize);
    // Neither the in-place writes nor the refused ones leave a temporary or journal file behind.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"DEFAULT.VL3"}));

    CollectionFile nowhere(dir.File("no/such/folder.VL3"));
    // A folder that does not exist is reported as CannotOpen rather than thrown.
    EXPECT_EQ(nowhere.Append(three[0]), SaveResult::CannotOpen);
}

TEST_F(CollectionFileTest, DeleteClosesTheGap) {
    struct Case {
        int n;
        std::vector<int> left;
    };
    // Each case deletes one of the three records and lists, in order, the ones that must remain.
    const Case cases[] = {{0, {1, 2}}, {1, {0, 2}}, {2, {0, 1}}};
    for (const Case& c : cases) {
        WriteCollection(path, three);
        ::chmod(path.c_str(), 0640);
        CollectionFile file(path);
        ASSERT_TRUE(file.Delete(c.n));
        std::string expected;
        for (int i : c.left)
            expected += RecordBytes(three[static_cast<std::size_t>(i)]);
        EXPECT_EQ(ReadBytes(path), expected) << c.n;
        // The rewrite must keep the 0640 mode set before it, checked on whatever file now stands
        // at the path.
        struct stat st {};
        ::stat(path.c_str(), &st);
        EXPECT_EQ(st.st_mode & 0777, 0640u) << "permissions carry over";
        EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"DEFAULT.VL3"}));
    }
    WriteCollection(path, {three[0]});
    CollectionFile file(path);
    // Numbers past the end or below zero give false and leave the file untouched; deleting the
    // last record then leaves an empty file, not a missing one.
    EXPECT_FALSE(file.Delete(1));
    EXPECT_FALSE(file.Delete(-1));
    EXPECT_EQ(ReadBytes(path), RecordBytes(three[0]));
    EXPECT_TRUE(file.Delete(0));
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_TRUE(file.List().TitleList.empty());
}

TEST_F(CollectionFileTest, CreateEmptyTruncates) {
    WriteCollection(path, three);
    CollectionFile file(path);
    EXPECT_TRUE(file.CreateEmpty());
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_FALSE(CollectionFile(dir.File("missing/x.VL3")).CreateEmpty());
}

TEST_F(CollectionFileTest, RefusesMoreRecordsThanKeysCanNumber) {
    // Sparse files: 65536 and 65537 empty records take no real space.
    auto sized = [&](std::uint64_t records) {
        // Recreates the file at exactly records * kSize bytes; ftruncate fills the extension with
        // zeros.
        int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(records * kSize)), 0);
        ::close(fd);
    };
    sized(65537);
    CollectionFile file(path);
    try {
        file.List();
        FAIL() << "65537 records cannot be keyed";
    } catch (const IoError& e) {
        EXPECT_STREQ(e.what(),
                     "The collection holds 65,537 puzzles; a collection can hold at most 65,536.");
    }
    // With 65534 records, adding 3 would pass the 65536 that keys can number, so nothing is added;
    // adding 2 lands exactly on the limit and is accepted.
    sized(65534);
    // Several records go in all together or not at all.
    EXPECT_EQ(file.AppendAll({three[0], three[1], three[2]}), SaveResult::Full);
    EXPECT_EQ(file.Count(), 65534);
    EXPECT_EQ(file.AppendAll({three[0], three[1]}), SaveResult::Saved);
    EXPECT_EQ(file.Count(), 65536);
    sized(65536);
    // A full collection refuses a new record, but replacing its last one, number 65535, still
    // works because the size does not grow.
    EXPECT_EQ(file.Append(three[0]), SaveResult::Full);
    EXPECT_EQ(file.Count(), 65536);
    EXPECT_EQ(file.Replace(65535, three[0]), SaveResult::Saved);
    CollectionListing listing = file.List();
    ASSERT_EQ(listing.TitleList.size(), 65536u);
    EXPECT_EQ(listing.TitleList.back().Title, "Zoo");
    EXPECT_EQ(KeyRecord(listing.TitleList.back().Key), 65535);
    // The blank records before it share one category, so Animals is the second category listed and
    // gets index 1.
    EXPECT_EQ(KeyCategory(listing.TitleList.back().Key), 1);
}

TEST_F(CollectionFileTest, FailedWritesAreReportedAndLeaveTheOldFile) {
    const std::string old = RecordBytes(three[0]) + RecordBytes(three[1]);
    struct Case {
        const char* name;
        WriteStep step;
        int nth; // which step of that kind fails; the journal's own come first
        std::function<SaveResult(CollectionFile&)> op;
    };
    const Case cases[] = {
        {"append, data write", WriteStep::Write, 2,
         [&](CollectionFile& f) { return f.Append(three[2]); }},
        {"replace, flush", WriteStep::Sync, 2,
         [&](CollectionFile& f) { return f.Replace(1, three[2]); }},
        {"delete, rename", WriteStep::Rename, 1,
         [&](CollectionFile& f) {
             // Delete only reports a bool, so it is mapped onto SaveResult to fit the shared case
             // type; returning at all without throwing fails the case.
             return f.Delete(0) ? SaveResult::Saved : SaveResult::CannotOpen;
         }},
    };
    for (const Case& c : cases) {
        WriteCollection(path, {three[0], three[1]});
        CollectionFile file(path);
        int seen = 0;
        // The hook counts only steps of the chosen kind and returns ENOSPC on the nth one, which
        // must come back as the message Disk full.
        SetWriteFaultHook([&](WriteStep s) { return s == c.step && ++seen == c.nth ? ENOSPC : 0; });
        try {
            c.op(file);
            ADD_FAILURE() << c.name << ": reported as success";
        } catch (const IoError& e) {
            EXPECT_STREQ(e.what(), "Disk full") << c.name;
        }
        SetWriteFaultHook(nullptr);
        EXPECT_EQ(ReadBytes(path), old) << c.name;
        EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"DEFAULT.VL3"})) << c.name;
    }
}

// A real limit on file size, as a full disk gives: the write fails with EFBIG.
TEST_F(CollectionFileTest, FileSizeLimitIsADiskFullFailure) {
    WriteCollection(path, {three[0]});
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        // One and a half records: the existing record fits, but writing a second would cross the
        // limit.
        limit.rlim_cur = limit.rlim_max = kSize + kSize / 2;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        CollectionFile file(path);
        try {
            file.Append(three[1]);
        } catch (const IoError& e) {
            ::_exit(std::string(e.what()) == "Disk full" ? 10 : 11);
        }
        ::_exit(12);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // 10 is the child's exit code for an IoError saying Disk full; 11 means another message and 12
    // means no exception at all.
    EXPECT_EQ(WEXITSTATUS(status), 10);
    EXPECT_EQ(ReadBytes(path), RecordBytes(three[0]));
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"DEFAULT.VL3"}));
}

} // namespace
} // namespace vorlane
