#pragma once

#include "calc/PanelView.h"
#include "calc/ReactionSystem.h"

// The panel holding 1 CO2 + 1 CH4 = 2 CO + 2 H2 at 1 atm, the reaction most tests run: its
// compounds are in every data file the tests use, and at 1:1 either reactant may limit.
inline PlainPanel DryReformingPanel(const char* co2Ratio = "1", const char* ch4Ratio = "1", int restrict = 0)
{
    PlainPanel panel;
    panel.ReactNum(0) = panel.ReactNum(1) = QStringLiteral("1");
    panel.React(0) = QStringLiteral("CO2");
    panel.React(1) = QStringLiteral("CH4");
    panel.Molar(0) = QString::fromUtf8(co2Ratio);
    panel.Molar(1) = QString::fromUtf8(ch4Ratio);
    panel.ProductNum(0) = panel.ProductNum(1) = QStringLiteral("2");
    panel.Product(0) = QStringLiteral("CO");
    panel.Product(1) = QStringLiteral("H2");
    panel.Restrict = restrict;
    return panel;
}

// The same reaction as a run prepares it: CO2 limiting in row 1, fed 1:1 with CH4.
inline ReactionSystem DryReformingSystem(double pressure = 1)
{
    ReactionSystem r;
    r.Reactant = {QStringLiteral("CO2"), QStringLiteral("CH4"), QString(), QString()};
    r.ReactantNum = {1, 1, 0, 0};
    r.MolarRatio = {1, 1, 0, 0};
    r.ReactantCount = 2;
    r.Product = {QStringLiteral("CO"), QStringLiteral("H2"), QString(), QString()};
    r.ProductNum = {2, 2, 0, 0};
    r.ProductCount = 2;
    r.LimitRow = 1;
    r.Pressure = pressure;
    return r;
}
