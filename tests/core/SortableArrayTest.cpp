#include "core/SortableArray.h"

#include <gtest/gtest.h>

#include <string>

namespace zantry {
namespace {

struct Item {
    int key;
    char id;
};

// The parameter flips the order, so the test also sees that it reaches the comparison.
int byKey(const Item& a, const Item& b, qintptr direction) {
    return int(direction) * ((a.key > b.key) - (a.key < b.key));
}

struct SortCase {
    const char* name;
    std::vector<int> keys;  // item i gets id 'a' + i
    qintptr direction;
    const char* expectedIds;
};

class SortableArraySort : public ::testing::TestWithParam<SortCase> {};

// Equal keys end up in the order the gap passes leave them, not in input order: these orders
// pin the exact gap sequence (13, 4, 1) and the strict "< 0" swap test.
TEST_P(SortableArraySort, GivesTheShellSortOrder) {
    const SortCase& c = GetParam();
    SortableArray<Item> array;
    for (size_t i = 0; i < c.keys.size(); ++i) {
        array.append(std::make_unique<Item>(Item{c.keys[i], char('a' + i)}));
    }
    array.sort(&byKey, c.direction);
    std::string ids;
    for (int i = 0; i < array.size(); ++i) {
        ids += array.at(i).id;
    }
    EXPECT_EQ(ids, c.expectedIds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortableArraySort,
    ::testing::Values(SortCase{"Empty", {}, 1, ""}, SortCase{"Single", {5}, 1, "a"},
                      SortCase{"Three", {3, 1, 2}, 1, "bca"},
                      SortCase{"GapFourMovesAnEqualKey", {1, 1, 1, 1, 0}, 1, "ebcda"},
                      SortCase{"FourteenAscending",
                               {2, 1, 2, 0, 1, 2, 0, 1, 0, 2, 1, 0, 1, 2},
                               1,
                               "igdlbekmhfjcan"},
                      SortCase{"FourteenDescending",
                               {2, 1, 2, 0, 1, 2, 0, 1, 0, 2, 1, 0, 1, 2},
                               -1,
                               "afcjnhekmbdgli"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zantry
