/*
 * Provides the import-json command, which reads a size-capped JSON file, parses it against a fresh
 * puzzle record's default page layout and appends the puzzle to a collection file. Every failure
 * (an option, a wrong argument count, an unreadable file, a malformed document, a refused append)
 * writes one message to err and returns an exit code. On success it reports the title converted
 * from Windows-1252 to UTF-8, the new record number and whether the puzzle was ever generated.
 * JsonCommands registers the command with its usage line, help text and handler.
 */
#include "command.h"

#include "core/codepage.h"
#include "core/collection_file.h"
#include "core/puzzle_record.h"
#include "export/puzzle_json.h"
#include "generate/result_save.h"
#include "layouts/page_layout_file.h"

#include <fstream>
#include <ostream>

namespace vorlane::cli {

namespace {

// Reads a document of at most kMaxPuzzleJsonSize bytes; one byte more tells the reader that
// the file is larger. False when the file cannot be read.
bool ReadDocument(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.resize(kMaxPuzzleJsonSize + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Only bad() counts as failure: a file shorter than the buffer sets eof and fail, which is the
    // normal case here.
    if (in.bad())
        return false;
    // gcount is the number of bytes actually read, so a 120-byte file leaves a 120-byte document.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

// Any argument starting with "--" is refused, so a positional name cannot begin with two dashes.
int ImportJson(const Args& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> positional;
    for (const std::string& a : args) {
        if (a.starts_with("--")) {
            err << "vorlane import-json: unknown option " << a << ".\n";
            return kExitUsage;
        }
        positional.push_back(a);
    }
    if (positional.size() != 2) {
        err << "vorlane import-json: give a collection and a JSON file.\n";
        return kExitUsage;
    }
    const std::string& collection = positional[0];
    const std::string& path = positional[1];
    std::string document;
    if (!ReadDocument(path, document)) {
        err << "vorlane import-json: " << path << " cannot be read.\n";
        return kExitFailed;
    }
    // A new puzzle starts with the default page layout, as the main window's New gives it.
    PuzzleRecord fresh;
    ResetForNewPuzzle(fresh, ProgramFolder(), CurrentSettings().DefaultPage);
    // The fresh record's layout is passed to the parser, so an imported puzzle ends up with the
    // same page as one made with New.
    const PuzzleJsonRead read = PuzzleFromJson(document, fresh.PageLayout());
    if (!read.Puzzle) {
        // The parser's error text is Windows-1252 bytes and is converted before it reaches the
        // terminal.
        err << "vorlane import-json: " << path << ": " << Cp1252ToUtf8(read.Error) << "\n";
        return kExitFailed;
    }
    CollectionFile file(collection);
    switch (file.Append(*read.Puzzle)) {
    case SaveResult::Saved:
        break;
    case SaveResult::Full:
        return Fail(err, "import-json", result_save_messages::CollectionFull());
    case SaveResult::CannotOpen:
        return Fail(err, "import-json", result_save_messages::CannotSave());
    }
    // Records are numbered from 0, so after appending to a collection of 3 the count is 4 and the
    // new puzzle is record 3.
    out << "Imported \"" << Cp1252ToUtf8(read.Puzzle->Title()) << "\" as record "
        << file.Count() - 1 << " of " << collection
        << (read.Puzzle->Generated() ? "" : " (never generated)") << ".\n";
    return kExitOk;
}

} // namespace

// Returns the single command this file adds.
std::vector<Command> JsonCommands() {
    return {
        {"import-json", "vorlane import-json COLLECTION.VL3 FILE.json",
         "Adds the puzzle of a JSON document, as vorlane export --format json writes it, to\n"
         "the collection (created when missing) and prints its record number. A document\n"
         "without a grid gives a puzzle that was never generated; create it from the\n"
         "desktop program's Modify. The puzzle gets the default page layout (\"Default\n"
         "Page\"). A malformed document is refused with the member that is wrong, and the\n"
         "collection stays as it was.",
         2, 4, ImportJson},
    };
}

} // namespace vorlane::cli
