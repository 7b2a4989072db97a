#pragma once

#include "results/DisplayUnits.h"
#include "results/ResultsState.h"

#include <QString>

class PanelView;

// The texts of the figures that leave the program as files or pictures. The window's are
// Japanese; the command line chooses the language of its own.
enum class FigureLanguage { Japanese, English };

// The temperature-axis title: the page's in Japanese ("Temp. / K"), "T / K" in English. A
// figure writes the degree sign itself, where the screen and the page keep the half-width "ﾟ"
// of the window's character set.
QString FigureTemperatureTitle(DisplayUnits units, FigureLanguage language);

// The value-axis title: the window's in Japanese; in English the quantity, its unit and its
// basis, the limiting compound the reaction is divided through by ("ΔG / kcal per mol CO2").
QString FigureValueTitle(PlotQuantity quantity, DisplayUnits units, FigureLanguage language, const QString& limiting);

// The title the command line gives its figure: the reaction with its coefficients as typed,
// then the reactants' ratio, "CO2 + CH4 = 2 CO + 2 H2 (feed CO2:CH4 = 1:1)". The blanks that
// must not end a line (after a coefficient, inside the ratio) are no-break spaces.
QString DefaultFigureTitle(const PanelView& panel, FigureLanguage language);
