/*
 * Checks the text percentLabel gives for a position within a range, including positions past the
 * top, empty ranges and values near the limit of int.
 */
#include <gtest/gtest.h>

#include <climits>

#include "app/Progress.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// The percent counts from the lower bound and is cut, not rounded: 2 in 0..3 gives 66%, and 100 in
// 50..150 gives 50%. The INT_MAX rows would overflow if the position were multiplied by 100 as an
// int.
TEST(Progress, PercentLabelTable) {
    struct Case {
        int position;
        int lower;
        int upper;
        QString label;
    };
    const Case cases[] = {
        {0, 0, 100, u"0%"_s},
        {45, 0, 100, u"45%"_s},
        {99, 0, 100, u"99%"_s},
        {100, 0, 100, u"100%"_s},
        // Past the top the number wraps instead of growing.
        {150, 0, 100, u"50%"_s},
        {200, 0, 100, u"0%"_s},
        {100, 0, 200, u"50%"_s},
        {2, 0, 3, u"66%"_s},
        {100, 50, 150, u"50%"_s},
        {150, 50, 150, u"100%"_s},
        {INT_MAX, 0, INT_MAX, u"100%"_s},
        {INT_MAX / 2, 0, INT_MAX, u"49%"_s},
        // An empty range must not divide by zero.
        {7, 10, 10, u"0%"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(percentLabel(c.position, c.lower, c.upper), c.label)
            << c.position << " on " << c.lower << ".." << c.upper;
    }
    // Without a range the label is that of 0 to 100.
    EXPECT_EQ(percentLabel(45), u"45%");
}

}  // namespace
}  // namespace zantry
