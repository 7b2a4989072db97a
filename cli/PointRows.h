#pragma once

#include "calc/Composition.h"
#include "cli/TablePoints.h"
#include "cli/WholeMixture.h"
#include "common/ByteSink.h"
#include "common/NumberFormat.h"
#include "results/DisplayUnits.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

// What the tsv, csv and json writers share: the walk over the points and the answers.

// The texts of the points' fields that do not depend on the pressure, made once for every
// pressure of the run: most of a long table is these, copied.
class LineTexts {
public:
    template <typename Write>
    LineTexts(const std::vector<TablePoint>& line, Write write)
    {
        ends_.reserve(line.size());
        for (const TablePoint& p : line) {
            write(text_, p);
            ends_.push_back(text_.size());
        }
    }

    QByteArrayView At(size_t i) const
    {
        const qsizetype begin = i == 0 ? 0 : ends_[i - 1];
        return QByteArrayView(text_).sliced(begin, ends_[i] - begin);
    }

private:
    QByteArray text_;
    std::vector<qsizetype> ends_;
};

// The answers at one pressure, in the order of the tables: ΔG = 0 (the same at every pressure),
// then the conversion crossing 50 % and 90 %.
struct Answer {
    const char* Quantity;
    const Crossings* Found;
};

std::array<Answer, 3> AnswersOf(const RunPoints& points, const PressureAnswers& at);
// The answers point into their PressureAnswers: a temporary would be gone before they are read.
std::array<Answer, 3> AnswersOf(const RunPoints& points, PressureAnswers&& at) = delete;

// Each end of the crossings, once: a single temperature, or a stretch's two ends.
template <typename Each>
void ForEachCrossingTemperature(const Crossings& crossings, Each each)
{
    for (const Crossing& c : crossings) {
        each(c.From);
        if (c.To != c.From)
            each(c.To);
    }
}

// A species' fraction and partial pressure, from their logs where no double holds them.
inline void AppendFractionAndPressure(QByteArray& out, const SpeciesAmount& species, double pressure,
                                      QByteArrayView between)
{
    AppendExactNumberOrLn(out, species.Fraction, species.LnFraction);
    out += between;
    AppendExactNumberOrLn(out, species.PartialPressure, species.LnFraction + std::log(pressure));
}

// A fraction of the whole mixture: the amount over the total where that is a normal double, else
// from its log, never 0 but for a species exactly absent.
inline void AppendMixtureFraction(QByteArray& out, const mixture::MixtureSolution& s, size_t j)
{
    const double y = s.Amounts[j] / s.Total;
    AppendExactNumberOrLn(out, y >= std::numeric_limits<double>::min() ? y : std::exp(s.LnFractions[j]),
                          s.LnFractions[j]);
}

// ExactNumber's text as bytes.
inline QByteArray NumberBytes(double value)
{
    QByteArray text;
    AppendExactNumber(text, value);
    return text;
}

// An answer's temperature to 0.01 K.
QString KelvinText(double kelvin);

// A temperature of the answers in K and °C (0 °C at zero K), to 0.01 K.
void AppendAnswerTemperatures(QByteArray& out, double kelvin, double zero, const QByteArray& between);

// A point's ΔG in kcal and kJ and Kp per mole of the limiting compound, log10 Kp, then ΔG in kcal
// and kJ and log10 K of the reaction as written (limitingCoefficient times the first): each
// after its name (empty in a table) and followed by between.
void AppendReactionValues(QByteArray& out, const TablePoint& p, double limitingCoefficient, QByteArrayView between,
                          const std::array<QByteArrayView, 7>& names);

// The rows of the points at every pressure: per row its start, then the texts made once for the
// line around the conversion, then the mixture where asked; after each pressure's rows,
// afterPressure. Most of a long table is copied rather than written.
template <typename RowStart, typename WriteMixture, typename WriteWhole, typename AfterPressure>
void WritePointRows(const RunPoints& points, bool composition, const WholeMixture* whole, const LineTexts& middle,
                    const LineTexts& tail, OutputBuffer& buffer, RowStart rowStart, WriteMixture writeMixture,
                    WriteWhole writeWhole, AfterPressure afterPressure)
{
    std::vector<double> conversions;
    Composition mixture;
    std::vector<mixture::MixtureSolution> solutions;
    for (qsizetype k = 0; k < points.Count(); ++k) {
        points.ConversionsAt(k, conversions);
        if (whole)
            whole->SolveAt(points.PressureAt(k), solutions);
        const ReactionSystem system = composition ? points.SystemAt(k) : ReactionSystem();
        if (composition)
            mixture = CompositionSpecies(system);
        QByteArray& out = buffer.Bytes();
        for (size_t i = 0; i < conversions.size(); ++i) {
            rowStart(out, k, i);
            out += middle.At(i);
            AppendExactNumber(out, conversions[i]);
            out += tail.At(i);
            if (composition) {
                points.MixtureAt(system, i, mixture);
                writeMixture(out, mixture, system.Pressure);
            }
            if (whole)
                writeWhole(out, solutions[i]);
        }
        buffer.Settle();
        afterPressure(k);
    }
}
