#include "results/CompositionTable.h"

#include "calc/Composition.h"
#include "calc/ResultSet.h"
#include "common/MiniHelpSink.h"
#include "common/NumberFormat.h"
#include "results/ResultReport.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this a fraction in five decimals would read 0.00000.
constexpr double SmallFraction = 1e-4;

}  // namespace

CompositionTable ComposeCompositionTable(const ResultSet& results, DisplayUnits units)
{
    CompositionTable table;
    table.Columns.append(TemperatureHeading(units));
    const ReactionSystem& reaction = results.Reaction;
    const int species = reaction.ReactantCount + reaction.ProductCount;
    if (species == 0)
        return table;  // no run has filled the set

    const ResultGrid& grid = units.KelvinMode ? results.Kelvin : results.Celsius;
    for (int i = 0; i < GridPoints; i += results.PointStep()) {
        const Composition mixture = EquilibriumComposition(reaction, grid.Conv[i]);
        if (table.Columns.size() == 1) {
            for (const SpeciesAmount& s : mixture.Species)
                table.Columns.append(s.Name);
        }
        CompositionRow row{ReportTemperature(i, units), {}};
        for (const SpeciesAmount& s : mixture.Species)
            row.Fractions.push_back(s.Fraction);
        table.Rows.append(row);
    }
    return table;
}

QString FractionCellText(double fraction)
{
    if (fraction != 0 && std::abs(fraction) < SmallFraction)
        return FormatNumber(fraction, u"0.00E+00");
    return FormatNumber(fraction, u"0.00000");
}

QString BuildCompositionText(const CompositionTable& table)
{
    QStringList lines{CompositionCaption, table.Columns.join(u'\t')};
    for (const CompositionRow& row : table.Rows) {
        QString line = QStringLiteral("+%1").arg(row.Temperature);
        for (double fraction : row.Fractions)
            line += u'\t' + ReportValueText(fraction);
        lines << line;
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QPointF CompositionPlace(const QRectF& resultsFrame, QSizeF compositionFrame, const QRectF& screen,
                         const QList<QRectF>& keepClear)
{
    const double width = compositionFrame.width();
    const double height = compositionFrame.height();
    const auto onScreenX = [&](double x) { return std::max(std::min(x, screen.right() - width), screen.left()); };
    const auto onScreenY = [&](double y) { return std::max(std::min(y, screen.bottom() - height), screen.top()); };

    double left = resultsFrame.right();
    if (left + width > screen.right())
        left = resultsFrame.left() - width;
    // Neither side has room: as far right as the screen lets it stand, over the results.
    if (left < screen.left())
        left = screen.right() - width;
    const QPointF beside(onScreenX(left), onScreenY(resultsFrame.top()));

    const auto covered = [&](QPointF at) {
        const QRectF window(at, compositionFrame);
        double area = 0;
        for (const QRectF& clear : keepClear) {
            const QRectF common = window.intersected(clear);
            area += common.width() * common.height();
        }
        return area;
    };
    double bestCovered = covered(beside);
    if (bestCovered == 0)
        return beside;

    // The best place has each edge against an edge of the screen, of the results or of an area to
    // keep clear, or stays in line with the place beside the results.
    QList<double> xs{beside.x(), resultsFrame.right(), resultsFrame.left() - width, screen.left(), screen.right() - width};
    QList<double> ys{beside.y(), resultsFrame.bottom(), resultsFrame.top() - height, screen.top(), screen.bottom() - height};
    for (const QRectF& area : keepClear) {
        xs << area.right() << area.left() - width;
        ys << area.bottom() << area.top() - height;
    }
    QPointF best = beside;
    double bestDistance = 0;
    for (const double x : xs) {
        for (const double y : ys) {
            const QPointF at(onScreenX(x), onScreenY(y));
            const double area = covered(at);
            const double distance = std::abs(at.x() - beside.x()) + std::abs(at.y() - beside.y());
            if (area < bestCovered || (area == bestCovered && distance < bestDistance)) {
                best = at;
                bestCovered = area;
                bestDistance = distance;
            }
        }
    }
    return best;
}

void CompositionPointerMoved(CompositionControl control, MiniHelpSink& sink)
{
    switch (control) {
    case CompositionControl::Window:
        sink.ShowMiniHelp(QString());
        break;
    case CompositionControl::Table:
        sink.ShowControlHelp(QStringLiteral("各温度の平衡組成(ﾓﾙ分率)を表示します"));
        break;
    case CompositionControl::CopyButton:
        sink.ShowControlHelp(QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞに平衡組成をｺﾋﾟｰします"));
        break;
    case CompositionControl::ExitButton:
        sink.ShowControlHelp(QStringLiteral("平衡組成を閉じます"));
        break;
    }
}
