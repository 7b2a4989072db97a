/*
 * Builds the axis titles and the default title of figures from the display units, the language and
 * the texts typed in the entry panel. DefaultFigureTitle joins both sides of the reaction, each
 * made by sideOf, and adds the feed ratio when there are at least two reactants. The functions
 * keep no state.
 */
#include "results/FigureTexts.h"

#include "calc/PanelView.h"
#include "results/GraphPicture.h"

#include <QStringList>

namespace {

using Kind = PanelControl::Kind;

// The title wrapping in GraphExport.cpp splits at the ordinary blank only, so pieces joined by
// this character stay on one line.
constexpr QChar NoBreakSpace(0x00A0);

// One side of the reaction: "2 CO + 2 H2", a coefficient only where one other than 1 is typed.
QString sideOf(const PanelView& panel, Kind numKind, Kind nameKind)
{
    QStringList terms;
    for (int i = 0; i < PanelView::Rows; ++i) {
        const QString name = panel.Text({nameKind, i}).trimmed();
        if (name.isEmpty())
            continue;
        const QString coefficient = panel.Text({numKind, i}).trimmed();
        bool number = false;
        const double value = coefficient.toDouble(&number);
        // An empty coefficient, "1" and "1.0" all give the bare name; "2" gives "2 CO". Text that
        // is not a number is kept as typed.
        terms << (coefficient.isEmpty() || (number && value == 1) ? name : coefficient + NoBreakSpace + name);
    }
    return terms.join(QStringLiteral(" + "));
}

}  // namespace

QString FigureTemperatureTitle(DisplayUnits units, FigureLanguage language)
{
    const QString unit = units.KelvinMode ? QStringLiteral("K") : QStringLiteral("°C");
    return (language == FigureLanguage::English ? QStringLiteral("T / ") : QStringLiteral("Temp. / ")) + unit;
}

QString FigureValueTitle(PlotQuantity quantity, DisplayUnits units, FigureLanguage language, const QString& limiting)
{
    // Japanese titles take the window's wording and leave limiting unused.
    if (language == FigureLanguage::Japanese)
        return ValueAxisTitle(quantity, units);
    switch (quantity) {
    case PlotQuantity::DeltaG:
        return (units.KcalMode ? QStringLiteral("ΔG / kcal per mol ") : QStringLiteral("ΔG / kJ per mol ")) + limiting;
    case PlotQuantity::LogKp: return QStringLiteral("log Kp (per mol %1, p in atm)").arg(limiting);
    // arg() replaces only %1; the last percent sign has no digit after it and stays as the unit.
    case PlotQuantity::Conversion: return QStringLiteral("Conversion of %1 / %").arg(limiting);
    }
    return {};
}

QString DefaultFigureTitle(const PanelView& panel, FigureLanguage language)
{
    QString title = sideOf(panel, Kind::ReactNum, Kind::React) + QStringLiteral(" = ") +
                    sideOf(panel, Kind::ProductNum, Kind::Product);
    QStringList names, ratios;
    for (int i = 0; i < PanelView::Rows; ++i) {
        const QString name = panel.Text({Kind::React, i}).trimmed();
        if (name.isEmpty())
            continue;
        // Both lists grow together, so each ratio stands at its reactant's place even when its
        // field is empty.
        names << name;
        ratios << panel.Text({Kind::Molar, i}).trimmed();
    }
    // One reactant has no ratio to tell.
    if (names.size() < 2)
        return title;
    const QString feed = language == FigureLanguage::English ? QStringLiteral("feed") : QStringLiteral("反応分圧比");
    return title + QStringLiteral(" (") + feed + NoBreakSpace + names.join(u':') + NoBreakSpace + u'=' + NoBreakSpace +
           ratios.join(u':') + u')';
}
