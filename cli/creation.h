#pragma once

#include "command.h"
#include "core/puzzle_record.h"
#include "core/random_source.h"
#include "core/settings.h"
#include "editor/puzzle_input.h"
#include "generate/candidate_slots.h"
#include "generate/create_options.h"
#include "generate/word_filter.h"
#include "shapes/shape_record.h"

#include <initializer_list>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What `vorlane create` and `vorlane batch` share: reading word lists and the creation
// options, and making one puzzle as the editor's Create and the result window's Save do.
namespace vorlane::cli {

// Reads a word list: one word a line, or "word: clue". UTF-8 when the file is valid UTF-8,
// else Windows-1252. With heading given, a first line that starts with "# " is not a word
// but the list's title, stored there trimmed. Returns an error text instead when the file
// cannot be used.
std::optional<std::string> ReadWordList(const std::string& path,
                                        std::vector<PuzzleInput::Row>& rows,
                                        std::string* heading = nullptr);

// The creation options as given on the command line.
struct CreationArgs {
    std::map<std::string, std::string> Values; // "--shape" -> "2" and the like
    bool Shrink = false;
    bool SaveAnyway = false;

    std::optional<std::string> Value(const std::string& name) const;
};

enum class OptionTaken { No, Yes, Failed };

// Takes args[i] (and its value, moving i on) when it is "--shrink", "--save-anyway" or one
// of valued. Failed (message given) when a valued option has no value.
OptionTaken TakeCreationOption(const Args& args, std::size_t& i,
                               std::initializer_list<const char*> valued, CreationArgs& parsed,
                               const std::string& command, std::ostream& err);

// The options every creation of a command uses: `create` makes one puzzle with them,
// `batch` one per word list.
class PuzzleMaker {
public:
    // Reads the settings, the shape, the offensive-word list and the options of parsed.
    // Nothing when an option is wrong or the shape cannot be had; the message went to err
    // and status holds the exit status.
    static std::optional<PuzzleMaker> FromArgs(const CreationArgs& parsed,
                                               const std::string& command, std::ostream& err,
                                               int& status);

    struct Made {
        // The marked record, ready to be appended to the collection.
        std::unique_ptr<PuzzleRecord> Record;
        // Why there is no record, in the program's words.
        std::string Failure;
        // The run's four candidates (none when the input was refused) and the number of
        // words entered.
        std::unique_ptr<CandidateSlots> Slots;
        int Entered = 0;
    };

    // Makes the puzzle titled title from rows, drawing from random.
    Made Make(const std::string& title, const std::vector<PuzzleInput::Row>& rows,
              RandomSource& random) const;

    // The random source of a run: the --seed plus offset when given, else the clock.
    RandomSource Random(std::uint64_t offset = 0) const;
    bool Seeded() const { return m_seed.has_value(); }
    const std::string& Category() const { return m_category; }

private:
    PuzzleMaker() = default;

    Settings m_settings;
    std::string m_programDir;
    std::string m_category;
    std::string m_bonus;
    std::string m_phrase;
    CreateOptions m_options;
    std::string m_attemptsText;
    ShapeRecord m_shape;
    std::shared_ptr<const OffensiveWordList> m_filter;
    std::shared_ptr<const PuzzleRecord> m_blank;
    std::optional<std::uint64_t> m_seed;
    int m_slot = 1;
    bool m_saveAnyway = false;
};

// Prints each candidate's score, free cells and the words that did not fit, as create does.
void PrintCandidates(const CandidateSlots& slots, int entered, std::ostream& out);

} // namespace vorlane::cli
