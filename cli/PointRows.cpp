/*
 * Pairs the labels of the three answers with pointers to their crossings, and writes answer
 * temperatures as two-decimal text in kelvin and Celsius.
 */
#include "cli/PointRows.h"

std::array<Answer, 3> AnswersOf(const RunPoints& points, const PressureAnswers& at)
{
    return {{{"dG=0", &points.GibbsZero()}, {"conversion=0.5", &at.Half}, {"conversion=0.9", &at.NinetyPercent}}};
}

QString KelvinText(double kelvin)
{
    return QString::number(kelvin, 'f', 2);
}

void AppendAnswerTemperatures(QByteArray& out, double kelvin, const QByteArray& between)
{
    out += KelvinText(kelvin).toLatin1() + between + KelvinText(kelvin - 273).toLatin1();
}
