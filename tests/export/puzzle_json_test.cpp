/*
 * Checks the JSON exchange form of a puzzle record. PuzzleToJson writes a UTF-8 document with a
 * format tag, a version, the texts, the grid as rows of cells, the words with their positions, and
 * the hidden phrase. PuzzleFromJson reads such a document against a layout and gives either a
 * record or a single error text. FarmPuzzle and DraftPuzzle build a generated and an ungenerated
 * record. The tests check the written members and their layout, byte-for-byte round trips, members
 * that may be left out, and the exact error for each kind of malformed or non-JSON input.
 */
#include "core/codepage.h"
#include "export/puzzle_json.h"
#include "layouts/layout_geometry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <functional>

namespace vorlane {
namespace {

using nlohmann::json;

// A generated 6 x 5 puzzle as a creation run saves it: holes, a word with a space, an
// accented word, a diagonal, a word that did not fit, clues, a bonus question and a hidden
// phrase in the free cells.
//   I C E T E A      (x, y, ... are free cells; '.' is no cell)
//   x y C A F E'
//   D . z q w O
//   O v r s O n
//   G k . m p .
PuzzleRecord FarmPuzzle() {
    // Starts from a reset record on the built-in default layout, so the round-trip tests can
    // rebuild an equal record from the document and the same layout.
    PuzzleRecord puzzle;
    puzzle.ResetForNewPuzzle(BuiltInDefaultLayout().Span());
    puzzle.MarkCurrentVersion();
    puzzle.SetTitle("Caf\xE9 & \"Friends\"");
    puzzle.SetCategory("Food");
    puzzle.SetBonusQuestion("What is <hot>?");
    puzzle.SetGridWidth(6);
    puzzle.SetGridHeight(5);
    // Every FillGrid cell starts as a space; only the free cells set below get a letter there.
    std::memset(puzzle.Data() + PuzzleRecord::kFillGridOffset, ' ', PuzzleRecord::kCellCount);
    // Letters in these rows are code-page bytes. The last letter of row 2 is an accented capital,
    // which is written out in its UTF-8 form.
    const char* rows[] = {"ICETEA", "xyCAF\xC9", "D.zqwO", "OvrsOn", "Gk.mp."};
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 6; ++c) {
            const auto letter = static_cast<unsigned char>(rows[r - 1][c - 1]);
            const int cell = PuzzleRecord::CellIndex(r, c);
            // A dot becomes 0, which marks no cell; the document writes it as null.
            if (letter == '.') {
                puzzle.SetWordGridCell(cell, 0);
            } else if (letter >= 'a' && letter <= 'z') {
                puzzle.SetWordGridCell(cell, ' ');
                puzzle.SetFillGridCell(cell, static_cast<unsigned char>(letter - 32));
            } else {
                puzzle.SetWordGridCell(cell, letter);
            }
        }
    struct Word {
        const char* text;
        const char* clue;
        int start;
        int end;
    };
    // Positions, given as (row, column): the accented word runs right along row 2 from column 3 to
    // 6. DOG runs down column 1 from row 3 to 5. ICE TEA fills row 1, its space taking no cell. oo
    // runs down-left from (3,6) to (4,5), in lower case against the grid's capital O cells.
    const Word words[] = {
        {"Caf\xE9", "Coffee house", PuzzleRecord::CellIndex(2, 3), PuzzleRecord::CellIndex(2, 6)},
        {"DOG", "", PuzzleRecord::CellIndex(3, 1), PuzzleRecord::CellIndex(5, 1)},
        {"ICE TEA", "Cold drink", PuzzleRecord::CellIndex(1, 1), PuzzleRecord::CellIndex(1, 6)},
        {"oo", "", PuzzleRecord::CellIndex(3, 6), PuzzleRecord::CellIndex(4, 5)}};
    // Entries are numbered from 1, so the pre-increment gives the words entries 1 to 4.
    int entry = 0;
    for (const Word& w : words) {
        ++entry;
        puzzle.SetWord(entry, w.text);
        puzzle.SetClue(entry, w.clue);
        puzzle.SetStartCell(entry, static_cast<std::int16_t>(w.start));
        puzzle.SetEndCell(entry, static_cast<std::int16_t>(w.end));
        puzzle.SetPlaced(entry, true);
    }
    // Entry 5 is stored without a position or the placed flag and lies past the word count of 4.
    // The document still lists it, as words[4] with placed false.
    puzzle.SetWord(5, "ELEPHANT");
    puzzle.SetClue(5, "Big");
    puzzle.SetWordCount(4);
    // With the phrase flag set, the free cells read row by row must spell the hiddenPhrase member:
    // XYZQWVRSNKMP here.
    puzzle.SetHiddenPhraseUsed(true);
    puzzle.SetGenerated(true);
    return puzzle;
}

// A word list the editor stored and nobody generated yet.
PuzzleRecord DraftPuzzle() {
    // Nothing is generated, so no grid is marked; the document then writes grid and hiddenPhrase
    // as null, and no word as placed.
    PuzzleRecord puzzle;
    puzzle.ResetForNewPuzzle(BuiltInDefaultLayout().Span());
    puzzle.SetTitle("Draft");
    puzzle.SetCategory("Animals");
    for (int entry = 1; entry <= 3; ++entry)
        puzzle.SetWord(entry, std::string("WORD") + static_cast<char>('0' + entry));
    puzzle.SetClue(2, "the second");
    puzzle.SetWordCount(3);
    return puzzle;
}

// Every read uses the same layout that FarmPuzzle and DraftPuzzle were reset with, so that equal
// bytes can be expected.
PuzzleJsonRead Read(const std::string& document) {
    return PuzzleFromJson(document, BuiltInDefaultLayout().Span());
}

// The record's texts are single-byte code-page text, and the document holds them in UTF-8. In the
// title, the accented letter's single byte becomes two bytes, and the quotes and ampersand stay as
// text.
TEST(PuzzleJson, TheDocumentHoldsThePuzzleInUtf8) {
    const std::string text = PuzzleToJson(FarmPuzzle());
    const json doc = json::parse(text);
    EXPECT_EQ(doc["format"], "vorlane-puzzle");
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["title"], "Caf\xC3\xA9 & \"Friends\"");
    EXPECT_EQ(doc["category"], "Food");
    EXPECT_EQ(doc["width"], 6);
    EXPECT_EQ(doc["height"], 5);
    EXPECT_EQ(doc["bonusQuestion"], "What is <hot>?");
    ASSERT_EQ(doc["grid"].size(), 5u);
    EXPECT_EQ(doc["grid"][0], json({"I", "C", "E", "T", "E", "A"}));
    // Free cells show the fill-grid capital, not the word grid's space, so the grid reads as the
    // player sees it.
    EXPECT_EQ(doc["grid"][1], json({"X", "Y", "C", "A", "F", "\xC3\x89"}));
    // Cells outside the shape come out as JSON null.
    EXPECT_EQ(doc["grid"][4], json({"G", "K", nullptr, "M", "P", nullptr}));
    ASSERT_EQ(doc["words"].size(), 5u);
    EXPECT_EQ(doc["words"][0], json::parse(R"({"word": "Café", "clue": "Coffee house",
        "placed": true, "start": {"row": 2, "column": 3}, "end": {"row": 2, "column": 6},
        "direction": "right"})"));
    EXPECT_EQ(doc["words"][1]["direction"], "down");
    EXPECT_EQ(doc["words"][2]["end"], json::parse(R"({"row": 1, "column": 6})"));
    // Directions are named from the start cell towards the end: oo goes one row down and one
    // column left, so it is down-left.
    EXPECT_EQ(doc["words"][3]["direction"], "down-left");
    EXPECT_EQ(doc["words"][4], json::parse(R"({"word": "ELEPHANT", "clue": "Big",
        "placed": false})"));
    EXPECT_EQ(doc["hiddenPhrase"], "XYZQWVRSNKMP");
    // Layout: two-space indent, format and version as the first members, each grid row on one line
    // with no spaces after the commas, and a final newline.
    EXPECT_TRUE(text.starts_with("{\n  \"format\": \"vorlane-puzzle\",\n  \"version\": 1,\n"))
        << text;
    EXPECT_TRUE(text.ends_with("}\n"));
    // One grid row a line, as the grid looks.
    EXPECT_NE(text.find("  \"grid\": [\n    [\"I\",\"C\",\"E\",\"T\",\"E\",\"A\"],\n    [\"X\","),
              std::string::npos)
        << text;
    // A control character in a record text still gives valid JSON when written, and parsing gives
    // back the same bytes.
    PuzzleRecord odd = FarmPuzzle();
    odd.SetTitle("\x01grid\x01");
    EXPECT_EQ(json::parse(PuzzleToJson(odd))["title"], "\x01grid\x01");

    const json draft = json::parse(PuzzleToJson(DraftPuzzle()));
    EXPECT_TRUE(draft["grid"].is_null());
    EXPECT_TRUE(draft["hiddenPhrase"].is_null());
    EXPECT_EQ(draft["words"][1], json::parse(R"({"word": "WORD2", "clue": "the second",
        "placed": false})"));
}

// Writing and then reading must give a record equal to the original, for both the generated and
// the draft puzzle.
TEST(PuzzleJson, OutAndInGivesTheSameRecordBytes) {
    for (const PuzzleRecord& original : {FarmPuzzle(), DraftPuzzle()}) {
        const PuzzleJsonRead read = Read(PuzzleToJson(original));
        ASSERT_TRUE(read.Puzzle) << read.Error;
        EXPECT_TRUE(*read.Puzzle == original) << original.Title();
    }
    // Random letters instead of a phrase; words stored by the editor after a run, the
    // word that did not fit among them, keep their count.
    PuzzleRecord edited = FarmPuzzle();
    // With the flag off, the free cells hold random letters and no hiddenPhrase is expected on
    // reading.
    edited.SetHiddenPhraseUsed(false);
    // Bytes past a text's length mean nothing, and a new record has zeros there.
    for (int entry : {2, 5}) {
        std::memset(edited.Data() + PuzzleRecord::WordOffset(entry), 0, 31);
        std::memset(edited.Data() + PuzzleRecord::ClueOffset(entry), 0, 151);
    }
    // Entries 2 and 5 swap roles. An unplaced word now lies inside the count with a zero start and
    // end, and a placed word lies at entry 5. Both must survive the round trip with count 5.
    edited.SetWord(2, "ELEPHANT");
    edited.SetPlaced(2, false);
    edited.SetStartCell(2, 0);
    edited.SetEndCell(2, 0);
    edited.SetWord(5, "DOG");
    edited.SetPlaced(5, true);
    edited.SetStartCell(5, static_cast<std::int16_t>(PuzzleRecord::CellIndex(3, 1)));
    edited.SetEndCell(5, static_cast<std::int16_t>(PuzzleRecord::CellIndex(5, 1)));
    edited.SetClue(2, "Big");
    edited.SetClue(5, "");
    edited.SetWordCount(5);
    const PuzzleJsonRead read = Read(PuzzleToJson(edited));
    ASSERT_TRUE(read.Puzzle) << read.Error;
    EXPECT_TRUE(*read.Puzzle == edited);
}

// The reader trims the title. It works out a missing direction from start and end, and takes a
// missing clue as empty, a missing placed as false, a missing bonusQuestion as empty and a missing
// hiddenPhrase as the phrase not used. The count stays 4, with entry 5 unplaced.
TEST(PuzzleJson, TextsAreTrimmedAndTheDirectionMayBeLeftOut) {
    json doc = json::parse(PuzzleToJson(FarmPuzzle()));
    doc["title"] = "  Farm  ";
    doc["words"][0].erase("direction");
    doc["words"][1].erase("clue");
    doc["words"][4].erase("placed");
    doc.erase("bonusQuestion");
    doc.erase("hiddenPhrase");
    const PuzzleJsonRead read = Read(doc.dump());
    ASSERT_TRUE(read.Puzzle) << read.Error;
    EXPECT_EQ(read.Puzzle->Title(), "Farm");
    EXPECT_EQ(read.Puzzle->BonusQuestion(), "");
    EXPECT_FALSE(read.Puzzle->HiddenPhraseUsed());
    EXPECT_EQ(read.Puzzle->WordCount(), 4);
    EXPECT_FALSE(read.Puzzle->Placed(5));
}

// Each case makes one change to a valid document and expects exactly this error. Paths in the
// messages index lists from 0, so grid[2][2] is row 3, column 3.
TEST(PuzzleJson, AMalformedDocumentIsRefusedNamingWhatIsWrong) {
    using Change = std::function<void(json&)>;
    struct Case {
        Change change;
        std::string error;
    };
    // Later cases show the order of the checks. Clearing grid[4][0], the G at (5,1), makes DOG,
    // words[1], fail its spelling check. A null grid is first reported against the first placed
    // word; the hidden phrase is reported only once every word is unplaced.
    const Case cases[] = {
        {[](json& d) { d = json::array({1}); },
         "The document is not a puzzle: it is not a JSON object."},
        {[](json& d) { d.erase("format"); },
         "The document is not a puzzle: member format must be \"vorlane-puzzle\"."},
        {[](json& d) { d["version"] = 2; },
         "Member version must be 1; this document is of another version."},
        {[](json& d) { d.erase("title"); }, "Member title is missing."},
        {[](json& d) { d["title"] = std::string(36, 'T'); },
         "Member title is longer than 35 characters."},
        {[](json& d) { d["category"] = 7; }, "Member category must be a text."},
        {[](json& d) { d["category"] = "\xE4\xB8\xAD"; },
         "Member category holds a character that a puzzle cannot store."},
        {[](json& d) { d["bonusQuestion"] = "a\tb"; },
         "Member bonusQuestion holds a control character."},
        {[](json& d) { d["width"] = 0; }, "Member width must be a whole number from 1 to 50."},
        {[](json& d) { d["height"] = 5.5; }, "Member height must be a whole number from 1 to 50."},
        {[](json& d) { d.erase("height"); }, "Member height is missing."},
        {[](json& d) { d["grid"].erase(4); }, "Member grid must be a list of 5 rows."},
        {[](json& d) { d["grid"] = "ICETEA"; }, "Member grid must be a list of 5 rows."},
        {[](json& d) { d["grid"][1].erase(0); }, "Member grid[1] must be a list of 6 cells."},
        {[](json& d) { d["grid"][2][2] = "ZZ"; },
         "Member grid[2][2] must be one letter, or null for no cell."},
        {[](json& d) { d["grid"][2][2] = 1; },
         "Member grid[2][2] must be one letter, or null for no cell."},
        {[](json& d) { d.erase("words"); }, "Member words is missing."},
        {[](json& d) { d["words"] = json::object(); }, "Member words must be a list."},
        {[](json& d) { d["words"][1] = "DOG"; }, "Member words[1] must be an object."},
        {[](json& d) { d["words"][1]["word"] = " "; }, "Member words[1].word is empty."},
        {[](json& d) { d["words"][4]["word"] = std::string(31, 'W'); },
         "Member words[4].word is longer than 30 characters."},
        {[](json& d) { d["words"][2]["clue"] = std::string(151, 'c'); },
         "Member words[2].clue is longer than 150 characters."},
        {[](json& d) { d["words"][0]["placed"] = "yes"; },
         "Member words[0].placed must be true or false."},
        {[](json& d) { d["words"][0]["start"]["row"] = 6; },
         "Member words[0].start.row must be a whole number from 1 to 5."},
        {[](json& d) { d["words"][0]["end"].erase("column"); },
         "Member words[0].end must be an object with a row and a column."},
        {[](json& d) { d["words"][1].erase("start"); }, "Member words[1].start is missing."},
        {[](json& d) { d["words"][1]["end"]["row"] = 4; },
         "Member words[1] does not run in a straight line of 3 cells from its start to its "
         "end."},
        {[](json& d) { d["words"][1]["direction"] = "up"; },
         "Member words[1].direction does not agree with the word's start and end."},
        {[](json& d) { d["words"][0]["word"] = "CAFE"; },
         "Member words[0].word is not spelt in the grid from its start to its end."},
        {[](json& d) { d["grid"][4][0] = nullptr; },
         "Member words[1].word is not spelt in the grid from its start to its end."},
        {[](json& d) { d["grid"] = nullptr; },
         "Member words[0].placed is true, but the puzzle has no grid."},
        {[](json& d) {
             // All placed flags are cleared after the grid so that the placed check passes and the
             // hidden-phrase check is reached.
             d["grid"] = nullptr;
             for (json& w : d["words"])
                 w["placed"] = false;
         },
         "Member hiddenPhrase is given, but the puzzle has no grid."},
        {[](json& d) { d["hiddenPhrase"] = "XYZQWVRSNKMQ"; },
         "Member hiddenPhrase is not what the free cells of the grid spell, read row by row."},
        {[](json& d) {
             // The valid document already lists 5 words, so adding 330 gives 335, over the limit
             // of 330.
             for (int i = 0; i < 330; ++i)
                 d["words"].push_back({{"word", "MORE"}});
         },
         "Member words holds more than 330 words."},
    };
    // Parsed once and copied for each case, so every change starts from the same valid document.
    const json valid = json::parse(PuzzleToJson(FarmPuzzle()));
    for (const Case& c : cases) {
        json doc = valid;
        c.change(doc);
        const PuzzleJsonRead read = Read(doc.dump());
        EXPECT_FALSE(read.Puzzle) << doc.dump();
        EXPECT_EQ(read.Error, c.error) << doc.dump();
    }
}

// None of these inputs parse as JSON: empty, unterminated, text after the object, leading bytes
// that are not JSON, and a string that is not valid UTF-8. Each error keeps the fixed opening and
// ends with a full stop.
TEST(PuzzleJson, BytesThatAreNoDocumentAreRefused) {
    const std::string cases[] = {"", "{", "{\"format\": \"vorlane-puzzle\"} x", "\xFF\xFE{}",
                                 "{\"title\": \"caf\xE9\"}"};
    for (const std::string& bytes : cases) {
        const PuzzleJsonRead read = Read(bytes);
        EXPECT_FALSE(read.Puzzle);
        EXPECT_TRUE(read.Error.starts_with("The file is not a JSON document: ")) << read.Error;
        EXPECT_TRUE(read.Error.ends_with(".")) << read.Error;
    }
    // Depth is checked with a message of its own, so 200 nested empty lists are refused for their
    // depth, not parsed.
    EXPECT_EQ(Read(std::string(200, '[') + std::string(200, ']')).Error,
              "The document nests lists and objects deeper than a puzzle does.");
    // A document just one byte over kMaxPuzzleJsonSize is refused for its size, even though it is
    // only spaces.
    EXPECT_EQ(Read(std::string(kMaxPuzzleJsonSize + 1, ' ')).Error,
              "The file is too large to be a puzzle document.");
}

} // namespace
} // namespace vorlane
