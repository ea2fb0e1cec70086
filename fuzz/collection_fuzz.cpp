// Collection files and their journals from outside: listing, reading every puzzle, reading
// through whatever a journal beside the collection claims, and rolling that back.
#include "fuzz_input.h"

#include "core/collection_file.h"
#include "core/io_error.h"
#include "core/puzzle_lists.h"
#include "core/safe_file.h"
#include "shapes/shape_record.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// An odd first byte sends the rest of the input into a journal beside a two-record collection; an
// empty input or an even first byte makes the whole input the collection.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlane;
    // Half the inputs are collections, half are journals beside a small collection.
    if (size > 0 && data[0] % 2 == 1) {
        // Only the path is used; the collection content is written over it on the next lines.
        const std::string& path = fuzz::InputFile(nullptr, 0, ".VL3");
        // Two records of filler bytes give the journal something to point into.
        std::string record(PuzzleRecord::kSize, 'x');
        AtomicWriteFile(path, record + record);
        {
            // Scoped so the journal is closed before the collection is opened.
            std::ofstream journal(JournalPath(path), std::ios::binary | std::ios::trunc);
            journal.write(reinterpret_cast<const char*>(data + 1),
                          static_cast<std::streamsize>(size - 1));
        }
        // Reading and recovery sit in separate try blocks, so an IoError while reading still lets
        // RecoverJournal run.
        try {
            CollectionFile file(path);
            (void)file.List();
            PuzzleRecord read;
            for (int n = 0; n < file.Count(); ++n)
                file.Read(n, read);
        } catch (const IoError&) {
        }
        try {
            RecoverJournal(path);
        } catch (const IoError&) {
        }
        // Removed so the next input does not meet this input's journal.
        std::remove(JournalPath(path).c_str());
        return 0;
    }
    const std::string& path = fuzz::InputFile(data, size, ".VL3");
    CollectionFile file(path);
    PuzzleLists lists;
    try {
        // Each category is clicked in turn to fill the puzzle box, whose item values are record
        // numbers.
        lists.LoadInPuzzles(file);
        for (int c = 0; c < lists.CategoryBox().Count(); ++c) {
            lists.ClickCategory(c);
            for (const SortedList::Item& item : lists.PuzzleBox().Items()) {
                PuzzleRecord record;
                file.Read(static_cast<int>(item.Value), record);
                (void)record.PrintedWordCount();
                // Words are numbered from 1 up to the used count.
                for (int n = 1; n <= record.UsedWordCount(); ++n)
                    (void)record.Word(n).size();
                (void)ShapeRecord::FromPuzzle(record).CellsInShape();
            }
        }
    } catch (const IoError&) {
    }
    return 0;
}

std::vector<std::string> FuzzSeeds() {
    vorlane::PuzzleRecord record;
    record.SetCategory("Animals");
    record.SetTitle("Zoo");
    record.SetWordCount(2);
    record.SetWord(1, "LION");
    record.SetPlaced(1, true);
    std::string bytes(reinterpret_cast<const char*>(record.Data()), vorlane::PuzzleRecord::kSize);
    // The first seed swaps the record's first byte for a zero, which selects the collection
    // branch, and is two records long in all; the second starts with byte 1 for the journal
    // branch.
    return {std::string(1, '\0') + bytes.substr(1) + bytes,
            std::string("\1VLJRNL01") + std::string(40, '\0')};
}
