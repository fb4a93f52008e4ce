#include "engine/core/Random.h"

#include <climits>
#include <random>
#include <utility>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Range draws what GCC's std::uniform_int_distribution draws from the same generator, so the
// browser build (another standard library) repeats the window build's games and dumps.
#if defined(__GLIBCXX__)
TEST(Random, RangeDrawsWhatGccsDistributionDrawsForEveryKindOfRange) {
    const std::pair<int, int> ranges[] = {
        {0, 2},    {0, 3},       {-5, 5},       {1, 51},
        {0, 1000}, {0, 1 << 30}, {-7, INT_MAX}, {INT_MIN, INT_MAX},
        {100, 101}};
    for (const uint32_t seed : {1u, 7u, 2743206200u}) {
        for (const auto& [min, max] : ranges) {
            Random ours(seed);
            std::mt19937 gen(seed);
            std::uniform_int_distribution<int> theirs(min, max - 1);
            for (int i = 0; i < 2000; ++i)
                ASSERT_EQ(ours.Range(min, max), theirs(gen))
                    << seed << " [" << min << ", " << max << ") draw " << i;
        }
    }
}
#endif

TEST(Random, RangeStaysInsideAndAnEmptyRangeGivesItsStart) {
    Random r(3);
    for (int i = 0; i < 5000; ++i) {
        const int v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
    }
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(9, 2), 9);
}

}  // namespace
}  // namespace engine
