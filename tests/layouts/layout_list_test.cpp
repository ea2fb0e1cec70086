#include "layouts/layout_geometry.h"
#include "layouts/layout_list.h"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

PageLayoutRecord Named(const std::string& name, const std::string& paper) {
    PageLayoutRecord r = NewPage();
    r.SetLayoutName(name);
    r.SetPaperName(paper);
    return r;
}

std::vector<std::pair<std::string, std::int64_t>> Rows(const SortedList& list) {
    std::vector<std::pair<std::string, std::int64_t>> rows;
    for (const SortedList::Item& item : list.Items())
        rows.emplace_back(item.Text, item.Value);
    return rows;
}

TEST(LayoutList, EntriesAreSortedWithoutCaseAndKeepTheirRecordNumbers) {
    const std::vector<PageLayoutRecord> file = {Named("wide", "Legal"), Named("Classic", "A4"),
                                                Named("Wide", "Legal"), Named("Big", "Custom")};
    const SortedList list = LayoutListEntries(file, 2);
    // Equal names are both listed, in file order; the marker follows the default record.
    EXPECT_EQ(Rows(list), (std::vector<std::pair<std::string, std::int64_t>>{
                              {"Big (Custom 9\" x 11\")", 3},
                              {"Classic (A4)", 1},
                              {"wide (Legal)", 0},
                              {"Wide (Legal)  <<DEFAULT>>", 2}}));
    EXPECT_EQ(RowOfLayout(list, 0), 2);
    EXPECT_EQ(RowOfLayout(list, 3), 0);
    EXPECT_EQ(RowOfLayout(list, 7), 0); // no such record: the first row
    EXPECT_EQ(RowOfLayout(LayoutListEntries({}, 0), 0), -1);
    EXPECT_TRUE(LayoutListEntries({}, 0).Empty());
}

TEST(LayoutList, RowAfterDeleteKeepsThePositionWithinTheShorterList) {
    struct Case {
        int row, count, expected;
    } cases[] = {{1, 3, 1}, {2, 2, 1}, {0, 1, 0}, {0, 0, -1}, {-1, 2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(LayoutRowAfterDelete(c.row, c.count), c.expected) << c.row << " of " << c.count;
}

TEST(LayoutList, DefaultPageStaysOnItsLayoutWhenAnotherIsDeleted) {
    struct Case {
        int defaultPage, deleted, expected;
    } cases[] = {
        {3, 1, 2},            // an earlier record: the default moved down with its layout
        {3, 0, 2}, {3, 3, 0}, // the default itself: the first record becomes the default
        {0, 0, 0}, {3, 4, 3}, // a later record: nothing moved
        {3, 7, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultPageAfterDelete(c.defaultPage, c.deleted), c.expected)
            << "default " << c.defaultPage << ", deleted " << c.deleted;
}

} // namespace
} // namespace vorlane
