#include "TextFit.h"

#include "CaseName.h"
#include "FitCases.h"
#include "common/DisplayFont.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

// With the free substitute face at its own width, the Kelvin labels of the graph ran together
// ("10001100") and the table header read as one phrase ("Temp. / ﾟC dG / kcal"): the layout's
// places were made for narrower digits and letters. These tests measure the texts of computed
// pictures in the display font as it resolves here, on a surface of the screen's resolution,
// and check that the painting functions draw in that font.

PRINT_CASE_AS_NAME(GraphFitCase)
PRINT_CASE_AS_NAME(TableFitCase)

namespace {

const QSizeF GraphArea(4500, 3250);
const QSizeF NumberArea(4500, 2000);

double screenDpi()
{
    return QGuiApplication::primaryScreen()->logicalDotsPerInchX();
}

void expectApart(const QList<PairFit>& fits)
{
    for (const PairFit& fit : fits)
        EXPECT_LE(fit.Ratio, 1) << "'" << fit.First.toStdString() << "' and '" << fit.Second.toStdString() << "' take "
                                << fit.Ratio << " of the room between them";
}

// What a painting function inks for the texts alone: the pixels where painting with the texts
// differs from painting without them. Every such pixel lies in the measured box of a text, give
// or take the pixel that antialiasing smears.
void expectTextInkInsideBoxes(QSizeF area, const std::function<void(QPainter&, bool withTexts)>& paint,
                              const QList<PlacedText>& texts)
{
    const double dpi = screenDpi();
    QImage with = MeasuringImage(dpi, area);
    QImage without = with;
    {
        QPainter painter(&with);
        paint(painter, true);
    }
    {
        QPainter painter(&without);
        paint(painter, false);
    }
    QList<QRect> boxes;
    for (const PlacedText& text : texts)
        if (!text.Box.isNull())
            boxes.append(PixelRect(text.Box, dpi, dpi).adjusted(-1, -1, 1, 1));
    int inked = 0;
    int stray = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y))
                continue;
            ++inked;
            if (std::none_of(boxes.cbegin(), boxes.cend(), [&](const QRect& box) { return box.contains(x, y); }))
                ++stray;
        }
    }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(stray, 0) << "text pixels painted outside the measured boxes";
}

GraphPicture withoutTexts(GraphPicture picture)
{
    picture.TemperatureTitle.Text.clear();
    picture.ValueTitle.Text.clear();
    picture.TemperatureLabels.clear();
    picture.Axis.Labels.clear();
    return picture;
}

class GraphTextFitTest : public testing::TestWithParam<GraphFitCase> {
protected:
    GraphPicture picture() const
    {
        const GraphFitCase& c = GetParam();
        return ComputeGraph(c.results(), c.quantity, c.units, GraphGeometry::Screen());
    }
};

TEST_P(GraphTextFitTest, NeighbouringTextsKeepApart)
{
    QImage screen = MeasuringImage(screenDpi());
    expectApart(PairFits(GraphTextBoxes(picture(), DisplayFont(GraphStyle().FontPoints), screen)));
}

TEST_P(GraphTextFitTest, PaintedTextsStayInTheirBoxes)
{
    const GraphPicture full = picture();
    QImage screen = MeasuringImage(screenDpi());
    expectTextInkInsideBoxes(
        GraphArea,
        [&](QPainter& painter, bool withTexts) {
            PaintGraph(painter, withTexts ? full : withoutTexts(full), GraphStyle());
        },
        GraphTextBoxes(full, DisplayFont(GraphStyle().FontPoints), screen));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, GraphTextFitTest, testing::ValuesIn(GraphFitCases()), CaseName());
// clang-format on

class TableTextFitTest : public testing::TestWithParam<TableFitCase> {
protected:
    QList<TableRowPicture> table() const { return ComputeTable(GetParam().results, GetParam().units); }
};

TEST_P(TableTextFitTest, HeaderTextsAndCellsKeepApart)
{
    QImage screen = MeasuringImage(screenDpi());
    expectApart(TablePairFits(TableTextBoxes(table(), DisplayFont(TableStyle().FontPoints), screen)));
}

TEST_P(TableTextFitTest, PaintedTextsStayInTheirBoxes)
{
    const QList<TableRowPicture> rows = table();
    QImage screen = MeasuringImage(screenDpi());
    const TableTexts texts = TableTextBoxes(rows, DisplayFont(TableStyle().FontPoints), screen);
    expectTextInkInsideBoxes(
        NumberArea,
        [&](QPainter& painter, bool withTexts) {
            for (TableRowPicture row : rows) {
                if (!withTexts) {
                    row.Header.clear();
                    row.Cells.clear();
                }
                PaintTableRow(painter, row, TableStyle());
            }
        },
        texts.Header + texts.Cells);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, TableTextFitTest, testing::ValuesIn(TableFitCases()), CaseName());
// clang-format on

}  // namespace
