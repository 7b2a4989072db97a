/*
 * Formats the answers and reaction values that the table and JSON writers share, appending to the
 * caller's buffer and leaving names and separators to the caller.
 */
#include "cli/PointRows.h"

#include <numbers>

std::array<Answer, 3> AnswersOf(const RunPoints& points, const PressureAnswers& at)
{
    return {{{"dG=0", &points.GibbsZero()}, {"conversion=0.5", &at.Half}, {"conversion=0.9", &at.NinetyPercent}}};
}

QString KelvinText(double kelvin)
{
    return QString::number(kelvin, 'f', 2);
}

// With zero at 273, a kelvin of 573.15 gives 573.15 and 300.15; each is rounded on its own.
void AppendAnswerTemperatures(QByteArray& out, double kelvin, double zero, const QByteArray& between)
{
    out += KelvinText(kelvin).toLatin1() + between + KelvinText(kelvin - zero).toLatin1();
}

void AppendReactionValues(QByteArray& out, const TablePoint& p, double limitingCoefficient, QByteArrayView between,
                          const std::array<QByteArrayView, 7>& names)
{
    const double lnTen = std::numbers::ln10;
    const double rxnGibbs = p.DeltaG * limitingCoefficient;
    // The order must match names, and index 2 must stay Kp for the test below. Scaling the
    // reaction multiplies the logarithm: a coefficient of 2 doubles log10 K.
    const double values[] = {p.DeltaG,
                             p.DeltaG * KilojoulesPerKilocalorie,
                             p.Kp,
                             p.LnKp / lnTen,
                             rxnGibbs,
                             rxnGibbs * KilojoulesPerKilocalorie,
                             p.LnKp * limitingCoefficient / lnTen};
    for (size_t k = 0; k < names.size(); ++k) {
        out += names[k];
        // Kp alone can leave the range of a double: then it is written from its log.
        if (k == 2)
            AppendExactNumberOrLn(out, p.Kp, p.LnKp);
        else
            AppendExactNumber(out, values[k]);
        out += between;
    }
}
