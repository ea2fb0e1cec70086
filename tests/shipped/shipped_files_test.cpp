// The shape file and page layout file a fresh install starts with, as the build generates
// them from data/shapes and data/layouts, and the generator's handling of its sources.

#include "core/test_collections.h"
#include "layouts/layout_geometry.h"
#include "layouts/page_layout_file.h"
#include "shapes/shape_file.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vorlane {
namespace {

namespace fs = std::filesystem;

// VORLANE_BIN_DIR is set by the build. It names the folder that holds the generated shipped files
// and the make_shipped_files tool.
const std::string kBinDir = VORLANE_BIN_DIR;

// Every record of the shipped shape file is loaded in order. A failed Load is reported without
// stopping, so the later checks still run.
std::vector<ShapeRecord> ShippedShapes() {
    ShapeFile file(kBinDir + "/" + ShapeFile::kFileName);
    std::vector<ShapeRecord> shapes(static_cast<std::size_t>(file.Count()));
    for (std::size_t i = 0; i < shapes.size(); ++i)
        EXPECT_TRUE(file.Load(static_cast<int>(i), shapes[i]));
    return shapes;
}

// True when every cell of the shape can be reached from every other one through cells
// that share an edge: words cannot cross a gap.
bool IsConnected(const ShapeRecord& shape) {
    // Only cells within UsedWidth and UsedHeight are gathered, so stray cells beyond them can
    // neither join nor split the shape.
    std::set<std::pair<int, int>> cells;
    for (int row = 1; row <= shape.UsedHeight(); ++row)
        for (int column = 1; column <= shape.UsedWidth(); ++column)
            if (shape.Cell(row, column))
                cells.insert({row, column});
    // A shape with no cell counts as not connected.
    if (cells.empty())
        return false;
    // The search starts from the smallest cell by (row, column). reached doubles as the visited
    // set: insert().second is true only the first time, so each cell enters open once.
    std::set<std::pair<int, int>> reached{*cells.begin()};
    std::vector<std::pair<int, int>> open{*cells.begin()};
    while (!open.empty()) {
        const auto [row, column] = open.back();
        open.pop_back();
        for (const auto& next : {std::pair{row - 1, column}, std::pair{row + 1, column},
                                 std::pair{row, column - 1}, std::pair{row, column + 1}})
            if (cells.contains(next) && reached.insert(next).second)
                open.push_back(next);
    }
    // The shape is connected exactly when the search reached every gathered cell.
    return reached.size() == cells.size();
}

// True when the drawing has a cell in its first and last row and column, so the grid the
// renderer centres on the page is the picture itself.
bool FillsItsFrame(const ShapeRecord& shape) {
    // Each of the four edges needs at least one inside cell. A drawing whose last used row is
    // empty leaves bottom false.
    const int w = shape.UsedWidth(), h = shape.UsedHeight();
    bool top = false, bottom = false, left = false, right = false;
    for (int column = 1; column <= w; ++column) {
        top = top || shape.Cell(1, column);
        bottom = bottom || shape.Cell(h, column);
    }
    for (int row = 1; row <= h; ++row) {
        left = left || shape.Cell(row, 1);
        right = right || shape.Cell(row, w);
    }
    return top && bottom && left && right;
}

TEST(ShippedShapesTest, EveryShapeIsAUsableGrid) {
    const std::vector<ShapeRecord> shapes = ShippedShapes();
    // The size check asks that the file hold nothing but whole records, with no header or trailer.
    ASSERT_GE(shapes.size(), 25u);
    EXPECT_EQ(fs::file_size(kBinDir + "/" + ShapeFile::kFileName),
              shapes.size() * ShapeRecord::kSize);

    std::set<std::string> entries;
    for (const ShapeRecord& shape : shapes) {
        // Every failure below is tagged with the shape's entry text.
        SCOPED_TRACE(shape.EntryText());
        EXPECT_TRUE(shape.IsValid());
        EXPECT_FALSE(shape.Name().empty());
        EXPECT_GE(shape.Width(), ShapeRecord::kMinSide);
        EXPECT_LE(shape.Width(), ShapeRecord::kMaxSide);
        EXPECT_GE(shape.Height(), ShapeRecord::kMinSide);
        EXPECT_LE(shape.Height(), ShapeRecord::kMaxSide);
        EXPECT_GE(shape.CellsInShape(), 60);
        EXPECT_TRUE(IsConnected(shape));
        EXPECT_TRUE(FillsItsFrame(shape));
        // The entry text includes the size, as "15x15 Square" shows. Two shapes may share a name
        // if their sizes differ, but no two may show the same entry.
        EXPECT_TRUE(entries.insert(shape.EntryText()).second) << "two shapes share the entry";
    }
}

// Record 1, not record 0, must be the 15 x 15 square, with all 225 of its cells inside.
TEST(ShippedShapesTest, RecordOneIsTheEverydaySquare) {
    const std::vector<ShapeRecord> shapes = ShippedShapes();
    ASSERT_GE(shapes.size(), 2u);
    EXPECT_EQ(shapes[1].EntryText(), "15x15 Square");
    EXPECT_EQ(shapes[1].CellsInShape(), 225);
}

// ---- page layouts

std::vector<PageLayoutRecord> ShippedLayouts() {
    return PageLayoutFile(kBinDir + "/" + PageLayoutFile::kFileName).ReadAll();
}

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool Overlap(const DesignRect& a, const DesignRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Rectangles and circles may lie over or under other objects. Only objects of the remaining kinds
// must keep apart.
bool DrawsContent(std::int16_t kind) {
    return kind != static_cast<std::int16_t>(PageObjectKind::Rectangle) &&
           kind != static_cast<std::int16_t>(PageObjectKind::Circle);
}

TEST(ShippedLayoutsTest, EveryLayoutFitsItsPage) {
    const std::vector<PageLayoutRecord> layouts = ShippedLayouts();
    ASSERT_GE(layouts.size(), 6u);
    std::map<std::string, std::set<std::string>> papersByName;
    for (const PageLayoutRecord& layout : layouts) {
        SCOPED_TRACE(layout.LayoutName() + " (" + layout.PaperName() + ")");
        EXPECT_TRUE(layout.IsValid());
        EXPECT_FALSE(layout.LayoutName().empty());
        EXPECT_LE(layout.Data()[PageLayoutRecord::kLayoutName], PageLayoutRecord::kNameCapacity);
        EXPECT_GE(layout.ObjectCount(), 1);
        EXPECT_LE(layout.ObjectCount(), PageLayoutRecord::kMaxObjects);
        EXPECT_EQ(layout.DesignZoom(), 1);
        papersByName[layout.LayoutName()].insert(layout.PaperName());

        const std::optional<Paper> paper = StandardPaper(layout.PaperName());
        ASSERT_TRUE(paper.has_value());
        EXPECT_EQ(layout.Inches(), paper->Inches);
        // The paper's Width and Height are the portrait sizes; a landscape page swaps them.
        const double across = layout.Portrait() ? paper->Width : paper->Height;
        const double down = layout.Portrait() ? paper->Height : paper->Width;
        EXPECT_DOUBLE_EQ(layout.PageWidth(), across);
        EXPECT_DOUBLE_EQ(layout.PageHeight(), down);
        // At zoom 1 this gives 20 pixels per centimetre, as the generator test below bears out:
        // 29.7 cm gives 594 pixels.
        const int p = DesignPixelsPerUnit(1, layout.Inches());
        EXPECT_EQ(layout.DesignWidth(), static_cast<int>(across * p));
        EXPECT_EQ(layout.DesignHeight(), static_cast<int>(down * p));

        // Half an inch, or a centimetre and a half, round the page stays empty.
        const int margin = layout.Inches() ? p / 2 : p * 3 / 2;
        // kinds counts objects by kind. content holds the bounds of every content object seen so
        // far, so each new one is checked against all the earlier ones.
        std::map<std::int16_t, int> kinds;
        std::vector<DesignRect> content;
        for (int k = 1; k <= layout.ObjectCount(); ++k) {
            const PageObject object = layout.Object(k);
            SCOPED_TRACE(object.ObjectName());
            EXPECT_TRUE(IsKnownKind(object.Kind()));
            ++kinds[object.Kind()];
            const DesignRect r = object.Bounds();
            EXPECT_GT(r.Width(), 0);
            EXPECT_GT(r.Height(), 0);
            // With 20 pixels per centimetre, an A4 margin is 20 * 3 / 2 = 30 design pixels.
            EXPECT_GE(r.Left, margin);
            EXPECT_GE(r.Top, margin);
            EXPECT_LE(r.Right, layout.DesignWidth() - margin);
            EXPECT_LE(r.Bottom, layout.DesignHeight() - margin);
            if (DrawsContent(object.Kind())) {
                for (const DesignRect& other : content)
                    EXPECT_FALSE(Overlap(r, other));
                content.push_back(r);
            }
            if (object.Kind() == static_cast<std::int16_t>(PageObjectKind::Text)) {
                EXPECT_FALSE(object.Text().empty());
            }
            if (object.Kind() == static_cast<std::int16_t>(PageObjectKind::PuzzleGrid)) {
                EXPECT_EQ(r.Width(), r.Height()) << "the grid's room is square";
            }
        }
        // kinds[] gives 0 for a kind the layout lacks. Title, grid, word list and bonus question
        // may each appear at most once, and the grid exactly once.
        for (PageObjectKind single : {PageObjectKind::Title, PageObjectKind::PuzzleGrid,
                                      PageObjectKind::WordsClues, PageObjectKind::BonusQuestion})
            EXPECT_LE(kinds[static_cast<std::int16_t>(single)], 1);
        EXPECT_EQ(kinds[static_cast<std::int16_t>(PageObjectKind::PuzzleGrid)], 1);
    }
    // Every layout name must exist for A4 and for Letter, and on no other paper.
    for (const auto& [name, papers] : papersByName)
        EXPECT_EQ(papers, (std::set<std::string>{"A4", "Letter"})) << name;
}

TEST(ShippedLayoutsTest, RecordZeroIsAFullLetterPage) {
    const std::vector<PageLayoutRecord> layouts = ShippedLayouts();
    ASSERT_FALSE(layouts.empty());
    const PageLayoutRecord& page = layouts[0];
    EXPECT_EQ(page.PaperName(), "Letter");
    EXPECT_TRUE(page.Portrait());
    EXPECT_EQ(page.CountOfKind(PageObjectKind::Title), 1);
    EXPECT_EQ(page.CountOfKind(PageObjectKind::PuzzleGrid), 1);
    EXPECT_EQ(page.CountOfKind(PageObjectKind::WordsClues), 1);
    // The default page a new puzzle gets from the file is this one.
    EXPECT_EQ(PageLayoutFile(kBinDir + "/" + PageLayoutFile::kFileName).DefaultLayout(0), page);
}

TEST(ShippedLayoutsTest, RecordNumbersKeepTheirLayouts) {
    // Puzzles and the "Default Page" setting name layouts by record number, so new layouts
    // only ever come after the old ones.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Classic", "Letter"},          {"Classic", "A4"},
        {"Clues Below", "Letter"},      {"Clues Below", "A4"},
        {"Side By Side", "Letter"},     {"Side By Side", "A4"},
        {"Classroom", "Letter"},        {"Classroom", "A4"},
        {"Large Grid", "Letter"},       {"Large Grid", "A4"},
        {"Large Grid Clues", "Letter"}, {"Large Grid Clues", "A4"}};
    const std::vector<PageLayoutRecord> layouts = ShippedLayouts();
    ASSERT_GE(layouts.size(), expected.size());
    // Records beyond the expected list are allowed, so new layouts may be appended.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(layouts[i].LayoutName(), expected[i].first) << "record " << i;
        EXPECT_EQ(layouts[i].PaperName(), expected[i].second) << "record " << i;
    }
}

// ---- the generator

struct RunResult {
    // Status stays -1 unless the tool exits normally.
    int Status = -1;
    std::string Errors;
};

// Runs the generator on one source folder of the given kind ("--shapes" or "--layouts").
RunResult Generate(const std::string& option, const std::string& sources, const std::string& output,
                   const std::string& errors) {
    // Each path is wrapped in double quotes, so folders with spaces pass through the shell. The
    // tool's error output goes to the errors file so the test can read it.
    const std::string command = "\"" + kBinDir + "/make_shipped_files\" " + option + " \"" +
                                sources + "\" \"" + output + "\" 2>\"" + errors + "\"";
    const int status = std::system(command.c_str());
    RunResult result;
    // A run ended by a signal also gives -1.
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Errors = test::ReadBytes(errors);
    return result;
}

void WriteText(const fs::path& path, const std::string& text) {
    // Binary mode writes the text exactly as given, so the "\r\n" line ends below reach the
    // generator unchanged.
    std::ofstream(path, std::ios::binary) << text;
}

// This is the smallest page header the generator accepts; the bad cases add one fault to it.
constexpr const char* kGoodPage = "name: Test\npaper: Letter\n";

struct BadSource {
    const char* What;
    const char* Option;
    std::string Source;
    const char* Reason; // a part of the message
};

std::string Rows(int width, int height) {
    std::string rows;
    for (int r = 0; r < height; ++r)
        rows += std::string(static_cast<std::size_t>(width), '#') + "\n";
    return rows;
}

// Every object gets the same bounds, 1 1 2 2, since only the kinds and the counts matter to the
// cases that use this.
std::string Objects(const char* kind, int count) {
    std::string objects;
    for (int i = 0; i < count; ++i)
        objects += std::string("object: ") + kind + "\nbounds: 1 1 2 2\n";
    return objects;
}

TEST(MakeShippedFilesTest, RefusesMalformedSourcesAndLeavesTheOldFile) {
    // Bounds read left, top, right, bottom in page units. So 1 1 9 2 reaches 9 inches across a
    // Letter page 8.5 wide, and 2 1 2 3 has equal left and right.
    const std::vector<BadSource> cases = {
        {"unknown shape key", "--shapes", "title: Box\n" + Rows(5, 5), "unknown key \"title\""},
        {"key among rows", "--shapes", "name: Box\n" + Rows(5, 3) + "size: 5\n" + Rows(5, 2),
         "unknown key \"size\""},
        {"ragged rows", "--shapes", "name: Box\n" + Rows(6, 3) + "#####\n" + Rows(6, 2),
         "same length"},
        {"foreign character", "--shapes", "name: Box\n" + Rows(5, 2) + "##x##\n" + Rows(5, 2),
         "only '#'"},
        {"blank row", "--shapes", "name: Box\n" + Rows(5, 2) + "\n" + Rows(5, 3), "blank line"},
        {"too narrow", "--shapes", "name: Box\n" + Rows(4, 10), "5..30"},
        {"too tall", "--shapes", "name: Box\n" + Rows(10, 31), "5..30"},
        {"name too long", "--shapes", "name: " + std::string(51, 'N') + "\n" + Rows(5, 5),
         "more than the 50"},
        {"no cell", "--shapes", "name: Box\n.....\n.....\n.....\n.....\n.....\n", "no cell"},
        {"unknown object key", "--layouts", kGoodPage + Objects("title", 1) + "shadow: yes\n",
         "unknown key \"shadow\""},
        {"unknown page key", "--layouts", std::string("name: Test\nmargin: 1\n"),
         "unknown key \"margin\""},
        {"too many objects", "--layouts", kGoodPage + Objects("text", 21), "more than 20"},
        {"two titles", "--layouts", kGoodPage + Objects("title", 2), "only one title"},
        {"unknown kind", "--layouts", kGoodPage + Objects("star", 1), "unknown object kind"},
        {"outside the page", "--layouts",
         std::string(kGoodPage) + "object: words\nbounds: 1 1 9 2\n",
         "outside the 8.5 x 11 inch page"},
        {"empty bounds", "--layouts", std::string(kGoodPage) + "object: words\nbounds: 2 1 2 3\n",
         "no width or no height"},
        {"no bounds", "--layouts", std::string(kGoodPage) + "object: words\ncolumns: 2\n",
         "has no bounds"},
        {"key of another kind", "--layouts", kGoodPage + Objects("title", 1) + "columns: 2\n",
         "does not apply to a title"},
        {"layout name too long", "--layouts",
         "name: " + std::string(21, 'L') + "\npaper: A4\n" + Objects("title", 1),
         "more than the 20"},
        {"unknown paper", "--layouts", "name: Test\npaper: Tabloid\n" + Objects("title", 1),
         "unknown paper"},
        {"bad colour", "--layouts", kGoodPage + Objects("text", 1) + "color: red\n", "#RRGGBB"},
        {"no object", "--layouts", std::string(kGoodPage), "no object"},
    };
    // Each case gets its own folder with one source named 00-bad.txt and an out.dat holding "old".
    // The run must exit with 1, name the file and the reason in its errors, and leave out.dat as
    // it was.
    for (const BadSource& bad : cases) {
        SCOPED_TRACE(bad.What);
        test::TempDir dir;
        fs::create_directory(dir.File("sources"));
        WriteText(dir.File("sources/00-bad.txt"), bad.Source);
        test::WriteBytes(dir.File("out.dat"), "old");
        const RunResult run =
            Generate(bad.Option, dir.File("sources"), dir.File("out.dat"), dir.File("errors"));
        EXPECT_EQ(run.Status, 1);
        EXPECT_NE(run.Errors.find("00-bad.txt"), std::string::npos) << run.Errors;
        EXPECT_NE(run.Errors.find(bad.Reason), std::string::npos) << run.Errors;
        EXPECT_EQ(test::ReadBytes(dir.File("out.dat")), "old");
    }
}

TEST(MakeShippedFilesTest, WritesShapesFromTheirDrawingsInFileNameOrder) {
    test::TempDir dir;
    fs::create_directory(dir.File("sources"));
    // CRLF line ends and trailing blank lines are accepted here, unlike the blank line among rows
    // that the bad cases refuse.
    WriteText(dir.File("sources/01-second.txt"), "name: Plain\r\n" + Rows(7, 5) + "\n\n");
    // The spaces around the name are trimmed, and the six rows of five give width 5 and height 6.
    WriteText(dir.File("sources/00-first.txt"), "name:  Corner Bite \n"
                                                "..###\n"
                                                ".####\n"
                                                "#####\n"
                                                "#####\n"
                                                "####.\n"
                                                "###..\n");
    // This file is not written into the output, since the output holds exactly two records.
    WriteText(dir.File("sources/notes.md"), "not a shape");
    const RunResult run =
        Generate("--shapes", dir.File("sources"), dir.File("VLFLAY.DAT"), dir.File("errors"));
    ASSERT_EQ(run.Status, 0) << run.Errors;

    ShapeFile file(dir.File("VLFLAY.DAT"));
    // The records follow file-name order: 00-first comes first although it was written second.
    ASSERT_EQ(file.Count(), 2);
    ShapeRecord shape;
    ASSERT_TRUE(file.Load(0, shape));
    // Blank starts with every cell inside, so only the six '.' cells of the drawing are cleared,
    // given here as (row, column).
    ShapeRecord expected = ShapeRecord::Blank("Corner Bite", 5, 6);
    for (auto [row, column] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 1}, std::pair{5, 5},
                               std::pair{6, 4}, std::pair{6, 5}})
        expected.SetCell(row, column, false);
    EXPECT_EQ(shape, expected);
    ASSERT_TRUE(file.Load(1, shape));
    EXPECT_EQ(shape, ShapeRecord::Blank("Plain", 7, 5));
}

TEST(MakeShippedFilesTest, WritesLayoutsAsTheDesignerSavesThemAtSmallZoom) {
    test::TempDir dir;
    fs::create_directory(dir.File("sources"));
    // A line starting with '#' is a comment, and the blank line is ignored. Every key after an
    // object: line belongs to that object until the next object: line.
    WriteText(dir.File("sources/00-test.txt"), "# a comment\n"
                                               "name: Test\n"
                                               "paper: A4\n"
                                               "orientation: landscape\n"
                                               "\n"
                                               "object: words\n"
                                               "bounds: 1.5 1.5 10.26 10\n"
                                               "font: Times New Roman 14 bold italic\n"
                                               "color: #102030\n"
                                               "columns: 2\n"
                                               "border: no\n"
                                               "object: text\n"
                                               "bounds: 12 2 28 5\n"
                                               "text: First line\n"
                                               "text: second line\n"
                                               "align: right\n"
                                               "object: text\n"
                                               "name: Note\n"
                                               "bounds: 12 6 28 9\n");
    const RunResult run =
        Generate("--layouts", dir.File("sources"), dir.File("VLFPAGE.DAT"), dir.File("errors"));
    ASSERT_EQ(run.Status, 0) << run.Errors;

    const std::vector<PageLayoutRecord> layouts = PageLayoutFile(dir.File("VLFPAGE.DAT")).ReadAll();
    ASSERT_EQ(layouts.size(), 1u);
    PageLayoutRecord expected = NewPage();
    expected.SetLayoutName("Test");
    expected.SetPaperName("A4");
    expected.SetPageWidth(29.7);
    expected.SetPageHeight(21.0);
    expected.SetInches(false);
    expected.SetPortrait(false);
    expected.SetDesignZoom(1);
    // A4 landscape at 20 pixels per centimetre: 29.7 x 21 cm gives 594 x 420.
    expected.SetDesignWidth(594);
    expected.SetDesignHeight(420);

    PageObject words = NewObject(PageObjectKind::WordsClues, 0, 0, 20, 0);
    // The bounds are left, top, right, bottom in design pixels, each the source value in
    // centimetres times 20: 1.5 gives 30 and 10 gives 200.
    words.SetBounds({30, 30, 205, 200}); // 10.26 cm rounds to 205 pixels
    words.SetFontName("Times New Roman");
    words.SetFontSize(14);
    words.SetFontBold(true);
    words.SetFontItalic(true);
    // The colour #102030 is stored as 0x302010, with the blue byte highest and the red byte
    // lowest.
    words.SetFontColor(0x302010);
    words.SetColumns(2);
    words.SetBorder(false);
    expected.AddObject(words);
    PageObject text = NewObject(PageObjectKind::Text, 0, 0, 20, 0);
    text.SetBounds({240, 40, 560, 100});
    // Repeated text keys are joined with CR LF.
    text.SetText("First line\r\nsecond line");
    // align: right is stored as 3.
    text.SetAlignment(3);
    expected.AddObject(text);
    PageObject note = NewObject(PageObjectKind::Text, 0, 0, 20, 1);
    // name: after an object: line names that object, not the layout.
    note.SetObjectName("Note");
    note.SetBounds({240, 120, 560, 180});
    expected.AddObject(note);
    // The whole records are compared, so every field the source did not give must equal the
    // defaults from NewPage and NewObject.
    EXPECT_EQ(layouts[0], expected);
}

} // namespace
} // namespace vorlane
