#include "calc/ReactionSystem.h"

#include "calc/CalcError.h"
#include "calc/CompoundFile.h"
#include "common/ErrorNumber.h"
#include "common/NumberFormat.h"
#include "common/ShiftJis.h"

#include <limits>
#include <utility>
#include <vector>

namespace {

using Kind = PanelControl::Kind;
using What = CheckSubject::Kind;
using Side = CheckSubject::Side;

PanelControl at(Kind kind, int row = 0)
{
    return {kind, row};
}

CheckFailure fail(const QString& message, std::optional<PanelControl> focus, CheckSubject subject)
{
    return {message, focus, std::move(subject)};
}

// The compound of system row k (0..3) on its side, as a check names it.
CheckSubject compoundAt(What what, Side side, int k, const QString& name, const QString& value = {})
{
    return {.What = what, .At = {side, k + 1}, .Name = name, .Value = value};
}

const QString EnterReaction = QStringLiteral("反応系を入力してください");
const QString NegativeAmount = QStringLiteral("量論係数と分圧(比)には正の数を入力してください");

// Closes up the panel rows so that the rows in use come first, in their order. Done as single
// pull-ups of a row into the empty row above it, which carry the Restrict mark along; a mark
// on an empty row stays there, so the compound pulled into it becomes the marked one.
void compactRows(PanelView& panel, Kind nameKind, std::initializer_list<Kind> rowFields, bool carriesMark)
{
    auto inUse = [&](int row) { return !panel.Text(at(nameKind, row)).isEmpty(); };
    for (bool moved = true; moved;) {
        moved = false;
        for (int i = 0; i + 1 < PanelView::Rows; ++i) {
            if (inUse(i) || !inUse(i + 1))
                continue;
            for (Kind kind : rowFields) {
                panel.SetText(at(kind, i), panel.Text(at(kind, i + 1)));
                panel.SetText(at(kind, i + 1), QString());
            }
            if (carriesMark && panel.SelectedRestrict() == i + 1)
                panel.SelectRestrict(i);
            moved = true;
        }
    }
}

// Reads a coefficient box, writing "1" into it first when it is empty.
double coefficient(PanelView& panel, PanelControl box)
{
    if (panel.Text(box).isEmpty())
        panel.SetText(box, QStringLiteral("1"));
    return ParseNumber(panel.Text(box));
}

struct Term {
    const QString& Name;
    double Coefficient;  // products negative: a balanced reaction sums to 0
    PanelControl Row;
    CheckSubject::Place Place;
};

// Every element's atoms on each side, for a message that names the one off. The balance check
// sums each element in this order and stops at the first one off; here the elements after it
// are summed alike, but the failure stays the imbalance: a sum beyond a double is left as it is
// and an atom count that is no number gives NaN sums.
CheckSubject imbalance(const std::vector<Term>& terms, const std::vector<FoundCompound>& found)
{
    CheckSubject subject{.What = What::Unbalanced};
    for (Element element : AllElements) {
        CheckSubject::ElementSums& sums = subject.Sums[size_t(element)];
        try {
            double sum = 0;
            for (size_t k = 0; k < terms.size(); ++k) {
                const double atoms = terms[k].Coefficient * found[k].AtomCount(element);
                sum += atoms;
                if (terms[k].Place.Where == Side::Reactant)
                    sums.Left += atoms;
                else
                    sums.Right -= atoms;
            }
            sums.Balanced = sum == 0;
        } catch (const AppError&) {
            sums.Left = sums.Right = std::numeric_limits<double>::quiet_NaN();
        }
    }
    return subject;
}

}  // namespace

void TrimReactionNames(PanelView& panel)
{
    for (int row = 0; row < PanelView::Rows; ++row) {
        for (Kind kind : {Kind::React, Kind::Product}) {
            const QString text = panel.Text(at(kind, row));
            const QString trimmed = TrimBlanks(text);
            if (trimmed != text)
                panel.SetText(at(kind, row), trimmed);
        }
    }
}

CheckResult GatherReactionSystem(PanelView& panel, ReactionSystem& system)
{
    system = ReactionSystem();
    for (int row = 0; row < PanelView::Rows; ++row) {
        const QString name = panel.Text(at(Kind::React, row));
        if (name.isEmpty())
            continue;
        const int k = system.ReactantCount++;
        system.Reactant[k] = name;
        system.ReactantNum[k] = coefficient(panel, at(Kind::ReactNum, row));
        const QString ratio = panel.Text(at(Kind::Molar, row));
        if (ratio.isEmpty())
            return fail(QStringLiteral("分圧(比)を入力してください"), at(Kind::Molar, 0),
                        compoundAt(What::MissingRatio, Side::Reactant, k, name));
        system.MolarRatio[k] = ParseNumber(ratio);
    }
    for (int row = 0; row < PanelView::Rows; ++row) {
        const QString name = panel.Text(at(Kind::Product, row));
        if (name.isEmpty())
            continue;
        const int k = system.ProductCount++;
        system.Product[k] = name;
        system.ProductNum[k] = coefficient(panel, at(Kind::ProductNum, row));
    }

    if (system.ReactantCount == 0)
        return fail(EnterReaction, at(Kind::React, 0), {.What = What::EmptySide, .At = {Side::Reactant, 0}});
    if (system.ProductCount == 0)
        return fail(EnterReaction, at(Kind::Product, 0), {.What = What::EmptySide, .At = {Side::Product, 0}});

    compactRows(panel, Kind::React, {Kind::ReactNum, Kind::React, Kind::Molar}, true);
    compactRows(panel, Kind::Product, {Kind::ProductNum, Kind::Product}, false);
    return std::nullopt;
}

CheckResult CheckElementBalance(const ReactionSystem& system, const CompoundFile& compounds)
{
    std::vector<Term> terms;
    std::vector<FoundCompound> found;
    for (int k = 0; k < system.ReactantCount; ++k) {
        auto record = compounds.FindCompound(system.Reactant[k]);
        if (!record)
            return fail(QStringLiteral("反応系(No.%1)はﾌｧｲﾙに登録されていません").arg(k + 1), at(Kind::React, k),
                        compoundAt(What::UnknownCompound, Side::Reactant, k, system.Reactant[k]));
        terms.push_back({system.Reactant[k], system.ReactantNum[k], at(Kind::React, k), {Side::Reactant, k + 1}});
        found.push_back(std::move(*record));
    }
    for (int k = 0; k < system.ProductCount; ++k) {
        auto record = compounds.FindCompound(system.Product[k]);
        if (!record)
            return fail(QStringLiteral("生成系(No.%1)はﾌｧｲﾙに登録されていません").arg(k + 1), at(Kind::Product, k),
                        compoundAt(What::UnknownCompound, Side::Product, k, system.Product[k]));
        terms.push_back({system.Product[k], -system.ProductNum[k], at(Kind::Product, k), {Side::Product, k + 1}});
        found.push_back(std::move(*record));
    }
    // One compound in two rows would count as two species: the equilibrium of such a reaction
    // is a different one, with wrong numbers and a composition that names the compound twice.
    for (size_t second = 1; second < terms.size(); ++second) {
        for (size_t first = 0; first < second; ++first) {
            if (terms[first].Name == terms[second].Name)
                return fail(terms[second].Name + QStringLiteral("が反応系に2回以上指定されています"), terms[second].Row,
                            {.What = What::DuplicateCompound,
                             .At = terms[second].Place,
                             .Name = terms[second].Name,
                             .First = terms[first].Place});
        }
    }
    for (Element element : AllElements) {
        double sum = 0;
        for (size_t k = 0; k < terms.size(); ++k)
            sum = CheckedValue(sum + terms[k].Coefficient * found[k].AtomCount(element));
        // Exact on purpose: the user types coefficients such as 0.5 that balance exactly.
        if (sum != 0)
            return fail(ElementNames[0] + u',' + ElementNames[1] + u',' + ElementNames[2] +
                            QStringLiteral("の化学量論が合っていません"),
                        std::nullopt, imbalance(terms, found));
    }
    return std::nullopt;
}

CheckResult PrepareReactionSystem(const PanelView& panel, ReactionSystem& system)
{
    system.LimitRow = 0;
    const int selected = panel.SelectedRestrict();
    if (selected >= 0 && selected < PanelView::Rows) {
        if (panel.Text(at(Kind::React, selected)).isEmpty())
            return fail(QStringLiteral("制限化合物の指定が正しくありません"), at(Kind::Restrict, selected),
                        {.What = What::LimitOnEmptyRow, .At = {Side::Reactant, selected + 1}});
        system.LimitRow = selected + 1;
    }
    if (system.LimitRow == 0)
        return fail(QStringLiteral("制限化合物を指定してください"), at(Kind::Restrict, 0), {.What = What::NoLimit});

    // A negative amount has no meaning; unchecked it would pass the share test below and give a
    // conversion of 0 at every point. Zero is left to the division. After the compaction the
    // system's rows are the panel's rows, so the first such box in panel order gets the focus.
    for (int k = 0; k < system.ReactantCount; ++k) {
        if (system.ReactantNum[k] < 0)
            return fail(NegativeAmount, at(Kind::ReactNum, k),
                        compoundAt(What::NegativeCoefficient, Side::Reactant, k, system.Reactant[k],
                                   panel.Text(at(Kind::ReactNum, k))));
        if (system.ReactantCount >= 2 && system.MolarRatio[k] < 0)
            return fail(
                NegativeAmount, at(Kind::Molar, k),
                compoundAt(What::NegativeRatio, Side::Reactant, k, system.Reactant[k], panel.Text(at(Kind::Molar, k))));
    }
    for (int k = 0; k < system.ProductCount; ++k) {
        if (system.ProductNum[k] < 0)
            return fail(NegativeAmount, at(Kind::ProductNum, k),
                        compoundAt(What::NegativeCoefficient, Side::Product, k, system.Product[k],
                                   panel.Text(at(Kind::ProductNum, k))));
    }

    const int limit = system.LimitRow - 1;
    std::swap(system.Reactant[0], system.Reactant[limit]);
    std::swap(system.ReactantNum[0], system.ReactantNum[limit]);
    std::swap(system.MolarRatio[0], system.MolarRatio[limit]);

    const double limitingNum = system.ReactantNum[0];
    system.LimitingCoefficient = limitingNum;
    for (int k = 1; k < system.ReactantCount; ++k)
        system.ReactantNum[k] = CheckedDivide(system.ReactantNum[k], limitingNum);
    for (int k = 0; k < system.ProductCount; ++k)
        system.ProductNum[k] = CheckedDivide(system.ProductNum[k], limitingNum);
    system.ReactantNum[0] = 1;

    if (system.ReactantCount >= 2) {
        for (int k = 1; k < system.ReactantCount; ++k) {
            const double fed = CheckedDivide(system.MolarRatio[k], system.MolarRatio[0]);
            if (fed < system.ReactantNum[k]) {
                CheckSubject subject =
                    compoundAt(What::NotLimiting, Side::Reactant, system.TypedRow(k), system.Reactant[k]);
                subject.Limit = system.Reactant[0];
                subject.Fed = fed;
                subject.Needed = system.ReactantNum[k];
                return fail(QStringLiteral("分圧(比)かあるいは制限化合物の指定が正しくありません"), std::nullopt,
                            subject);
            }
        }
    } else {
        system.MolarRatio[0] = 1;
    }
    // Downwards, so that the limiting compound's own ratio is divided last and becomes 1.
    for (int k = system.ReactantCount - 1; k >= 0; --k)
        system.MolarRatio[k] = CheckedDivide(system.MolarRatio[k], system.MolarRatio[0]);

    return CheckPressure(panel.Text(at(Kind::Pressure)), system.Pressure);
}

int ReactionSystem::TypedRow(int row) const
{
    const int limit = LimitRow - 1;
    if (limit <= 0 || limit >= ReactantCount)
        return row;
    return row == 0 ? limit : row == limit ? 0 : row;
}

int ReactionSystem::PreparedRow(int typedRow) const
{
    return TypedRow(typedRow);  // a swap of two rows undoes itself
}

CheckResult CheckPressure(const QString& text, double& pressure)
{
    const double value = ParseNumber(text);
    if (!(value > 0))
        return fail(QStringLiteral("全圧を正しく入力してください"), at(Kind::Pressure),
                    {.What = What::BadPressure, .Value = text});
    pressure = value;
    return std::nullopt;
}

double ReactionGibbsEnergy(const ReactionSystem& system, const CompoundFile& compounds, int kelvin)
{
    // The balance check found every compound; a miss here means the file changed under us.
    auto deltaG = [&](const QString& name) {
        const auto found = compounds.FindCompound(name);
        if (!found)
            throw AppError(ErrorNumber::InputPastEnd, "compound vanished from the data file");
        return found->DeltaG(kelvin);
    };
    return WithOverflowSubject({.Failed = CalcSubject::Value::DataGibbs, .Kelvin = double(kelvin)}, [&] {
        double g = 0;
        for (int k = 0; k < system.ReactantCount; ++k)
            g = CheckedValue(g - system.ReactantNum[k] * deltaG(system.Reactant[k]));
        for (int k = 0; k < system.ProductCount; ++k)
            g = CheckedValue(g + system.ProductNum[k] * deltaG(system.Product[k]));
        return g;
    });
}
