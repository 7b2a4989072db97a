#include "ResultReport.h"

#include "ErrorNumber.h"
#include "NumberFormat.h"
#include "PanelView.h"
#include "ResultSet.h"

#include <cmath>
#include <limits>

namespace {

using Kind = PanelControl::Kind;

// The number at the start of a text. The report has no failure cases of its own, so a number
// beyond the range of a double counts as infinitely large instead of raising an error.
double leadingValue(const QString& text)
{
    try {
        return ParseNumber(text);
    } catch (const AppError&) {
        return text.trimmed().startsWith(u'-') ? -std::numeric_limits<double>::infinity()
                                               : std::numeric_limits<double>::infinity();
    }
}

// A typed number in the general format; a number too large for a double stays as typed.
QString generalValue(const QString& text)
{
    const double value = leadingValue(text);
    return std::isinf(value) ? text.trimmed() : FormatGeneral(value);
}

QString signedGeneral(double value, bool plus)
{
    return (plus ? QStringLiteral("+") : QString()) + FormatGeneral(value);
}

// One side of the reaction line: coefficient (only above 1), limiting mark, name, with a name
// that begins with a number put in parentheses when a coefficient stands before it.
QString sideOfReaction(const PanelView& panel, Kind numKind, Kind nameKind, int limitRow)
{
    QString side;
    for (int i = 0; i < PanelView::Rows; ++i) {
        const QString name = panel.Text({nameKind, i});
        const QString numText = panel.Text({numKind, i});
        QString coefficient = generalValue(numText);
        QString open, close;
        if (leadingValue(numText) <= 1) {
            coefficient.clear();
        } else if (leadingValue(name) > 0) {
            open = QStringLiteral("(");
            close = QStringLiteral(")");
        }
        if (i >= 1 && !name.isEmpty())
            coefficient.prepend(u'+');
        const QString mark = i == limitRow ? QStringLiteral("ﾟ") : QString();
        side += coefficient + mark + open + name + close;
    }
    return side;
}

}  // namespace

QString RatioLine(const PanelView& panel)
{
    QString names, ratios;
    for (int i = 0; i < PanelView::Rows; ++i) {
        const QString name = panel.Text({Kind::React, i});
        if (name.isEmpty())
            continue;
        const QString separator = i >= 1 ? QStringLiteral(":") : QString();
        names += separator + name;
        ratios += separator + generalValue(panel.Text({Kind::Molar, i}));
    }
    return names + u'=' + ratios;
}

QString ReactionLine(const PanelView& panel)
{
    const int limitRow = panel.SelectedRestrict();
    return sideOfReaction(panel, Kind::ReactNum, Kind::React, limitRow) + u'=' +
           sideOfReaction(panel, Kind::ProductNum, Kind::Product, -1);
}

QString BuildResultReport(const PanelView& panel, const ResultSet& results, const DisplayUnits& units,
                          const QDateTime& now)
{
    QStringList lines = {
        QStringLiteral("化学平衡計算の結果"),
        QString(),
        QStringLiteral("日時 ") + now.toString(QStringLiteral("MM-dd-yyyy HH:mm:ss")),
        QString(),
        QStringLiteral("*** 反 応 系 ***"),
        ReactionLine(panel),
        QStringLiteral("(ﾟ:制限化合物)"),
        QString(),
        QStringLiteral("*** 反応分圧比 ***"),
        RatioLine(panel),
        QString(),
        QStringLiteral("*** 反応全圧 ***"),
        QStringLiteral("全圧:") + panel.Text({Kind::Pressure, 0}) + QStringLiteral(" atm"),
        QString(),
        QStringLiteral("*** 平衡計算の結果 ***"),
        (units.KelvinMode ? QStringLiteral("Temp./K") : QStringLiteral("Temp./ﾟC")) + u'\t' +
            (units.KcalMode ? QStringLiteral("dG/kcal") : QStringLiteral("dG/kJ")) + QStringLiteral("\tKp\tConv./%"),
    };

    const ResultGrid& grid = units.KelvinMode ? results.Kelvin : results.Celsius;
    for (int i = 0; i < GridPoints; i += results.PointStep()) {
        const int temperature = units.KelvinMode ? 300 + 25 * i : 25 * i;
        const double deltaG = units.KcalMode ? grid.DeltaG[i] : grid.DeltaG[i] * 4.184;
        lines << QStringLiteral("+%1").arg(temperature) + u'\t' + signedGeneral(deltaG, deltaG >= 0) + u'\t' +
                     signedGeneral(grid.Kp[i], grid.Kp[i] >= 0) + u'\t' + signedGeneral(100 * grid.Conv[i], grid.Conv[i] >= 0);
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
