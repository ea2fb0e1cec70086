/*
 * Implements the `create` and `show` commands. Show reads one puzzle record and prints its grid,
 * row by row through GridRow, followed by its words and clues. Create collects options through
 * TakeCreationOption, requires a title, a category, a word list and one collection path, and
 * checks that every text fits Windows-1252. It then reads the word list, builds a PuzzleMaker from
 * the options, prints the candidates and appends the made record to the collection.
 */
#include "command.h"
#include "core/codepage.h"
#include "core/collection_file.h"
#include "core/puzzle_record.h"
#include "creation.h"
#include "generate/result_save.h"

#include <optional>
#include <ostream>

namespace vorlane::cli {

namespace {

// One row of the grid as text: letters separated by one blank, a blank for a hole; with
// answersOnly, free cells show as '.'.
std::string GridRow(const PuzzleRecord& puzzle, int row, bool answersOnly) {
    // Columns run from 1 to UsedWidth. A blank word-grid cell is one no placed word uses and shows
    // its fill letter, or '.' with answersOnly, and a 0 cell is a hole printed as a blank.
    // Example: cells 'W', blank with fill 'X', and 0 give "W X" normally and "W ." with
    // answersOnly, after trailing blanks are trimmed.
    std::string line;
    for (int column = 1; column <= puzzle.UsedWidth(); ++column) {
        const int cell = PuzzleRecord::CellIndex(row, column);
        unsigned char letter = puzzle.WordGridCell(cell);
        if (letter == ' ')
            letter = answersOnly ? '.' : puzzle.FillGridCell(cell);
        if (letter == 0)
            letter = ' ';
        if (column > 1)
            line.push_back(' ');
        line.push_back(static_cast<char>(letter));
    }
    // Trailing blanks from holes at the row's end are trimmed before converting to UTF-8.
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return Cp1252ToUtf8(line);
}

int Show(const Args& args, std::ostream& out, std::ostream& err) {
    bool answersOnly = false;
    std::vector<std::string> rest;
    // --answers is recognized anywhere among the arguments; everything else must be exactly a
    // collection and a record number.
    for (const std::string& a : args) {
        if (a == "--answers")
            answersOnly = true;
        else
            rest.push_back(a);
    }
    int n = 0;
    if (rest.size() != 2 || !ParseIndex(rest[1], n)) {
        err << "vorlane show: give a collection and a record number (and --answers).\n";
        return kExitUsage;
    }
    CollectionFile file(rest[0]);
    // The index is checked against Count before reading, so an out-of-range record is reported
    // instead of being read.
    if (n >= file.Count()) {
        err << "vorlane show: " << rest[0] << " has no record " << n << ".\n";
        return kExitFailed;
    }
    PuzzleRecord puzzle;
    file.Read(n, puzzle);
    for (int row = 1; row <= puzzle.UsedHeight(); ++row)
        out << GridRow(puzzle, row, answersOnly) << "\n";
    out << "\n";
    // Entries are numbered from 1 up to PrintedWordCount; the clue is printed only when it is not
    // empty.
    for (int entry = 1; entry <= puzzle.PrintedWordCount(); ++entry) {
        out << Cp1252ToUtf8(puzzle.Word(entry));
        const std::string clue = puzzle.Clue(entry);
        if (!clue.empty())
            out << ": " << Cp1252ToUtf8(clue);
        out << "\n";
    }
    return kExitOk;
}

int Create(const Args& args, std::ostream& out, std::ostream& err) {
    CreationArgs parsed;
    std::string collection;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Each argument is offered to TakeCreationOption with the accepted option names; Failed
        // ends with a usage error, and Yes means the option was taken.
        const OptionTaken taken = TakeCreationOption(
            args, i,
            {"--title", "--category", "--words", "--shape", "--shape-file", "--attempts",
             "--integration", "--directions", "--phrase", "--bonus", "--slot", "--seed"},
            parsed, "create", err);
        if (taken == OptionTaken::Failed)
            return kExitUsage;
        if (taken == OptionTaken::Yes)
            continue;
        // A leftover word that starts with "--", or a second collection, is rejected; only one
        // plain word is allowed.
        if (args[i].starts_with("--") || !collection.empty()) {
            err << "vorlane create: unexpected argument '" << args[i] << "'.\n";
            return kExitUsage;
        }
        collection = args[i];
    }
    for (const char* required : {"--title", "--category", "--words"}) {
        if (!parsed.Value(required)) {
            err << "vorlane create: " << required << " is required.\n";
            return kExitUsage;
        }
    }
    if (collection.empty()) {
        err << "vorlane create: give the collection to add the puzzle to.\n";
        return kExitUsage;
    }

    // Only the title's conversion is kept; if the category, bonus or phrase cannot be converted
    // exactly, title is reset, so one check below covers all four texts. An absent bonus or phrase
    // is checked as an empty text.
    std::optional<std::string> title = Utf8ToCp1252Exact(*parsed.Value("--title"));
    for (const char* text : {"--category", "--bonus", "--phrase"})
        if (!Utf8ToCp1252Exact(parsed.Value(text).value_or("")))
            title.reset();
    if (!title) {
        err << "vorlane create: a text holds a character that a puzzle cannot store.\n";
        return kExitFailed;
    }
    std::vector<PuzzleInput::Row> rows;
    // ReadWordList fills rows and returns an error text, or nullopt when the list was read.
    if (std::optional<std::string> error = ReadWordList(*parsed.Value("--words"), rows)) {
        err << "vorlane create: " << *error << "\n";
        return kExitFailed;
    }
    int status = kExitOk;
    // FromArgs writes the exit code into status when it fails.
    std::optional<PuzzleMaker> maker = PuzzleMaker::FromArgs(parsed, "create", err, status);
    if (!maker)
        return status;

    RandomSource random = maker->Random();
    const PuzzleMaker::Made made = maker->Make(*title, rows, random);
    // Candidates are printed whenever the maker produced slots, even when no record is saved
    // afterwards.
    if (made.Slots)
        PrintCandidates(*made.Slots, made.Entered, out);
    if (!made.Record) {
        err << "vorlane create: " << made.Failure << "\n";
        return kExitFailed;
    }
    CollectionFile file(collection);
    // After a successful Append the new record is the last one, so its index is reported as
    // Count() - 1.
    switch (file.Append(*made.Record)) {
    case SaveResult::Saved:
        out << "Saved \"" << Cp1252ToUtf8(made.Record->Title()) << "\" as record "
            << file.Count() - 1 << " of " << collection << ".\n";
        return kExitOk;
    case SaveResult::Full:
        return Fail(err, "create", result_save_messages::CollectionFull());
    default:
        return Fail(err, "create", result_save_messages::CannotSave());
    }
}

} // namespace

std::vector<Command> GenerateCommands() {
    return {
        {"create",
         "vorlane create COLLECTION.VL3 --title T --category C --words WORDLIST.txt [OPTIONS]",
         "Makes a puzzle as the puzzle editor's Create and the result window's Save do,\n"
         "and adds it to the collection. The word list holds one word a line, or\n"
         "'word: clue' lines, in UTF-8 or Windows-1252. Prints every candidate's score,\n"
         "free cells and the words that did not fit, then saves one.\n"
         "Options:\n"
         "  --shape INDEX       shape record index (default: \"Last Shape\", else the first)\n"
         "  --shape-file FILE   another shape file than the program folder's VLFLAY.DAT\n"
         "  --attempts N        creation attempts, 1..999\n"
         "  --integration 0..6  how strongly words must cross\n"
         "  --directions LIST   any of up,up-right,right,down-right,down,down-left,left,up-left\n"
         "  --shrink            cut empty rows and columns at the bottom and right\n"
         "  --phrase TEXT       fill the free cells with a hidden phrase of that many letters\n"
         "  --bonus TEXT        the bonus question\n"
         "  --slot 1..4         which candidate to save (default 1, the best)\n"
         "  --seed N            repeatable random choices\n"
         "  --save-anyway       save even when words did not fit",
         4, 40, Create},
        {"show", "vorlane show COLLECTION.VL3 N [--answers]",
         "Prints puzzle record N as text: its grid, one row a line with the letters\n"
         "separated by a blank (a blank for a cell outside the shape), then its word\n"
         "list (with the clues). --answers shows only the letters of the placed words,\n"
         "with a dot in every other cell.",
         2, 3, Show},
    };
}

} // namespace vorlane::cli
