// vorlane batch: one puzzle per word list, all written to the collection in one step.
#include "cli/cli_run.h"
#include "core/collection_file.h"
#include "core/safe_file.h"
#include "core/test_collections.h"
#include "shapes/shape_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace vorlane {
namespace {

using test::Outcome;
using test::RunCli;

// A program folder with one 15 x 15 shape, and word lists beside it.
class BatchCliTest : public ::testing::Test {
protected:
    // Pointing VORLANE_PROGRAM_DIR at the temporary folder makes the command line read the shape
    // file written on the next line; that file holds the single 15 x 15 "Square".
    void SetUp() override {
        ::setenv("VORLANE_PROGRAM_DIR", dir.Path().c_str(), 1);
        ShapeFile::InProgramDirectory(dir.Path()).Append(ShapeRecord::Blank("Square", 15, 15));
        // This list uses CRLF line ends and a "# " heading that becomes the title. Its first word
        // carries a clue after a colon.
        test::WriteBytes(zoo, "# Zoo Animals\r\nLION: King of the jungle\r\nTIGER\r\nZEBRA\r\n");
        // This list has no heading, so the batch names its puzzle after the file: "Garden birds".
        test::WriteBytes(birds, "ROBIN\nWREN\nEAGLE\nOWL\n");
        // UTF-8 heading; the title is stored in Windows-1252.
        test::WriteBytes(fruit, "# Fr\xC3\xBC"
                                "chte \n\nAPPLE\nPEAR\nPLUM\n");
    }
    // The hook is cleared here too, so a test that failed before resetting it cannot pass it on to
    // the next test.
    void TearDown() override {
        SetWriteFaultHook(nullptr);
        ::unsetenv("VORLANE_PROGRAM_DIR");
    }

    // Every run uses seed 11 and --quiet. Extra options go before the lists, so each list gets one
    // line of output.
    std::vector<std::string> Batch(std::vector<std::string> lists,
                                   std::vector<std::string> extra = {}) const {
        std::vector<std::string> args = {"batch",  collection, "--category", "Mixed",
                                         "--seed", "11",       "--quiet"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), lists.begin(), lists.end());
        return args;
    }
    // Writes a word list into the temporary folder and returns its path, for lists that only one
    // test needs.
    std::string List(const std::string& name, const std::string& text) const {
        const std::string path = dir.File(name);
        test::WriteBytes(path, text);
        return path;
    }

    test::TempDir dir;
    std::string collection = dir.File("BOOK.VL3");
    std::string zoo = dir.File("zoo.txt");
    std::string birds = dir.File("Garden birds.txt");
    std::string fruit = dir.File("fruit.txt");
};

TEST_F(BatchCliTest, MakesOnePuzzlePerListInOrderAsCreateWould) {
    test::WriteCollection(collection, {test::MakeRecord("Old", "Kept")});
    // The old record 0 is kept. The three lists become records 1 to 3 in the order they were
    // given.
    Outcome made = RunCli(Batch({zoo, birds, fruit}, {"--bonus", "Which one is the largest?"}));
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, zoo + ": saved \"Zoo Animals\" as record 1.\n" + birds +
                            ": saved \"Garden birds\" as record 2.\n" + fruit +
                            ": saved \"Fr\xC3\xBC"
                            "chte\" as record 3.\n");
    EXPECT_EQ(made.err, "");
    // list prints categories and titles sorted by name, each with its record number, rather than
    // in record order.
    EXPECT_EQ(RunCli({"list", collection}).out, "Mixed\n  Fr\xC3\xBC"
                                                "chte [3]\n  Garden birds [2]\n"
                                                "  Zoo Animals [1]\nOld\n  Kept [0]\n");
    // The heading is no word; the clue came along.
    Outcome shown = RunCli({"show", collection, "1"});
    EXPECT_NE(shown.out.find("LION: King of the jungle\n"), std::string::npos) << shown.out;
    EXPECT_EQ(shown.out.find('#'), std::string::npos) << shown.out;

    // With --seed N, list k is the puzzle `create --seed N+k` makes from it.
    const std::string single = dir.File("SINGLE.VL3");
    for (int k = 0; k < 3; ++k) {
        const std::string list = k == 0 ? zoo : k == 1 ? birds : fruit;
        const std::string title = k == 0   ? "Zoo Animals"
                                  : k == 1 ? "Garden birds"
                                           : "Fr\xC3\xBC"
                                             "chte";
        // The batch drops a list's "# " heading, so create is given the same words without it. The
        // birds list (k == 1) has no heading to remove.
        std::string words = test::ReadBytes(list);
        if (k != 1)
            words.erase(0, words.find('\n') + 1); // the heading
        test::WriteBytes(dir.File("plain.txt"), words);
        Outcome created = RunCli({"create", single, "--title", title, "--category", "Mixed",
                                  "--words", dir.File("plain.txt"), "--seed",
                                  std::to_string(11 + k), "--bonus", "Which one is the largest?"});
        ASSERT_EQ(created.status, 0) << created.err;
        PuzzleRecord fromBatch;
        PuzzleRecord fromCreate;
        // In the collection, batch record k + 1 follows the old record 0. create, by contrast,
        // writes into a fresh file where that puzzle is record k.
        ASSERT_TRUE(CollectionFile(collection).Read(k + 1, fromBatch));
        ASSERT_TRUE(CollectionFile(single).Read(k, fromCreate));
        EXPECT_EQ(fromBatch.BonusQuestion(), "Which one is the largest?");
        // Byte equality shows that list k was made with seed 11 + k, exactly as create makes it
        // with that seed.
        EXPECT_TRUE(test::RecordBytes(fromBatch) == test::RecordBytes(fromCreate)) << list;
    }
}

TEST_F(BatchCliTest, AFailingListIsReportedAndTheOthersAreSaved) {
    // A folder carrying a list's name produces the "Unable to read" failure rather than "Unable to
    // open".
    std::filesystem::create_directory(dir.File("folder.txt"));
    const struct {
        std::string list;
        std::string line; // after "LIST: not made: "
    } failures[] = {
        {dir.File("missing.txt"), "Unable to open word list " + dir.File("missing.txt") + "."},
        {dir.File("folder.txt"), "Unable to read word list " + dir.File("folder.txt") + "."},
        {List("empty.txt", "# Nothing here\n\n  \n"),
         "No words have been entered.  Please correct."},
        {List("long.txt", "ABCDEFGHIJKLMNOP\nCAT\n"),
         "Word is greater than puzzle dimension size of 15 characters in \"ABCDEFGHIJKLMNOP\"."},
        {List("chinese.txt", "# Zh\nCAT\n\xE4\xB8\xAD\n"),
         "Line 3 of " + dir.File("chinese.txt") + " holds a character that a puzzle cannot store."},
    };
    for (const auto& f : failures) {
        // The collection grows by two records on each pass, so the expected record numbers come
        // from its size before the run.
        const std::string before = test::ReadBytes(collection);
        Outcome o = RunCli(Batch({zoo, f.list, birds}));
        EXPECT_EQ(o.status, 1) << f.list;
        // Records are fixed-size, so size / kSize is the count. After a pass that saved two
        // puzzles, zoo takes the next number, two higher.
        const int first = static_cast<int>(before.size() / PuzzleRecord::kSize);
        EXPECT_EQ(o.out, zoo + ": saved \"Zoo Animals\" as record " + std::to_string(first) +
                             ".\n" + f.list + ": not made: " + f.line + "\n" + birds +
                             ": saved \"Garden birds\" as record " + std::to_string(first + 1) +
                             ".\n");
        EXPECT_EQ(o.err, "vorlane batch: 1 of 3 word lists failed; the other puzzles were added "
                         "to " +
                             collection + ".\n");
        // Only the two good lists add records; the failing one adds nothing.
        EXPECT_EQ(CollectionFile(collection).Count(), first + 2);
    }
}

TEST_F(BatchCliTest, WordsThatDoNotFitNeedSaveAnyway) {
    // Integration 0 and one direction: sixteen words of 15 letters cannot all have a row.
    std::string crowded;
    for (char c = 'A'; c < 'A' + 16; ++c) {
        std::string word;
        for (int i = 0; i < 15; ++i)
            word.push_back(static_cast<char>('A' + (c - 'A' + i) % 26));
        crowded += word + "\n";
    }
    const std::string list = List("crowded.txt", crowded);
    const std::vector<std::string> narrow = {"--integration", "0", "--directions", "right"};
    // Without --save-anyway a puzzle with unplaced words is not saved. Since it was the only list,
    // the collection file is never created.
    Outcome refused = RunCli(Batch({list}, narrow));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, list + ": not made: One or more words did not fit into the puzzle; not "
                                  "saved (--save-anyway saves it).\n");
    EXPECT_EQ(refused.err,
              "vorlane batch: No puzzle was made; nothing was added to " + collection + ".\n");
    EXPECT_FALSE(FileExists(collection));

    std::vector<std::string> anyway = narrow;
    anyway.push_back("--save-anyway");
    Outcome saved = RunCli(Batch({list}, anyway));
    EXPECT_EQ(saved.status, 0) << saved.err;
    // The title comes from the file name without its extension, and the first record of a new file
    // is 0.
    EXPECT_EQ(saved.out, list + ": saved \"crowded\" as record 0.\n");
}

TEST_F(BatchCliTest, WrongCommandLinesChangeNothing) {
    // Every case below must fail before anything is written; the check after the loop shows the
    // collection's bytes never changed.
    test::WriteCollection(collection, {test::MakeRecord("Old", "Kept")});
    const std::string before = test::ReadBytes(collection);
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"batch", collection, zoo}, 2, "vorlane batch: --category is required.\n"},
        {{"batch", collection, "--category", "Mixed"},
         2,
         "vorlane batch: give the collection and one or more word lists.\n"},
        {{"batch", collection, "--category", " ", zoo},
         2,
         "vorlane batch: No category specified.  Please correct.\n"},
        {Batch({zoo}, {"--phrase", "HELLO"}), 2,
         "vorlane batch: --phrase is not taken here: a hidden phrase must have as many letters "
         "as its own puzzle has free cells.\n"},
        {Batch({zoo}, {"--title", "T"}), 2, "vorlane batch: unexpected argument '--title'.\n"},
        {Batch({zoo}, {"--slot", "5"}), 2,
         "vorlane batch: --shape, --integration (0..6), --slot (1..4) and --seed take whole "
         "numbers.\n"},
        {Batch({zoo}, {"--shape", "3"}), 1,
         "vorlane batch: " + dir.File("VLFLAY.DAT") + " has no shape 3.\n"},
        {{"batch", collection, "--category", "Mixed", zoo, "--attempts"},
         2,
         "vorlane batch: --attempts needs a value.\n"},
    };
    // Usage mistakes exit with status 2, while the shape missing from the shape file exits with 1.
    // No case prints anything on standard output.
    for (const auto& c : cases) {
        Outcome o = RunCli(c.args);
        EXPECT_EQ(o.status, c.status) << c.err;
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(o.out, "");
    }
    EXPECT_TRUE(test::ReadBytes(collection) == before);
}

TEST_F(BatchCliTest, NothingMadeOrAFailedWriteLeavesTheCollectionAsItWas) {
    test::WriteCollection(collection, {test::MakeRecord("Old", "Kept")});
    const std::string before = test::ReadBytes(collection);
    const std::string empty = List("empty.txt", "\n");

    // Both lists fail (one is empty, one is missing), so no puzzle is made and the file stays byte
    // for byte as it was.
    Outcome none = RunCli(Batch({empty, dir.File("gone.txt")}));
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err,
              "vorlane batch: No puzzle was made; nothing was added to " + collection + ".\n");
    EXPECT_TRUE(test::ReadBytes(collection) == before);

    const std::string nowhere = dir.File("gone/BOOK.VL3");
    // The collection's folder does not exist, so the puzzle is made but cannot be saved; its line
    // reads "made ..., not saved" instead of "saved".
    Outcome cannot = RunCli({"batch", nowhere, "--category", "Mixed", "--quiet", zoo});
    EXPECT_EQ(cannot.status, 1);
    EXPECT_EQ(cannot.out, zoo + ": made \"Zoo Animals\", not saved.\n");
    EXPECT_EQ(cannot.err,
              "vorlane batch: Unable to save puzzle.  Nothing was added to " + nowhere + ".\n");

    // The disk fills while the puzzles are written.
    int writes = 0;
    // The hook returns an errno for a write step. Here the second Write step reports ENOSPC, and 0
    // lets every other step through.
    SetWriteFaultHook(
        [&](WriteStep step) { return step == WriteStep::Write && ++writes == 2 ? ENOSPC : 0; });
    Outcome full = RunCli(Batch({zoo, birds}));
    SetWriteFaultHook(nullptr);
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.out, zoo + ": made \"Zoo Animals\", not saved.\n" + birds +
                            ": made \"Garden birds\", not saved.\n");
    EXPECT_EQ(full.err, "vorlane batch: Disk full.  Nothing was added to " + collection + ".\n");
    EXPECT_TRUE(test::ReadBytes(collection) == before);
    // The folder listing shows that the failed write left no extra file behind.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"BOOK.VL3", "Garden birds.txt", "VLFLAY.DAT",
                                                       "empty.txt", "fruit.txt", "zoo.txt"}));

    // The program is killed at any step of writing them: a reader sees the old collection
    // or the whole batch, and the next change rolls an unfinished one back.
    int kills = 0;
    // Each pass kills the child one step later in the write. The loop ends with the first run that
    // finishes before reaching its stop step.
    for (int stop = 1;; ++stop) {
        test::WriteBytes(collection, before);
        // Forking keeps the hook's _exit out of the test process. The child's exit code 77 marks a
        // kill.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int steps = 0;
            SetWriteFaultHook([&](WriteStep) {
                if (++steps == stop)
                    ::_exit(77);
                return 0;
            });
            ::_exit(RunCli(Batch({zoo, birds})).status);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        // The count is read before recovery. The size check after RecoverJournal then shows that
        // readers were already seeing the settled collection.
        const int count = CollectionFile(collection).Count();
        RecoverJournal(collection);
        const std::string seen = test::ReadBytes(collection);
        EXPECT_EQ(static_cast<int>(seen.size() / PuzzleRecord::kSize), count);
        // Whatever step the kill hit, the old record must still lead the file.
        EXPECT_TRUE(seen.starts_with(before)) << "stopped at step " << stop;
        if (WEXITSTATUS(status) != 77) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            // A run that finishes holds the old record plus both new puzzles: 3.
            EXPECT_EQ(count, 3);
            break;
        }
        // A kill leaves either the old single record or all three records, never only one of the
        // new puzzles.
        EXPECT_TRUE(count == 1 || count == 3) << "stopped at step " << stop;
        kills += count == 1 ? 1 : 0;
    }
    // At least three kill points leave the old collection, so the loop reached several steps
    // before the batch took effect.
    EXPECT_GE(kills, 3);
}

} // namespace
} // namespace vorlane
