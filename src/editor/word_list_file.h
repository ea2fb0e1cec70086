#pragma once

#include "core/message.h"
#include "editor/puzzle_input.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Word list text files: one entry a line, in three forms, moved between them and the rows of
// the puzzle editor's word and clue grid.
namespace vorlane {

// The line forms, numbered as the "Import Option" and "Export Option" settings keep them.
enum class WordListForm { Words = 1, Clues = 2, WordsAndClues = 3 };

// The form of a setting's value; a value outside 1..3 gives the words form.
WordListForm WordListFormOf(int setting);

// The longest line read from a file; the rest of a longer line is skipped.
inline constexpr std::size_t kWordListLineLength = 255;
// The width a word is padded to in the words-and-clues form.
inline constexpr std::size_t kWordListWordWidth = 31;

// The separator of the words-and-clues form as the "Sep Char" setting gives it: an empty
// (zero) value counts as ':'.
char SeparatorOf(char setting);

// A line of the words-and-clues form: the trimmed word padded with spaces to 31 characters
// (a longer word is not padded), the separator, one space and the trimmed clue.
std::string WordAndClueLine(std::string_view word, std::string_view clue, char separator);

// The entries of a word list file's bytes, in file order: every line (ended by CR LF, LF or
// CR) cut to 255 characters and trimmed, blank ones left out. A file in UTF-8 (with a byte
// order mark, or well-formed with characters beyond ASCII) is taken as such and its entries
// turned into Windows-1252, a character without a Windows-1252 form becoming '?'; any other
// file is Windows-1252 already.
std::vector<std::string> WordListEntries(std::string_view bytes);

// Reads the entries of a file. Nothing when it cannot be opened or is no regular file; a
// failing read throws IoError.
std::optional<std::vector<std::string>> ReadWordListFile(const std::string& path);

// The order of the import and export lists: without regard to letter case, as the program's
// sorted lists keep it; equal entries stay in the order they came in, duplicates included.
void SortWordListEntries(std::vector<std::string>& entries);

// One line of the export list, with the used mark of its grid row (the word is in the
// generated grid).
struct ExportEntry {
    std::string Text;
    bool Used = false;
};

// The export list from the editor's rows (row 1 first) and their used marks, sorted: the
// trimmed words or trimmed clues that are not empty, or for the words-and-clues form a line
// for every row with a word or a clue.
std::vector<ExportEntry> ExportEntries(const std::vector<PuzzleInput::Row>& rows,
                                       const std::vector<bool>& used, WordListForm form,
                                       char separator);

// The bytes of a word list file: each line followed by CR LF.
std::string WordListFileBytes(const std::vector<std::string>& lines);
// Writes the file beside path and renames it over path. False when it cannot be created; a
// later write failure throws IoError.
bool WriteWordListFile(const std::string& path, const std::vector<std::string>& lines);

// The question asked before importing more entries than the grid's free capacity when n rows
// have words and s entries are selected; nothing when all fit.
std::optional<Message> TooManyWordsQuestion(int wordCount, int selectedCount);

// Puts the selected entries, in list order, into the free rows of the editor (row 1 first)
// while fewer than 330 rows have words. A row is free when its trimmed word is empty and, for
// the clue forms, its trimmed clue too; an entry finding no free row is skipped. Returns the
// rows (1-based) that were written.
std::vector<int> ImportEntries(std::vector<PuzzleInput::Row>& rows, int wordCount,
                               const std::vector<std::string>& selected, WordListForm form,
                               char separator);

// The messages of the import and export windows.
Message ImportOpenFailedMessage();   // "Unable to open import file."
Message NoSeparatorMessage();        // "No word/clue seperator character specified."
Message NothingSelectedMessage();    // "No words/clues selected for output.  ..."
Message ExportCreateFailedMessage(); // "Unable to create export file."

} // namespace vorlane
