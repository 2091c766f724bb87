/*
 * Checks the random generator's ranges, its behaviour at the extreme draws and its repeatability.
 * Fixed seeds make each run see the same numbers, so a failure can be reproduced. The range tests
 * draw many values and look at their spread, while the seed tests compare generators call by call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iomanip>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace holdout {
namespace {

// With this many even draws, missing the outer hundredth of a range is practically impossible, so
// the spread check below can be strict.
constexpr int Draws = 20000;

TEST(RandomTest, FloatRangeStaysBetweenItsEnds) {
    struct Case {
        float a, b;
    };
    const std::vector<Case> cases = {
        {0.0f, 1.0f}, {-1.0f, 0.1f}, {2.0f, 0.3f}, {-20.0f, -3.3f}, {5.0f, 5.0f}};
    Random random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.a << ", " << c.b << ")");
        const float low = std::min(c.a, c.b);
        const float high = std::max(c.a, c.b);
        // Both start at the opposite end, so they move only when draws really reach across the
        // range.
        float seenLow = high;
        float seenHigh = low;
        for (int i = 0; i < Draws; ++i) {
            const float v = random.Range(c.a, c.b);
            ASSERT_GE(v, low);
            ASSERT_LE(v, high);
            seenLow = std::min(seenLow, v);
            seenHigh = std::max(seenHigh, v);
        }
        // Spread over the whole range, not stuck at one end.
        EXPECT_LE(seenLow, low + (high - low) * 0.01f);
        EXPECT_GE(seenHigh, high - (high - low) * 0.01f);
    }
}

TEST(RandomTest, FloatRangeGivesItsEndsAtTheExtremeDraws) {
    // Seeds whose first draw is the largest and the smallest value the generator makes.
    struct Case {
        int seed;
        float value;
    };
    const std::vector<Case> extremes = {{4201671, 1.0f}, {12242825, 0.0f}};
    const std::vector<std::pair<float, float>> ranges = {
        {-1.0f, 0.1f}, {2.0f, 0.3f}, {-20.0f, 0.1f}, {-3.3f, 2.0f}};
    for (const Case& e : extremes) {
        // The seeds fit this generator's sequence; if that changes, this stops the test before the
        // checks below lose their meaning.
        ASSERT_EQ(Random(e.seed).Value(), e.value) << "seed " << e.seed;
        for (const auto& [a, b] : ranges) {
            SCOPED_TRACE(testing::Message() << "seed " << e.seed << ", Range(" << a << ", " << b << ")");
            const float v = Random(e.seed).Range(a, b);
            // Exact equality, because rounding in the interpolation could land just past an end.
            // Draw 1 must give b and draw 0 must give a, also when a is larger: Range(2.0, 0.3)
            // gives 0.3 and 2.0.
            EXPECT_EQ(v, e.value == 1.0f ? b : a) << std::setprecision(9) << v << " is outside the range";
        }
    }
}

TEST(RandomTest, IntRangeIncludesItsStartAndExcludesItsEnd) {
    struct Case {
        int a, b;
        std::set<int> values;  // every value it must give, and nothing else
    };
    // The first argument is included and the second excluded, whichever is larger: (5, 2) gives 5,
    // 4 and 3. Equal arguments give that one value.
    const std::vector<Case> cases = {
        {0, 3, {0, 1, 2}}, {-2, 1, {-2, -1, 0}}, {5, 2, {5, 4, 3}}, {1, -1, {1, 0}},
        {4, 4, {4}},       {7, 8, {7}},          {8, 7, {8}},       {INT_MAX - 1, INT_MAX, {INT_MAX - 1}},
    };
    Random random(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.a << ", " << c.b << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(random.Range(c.a, c.b));
        EXPECT_EQ(seen, c.values);
    }
    // The widest ranges still keep their rule.
    for (int i = 0; i < Draws; ++i) {
        // The distance between these ends is 2^32 - 1, which doesn't fit in an int.
        ASSERT_NE(random.Range(INT_MIN, INT_MAX), INT_MAX);
        ASSERT_NE(random.Range(INT_MAX, INT_MIN), INT_MIN);
    }
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    Random a(42);
    Random b(42);
    Random other(43);
    int differences = 0;
    for (int i = 0; i < 1000; ++i) {
        const float fa = a.Range(-5.0f, 5.0f);
        ASSERT_EQ(fa, b.Range(-5.0f, 5.0f));
        ASSERT_EQ(a.Range(0, 100), b.Range(0, 100));
        differences += fa != other.Range(-5.0f, 5.0f);
        // The result is dropped; the call keeps this generator in step with the other two.
        other.Range(0, 100);
    }
    // Leaves room for a few chance matches between the different seeds.
    EXPECT_GT(differences, 900);

    // Seeding again starts the sequence over.
    a.Seed(42);
    Random fresh(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextUint(), fresh.NextUint());
}

}  // namespace
}  // namespace holdout
