#include "ErrorNumber.h"

#include <cmath>

double CheckedValue(double value)
{
    if (!std::isfinite(value))
        throw AppError(ErrorNumber::Overflow, "overflow");
    return value;
}

double CheckedDivide(double numerator, double denominator)
{
    if (denominator == 0.0)
        throw AppError(ErrorNumber::DivisionByZero, "division by zero");
    return CheckedValue(numerator / denominator);
}
