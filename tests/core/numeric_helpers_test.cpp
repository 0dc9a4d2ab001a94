/*
 * Checks the integer helpers for phase and line voltage, the third phase angle and inclusive range
 * tests, each against a table of inputs and exact truncated results.
 */
#include <gtest/gtest.h>

#include "numeric/NumericHelpers.h"

struct Conversion {
    int32_t in;
    int32_t out;
};

TEST(NumericHelpers, PhaseToLineTruncates)
{
    // Multiplies by the square root of 3 and truncates toward zero: 2200 gives 3810.5, kept as
    // 3810, and -1 gives -1.
    const Conversion cases[] = {{2200, 3810}, {3000, 5196}, {1500, 2598}, {10, 17}, {0, 0}, {-1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(PhaseToLine(c.in), c.out) << c.in;
}

TEST(NumericHelpers, LineToPhaseTruncates)
{
    // Divides by the square root of 3 and truncates: 3810 gives 2199.7, kept as 2199, and -1 gives
    // 0.
    const Conversion cases[] = {{5196, 3000}, {2598, 1500}, {3810, 2199}, {17, 9}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LineToPhase(c.in), c.out) << c.in;
}

TEST(NumericHelpers, ThirdAngleAlwaysWithinOneTurn)
{
    struct Case {
        int32_t ab, ac, bc;
    };
    // Each result is ac - ab brought into 0..3599. For example, 1200 - 2400 = -1200 becomes 2400,
    // and 0 - 100000 becomes 800.
    const Case cases[] = {{1200, 2400, 1200}, {2400, 1200, 2400}, {1200, 1200, 0}, {0, 3600, 0},
                          {3599, 0, 1},       {0, 7300, 100},     {7200, 0, 0},    {100000, 0, 800}};
    for (const auto& c : cases)
        EXPECT_EQ(AngleABAC2AngleBC(c.ab, c.ac), c.bc) << c.ab << "," << c.ac;
}

TEST(NumericHelpers, RangeTestsAreInclusiveInEitherOrder)
{
    struct Case {
        int32_t x, a, b, out;
    };
    // Both bounds count as inside and may come in either order, so x equal to a bound is in.
    const Case cases[] = {{3000, 3000, 10, 0}, {3001, 3000, 10, 1}, {9, 3000, 10, 1}, {9, 10, 3000, 1},
                          {5, 5, 5, 0},        {4, 5, 5, 1},        {10, 10, 3000, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(NumOutBound(c.x, c.a, c.b), c.out) << c.x;
        EXPECT_EQ(NumInBound(c.x, c.a, c.b), 1 - c.out) << c.x;
    }
    EXPECT_EQ(NumInBound(4500, 6500, 4500), 1);
    EXPECT_EQ(NumInBound(6501, 6500, 4500), 0);
}
