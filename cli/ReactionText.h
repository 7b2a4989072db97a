#pragma once

#include "calc/PanelView.h"

#include <QList>
#include <QString>

// A reaction typed on the command line, such as "CO2 + CH4 = 2 CO + 2 H2": terms separated by
// " + ", the sides by " = ", a leading number followed by a blank as the coefficient (so
// "2 1-butene" is 2 of 1-butene), a name holding " + " or " = " or starting with a number and a
// blank in double quotes. At most four terms a side.
struct ReactionTerm {
    QString Coefficient;  // as typed, empty when none was
    QString Name;

    friend bool operator==(const ReactionTerm&, const ReactionTerm&) = default;
};

struct ReactionText {
    QList<ReactionTerm> Reactants;
    QList<ReactionTerm> Products;
};

// Throws CalcFailure(Input) with a message that names the fault.
ReactionText ParseReactionText(const QString& text);

// Writes the terms into the panel's rows, as the user would type them.
void FillPanel(PanelView& panel, const ReactionText& reaction);

// --ratio "1:1.5": the ratios of the reactant rows in use, in their order; fewer ratios leave the
// rest empty (which the reaction's check reports). Throws CalcFailure(Input) for more ratios
// than reactants.
void ApplyRatios(PanelView& panel, const QString& ratios);

// --limit: a reactant's name, or a row 1 to 4. Throws CalcFailure(Input) when it is neither;
// a row without a reactant is left to the reaction's check.
void ApplyLimit(PanelView& panel, const QString& limit);
