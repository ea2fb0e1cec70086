/*
 * Runs the command line's book and export commands on the sample collection the build makes, then
 * checks the PDFs through pdftotext and pdfinfo; tests skip when those tools are missing. PdfPages
 * splits pdftotext's output into pages at form feeds, and the tests look for titles, page numbers
 * and answer-key headings in that text. Other tests check the page count shown on a terminal and
 * puzzles left out because they were never generated. The rest are command lines that must fail
 * without writing the PDF.
 */
#include "cli/cli_run.h"
#include "core/puzzle_record.h"
#include "core/safe_file.h"
#include "core/test_collections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace vorlane {
namespace {

using test::Outcome;
using test::RunCli;

// The sample collection the build makes, in the main window's order:
// Animals: In the Wild [1], On the Farm [0]; Food: Fruit Bowl [4], Vegetable Garden [5];
// Space: Into Space [3], The Solar System [2].
const std::string kSample = std::string(VORLANE_BIN_DIR) + "/SAMPLE.VL3";
const std::vector<std::string> kSampleOrder = {"In the Wild", "On the Farm",
                                               "Fruit Bowl",  "Vegetable Garden",
                                               "Into Space",  "The Solar System"};

// The text of each page pdftotext finds in a PDF; nullopt when pdftotext cannot run.
std::optional<std::vector<std::string>> PdfPages(const std::string& pdf) {
    // A tool is taken to be present when "pdftotext -v" succeeds; a nonzero result means it cannot
    // run.
    if (std::system("pdftotext -v > /dev/null 2>&1") != 0)
        return std::nullopt;
    const std::string text = pdf + ".txt";
    // A failed conversion returns an empty page list rather than nullopt, so the caller's
    // page-count checks fail instead of skipping.
    if (std::system(("pdftotext '" + pdf + "' '" + text + "'").c_str()) != 0)
        return std::vector<std::string>();
    const std::string all = test::ReadBytes(text);
    std::vector<std::string> pages;
    std::size_t start = 0;
    // Each page ends at a form feed, and text after the last form feed is not kept. For example,
    // "A\fB\f" gives the pages "A" and "B".
    for (std::size_t end; (end = all.find('\f', start)) != std::string::npos; start = end + 1)
        pages.push_back(all.substr(start, end - start));
    return pages;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class BookCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("pdftotext -v > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "pdftotext is not installed";
    }

    // Runs the book command into BOOK.pdf and returns its pages.
    std::vector<std::string> Book(std::vector<std::string> extra, const std::string& expectOut) {
        std::vector<std::string> args = {"book", kSample, "--out", pdf};
        args.insert(args.end(), extra.begin(), extra.end());
        const Outcome o = RunCli(args);
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.out, pdf + ": " + expectOut + "\n");
        EXPECT_EQ(o.err, "");
        // value_or turns a missing tool into zero pages, which the size assertions then reject.
        return PdfPages(pdf).value_or(std::vector<std::string>());
    }

    test::TempDir dir;
    std::string pdf = dir.File("BOOK.pdf");
};

TEST_F(BookCliTest, PuzzlesInOrderThenTheirKeys) {
    // With no options, the six puzzles come first in the main window's order and all six keys
    // follow at the end.
    const auto pages = Book({}, "12 pages (6 puzzles, 6 answer keys)");
    ASSERT_EQ(pages.size(), 12u);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(kSampleOrder[i]);
        const std::string& puzzle = pages[i];
        const std::string& key = pages[i + 6];
        EXPECT_TRUE(Has(puzzle, kSampleOrder[i])) << puzzle;
        // The trailing newline keeps "Page 1" from matching inside "Page 12".
        EXPECT_TRUE(Has(puzzle, "Page " + std::to_string(i + 1) + "\n")) << puzzle;
        EXPECT_FALSE(Has(puzzle, "Answer Key"));
        EXPECT_TRUE(
            Has(key, "Answer Key: " + kSampleOrder[i] + " (page " + std::to_string(i + 1) + ")"))
            << key;
        EXPECT_TRUE(Has(key, "Page " + std::to_string(i + 7) + "\n")) << key;
    }
}

TEST_F(BookCliTest, OneCategoryWithKeysAfterEachPuzzleOrWithout) {
    // The category is found as the main window finds it, without regard to case.
    auto pages = Book({"--category", "food", "--answer-key", "pages", "--quiet"},
                      "4 pages (2 puzzles, 2 answer keys)");
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_TRUE(Has(pages[0], "Fruit Bowl"));
    EXPECT_TRUE(Has(pages[1], "Answer Key: Fruit Bowl (page 1)"));
    EXPECT_TRUE(Has(pages[2], "Vegetable Garden"));
    EXPECT_TRUE(Has(pages[2], "Page 3\n"));
    EXPECT_TRUE(Has(pages[3], "Answer Key: Vegetable Garden (page 3)"));

    pages =
        Book({"--category", "Space", "--answer-key", "none"}, "2 pages (2 puzzles, 0 answer keys)");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(Has(pages[0], "Into Space"));
    EXPECT_TRUE(Has(pages[1], "The Solar System"));
    EXPECT_FALSE(Has(pages[0] + pages[1], "Answer Key"));
}

TEST_F(BookCliTest, OneLayoutForEveryPage) {
    // Record 1 of the shipped page layout file is the Classic layout on A4.
    ASSERT_EQ(Book({"--category", "Animals", "--layout", "1"}, "4 pages (2 puzzles, 2 answer keys)")
                  .size(),
              4u);
    if (std::system("pdfinfo -v > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdfinfo is not installed";
    const std::string info = dir.File("info.txt");
    // -f 1 -l 4 makes pdfinfo print each page's size; 595 x 842 points is A4.
    ASSERT_EQ(std::system(("pdfinfo -f 1 -l 4 '" + pdf + "' > '" + info + "'").c_str()), 0);
    const std::string text = test::ReadBytes(info);
    for (int page = 1; page <= 4; ++page)
        EXPECT_TRUE(Has(text, "Page    " + std::to_string(page) + " size:  595 x 842")) << text;
}

TEST_F(BookCliTest, CountsPagesOnATerminalUnlessQuiet) {
    if (std::system("script --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "script (util-linux) is not installed";
    // script gives the program a terminal and copies what it shows.
    auto shown = [this](const std::string& extra) {
        const std::string log = dir.File("terminal.txt");
        // script runs the command on a pseudo-terminal and writes its own typescript to /dev/null.
        // What the terminal showed goes to the log through standard output.
        const std::string command = "script -qec \"" + std::string(VORLANE_BIN_DIR) +
                                    "/vorlane book '" + kSample + "' --category Space --out '" +
                                    pdf + "'" + extra + "\" /dev/null > '" + log + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return test::ReadBytes(log);
    };
    const std::string counted = shown("");
    EXPECT_TRUE(Has(counted, "] 1/4 pages")) << counted;
    // Progress lines count pages as they are written. The last one is erased with "\r" and ESC [K
    // before the summary is printed.
    EXPECT_TRUE(Has(counted, "] 4/4 pages\r\033[K" + pdf + ": 4 pages")) << counted;
    const std::string quiet = shown(" --quiet");
    // With --quiet only the summary appears, ending in the terminal's "\r\n".
    EXPECT_EQ(quiet, pdf + ": 4 pages (2 puzzles, 2 answer keys)\r\n");
}

TEST_F(BookCliTest, PuzzlesNeverGeneratedAreLeftOut) {
    // The sample's records, then one that was never generated, in the Food category.
    std::string bytes = test::ReadBytes(kSample);
    // A record from MakeRecord has never been generated. The book warns about it on standard error
    // and still writes the other two Food puzzles.
    bytes += test::RecordBytes(test::MakeRecord("Food", "Apple Pie"));
    const std::string collection = dir.File("MIXED.VL3");
    test::WriteBytes(collection, bytes);
    const Outcome o = RunCli({"book", collection, "--out", pdf, "--category", "Food"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, pdf + ": 4 pages (2 puzzles, 2 answer keys)\n");
    EXPECT_EQ(o.err, "Warning: The puzzle \"Apple Pie\" (record 6) has never been generated and "
                     "is left out of the book.\n");
    EXPECT_EQ(PdfPages(pdf)->size(), 4u);
}

TEST_F(BookCliTest, RefusalsWriteNothing) {
    const std::string empty = dir.File("EMPTY.VL3");
    test::WriteBytes(empty, "");
    const std::string ungenerated = dir.File("NEW.VL3");
    test::WriteCollection(ungenerated, {test::MakeRecord("Birds", "Owls")});
    const std::string damaged = dir.File("DAMAGED.VL3");
    // One extra byte leaves the file short of a whole record, which the read reports as reading
    // beyond the end of the file.
    test::WriteBytes(damaged, test::ReadBytes(kSample) + "x");
    const std::string missing = dir.File("NONE.VL3");
    const std::string unwritable = dir.File("no/such/folder/BOOK.pdf");
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {"missing category",
         {"book", kSample, "--out", pdf, "--category", "Fish"},
         1,
         "vorlane book: " + kSample + " has no category \"Fish\".\n"},
        {"empty collection",
         {"book", empty, "--out", pdf},
         1,
         "vorlane book: " + empty + " holds no puzzles.\n"},
        {"no generated puzzle",
         {"book", ungenerated, "--out", pdf},
         1,
         "Warning: The puzzle \"Owls\" (record 0) has never been generated and is left out of "
         "the book.\nvorlane book: " +
             ungenerated + " has no generated puzzle; nothing was written.\n"},
        {"no generated puzzle in the category",
         {"book", ungenerated, "--out", pdf, "--category", "Birds"},
         1,
         "Warning: The puzzle \"Owls\" (record 0) has never been generated and is left out of "
         "the book.\nvorlane book: the category \"Birds\" of " +
             ungenerated + " has no generated puzzle; nothing was written.\n"},
        {"damaged collection",
         {"book", damaged, "--out", pdf},
         1,
         "vorlane book: Read beyond end of file\n"},
        {"missing collection",
         {"book", missing, "--out", pdf},
         1,
         "vorlane book: " + missing + " does not exist.\n"},
        {"missing layout record",
         {"book", kSample, "--out", pdf, "--layout", "999"},
         1,
         "vorlane book: the page layout file has no record 999.\n"},
        {"unwritable output",
         {"book", kSample, "--out", unwritable, "--category", "Space"},
         1,
         "vorlane book: Unable to create " + unwritable + ".\n"},
        {"answer key placement",
         {"book", kSample, "--out", pdf, "--answer-key", "middle"},
         2,
         "vorlane book: --answer-key is one of end, pages, none.\n"},
        {"layout number",
         {"book", kSample, "--out", pdf, "--layout", "x"},
         2,
         "vorlane book: --layout takes a whole number.\n"},
        {"no output",
         {"book", kSample},
         2,
         "vorlane book: give the PDF to write with --out FILE.\n"},
        {"unknown option",
         {"book", kSample, "--out", pdf, "--pages"},
         2,
         "vorlane book: unknown option --pages.\n"},
    };
    // Usage errors end with status 2 and the rest with 1. Every case prints nothing on standard
    // output and leaves no PDF behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = RunCli(c.args);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, c.err);
        EXPECT_FALSE(FileExists(pdf));
    }
}

TEST_F(BookCliTest, ExportWithItsAnswerPage) {
    // Record 2 (The Solar System) has clues: the answer key puts each answer before its clue.
    const Outcome o = RunCli({"export", kSample, "2", "--format", "pdf", "--out", pdf,
                              "--answer-page", "--word-option", "clues"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, pdf + ": 2 pages, 8.5 x 11 inches\n");
    auto pages = PdfPages(pdf).value_or(std::vector<std::string>());
    ASSERT_EQ(pages.size(), 2u);
    // The answer in parentheses before each clue appears only on the answer page.
    EXPECT_FALSE(Has(pages[0], "(COMET)")) << pages[0];
    EXPECT_TRUE(Has(pages[1], "(COMET)")) << pages[1];
    EXPECT_TRUE(Has(pages[0], "The Solar System"));
    EXPECT_TRUE(Has(pages[1], "The Solar System"));

    // Scrambled words come out the same on both pages, even with --answer-key given.
    ASSERT_EQ(RunCli({"export", kSample, "2", "--out", pdf, "--answer-page", "--answer-key",
                      "--word-option", "scrambled"})
                  .status,
              0);
    pages = PdfPages(pdf).value_or(std::vector<std::string>());
    ASSERT_EQ(pages.size(), 2u);
    // The scrambled words are the page's lines in lower case.
    auto scrambled = [](const std::string& page) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = page.find('\n', start)) != std::string::npos;
             start = end + 1) {
            const std::string line = page.substr(start, end - start);
            // A non-empty line of only lower-case letters and spaces counts as a scrambled word.
            if (!line.empty() && std::all_of(line.begin(), line.end(), [](char c) {
                    return (c >= 'a' && c <= 'z') || c == ' ';
                }))
                lines.push_back(line);
        }
        return lines;
    };
    EXPECT_GE(scrambled(pages[0]).size(), 10u) << pages[0];
    // The answer page repeats the scrambled words unchanged, even though --answer-key was given.
    EXPECT_EQ(scrambled(pages[0]), scrambled(pages[1]));

    const Outcome png = RunCli(
        {"export", kSample, "2", "--format", "png", "--out", dir.File("p.png"), "--answer-page"});
    // Asking for an answer page in a PNG is a usage error (status 2) and writes no file.
    EXPECT_EQ(png.status, 2);
    EXPECT_EQ(png.err, "vorlane export: --answer-page is for PDF files only.\n");
    EXPECT_FALSE(FileExists(dir.File("p.png")));
}

} // namespace
} // namespace vorlane
