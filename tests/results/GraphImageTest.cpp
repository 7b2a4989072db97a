#include "CaseName.h"
#include "ImageCompare.h"
#include "ResultSets.h"
#include "results/GraphPicture.h"

#include <QPainter>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace {

// The graph area at 96 dpi: 4500 × 3250 twips.
QImage blankGraphArea()
{
    QImage image(300, 217, QImage::Format_ARGB32);
    image.setDotsPerMeterX(3780);  // 96 dpi
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

// Texts depend on the fonts of the machine: only the lines are compared.
GraphPicture withoutTexts(GraphPicture picture)
{
    picture.TemperatureTitle.Text.clear();
    picture.ValueTitle.Text.clear();
    picture.TemperatureLabels.clear();
    picture.Axis.Labels.clear();
    return picture;
}

struct ImageCase {
    const char* name;
    std::function<ResultSet()> results;
    PlotQuantity quantity;
    DisplayUnits units;
};
PRINT_CASE_AS_NAME(ImageCase)

class GraphImageTest : public testing::TestWithParam<ImageCase> {};

// Grid, frame, curve and the red zero line drawn over the blue curve, pixel for pixel.
TEST_P(GraphImageTest, LinesMatchTheExpectedImage)
{
    const ImageCase& c = GetParam();
    QImage image = blankGraphArea();
    QPainter painter(&image);
    PaintGraph(painter, withoutTexts(ComputeGraph(c.results(), c.quantity, c.units, GraphGeometry::Screen())),
               GraphStyle());
    painter.end();
    EXPECT_TRUE(matchesGolden(image, QString::fromUtf8(c.name)));
}

ResultSet sigmoidConversion()
{
    return resultsFrom([](int) { return 0; }, false, [](int i) { return 1 / (1 + std::exp(-(i - 20) / 3.0)); });
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, GraphImageTest,
    testing::Values(ImageCase{"deltaGAcrossZero25K", [] { return linearDeltaG(-12.5, 8.3, true); },
                              PlotQuantity::DeltaG, DisplayUnits{}},
                    ImageCase{"conversion100K", sigmoidConversion, PlotQuantity::Conversion, DisplayUnits{true, true}}),
    CaseName());
// clang-format on

}  // namespace
