/*
 * Turns non-finite results into numbered AppErrors, and reads the number or file fault back from a
 * caught exception by its dynamic type.
 */
#include "common/ErrorNumber.h"

#include <cmath>
#include <new>

double CheckedValue(double value)
{
    // NaN is reported as Overflow too, not only the infinities.
    if (!std::isfinite(value))
        throw AppError(ErrorNumber::Overflow, "overflow");
    return value;
}

double CheckedDivide(double numerator, double denominator)
{
    // Tested before dividing: 1/0 gives infinity, which CheckedValue would report as Overflow;
    // -0.0 matches too.
    if (denominator == 0.0)
        throw AppError(ErrorNumber::DivisionByZero, "division by zero");
    return CheckedValue(numerator / denominator);
}

int ErrorNumberOf(const std::exception& e)
{
    if (const auto* own = dynamic_cast<const AppError*>(&e))
        return own->number();
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return ErrorNumber::OutOfMemory;
    return ErrorNumber::InternalError;
}

FileFault FileFaultOf(const std::exception& e)
{
    // The pointer cast gives null for other types instead of throwing.
    const auto* error = dynamic_cast<const AppError*>(&e);
    return error ? error->fault() : FileFault::Unknown;
}
