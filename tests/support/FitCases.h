#pragma once

// The pictures whose texts must keep apart, for the display tests and font_fit (tests/display): every
// plot mode and unit, and each grid step at its narrowest spacing with bounds on the step, where
// the value labels stand closest (bounds off the step put a label nearer its neighbour than any
// face allows; that is the axis rule's, not the font's).

#include "ResultSets.h"
#include "results/GraphPicture.h"
#include "results/NumberTable.h"

#include <QList>

#include <functional>
#include <string>

struct GraphFitCase {
    std::string name;
    std::function<ResultSet()> results;
    PlotQuantity quantity;
    DisplayUnits units;
};

inline constexpr DisplayUnits CelsiusKcal{false, true};
inline constexpr DisplayUnits KelvinKcal{true, true};
inline constexpr DisplayUnits CelsiusKj{false, false};
inline constexpr DisplayUnits KelvinKj{true, false};

inline QList<GraphFitCase> GraphFitCases()
{
    const auto linear = [](double first, double last) { return [=] { return linearDeltaG(first, last); }; };
    return {
        // -50 to -10, step 5: the usual dG graph, with the Kelvin labels up to 1100.
        {"deltaGKelvin", linear(-35.2, -12.0), PlotQuantity::DeltaG, KelvinKcal},
        {"deltaGCelsius", linear(-35.2, -12.0), PlotQuantity::DeltaG, CelsiusKcal},
        // -30 to 10 across the red zero line.
        {"deltaGAcrossZeroKelvin", linear(-12.5, 8.3), PlotQuantity::DeltaG, KelvinKcal},
        // The same in kJ: -70 to 40, step 20, the bottom label 227 twips from the next.
        {"deltaGKilojoulesCelsius", linear(-12.5, 8.3), PlotQuantity::DeltaG, CelsiusKj},
        {"logKpKelvin", linear(-35.2, -12.0), PlotQuantity::LogKp, KelvinKcal},
        {"logKpCelsius", linear(-35.2, -12.0), PlotQuantity::LogKp, CelsiusKcal},
        // 0 to 100, step 10, and the end labels of five characters.
        {"conversionKelvin", linear(-12.5, 8.3), PlotQuantity::Conversion, KelvinKcal},
        {"conversionCelsius", linear(-12.5, 8.3), PlotQuantity::Conversion, CelsiusKj},
        // -20 to 0, step 2 at 250 twips.
        {"stepTwo", linear(-9.5, -0.5), PlotQuantity::DeltaG, KelvinKcal},
        // -280 to 0, step 20 at 179 twips, the narrowest of the small steps.
        {"stepTwenty", linear(-265, -5), PlotQuantity::DeltaG, KelvinKcal},
        // -2800 to 0, step 200 at 179 twips, with labels of five characters.
        {"stepTwoHundred", linear(-2785, -5), PlotQuantity::DeltaG, CelsiusKcal},
        // -500 to 500 kJ, step 100 at 250 twips, the widest labels of a kJ graph.
        {"stepHundredKilojoules", linear(-116, 118), PlotQuantity::DeltaG, KelvinKj},
    };
}

struct TableFitCase {
    std::string name;
    ResultSet results;
    DisplayUnits units;
};

// Cells as wide as the formats make them: four integer digits of dG in kJ, a three-digit
// exponent of Kp, and the widest conversions.
inline ResultSet widestCells()
{
    ResultSet r;
    for (int i = 0; i < GridPoints; ++i) {
        const double deltaG = i % 8 == 0 ? -999.999 : 99.999;
        r.Kelvin.DeltaG[i] = r.Celsius.DeltaG[i] = deltaG;
        r.Kelvin.Kp[i] = r.Celsius.Kp[i] = i % 8 == 0 ? 9.99e+299 : 1.5e-5;
        r.Kelvin.Conv[i] = r.Celsius.Conv[i] = i % 8 == 0 ? 1.0 : 0.99994;
    }
    return r;
}

inline QList<TableFitCase> TableFitCases()
{
    return {
        {"celsiusKcal", widestCells(), CelsiusKcal},
        {"kelvinKcal", widestCells(), KelvinKcal},
        {"celsiusKj", widestCells(), CelsiusKj},
        {"kelvinKj", widestCells(), KelvinKj},
    };
}
