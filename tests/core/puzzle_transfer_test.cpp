/*
 * Tests moving puzzles between collection files: SameFile's path comparison, TransferList's
 * listing of a source even when its end is torn, ImportPuzzles appending chosen records to a
 * target, and ExportPuzzles replacing a target with exactly the chosen records. Each test works in
 * a fresh temporary folder whose SOURCE.VL3 holds C, A and B in that order, so record numbers can
 * be checked by position. Outcomes come back as TransferOutcome values or IoError, and most checks
 * also read the target's bytes to show what a refusal or a failed write left behind.
 */
#include "core/puzzle_transfer.h"

#include "core/io_error.h"
#include "core/safe_file.h"
#include "core/test_collections.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <unistd.h>

using namespace vorlane;
using vorlane::test::MakeRecord;
using vorlane::test::ReadBytes;
using vorlane::test::RecordBytes;
using vorlane::test::TempDir;
using vorlane::test::WriteBytes;
using vorlane::test::WriteCollection;

namespace fs = std::filesystem;

namespace {

// Concatenates the stored bytes of the given records, giving the exact file a collection of them
// should hold.
std::string Records(std::initializer_list<PuzzleRecord> records) {
    std::string bytes;
    for (const PuzzleRecord& r : records)
        bytes += RecordBytes(r);
    return bytes;
}

const PuzzleRecord kA = MakeRecord("Animals", "A");
const PuzzleRecord kB = MakeRecord("Birds", "B");
const PuzzleRecord kC = MakeRecord("Animals", "C");
const PuzzleRecord kOld = MakeRecord("Old", "Kept");

class Transfer : public ::testing::Test {
protected:
    // Source is written as C, A, B, so file order differs from alphabetical order and record 0 is
    // C.
    void SetUp() override { WriteCollection(source, {kC, kA, kB}); }
    void TearDown() override { SetWriteFaultHook(nullptr); }

    TempDir dir;
    std::string source = dir.File("SOURCE.VL3");
    std::string target = dir.File("TARGET.VL3");
};

} // namespace

TEST(SameFile, RecognisesSpellingsOfOneFileAndTellsOthersApart) {
    TempDir dir;
    fs::create_directory(dir.File("sub"));
    WriteBytes(dir.File("x"), "x");
    WriteBytes(dir.File("y"), "y");
    fs::create_symlink(dir.File("x"), dir.File("link"));
    fs::create_hard_link(dir.File("x"), dir.File("hard"));
    const std::string x = dir.File("x");
    // The same file spelled relative to the current folder instead of by its absolute path.
    const std::string relative = fs::relative(x, fs::current_path()).string();

    // Existing files match when they resolve to one file, whether through dots, a symbolic link or
    // a second hard link; names that do not exist match only when their paths agree after
    // resolving the dots and making them absolute.
    struct Case {
        std::string a, b;
        bool same;
    } cases[] = {
        {x, x, true},
        {relative, x, true},
        {dir.Path() + "/./x", x, true},
        {dir.Path() + "/sub/../x", x, true},
        {dir.File("link"), x, true},
        {dir.File("hard"), x, true},
        {dir.File("y"), x, false},
        {dir.File("missing"), dir.Path() + "/sub/.././missing", true},
        {dir.File("missing"), fs::relative(dir.File("missing"), fs::current_path()), true},
        {dir.File("missing"), dir.File("other"), false},
        {dir.File("missing"), x, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameFile(c.a, c.b), c.same) << c.a << " vs " << c.b;
}

TEST_F(Transfer, ListGivesTitlesWithRecordNumbersInFileOrder) {
    const TransferListing listing = TransferList(source);
    const std::vector<TransferEntry>& entries = listing.Entries;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Title, "C");
    EXPECT_EQ(entries[1].Title, "A");
    // The record number is the position in the file, independent of the titles.
    EXPECT_EQ(entries[2].Record, 2);
    EXPECT_FALSE(listing.Damaged);
    // A missing source lists nothing and is not marked damaged.
    EXPECT_TRUE(TransferList(dir.File("MISSING.VL3")).Entries.empty());
    EXPECT_FALSE(TransferList(dir.File("MISSING.VL3")).Damaged);
}

TEST_F(Transfer, ATornEndListsTheCompleteRecordsBeforeIt) {
    // A title of 35 L's.
    PuzzleRecord longTitle = MakeRecord("X", std::string(35, 'L'));
    longTitle.Data()[PuzzleRecord::kTitleOffset] = 200; // a length beyond the capacity
    struct Case {
        std::string bytes;
        std::vector<std::string> titles;
    } cases[] = {
        {"torn", {}},
        {RecordBytes(kA) + "torn", {"A"}},
        {RecordBytes(kA) + RecordBytes(longTitle) + RecordBytes(kB).substr(0, 100),
         {"A", std::string(35, 'L')}},
    };
    for (const Case& c : cases) {
        WriteBytes(target, c.bytes);
        const TransferListing listing = TransferList(target);
        // Every case ends in a partial record, so the listing is marked damaged yet keeps each
        // whole record before the tear, even one whose length byte is out of range; that one lists
        // as the 35 characters it holds.
        EXPECT_TRUE(listing.Damaged) << c.bytes.size();
        std::vector<std::string> titles;
        for (std::size_t i = 0; i < listing.Entries.size(); ++i) {
            titles.push_back(listing.Entries[i].Title);
            EXPECT_EQ(listing.Entries[i].Record, static_cast<int>(i));
        }
        EXPECT_EQ(titles, c.titles) << c.bytes.size();
    }
    // The listed puzzles can be moved; the file itself is left as it was.
    EXPECT_EQ(ImportPuzzles(target, source, {1, 0}), TransferOutcome::Done);
    // Records 1 and 0 of the torn file, the long-titled record and then A, are appended to source
    // in the order asked for.
    EXPECT_EQ(ReadBytes(source), Records({kC, kA, kB, longTitle, kA}));
    EXPECT_EQ(ReadBytes(target), cases[2].bytes);
}

TEST_F(Transfer, ImportAppendsInTheGivenOrder) {
    WriteCollection(target, {kOld});
    // Records are appended in the order of the numbers given, not in file order, and the source is
    // left as it was.
    EXPECT_EQ(ImportPuzzles(source, target, {1, 2, 0}), TransferOutcome::Done);
    EXPECT_EQ(ReadBytes(target), Records({kOld, kA, kB, kC}));
    EXPECT_EQ(ReadBytes(source), Records({kC, kA, kB}));
}

TEST_F(Transfer, ImportCreatesAMissingTargetAndWritesOverATornTail) {
    // A target that does not exist is created holding just the imported record.
    EXPECT_EQ(ImportPuzzles(source, target, {2}), TransferOutcome::Done);
    EXPECT_EQ(ReadBytes(target), Records({kB}));

    // The nine bytes after kOld are not a whole record, so the import writes A over them.
    WriteBytes(target, RecordBytes(kOld) + "torn tail");
    EXPECT_EQ(ImportPuzzles(source, target, {1}), TransferOutcome::Done);
    EXPECT_EQ(ReadBytes(target), Records({kOld, kA}));
}

TEST_F(Transfer, ImportRefusalsLeaveTheTargetAlone) {
    WriteCollection(target, {kOld});
    EXPECT_EQ(ImportPuzzles(dir.File("MISSING.VL3"), target, {0}),
              TransferOutcome::CannotOpenSource);
    EXPECT_EQ(ImportPuzzles(source, dir.File("no/such/folder.VL3"), {0}),
              TransferOutcome::CannotOpenTarget);
    // A folder given as the target cannot be opened as a collection.
    EXPECT_EQ(ImportPuzzles(source, dir.Path(), {0}), TransferOutcome::CannotOpenTarget);
    // A record number the source does not hold (it changed since it was listed).
    EXPECT_THROW(ImportPuzzles(source, target, {0, 3}), IoError);
    // Neither the refusals nor the import that threw changed the target or left another file in
    // the folder.
    EXPECT_EQ(ReadBytes(target), Records({kOld}));
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"SOURCE.VL3", "TARGET.VL3"}));
}

TEST_F(Transfer, ImportIntoANearlyFullCollectionAddsNothing) {
    // A sparse file of 65535 records costs no disk space.
    const auto size = static_cast<off_t>(65535) * PuzzleRecord::kSize;
    WriteBytes(target, "");
    ASSERT_EQ(::truncate(target.c_str(), size), 0);
    // 65535 records plus the two imported would pass 65536, so the import is refused as Full and
    // the file keeps its size.
    EXPECT_EQ(ImportPuzzles(source, target, {0, 1}), TransferOutcome::Full);
    EXPECT_EQ(fs::file_size(target), static_cast<std::uintmax_t>(size));
    EXPECT_EQ(transfer_messages::CollectionFull().Text,
              "The collection cannot take that many puzzles.  A collection holds at most "
              "65,536 puzzles.");
}

TEST_F(Transfer, ExportWritesExactlyTheChosenRecordsOverTheOldTarget) {
    WriteCollection(target, {kOld, kOld, kOld, kOld});
    // The two chosen records, B then C, replace all four old ones, so the target shrinks.
    EXPECT_EQ(ExportPuzzles(source, target, {2, 0}), TransferOutcome::Done);
    EXPECT_EQ(ReadBytes(target), Records({kB, kC}));
    EXPECT_EQ(ReadBytes(source), Records({kC, kA, kB}));
    EXPECT_EQ(ExportPuzzles(dir.File("MISSING.VL3"), target, {0}),
              TransferOutcome::CannotOpenSource);
    // A missing source is refused before the target is touched.
    EXPECT_EQ(ReadBytes(target), Records({kB, kC}));
}

TEST_F(Transfer, ExportThroughALinkRewritesTheLinkedFile) {
    WriteCollection(target, {kOld});
    const std::string link = dir.File("LINK.VL3");
    fs::create_symlink(target, link);
    // Writing through a symbolic link must leave the link in place and change the file it points
    // to.
    EXPECT_EQ(ExportPuzzles(source, link, {1}), TransferOutcome::Done);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), Records({kA}));
}

// Rewritten in place (here through a second hard link), the current collection would be
// overwritten before its chosen records were read.
TEST_F(Transfer, ExportRefusesTheCurrentCollectionItselfUnderAnyName) {
    const std::string second = dir.File("SECOND.VL3");
    fs::create_hard_link(source, second);
    // Each spelling names the source: directly, through the hard link and with a ./ component.
    for (const std::string& spelling : {source, second, dir.Path() + "/./SOURCE.VL3"}) {
        EXPECT_EQ(ExportPuzzles(source, spelling, {2, 0}), TransferOutcome::CannotOpenTarget)
            << spelling;
        EXPECT_EQ(ReadBytes(source), Records({kC, kA, kB})) << spelling;
    }
}

TEST_F(Transfer, AFailingWriteLeavesTheOldTargetWhole) {
    WriteCollection(target, {kOld});
    for (WriteStep failing : {WriteStep::Write, WriteStep::Sync, WriteStep::Rename}) {
        // Every step of the chosen kind fails, not only one, so both the export and the import
        // reach a failing step.
        SetWriteFaultHook([failing](WriteStep step) { return step == failing ? ENOSPC : 0; });
        EXPECT_THROW(ExportPuzzles(source, target, {0, 1}), IoError);
        EXPECT_THROW(ImportPuzzles(source, target, {0, 1}), IoError);
        SetWriteFaultHook(nullptr);
        // After each kind of failure the target still holds only kOld and no temporary file
        // remains.
        EXPECT_EQ(ReadBytes(target), Records({kOld}));
        EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"SOURCE.VL3", "TARGET.VL3"}));
    }
}
