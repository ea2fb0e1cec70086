#pragma once

#include "core/collection_file.h"
#include "core/message.h"
#include "core/random_source.h"
#include "core/settings.h"
#include "layouts/page_layout_record.h"
#include "render/report_renderer.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vorlane {

// Where a book puts the answer keys of its puzzles.
enum class AnswerKeyPlacement {
    End,   // all puzzle pages first, then their answer keys in the same order
    Pages, // each answer key right after its puzzle
    None,  // no answer keys
};

struct BookOptions {
    AnswerKeyPlacement AnswerKeys = AnswerKeyPlacement::End;
    // Every page drawn with this layout instead of each puzzle's own.
    std::optional<PageLayoutRecord> Layout;
};

// The record numbers of a book in the main window's order: categories as the category box
// sorts them, titles as the puzzle box sorts them within each. With a category (Windows-1252,
// compared as the main window compares), only that category's puzzles; empty when the
// collection has no such category.
std::vector<int> BookRecords(const CollectionListing& listing,
                             const std::optional<std::string>& category);

// One page of a book.
struct BookPage {
    RecordedPage Page;
    int Record = 0;           // the puzzle's record number in the collection
    bool AnswerKey = false;   // an answer key page
    int PageNumber = 0;       // 1-based, as printed at the foot of the page
    int PuzzlePageNumber = 0; // for an answer key, the page number of its puzzle
};

struct Book {
    std::vector<BookPage> Pages;
    // The renderer's warnings and the puzzles left out (never generated), in order.
    std::vector<Message> Warnings;
    // The progress asked to stop; Pages holds what was drawn before.
    bool Cancelled = false;
};

// Called after each page with the pages done and the pages the book will have; returning
// false cancels the book.
using BookProgress = std::function<bool(int done, int total)>;

// Draws the book of the given records of file: each puzzle page as the print options window
// would print it with the settings' defaults (the answer key switched off for puzzle pages and
// on for key pages, both from one seed), "Page N" at the foot of every page, outside the
// layout's objects, and each answer key page headed "Answer Key: TITLE (page N)" with its
// puzzle's page number. Throws IoError when the collection cannot be read.
Book MakeBook(const CollectionFile& file, const std::vector<int>& records, const Settings& settings,
              const BookOptions& options, const TextMetrics& metrics, const PictureLoader& pictures,
              RandomSource& random, const BookProgress& progress = {});

} // namespace vorlane
