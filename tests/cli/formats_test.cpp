/*
 * Runs the export and import-json commands against the build's SAMPLE.VL3 and checks the results,
 * using external readers where they are installed: rsvg-convert renders the SVG page and python3
 * parses each JSON document. JSON exports are imported back into a fresh collection and compared
 * field by field with the original records through ExpectSamePuzzle. A final test checks that
 * every refused export or import leaves the target collection as it was and prints nothing on
 * standard output. When a reader is missing, the test is skipped only after the checks that do not
 * need it.
 */
#include "cli/cli_run.h"
#include "core/codepage.h"
#include "core/collection_file.h"
#include "core/test_collections.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace vorlane {
namespace {

using test::Outcome;
using test::RunCli;

// The sample collection the build produces next to the binary.
std::string Sample() {
    return std::string(VORLANE_BIN_DIR) + "/SAMPLE.VL3";
}

// command -v succeeds in the shell only when the name resolves; its output is discarded.
bool HasProgram(const std::string& name) {
    return std::system(("command -v " + name + " > /dev/null 2>&1").c_str()) == 0;
}

// Wraps a path in single quotes for the shell commands below.
std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// A failed read is reported but still returns the default-constructed record, so the test goes on.
PuzzleRecord ReadRecord(const std::string& path, int n) {
    PuzzleRecord record;
    EXPECT_TRUE(CollectionFile(path).Read(n, record)) << path << " " << n;
    return record;
}

class FormatsCli : public ::testing::Test {
protected:
    test::TempDir dir;
};

TEST_F(FormatsCli, SvgPageHasRealTextAndIsDrawnByAnSvgReader) {
    const std::string svg = dir.File("page.svg");
    // --out names the file, and the tool reports the page size on standard output.
    const Outcome o = RunCli({"export", Sample(), "0", "--format", "svg", "--out", svg});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, svg + ": 8.5 x 11 inches\n");
    const std::string text = test::ReadBytes(svg);
    const std::string title = Cp1252ToUtf8(ReadRecord(Sample(), 0).Title());
    ASSERT_FALSE(title.empty());
    EXPECT_NE(text.find("<title>" + title + "</title>"), std::string::npos);
    // The title is drawn as a text element, and so is every letter of the grid.
    EXPECT_NE(text.find(">" + title + "</text>"), std::string::npos) << text.substr(0, 2000);
    // More than 200 tag openings is a rough sign that the grid letters were drawn as separate
    // elements.
    EXPECT_GT(std::count(text.begin(), text.end(), '<'), 200);
    // 816 x 1056 is 8.5 x 11 inches at 96 units per inch.
    EXPECT_NE(text.find("width=\"8.5in\" height=\"11in\" viewBox=\"0 0 816 1056\""),
              std::string::npos);

    // The format follows the file name too.
    const std::string upper = dir.File("PAGE.SVG");
    // Without --format, the upper-case .SVG extension still selects SVG.
    ASSERT_EQ(RunCli({"export", Sample(), "0", "--out", upper}).status, 0);
    EXPECT_EQ(test::ReadBytes(upper).substr(0, 5), "<?xml");

    if (!HasProgram("rsvg-convert"))
        GTEST_SKIP() << "rsvg-convert is not installed";
    const std::string png = dir.File("page.png");
    // Rendering at width 408 halves the 816-unit page, so the height must come out at 528.
    ASSERT_EQ(std::system(("rsvg-convert -w 408 -o " + Quoted(png) + " " + Quoted(svg)).c_str()),
              0);
    QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 408);
    EXPECT_EQ(image.height(), 528);
    // Counts pixels darker than mid-grey; more than 2000 means text and grid were actually drawn.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 2000) << "the drawn page is nearly blank";
    // Setting VORLANE_SCREENSHOT_DIR keeps the rendered page for inspection.
    if (const char* keep = std::getenv("VORLANE_SCREENSHOT_DIR"))
        image.save(QString::fromStdString(std::string(keep) + "/export_svg_page.png"));
}

// The fields a JSON document holds are the same after export and import.
void ExpectSamePuzzle(const PuzzleRecord& a, const PuzzleRecord& b) {
    EXPECT_EQ(a.Title(), b.Title());
    EXPECT_EQ(a.Category(), b.Category());
    EXPECT_EQ(a.BonusQuestion(), b.BonusQuestion());
    EXPECT_EQ(a.Generated(), b.Generated());
    EXPECT_EQ(a.HiddenPhraseUsed(), b.HiddenPhraseUsed());
    EXPECT_EQ(a.WordCount(), b.WordCount());
    // Grids are compared only for generated puzzles and only within the used rows and columns, and
    // fill letters only on cells where the word grid is blank.
    if (a.Generated()) {
        EXPECT_EQ(a.GridWidth(), b.GridWidth());
        EXPECT_EQ(a.GridHeight(), b.GridHeight());
        for (int r = 1; r <= a.UsedHeight(); ++r)
            for (int c = 1; c <= a.UsedWidth(); ++c) {
                const int cell = PuzzleRecord::CellIndex(r, c);
                EXPECT_EQ(a.WordGridCell(cell), b.WordGridCell(cell)) << r << "," << c;
                if (a.WordGridCell(cell) == ' ') {
                    EXPECT_EQ(a.FillGridCell(cell), b.FillGridCell(cell)) << r << "," << c;
                }
            }
    }
    // Every word slot up to kMaxWords is compared, empty ones included; start and end cells matter
    // only for placed words.
    for (int entry = 1; entry <= PuzzleRecord::kMaxWords; ++entry) {
        EXPECT_EQ(a.Word(entry), b.Word(entry)) << entry;
        EXPECT_EQ(a.Clue(entry), b.Clue(entry)) << entry;
        EXPECT_EQ(a.Placed(entry), b.Placed(entry)) << entry;
        if (a.Placed(entry)) {
            EXPECT_EQ(a.StartCell(entry), b.StartCell(entry)) << entry;
            EXPECT_EQ(a.EndCell(entry), b.EndCell(entry)) << entry;
        }
    }
}

TEST_F(FormatsCli, JsonOfEverySamplePuzzleIsReadByPythonAndImportedBack) {
    const std::string imported = dir.File("IMPORTED.VL3");
    const int count = CollectionFile(Sample()).Count();
    ASSERT_GT(count, 0);
    const bool python = HasProgram("python3");
    // Imports go in order into a collection that starts missing, so its record n corresponds to
    // record n of the sample.
    for (int n = 0; n < count; ++n) {
        const std::string json = dir.File("puzzle" + std::to_string(n) + ".json");
        const Outcome exported =
            RunCli({"export", Sample(), std::to_string(n), "--format", "json", "--out", json});
        ASSERT_EQ(exported.status, 0) << exported.err;
        EXPECT_TRUE(exported.out.starts_with(json + ": ")) << exported.out;
        const PuzzleRecord original = ReadRecord(Sample(), n);

        // The script prints the fields joined by |. The grid is a list of rows, so its length is
        // the height and its first row's length is the width. The expectation uses entry 1, so
        // each sample puzzle's first placed word must be entry 1.
        if (python) {
            // Python's own reader gives back the title, the size and the first placed word.
            const std::string printed = dir.File("printed.txt");
            const std::string script =
                "import json, sys\n"
                "d = json.load(open(sys.argv[1], encoding='utf-8'))\n"
                "w = [x for x in d['words'] if x['placed']][0]\n"
                "print(d['format'], d['version'], d['title'], d['width'], d['height'],\n"
                "      len(d['grid']), len(d['grid'][0]), w['word'], w['start']['row'],\n"
                "      w['start']['column'], w['direction'] is not None, sep='|')\n";
            test::WriteBytes(dir.File("read.py"), script);
            ASSERT_EQ(std::system(("python3 " + Quoted(dir.File("read.py")) + " " + Quoted(json) +
                                   " > " + Quoted(printed))
                                      .c_str()),
                      0);
            std::ostringstream expected;
            expected << "vorlane-puzzle|1|" << Cp1252ToUtf8(original.Title()) << "|"
                     << original.GridWidth() << "|" << original.GridHeight() << "|"
                     << original.GridHeight() << "|" << original.GridWidth() << "|"
                     << Cp1252ToUtf8(original.Word(1)) << "|"
                     << PuzzleRecord::CellRow(original.StartCell(1)) << "|"
                     << PuzzleRecord::CellColumn(original.StartCell(1)) << "|True\n";
            EXPECT_EQ(test::ReadBytes(printed), expected.str());
        }

        const Outcome in = RunCli({"import-json", imported, json});
        ASSERT_EQ(in.status, 0) << in.err;
        EXPECT_EQ(in.out, "Imported \"" + Cp1252ToUtf8(original.Title()) + "\" as record " +
                              std::to_string(n) + " of " + imported + ".\n");
        ExpectSamePuzzle(original, ReadRecord(imported, n));
    }
    // The skip comes after the loop, so the export and import checks run either way.
    if (!python)
        GTEST_SKIP() << "python3 is not installed; the documents were not read by Python";
}

TEST_F(FormatsCli, APuzzleNeverGeneratedTravelsWithoutAGrid) {
    PuzzleRecord draft = ReadRecord(Sample(), 0);
    // Clearing the generated flag makes a draft, whose JSON must carry grid as null.
    draft.SetGenerated(false);
    const std::string collection = dir.File("DRAFT.VL3");
    test::WriteCollection(collection, {draft});
    const std::string json = dir.File("draft.json");
    ASSERT_EQ(RunCli({"export", collection, "0", "--format", "json", "--out", json}).status, 0);
    EXPECT_NE(test::ReadBytes(json).find("\"grid\": null"), std::string::npos);
    // The page formats still refuse it.
    EXPECT_EQ(
        RunCli({"export", collection, "0", "--format", "svg", "--out", dir.File("d.svg")}).status,
        1);

    // Importing into the same collection appends the draft as record 1 and marks it never
    // generated; its words survive, but none is placed.
    const Outcome in = RunCli({"import-json", collection, json});
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(in.out, "Imported \"" + Cp1252ToUtf8(draft.Title()) + "\" as record 1 of " +
                          collection + " (never generated).\n");
    const PuzzleRecord back = ReadRecord(collection, 1);
    EXPECT_FALSE(back.Generated());
    EXPECT_EQ(back.Word(1), draft.Word(1));
    EXPECT_FALSE(back.Placed(1));
}

TEST_F(FormatsCli, RefusalsLeaveTheCollectionAsItWas) {
    const std::string collection = dir.File("KEEP.VL3");
    test::WriteCollection(collection, {test::MakeRecord("Animals", "Zoo")});
    const std::string before = test::ReadBytes(collection);
    const std::string bad = dir.File("bad.json");
    // A document with format and version but no title.
    test::WriteBytes(bad, "{\"format\": \"vorlane-puzzle\", \"version\": 1, \"category\": \"A\"}");
    ASSERT_EQ(RunCli({"export", Sample(), "0", "--format", "json", "--out", dir.File("good.json")})
                  .status,
              0);
    const std::string broken = dir.File("broken.json");
    test::WriteBytes(broken, "{\"format\": ");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // Usage errors such as an unknown option or format give status 2; the rest give 1.
    const Case cases[] = {
        {{"import-json", collection, bad},
         1,
         "vorlane import-json: " + bad + ": Member title is missing.\n"},
        {{"import-json", collection, dir.File("none.json")},
         1,
         "vorlane import-json: " + dir.File("none.json") + " cannot be read.\n"},
        {{"import-json", collection, broken, "--quiet"},
         2,
         "vorlane import-json: unknown option --quiet.\n"},
        {{"export", collection, "3", "--format", "json", "--out", dir.File("x.json")},
         1,
         "vorlane export: " + collection + " has no record 3.\n"},
        {{"export", Sample(), "0", "--format", "json", "--out", dir.File("no/x.json")},
         1,
         "vorlane export: Unable to create " + dir.File("no/x.json") + ".\n"},
        {{"export", Sample(), "0", "--format", "svg", "--out", dir.File("no/x.svg")},
         1,
         "vorlane export: Unable to create " + dir.File("no/x.svg") + ".\n"},
        {{"export", Sample(), "0", "--format", "xml", "--out", dir.File("x.xml")},
         2,
         "vorlane export: --format is one of pdf, png, bmp, jpg, html, txt, wmf, emf, svg, "
         "json.\n"},
    };
    for (const Case& c : cases) {
        const Outcome o = RunCli(c.args);
        EXPECT_EQ(o.status, c.status) << c.args[2];
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(o.out, "");
    }
    // The truncated document is checked on its own, by prefix, because the parser's detail follows
    // the fixed text.
    const Outcome o = RunCli({"import-json", collection, broken});
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(
        o.err.starts_with("vorlane import-json: " + broken + ": The file is not a JSON document: "))
        << o.err;
    // None of the refusals changed the collection, and the failed exports created no x.json.
    EXPECT_EQ(test::ReadBytes(collection), before);
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.json")));
}

} // namespace
} // namespace vorlane
