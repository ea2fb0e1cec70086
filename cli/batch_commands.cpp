/*
 * Implements the `batch` command, which makes one puzzle from each word list and adds them all to
 * a collection. Batch reads the arguments into creation options, a collection path and word-list
 * paths, then runs one shared PuzzleMaker over every list. The made records stay in memory and are
 * written with a single AppendAll at the end, so the collection changes at most once. Each list's
 * outcome is then printed on standard output in list order. The exit status is kExitOk only when
 * every list made a puzzle and the write succeeded. BatchCommands registers the command with its
 * help text.
 */
#include "command.h"
#include "core/codepage.h"
#include "core/collection_file.h"
#include "core/io_error.h"
#include "core/text.h"
#include "creation.h"
#include "generate/result_save.h"
#include "progress.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace vorlane::cli {

namespace {

// How one word list fared.
struct ListOutcome {
    // Converted with Cp1252ToUtf8 only when printed.
    std::string Title;   // Windows-1252
    std::string Failure; // why no puzzle was made (UTF-8); empty when one was
    // -1 marks a list with no puzzle; otherwise an index into made, printed as record first +
    // Made.
    int Made = -1;       // its place among the made puzzles
};

// The title of a list without a "# " heading: its file name without the extension.
std::string TitleFromFileName(const std::string& path) {
    // stem drops the folder and the last extension, so "lists/fruit.txt" gives "fruit", then
    // converted from UTF-8.
    return Utf8ToCp1252(std::filesystem::path(path).stem().string());
}

int Batch(const Args& args, std::ostream& out, std::ostream& err) {
    CreationArgs parsed;
    std::string collection;
    std::vector<std::string> lists;
    bool quiet = false;
    // Arguments may come in any order: the first one that is not an option is the collection and
    // all later ones are word lists.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--quiet") {
            quiet = true;
            continue;
        }
        // Refused here, before TakeCreationOption can accept it.
        if (a == "--phrase") {
            err << "vorlane batch: --phrase is not taken here: a hidden phrase must have as many "
                   "letters as its own puzzle has free cells.\n";
            return kExitUsage;
        }
        const OptionTaken taken =
            TakeCreationOption(args, i,
                               {"--category", "--shape", "--shape-file", "--attempts",
                                "--integration", "--directions", "--bonus", "--slot", "--seed"},
                               parsed, "batch", err);
        if (taken == OptionTaken::Failed)
            return kExitUsage;
        if (taken == OptionTaken::Yes)
            continue;
        // Any other argument starting with "--" is refused, so such a name is never taken as a
        // collection or a list.
        if (a.starts_with("--")) {
            err << "vorlane batch: unexpected argument '" << a << "'.\n";
            return kExitUsage;
        }
        if (collection.empty())
            collection = a;
        else
            lists.push_back(a);
    }
    // Presence is checked here; the value itself is checked after trimming below, so "--category '
    // '" passes this test and fails that one.
    if (!parsed.Value("--category")) {
        err << "vorlane batch: --category is required.\n";
        return kExitUsage;
    }
    if (lists.empty()) {
        err << "vorlane batch: give the collection and one or more word lists.\n";
        return kExitUsage;
    }
    int status = kExitOk;
    // On failure FromArgs sets status, which is returned as it stands.
    std::optional<PuzzleMaker> maker = PuzzleMaker::FromArgs(parsed, "batch", err, status);
    if (!maker)
        return status;
    // Trimming first means a category of only spaces counts as none.
    if (Trim(maker->Category()).empty()) {
        err << "vorlane batch: No category specified.  Please correct.\n";
        return kExitUsage;
    }

    // Every puzzle is made first and all are written in one step at the end, so that a
    // failure or a kill on the way leaves the collection as it was.
    std::vector<ListOutcome> outcomes(lists.size());
    std::vector<PuzzleRecord> made;
    made.reserve(lists.size());
    // clock is set only without --seed: one source then continues across all lists, while with a
    // seed each list gets its own Random(k).
    std::optional<RandomSource> clock;
    if (!maker->Seeded())
        clock = maker->Random();
    {
        Progress progress =
            Progress::ForTerminal(err, "word lists", static_cast<int>(lists.size()), quiet);
        progress.Update(0);
        for (std::size_t k = 0; k < lists.size(); ++k) {
            ListOutcome& outcome = outcomes[k];
            std::vector<PuzzleInput::Row> rows;
            std::string heading;
            // A read error leaves Title empty and Made at -1, and the loop moves on to the next
            // list.
            if (std::optional<std::string> error = ReadWordList(lists[k], rows, &heading)) {
                outcome.Failure = *error;
            } else {
                outcome.Title = heading.empty() ? TitleFromFileName(lists[k]) : heading;
                // With --seed N, list k is made exactly as `create --seed N+k` makes it.
                std::optional<RandomSource> seeded;
                if (!clock)
                    seeded = maker->Random(k);
                PuzzleMaker::Made puzzle =
                    maker->Make(outcome.Title, rows, clock ? *clock : *seeded);
                if (puzzle.Record) {
                    outcome.Made = static_cast<int>(made.size());
                    // The printed title becomes the one the record actually kept.
                    outcome.Title = puzzle.Record->Title();
                    made.push_back(*puzzle.Record);
                } else {
                    outcome.Failure = puzzle.Failure;
                }
            }
            // Counts lists done, from 1 up to lists.size(); the enclosing braces end progress
            // before the write and the report.
            progress.Update(static_cast<int>(k) + 1);
        }
    }

    std::optional<std::string> writeError;
    int first = 0;
    // With nothing made no file is opened, and writeError stays unset.
    if (!made.empty()) {
        CollectionFile file(collection);
        try {
            // Counted before appending: with 12 existing records and 3 made, the new ones are
            // records 12, 13 and 14.
            first = file.Count();
            switch (file.AppendAll(made)) {
            case SaveResult::Saved:
                break;
            case SaveResult::Full:
                writeError = Cp1252ToUtf8(result_save_messages::CollectionFull().Text);
                break;
            case SaveResult::CannotOpen:
                writeError = Cp1252ToUtf8(result_save_messages::CannotSave().Text);
                break;
            }
        } catch (const IoError& e) {
            writeError = e.what();
        }
    }

    int failed = 0;
    for (std::size_t k = 0; k < lists.size(); ++k) {
        const ListOutcome& outcome = outcomes[k];
        out << lists[k] << ": ";
        // Lines follow the order of the lists, not the order in which puzzles were made.
        if (outcome.Made < 0) {
            ++failed;
            out << "not made: " << outcome.Failure << "\n";
        } else if (writeError) {
            out << "made \"" << Cp1252ToUtf8(outcome.Title) << "\", not saved.\n";
        } else {
            out << "saved \"" << Cp1252ToUtf8(outcome.Title) << "\" as record "
                << first + outcome.Made << ".\n";
        }
    }
    if (writeError) {
        // A full stop is added only when the message does not already end with one.
        err << "vorlane batch: " << *writeError << (writeError->ends_with('.') ? "" : ".")
            << "  Nothing was added to " << collection << ".\n";
        return kExitFailed;
    }
    // Reached only after a clean write or no write at all; when no list made a puzzle, nothing was
    // written.
    if (made.empty()) {
        err << "vorlane batch: No puzzle was made; nothing was added to " << collection << ".\n";
        return kExitFailed;
    }
    // A partial batch still saves the puzzles that were made but exits with kExitFailed.
    if (failed > 0) {
        err << "vorlane batch: " << failed << " of " << lists.size()
            << " word lists failed; the other puzzles were added to " << collection << ".\n";
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace

// The help text names --shrink and --save-anyway, which are taken as for create.
std::vector<Command> BatchCommands() {
    return {
        {"batch", "vorlane batch COLLECTION.VL3 --category C [OPTIONS] WORDLIST.txt...",
         "Makes one puzzle of category C from each word list, as 'vorlane create' makes\n"
         "one, and adds them all to the collection in one step, in the order of the lists.\n"
         "A list whose first line starts with '# ' takes the rest of that line as its\n"
         "title (the line is no word); any other list is titled with its file name\n"
         "without the extension. Each list's outcome is printed on its own line: the\n"
         "record it was saved as, or why no puzzle was made. A list that fails (cannot be\n"
         "read, holds no words, words too long for the shape, words that did not fit)\n"
         "does not stop the others; the exit status is then 1. The collection is written\n"
         "once, at the end: when no puzzle could be made or the write fails, it stays as\n"
         "it was.\n"
         "Options (as for create):\n"
         "  --shape INDEX       shape record index (default: \"Last Shape\", else the first)\n"
         "  --shape-file FILE   another shape file than the program folder's VLFLAY.DAT\n"
         "  --attempts N        creation attempts per puzzle, 1..999\n"
         "  --integration 0..6  how strongly words must cross\n"
         "  --directions LIST   any of up,up-right,right,down-right,down,down-left,left,up-left\n"
         "  --shrink            cut empty rows and columns at the bottom and right\n"
         "  --bonus TEXT        the bonus question of every puzzle\n"
         "  --slot 1..4         which candidate to save (default 1, the best)\n"
         "  --seed N            repeatable random choices: list k (from 0) is made as\n"
         "                      'vorlane create --seed N+k' makes it\n"
         "  --save-anyway       save even when words did not fit\n"
         "  --quiet             no progress count on standard error\n"
         "A hidden phrase (--phrase) is not taken: it must fit each puzzle's free cells.",
         1, 1000000, Batch},
    };
}

} // namespace vorlane::cli
