/*
 * Checks the HTML page export byte for byte. HtmlExportBytes writes a fixed head, up to four text
 * blocks, two optional rules and one centred picture line, each line ending in CR LF, and the
 * tests compare its result exactly with pieces built by Lines. Blocks 0 and 1 stand above the
 * picture and blocks 2 and 3 below it. The upper rule sits just before the picture and the lower
 * rule just after it. Further tests cover the picture name taken from the page path, the
 * percent-encoding of that name in a written file, the cutting of typed texts, the round trip
 * through Settings, and the message given when the folder does not exist.
 */
#include "core/safe_file.h"
#include "core/settings.h"
#include "core/test_collections.h"
#include "export/html_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlane {
namespace {

// Ends every line with CR LF, so each expected piece matches the export's own line endings; an
// empty list gives an empty string.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Leaves every block without text and both rules off, so the body holds only the picture line. The
// title is set to the one kHead expects, so the tests can share that head.
HtmlOptions NoBlocks() {
    HtmlOptions options;
    options.WebTitle = "Word Search Puzzle";
    return options;
}

// The head matches only options whose WebTitle is the title that NoBlocks sets; a test with
// another title writes its head out in full.
const std::string kHead =
    Lines({"<HTML>", " <HEAD>", "  <TITLE>Word Search Puzzle</TITLE>",
           "  <META NAME=\"GENERATOR\" CONTENT=\"Brellick / Vorlane 97\">", " </HEAD>", " <BODY>"});
// Holds the picture line for the name PUZZLE.JPG only; tests that pass another picture name build
// their own line.
const std::string kPicture =
    Lines({"  <CENTER><IMG SRC=\"PUZZLE.JPG\" ALT=\"Vorlane 97 Puzzle\"></CENTER><P>"});
const std::string kTail = Lines({" </BODY>", "</HTML>"});

// The default settings give text only to the first header, bold, centred and at size 4, so exactly
// one block appears, above the picture.
TEST(HtmlExport, DefaultSettingsGiveACentredBoldFirstHeaderOnly) {
    const HtmlOptions options = HtmlOptions::FromSettings(Settings::Defaults("/start"));
    EXPECT_EQ(HtmlExportBytes(options, "PUZZLE.JPG"),
              kHead + Lines({"  <CENTER><B><FONT SIZE=4>My Puzzle</FONT></B></CENTER><P>"}) +
                  kPicture + kTail);
}

// With no block text and no rule, nothing stands between the head and the picture or between the
// picture and the tail.
TEST(HtmlExport, WithoutBlocksAndRulesTheBodyHoldsOnlyThePicture) {
    EXPECT_EQ(HtmlExportBytes(NoBlocks(), "PUZZLE.JPG"), kHead + kPicture + kTail);
}

TEST(HtmlExport, EveryBlockWithEveryFormattingGoesToItsPlace) {
    struct Format {
        bool bold, italic, center;
        int size;
        const char* line;
    } formats[] = {
        {false, false, false, 1, "  <FONT SIZE=1>Text</FONT><P>"},
        {true, false, false, 2, "  <B><FONT SIZE=2>Text</FONT></B><P>"},
        {false, true, false, 3, "  <I><FONT SIZE=3>Text</FONT></I><P>"},
        {false, false, true, 4, "  <CENTER><FONT SIZE=4>Text</FONT></CENTER><P>"},
        {true, true, false, 5, "  <I><B><FONT SIZE=5>Text</FONT></B></I><P>"},
        {true, false, true, 6, "  <CENTER><B><FONT SIZE=6>Text</FONT></B></CENTER><P>"},
        {false, true, true, 7, "  <CENTER><I><FONT SIZE=7>Text</FONT></I></CENTER><P>"},
        {true, true, true, 3, "  <CENTER><I><B><FONT SIZE=3>Text</FONT></B></I></CENTER><P>"},
    };
    // Each of the eight formats is tried in each of the four blocks. Indexes 0 and 1 must land
    // above the picture and 2 and 3 below it, which the block < 2 choice in expected encodes.
    for (std::size_t block = 0; block < 4; ++block) {
        for (const Format& f : formats) {
            HtmlOptions options = NoBlocks();
            options.Blocks[block] = {"Text", f.bold, f.italic, f.center, f.size};
            const std::string line = Lines({f.line});
            const std::string expected =
                block < 2 ? kHead + line + kPicture + kTail : kHead + kPicture + line + kTail;
            EXPECT_EQ(HtmlExportBytes(options, "PUZZLE.JPG"), expected)
                << "block " << block << ": " << f.line;
        }
    }
}

// Texts are written as typed, without escaping. The ampersand and angle brackets in the title and
// in block 1 come through unchanged. The CR LF inside block 2 stays, so that block spans two
// output lines, and the high byte in block 3 is kept as it is.
TEST(HtmlExport, AllBlocksAndBothRulesInPageOrderWithTheUsersMarkupKept) {
    HtmlOptions options = NoBlocks();
    options.WebTitle = "Fish & <Chips>";
    options.Blocks[0] = {"One", false, false, false, 1};
    options.Blocks[1] = {"<a href=\"x.html\">Two</a> & more", true, false, false, 2};
    options.Blocks[2] = {"Three\r\nand a second line", false, true, false, 3};
    options.Blocks[3] = {"Four \xE9", false, false, true, 7};
    // With both rules on, the order is: blocks 0 and 1, the upper rule, the picture, the lower
    // rule, then blocks 2 and 3.
    options.HorizontalUpper = true;
    options.HorizontalLower = true;
    EXPECT_EQ(
        HtmlExportBytes(options, "P.JPG"),
        Lines({"<HTML>", " <HEAD>", "  <TITLE>Fish & <Chips></TITLE>",
               "  <META NAME=\"GENERATOR\" CONTENT=\"Brellick / Vorlane 97\">", " </HEAD>",
               " <BODY>", "  <FONT SIZE=1>One</FONT><P>",
               "  <B><FONT SIZE=2><a href=\"x.html\">Two</a> & more</FONT></B><P>", "  <HR><P>",
               "  <CENTER><IMG SRC=\"P.JPG\" ALT=\"Vorlane 97 Puzzle\"></CENTER><P>", "  <HR><P>",
               "  <I><FONT SIZE=3>Three", "and a second line</FONT></I><P>",
               "  <CENTER><FONT SIZE=7>Four \xE9</FONT></CENTER><P>", " </BODY>", "</HTML>"}));
}

// Each rule sits on its own side of the picture even when no block has text.
TEST(HtmlExport, EachRuleAlone) {
    HtmlOptions upper = NoBlocks();
    upper.HorizontalUpper = true;
    EXPECT_EQ(HtmlExportBytes(upper, "PUZZLE.JPG"),
              kHead + Lines({"  <HR><P>"}) + kPicture + kTail);
    HtmlOptions lower = NoBlocks();
    lower.HorizontalLower = true;
    EXPECT_EQ(HtmlExportBytes(lower, "PUZZLE.JPG"),
              kHead + kPicture + Lines({"  <HR><P>"}) + kTail);
}

// Only the last extension of the file name is replaced by JPG, whatever its case. A dot in a
// folder name, as in u.d, does not count, and a name without an extension simply gains .JPG. A
// name that is only .htm is treated as having no extension, so it becomes .htm.JPG.
// HtmlPicturePath keeps the folder, while HtmlPictureName is the bare name.
TEST(HtmlExport, PictureNameReplacesTheExtension) {
    struct Case {
        const char* html;
        const char* name;
        const char* path;
    } cases[] = {
        {"/home/u/PUZZLE.htm", "PUZZLE.JPG", "/home/u/PUZZLE.JPG"},
        {"/home/u/PUZZLE.html", "PUZZLE.JPG", "/home/u/PUZZLE.JPG"},
        {"/home/u/PUZZLE", "PUZZLE.JPG", "/home/u/PUZZLE.JPG"},
        {"/home/u/my.puzzle.htm", "my.puzzle.JPG", "/home/u/my.puzzle.JPG"},
        {"/home/u.d/PUZZLE", "PUZZLE.JPG", "/home/u.d/PUZZLE.JPG"},
        {"page.HTM", "page.JPG", "page.JPG"},
        {"/home/u/.htm", ".htm.JPG", "/home/u/.htm.JPG"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HtmlPictureName(c.html), c.name) << c.html;
        EXPECT_EQ(HtmlPicturePath(c.html), c.path) << c.html;
    }
}

// In the written file the SRC value is percent-encoded in upper-case hex. Multibyte UTF-8 letters,
// the space, the quote, the hash, the percent sign and the question mark are all encoded, while
// letters, digits, hyphen, underscore and tilde stay as they are.
TEST(HtmlExport, ThePictureIsReferredToByItsPercentEncodedName) {
    struct Case {
        const char* html; // the file system's UTF-8 name
        const char* src;
    } cases[] = {
        {"R\xC3\xA4tsel.html", "R%C3%A4tsel.JPG"},
        {"my puzzle.htm", "my%20puzzle.JPG"},
        {"a\"b#c%d?.htm", "a%22b%23c%25d%3F.JPG"},
        {"Stra\xC3\x9F"
         "e-1_x~.htm",
         "Stra%C3%9Fe-1_x~.JPG"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        // WriteHtmlExport takes the picture name from the page path it is given, so each case's
        // file refers to its own picture.
        ASSERT_TRUE(WriteHtmlExport(dir.File(c.html), NoBlocks())) << c.src;
        EXPECT_EQ(test::ReadBytes(dir.File(c.html)),
                  kHead +
                      Lines({std::string("  <CENTER><IMG SRC=\"") + c.src +
                             "\" ALT=\"Vorlane 97 Puzzle\"></CENTER><P>"}) +
                      kTail);
    }
}

// The title is trimmed at both ends before it is cut to 100 characters: one space plus 120 letters
// gives 100 letters. Block text keeps its spaces and is cut to 999 characters.
TEST(HtmlExport, TypedTextsAreCutAndTheTitleTrimmed) {
    EXPECT_EQ(TakeWebTitle("  My page  "), "My page");
    EXPECT_EQ(TakeWebTitle(" " + std::string(120, 'w')), std::string(100, 'w'));
    EXPECT_EQ(TakeBlockText(std::string(999, 'h') + "x"), std::string(999, 'h'));
    EXPECT_EQ(TakeBlockText("  kept as typed "), "  kept as typed ");
}

TEST(HtmlExport, OptionsComeFromAndGoBackToTheHtmlSettings) {
    Settings settings = Settings::Defaults("/start");
    settings.SecondFooter = "Bye";
    settings.ItalicSecondFooter = true;
    settings.FontSecondFooter = 6;
    settings.FontFirstFooter = 9; // outside the sizes the window offers
    settings.HorizontalLower = true;
    settings.WebTitle = "Farm";
    // FromSettings maps the first and second header to Blocks 0 and 1, and the first and second
    // footer to Blocks 2 and 3. The stored footer size of 9 comes back as 7.
    const HtmlOptions options = HtmlOptions::FromSettings(settings);
    EXPECT_EQ(options.WebTitle, "Farm");
    EXPECT_EQ(options.Blocks[0].Text, "My Puzzle");
    EXPECT_TRUE(options.Blocks[0].Bold && options.Blocks[0].Center && !options.Blocks[0].Italic);
    EXPECT_EQ(options.Blocks[0].Size, 4);
    EXPECT_EQ(options.Blocks[1].Size, 3);
    EXPECT_EQ(options.Blocks[2].Size, 7);
    EXPECT_EQ(options.Blocks[3].Text, "Bye");
    EXPECT_TRUE(options.Blocks[3].Italic);
    EXPECT_EQ(options.Blocks[3].Size, 6);
    EXPECT_FALSE(options.HorizontalUpper);
    EXPECT_TRUE(options.HorizontalLower);

    // StoreIn writes every block back, not only the changed one, so the footer read from the other
    // settings (Bye) reaches settings that started from the defaults.
    HtmlOptions changed = options;
    changed.Blocks[1] = {"Second", true, true, true, 2};
    changed.HorizontalUpper = true;
    Settings stored = Settings::Defaults("/start");
    changed.StoreIn(stored);
    EXPECT_EQ(stored.SecondHeader, "Second");
    EXPECT_TRUE(stored.BoldSecondHeader && stored.ItalicSecondHeader && stored.CenterSecondHeader);
    EXPECT_EQ(stored.FontSecondHeader, 2);
    EXPECT_EQ(stored.SecondFooter, "Bye");
    EXPECT_TRUE(stored.HorizontalUpper && stored.HorizontalLower);
    EXPECT_EQ(HtmlOptions::FromSettings(stored).Blocks[1].Text, "Second");
}

// The written file matches the bytes built for the picture name derived from the path, FARM.JPG.
TEST(HtmlExport, WritesTheFileReferringToItsPictureOrRefusesAMissingFolder) {
    test::TempDir dir;
    const std::string path = dir.File("FARM.html");
    ASSERT_TRUE(WriteHtmlExport(path, NoBlocks()));
    const std::string bytes = test::ReadBytes(path);
    EXPECT_EQ(bytes, HtmlExportBytes(NoBlocks(), "FARM.JPG"));
    // A path into a folder that does not exist makes the write return false; the caller then shows
    // the fixed error message.
    EXPECT_FALSE(WriteHtmlExport(dir.File("missing/FARM.htm"), NoBlocks()));
    EXPECT_EQ(HtmlExportFailedMessage(), (Message{"Unable to create html file.", "Error"}));
}

} // namespace
} // namespace vorlane
