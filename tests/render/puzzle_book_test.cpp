/*
 * Tests BookRecords and MakeBook, which turn records of a collection file into a numbered book of
 * rendered pages. Each Fixture writes its records to a temporary collection. Make builds a book
 * from chosen record indexes with fake metrics and pictures and a fresh seed of 7, so repeated
 * calls give the same book. The tests read each BookPage's drawing stream: Texts gathers its
 * PrintText operations in drawing order, and Arcs counts arcs, which mark found words on answer
 * key grids. Covered are record order and category filtering, answer key placement and page
 * numbers, where page marks go, scrambled keys, a shared layout, warnings, cancelling and
 * unreadable records.
 */
#include "render/puzzle_book.h"

#include "core/io_error.h"
#include "core/test_collections.h"
#include "render/render_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <variant>
#include <vector>

namespace vorlane::test {
namespace {

// A generated puzzle on the fixture's Letter layout: a title object at the top, a grid and a
// word list that ends an inch above the foot of the page.
PuzzleRecord BookPuzzle(const std::string& category, const std::string& title,
                        bool generated = true) {
    // The word list's bottom at 1000 of the page's 1100 design units leaves the last inch free for
    // page marks.
    PuzzleRecord record =
        MakePuzzle({MakeObject(PageObjectKind::Title, {50, 50, 800, 120}, 20),
                    MakeObject(PageObjectKind::PuzzleGrid, {100, 150, 750, 800}),
                    MakeObject(PageObjectKind::WordsClues, {100, 820, 750, 1000})},
                   {"ELEPHANT", "GIRAFFE", "HIPPOPOTAMUS", "CROCODILE"});
    record.SetCategory(category);
    record.SetTitle(title);
    record.SetGenerated(generated);
    return record;
}

struct Fixture {
    TempDir dir;
    // path and settings both use dir, which is declared first and so constructed first; the order
    // of these members matters.
    std::string path = dir.File("BOOK.VL3");
    FakeMetrics metrics;
    FakePictures pictures;
    Settings settings = Settings::Defaults(dir.Path());

    // All records are written before any test reads the file.
    explicit Fixture(const std::vector<PuzzleRecord>& records) { WriteCollection(path, records); }

    Book Make(const std::vector<int>& records, const BookOptions& options = {},
              const BookProgress& progress = {}) const {
        // A new RandomSource seeded with 7 on each call makes every book built from the same
        // arguments identical.
        RandomSource random(7);
        return MakeBook(CollectionFile(path), records, settings, options, metrics, pictures, random,
                        progress);
    }
};

std::vector<report_op::PrintText> Texts(const BookPage& page) {
    std::vector<report_op::PrintText> texts;
    for (const ReportOp& op : page.Page.Stream.Ops)
        if (const auto* text = std::get_if<report_op::PrintText>(&op))
            texts.push_back(*text);
    return texts;
}

bool HasText(const BookPage& page, const std::string& text) {
    const auto texts = Texts(page);
    return std::any_of(texts.begin(), texts.end(),
                       [&text](const report_op::PrintText& t) { return t.Text == text; });
}

int Arcs(const BookPage& page) {
    return static_cast<int>(std::count_if(
        page.Page.Stream.Ops.begin(), page.Page.Stream.Ops.end(),
        [](const ReportOp& op) { return std::holds_alternative<report_op::Arc>(op); }));
}

TEST(PuzzleBook, RecordsInTheMainWindowsOrder) {
    Fixture f({MakeRecord("Zoo", "Lions"), MakeRecord("animals", "Zebra"),
               MakeRecord("Zoo", "bears"), MakeRecord("animals", "Ants"),
               MakeRecord("Birds", "Owls")});
    const CollectionListing listing = CollectionFile(f.path).List();
    // Records sort by category, then by title, both without regard to case: animals Ants (3),
    // animals Zebra (1), Birds Owls (4), Zoo bears (2), Zoo Lions (0).
    EXPECT_EQ(BookRecords(listing, std::nullopt), (std::vector<int>{3, 1, 4, 2, 0}));
    EXPECT_EQ(BookRecords(listing, std::string("Zoo")), (std::vector<int>{2, 0}));
    // Found without regard to case, as the category box finds it.
    EXPECT_EQ(BookRecords(listing, std::string("ANIMALS")), (std::vector<int>{3, 1}));
    EXPECT_TRUE(BookRecords(listing, std::string("Fish")).empty());
    EXPECT_TRUE(BookRecords(CollectionListing{}, std::nullopt).empty());
}

TEST(PuzzleBook, CategoryWithCasesOfItsOwnIsTakenAsTyped) {
    Fixture f({MakeRecord("Zoo", "Lions"), MakeRecord("zoo", "Bears")});
    const CollectionListing listing = CollectionFile(f.path).List();
    // When two categories differ only in case, the exact spelling chooses between them.
    EXPECT_EQ(BookRecords(listing, std::string("zoo")), (std::vector<int>{1}));
    EXPECT_EQ(BookRecords(listing, std::string("Zoo")), (std::vector<int>{0}));
}

struct PlacementCase {
    AnswerKeyPlacement Placement;
    // Record, answer key, page number, puzzle page number of each page in order.
    std::vector<std::array<int, 4>> Pages;
};

TEST(PuzzleBook, AnswerKeyPlacementsAndNumbers) {
    // Record 1 was never generated: it is left out and the others close up.
    Fixture f(
        {BookPuzzle("Zoo", "Lions"), BookPuzzle("Zoo", "Moles", false), BookPuzzle("Zoo", "Apes")});
    // The asked order 2, 1, 0 is Apes, Moles, Lions; Moles is dropped with a warning.
    const std::vector<int> records = {2, 1, 0};
    const PlacementCase cases[] = {
        {AnswerKeyPlacement::End, {{2, 0, 1, 1}, {0, 0, 2, 2}, {2, 1, 3, 1}, {0, 1, 4, 2}}},
        {AnswerKeyPlacement::Pages, {{2, 0, 1, 1}, {2, 1, 2, 1}, {0, 0, 3, 3}, {0, 1, 4, 3}}},
        {AnswerKeyPlacement::None, {{2, 0, 1, 1}, {0, 0, 2, 2}}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Placement));
        BookOptions options;
        options.AnswerKeys = c.Placement;
        const Book book = f.Make(records, options);
        EXPECT_FALSE(book.Cancelled);
        ASSERT_EQ(book.Pages.size(), c.Pages.size());
        for (std::size_t i = 0; i < c.Pages.size(); ++i) {
            SCOPED_TRACE(i);
            const BookPage& page = book.Pages[i];
            EXPECT_EQ(page.Record, c.Pages[i][0]);
            EXPECT_EQ(page.AnswerKey, c.Pages[i][1] != 0);
            EXPECT_EQ(page.PageNumber, c.Pages[i][2]);
            // A puzzle page's PuzzlePageNumber is its own page number; a key page's number points
            // back to its puzzle.
            EXPECT_EQ(page.PuzzlePageNumber, c.Pages[i][3]);
            // The answer key grid marks the words; the puzzle page does not.
            EXPECT_EQ(Arcs(page) > 0, page.AnswerKey);
            EXPECT_TRUE(HasText(page, "Page " + std::to_string(page.PageNumber)));
            const std::string title = page.Record == 2 ? "Apes" : "Lions";
            const std::string heading =
                "Answer Key: " + title + " (page " + std::to_string(page.PuzzlePageNumber) + ")";
            EXPECT_EQ(HasText(page, heading), page.AnswerKey);
        }
        // The never-generated record gives one warning per book, not one per page.
        ASSERT_EQ(book.Warnings.size(), 1u);
        EXPECT_EQ(book.Warnings[0],
                  (Message{"The puzzle \"Moles\" (record 1) has never been generated and is left "
                           "out of the book.",
                           "Warning"}));
    }
}

TEST(PuzzleBook, PageMarksStayOutsideTheObjects) {
    // A word list that covers the middle of the foot pushes the number to a corner; a title
    // along the whole head pushes the heading below it.
    PuzzleRecord crowded =
        MakePuzzle({MakeObject(PageObjectKind::Title, {0, 0, 850, 100}, 20),
                    MakeObject(PageObjectKind::PuzzleGrid, {100, 150, 750, 800}),
                    MakeObject(PageObjectKind::WordsClues, {200, 820, 650, 1100})},
                   {"CAT", "DOG"});
    crowded.SetTitle("Crowded");
    Fixture f({BookPuzzle("Zoo", "Lions"), crowded});
    BookOptions options;
    options.AnswerKeys = AnswerKeyPlacement::Pages;
    const Book book = f.Make({0, 1}, options);
    ASSERT_EQ(book.Pages.size(), 4u);
    for (const BookPage& page : book.Pages) {
        SCOPED_TRACE(page.PageNumber);
        PuzzleRecord record;
        ASSERT_TRUE(CollectionFile(f.path).Read(page.Record, record));
        const PageLayoutRecord layout(record.PageLayout());
        // Scale turns design units into inches, so object bounds are multiplied by it before they
        // are compared with text boxes measured in inches.
        const double scale = page.Page.Run.Results.Scale;
        ASSERT_GT(scale, 0);
        // The marks are the last texts drawn: the number, then on a key page its heading.
        const auto texts = Texts(page);
        const std::size_t marks = page.AnswerKey ? 2 : 1;
        ASSERT_GE(texts.size(), marks);
        for (std::size_t m = texts.size() - marks; m < texts.size(); ++m) {
            const report_op::PrintText& text = texts[m];
            FontSpec font;
            // The number is measured at 10 points and the heading at 12.
            font.Size = m == texts.size() - marks ? 10 : 12;
            // A text's box runs from its ascent above the baseline Y to its descent below it, and
            // across its measured width from X.
            const Box box{text.X, text.Y - f.metrics.Ascent(font),
                          text.X + f.metrics.TextWidth(font, text.Text),
                          text.Y + f.metrics.Descent(font)};
            EXPECT_TRUE((Box{0, 0, 8.5, 11}).Contains(box)) << text.Text;
            for (int k = 1; k <= layout.UsedObjectCount(); ++k) {
                const DesignRect b = layout.Object(k).Bounds();
                // Two boxes are apart when one lies wholly to the left of, right of, above or
                // below the other; edges that touch count as apart.
                const bool apart = box.Right <= b.Left * scale || box.Left >= b.Right * scale ||
                                   box.Bottom <= b.Top * scale || box.Top >= b.Bottom * scale;
                EXPECT_TRUE(apart) << text.Text << " overlaps object " << k;
            }
            // The number must start below 8 inches and the heading end above 3, so each mark stays
            // at its own end of the page.
            if (m == texts.size() - marks)
                EXPECT_GT(box.Top, 8.0) << "the number is at the foot";
            else
                EXPECT_LT(box.Bottom, 3.0) << "the heading is at the head";
        }
    }
}

TEST(PuzzleBook, PageWithoutRoomGetsItsNumberAtTheMiddleOfTheFoot) {
    // A grid covering the whole page leaves no free place, so the number falls back to the middle
    // of the foot.
    PuzzleRecord full = MakePuzzle({MakeObject(PageObjectKind::PuzzleGrid, {0, 0, 850, 1100})});
    Fixture f({full});
    BookOptions options;
    options.AnswerKeys = AnswerKeyPlacement::None;
    const Book book = f.Make({0}, options);
    ASSERT_EQ(book.Pages.size(), 1u);
    const report_op::PrintText number = Texts(book.Pages[0]).back();
    EXPECT_EQ(number.Text, "Page 1");
    FontSpec font;
    font.Size = 10;
    const double width = f.metrics.TextWidth(font, "Page 1");
    // Centred, x = (8.5 − width) / 2. Its bottom is at 11 − 0.25 = 10.75 inches, a quarter inch
    // above the paper's edge.
    EXPECT_NEAR(number.X, (8.5 - width) / 2, 1e-9);
    EXPECT_NEAR(number.Y + f.metrics.Descent(font), 11 - 0.25, 1e-9);
}

TEST(PuzzleBook, AnswerKeyScramblesAsItsPuzzle) {
    Fixture f({BookPuzzle("Zoo", "Lions"), BookPuzzle("Zoo", "Apes")});
    f.settings.WordOption = 3; // scrambled words
    // The settings' answer key switch does not turn puzzle pages into keys.
    f.settings.AnswerKey = true;
    // With default options the keys follow both puzzles, so key i is page i + 2.
    const Book book = f.Make({0, 1});
    ASSERT_EQ(book.Pages.size(), 4u);
    auto words = [](const BookPage& page) {
        std::vector<std::string> list;
        // Only word entries are kept: texts of seven or more characters with no space. This drops
        // "Page n" and the headings, and every sample word has at least seven letters.
        for (const report_op::PrintText& text : Texts(page))
            if (text.Text.size() >= 7 && text.Text.find(' ') == std::string::npos &&
                text.Text != "Answer")
                list.push_back(text.Text);
        return list;
    };
    for (int i = 0; i < 2; ++i) {
        const BookPage& puzzle = book.Pages[static_cast<std::size_t>(i)];
        const BookPage& key = book.Pages[static_cast<std::size_t>(i + 2)];
        EXPECT_FALSE(puzzle.AnswerKey);
        EXPECT_EQ(Arcs(puzzle), 0);
        EXPECT_GT(Arcs(key), 0);
        EXPECT_FALSE(words(puzzle).empty());
        // The key lists its words scrambled exactly as on its puzzle.
        EXPECT_EQ(words(puzzle), words(key));
        // The longest sample word never appears as typed on a puzzle page, which shows the
        // scrambling took effect.
        EXPECT_FALSE(HasText(puzzle, "HIPPOPOTAMUS"));
    }
}

TEST(PuzzleBook, OneLayoutForEveryPage) {
    Fixture f({BookPuzzle("Zoo", "Lions"), BookPuzzle("Zoo", "Apes")});
    // A 6 by 9 inch paper with 600 by 900 design units and a grid as its only object.
    PageLayoutRecord layout = LetterLayout();
    layout.SetPaperName("Custom");
    layout.SetPageWidth(6);
    layout.SetPageHeight(9);
    layout.SetDesignWidth(600);
    layout.SetDesignHeight(900);
    layout.AddObject(MakeObject(PageObjectKind::PuzzleGrid, {50, 50, 550, 550}));
    BookOptions options;
    // options.Layout replaces each record's own layout, so all four pages take its size.
    options.Layout = layout;
    const Book book = f.Make({0, 1}, options);
    ASSERT_EQ(book.Pages.size(), 4u);
    for (const BookPage& page : book.Pages) {
        EXPECT_DOUBLE_EQ(page.Page.Run.Results.PageWidth, 6);
        EXPECT_DOUBLE_EQ(page.Page.Run.Results.PageHeight, 9);
        // No title object in this layout: the title shows only in the answer headings.
        EXPECT_FALSE(HasText(page, "Lions"));
    }
}

TEST(PuzzleBook, RendererWarningsNameTheirPageOnce) {
    PuzzleRecord tight = MakePuzzle({MakeObject(PageObjectKind::PuzzleGrid, {100, 150, 750, 800}),
                                     MakeObject(PageObjectKind::WordsClues, {100, 820, 120, 830})},
                                    {"ELEPHANT", "GIRAFFE"});
    PageObject words = PageLayoutRecord(tight.PageLayout()).Object(2);
    // With MakeFit off, the 20 by 10 unit word list is drawn at that size and the renderer warns
    // about the words.
    words.SetMakeFit(false);
    PageLayoutRecord layout(tight.PageLayout());
    layout.SetObject(2, words);
    // SetLayout stores the edited layout back into the record.
    SetLayout(tight, layout);
    tight.SetTitle("Tight");
    Fixture f({tight});
    const Book book = f.Make({0});
    ASSERT_EQ(book.Pages.size(), 2u);
    // Both the puzzle and its key draw the cramped list, but the warning appears once, prefixed
    // with the first page's number and the title.
    ASSERT_EQ(book.Warnings.size(), 1u);
    EXPECT_EQ(book.Warnings[0].Caption, "Warning");
    EXPECT_EQ(book.Warnings[0].Text, std::string("Page 1 (\"Tight\"): ") + kWordsWarning);
}

TEST(PuzzleBook, CancellingStopsBetweenPages) {
    Fixture f({BookPuzzle("Zoo", "Lions"), BookPuzzle("Zoo", "Apes"), BookPuzzle("Zoo", "Owls")});
    std::vector<std::pair<int, int>> calls;
    // The callback runs after each page with the pages done and the total: 3 records times puzzle
    // and key is 6. Returning false stops the book.
    const Book book = f.Make({0, 1, 2}, {}, [&calls](int done, int total) {
        calls.emplace_back(done, total);
        // The callback returns false on the second call, so two pages are kept and the third is
        // never built.
        return done < 2;
    });
    EXPECT_TRUE(book.Cancelled);
    EXPECT_EQ(book.Pages.size(), 2u);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 6}, {2, 6}}));

    calls.clear();
    const Book whole = f.Make({0, 1, 2}, {}, [&calls](int done, int total) {
        calls.emplace_back(done, total);
        return true;
    });
    EXPECT_FALSE(whole.Cancelled);
    EXPECT_EQ(whole.Pages.size(), 6u);
    // With every call returning true, the last report is 6 of 6.
    EXPECT_EQ(calls.back(), std::make_pair(6, 6));
}

TEST(PuzzleBook, EmptyAndUnreadable) {
    // A words object of no columns is refused, as the print options window refuses it.
    PuzzleRecord noColumns =
        MakePuzzle({MakeObject(PageObjectKind::PuzzleGrid, {100, 150, 750, 800}),
                    MakeObject(PageObjectKind::WordsClues, {100, 820, 750, 1000})},
                   {"CAT"});
    PageLayoutRecord layout(noColumns.PageLayout());
    PageObject words = layout.Object(2);
    // Zero columns of words leaves the record out of the book with a warning.
    words.SetColumns(0);
    layout.SetObject(2, words);
    SetLayout(noColumns, layout);
    noColumns.SetTitle("Cats");
    Fixture f({BookPuzzle("Zoo", "Moles", false), noColumns});
    const Book none = f.Make({0, 1});
    EXPECT_TRUE(none.Pages.empty());
    EXPECT_EQ(none.Warnings,
              (std::vector<Message>{
                  {"The puzzle \"Moles\" (record 0) has never been generated and is left out of "
                   "the book.",
                   "Warning"},
                  {"The puzzle \"Cats\" (record 1) is left out of the book: its page layout asks "
                   "for no columns of words.",
                   "Warning"}}));
    // Asking for no records gives an empty book.
    EXPECT_TRUE(f.Make({}).Pages.empty());
    // A record the file does not hold (the file changed since it was listed).
    EXPECT_THROW(f.Make({5}), IoError);
}

} // namespace
} // namespace vorlane::test
