#include "solver/Kendrova.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace {

// The run asks for 273 K from the pair 300 / 400 K and 1100 K from 900 / 1000 K, and for the
// points between the tabulated ones; the expected values are worked out in long double.
struct Line {
    const char* name;
    float x1;
    double y1;
    float x2;
    double y2;
    float x;
};

void PrintTo(const Line& row, std::ostream* out)
{
    *out << row.name;
}

long double straightLine(const Line& l)
{
    const long double slope = (static_cast<long double>(l.y2) - l.y1) / (static_cast<long double>(l.x2) - l.x1);
    return l.y1 + slope * (static_cast<long double>(l.x) - l.x1);
}

class InterpLines : public testing::TestWithParam<Line> {};

TEST_P(InterpLines, FollowTheStraightLine)
{
    const Line& l = GetParam();
    const double expected = static_cast<double>(straightLine(l));
    // A few roundings of the operands; a y passed through float would be off by 1e-8 relative.
    EXPECT_NEAR(Interp(l.x1, l.y1, l.x2, l.y2, l.x), expected, 4e-16 * std::fabs(expected));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Solver, InterpLines,
    testing::Values(Line{"between", 300, -12.3456789012345, 400, -7.65432109876543, 350},
                    Line{"belowX1", 300, 4.1234567890123, 400, -2.9876543210987, 273},
                    Line{"aboveX2", 900, -31.234567890123, 1000, -40.876543210987, 1100},
                    Line{"reversedPair", 400, 1.5, 300, 2.75, 273},
                    Line{"fractionalTemperature", 298.15f, 10.0, 398.15f, 20.0, 333.3f},
                    Line{"flat", 500, 6.02214076, 600, 6.02214076, 1500}),
    [](const testing::TestParamInfo<Line>& row) { return std::string(row.param.name); });
// clang-format on

TEST(Interp, GivesTheEndValuesExactly)
{
    // The tabulated points must come back unchanged, not as y1 + (y2 - y1) rounded.
    const double y1 = 0.1;
    const double y2 = -98.765432109876;
    EXPECT_EQ(Interp(700, y1, 800, y2, 700), y1);
    EXPECT_EQ(Interp(700, y1, 800, y2, 800), y2);
}

TEST(Interp, CoincidentAbscissasGiveTheMean)
{
    // No line passes through two points above one another: the mean instead of a NaN or infinity.
    EXPECT_EQ(Interp(500, 2.0, 500, 4.0, 600), 3.0);
    EXPECT_EQ(Interp(500, 2.0, 500, 4.0, 500), 3.0);
}

}  // namespace
