#pragma once

#include "common/ErrorNumber.h"

#include <QString>

#include <exception>

// What a calculation was at when it failed, filled in by the part of it that knows: the
// compound whose record could not be read, the point whose value left the range of a double
// and the value that one came from. The window goes by the error's number alone; the command
// line names the subject without running anything again.
struct CalcSubject {
    enum class Value {
        None,
        Amounts,            // a coefficient, a ratio or a sum of them, before any point
        DataGibbs,          // ΔG at a tabulated temperature, summed from the data file
        InterpolatedGibbs,  // ΔG between or beyond the tabulated temperatures
        Kp,                 // from the point's ΔG (From)
        Conversion,         // from the point's Kp (From)
    };

    QString Compound = {};  // the record that is cut short or holds an item that is no number
    Value Failed = Value::None;
    double Kelvin = 0;
    double From = 0;
};

// An AppError with its subject: the same number, so every handler of AppError treats it alike.
class CalcError : public AppError {
public:
    CalcError(const AppError& cause, CalcSubject subject)
        : AppError(cause.number(), cause.fault(), cause.what()), subject_(std::move(subject))
    {
    }

    const CalcSubject& Subject() const { return subject_; }

private:
    CalcSubject subject_;
};

// The subject an exception carries: empty for anything but a CalcError.
CalcSubject SubjectOf(const std::exception& e);

// Runs work; an AppError(Overflow) it throws comes out as a CalcError with subject.
template <typename Work>
auto WithOverflowSubject(const CalcSubject& subject, Work&& work) -> decltype(work())
{
    try {
        return work();
    } catch (const CalcError&) {
        throw;
    } catch (const AppError& e) {
        if (e.number() != ErrorNumber::Overflow)
            throw;
        throw CalcError(e, subject);
    }
}
