/*
 * Pins the set operations on inclusive row ranges, whose results come out sorted, disjoint and
 * merged where they touch.
 */
#include <gtest/gtest.h>

#include "core/RowRanges.h"

namespace zantry {
namespace {

TEST(RowRanges, NormalizeJoinsOverlappingAndTouchingRanges) {
    EXPECT_EQ(normalizeRanges({{8, 9}, {0, 2}, {3, 3}, {1, 1}, {5, 6}}),
              (RowRanges{{0, 3}, {5, 6}, {8, 9}}));
    EXPECT_EQ(rangesOfRows({1, 2, 2, 3, 7, 9, 10}), (RowRanges{{1, 3}, {7, 7}, {9, 10}}));
}

TEST(RowRanges, SubtractAndUnite) {
    const RowRanges all{{0, 9}};
    const RowRanges some{{0, 0}, {3, 4}, {9, 9}};
    EXPECT_EQ(subtractRanges(all, some), (RowRanges{{1, 2}, {5, 8}}));
    EXPECT_EQ(subtractRanges(some, all), RowRanges{});
    // One cut can span a gap: {2, 7} takes rows 2 and 3 off the first range and 6 and 7 off the
    // second.
    EXPECT_EQ(subtractRanges({{0, 3}, {6, 9}}, {{2, 7}}), (RowRanges{{0, 1}, {8, 9}}));
    EXPECT_EQ(uniteRanges(subtractRanges(all, some), some), all);
    EXPECT_EQ(countRows(some), 4);
    EXPECT_EQ(expandRanges(some), (QList<int>{0, 3, 4, 9}));
}

}  // namespace
}  // namespace zantry
