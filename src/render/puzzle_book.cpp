#include "render/puzzle_book.h"

#include "core/io_error.h"
#include "core/sorted_list.h"
#include "render/object_drawing.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace vorlane {

namespace {

// How far the page number and the answer heading keep from the paper's edge, and from the
// layout's objects. Most printers cannot print the outer quarter inch.
constexpr double kEdgeMargin = 0.25;
constexpr double kObjectGap = 0.05;
// The foot is searched in the lowest quarter of the page, the heading in the highest.
constexpr double kSearchShare = 0.25;
constexpr double kSearchStep = 1.0 / 64.0;

const char* const kMarkFont = "Arial";
constexpr int kPageNumberSize = 10;
constexpr int kHeadingSize = 12;
constexpr int kSmallestHeadingSize = 6;

// What a book keeps of one puzzle while it draws: its record is read again for each of its
// pages, so that a book of many puzzles does not hold all their records at once.
struct BookPuzzle {
    int Record = 0;
    std::string Title;
    std::uint64_t Seed = 0;
    int PuzzlePage = 0;
    int KeyPage = 0;
};

std::uint64_t NextSeed(RandomSource& random) {
    constexpr std::int32_t range = std::numeric_limits<std::int32_t>::max();
    const auto high = static_cast<std::uint64_t>(random.Random(range));
    const auto low = static_cast<std::uint64_t>(random.Random(range));
    return (high << 32) ^ low;
}

// The rectangles the layout's objects take on the page, in inches.
std::vector<InchRect> ObjectRects(const PuzzleRecord& printCopy, double scale) {
    const PageLayoutRecord layout(printCopy.PageLayout());
    std::vector<InchRect> rects;
    for (int k = 1; k <= layout.UsedObjectCount(); ++k) {
        InchRect rect = ObjectRect(layout.Object(k), scale);
        if (rect.Left > rect.Right)
            std::swap(rect.Left, rect.Right);
        if (rect.Top > rect.Bottom)
            std::swap(rect.Top, rect.Bottom);
        rects.push_back(rect);
    }
    return rects;
}

bool Free(const InchRect& box, const std::vector<InchRect>& objects) {
    return std::none_of(objects.begin(), objects.end(), [&box](const InchRect& o) {
        return box.Left < o.Right + kObjectGap && box.Right > o.Left - kObjectGap &&
               box.Top < o.Bottom + kObjectGap && box.Bottom > o.Top - kObjectGap;
    });
}

// A line of text placed on the page where no object is: the first free spot of the band
// along the foot (or the head), trying the middle of the page, then its left and right.
// Where the objects leave no room, the line goes to the middle of the edge all the same.
void AddMark(RecordedPage& page, const std::vector<InchRect>& objects, const std::string& text,
             FontSpec font, bool atFoot, const TextMetrics& metrics) {
    const double pageWidth = page.Run.Results.PageWidth > 0 ? page.Run.Results.PageWidth : 8.5;
    const double pageHeight = page.Run.Results.PageHeight > 0 ? page.Run.Results.PageHeight : 11.0;
    const double room = pageWidth - 2 * kEdgeMargin;
    font.Name = kMarkFont;
    while (font.Size > kSmallestHeadingSize && metrics.TextWidth(font, text) > room)
        --font.Size;
    const double width = metrics.TextWidth(font, text);
    const double ascent = metrics.Ascent(font);
    const double height = LineHeight(metrics, font);

    const double middle = (pageWidth - width) / 2;
    const double lefts[] = {middle, kEdgeMargin, pageWidth - kEdgeMargin - width};
    const double nearest = atFoot ? pageHeight - kEdgeMargin - height : kEdgeMargin;
    const double limit = pageHeight * kSearchShare;
    std::optional<InchPoint> spot;
    for (double shift = 0; !spot && shift <= limit; shift += kSearchStep) {
        const double top = atFoot ? nearest - shift : nearest + shift;
        for (double left : lefts) {
            if (Free({left, top, left + width, top + height}, objects)) {
                spot = InchPoint{left, top};
                break;
            }
        }
    }
    if (!spot)
        spot = InchPoint{middle, nearest};

    page.Stream.Ops.push_back(report_op::SetFont{font});
    page.Stream.Ops.push_back(report_op::SetTextTransparent{true});
    page.Stream.Ops.push_back(report_op::PrintText{spot->X, spot->Y + ascent, text});
}

std::string PageNumberText(int page) {
    return "Page " + std::to_string(page);
}

std::string AnswerHeading(const std::string& title, int puzzlePage) {
    return "Answer Key: " + title + " (page " + std::to_string(puzzlePage) + ")";
}

// The record as the book prints it: its own page layout, or the book's.
PuzzleRecord PrintCopyOf(const CollectionFile& file, int record, const BookOptions& options) {
    PuzzleRecord printCopy;
    if (!file.Read(record, printCopy))
        throw IoError("Unable to open " + file.Path() + ".");
    if (options.Layout)
        std::copy(options.Layout->Data(), options.Layout->Data() + PageLayoutRecord::kSize,
                  printCopy.PageLayout().data());
    return printCopy;
}

BookPage DrawPage(const CollectionFile& file, const Settings& settings,
                  const BookOptions& bookOptions, const BookPuzzle& puzzle, bool answerKey,
                  const TextMetrics& metrics, const PictureLoader& pictures) {
    const PuzzleRecord printCopy = PrintCopyOf(file, puzzle.Record, bookOptions);
    PrintOptions options = PrintOptions::ForPrintCopy(settings, printCopy);
    options.AnswerKey = answerKey;
    // Both pages of a puzzle from one seed, so that its scrambled words agree.
    RandomSource random(puzzle.Seed);
    BookPage page;
    page.Page = RecordPage(printCopy, options, metrics, random, pictures);
    page.Record = puzzle.Record;
    page.AnswerKey = answerKey;
    page.PageNumber = answerKey ? puzzle.KeyPage : puzzle.PuzzlePage;
    page.PuzzlePageNumber = puzzle.PuzzlePage;

    const std::vector<InchRect> objects = ObjectRects(printCopy, page.Page.Run.Results.Scale);
    FontSpec font;
    font.Size = kPageNumberSize;
    AddMark(page.Page, objects, PageNumberText(page.PageNumber), font, true, metrics);
    if (answerKey) {
        FontSpec heading;
        heading.Size = kHeadingSize;
        heading.Bold = true;
        AddMark(page.Page, objects, AnswerHeading(puzzle.Title, puzzle.PuzzlePage), heading, false,
                metrics);
    }
    return page;
}

} // namespace

std::vector<int> BookRecords(const CollectionListing& listing,
                             const std::optional<std::string>& category) {
    std::vector<SortedList::Item> categories;
    for (std::size_t i = 0; i < listing.CategoryList.size(); ++i)
        categories.push_back({listing.CategoryList[i], static_cast<std::int64_t>(i)});
    SortedList categoryBox;
    categoryBox.Assign(std::move(categories));

    std::vector<std::int64_t> chosen;
    if (category) {
        // The category as typed when the collection has it, else as the category box finds
        // it, without regard to case.
        const auto exact =
            std::find(listing.CategoryList.begin(), listing.CategoryList.end(), *category);
        if (exact != listing.CategoryList.end()) {
            chosen.push_back(exact - listing.CategoryList.begin());
        } else if (const int found = categoryBox.FindExact(*category); found >= 0) {
            chosen.push_back(categoryBox.Value(found));
        }
    } else {
        for (const SortedList::Item& item : categoryBox.Items())
            chosen.push_back(item.Value);
    }

    std::vector<int> records;
    for (std::int64_t index : chosen) {
        std::vector<SortedList::Item> titles;
        for (const TitleEntry& entry : listing.TitleList)
            if (KeyCategory(entry.Key) == index)
                titles.push_back({entry.Title, KeyRecord(entry.Key)});
        SortedList puzzleBox;
        puzzleBox.Assign(std::move(titles));
        for (const SortedList::Item& item : puzzleBox.Items())
            records.push_back(static_cast<int>(item.Value));
    }
    return records;
}

Book MakeBook(const CollectionFile& file, const std::vector<int>& records, const Settings& settings,
              const BookOptions& options, const TextMetrics& metrics, const PictureLoader& pictures,
              RandomSource& random, const BookProgress& progress) {
    Book book;
    std::vector<BookPuzzle> puzzles;
    for (int record : records) {
        const PuzzleRecord printCopy = PrintCopyOf(file, record, options);
        BookPuzzle puzzle;
        puzzle.Record = record;
        puzzle.Title = printCopy.Title();
        const std::string& title = puzzle.Title;
        if (!printCopy.Generated()) {
            book.Warnings.push_back({"The puzzle \"" + title + "\" (record " +
                                         std::to_string(record) +
                                         ") has never been generated and is left out of the book.",
                                     "Warning"});
            continue;
        }
        if (PrintOptions::ForPrintCopy(settings, printCopy).NumColumns < 1) {
            book.Warnings.push_back(
                {"The puzzle \"" + title + "\" (record " + std::to_string(record) +
                     ") is left out of the book: its page layout asks for no columns of words.",
                 "Warning"});
            continue;
        }
        puzzle.Seed = NextSeed(random);
        puzzles.push_back(std::move(puzzle));
    }

    const int count = static_cast<int>(puzzles.size());
    for (int i = 0; i < count; ++i) {
        BookPuzzle& puzzle = puzzles[static_cast<std::size_t>(i)];
        switch (options.AnswerKeys) {
        case AnswerKeyPlacement::End:
            puzzle.PuzzlePage = i + 1;
            puzzle.KeyPage = count + i + 1;
            break;
        case AnswerKeyPlacement::Pages:
            puzzle.PuzzlePage = 2 * i + 1;
            puzzle.KeyPage = 2 * i + 2;
            break;
        case AnswerKeyPlacement::None:
            puzzle.PuzzlePage = i + 1;
            break;
        }
    }

    // The pages in book order: each puzzle page, and where it goes each answer key.
    std::vector<std::pair<const BookPuzzle*, bool>> order;
    for (const BookPuzzle& puzzle : puzzles) {
        order.emplace_back(&puzzle, false);
        if (options.AnswerKeys == AnswerKeyPlacement::Pages)
            order.emplace_back(&puzzle, true);
    }
    if (options.AnswerKeys == AnswerKeyPlacement::End)
        for (const BookPuzzle& puzzle : puzzles)
            order.emplace_back(&puzzle, true);

    const int total = static_cast<int>(order.size());
    // A warning of a puzzle's run is told once, not again for its answer key.
    std::vector<std::pair<int, Message>> told;
    for (const auto& [puzzle, answerKey] : order) {
        BookPage page = DrawPage(file, settings, options, *puzzle, answerKey, metrics, pictures);
        for (const Message& warning : page.Page.Run.Warnings) {
            const std::pair<int, Message> key{puzzle->Record, warning};
            if (std::find(told.begin(), told.end(), key) != told.end())
                continue;
            told.push_back(key);
            book.Warnings.push_back(
                {PageNumberText(page.PageNumber) + " (\"" + puzzle->Title + "\"): " + warning.Text,
                 warning.Caption});
        }
        book.Pages.push_back(std::move(page));
        if (progress && !progress(static_cast<int>(book.Pages.size()), total)) {
            book.Cancelled = true;
            break;
        }
    }
    return book;
}

} // namespace vorlane
