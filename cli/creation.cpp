/*
 * Shared work of the creation commands: reading a word list into rows, collecting options, and
 * making one saved puzzle record. TakeCreationOption fills a CreationArgs inside a command's
 * argument loop. PuzzleMaker::FromArgs turns that into settings, options, a chosen shape, a blank
 * record and an offensive-word list once, and Make then runs per word list against copies of that
 * state. Make prepares the input, builds four candidate slots and answers the save questions from
 * the options instead of a window; PrintCandidates reports the slots a run produced.
 */
#include "creation.h"

#include "core/codepage.h"
#include "core/sorted_list.h"
#include "core/text.h"
#include "generate/grid_builder.h"
#include "generate/result_save.h"
#include "layouts/page_layout_file.h"
#include "shapes/shape_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace vorlane::cli {

namespace {

// Each name maps to a bool member of DirectionSet, set through the member pointer.
bool ParseDirections(const std::string& list, DirectionSet& directions) {
    static const std::map<std::string, bool DirectionSet::*> names = {
        {"up", &DirectionSet::Up},       {"up-right", &DirectionSet::UpRight},
        {"right", &DirectionSet::Right}, {"down-right", &DirectionSet::DownRight},
        {"down", &DirectionSet::Down},   {"down-left", &DirectionSet::DownLeft},
        {"left", &DirectionSet::Left},   {"up-left", &DirectionSet::UpLeft}};
    // Cleared first so only listed directions are on; an empty list turns all of them off and
    // still succeeds, while an empty item such as in "up,,down" or an unknown name fails.
    directions = DirectionSet{};
    std::istringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        auto found = names.find(item);
        if (found == names.end())
            return false;
        directions.*(found->second) = true;
    }
    return true;
}

// The shape the editor would start with: the given record index, else "Last Shape", else
// the first shape in list order.
std::optional<ShapeRecord> ChooseShape(const ShapeFile& file, std::optional<int> index,
                                       int lastShape, const std::string& command,
                                       std::ostream& err) {
    std::vector<ShapeEntry> entries = file.Entries();
    if (entries.empty()) {
        Fail(err, command, shape_messages::NoShapes());
        return std::nullopt;
    }
    int chosen = -1;
    // An explicit index that is missing is an error, but a missing LastShape falls back to the
    // first entry in list order.
    const int wanted = index.value_or(lastShape);
    for (const ShapeEntry& entry : entries)
        if (entry.Index == wanted)
            chosen = wanted;
    if (chosen < 0 && index) {
        err << "vorlane " << command << ": " << file.Path() << " has no shape " << *index << ".\n";
        return std::nullopt;
    }
    if (chosen < 0) {
        std::vector<SortedList::Item> items;
        for (const ShapeEntry& entry : entries)
            items.push_back({entry.Text, entry.Index});
        SortedList list;
        list.Assign(std::move(items));
        // The SortedList orders the entries as the program's list boxes do; Value(0) is the record
        // index of the first of them.
        chosen = static_cast<int>(list.Value(0));
    }
    ShapeRecord shape;
    file.Load(chosen, shape);
    return shape;
}

// Counts the cells still holding a space in the used area, whose rows and columns are numbered
// from 1.
int FreeCells(const PuzzleRecord& puzzle) {
    int count = 0;
    for (int row = 1; row <= puzzle.UsedHeight(); ++row)
        for (int column = 1; column <= puzzle.UsedWidth(); ++column)
            count += puzzle.WordGridCell(PuzzleRecord::CellIndex(row, column)) == ' ' ? 1 : 0;
    return count;
}

} // namespace

std::optional<std::string> ReadWordList(const std::string& path,
                                        std::vector<PuzzleInput::Row>& rows, std::string* heading) {
    // Binary mode keeps the bytes as stored; line endings are handled below.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "Unable to open word list " + path + ".";
    std::error_code ec;
    std::string bytes;
    try {
        // The error_code form of is_directory never throws, so a folder is turned into the read
        // error through the throw instead.
        if (std::filesystem::is_directory(path, ec))
            throw std::runtime_error("a folder");
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        // A folder, or a device that fails while it is read.
        return "Unable to read word list " + path + ".";
    }
    // One decision covers the whole file: if every byte forms valid UTF-8, each line is converted
    // exactly, else the bytes are kept as Windows-1252.
    const bool utf8 = IsValidUtf8(bytes);
    std::istringstream lines(bytes);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Strips the carriage return that CRLF line endings leave after getline.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A three-byte marker at the very start of the file is dropped so it does not become part
        // of the first word.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.erase(0, 3);
        std::string text = line;
        if (utf8) {
            // A character with no Windows-1252 form stops the whole read, naming the line counted
            // from 1, blank lines included.
            std::optional<std::string> converted = Utf8ToCp1252Exact(line);
            if (!converted)
                return "Line " + std::to_string(number) + " of " + path +
                       " holds a character that a puzzle cannot store.";
            text = *converted;
        }
        if (heading && number == 1 && text.starts_with("# ")) {
            *heading = Trim(text.substr(2));
            continue;
        }
        if (Trim(text).empty())
            continue;
        // Splits at the first colon only, so "a: b: c" gives the word "a" and the clue "b: c"; a
        // line without a colon has an empty clue.
        const std::size_t sep = text.find(':');
        if (sep == std::string::npos)
            rows.push_back({Trim(text), ""});
        else
            rows.push_back({Trim(text.substr(0, sep)), Trim(text.substr(sep + 1))});
    }
    // rows is not cleared first, so rows the caller already held count toward this limit.
    if (rows.size() > static_cast<std::size_t>(PuzzleRecord::kMaxWords))
        return "The word list " + path + " holds " + std::to_string(rows.size()) +
               " words; a puzzle takes at most 330.";
    return std::nullopt;
}

std::optional<std::string> CreationArgs::Value(const std::string& name) const {
    auto found = Values.find(name);
    return found == Values.end() ? std::nullopt : std::optional(found->second);
}

// Only exact matches count; a repeated valued option keeps its last value, and on No the index is
// left where it was.
OptionTaken TakeCreationOption(const Args& args, std::size_t& i,
                               std::initializer_list<const char*> valued, CreationArgs& parsed,
                               const std::string& command, std::ostream& err) {
    const std::string& a = args[i];
    if (a == "--shrink") {
        parsed.Shrink = true;
        return OptionTaken::Yes;
    }
    if (a == "--save-anyway") {
        parsed.SaveAnyway = true;
        return OptionTaken::Yes;
    }
    for (const char* name : valued) {
        if (a != name)
            continue;
        if (i + 1 >= args.size()) {
            err << "vorlane " << command << ": " << a << " needs a value.\n";
            return OptionTaken::Failed;
        }
        parsed.Values[a] = args[++i];
        return OptionTaken::Yes;
    }
    return OptionTaken::No;
}

std::optional<PuzzleMaker> PuzzleMaker::FromArgs(const CreationArgs& parsed,
                                                 const std::string& command, std::ostream& err,
                                                 int& status) {
    // Preset to failure so every early return reports it, unless a usage error lowers it to
    // kExitUsage.
    status = kExitFailed;
    PuzzleMaker maker;
    maker.m_settings = CurrentSettings();
    maker.m_programDir = ProgramFolder();
    const Settings& settings = maker.m_settings;

    // Absent texts become empty strings, which always convert; a text with a character that has no
    // Windows-1252 form refuses the whole command.
    std::optional<std::string> category =
        Utf8ToCp1252Exact(parsed.Value("--category").value_or(""));
    std::optional<std::string> bonus = Utf8ToCp1252Exact(parsed.Value("--bonus").value_or(""));
    std::optional<std::string> phrase = Utf8ToCp1252Exact(parsed.Value("--phrase").value_or(""));
    if (!category || !bonus || !phrase) {
        err << "vorlane " << command << ": a text holds a character that a puzzle cannot store.\n";
        return std::nullopt;
    }
    maker.m_category = *category;
    maker.m_bonus = *bonus;
    maker.m_phrase = *phrase;
    maker.m_attemptsText = parsed.Value("--attempts").value_or(std::to_string(settings.Attempts));

    // An absent option keeps the default in result and succeeds; a present one must be a plain
    // non-negative number.
    auto number = [&](const char* name, int& result) {
        std::optional<std::string> text = parsed.Value(name);
        return !text || ParseIndex(*text, result);
    };
    CreateOptions options = CreateOptions::FromSettings(settings);
    int shapeIndex = 0;
    int integration = options.Integration;
    int slot = 1;
    int seed = 0;
    // ParseIndex already rules out negatives, so these bounds make integration 0..6 and slot 1..4.
    if (!number("--shape", shapeIndex) || !number("--integration", integration) ||
        !number("--slot", slot) || !number("--seed", seed) || integration > 6 || slot < 1 ||
        slot > 4) {
        err << "vorlane " << command
            << ": --shape, --integration (0..6), --slot (1..4) and --seed take whole numbers.\n";
        status = kExitUsage;
        return std::nullopt;
    }
    options.Integration = integration;
    // --shrink can only switch shrinking on; a shrink already set in the settings stays on.
    options.Shrink = options.Shrink || parsed.Shrink;
    if (std::optional<std::string> list = parsed.Value("--directions");
        list && !ParseDirections(*list, options.Directions)) {
        err << "vorlane " << command
            << ": --directions takes a comma-separated list of up, up-right, right, down-right, "
               "down, down-left, left, up-left.\n";
        status = kExitUsage;
        return std::nullopt;
    }
    maker.m_options = options;
    maker.m_slot = slot;
    maker.m_saveAnyway = parsed.SaveAnyway;
    // The seed is kept only when --seed was given, so Random uses the clock otherwise.
    if (parsed.Value("--seed"))
        maker.m_seed = static_cast<std::uint64_t>(seed);

    std::optional<std::string> shapeFile = parsed.Value("--shape-file");
    ShapeFile shapes =
        shapeFile ? ShapeFile(*shapeFile) : ShapeFile::InProgramDirectory(maker.m_programDir);
    std::optional<ShapeRecord> shape =
        ChooseShape(shapes, parsed.Value("--shape") ? std::optional(shapeIndex) : std::nullopt,
                    settings.LastShape, command, err);
    if (!shape)
        return std::nullopt;
    maker.m_shape = *shape;

    // The blank record is prepared once; Make copies it for each puzzle, so no run changes it.
    auto blank = std::make_shared<PuzzleRecord>();
    ResetForNewPuzzle(*blank, maker.m_programDir, settings.DefaultPage);
    maker.m_blank = std::move(blank);
    maker.m_filter =
        std::make_shared<const OffensiveWordList>(OffensiveWordList::Load(maker.m_programDir));
    status = kExitOk;
    return maker;
}

// With --seed 7, an offset of 2 gives RandomSource(9), so equal seeds and offsets repeat a run.
RandomSource PuzzleMaker::Random(std::uint64_t offset) const {
    return m_seed ? RandomSource(*m_seed + offset) : RandomSource::FromClock();
}

PuzzleMaker::Made PuzzleMaker::Make(const std::string& title,
                                    const std::vector<PuzzleInput::Row>& rows,
                                    RandomSource& random) const {
    Made made;
    PuzzleInput input;
    input.Title = title;
    input.Category = m_category;
    input.BonusQuestion = m_bonus;
    input.Rows = rows;
    input.AttemptsText = m_attemptsText;

    // PrepareCreate gets a copy of the settings, and the Attempts it leaves there is what the
    // build uses; m_settings stays as FromArgs loaded it.
    Settings settings = m_settings;
    auto working = std::make_unique<PuzzleRecord>(*m_blank);
    if (std::optional<CreateRefusal> refusal = PrepareCreate(input, m_shape, *working, settings)) {
        made.Failure = Cp1252ToUtf8(refusal->Refusal.Text);
        return made;
    }
    CreateOptions options = m_options;
    options.Attempts = settings.Attempts;

    made.Slots = std::make_unique<CandidateSlots>();
    const BuildOutcome built =
        BuildThePuzzles(*working, m_shape, options, *m_filter, random, *made.Slots);
    // Entered is recorded before the empty-run check so the caller can print the candidates even
    // when nothing was built.
    made.Entered = working->UsedWordCount();
    if (std::optional<Message> empty = EmptyRunMessage(built.Cause)) {
        made.Failure = Cp1252ToUtf8(empty->Text);
        return made;
    }

    // The command line answers the result window's questions: words that did not fit are
    // saved only with --save-anyway, and a hidden phrase that spells an offensive word is
    // not saved (choose another phrase).
    const PhraseChoice choice{!m_phrase.empty(), m_phrase};
    // m_slot is 1..4 after FromArgs, so the chosen slot index is 0..3.
    const SaveOutcome outcome = PrepareChosenResult(
        *working, (*made.Slots)[static_cast<std::size_t>(m_slot - 1)], made.Entered, choice,
        *m_filter, random, [&](const Message& question) {
            // Only the missing-words question depends on --save-anyway; every other question is
            // answered yes.
            return question == result_save_messages::WordsMissing() ? m_saveAnyway : true;
        });
    switch (outcome.Status) {
    case SaveStatus::Saved:
        made.Record = std::move(working);
        break;
    case SaveStatus::NoCandidate:
        made.Failure = Cp1252ToUtf8(result_save_messages::NoCandidate().Text);
        break;
    case SaveStatus::ChangePhrase:
        made.Failure = "The hidden phrase used has generated an \"offensive\" word in the "
                       "puzzle; not saved.  Please choose another phrase.";
        break;
    case SaveStatus::NotSaved:
        made.Failure = "One or more words did not fit into the puzzle; not saved "
                       "(--save-anyway saves it).";
        break;
    default:
        made.Failure =
            Cp1252ToUtf8(outcome.Shown.value_or(result_save_messages::CannotSave()).Text);
        break;
    }
    return made;
}

void PrintCandidates(const CandidateSlots& slots, int entered, std::ostream& out) {
    // Score 0 marks an empty slot. For the others, each entered word whose Placed flag is false is
    // listed, e.g. "Slot 2: 12 words placed, 30 free cells; excluded: CAT, DOG".
    for (int s = 0; s < 4; ++s) {
        const CandidateSlot& candidate = slots[static_cast<std::size_t>(s)];
        out << "Slot " << s + 1 << ": ";
        if (candidate.Score == 0) {
            out << "no puzzle\n";
            continue;
        }
        out << candidate.Score << (candidate.Score == 1 ? " word placed, " : " words placed, ")
            << FreeCells(candidate.Puzzle) << " free cells";
        std::string excluded;
        for (int t = 1; t <= entered; ++t)
            if (!candidate.Placed[static_cast<std::size_t>(t - 1)])
                excluded += (excluded.empty() ? "" : ", ") + candidate.Puzzle.Word(t);
        if (!excluded.empty())
            out << "; excluded: " << Cp1252ToUtf8(excluded);
        out << "\n";
    }
}

} // namespace vorlane::cli
