#pragma once

#include "calc/PanelView.h"

#include <QString>

#include <array>
#include <optional>

class CompoundFile;

// The reaction gathered for one run. Arrays hold rows 1..4 at indices 0..3; rows beyond the
// counts hold an empty name and 0. After PrepareReactionSystem the limiting compound stands
// in row 1 and every amount is per mole of it.
struct ReactionSystem {
    static constexpr int Rows = 4;

    std::array<QString, Rows> Reactant;
    std::array<double, Rows> ReactantNum{};
    std::array<double, Rows> MolarRatio{};  // partial-pressure ratios of the reactants
    int ReactantCount = 0;

    std::array<QString, Rows> Product;
    std::array<double, Rows> ProductNum{};
    int ProductCount = 0;

    int LimitRow = 0;     // 1..4: row of the limiting compound as found in the panel
    double Pressure = 0;  // total pressure, atm
    // The limiting compound's coefficient as typed, which preparing divides out: the reaction as
    // written is the prepared one times it.
    double LimitingCoefficient = 1;

    // Reactant rows by array index (0..3). Preparing swaps the limiting compound with the first
    // row; TypedRow names the row a prepared reactant was typed in, PreparedRow the way back.
    // Before preparing, and with the limit in the first row, both leave the row as it is.
    int TypedRow(int row) const;
    int PreparedRow(int typedRow) const;

    friend bool operator==(const ReactionSystem&, const ReactionSystem&) = default;
};

// What a check found wrong, set where it finds it, for a reader that words the failure itself
// (solvarin-calc): the window shows the message alone. Rows count from 1 on their side, in the
// order the check met the compounds (the panel's rows once closed up).
struct CheckSubject {
    enum class Kind {
        MissingRatio,         // At, Name: a reactant without its partial-pressure ratio
        EmptySide,            // At.Where: a side without a compound
        UnknownCompound,      // At, Name: not in the data file
        DuplicateCompound,    // At, Name: the later row; First: the row it repeats
        Unbalanced,           // Sums
        LimitOnEmptyRow,      // At.Row: the limiting row selected
        NoLimit,              // no limiting compound selected
        NegativeCoefficient,  // At, Name, Value
        NegativeRatio,        // At, Name, Value
        NotLimiting,          // At, Name: the reactant fed short of Limit; Fed, Needed
        BadPressure,          // Value
        // Not a check's: solvarin-calc names the 0 the run divided by (At, Name, Value).
        ZeroCoefficient,
        ZeroRatio,
    };
    enum class Side { Reactant, Product };
    struct Place {
        Side Where = Side::Reactant;
        int Row = 0;

        friend bool operator==(const Place&, const Place&) = default;
    };
    // Atoms of one element on each side, with the coefficients as typed; Balanced as the check
    // decides it (their difference exactly 0). NaN where a record's atom count is no number.
    struct ElementSums {
        double Left = 0;
        double Right = 0;
        bool Balanced = true;

        friend bool operator==(const ElementSums&, const ElementSums&) = default;
    };

    Kind What = Kind::NoLimit;
    Place At = {};
    QString Name = {};                     // the compound, blanks around it removed
    Place First = {};                      // DuplicateCompound
    QString Limit = {};                    // NotLimiting: the limiting compound
    double Fed = 0;                        // NotLimiting: mol fed per mol of the limiting compound
    double Needed = 0;                     // NotLimiting: mol the reaction takes per mol of the limiting compound
    std::array<ElementSums, 3> Sums = {};  // Unbalanced, by Element
    QString Value = {};                    // the coefficient, ratio or pressure as its box holds it

    friend bool operator==(const CheckSubject&, const CheckSubject&) = default;
};

// Why a check refused the reaction: the message to show, and where the focus goes afterwards.
// The focus target is moved to only if it is enabled at that moment.
struct CheckFailure {
    QString Message;
    std::optional<PanelControl> Focus;
    CheckSubject Subject = {};

    friend bool operator==(const CheckFailure&, const CheckFailure&) = default;
};

using CheckResult = std::optional<CheckFailure>;

// First step of a run: removes the blanks around every reactant and product name.
void TrimReactionNames(PanelView& panel);

// Gathers names, coefficients and ratios into the system, writes "1" into empty coefficient
// boxes, and closes up the panel rows (the limiting mark moves with its compound).
// Throws AppError(Overflow) for a number beyond the range of a double.
CheckResult GatherReactionSystem(PanelView& panel, ReactionSystem& system);

// Every compound must be in the data file and stand in one row only (the first row of a
// compound named twice gives the focus to the second), and carbon, hydrogen and oxygen must
// balance exactly with the coefficients as entered.
CheckResult CheckElementBalance(const ReactionSystem& system, const CompoundFile& compounds);

// Moves the limiting compound to row 1, normalises per mole of it, checks the feed shares and
// the pressure. A zero coefficient or ratio of the limiting compound throws
// AppError(DivisionByZero).
CheckResult PrepareReactionSystem(const PanelView& panel, ReactionSystem& system);

// The total pressure typed as text: a number above 0, in atm, stored into pressure; else the
// failure, with the focus on the pressure box. Throws AppError(Overflow) for a number beyond the
// range of a double. The run checks the panel's pressure with it, solvarin-calc each further one.
CheckResult CheckPressure(const QString& text, double& pressure);

// Gibbs energy change of the prepared reaction at a tabulated temperature (300, 400, …
// 1000 K), in kcal per mole of limiting compound.
double ReactionGibbsEnergy(const ReactionSystem& system, const CompoundFile& compounds, int kelvin);
