#include "generate/word_filter.h"

#include "core/io_error.h"
#include "core/safe_file.h"
#include "core/text.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>

namespace vorlane {

namespace detail {

// An Aho-Corasick automaton over the words and their reversals, as a full transition
// table over the bytes that occur in some word (every other byte leads back to the root).
struct LineMatcher {
    std::array<std::uint16_t, 256> ByteClass{};
    int Classes = 1;
    std::vector<std::int32_t> Next;      // node * Classes + class
    std::vector<std::uint8_t> Length;    // length of the word ending at the node, 0 = none
    std::vector<std::int32_t> Output;    // nearest proper suffix node where a word ends, or -1
    std::vector<std::uint8_t> HasOutput; // a word ends at the node or at one of its suffixes
    // The same table with every node number times Classes, so that a step is an addition and
    // a load, and HasOutput by those numbers.
    std::vector<std::int32_t> ScaledNext;
    std::vector<std::uint8_t> ScaledHasOutput;
};

} // namespace detail

namespace {

using detail::LineMatcher;

constexpr int kSide = PuzzleRecord::kGridSide;

std::shared_ptr<const LineMatcher> BuildMatcher(const std::vector<std::string>& words) {
    auto m = std::make_shared<LineMatcher>();
    std::vector<std::string> patterns;
    for (const std::string& word : words) {
        if (word.empty() || word.size() > 255)
            continue;
        patterns.push_back(word);
        patterns.emplace_back(word.rbegin(), word.rend());
    }
    for (const std::string& p : patterns)
        for (char c : p) {
            auto& cls = m->ByteClass[static_cast<unsigned char>(c)];
            if (cls == 0)
                cls = static_cast<std::uint16_t>(m->Classes++);
        }
    const int classes = m->Classes;

    // The trie, with -1 for a missing edge.
    std::vector<std::int32_t> next(static_cast<std::size_t>(classes), -1);
    std::vector<std::uint8_t> length(1, 0);
    for (const std::string& p : patterns) {
        std::int32_t node = 0;
        for (char c : p) {
            const std::size_t at = static_cast<std::size_t>(node) * classes +
                                   m->ByteClass[static_cast<unsigned char>(c)];
            if (next[at] < 0) {
                next[at] = static_cast<std::int32_t>(length.size());
                length.push_back(0);
                next.resize(next.size() + static_cast<std::size_t>(classes), -1);
            }
            node = next[at];
        }
        length[static_cast<std::size_t>(node)] = static_cast<std::uint8_t>(p.size());
    }

    // Breadth first: failure links turn the trie into a complete transition table.
    const std::size_t nodes = length.size();
    std::vector<std::int32_t> fail(nodes, 0);
    m->Output.assign(nodes, -1);
    std::deque<std::int32_t> queue;
    for (int c = 0; c < classes; ++c) {
        std::int32_t& to = next[static_cast<std::size_t>(c)];
        if (to < 0 || c == 0) {
            to = 0;
        } else {
            queue.push_back(to);
        }
    }
    while (!queue.empty()) {
        const std::int32_t node = queue.front();
        queue.pop_front();
        const std::int32_t f = fail[static_cast<std::size_t>(node)];
        m->Output[static_cast<std::size_t>(node)] =
            length[static_cast<std::size_t>(f)] > 0 ? f : m->Output[static_cast<std::size_t>(f)];
        for (int c = 0; c < classes; ++c) {
            std::int32_t& to = next[static_cast<std::size_t>(node) * classes + c];
            const std::int32_t viaFail = next[static_cast<std::size_t>(f) * classes + c];
            if (to < 0 || c == 0) {
                to = viaFail;
            } else {
                fail[static_cast<std::size_t>(to)] = viaFail;
                queue.push_back(to);
            }
        }
    }
    m->HasOutput.resize(nodes);
    for (std::size_t n = 0; n < nodes; ++n)
        m->HasOutput[n] = length[n] > 0 || m->Output[n] >= 0;
    m->ScaledNext.resize(next.size());
    for (std::size_t i = 0; i < next.size(); ++i)
        m->ScaledNext[i] = next[i] * classes;
    m->ScaledHasOutput.resize(next.size());
    for (std::size_t n = 0; n < nodes; ++n)
        m->ScaledHasOutput[n * static_cast<std::size_t>(classes)] = m->HasOutput[n];
    m->Next = std::move(next);
    m->Length = std::move(length);
    return m;
}

// The four kinds of line, each scanned in the direction of its positive index step.
struct LineKind {
    int RowStep;
    int ColumnStep;
    int Step;
};
constexpr std::array<LineKind, 4> kKinds{
    {{0, 1, 1}, {1, 0, kSide}, {1, 1, kSide + 1}, {1, -1, kSide - 1}}};

// The grid's cells as the matcher's byte classes, for running the matcher along all lines
// of a kind, a few side by side. The grid is padded with class 0 at every side, which sends
// every state back to the start as a hole does, so that the diagonals can all be read row
// by row: a diagonal's cells before and after the grid only reset a matcher that is at the
// start anyway, and so do the lines beyond the last that make up a last group.
class LineClasses {
public:
    // Lines of a kind, by lane: rows by row, columns by column, down-right lines by column -
    // row + height, down-left lines by row + column.
    using Lanes = std::bitset<2 * kSide + 1>;

    LineClasses(const PuzzleRecord& puzzle, const LineMatcher& m)
        : m_width(puzzle.UsedWidth()), m_height(puzzle.UsedHeight()),
          m_stride(m_width + 2 * m_height + kGroup + 1),
          m_cells(static_cast<std::size_t>((m_height + kGroup + 1) * m_stride), 0),
          m_next(m.ScaledNext.data()), m_ends(m.ScaledHasOutput.data()) {
        const unsigned char* word = puzzle.Data() + PuzzleRecord::kWordGridOffset - 1;
        const unsigned char* fill = puzzle.Data() + PuzzleRecord::kFillGridOffset - 1;
        for (int r = 1; r <= m_height; ++r) {
            std::uint16_t* row = &m_cells[static_cast<std::size_t>(Index(r, 1))];
            const int first = PuzzleRecord::CellIndex(r, 1);
            for (int c = 0; c < m_width; ++c) {
                const unsigned char held = word[first + c];
                // Without branches, as free cells and letters alternate at random.
                const unsigned char shown = held == ' ' ? fill[first + c] : held;
                row[c] = static_cast<std::uint16_t>(m.ByteClass[shown] & -(held != 0));
            }
        }
    }

    // The lines of the kind on which the matcher reaches a state where a word ends.
    Lanes WordEnds(int kind) const {
        switch (kind) {
        case 0: // lane r: (r, 1), (r, 2), ..
            return Run(1, m_height, m_width, 1, [&](int r) { return Index(r, 1); });
        case 1: // lane c: (1, c), (2, c), ..
            return Run(1, m_width, m_height, m_stride, [&](int c) { return Index(1, c); });
        case 2: // lane i: (r, r + i - height) for r = 1..height
            return Run(1, m_width + m_height - 1, m_height, m_stride + 1,
                       [&](int i) { return Index(1, 1 + i - m_height); });
        default: // lane j: (r, j - r) for r = 1..height
            return Run(2, m_width + m_height, m_height, m_stride - 1,
                       [&](int j) { return Index(1, j - 1); });
        }
    }

private:
    static constexpr int kGroup = 4;

    // Row r, column c; columns 1 - height - 1 .. width + height + kGroup lie in the padding.
    int Index(int r, int c) const { return r * m_stride + c + m_height; }

    // Runs the matcher along lanes first..last, kGroup at once: each lane's line starts at
    // start(lane) and takes steps cells, stride apart.
    template <class Start>
    Lanes Run(int first, int last, int steps, int stride, Start&& start) const {
        Lanes lanes;
        const std::uint16_t* cells = m_cells.data();
        const std::int32_t* next = m_next;
        const std::uint8_t* ends = m_ends;
        for (int lane = first; lane <= last; lane += kGroup) {
            const std::uint16_t* at[kGroup];
            std::int32_t state[kGroup] = {};
            std::uint8_t ended[kGroup] = {};
            for (int i = 0; i < kGroup; ++i)
                at[i] = cells + start(lane + i);
            for (int t = 0, offset = 0; t < steps; ++t, offset += stride)
                for (int i = 0; i < kGroup; ++i) {
                    state[i] = next[state[i] + at[i][offset]];
                    ended[i] |= ends[state[i]];
                }
            for (int i = 0; i < kGroup && lane + i <= last; ++i)
                lanes[static_cast<std::size_t>(lane + i)] = ended[i] != 0;
        }
        return lanes;
    }

    const int m_width;
    const int m_height;
    const int m_stride;
    std::vector<std::uint16_t> m_cells;
    const std::int32_t* m_next;
    const std::uint8_t* m_ends;
};

// Runs the matcher along every line of the grid. For each word occurrence it asks
// counts(kind, firstCell, length, throughFreeCell), firstCell being the occurrence's cell
// with the lowest index; the first occurrence that counts ends the scan with true.
template <class Counts>
bool ScanLines(const PuzzleRecord& puzzle, const LineMatcher& m, Counts&& counts) {
    if (m.Length.size() <= 1)
        return false;
    const unsigned char* word = puzzle.Data() + PuzzleRecord::kWordGridOffset - 1;
    const unsigned char* fill = puzzle.Data() + PuzzleRecord::kFillGridOffset - 1;
    const int width = puzzle.UsedWidth();
    const int height = puzzle.UsedHeight();
    const int classes = m.Classes;

    auto scanLine = [&](int kind, int cell, int cells) {
        const int step = kKinds[static_cast<std::size_t>(kind)].Step;
        std::int32_t state = 0;
        int lastFree = -1;
        for (int t = 0; t < cells; ++t, cell += step) {
            unsigned char c = word[cell];
            if (c == 0) {
                state = 0;
                continue;
            }
            if (c == ' ') {
                c = fill[cell];
                lastFree = t;
            }
            state = m.Next[static_cast<std::size_t>(state) * classes + m.ByteClass[c]];
            if (!m.HasOutput[static_cast<std::size_t>(state)])
                continue;
            for (std::int32_t n = m.Length[static_cast<std::size_t>(state)] > 0
                                      ? state
                                      : m.Output[static_cast<std::size_t>(state)];
                 n >= 0; n = m.Output[static_cast<std::size_t>(n)]) {
                const int length = m.Length[static_cast<std::size_t>(n)];
                if (counts(kind, cell - (length - 1) * step, length, lastFree > t - length))
                    return true;
            }
        }
        return false;
    };

    // First all lines of a kind at once, side by side so that their matchers run in
    // parallel: a line on which the matcher never reaches a word's end holds no occurrence.
    // Only the others are read again, one by one, to look at their occurrences; a kind is
    // done before the next is looked at, so that a hit ends the search early.
    const LineClasses lines(puzzle, m);
    auto at = [](int lane) { return static_cast<std::size_t>(lane); };
    LineClasses::Lanes ends = lines.WordEnds(0);
    for (int r = 1; r <= height; ++r)
        if (ends[at(r)] && scanLine(0, PuzzleRecord::CellIndex(r, 1), width))
            return true;
    ends = lines.WordEnds(1);
    for (int c = 1; c <= width; ++c)
        if (ends[at(c)] && scanLine(1, PuzzleRecord::CellIndex(1, c), height))
            return true;
    ends = lines.WordEnds(2);
    for (int c = 1; c <= width; ++c)
        if (ends[at(c - 1 + height)] &&
            scanLine(2, PuzzleRecord::CellIndex(1, c), std::min(height, width - c + 1)))
            return true;
    for (int r = 2; r <= height; ++r)
        if (ends[at(1 - r + height)] &&
            scanLine(2, PuzzleRecord::CellIndex(r, 1), std::min(height - r + 1, width)))
            return true;
    ends = lines.WordEnds(3);
    for (int c = 1; c <= width; ++c)
        if (ends[at(1 + c)] && scanLine(3, PuzzleRecord::CellIndex(1, c), std::min(height, c)))
            return true;
    for (int r = 2; r <= height; ++r)
        if (ends[at(r + width)] &&
            scanLine(3, PuzzleRecord::CellIndex(r, width), std::min(height - r + 1, width)))
            return true;
    return false;
}

// The placed words as runs of cells along the kinds of line, for telling whether an
// occurrence lies wholly inside one of them along that word's own line.
class PlacedWords {
public:
    PlacedWords(const PuzzleRecord& puzzle, const PlacedFlags& placed) {
        const int count = puzzle.UsedWordCount();
        for (int entry = 1; entry <= count; ++entry)
            if (placed[static_cast<std::size_t>(entry - 1)])
                AddWord(puzzle, entry);
    }

    // The occurrence of length cells from cell on along the kind's positive direction.
    bool Inside(int kind, int cell, int length) const {
        for (const Run& run : m_runs) {
            if (length == 1) {
                if (run.Length == 1 ? cell == run.First : Holds(run, cell, 1))
                    return true;
            } else if (run.Kind == kind && Holds(run, cell, length)) {
                return true;
            }
        }
        return false;
    }

private:
    struct Run {
        int Kind; // -1 for a word of one letter, which lies along every kind of line
        int First;
        int Length;
    };

    static bool Holds(const Run& run, int cell, int length) {
        if (run.Kind < 0)
            return false;
        const int step = kKinds[static_cast<std::size_t>(run.Kind)].Step;
        const int offset = cell - run.First;
        return offset >= 0 && offset % step == 0 && offset / step + length <= run.Length;
    }

    void AddWord(const PuzzleRecord& puzzle, int entry) {
        const unsigned char* stored = puzzle.Data() + PuzzleRecord::WordOffset(entry);
        const int storedLength =
            std::min<int>(stored[0], static_cast<int>(PuzzleRecord::kWordCapacity));
        const int length = static_cast<int>(std::count_if(
            stored + 1, stored + 1 + storedLength, [](unsigned char c) { return c != ' '; }));
        const int start = puzzle.StartCell(entry);
        const int end = puzzle.EndCell(entry);
        if (length == 0 || start < 1 || start > PuzzleRecord::kCellCount || end < 1 ||
            end > PuzzleRecord::kCellCount)
            return;
        if (length == 1) {
            if (start == end)
                m_runs.push_back({-1, start, 1});
            return;
        }
        const int rows = PuzzleRecord::CellRow(end) - PuzzleRecord::CellRow(start);
        const int columns = PuzzleRecord::CellColumn(end) - PuzzleRecord::CellColumn(start);
        if (rows % (length - 1) != 0 || columns % (length - 1) != 0)
            return;
        int rowStep = rows / (length - 1);
        int columnStep = columns / (length - 1);
        if (std::abs(rowStep) > 1 || std::abs(columnStep) > 1 || (rowStep == 0 && columnStep == 0))
            return;
        if (rowStep < 0 || (rowStep == 0 && columnStep < 0)) {
            rowStep = -rowStep;
            columnStep = -columnStep;
        }
        int kind = 0;
        while (kKinds[static_cast<std::size_t>(kind)].RowStep != rowStep ||
               kKinds[static_cast<std::size_t>(kind)].ColumnStep != columnStep)
            ++kind;
        m_runs.push_back({kind, std::min(start, end), length});
    }

    std::vector<Run> m_runs;
};

// The built-in entries, each letter turned 13 places on in the alphabet so that the
// source does not read as a list of insults. Decoded, they are in alphabetical order.
constexpr std::array<const char*, OffensiveWordList::kBuiltInCount> kBuiltIn{
    "nany",       "nahf",   "nefr",   "nefrubyr", "nffubyr", "onfgneq", "ovgpu", "oybjwbo",
    "obyybpxf",   "obare",  "obbo",   "ohttre",   "ohgg",    "puvax",   "pyvg",  "pbpx",
    "pbpxfhpxre", "pbba",   "penc",   "phag",     "qntb",    "qvpx",    "qvyqb", "qlxr",
    "snt",        "snttbg", "snvel",  "shpx",     "tbbx",    "ubzb",    "ubaxl", "ubeal",
    "wvmm",       "xvxr",   "avttre", "betnfz",   "cravf",   "cvff",    "cbea",  "cevpx",
    "chax",       "chffl",  "dhrre",  "encr",     "ergneq",  "fpebghz", "frzra", "fuvg",
    "fyhg",       "fcnqr",  "fcvp",   "fhpx",     "gvgf",    "genzc",   "gjng",  "intvan",
    "jnax",       "juber"};

std::string Rot13(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>('a' + (c - 'a' + 13) % 26);
    return out;
}

} // namespace

GridWordSearch::GridWordSearch() : GridWordSearch(std::vector<std::string>{}) {}

GridWordSearch::GridWordSearch(const std::vector<std::string>& words)
    : m_matcher(BuildMatcher(words)) {}

bool GridWordSearch::FindOutsidePlacedWords(const PuzzleRecord& puzzle,
                                            const PlacedFlags& placed) const {
    // Most grids hold no listed word at all, so the placed words are only looked at once
    // an occurrence has turned up.
    std::optional<PlacedWords> words;
    return ScanLines(puzzle, *m_matcher, [&](int kind, int cell, int length, bool) {
        if (!words)
            words.emplace(puzzle, placed);
        return !words->Inside(kind, cell, length);
    });
}

bool GridWordSearch::FindThroughFreeCell(const PuzzleRecord& puzzle) const {
    return ScanLines(puzzle, *m_matcher,
                     [](int, int, int, bool throughFreeCell) { return throughFreeCell; });
}

OffensiveWordList::OffensiveWordList() {
    for (const char* entry : kBuiltIn)
        Append(Rot13(entry));
    Rebuild();
}

void OffensiveWordList::Rebuild() {
    // A grid line never holds a space where a word could be read (a free cell reads its
    // fill letter, and during creation that is still a space), so an entry that is blank or
    // holds a space between its letters would only ever match blank cells. Trailing spaces
    // of a hand-edited BADLIST.TXT line do not belong to the word.
    std::vector<std::string> words;
    for (const std::string& entry : m_entries) {
        std::string word = Trim(entry);
        if (!word.empty() && word.find(' ') == std::string::npos)
            words.push_back(std::move(word));
    }
    m_search = GridWordSearch(words);
}

void OffensiveWordList::Append(std::string_view entry) {
    m_entries.push_back(AsciiUpperCase(entry.substr(0, kEntryCapacity)));
}

bool OffensiveWordList::Add(std::string_view entry) {
    if (m_entries.size() >= static_cast<std::size_t>(kMaxEntries))
        return false;
    Append(entry);
    Rebuild();
    return true;
}

OffensiveWordList OffensiveWordList::Load(const std::string& programDir) {
    OffensiveWordList list;
    File file = File::Open(programDir + "/BADLIST.TXT", File::Mode::ReadOnly);
    if (!file.IsOpen())
        return list;
    // Lines end with CR LF or LF; a last line without an end still counts.
    std::vector<std::string> lines;
    const std::size_t wanted = static_cast<std::size_t>(kMaxEntries - kBuiltInCount);
    try {
        std::string line;
        std::array<char, 4096> buffer;
        std::uint64_t offset = 0;
        while (lines.size() < wanted) {
            const std::size_t got = file.ReadSomeAt(offset, buffer.data(), buffer.size());
            if (got == 0)
                break;
            offset += got;
            for (std::size_t i = 0; i < got && lines.size() < wanted; ++i) {
                if (buffer[i] != '\n') {
                    line.push_back(buffer[i]);
                    continue;
                }
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                lines.push_back(std::move(line));
                line.clear();
            }
        }
        if (lines.size() < wanted && !line.empty()) {
            if (line.back() == '\r')
                line.pop_back();
            lines.push_back(std::move(line));
        }
    } catch (const IoError&) {
        return list; // an unreadable file is passed over like a missing one
    }
    for (const std::string& line : lines)
        list.Append(line);
    list.Rebuild();
    return list;
}

bool TestBadWords(const PuzzleRecord& puzzle, const PlacedFlags& placed,
                  const OffensiveWordList& list) {
    return list.Search().FindOutsidePlacedWords(puzzle, placed);
}

} // namespace vorlane
