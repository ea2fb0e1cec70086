#include "generate/grid_builder.h"

#include "generate/row_masks.h"

#include "core/bytes.h"
#include "core/text.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace vorlane {

namespace {

constexpr int kSide = PuzzleRecord::kGridSide;
constexpr int kMaxWords = PuzzleRecord::kMaxWords;
constexpr int kMaxLetters = static_cast<int>(PuzzleRecord::kWordCapacity);
constexpr int kWordBytes = 31;
constexpr int kClueBytes = 151;
// After this many rejections in a row the offensive-word check would likely reject the
// word list for ever, so the attempt is given up rather than repeated.
constexpr int kRejectionsPerAttempt = 200;
// A grid counts as crowded once fewer than one cell in this many is free: when any start
// cell that fits will do, and when few crossings are asked for, which need counting.
constexpr int kCrowded = 3;
constexpr int kCrowdedForFewCrossings = 5;

using row_masks::Mask;
using row_masks::RowMasks;
constexpr int kMaxGridSide = row_masks::kMaxSide;

struct Range {
    int Lo;
    int Hi;
    bool Empty() const { return Lo > Hi; }
};

Mask ColumnMask(Range columns) {
    if (columns.Empty())
        return 0;
    const int width = columns.Hi - columns.Lo + 1;
    return ((Mask{1} << width) - 1) << (columns.Lo - 1);
}

// The bytes an attempt can change in the working record: the grid sizes, both grids and the
// word count, and the words, clues and cells of the first wordCount entries. Every other
// byte of an attempt's record is the saved record's.
void CopyAttemptBytes(unsigned char* to, const unsigned char* from, int wordCount) {
    const auto copy = [&](std::size_t offset, std::size_t size) {
        std::memcpy(to + offset, from + offset, size);
    };
    const auto entries = static_cast<std::size_t>(wordCount);
    copy(PuzzleRecord::kGridWidthOffset,
         PuzzleRecord::kWordsOffset - PuzzleRecord::kGridWidthOffset);
    copy(PuzzleRecord::kWordsOffset, kWordBytes * entries);
    copy(PuzzleRecord::kCluesOffset, kClueBytes * entries);
    copy(PuzzleRecord::kStartCellsOffset, 2 * entries);
    copy(PuzzleRecord::kEndCellsOffset, 2 * entries);
}
void CopyAttemptBytes(PuzzleRecord& to, const PuzzleRecord& from, int wordCount) {
    CopyAttemptBytes(to.Data(), from.Data(), wordCount);
}

// Direction numbers 1..8 run clockwise from Up; the random start direction counts them.
struct Direction {
    int RowStep;
    int ColumnStep;
};
constexpr Direction kDirections[9] = {{0, 0}, {-1, 0}, {-1, 1}, {0, 1},  {1, 1},
                                      {1, 0}, {1, -1}, {0, -1}, {-1, -1}};
constexpr int kUpRight = 2;
constexpr int kRight = 3;
constexpr int kLeft = 7;

int CellStep(int d) {
    return kDirections[d].RowStep * kSide + kDirections[d].ColumnStep;
}

bool DirectionOn(const DirectionSet& set, int d) {
    const bool on[9] = {false,    set.Up,       set.UpRight, set.Right, set.DownRight,
                        set.Down, set.DownLeft, set.Left,    set.UpLeft};
    return on[d];
}

// The letters of the words to place, by their index into the letter masks.
using LetterSet = std::bitset<256>;

// A word as it is laid into the grid: spaces left out, letters upper-cased.
struct PreparedWord {
    int Length = 0;
    std::array<unsigned char, kMaxLetters> Letters{};
    std::array<std::uint8_t, kMaxLetters> LetterIds{}; // index into the letter masks
    LetterSet Holds;                                   // the letters it holds
};

// The start cells of one direction that suit the word being placed, row by row.
struct DirectionCandidates {
    RowMasks Fits{};                   // every cell free or holding the word's letter
    std::array<RowMasks, 4> AtLeast{}; // AtLeast[i]: at least i + 1 crossings
    unsigned Passes = 0;               // bit q + 2: some start cell meets requirement q
};

// The state of one run. Everything an attempt needs is allocated here once.
class Builder {
public:
    Builder(PuzzleRecord& working, const ShapeRecord& shape, const CreateOptions& options,
            const OffensiveWordList& filter, RandomSource& random)
        : m_working(working), m_wordCount(working.UsedWordCount()),
          m_saved(new unsigned char[PuzzleRecord::kSize]), m_shape(shape), m_options(options),
          m_random(random) {
        // Only the bytes that attempts write need keeping: the rest of the working record
        // never changes.
        CopyAttemptBytes(m_saved.get(), working.Data(), m_wordCount);
        m_width = std::min(working.UsedWidth(), kMaxGridSide);
        m_height = std::min(working.UsedHeight(), kMaxGridSide);
        m_firstRequirement = std::clamp(options.Integration, 0, 6) - 2;
        for (int d = 1; d <= 8; ++d) {
            m_on[d] = DirectionOn(options.Directions, d);
            m_onBits |= unsigned{m_on[d]} << d;
        }
        for (int d = 1; d <= 8; ++d) {
            const auto at = static_cast<std::size_t>(d);
            m_fitRows[at] = m_candidates[d].Fits.data();
            for (std::size_t i = 0; i < 4; ++i)
                m_crossings[at].AtLeast[i] = m_candidates[d].AtLeast[i].data();
            m_allCrossings.Fits[at] = m_candidates[d].Fits.data();
            m_allCrossings.Out[at] = &m_crossings[at];
        }
        m_allCrossings.Taken = m_taken.data();
        PrepareWords();
        PrepareGrids();
        PrepareListedWords(filter);
    }

    int WordCount() const { return m_wordCount; }
    // Puts back the bytes the attempts wrote, leaving the working record as it came in.
    void Restore() { CopyAttemptBytes(m_working.Data(), m_saved.get(), m_wordCount); }
    const PlacedFlags& Flags() const { return m_flags; }
    int Placed() const { return m_placedCount; }

    // The offensive-word check of the attempt just made, with the same answer as
    // TestBadWords on the working record: true when a listed word runs along a line of the
    // grid, forwards or backwards, other than wholly inside one placed word along that
    // word's own line. Only the words' letters can spell anything, as the free cells still
    // read as blanks, so the letter masks find every occurrence at once.
    bool SpellsAListedWord() {
        std::array<const Mask*, OffensiveWordList::kEntryCapacity> letters;
        for (const ListedWord& listed : m_listed) {
            bool present = true;
            for (int k = 0; k < listed.Length && present; ++k) {
                const int id = listed.LetterIds[static_cast<std::size_t>(k)];
                present = m_lettersInGrid[static_cast<std::size_t>(id)];
                letters[static_cast<std::size_t>(k)] =
                    m_letterRows[static_cast<std::size_t>(id)].data();
            }
            if (!present)
                continue;
            std::array<Mask*, 9> starts{};
            for (int d = 1; d <= 8; ++d)
                starts[static_cast<std::size_t>(d)] =
                    m_runStarts[static_cast<std::size_t>(d)].data();
            const unsigned found = row_masks::FindFitsEverywhere(
                {m_height, m_width, listed.Length, true}, m_noCells.data(), letters.data(), starts);
            for (int d = 1; d <= 8; ++d) {
                if ((found >> d & 1) == 0)
                    continue;
                Range rows, columns;
                StartRanges(d, listed.Length, rows, columns);
                const RowMasks& runs = m_runStarts[static_cast<std::size_t>(d)];
                for (int r = rows.Lo; r <= rows.Hi; ++r)
                    for (Mask bits = runs[r]; bits != 0; bits &= bits - 1)
                        if (!InsideAPlacedWord(d, (r - 1) * kSide + std::countr_zero(bits) + 1,
                                               listed.Length))
                            return true;
            }
        }
        return false;
    }

    // One attempt, in the builder's own masks: the working record waits for WriteAttempt.
    void Attempt() {
        m_freeCells = m_shapeCells;
        for (int r = 1; r <= m_height; ++r) {
            m_free[r] = m_shapeRows[r];
            m_taken[r] = 0;
        }
        for (std::size_t id = 0; id < m_letterRows.size(); ++id)
            if (m_lettersInGrid[id])
                m_letterRows[id].fill(0);
        m_lettersInGrid.reset();
        m_start = m_savedStart;
        m_end = m_savedEnd;
        std::fill_n(m_placed.begin() + 1, m_count, false);

        m_placedCount = 0;
        for (int w = 1; w <= m_count; ++w) {
            PlaceOneWord(w);
            m_placedCount += m_placed[w] ? 1 : 0;
        }
    }

    // Writes the attempt just made, which is to be kept, into the working record: its grid,
    // its size when shrunk, and its words with their clues and cells.
    void WriteAttempt() {
        WriteGrid();
        if (m_options.Shrink)
            Shrink();
        WriteEntries();
    }

private:
    PuzzleRecord& m_working;
    const int m_wordCount; // the word count N0 the record came with
    // The working record's bytes as they came in, where attempts write them.
    const std::unique_ptr<unsigned char[]> m_saved;
    const ShapeRecord& m_shape;
    const CreateOptions& m_options;
    RandomSource& m_random;

    int m_width = 0;
    int m_height = 0;
    int m_firstRequirement = 0;
    std::array<bool, 9> m_on{};

    int m_count = 0; // the words 1..m_count (in length order) that are not empty
    std::array<int, kMaxWords + 1> m_source{};    // length order -> saved entry
    std::array<int, kMaxWords + 1> m_byteOrder{}; // the positions 1..m_count in byte order
    std::array<PreparedWord, kMaxWords + 1> m_words{};
    std::array<int, kMaxWords + 1> m_written{}; // saved entry now in working entry i

    std::array<unsigned char, PuzzleRecord::kCellCount> m_emptyGrid{};
    RowMasks m_shapeRows{};
    RowMasks m_free{};                  // in the shape and free
    RowMasks m_taken{};                 // holding a letter
    std::vector<RowMasks> m_letterRows; // per letter id: the cells holding it
    LetterSet m_lettersInGrid;          // the letters the attempt has laid

    std::array<std::int16_t, kMaxWords + 1> m_start{};
    std::array<std::int16_t, kMaxWords + 1> m_end{};
    // The cells the words came with, which those an attempt does not place keep.
    std::array<std::int16_t, kMaxWords + 1> m_savedStart{};
    std::array<std::int16_t, kMaxWords + 1> m_savedEnd{};
    std::array<bool, kMaxWords + 1> m_placed{};
    PlacedFlags m_flags{};
    int m_placedCount = 0;

    // Placing the current word.
    const PreparedWord* m_word = nullptr;
    int m_requirement = 0;
    std::array<DirectionCandidates, 9> m_candidates{};
    std::array<Mask*, 9> m_fitRows{}; // each direction's Fits
    // Each direction's crossings, into its AtLeast, when all are counted at once.
    std::array<row_masks::Crossings, 9> m_crossings{};
    row_masks::CrossingsEverywhere m_allCrossings;
    unsigned m_known = 0;   // the directions searched so far, as bits 1 << d
    unsigned m_fitting = 0; // those of them with a start cell that fits
    std::array<const Mask*, kMaxLetters> m_wordLetters{}; // the cells holding each letter
    std::uint64_t m_passMatrix = 0; // bit 8 (q + 2) + d - 1: direction d passes requirement q
    unsigned m_onBits = 0;          // the directions switched on, as bits 1 << d
    int m_shapeCells = 0;           // the cells of the shape in the grid
    int m_freeCells = 0;            // and those of them still free

    // The offensive words that an attempt's letters could spell, as letter ids.
    struct ListedWord {
        int Length = 0;
        std::array<std::uint8_t, OffensiveWordList::kEntryCapacity> LetterIds{};
    };
    std::array<int, 256> m_letterIds{};
    std::vector<ListedWord> m_listed;
    std::array<int, kMaxWords + 1> m_direction{};
    const RowMasks m_noCells{};
    std::array<RowMasks, 9> m_runStarts{};

    // Runs of draws to pass over: Repeat times the Count draws from Ranges, which point into
    // m_skips (single draws, gathered in order) or into a cycle of draws.
    struct SkipRun {
        const std::int32_t* Ranges;
        int Count;
        int Repeat;
        bool Single; // draws in m_skips, one after the other
    };
    std::array<std::int32_t, 64> m_skips{};
    int m_skipCount = 0;
    std::array<SkipRun, 16> m_runs{};
    int m_runCount = 0;
    int m_skipOutputs = 0;
    std::int32_t m_skipLargest = 0;
    struct CycleOfDraws {
        bool Known = false;
        int Count = 0;
        std::int32_t Largest = 0;
        std::array<std::int32_t, 16> Ranges{};
        std::array<int, 9> Before{}; // how many of them the first t tries draw
    };
    std::array<std::array<CycleOfDraws, 9>, kMaxLetters + 1> m_cycles{};
    const CycleOfDraws* m_cycle = nullptr; // the draws of the current word's cycle from ..
    int m_cycleFrom = 0;                   // .. this direction, 0 = not worked out yet

    int StoredLength(int entry) const {
        return std::min<int>(m_saved[PuzzleRecord::WordOffset(entry)], kMaxLetters);
    }

    void PrepareWords() {
        const int n0 = m_wordCount;
        std::vector<int> order;
        for (int e = 1; e <= n0; ++e)
            order.push_back(e);
        // Longer words come first; equal lengths keep their order.
        std::stable_sort(order.begin(), order.end(),
                         [this](int a, int b) { return StoredLength(a) > StoredLength(b); });
        for (int w = 1; w <= n0; ++w) {
            m_source[w] = order[static_cast<std::size_t>(w - 1)];
            m_written[w] = w;
            if (StoredLength(m_source[w]) != 0)
                m_count = w;
        }
        // The empty entries stay behind the others in every attempt.
        for (int w = m_count + 1; w <= n0; ++w)
            CopyEntry(w, m_source[w]);

        std::array<int, 256>& ids = m_letterIds;
        ids.fill(-1);
        std::vector<std::string> stored(static_cast<std::size_t>(m_count) + 1);
        for (int w = 1; w <= m_count; ++w) {
            stored[static_cast<std::size_t>(w)] = bytes::GetShortString(
                m_saved.get() + PuzzleRecord::WordOffset(m_source[w]), PuzzleRecord::kWordCapacity);
            PreparedWord& word = m_words[w];
            for (char c : stored[static_cast<std::size_t>(w)]) {
                if (c == ' ')
                    continue;
                const unsigned char letter = UpperCase1252(static_cast<unsigned char>(c));
                if (ids[letter] < 0) {
                    ids[letter] = static_cast<int>(m_letterRows.size());
                    m_letterRows.emplace_back();
                }
                word.Letters[static_cast<std::size_t>(word.Length)] = letter;
                word.LetterIds[static_cast<std::size_t>(word.Length)] =
                    static_cast<std::uint8_t>(ids[letter]);
                ++word.Length;
            }
        }
        m_letterRows.shrink_to_fit();
        for (int w = 1; w <= m_count; ++w) {
            PreparedWord& word = m_words[w];
            for (int k = 0; k < word.Length; ++k)
                word.Holds.set(word.LetterIds[static_cast<std::size_t>(k)]);
            m_savedStart[w] = bytes::GetI16(m_saved.get() + PuzzleRecord::StartCellOffset(w));
            m_savedEnd[w] = bytes::GetI16(m_saved.get() + PuzzleRecord::EndCellOffset(w));
        }

        // Alphabetical order never changes from one attempt to the next: equal words keep
        // their length order.
        for (int w = 1; w <= m_count; ++w)
            m_byteOrder[w] = w;
        std::stable_sort(
            m_byteOrder.begin() + 1, m_byteOrder.begin() + m_count + 1, [&stored](int a, int b) {
                return stored[static_cast<std::size_t>(a)] < stored[static_cast<std::size_t>(b)];
            });
    }

    void PrepareGrids() {
        for (int p = 1; p <= PuzzleRecord::kCellCount; ++p)
            m_emptyGrid[static_cast<std::size_t>(p - 1)] = m_shape.Cell(p) ? ' ' : 0;
        for (int r = 1; r <= m_height; ++r)
            for (int c = 1; c <= m_width; ++c)
                if (m_shape.Cell(r, c)) {
                    m_shapeRows[r] |= Mask{1} << (c - 1);
                    ++m_shapeCells;
                }
        std::memset(m_working.Data() + PuzzleRecord::kFillGridOffset, ' ',
                    PuzzleRecord::kCellCount);
    }

    void CopyEntry(int entry, int source) {
        std::memcpy(m_working.Data() + PuzzleRecord::WordOffset(entry),
                    m_saved.get() + PuzzleRecord::WordOffset(source), kWordBytes);
        std::memcpy(m_working.Data() + PuzzleRecord::ClueOffset(entry),
                    m_saved.get() + PuzzleRecord::ClueOffset(source), kClueBytes);
        m_written[entry] = source;
    }

    // The entries as OffensiveWordList searches for them; a word of one letter never counts,
    // as every letter in the grid belongs to a placed word, and a word with a letter that no
    // word to place holds can never turn up.
    void PrepareListedWords(const OffensiveWordList& filter) {
        for (const std::string& entry : filter.Entries()) {
            const std::string word = Trim(entry);
            if (word.size() < 2 || word.size() > OffensiveWordList::kEntryCapacity ||
                word.find(' ') != std::string::npos)
                continue;
            ListedWord listed;
            for (char c : word) {
                const int id = m_letterIds[static_cast<unsigned char>(c)];
                if (id < 0) {
                    listed.Length = 0;
                    break;
                }
                listed.LetterIds[static_cast<std::size_t>(listed.Length++)] =
                    static_cast<std::uint8_t>(id);
            }
            if (listed.Length > 0)
                m_listed.push_back(listed);
        }
    }

    // Whether the length cells from cell on in direction d all lie in one placed word of
    // two or more letters that runs along the same line, either way.
    bool InsideAPlacedWord(int d, int cell, int length) const {
        const int opposite = d > 4 ? d - 4 : d + 4;
        const int last = cell + (length - 1) * CellStep(d);
        for (int w = 1; w <= m_count; ++w) {
            const int letters = m_words[w].Length;
            if (!m_placed[w] || letters < 2)
                continue;
            int offset;
            if (m_direction[w] == d)
                offset = cell - m_start[w];
            else if (m_direction[w] == opposite)
                offset = last - m_start[w];
            else
                continue;
            const int step = CellStep(m_direction[w]);
            if (offset % step == 0 && offset / step >= 0 && offset / step + length <= letters)
                return true;
        }
        return false;
    }

    void PlaceOneWord(int w) {
        m_word = &m_words[w];
        m_known = 0;
        m_fitting = 0;
        m_requirement = m_firstRequirement;
        const int length = m_word->Length;
        for (int k = 0; k < length; ++k)
            m_wordLetters[static_cast<std::size_t>(k)] =
                m_letterRows[m_word->LetterIds[static_cast<std::size_t>(k)]].data();
        // Every cycle of eight tries begins at the same direction.
        const int d = m_random.Random(8) + 1;
        m_cycleFrom = 0;
        // Searched in all directions at once, the cycles go straight to the first try that
        // passes; otherwise the directions are searched as the tries reach them.
        const bool placed =
            length > 0 && SearchEverywhere() ? PlaceKnowingAll(w, d) : PlaceTryByTry(w, d);
        FlushSkips();
        m_placed[w] = placed;
    }

    // Whether to search all directions at once rather than one by one, as the tries ask.
    // The attempt is the same either way. Where crossings are sought, every direction is
    // looked at anyway; otherwise the first direction tried mostly passes while the grid is
    // still open, and once it is crowded most have to be looked at.
    bool SearchEverywhere() const {
        if (m_firstRequirement > 0)
            return true;
        return m_freeCells * (m_firstRequirement == 0 ? kCrowded : kCrowdedForFewCrossings) <
               m_shapeCells;
    }

    bool PlaceTryByTry(int w, int d) {
        const int length = m_word->Length;
        bool placed = false;
        bool fits = length == 0;
        for (int cycle = 0;; ++cycle) {
            if (cycle > 0 && length > 0 && PassingDirections() == 0) {
                // Every direction is known by now, and none passes: the tries only draw.
                SkipCycles(d, 1);
            } else {
                for (int t = 0, e = d; t < 8 && !placed; ++t, e = e == 8 ? 1 : e + 1)
                    if (m_on[e]) {
                        placed = PlaceWord(w, e);
                        fits = fits || (m_fitting >> e & 1) != 0;
                    }
                if (placed)
                    return true;
            }
            if (m_requirement <= 0)
                return false;
            if (!fits) {
                // No start cell fits at all, so the cycles left only draw their offsets.
                SkipCycles(d, m_requirement);
                return false;
            }
            --m_requirement;
        }
    }

    bool PlaceKnowingAll(int w, int d) {
        // The directions that are on and fit, and by requirement q + 2 those that pass.
        const unsigned fitting = FindFitsEverywhere();
        while (true) {
            if (const unsigned passing = PassingAt(m_requirement)) {
                // The tries before the first that passes only draw.
                int t = 0, e = d;
                while ((passing >> e & 1) == 0) {
                    ++t;
                    e = e == 8 ? 1 : e + 1;
                }
                SkipPartCycle(d, t);
                return PlaceWord(w, e);
            }
            SkipCycles(d, 1);
            if (m_requirement <= 0)
                return false;
            if (fitting == 0) {
                SkipCycles(d, m_requirement);
                return false;
            }
            --m_requirement;
        }
    }

    // Draws whose numbers are not needed are gathered and passed over together, before the
    // next draw whose number is: single draws, and cycles of tries that only draw, which
    // all draw the same as the word's first cycle, or the first tries of one.
    void SkipLater(int range) {
        if (range <= 0)
            return;
        if (m_skipCount == static_cast<int>(m_skips.size()) ||
            m_runCount == static_cast<int>(m_runs.size()))
            FlushSkips();
        std::int32_t* at = m_skips.data() + m_skipCount++;
        *at = range;
        SkipRun* last =
            m_runCount > 0 ? &m_runs[static_cast<std::size_t>(m_runCount - 1)] : nullptr;
        if (last != nullptr && last->Single)
            ++last->Count;
        else
            m_runs[static_cast<std::size_t>(m_runCount++)] = {at, 1, 1, true};
        m_skipLargest = std::max(m_skipLargest, range);
        ++m_skipOutputs;
    }
    void SkipCycles(int d, int cycles) {
        UseCycle(d);
        SkipRunOf(m_cycle->Count, cycles);
    }
    // The draws of the first tries of a cycle from direction d.
    void SkipPartCycle(int d, int tries) {
        UseCycle(d);
        SkipRunOf(m_cycle->Before[static_cast<std::size_t>(tries)], 1);
    }
    void UseCycle(int d) {
        if (m_cycleFrom != d) {
            m_cycleFrom = d;
            m_cycle = &CycleDraws(m_word->Length, d);
        }
    }
    // Repeat times the first count draws of the current cycle.
    void SkipRunOf(int count, int repeat) {
        if (count == 0)
            return;
        SkipRun* last =
            m_runCount > 0 ? &m_runs[static_cast<std::size_t>(m_runCount - 1)] : nullptr;
        if (last != nullptr && !last->Single && last->Ranges == m_cycle->Ranges.data() &&
            last->Count == count) {
            last->Repeat += repeat;
        } else {
            if (m_runCount == static_cast<int>(m_runs.size()))
                FlushSkips();
            m_runs[static_cast<std::size_t>(m_runCount++)] = {m_cycle->Ranges.data(), count, repeat,
                                                              false};
        }
        m_skipOutputs += count * repeat;
        m_skipLargest = std::max(m_skipLargest, m_cycle->Largest);
    }
    void FlushSkips() {
        if (m_skipOutputs > 0) {
            const int passed = m_random.SkipClearOutputs(m_skipOutputs, m_skipLargest);
            // Whatever could not be passed over at once is skipped draw by draw.
            if (passed < m_skipOutputs) {
                int draw = 0;
                for (int i = 0; i < m_runCount; ++i) {
                    const SkipRun& run = m_runs[static_cast<std::size_t>(i)];
                    for (int c = 0; c < run.Repeat; ++c)
                        for (int k = 0; k < run.Count; ++k, ++draw)
                            if (draw >= passed)
                                m_random.Skip(run.Ranges[k]);
                }
            }
        }
        m_skipCount = 0;
        m_runCount = 0;
        m_skipOutputs = 0;
        m_skipLargest = 0;
    }

    // The draws of a cycle of tries from direction d for a word of the length, worked out
    // once a run.
    const CycleOfDraws& CycleDraws(int length, int d) {
        CycleOfDraws& cycle =
            m_cycles[static_cast<std::size_t>(length)][static_cast<std::size_t>(d)];
        if (cycle.Known)
            return cycle;
        cycle.Known = true;
        for (int t = 0, e = d; t < 8; ++t, e = e == 8 ? 1 : e + 1) {
            cycle.Before[static_cast<std::size_t>(t)] = cycle.Count;
            if (m_on[e]) {
                int draws[2];
                OffsetDraws(e, length, draws[0], draws[1]);
                for (int range : draws)
                    if (range > 0) {
                        cycle.Ranges[static_cast<std::size_t>(cycle.Count++)] = range;
                        cycle.Largest = std::max(cycle.Largest, range);
                    }
            }
        }
        cycle.Before[8] = cycle.Count;
        return cycle;
    }

    // The ranges the scan offsets of direction d are drawn from, rows first; 0 = no draw.
    void OffsetDraws(int d, int length, int& rowDraw, int& columnDraw) const {
        rowDraw = kDirections[d].RowStep == 0 ? m_height
                  : m_height > length         ? m_height - length
                                              : 0;
        columnDraw = kDirections[d].ColumnStep == 0 ? m_width
                     : m_width > length             ? m_width - length
                                                    : 0;
    }

    // The start rows and columns of direction d from which the whole word lies in the grid.
    void StartRanges(int d, int length, Range& rows, Range& columns) const {
        rows = {1, m_height};
        columns = {1, m_width};
        if (kDirections[d].RowStep < 0)
            rows = {length, m_height};
        else if (kDirections[d].RowStep > 0)
            rows = {1, m_height - length + 1};
        if (kDirections[d].ColumnStep > 0)
            columns = {1, m_width - length + 1};
        else if (kDirections[d].ColumnStep < 0)
            columns = {length, m_width};
    }

    bool PlaceWord(int w, int d) {
        const int length = m_word->Length;
        Range rows, columns;
        StartRanges(d, length, rows, columns);

        // Whether a start cell passes depends on the grid only, not on where the scan
        // starts; when none does, the scan's offsets are drawn but not worked out.
        const bool possible = length == 0 ? m_requirement <= 0 : AnyPasses(d, rows, columns);
        int rowDraw, columnDraw;
        OffsetDraws(d, length, rowDraw, columnDraw);
        if (!possible) {
            SkipLater(rowDraw);
            SkipLater(columnDraw);
            return false;
        }
        FlushSkips();
        // The offsets where the scan starts; the row offset is drawn first.
        const int u = rowDraw > 0 ? m_random.Random(rowDraw) : 0;
        const int v = columnDraw > 0 ? m_random.Random(columnDraw) : 0;

        Range rowsA{rows.Lo + u, rows.Hi};
        Range rowsB{rows.Lo, rows.Lo + u - 1};
        if (d == kUpRight) {
            rowsA = {rows.Hi - u + 1, rows.Hi};
            rowsB = {rows.Lo, rows.Hi - u};
        }
        const Range columnsA{columns.Lo + v, columns.Hi};
        const Range columnsB{columns.Lo, columns.Lo + v - 1};
        const bool rowsFirst = d == kRight || d == kLeft;
        const std::array<std::pair<Range, Range>, 4> blocks{{
            {rowsA, columnsA},
            rowsFirst ? std::pair{rowsB, columnsA} : std::pair{rowsA, columnsB},
            rowsFirst ? std::pair{rowsA, columnsB} : std::pair{rowsB, columnsA},
            {rowsB, columnsB},
        }};

        if (length == 0) {
            // Nothing to examine: the first start cell of the scan passes.
            for (const auto& [r, c] : blocks)
                if (!r.Empty() && !c.Empty())
                    return Lay(w, d, r.Lo, c.Lo);
            return false;
        }
        // The rows with a start cell that passes among columns A and among columns B, so
        // that each block goes straight to its first such row.
        const DirectionCandidates& candidates = m_candidates[d];
        const Mask* fits = candidates.Fits.data();
        const Mask* counts = fits;
        Mask flip = 0;
        if (m_requirement < 0) {
            counts = candidates.AtLeast[static_cast<std::size_t>(m_requirement + 2)].data();
            flip = ~Mask{0};
        } else if (m_requirement > 0) {
            counts = candidates.AtLeast[static_cast<std::size_t>(m_requirement - 1)].data();
        }
        const Mask bitsA = ColumnMask(columnsA);
        const Mask bitsB = ColumnMask(columnsB);
        Mask rowsWithA, rowsWithB;
        row_masks::RowsHolding(fits, counts, flip, bitsA, bitsB, rowsWithA, rowsWithB);
        // Only the start rows count: the others may hold what an earlier search left.
        rowsWithA &= ColumnMask(rows);
        rowsWithB &= ColumnMask(rows);
        for (const auto& [blockRows, blockColumns] : blocks) {
            const Mask columnBits = ColumnMask(blockColumns);
            const Mask blockRowBits =
                (columnBits == bitsA ? rowsWithA : rowsWithB) & ColumnMask(blockRows);
            if (columnBits == 0 || blockRowBits == 0)
                continue;
            const int r = std::countr_zero(blockRowBits) + 1;
            const Mask hits = fits[r] & (counts[r] ^ flip) & columnBits;
            return Lay(w, d, r, std::countr_zero(hits) + 1);
        }
        return false;
    }

    // The directions, as bits 1 << d, that are switched on and have a start cell that passes,
    // once all are known.
    unsigned PassingDirections() const {
        unsigned passing = 0;
        for (int d = 1; d <= 8; ++d) {
            if ((m_fitting >> d & 1) != 0 &&
                (m_requirement == 0 || (m_candidates[d].Passes >> (m_requirement + 2) & 1) != 0))
                passing |= 1U << d;
        }
        return passing;
    }

    // True when some start cell of direction d fits the word and meets the current crossing
    // requirement. Works out as little as that needs and keeps it for the word's next tries.
    bool AnyPasses(int d, Range rows, Range columns) {
        DirectionCandidates& candidates = m_candidates[d];
        if ((m_known >> d & 1) == 0)
            FindFits(d, rows, columns, candidates);
        if ((m_fitting >> d & 1) == 0)
            return false;
        if (m_requirement == 0)
            return true;
        return (candidates.Passes >> (m_requirement + 2) & 1) != 0;
    }

    // Returns the directions that are on and fit, as bits 1 << d, and works out which of them
    // pass each requirement (PassingAt).
    unsigned FindFitsEverywhere() {
        m_passMatrix = 0;
        const unsigned found =
            row_masks::FindFitsEverywhere({m_height, m_width, m_word->Length}, m_free.data(),
                                          m_wordLetters.data(), m_fitRows) &
            m_onBits;
        m_known = 0x1FE;
        m_fitting = found;
        if (m_firstRequirement == 0) {
            // Every start cell that fits passes, and crossings are never counted.
            for (int d = 1; d <= 8; ++d)
                m_passMatrix |= std::uint64_t{(found >> d & 1) != 0} << (16 + d - 1);
            return found;
        }
        m_allCrossings.Height = m_height;
        m_allCrossings.Requirement = m_firstRequirement;
        m_allCrossings.Length = m_word->Length;
        m_allCrossings.Directions = found;
        row_masks::CountCrossingsEverywhere(m_allCrossings);
        for (unsigned bits = found; bits != 0; bits &= bits - 1) {
            const int d = std::countr_zero(bits);
            const unsigned passes = m_crossings[static_cast<std::size_t>(d)].Passes;
            m_candidates[d].Passes = passes;
            // Bit i of Passes to bit 8 i: the seven copies that the product lays side by
            // side, seven bits apart, never overlap, and copy i puts bit i there.
            const std::uint64_t spread =
                (std::uint64_t{passes} * 0x0000040810204081ULL) & 0x0001010101010101ULL;
            m_passMatrix |= spread << (d - 1);
        }
        return found;
    }

    // The directions, as bits 1 << d, that pass requirement q, from the last search of all
    // directions.
    unsigned PassingAt(int q) const {
        return static_cast<unsigned>(m_passMatrix >> (8 * (q + 2)) & 0xFF) << 1;
    }

    // Finds the start cells that fit and, for every requirement but "always", counts their
    // crossings on the way, as the requirement only ever falls to 0 from where it starts.
    void FindFits(int d, Range rows, Range columns, DirectionCandidates& candidates) {
        m_known |= 1U << d;
        if (rows.Empty() || columns.Empty())
            return;
        row_masks::Crossings crossings;
        const bool counts = m_requirement != 0;
        if (counts)
            for (std::size_t i = 0; i < crossings.AtLeast.size(); ++i)
                crossings.AtLeast[i] = candidates.AtLeast[i].data();
        if (row_masks::FindFits(
                {d, rows.Lo, rows.Hi - rows.Lo + 1, ColumnMask(columns), m_word->Length},
                m_free.data(), m_wordLetters.data(), candidates.Fits.data(),
                counts ? &crossings : nullptr))
            m_fitting |= 1U << d;
        candidates.Passes = crossings.Passes;
    }

    bool Lay(int w, int d, int r, int c) {
        const PreparedWord& word = *m_word;
        const int step = CellStep(d);
        const int p0 = (r - 1) * kSide + c;
        for (int k = 0; k < word.Length; ++k) {
            const int row = r + k * kDirections[d].RowStep;
            const Mask bit = Mask{1} << (c + k * kDirections[d].ColumnStep - 1);
            m_freeCells -= (m_free[row] & bit) != 0 ? 1 : 0;
            m_free[row] &= ~bit;
            m_taken[row] |= bit;
            const int id = word.LetterIds[static_cast<std::size_t>(k)];
            m_letterRows[static_cast<std::size_t>(id)][row] |= bit;
        }
        m_lettersInGrid |= word.Holds;
        m_direction[w] = d;
        m_start[w] = static_cast<std::int16_t>(p0);
        m_end[w] = static_cast<std::int16_t>(p0 + (word.Length - 1) * step);
        return true;
    }

    // The placed words' letters, in a grid whose free cells are blank.
    void WriteGrid() {
        unsigned char* grid = m_working.Data() + PuzzleRecord::kWordGridOffset;
        std::memcpy(grid, m_emptyGrid.data(), m_emptyGrid.size());
        for (int w = 1; w <= m_count; ++w) {
            if (!m_placed[w])
                continue;
            const PreparedWord& word = m_words[w];
            const int step = CellStep(m_direction[w]);
            for (int k = 0; k < word.Length; ++k)
                grid[m_start[w] + k * step - 1] = word.Letters[static_cast<std::size_t>(k)];
        }
    }

    // Only the bottom rows and the right-hand columns go; row 1 and column 1 always stay.
    void Shrink() {
        int height = m_height;
        while (height >= 2 && m_taken[height] == 0)
            --height;
        Mask columns = 0;
        for (int r = 1; r <= m_height; ++r)
            columns |= m_taken[r];
        int width = m_width;
        while (width >= 2 && (columns & (Mask{1} << (width - 1))) == 0)
            --width;
        m_working.SetGridWidth(static_cast<std::int16_t>(width));
        m_working.SetGridHeight(static_cast<std::int16_t>(height));
    }

    // Placed words first, then the others, each in byte order, with their clues and cells.
    void WriteEntries() {
        m_flags = {};
        int entry = 0;
        for (int pass = 0; pass < 2; ++pass) {
            const bool placed = pass == 0;
            for (int i = 1; i <= m_count; ++i) {
                const int w = m_byteOrder[i];
                if (m_placed[w] != placed)
                    continue;
                ++entry;
                if (m_written[entry] != m_source[w])
                    CopyEntry(entry, m_source[w]);
                bytes::SetI16(m_working.Data() + PuzzleRecord::StartCellOffset(entry), m_start[w]);
                bytes::SetI16(m_working.Data() + PuzzleRecord::EndCellOffset(entry), m_end[w]);
                m_flags[static_cast<std::size_t>(entry - 1)] = placed;
            }
        }
        m_working.SetWordCount(static_cast<std::int16_t>(m_placedCount));
    }
};

// The four slots of a run. A slot that already holds an attempt of this run differs from
// the next attempt only where attempts write, so only those bytes are copied into it.
class Keeper {
public:
    Keeper(CandidateSlots& slots, int wordCount) : m_slots(slots), m_wordCount(wordCount) {
        for (CandidateSlot& slot : slots)
            slot.Score = 0;
    }

    // Whether an attempt with this score would go into a slot.
    bool Keeps(int score) const { return score > m_slots.back().Score; }

    // Slots hold the best four attempts; equal scores keep the earlier attempt higher.
    void Keep(int score, const PuzzleRecord& puzzle, const PlacedFlags& flags) {
        std::size_t at = 0;
        while (at < m_slots.size() && score <= m_slots[at].Score)
            ++at;
        if (at == m_slots.size())
            return;
        for (std::size_t s = m_slots.size() - 1; s > at; --s) {
            CopyPuzzle(s, m_slots[s - 1].Puzzle, m_ofThisRun[s - 1]);
            m_slots[s].Score = m_slots[s - 1].Score;
            m_slots[s].Placed = m_slots[s - 1].Placed;
        }
        CopyPuzzle(at, puzzle, true);
        m_slots[at].Score = score;
        m_slots[at].Placed = flags;
    }

private:
    void CopyPuzzle(std::size_t s, const PuzzleRecord& from, bool fromThisRun) {
        if (fromThisRun && m_ofThisRun[s]) {
            CopyAttemptBytes(m_slots[s].Puzzle, from, m_wordCount);
        } else {
            m_slots[s].Puzzle = from;
            m_ofThisRun[s] = fromThisRun;
        }
    }

    CandidateSlots& m_slots;
    const int m_wordCount;
    std::array<bool, 4> m_ofThisRun{};
};

} // namespace

BuildOutcome BuildThePuzzles(PuzzleRecord& working, const ShapeRecord& shape,
                             const CreateOptions& options, const OffensiveWordList& filter,
                             RandomSource& random, CandidateSlots& slots,
                             const BuildProgress* progress) {
    BuildOutcome outcome;
    auto builder = std::make_unique<Builder>(working, shape, options, filter, random);
    const int attempts = std::clamp(options.Attempts, 1, 999);
    const bool reports = attempts >= 2 && progress != nullptr;
    const int wordCount = builder->WordCount();
    Keeper keeper(slots, wordCount);

    int attempt = 0;
    int rejectedInARow = 0;
    do {
        ++attempt;
        if (reports && progress->AttemptStarted)
            progress->AttemptStarted(attempt);
        builder->Attempt();
        if (builder->SpellsAListedWord()) {
            ++outcome.RejectedArrangements;
            // Repeated under the same number, up to the bound.
            if (++rejectedInARow == kRejectionsPerAttempt) {
                rejectedInARow = 0;
                ++outcome.GivenUpAttempts;
            } else {
                --attempt;
            }
        } else {
            rejectedInARow = 0;
            if (keeper.Keeps(builder->Placed())) {
                builder->WriteAttempt();
                keeper.Keep(builder->Placed(), working, builder->Flags());
            }
        }
        // Four complete grids cannot be bettered.
        if (slots.back().Score == wordCount)
            attempt = attempts;
        if (reports && progress->AbortRequested && progress->AbortRequested())
            outcome.Aborted = true;
    } while (!outcome.Aborted && attempt != attempts);

    outcome.LastAttempt = attempt;
    if (slots.front().Score == 0) {
        const DirectionSet& d = options.Directions;
        const bool anyDirection = d.Up || d.UpRight || d.Right || d.DownRight || d.Down ||
                                  d.DownLeft || d.Left || d.UpLeft;
        // An arrangement without a word leaves only blank cells, which no listed word
        // matches; so a rejection means that words were placed.
        outcome.Cause = !anyDirection                      ? EmptyRunCause::NoDirection
                        : outcome.Aborted                  ? EmptyRunCause::Aborted
                        : outcome.RejectedArrangements > 0 ? EmptyRunCause::FilterRefused
                                                           : EmptyRunCause::NothingFitted;
    }
    builder->Restore();
    return outcome;
}

std::optional<Message> EmptyRunMessage(EmptyRunCause cause) {
    switch (cause) {
    case EmptyRunCause::None:
        break;
    case EmptyRunCause::NoDirection:
        return Message{"No direction is switched on, so no word can be placed.  Please choose at "
                       "least one direction.",
                       "Notice"};
    case EmptyRunCause::NothingFitted:
        return Message{"None of the words fitted into the puzzle's shape.  Please choose a larger "
                       "shape or shorter words.",
                       "Notice"};
    case EmptyRunCause::Aborted:
        return Message{"The creation was aborted before any puzzle was kept.", "Notice"};
    case EmptyRunCause::FilterRefused:
        return Message{"Every arrangement of the words spelt an \"offensive\" word, so no puzzle "
                       "was kept.  Please change the word list.",
                       "Notice"};
    }
    return std::nullopt;
}

} // namespace vorlane
