/*
 * Checks ΔG read off straight lines between tabulated temperatures, and the building of
 * temperature grids. One made-up table serves the line tests, which compare GibbsEnergyOnTheLine
 * with the table itself, with a line worked out in the test, and with its own values a hair to
 * either side of each tabulated temperature. The grid tests check TemperatureSteps for counts,
 * ends and refusals, then hold each point and its counterpart 273 away against the decimal text it
 * should print as.
 */
#include "calc/TemperatureLine.h"

#include "CaseName.h"

#include <cmath>
#include <string>

#include <QString>

#include <gtest/gtest.h>

namespace {

// Values with a bend at every tabulated temperature, so that a wrong pair shows.
const TabulatedGibbs Tabulated{-12.5, -10.25, 3.0, 7.75, 1.5, -4.0, 20.125, 33.0};

// Takes multiples of 100 from 300 to 1000: 300 gives index 0 and 1000 index 7. Integer division
// would quietly turn 450 into the value for 400.
double tabulatedAt(int kelvin)
{
    return Tabulated[size_t((kelvin - 300) / 100)];
}

TEST(GibbsEnergyOnTheLine, IsTheDataItselfOnATabulatedTemperature)
{
    for (int kelvin = 300; kelvin <= 1000; kelvin += 100) {
        const LinePoint p = GibbsEnergyOnTheLine(Tabulated, kelvin);
        // Exact equality: a tabulated temperature must give the table's own double, with no
        // rounding from a line formula.
        EXPECT_EQ(p.DeltaG, tabulatedAt(kelvin)) << kelvin;
        EXPECT_EQ(p.Source, LineSource::Data) << kelvin;
    }
}

// Each point lies on the line through the pair that contains it, or the end pair beyond 300
// and 1000 K, and says which.
struct LineCase {
    std::string name;
    double kelvin;
    // The pair's lower temperature, at most 900, since the test also reads the value 100 K higher.
    int pairFrom;
    LineSource source;
};
PRINT_CASE_AS_NAME(LineCase)

class LinePointTest : public testing::TestWithParam<LineCase> {};

TEST_P(LinePointTest, LiesOnTheLineOfItsPair)
{
    const LineCase& c = GetParam();
    const double g1 = tabulatedAt(c.pairFrom);
    const double g2 = tabulatedAt(c.pairFrom + 100);
    // At 425 K: -10.25 + (3.0 + 10.25) × 25 / 100 = -6.9375. At 1100 K the factor is 2, so the end
    // pair's line runs on past 1000 K to 45.875.
    const double expected = g1 + (g2 - g1) * (c.kelvin - c.pairFrom) / 100;
    const LinePoint p = GibbsEnergyOnTheLine(Tabulated, c.kelvin);
    EXPECT_NEAR(p.DeltaG, expected, 1e-13);
    EXPECT_EQ(p.Source, c.source);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Points, LinePointTest,
    testing::Values(LineCase{"zeroCelsius", 273, 300, LineSource::Extrapolated},
                    LineCase{"justBelowTheTable", 299.99, 300, LineSource::Extrapolated},
                    LineCase{"justAboveTheFirst", 300.01, 300, LineSource::Interpolated},
                    LineCase{"fourHundredAndTwentyFive", 425, 400, LineSource::Interpolated},
                    LineCase{"threeHundredNinetyEight", 398, 300, LineSource::Interpolated},
                    LineCase{"eightHundredNinetyEight", 898, 800, LineSource::Interpolated},
                    LineCase{"justBelowTheLast", 999.99, 900, LineSource::Interpolated},
                    LineCase{"justAboveTheLast", 1000.01, 900, LineSource::Extrapolated},
                    LineCase{"elevenHundred", 1100, 900, LineSource::Extrapolated}),
    CaseName());
// clang-format on

TEST(GibbsEnergyOnTheLine, IsContinuousAtEveryTabulatedTemperature)
{
    for (int kelvin = 300; kelvin <= 1000; kelvin += 100) {
        const double at = GibbsEnergyOnTheLine(Tabulated, kelvin).DeltaG;
        // The steepest line changes by 24.125 per 100 K, about 2.4e-10 over this offset, so 1e-6
        // fails only on a real jump.
        for (double side : {-1e-9, 1e-9})
            EXPECT_NEAR(GibbsEnergyOnTheLine(Tabulated, kelvin + side).DeltaG, at, 1e-6) << kelvin << " " << side;
    }
}

TEST(TemperatureSteps, CountsFromIndicesAndEndsOnTheLastReachableStep)
{
    const auto finest = TemperatureSteps(273, 1100, 0.01, 2);
    ASSERT_TRUE(finest);
    // 827 K in steps of 0.01 make 82700 steps, and one more point for the start.
    EXPECT_EQ(finest->size(), 82701u);
    EXPECT_EQ(finest->front(), 273);
    EXPECT_EQ(finest->back(), 1100);
    EXPECT_EQ((*finest)[41350], 686.5);

    // The next step would be 1200, past the end, and the end itself is not added as an extra
    // point.
    EXPECT_EQ(TemperatureSteps(300, 1000, 300, 0), (std::vector<double>{300, 600, 900}));
    EXPECT_EQ(TemperatureSteps(500, 500, 1, 0), (std::vector<double>{500}));
    EXPECT_FALSE(TemperatureSteps(500, 400, 1, 0));
    EXPECT_FALSE(TemperatureSteps(300, 400, 0, 0));
    EXPECT_FALSE(TemperatureSteps(300, 400, -1, 0));
    // NaN compares false with everything, so a test for step <= 0 alone would let it through.
    EXPECT_FALSE(TemperatureSteps(300, 400, std::nan(""), 0));
}

// from + i·step in doubles printed 33.900000000000006 and 907.6999999999999: each point is the
// double nearest its decimal, and so is its twin in the other unit, so that it prints as written.
TEST(TemperatureSteps, EachPointIsTheDecimalItIsWrittenAs)
{
    struct Grid {
        double from, to, step;
        int decimals;
    };
    for (const Grid grid : {Grid{273, 1100, 0.01, 2}, Grid{0, 827, 11.3, 1}, Grid{3.3, 820, 7.7, 1},
                            Grid{100.5, 101, 0.25, 2}, Grid{0.125, 800, 0.375, 3}}) {
        const auto points = TemperatureSteps(grid.from, grid.to, grid.step, grid.decimals);
        ASSERT_TRUE(points);
        for (size_t i = 0; i < points->size(); ++i) {
            const double value = (*points)[i];
            // Rounding to the grid's decimals and reading the text back gives the double nearest
            // the decimal, free of the error in i × step.
            const QString written = QString::number(grid.from + double(i) * grid.step, 'f', grid.decimals);
            ASSERT_EQ(value, written.toDouble()) << grid.from << ":" << grid.step << " point " << i;
            const double kelvin = DecimalSum(value, 273, grid.decimals);
            ASSERT_EQ(kelvin, QString::number(written.toDouble() + 273, 'f', grid.decimals).toDouble()) << value;
            // Going back must give the same double too, which plain subtraction of 273 need not
            // do.
            ASSERT_EQ(DecimalSum(kelvin, -273, grid.decimals), value) << value;
        }
    }
}

}  // namespace
