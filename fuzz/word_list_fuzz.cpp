// Word list text files from outside: reading their entries and putting them into the editor's
// rows in every form.
#include "fuzz_input.h"

#include "core/io_error.h"
#include "editor/word_list_file.h"

#include <optional>
#include <string>
#include <vector>

// An IoError or an unreadable list ends the run early.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlane;
    std::optional<std::vector<std::string>> entries;
    try {
        entries = ReadWordListFile(fuzz::InputFile(data, size, ".txt"));
    } catch (const IoError&) {
        return 0;
    }
    if (!entries)
        return 0;
    SortWordListEntries(*entries);
    for (WordListForm form :
         {WordListForm::Words, WordListForm::Clues, WordListForm::WordsAndClues}) {
        // Fresh rows for each form, so one form's import cannot leak into the next.
        std::vector<PuzzleInput::Row> rows(330);
        ImportEntries(rows, 0, *entries, form, ':');
        (void)ExportEntries(rows, {}, form, ':');
    }
    return 0;
}

std::vector<std::string> FuzzSeeds() {
    // Seeds cover padded separators, CRLF and blank lines, a byte-order mark, lone CRs, a clue
    // with no word and a 300-character run.
    return {"CAT                            : a pet\r\n\r\n  dog\r\n",
            "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9 : summer\n\r:only clue\r" + std::string(300, 'x')};
}
