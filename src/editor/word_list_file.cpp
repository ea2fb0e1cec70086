/*
 * Reads and writes word list text files and moves their entries to and from the puzzle editor's
 * rows. Reading loads the whole file and turns it into Windows-1252 when it looks like UTF-8. It
 * then splits the text into trimmed lines, and sorting is left to SortWordListEntries. Exporting
 * builds sorted entries from the rows, and the lines then go through WordListFileBytes to an
 * atomic write. Importing fills free rows in order and reports the rows it wrote. The form and the
 * separator decide how a line maps to a word and a clue.
 */
#include "editor/word_list_file.h"

#include "core/codepage.h"
#include "core/puzzle_record.h"
#include "core/safe_file.h"
#include "core/text.h"

#include <algorithm>
#include <array>

#include <sys/stat.h>

namespace vorlane {

namespace {

// A file of plain ASCII reads the same in both encodings, so it needs no conversion.
bool HasNonAscii(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string AsCp1252(std::string_view bytes) {
    // The UTF-8 byte order mark is dropped before conversion, so it never becomes part of the
    // first entry.
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (bytes.substr(0, bom.size()) == bom)
        return Utf8ToCp1252(bytes.substr(bom.size()));
    // Without a mark, the text is converted only when it has bytes above 127 and they form valid
    // UTF-8; any other text passes through unchanged.
    if (HasNonAscii(bytes) && IsValidUtf8(bytes))
        return Utf8ToCp1252(bytes);
    return std::string(bytes);
}

bool IsBlank(std::string_view text) {
    return Trim(text).empty();
}

} // namespace

WordListForm WordListFormOf(int setting) {
    switch (setting) {
    case 2:
        return WordListForm::Clues;
    case 3:
        return WordListForm::WordsAndClues;
    default:
        return WordListForm::Words;
    }
}

char SeparatorOf(char setting) {
    // Zero stands for a setting with no character.
    return setting == 0 ? ':' : setting;
}

std::string WordAndClueLine(std::string_view word, std::string_view clue, char separator) {
    // Padding lines up the separators of short words in a column: "cat" gets 28 spaces to reach 31
    // characters, then the separator, a space and the clue.
    std::string line = PadRight(Trim(word), kWordListWordWidth);
    line.push_back(separator);
    line.push_back(' ');
    line += Trim(clue);
    return line;
}

std::vector<std::string> WordListEntries(std::string_view bytes) {
    const std::string text = AsCp1252(bytes);
    std::vector<std::string> entries;
    auto take = [&entries](std::string_view line) {
        // The cut comes before the trim, so leading spaces count toward the limit: a line with 10
        // leading spaces keeps at most 245 characters of its text.
        std::string entry = Trim(line.substr(0, kWordListLineLength));
        if (!entry.empty())
            entries.push_back(std::move(entry));
    };
    std::size_t start = 0;
    while (start < text.size()) {
        // Splitting at either character handles CR LF, LF and a lone CR.
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            // The last line has no line ending; it is taken up to the end of the text.
            take(std::string_view(text).substr(start));
            break;
        }
        take(std::string_view(text).substr(start, end - start));
        start = end + 1;
        // Treats CR LF as one ending. Otherwise the LF would start an empty line, which take would
        // drop anyway.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return entries;
}

std::optional<std::vector<std::string>> ReadWordListFile(const std::string& path) {
    File file = File::Open(path, File::Mode::ReadOnly);
    // Only a regular file is a word list: a folder, a pipe or a device never ends or never
    // reads.
    struct stat info {};
    if (!file.IsOpen() || fstat(file.Descriptor(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    std::string bytes;
    std::array<char, 65536> buffer;
    for (;;) {
        // The read position is bytes.size(), so each read carries on where the last one ended; a
        // count of zero ends the loop.
        const std::size_t got = file.ReadSomeAt(bytes.size(), buffer.data(), buffer.size());
        if (got == 0)
            break;
        bytes.append(buffer.data(), got);
    }
    return WordListEntries(bytes);
}

void SortWordListEntries(std::vector<std::string>& entries) {
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
}

std::vector<ExportEntry> ExportEntries(const std::vector<PuzzleInput::Row>& rows,
                                       const std::vector<bool>& used, WordListForm form,
                                       char separator) {
    std::vector<ExportEntry> entries;
    // Rows beyond the record's word capacity are never exported, and a row without a used mark
    // counts as not used.
    const std::size_t count = std::min<std::size_t>(rows.size(), PuzzleRecord::kMaxWords);
    for (std::size_t i = 0; i < count; ++i) {
        const PuzzleInput::Row& row = rows[i];
        const bool isUsed = i < used.size() && used[i];
        switch (form) {
        case WordListForm::Words:
            if (!IsBlank(row.Word))
                entries.push_back({Trim(row.Word), isUsed});
            break;
        case WordListForm::Clues:
            if (!IsBlank(row.Clue))
                entries.push_back({Trim(row.Clue), isUsed});
            break;
        case WordListForm::WordsAndClues:
            // A row with only a clue still gives a line, its word part being all padding.
            if (!IsBlank(row.Word) || !IsBlank(row.Clue))
                entries.push_back({WordAndClueLine(row.Word, row.Clue, separator), isUsed});
            break;
        }
    }
    // Entries are sorted by text alone, so each used mark stays with its line and ties keep row
    // order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ExportEntry& a, const ExportEntry& b) {
                         return CompareNoCase(a.Text, b.Text) < 0;
                     });
    return entries;
}

std::string WordListFileBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        // Every line, the last included, ends in CR LF; an empty list gives an empty file.
        bytes += "\r\n";
    }
    return bytes;
}

bool WriteWordListFile(const std::string& path, const std::vector<std::string>& lines) {
    return AtomicWriteFile(path, WordListFileBytes(lines));
}

std::optional<Message> TooManyWordsQuestion(int wordCount, int selectedCount) {
    // With 325 words and 8 selected, the excess is 325 + 8 - 330 = 3, which gives "Last 3 words
    // will not be used."
    const int excess = wordCount + selectedCount - PuzzleRecord::kMaxWords;
    if (excess <= 0)
        return std::nullopt;
    // A single lost entry reads "Last word", without a count.
    const std::string lost = excess == 1 ? "word" : std::to_string(excess) + " words";
    return Message{"Too many words selected.  Last " + lost + " will not be used.  Continue?",
                   "Warning"};
}

std::vector<int> ImportEntries(std::vector<PuzzleInput::Row>& rows, int wordCount,
                               const std::vector<std::string>& selected, WordListForm form,
                               char separator) {
    std::vector<int> written;
    const std::size_t rowCount = std::min<std::size_t>(rows.size(), PuzzleRecord::kMaxWords);
    // n starts at the caller's word count and grows by one for each entry written; once it reaches
    // kMaxWords, the rest are not imported.
    int n = wordCount;
    for (const std::string& entry : selected) {
        if (n >= PuzzleRecord::kMaxWords)
            break;
        std::size_t free = 0;
        // The search starts at row 1 for every entry, so entries fill the earliest free rows in
        // turn. The clue forms also need an empty clue, so importing clues never overwrites an
        // existing one.
        while (free < rowCount && (!IsBlank(rows[free].Word) ||
                                   (form != WordListForm::Words && !IsBlank(rows[free].Clue))))
            ++free;
        // With no free row the entry is skipped. Rows only fill up, so every later entry is
        // skipped too.
        if (free == rowCount)
            continue;
        PuzzleInput::Row& row = rows[free];
        switch (form) {
        case WordListForm::Words:
            row.Word = Trim(entry);
            break;
        case WordListForm::Clues:
            row.Clue = Trim(entry);
            break;
        case WordListForm::WordsAndClues: {
            // Only the first separator splits, so a clue may contain the separator: "sun: star:
            // hot" gives word "sun" and clue "star: hot".
            const std::size_t at = entry.find(separator);
            if (at == std::string::npos) {
                row.Word = Trim(entry);
                // A line without a separator sets the word alone and empties the clue, which may
                // still hold spaces.
                row.Clue.clear();
            } else {
                row.Word = Trim(std::string_view(entry).substr(0, at));
                row.Clue = Trim(std::string_view(entry).substr(at + 1));
            }
            break;
        }
        }
        // Written rows are returned 1-based, matching the editor's numbering.
        written.push_back(static_cast<int>(free) + 1);
        ++n;
    }
    return written;
}

Message ImportOpenFailedMessage() {
    return {"Unable to open import file.", "Error"};
}

Message NoSeparatorMessage() {
    return {"No word/clue seperator character specified.", "Error"};
}

Message NothingSelectedMessage() {
    return {"No words/clues selected for output.  Please select the desired words/clues.", "Error"};
}

Message ExportCreateFailedMessage() {
    return {"Unable to create export file.", "Error"};
}

} // namespace vorlane
