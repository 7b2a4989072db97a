/*
 * Recovers the subject by a runtime type check on the exception.
 */
#include "calc/CalcError.h"

CalcSubject SubjectOf(const std::exception& e)
{
    const auto* error = dynamic_cast<const CalcError*>(&e);
    return error ? error->Subject() : CalcSubject{};
}
